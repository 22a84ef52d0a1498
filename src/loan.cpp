// SPDX-License-Identifier: MIT
#include "loan.h"

#include "exact.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace {

const int CENTS_EXPONENT = 2;  // dollars times 10^2 are cents
// Powers of ten a long double holds exactly: 5^27 < 2^64.
const int EXACT_POWER_LIMIT = 27;
const long double DECIMAL_TEN = 10;
// Beyond this the fast path's cents would not fit a Cents.
const long double FAST_CENTS_LIMIT = 0x1p62L;
// Unit roundoff of long double.
const long double UNIT = std::numeric_limits<long double>::epsilon() / 2;
// Error of a libm function in long double, in units of roundoff: glibc
// documents at most 4 ulps for log1pl, expm1l and expl.
const long double LIBM_ERROR = 8;
// Safety factor over the error bound below.
const long double MARGIN = 4;
const long double HALF = 0.5L;
const long double CENTS_PER_UNIT = 100;
// ln(1/2): below it the growth is under one half.
const long double LOG_ONE_HALF = -0.693147180559945309417232121458176568L;

// The decimal times 10^shift, within one rounding of long double.
long double approximate(const Decimal& value, int shift)
{
    const int exponent = value.exponent + shift;
    long double magnitude = 0;
    if (exponent >= -EXACT_POWER_LIMIT && exponent <= EXACT_POWER_LIMIT) {
        // Both factors exact, so a single rounding.
        // Ten times ten, exactly, without powl's work.
        long double power = 1;
        for (int i = 0; i < std::abs(exponent); ++i) {
            power *= DECIMAL_TEN;
        }
        const auto digits = static_cast<long double>(value.digits);
        magnitude = exponent < 0 ? digits / power : digits * power;
    } else {
        magnitude =
            std::strtold(decimalText(Decimal{false, value.digits, exponent}).c_str(), nullptr);
    }
    return value.negative ? -magnitude : magnitude;
}

long double approximate(const Amount& amount)
{
    Cents cents = 0;
    if (amount.toCents(cents)) {
        return static_cast<long double>(cents);
    }
    return std::strtold(amount.digits().c_str(), nullptr);
}

// Relative error of the largest figure's estimate beyond the payment's.
const long double LIMIT_MARGIN = 1e-12L;

// Whether an amount is more than the largest double, exactly.
bool beyondDoubles(const Amount& amount)
{
    // The largest double is a whole number: its digits, then no cents.
    // Its digits, two zeros of cents and the terminating NUL.
    char largest[DBL_MAX_10_EXP + 1 + 2 + 1];
    std::snprintf(largest, sizeof largest, "%.0f00", DBL_MAX);
    const std::string digits = amount.digits();
    const std::size_t length = std::strlen(largest);
    return digits[0] != '-' &&
           (digits.size() > length || (digits.size() == length && digits.compare(largest) > 0));
}

// The payment in cents, and a bound on its relative error.
struct Estimate {
    long double cents;
    long double relativeError;
};

// P r / (1 - (1 + r)^-n) in long double, at a rate other than 0.
//
// The rate is within 2u of r (u the unit roundoff). log1p's result moves by
// kappa = |r / ((1 + r) log1p(r))| times that, so L = n log1p(r) is within
// eL = (2 kappa + LIBM_ERROR + 1) u of its value, relatively. The growth
// exp(L) or expm1(L) is then within (|L| + 1) eL + LIBM_ERROR u, and the
// factor g / (g - 1) or 1 + 1 / (g - 1) within twice that (the factor is
// least steep where |g - 1| >= 1/2) and 2u. Two products add 2u.
Estimate estimatePayment(long double principal, long double rate, int numberOfPayments)
{
    const long double logGrowth1 = std::log1p(rate);
    const long double logGrowth = numberOfPayments * logGrowth1;
    const long double kappa = std::fabs(rate / ((1 + rate) * logGrowth1));
    const long double logError = (2 * kappa + LIBM_ERROR + 1) * UNIT;
    const long double growthError = (std::fabs(logGrowth) + 1) * logError + LIBM_ERROR * UNIT;
    long double factor = 0;
    if (logGrowth < LOG_ONE_HALF) {
        // A shrinking balance: 1 + 1 / (g - 1) would cancel.
        const long double growth = std::exp(logGrowth);
        factor = growth / (growth - 1);
    } else {
        // Where g overflows, 1 / (g - 1) is 0 and the factor 1.
        factor = 1 + 1 / std::expm1(logGrowth);
    }
    const long double error = 2 * UNIT + 2 * growthError + 2 * UNIT + 2 * UNIT;
    return Estimate{principal * rate * factor, MARGIN * error};
}

// multiple * payment + added cents to the nearest cent, halves away from
// zero; false where the estimate's error reaches a half cent or the cents
// would not fit.
bool roundEstimate(const Estimate& payment, int multiple, long double added, Cents& cents)
{
    const long double scaled = multiple * payment.cents;
    const long double value = scaled + added;
    const long double error = std::fabs(scaled) * (payment.relativeError + UNIT) +
                              std::fabs(added) * 2 * UNIT + std::fabs(value) * UNIT + LDBL_MIN;
    const long double magnitude = std::fabs(value);
    if (!(magnitude < FAST_CENTS_LIMIT)) {
        return false;
    }
    const long double whole = std::floor(magnitude);
    const long double fraction = magnitude - whole;
    if (std::fabs(fraction - HALF) <= error) {
        return false;
    }
    const auto rounded = static_cast<Cents>(whole) + (fraction > HALF ? 1 : 0);
    cents = value < 0 ? -rounded : rounded;
    return true;
}

}  // namespace

LoanOutcome computeLoan(const Decimal& purchasePrice, const Decimal& downPayment,
                        const Decimal& annualRate, int paymentsPerYear, int numberOfPayments,
                        Loan& loan)
{
    Loan result{};
    if (!differenceInCents(purchasePrice, downPayment, result.principal) &&
        !exactDifference(purchasePrice, downPayment, result.principal)) {
        return LoanOutcome::NoExactArithmetic;
    }
    result.downPayment = roundToCents(downPayment);
    result.annualRate = annualRate;
    result.paymentsPerYear = paymentsPerYear;
    result.numberOfPayments = numberOfPayments;
    const int n = result.numberOfPayments;

    const long double principal = approximate(result.principal);
    const long double rate = approximate(annualRate, 0) / (PERCENT * paymentsPerYear);
    const long double down = approximate(downPayment, CENTS_EXPONENT);
    const Estimate payment = rate == 0 ? Estimate{principal / n, 1}  // decided exactly
                                       : estimatePayment(principal, rate, n);
    // The largest figure, the total purchase price, is refused beyond a
    // double's range: at once where the estimate is surely beyond, and from
    // its exact cents where the estimate lies within its error of the limit.
    const long double largest = std::fabs(n * payment.cents + down) / CENTS_PER_UNIT;
    const long double error = std::min(payment.relativeError, 1.0L) + LIMIT_MARGIN;
    if (!(largest <= DBL_MAX * (1 + error))) {
        return LoanOutcome::BeyondDoubleRange;
    }
    const bool nearLimit = largest >= DBL_MAX * (1 - error);
    // Each figure is multiple * payment + added; the fast path takes it
    // unless it lies too close to a half cent.
    struct Figure {
        Amount* amount;
        int multiple;
        Amount addedCents;
        Decimal addedDollars;
    };
    const Decimal none{false, 0, 0};
    Cents principalCents = 0;
    const bool principalFits = result.principal.toCents(principalCents);
    // The principal is not negative: its negation is its digits after a '-'.
    const Amount lessPrincipal = Amount::ofDigits("-" + result.principal.digits());
    const Figure figures[] = {
        {&result.monthlyPayment, 1, Amount(), none},
        {&result.totalCost, n, Amount(), none},
        {&result.totalInterest, n, lessPrincipal, none},
        {&result.totalPurchasePrice, n, Amount(), downPayment},
    };
    for (const Figure& figure : figures) {
        const long double added =
            approximate(figure.addedCents) + approximate(figure.addedDollars, CENTS_EXPONENT);
        Cents cents = 0;
        if (rate != 0 && principalFits && roundEstimate(payment, figure.multiple, added, cents)) {
            *figure.amount = Amount(cents);
        } else if (!roundExactly(AnnuityAmount{result.principal, annualRate, paymentsPerYear, n,
                                               figure.multiple, figure.addedCents,
                                               figure.addedDollars},
                                 *figure.amount)) {
            return LoanOutcome::NoExactArithmetic;
        }
    }
    if (nearLimit && beyondDoubles(result.totalPurchasePrice)) {
        return LoanOutcome::BeyondDoubleRange;
    }
    loan = result;
    return LoanOutcome::Computed;
}

namespace {

// The payment per unit principal's estimate at a rate, in cents of P cents.
Estimate paymentEstimate(Cents principal, const Decimal& annualRate, int paymentsPerYear,
                         int numberOfPayments)
{
    const auto p = static_cast<long double>(principal);
    const long double rate = approximate(annualRate, 0) / (PERCENT * paymentsPerYear);
    return rate == 0 ? Estimate{p / numberOfPayments, 1}  // decided exactly
                     : estimatePayment(p, rate, numberOfPayments);
}

AnnuityAmount annuityOf(Cents principal, const Decimal& annualRate, int paymentsPerYear,
                        int numberOfPayments)
{
    const Decimal none{false, 0, 0};
    return AnnuityAmount{Amount(principal), annualRate, paymentsPerYear, numberOfPayments, 1,
                         Amount(),          none};
}

}  // namespace

long double principalFor(const Decimal& annualRate, int paymentsPerYear, int numberOfPayments,
                         Cents payment)
{
    const Cents unit = 1000000;
    return static_cast<long double>(payment) * unit /
           paymentEstimate(unit, annualRate, paymentsPerYear, numberOfPayments).cents;
}

LoanOutcome paymentOf(Cents principal, const Decimal& annualRate, int paymentsPerYear,
                      int numberOfPayments, Cents& payment)
{
    const Estimate estimate =
        paymentEstimate(principal, annualRate, paymentsPerYear, numberOfPayments);
    if (annualRate.digits != 0 && roundEstimate(estimate, 1, 0, payment)) {
        return LoanOutcome::Computed;
    }
    Amount exact;
    if (!roundExactly(annuityOf(principal, annualRate, paymentsPerYear, numberOfPayments), exact)) {
        return LoanOutcome::NoExactArithmetic;
    }
    return exact.toCents(payment) ? LoanOutcome::Computed : LoanOutcome::BeyondDoubleRange;
}

LoanOutcome comparePayment(Cents principal, const Decimal& annualRate, int paymentsPerYear,
                           int numberOfPayments, Cents payment, int& sign)
{
    const Estimate estimate =
        paymentEstimate(principal, annualRate, paymentsPerYear, numberOfPayments);
    const long double difference = estimate.cents - static_cast<long double>(payment);
    const long double error = std::fabs(estimate.cents) * (estimate.relativeError + UNIT) +
                              static_cast<long double>(payment) * UNIT;
    if (annualRate.digits != 0 && std::fabs(difference) > error) {
        sign = difference > 0 ? 1 : -1;
        return LoanOutcome::Computed;
    }
    // 10^k (P h - A) rounded: its sign, unless it is below half of 10^-k of
    // a cent, where a larger k decides. Where none does, they are equal.
    const int scales[] = {0, 20, 100, 400, 900};
    for (const int scale : scales) {
        const std::string zeros(static_cast<std::size_t>(scale), '0');
        AnnuityAmount amount = annuityOf(0, annualRate, paymentsPerYear, numberOfPayments);
        amount.principal = Amount::ofDigits(std::to_string(principal) + zeros);
        amount.addedCents = Amount::ofDigits("-" + std::to_string(payment) + zeros);
        Amount rounded;
        if (!roundExactly(amount, rounded)) {
            return LoanOutcome::NoExactArithmetic;
        }
        const std::string digits = rounded.digits();
        if (digits != "0") {
            sign = digits[0] == '-' ? -1 : 1;
            return LoanOutcome::Computed;
        }
    }
    sign = 0;
    return LoanOutcome::Computed;
}

namespace {

// Rates are worked out in thousandths of a percent, at most this many.
const long long THOUSANDTHS = 1000;
const long double HIGHEST_THOUSANDTHS = 1e15L;

// The half point (2 half + 1) / 2000 % a year, between two thousandths.
Decimal halfPoint(long long half)
{
    const long long twice = 2 * half + 1;
    const unsigned long long fives = 5;
    return Decimal{twice < 0, static_cast<unsigned long long>(twice < 0 ? -twice : twice) * fives,
                   -4};
}

// The sign of the present value, at the half point (2 half + 1) / 2000 % a
// year, of the schedule's payments less the amount financed.
LoanOutcome presentValueAtHalf(const PaymentStream& stream, long long half, int& sign)
{
    const Decimal annualRate = halfPoint(half);
    const long double i = approximate(annualRate, 0) / (PERCENT * stream.paymentsPerYear);
    const long double logGrowth = std::log1p(i);
    const int count = stream.count;
    const long double annuity = -std::expm1(-(count - 1) * logGrowth) / i;
    const long double payments = static_cast<long double>(stream.payment) * annuity;
    const long double last =
        static_cast<long double>(stream.lastPayment) * std::exp(-count * logGrowth);
    const auto amount = static_cast<long double>(stream.amount);
    const long double value = payments + last - amount;
    // Each power carries its exponent's error, n |log1p(i)| times a few
    // roundings, and each step one more; a factor 4 of margin.
    const long double relative =
        MARGIN * ((count * std::fabs(logGrowth) + 1) * (LIBM_ERROR + 4) + LIBM_ERROR) * UNIT;
    const long double error = (std::fabs(payments) + std::fabs(last)) * relative + amount * UNIT +
                              std::fabs(value) * UNIT;
    if (std::fabs(value) > error) {
        sign = value > 0 ? 1 : -1;
        return LoanOutcome::Computed;
    }
    if (!presentValueSign(annualRate, stream.paymentsPerYear, count, stream.payment,
                          stream.lastPayment, stream.amount, sign)) {
        return LoanOutcome::NoExactArithmetic;
    }
    return sign == UNDECIDED_SIGN ? LoanOutcome::Refused : LoanOutcome::Computed;
}

}  // namespace

namespace {

// The rate in thousandths of a percent a year at which the present value of
// payments (of which `largest` is the largest) is `amount`, rounded half
// away from zero: the present value falls as the rate rises, so halving
// between half points finds the one interval that holds the root. Below,
// the rate of -100 % a payment; above, where even all the payments at once
// fall short. `signAt(half, sign)` gives the sign at a half point.
template <typename SignAt>
LoanOutcome thousandthsOfRoot(int paymentsPerYear, Cents largest, Cents amount, SignAt signAt,
                              long long& thousandths)
{
    const long long perYear = paymentsPerYear;
    long long low = -PERCENT * perYear * THOUSANDTHS + 1;
    long long high = static_cast<long long>(std::min<long double>(
        HIGHEST_THOUSANDTHS, PERCENT * perYear * THOUSANDTHS * static_cast<long double>(largest) /
                                     static_cast<long double>(amount) +
                                 2));
    int sign = 0;
    LoanOutcome outcome = signAt(high, sign);
    if (outcome == LoanOutcome::Computed && sign > 0) {
        return LoanOutcome::BeyondDoubleRange;
    }
    while (outcome == LoanOutcome::Computed && high - low > 1) {
        const long long middle = low + (high - low) / 2;
        outcome = signAt(middle, sign);
        (sign <= 0 ? high : low) = middle;
    }
    if (outcome == LoanOutcome::Computed) {
        outcome = signAt(high, sign);
    }
    // The root lies above high's lower half point and at most at its upper
    // one; there, a tie goes away from zero.
    thousandths = sign == 0 && 2 * high + 1 > 0 ? high + 1 : high;
    return outcome;
}

// The sign, at the half point (2 half + 1) / 2000 % a year, of the present
// value of the changing payments less the amount: each run of payments a
// to b is worth payment (v^(a-1) - v^b) / i, v = 1 / (1 + i).
LoanOutcome changingValueAtHalf(const ChangingStream& stream, long long half, int& sign)
{
    const Decimal annualRate = halfPoint(half);
    const long double i = approximate(annualRate, 0) / (PERCENT * stream.paymentsPerYear);
    const long double logGrowth = std::log1p(i);
    const auto discount = [logGrowth](long long payments) {
        return std::exp(-static_cast<long double>(payments) * logGrowth);
    };
    long double value = -static_cast<long double>(stream.amount);
    long double magnitude = static_cast<long double>(stream.amount);
    for (std::size_t run = 0; run < stream.runs.size(); ++run) {
        const long long first = stream.runs[run].first;
        const long long last =
            run + 1 < stream.runs.size() ? stream.runs[run + 1].first - 1 : stream.count - 1;
        if (last < first) {
            continue;
        }
        // -expm1 keeps its digits where i is small.
        const long double worth =
            static_cast<long double>(stream.runs[run].payment) * discount(first - 1) *
            -std::expm1(-static_cast<long double>(last - first + 1) * logGrowth) / i;
        value += worth;
        magnitude += std::fabs(worth);
    }
    const long double last = static_cast<long double>(stream.lastPayment) * discount(stream.count);
    value += last;
    magnitude += std::fabs(last);
    // Each power carries its exponent's error, n |log1p(i)| times a few
    // roundings, and each run and sum a few more; a factor 4 of margin.
    const long double relative =
        MARGIN *
        ((static_cast<long double>(stream.count) * std::fabs(logGrowth) + 1) * (LIBM_ERROR + 4) +
         LIBM_ERROR + static_cast<long double>(stream.runs.size()) * 4) *
        UNIT;
    // Below -100 % a payment's worth grows beyond any amount.
    if (std::isinf(value) || std::fabs(value) > magnitude * relative) {
        sign = value > 0 ? 1 : -1;
        return LoanOutcome::Computed;
    }
    return LoanOutcome::Refused;
}

}  // namespace

LoanOutcome annualPercentageRate(const PaymentStream& stream, long long& thousandths)
{
    return thousandthsOfRoot(
        stream.paymentsPerYear, std::max(stream.payment, stream.lastPayment), stream.amount,
        [&stream](long long half, int& sign) { return presentValueAtHalf(stream, half, sign); },
        thousandths);
}

LoanOutcome annualPercentageRate(const ChangingStream& stream, long long& thousandths)
{
    Cents largest = stream.lastPayment;
    for (const PaymentRun& run : stream.runs) {
        largest = std::max(largest, run.payment);
    }
    return thousandthsOfRoot(
        stream.paymentsPerYear, largest, stream.amount,
        [&stream](long long half, int& sign) { return changingValueAtHalf(stream, half, sign); },
        thousandths);
}
