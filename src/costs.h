// SPDX-License-Identifier: MIT
// The costs of owning that come with each payment besides principal and
// interest: property tax, homeowners insurance, association dues and
// mortgage insurance, each per payment to the cent.
#ifndef MONTHLY_PAYMENT_COSTS_H
#define MONTHLY_PAYMENT_COSTS_H

#include "money.h"

#include <optional>

// A cost a year: an amount, or a percentage of the purchase price.
struct YearlyCost {
    Cents amount;
    std::optional<Decimal> percent;
};

// The costs as asked for; each is optional.
struct CostRequests {
    std::optional<YearlyCost> tax;
    std::optional<YearlyCost> insurance;
    std::optional<Cents> monthlyDues;
    std::optional<Decimal> mortgageInsurance;  // percent of the principal a year

    bool any() const { return tax || insurance || monthlyDues || mortgageInsurance; }
};

// Each cost asked for, per payment. Mortgage insurance is charged with
// payments 1 to mortgageInsuranceLast.
struct PaymentCosts {
    std::optional<Cents> tax;
    std::optional<Cents> insurance;
    std::optional<Cents> dues;
    std::optional<Cents> mortgageInsurance;
    int mortgageInsuranceLast;

    bool any() const { return tax || insurance || dues || mortgageInsurance; }
    // Taxes, insurance and dues: the same with every payment.
    Cents fixed() const { return tax.value_or(0) + insurance.value_or(0) + dues.value_or(0); }
    // The costs of one payment.
    Cents of(long long payment) const
    {
        return fixed() +
               (payment <= mortgageInsuranceLast ? mortgageInsurance.value_or(0) : Cents{0});
    }
};

// Each cost's per payment share, rounded once, halves away from zero: a
// yearly cost over the payments a year, the dues times 12 over them, and
// mortgage insurance the principal times its percent over 100 times them,
// charged from the first payment where the principal is above 78% of the
// price (its end is the schedule's to find). False when a cost or their
// sum leaves Cents.
bool costsPerPayment(const CostRequests& requests, const Decimal& price, Cents principal,
                     int paymentsPerYear, PaymentCosts& costs);

// The largest balance at which mortgage insurance is no longer owed: 78% of
// the price, to the cent below.
Cents mortgageInsuranceBalance(const Decimal& price);

// The sums of each cost over payments first to last.
struct CostSums {
    WideCents tax;
    WideCents insurance;
    WideCents dues;
    WideCents mortgageInsurance;
};
CostSums costsOver(const PaymentCosts& costs, long long first, long long last);

#endif
