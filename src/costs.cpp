// SPDX-License-Identifier: MIT
#include "costs.h"

#include "loan.h"

#include <algorithm>
#include <climits>

namespace {

// The share per payment of a yearly cost.
bool perPayment(const YearlyCost& cost, const Decimal& price, int paymentsPerYear, Cents& cents)
{
    if (cost.percent) {
        return shareInCents(price, *cost.percent, paymentsPerYear, CentsRounding::HalfAway, cents);
    }
    cents = roundHalfAway(cost.amount, static_cast<Cents>(paymentsPerYear));
    return true;
}

const Decimal MORTGAGE_INSURANCE_SHARE = {false, 78, 0};  // percent of the price

}  // namespace

bool costsPerPayment(const CostRequests& requests, const Decimal& price, Cents principal,
                     int paymentsPerYear, PaymentCosts& costs)
{
    costs = PaymentCosts{};
    Cents cents = 0;
    if (requests.tax) {
        if (!perPayment(*requests.tax, price, paymentsPerYear, cents)) {
            return false;
        }
        costs.tax = cents;
    }
    if (requests.insurance) {
        if (!perPayment(*requests.insurance, price, paymentsPerYear, cents)) {
            return false;
        }
        costs.insurance = cents;
    }
    if (requests.monthlyDues) {
        // Monthly dues become a yearly sum in WideCents before dividing, so the product cannot
        // overflow. For example, 25000 cents a month at 26 payments a year is 300000 / 26 =
        // 11538.46, which rounds to 11538.
        const WideCents yearly = static_cast<WideCents>(*requests.monthlyDues) * MONTHS_IN_YEAR;
        const WideCents share = roundHalfAway(yearly, static_cast<WideCents>(paymentsPerYear));
        if (!fitsCents(share)) {
            return false;
        }
        costs.dues = static_cast<Cents>(share);
    }
    if (requests.mortgageInsurance) {
        if (!shareInCents(centsDecimal(principal), *requests.mortgageInsurance, paymentsPerYear,
                          CentsRounding::HalfAway, cents)) {
            return false;
        }
        costs.mortgageInsurance = cents;
        // A value of 1 marks only the first payment as carrying mortgage insurance, and only when
        // the principal is above the 78% balance. Otherwise it is 0 and no payment carries it.
        costs.mortgageInsuranceLast = principal > mortgageInsuranceBalance(price) ? 1 : 0;
    }
    // The sum is checked wide, so fixed() and of() can add these costs in Cents without
    // overflowing.
    const WideCents most = static_cast<WideCents>(costs.tax.value_or(0)) +
                           costs.insurance.value_or(0) + costs.dues.value_or(0) +
                           costs.mortgageInsurance.value_or(0);
    return fitsCents(most);
}

Cents mortgageInsuranceBalance(const Decimal& price)
{
    Cents cents = 0;
    // When 78% of the price leaves Cents, LLONG_MAX puts every principal at or below it, so no
    // insurance is charged.
    return shareInCents(price, MORTGAGE_INSURANCE_SHARE, 1, CentsRounding::Down, cents) ? cents
                                                                                        : LLONG_MAX;
}

CostSums costsOver(const PaymentCosts& costs, long long first, long long last)
{
    // An empty or reversed range counts zero payments. Insured payments stop at
    // mortgageInsuranceLast: first 1, last 12 and mortgageInsuranceLast 5 give 5.
    const WideCents payments = std::max(last - first + 1, 0LL);
    const WideCents insured =
        std::max(std::min<long long>(last, costs.mortgageInsuranceLast) - first + 1, 0LL);
    return CostSums{payments * costs.tax.value_or(0), payments * costs.insurance.value_or(0),
                    payments * costs.dues.value_or(0),
                    insured * costs.mortgageInsurance.value_or(0)};
}
