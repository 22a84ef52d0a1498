// SPDX-License-Identifier: MIT
#include "solve.h"

#include "schedule.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace {

// Beyond this many cents a principal would leave the schedule's Cents.
const Cents LARGEST_PRINCIPAL = 1LL << 62;
// How far the continuous estimate of a term may lie from the walk's.
const long double ESTIMATE_MARGIN = 0.001L;

// The rate is worked out in thousandths of a percent, within these.
const long long LOWEST_RATE = -1200LL * 1000;
const long long HIGHEST_RATE = 1000000000000000LL;
// How far the estimate of a principal may lie from it, relatively.
const long double ESTIMATE_ERROR = 1e-12L;

// The principal of the question in cents; false when it leaves Cents.
bool principalOf(const LoanQuestion& question, Cents& principal)
{
    Amount difference;
    return differenceInCents(question.purchasePrice, question.downPayment, difference) &&
           difference.toCents(principal);
}

Solved failed(LoanOutcome outcome, std::string& refusal, const char* beyond)
{
    if (outcome == LoanOutcome::NoExactArithmetic) {
        return Solved::NoExactArithmetic;
    }
    refusal = beyond;
    return Solved::Refused;
}

// Narrows [low, high] to a bracket around the estimate of the principal,
// low covered and high not, widening it until it holds; leaves it where
// none does.
template <typename Covers>
void narrowToEstimate(long double estimate, Covers covers, Cents& low, Cents& high)
{
    const long double largest = LARGEST_PRINCIPAL;
    // A reach that squares each time, up to the largest.
    for (Cents reach = 2; estimate >= 0 && estimate < largest;
         reach = reach < LARGEST_PRINCIPAL / reach ? reach * reach : LARGEST_PRINCIPAL) {
        const auto below = static_cast<Cents>(
            std::max(0.0L, estimate * (1 - ESTIMATE_ERROR) - static_cast<long double>(reach)));
        const auto above = static_cast<Cents>(
            std::min(largest, estimate * (1 + ESTIMATE_ERROR) + static_cast<long double>(reach)));
        if (!covers(below)) {
            continue;
        }
        if (!covers(above)) {
            low = below;
            high = above;
            return;
        }
        if (above == LARGEST_PRINCIPAL) {
            return;
        }
    }
}

// The largest x in [low, LARGEST_PRINCIPAL] that `covers`, which holds up
// to some x and not beyond, narrowed around the estimate first; `low` must
// be covered. False when every x up to the largest is.
template <typename Covers> bool largestCovered(long double estimate, Covers covers, Cents& x)
{
    Cents low = x;
    Cents high = LARGEST_PRINCIPAL;
    narrowToEstimate(estimate, covers, low, high);
    if (covers(high)) {
        return false;
    }
    while (high - low > 1) {
        const Cents middle = low + (high - low) / 2;
        (covers(middle) ? low : high) = middle;
    }
    x = low;
    return true;
}

// The largest principal whose rounded payment is at most `payment`: the
// payment grows with the principal, so halving between one it covers and
// one it does not finds it.
Solved largestPrincipal(const LoanQuestion& question, Cents payment, Cents& principal,
                        std::string& refusal)
{
    LoanOutcome failure = LoanOutcome::Computed;
    const auto covers = [&](Cents cents) {
        Cents paid = 0;
        const LoanOutcome outcome = paymentOf(cents, question.annualRate, question.paymentsPerYear,
                                              question.numberOfPayments, paid);
        // A payment beyond 64-bit cents is not covered.
        failure = outcome == LoanOutcome::NoExactArithmetic ? outcome : failure;
        return outcome == LoanOutcome::Computed && paid <= payment;
    };
    principal = 0;
    const bool found = largestCovered(principalFor(question.annualRate, question.paymentsPerYear,
                                                   question.numberOfPayments, payment),
                                      covers, principal);
    if (failure != LoanOutcome::Computed) {
        return Solved::NoExactArithmetic;
    }
    if (!found) {
        refusal = "the loan this payment carries is beyond 46116860184273879.04";
        return Solved::Refused;
    }
    return Solved::Yes;
}

// The term n at which the exact payment of the principal is `payment`:
// log(1 / (1 - P r / A)) / log(1 + r), P / A at rate 0; infinite where the
// payment never pays it off.
long double estimatedTerm(Cents principal, const LoanQuestion& question, Cents payment)
{
    const long double rate = std::strtold(decimalText(question.annualRate).c_str(), nullptr) /
                             (PERCENT * question.paymentsPerYear);
    const long double share = principal * rate / payment;
    if (rate == 0) {
        return static_cast<long double>(principal) / payment;
    }
    return share >= 1 ? HUGE_VALL : -std::log1p(-share) / std::log1p(rate);
}

// The sign of the exact payment less `payment` at the half point
// (2 half + 1) / 2000 percent.
LoanOutcome signAtHalf(const LoanQuestion& question, Cents principal, Cents payment, long long half,
                       int& sign)
{
    const long long twice = 2 * half + 1;
    const Decimal rate{twice < 0, static_cast<unsigned long long>(twice < 0 ? -twice : twice) * 5,
                       -4};
    return comparePayment(principal, rate, question.paymentsPerYear, question.numberOfPayments,
                          payment, sign);
}

// The rate at which the exact payment is `payment`, in thousandths of a
// percent, halves away from zero: the exact payment grows with the rate, so
// halving between half points finds the one interval that holds the root.
Solved rateInThousandths(const LoanQuestion& question, Cents principal, Cents payment,
                         long long& thousandths, std::string& refusal)
{
    if (principal <= 0) {
        refusal = "a loan of 0.00 has no rate to work out";
        return Solved::Refused;
    }
    // At a positive rate the payment exceeds the interest P r alone.
    const long double ratio = static_cast<long double>(payment) / principal;
    const long double ceiling = 100.0L * question.paymentsPerYear * ratio * 1000 + 2;
    if (!(ceiling < HIGHEST_RATE)) {
        refusal = "the rate this payment takes is beyond 1000000000000%";
        return Solved::Refused;
    }
    long long low = LOWEST_RATE;  // its half point lies below the root
    auto high = static_cast<long long>(ceiling);
    int sign = 0;
    LoanOutcome outcome = signAtHalf(question, principal, payment, low, sign);
    if (outcome == LoanOutcome::Computed && sign >= 0) {
        refusal = "the rate this payment takes is -1200% or below";
        return Solved::Refused;
    }
    while (outcome == LoanOutcome::Computed && high - low > 1) {
        const long long middle = low + (high - low) / 2;
        outcome = signAtHalf(question, principal, payment, middle, sign);
        (sign >= 0 ? high : low) = middle;
    }
    if (outcome == LoanOutcome::Computed) {
        outcome = signAtHalf(question, principal, payment, high, sign);
    }
    if (outcome != LoanOutcome::Computed) {
        return failed(outcome, refusal, "");
    }
    // The root lies above high's lower half point and at most at its upper
    // one; there, a tie goes away from zero.
    thousandths = sign == 0 && 2 * high + 1 > 0 ? high + 1 : high;
    return Solved::Yes;
}

// Mortgage insurance as the law has it owed, or as if it always or never
// were.
enum class Insured { AsOwed, Always, Never };

// A budget's question: which prices and principals it covers.
class BudgetQuestion {
public:
    BudgetQuestion(Cents budget, const CostRequests& costs, const LoanQuestion& question)
        : budget_(budget), costs_(costs), question_(question)
    {
    }

    // Whether the first payment and its costs at this price and principal
    // come to at most the budget; one beyond Cents does not.
    bool covers(Cents price, Cents principal, Insured insured = Insured::AsOwed)
    {
        Cents payment = 0;
        const LoanOutcome outcome =
            paymentOf(principal, question_.annualRate, question_.paymentsPerYear,
                      question_.numberOfPayments, payment);
        failure_ = outcome == LoanOutcome::NoExactArithmetic ? outcome : failure_;
        PaymentCosts costs{};
        if (outcome != LoanOutcome::Computed ||
            !costsPerPayment(costs_, centsDecimal(price), principal, question_.paymentsPerYear,
                             costs)) {
            return false;
        }
        if (insured != Insured::AsOwed) {
            costs.mortgageInsuranceLast = insured == Insured::Always ? 1 : 0;
        }
        return static_cast<WideCents>(payment) + costs.of(1) <= budget_;
    }
    bool failed() const { return failure_ != LoanOutcome::Computed; }
    bool insures() const { return costs_.mortgageInsurance.has_value(); }
    std::string text() const { return Amount(budget_).text(); }

    // About where the budget is spent, for a principal of a x - b cents and
    // a price of c x + d: the payment and each cost are about linear in
    // them. Mortgage insurance is counted as if charged: an estimate is a
    // bracket's start, not its proof.
    long double estimate(long double a, long double b, long double c, long double d) const
    {
        const long double perYear = question_.paymentsPerYear;
        long double perPrincipal = static_cast<long double>(UNIT_PRINCIPAL) /
                                   principalFor(question_.annualRate, question_.paymentsPerYear,
                                                question_.numberOfPayments, UNIT_PRINCIPAL);
        if (costs_.mortgageInsurance) {
            perPrincipal += percentOf(*costs_.mortgageInsurance) / perYear;
        }
        long double perPrice = 0;
        long double fixed =
            static_cast<long double>(costs_.monthlyDues.value_or(0)) * MONTHS_IN_YEAR / perYear;
        for (const std::optional<YearlyCost>& cost : {costs_.tax, costs_.insurance}) {
            if (cost && cost->percent) {
                perPrice += percentOf(*cost->percent) / perYear;
            } else if (cost) {
                fixed += static_cast<long double>(cost->amount) / perYear;
            }
        }
        // budget = perPrincipal (a x - b) + perPrice (c x + d) + fixed
        return (static_cast<long double>(budget_) - fixed + perPrincipal * b - perPrice * d) /
               (perPrincipal * a + perPrice * c);
    }

private:
    static long double percentOf(const Decimal& percent)
    {
        return std::strtold(decimalText(percent).c_str(), nullptr) / PERCENT;
    }
    static constexpr Cents UNIT_PRINCIPAL = 1000000;

    Cents budget_;
    const CostRequests& costs_;
    const LoanQuestion& question_;
    LoanOutcome failure_ = LoanOutcome::Computed;
};

const char* const BEYOND_LOAN = "the loan is beyond 92233720368547758.07";

// Whether a share of the price leaves the principal above 78% of it may
// turn with the rounding of the share from one cent to the next: the price
// is the largest not insured among those the budget covers without
// insurance, unless it lies within those it covers with it. `price` is the
// lowest, covered either way; false where no price is the largest.
template <typename Covers, typename Owed>
bool largestUninsured(long double estimate, Covers withoutInsurance, Covers withInsurance,
                      Owed owed, Cents& price)
{
    Cents insured = price;
    if (!largestCovered(estimate, withoutInsurance, price) ||
        !largestCovered(estimate, withInsurance, insured)) {
        return false;
    }
    const Cents scanned = 4096;
    Cents at = price;
    while (at > insured && owed(at) && price - at < scanned) {
        --at;
    }
    price = at > insured && !owed(at) ? at : insured;
    return true;
}

// The largest price the budget covers, from the lowest, whose principal is
// 0: the down payment in whole cents, or 0 with a share.
Solved largestPrice(BudgetQuestion& budget, const std::optional<Decimal>& downShare,
                    LoanQuestion& question, std::string& refusal)
{
    Cents lowest = 0;
    if (!downShare &&
        (!roundToCents(question.downPayment).toCents(lowest) || lowest > LARGEST_PRINCIPAL)) {
        refusal = BEYOND_LOAN;
        return Solved::Refused;
    }
    const auto principalAt = [&](Cents price, Cents& principal) {
        Amount amount;
        if (downShare) {
            Cents down = 0;
            const bool fits = percentOf(centsDecimal(price), *downShare).toCents(down);
            principal = price - down;
            return fits;
        }
        return differenceInCents(centsDecimal(price), question.downPayment, amount) &&
               amount.toCents(principal);
    };
    const auto coversAs = [&](Insured insured) {
        return [&, insured](Cents price) {
            Cents principal = 0;
            return price < lowest ||
                   (principalAt(price, principal) && budget.covers(price, principal, insured));
        };
    };
    const auto covers = coversAs(Insured::AsOwed);
    if (!covers(lowest)) {
        refusal = "a budget of " + budget.text() +
                  " does not cover the costs that come with the lowest price, " +
                  Amount(lowest).text();
        return budget.failed() ? Solved::NoExactArithmetic : Solved::Refused;
    }
    const long double share =
        downShare ? 1 - std::strtold(decimalText(*downShare).c_str(), nullptr) / PERCENT : 1;
    const long double estimate = budget.estimate(share, static_cast<long double>(lowest), 1, 0);
    Cents price = lowest;
    bool found = false;
    if (downShare && budget.insures()) {
        const auto owed = [&](Cents at) {
            Cents principal = 0;
            return !principalAt(at, principal) ||
                   principal > mortgageInsuranceBalance(centsDecimal(at));
        };
        found = largestUninsured(estimate, coversAs(Insured::Never), coversAs(Insured::Always),
                                 owed, price);
    } else {
        found = largestCovered(estimate, covers, price);
    }
    if (budget.failed()) {
        return Solved::NoExactArithmetic;
    }
    if (!found) {
        refusal = "the price this budget buys is beyond 46116860184273879.04";
        return Solved::Refused;
    }
    question.purchasePrice = centsDecimal(price);
    if (downShare) {
        question.downPayment = decimalOf(percentOf(question.purchasePrice, *downShare));
    }
    return Solved::Yes;
}

// The smallest down payment the budget covers: the largest principal, up to
// the price.
Solved smallestDown(BudgetQuestion& budget, LoanQuestion& question, std::string& refusal)
{
    Cents price = 0;
    if (!roundToCents(question.purchasePrice).toCents(price) || price > LARGEST_PRINCIPAL) {
        refusal = BEYOND_LOAN;
        return Solved::Refused;
    }
    const auto covers = [&](Cents principal) {
        return principal <= price && budget.covers(price, principal);
    };
    if (!covers(0)) {
        refusal = "a budget of " + budget.text() + " does not cover the costs that come with " +
                  "a price of " + Amount(price).text() + ", all of it down";
        return budget.failed() ? Solved::NoExactArithmetic : Solved::Refused;
    }
    Cents principal = 0;
    largestCovered(budget.estimate(1, 0, 0, static_cast<long double>(price)), covers, principal);
    if (budget.failed()) {
        return Solved::NoExactArithmetic;
    }
    question.purchasePrice = centsDecimal(price);
    question.downPayment = centsDecimal(price - principal);
    return Solved::Yes;
}

}  // namespace

Solved solveForPayment(Unknown unknown, Cents payment, LoanQuestion& question, std::string& refusal)
{
    if (unknown == Unknown::AnnualRate) {
        Cents principal = 0;
        long long thousandths = 0;
        if (!principalOf(question, principal)) {
            refusal = "the loan is beyond 92233720368547758.07";
            return Solved::Refused;
        }
        const Solved solved = rateInThousandths(question, principal, payment, thousandths, refusal);
        const auto magnitude = static_cast<unsigned long long>(std::llabs(thousandths));
        question.annualRate = Decimal{thousandths < 0, magnitude, -3};
        return solved;
    }
    Cents principal = 0;
    const Solved solved = largestPrincipal(question, payment, principal, refusal);
    if (solved != Solved::Yes) {
        return solved;
    }
    // The known figure to the cent, as the report shows it, so that the
    // principal is the one found.
    Cents known = 0;
    const Decimal& given =
        unknown == Unknown::PurchasePrice ? question.downPayment : question.purchasePrice;
    if (!roundToCents(given).toCents(known) || known > LARGEST_PRINCIPAL) {
        refusal = "the loan is beyond 92233720368547758.07";
        return Solved::Refused;
    }
    if (unknown == Unknown::PurchasePrice) {
        question.downPayment = centsDecimal(known);
        question.purchasePrice = centsDecimal(known + principal);
        return Solved::Yes;
    }
    if (principal > known) {
        refusal = "a payment of " + Amount(payment).text() + " carries a loan of " +
                  Amount(principal).text() + ", more than the purchase price of " +
                  Amount(known).text();
        return Solved::Refused;
    }
    question.purchasePrice = centsDecimal(known);
    question.downPayment = centsDecimal(known - principal);
    return Solved::Yes;
}

namespace {

// The principal and the down payment of the question in cents; false, with
// the refusal, when either leaves Cents.
bool principalAndDown(const LoanQuestion& question, Cents& principal, Cents& down,
                      std::string& refusal)
{
    if (principalOf(question, principal) && roundToCents(question.downPayment).toCents(down)) {
        return true;
    }
    refusal = "the loan is beyond 92233720368547758.07";
    return false;
}

// The loan a payment pays over at most `numberOfPayments`, its totals the
// schedule's: what its walk pays, the last payment as it ends it.
Solved walkAtPayment(Cents principal, Cents down, Cents payment, const LoanQuestion& question,
                     int numberOfPayments, ScheduleEnd& end, Loan& loan, Amount& finalPayment,
                     std::string& refusal)
{
    ScheduleTerms terms{};
    if (!makeScheduleTerms(principal, payment,
                           toPeriodRate(question.annualRate, question.paymentsPerYear),
                           numberOfPayments, {}, terms)) {
        refusal = SCHEDULE_BEYOND_CENTS;
        return Solved::Refused;
    }
    switch (findScheduleEnd(terms, end)) {
    case EndOutcome::Found:
        break;
    case EndOutcome::BeyondCents:
        refusal = SCHEDULE_BEYOND_CENTS;
        return Solved::Refused;
    case EndOutcome::TooManySteps:
        refusal = "a payment of " + Amount(payment).text() + " takes more than " +
                  std::to_string(end.lastMonth) + " payments, too many to work out one by one";
        return Solved::Refused;
    }
    const Cents paid = end.paid;
    Cents purchase = 0;
    if (__builtin_add_overflow(paid, down, &purchase)) {
        refusal = "the total purchase price is beyond 92233720368547758.07";
        return Solved::Refused;
    }
    loan = Loan{Amount(principal),        Amount(down),  question.annualRate,
                question.paymentsPerYear, end.lastMonth, Amount(payment),
                Amount(paid - principal), Amount(paid),  Amount(purchase)};
    finalPayment = Amount(end.lastPayment.payment);
    return Solved::Yes;
}

}  // namespace

Solved solveTerm(Cents payment, const LoanQuestion& question, Loan& loan, Amount& finalPayment,
                 std::string& refusal)
{
    Cents principal = 0;
    Cents down = 0;
    if (!principalAndDown(question, principal, down, refusal)) {
        return Solved::Refused;
    }
    const PeriodRate rate = toPeriodRate(question.annualRate, question.paymentsPerYear);
    const char* const period = question.paymentsPerYear == MONTHS_IN_YEAR ? "month" : "period";
    Cents interest = 0;
    if (!interestOn(principal, rate, interest) || (principal > 0 && payment <= interest)) {
        refusal = "a payment of " + Amount(payment).text() + " does not cover the first " + period +
                  "'s interest of " + Amount(interest).text();
        return Solved::Refused;
    }
    // The longest term the program takes; the continuous estimate of the
    // term refuses one far beyond it at once.
    const int longest = INT_MAX / question.paymentsPerYear * question.paymentsPerYear;
    const std::string beyond = "a payment of " + Amount(payment).text() +
                               " does not pay the loan off within " + std::to_string(longest) +
                               " payments";
    if (estimatedTerm(principal, question, payment) > longest * (1 + ESTIMATE_MARGIN) + 2) {
        refusal = beyond;
        return Solved::Refused;
    }
    ScheduleEnd end{};
    const Solved walked = walkAtPayment(principal, down, payment, question, longest, end, loan,
                                        finalPayment, refusal);
    // The last of the longest term paying more than the others leaves what
    // the payment did not pay off.
    if (walked == Solved::Yes && end.lastMonth == longest && end.lastPayment.payment > payment) {
        refusal = beyond;
        return Solved::Refused;
    }
    return walked;
}

Solved solveForBudget(Unknown unknown, Cents budget, const CostRequests& costs,
                      const std::optional<Decimal>& downShare, LoanQuestion& question,
                      std::string& refusal)
{
    BudgetQuestion budgetQuestion(budget, costs, question);
    return unknown == Unknown::PurchasePrice
               ? largestPrice(budgetQuestion, downShare, question, refusal)
               : smallestDown(budgetQuestion, question, refusal);
}

Solved loanAtPayment(Cents payment, const LoanQuestion& question, Loan& loan, Amount& finalPayment,
                     std::string& refusal)
{
    Cents principal = 0;
    Cents down = 0;
    if (!principalAndDown(question, principal, down, refusal)) {
        return Solved::Refused;
    }
    ScheduleEnd end{};
    return walkAtPayment(principal, down, payment, question, question.numberOfPayments, end, loan,
                         finalPayment, refusal);
}
