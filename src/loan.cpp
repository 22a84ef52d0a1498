// SPDX-License-Identifier: MIT
#include "loan.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>

namespace {

__extension__ typedef __int128 Wide;  // a product of cents and a mantissa

const int DOUBLE_MANTISSA_BITS = 53;
const int CENTS_PER_UNIT = 100;
const int DECIMAL_BASE = 10;

// Beyond this a mantissa * balance / 2^shift is below half a cent.
const int NEGLIGIBLE_SHIFT = 120;

bool fitsCents(Wide value)
{
    return value >= LLONG_MIN && value <= LLONG_MAX;
}

// balance * rate exactly, to the nearest cent, halves away from zero.
bool interestOn(Cents balance, ExactRate rate, Cents& interest)
{
    const Wide product = static_cast<Wide>(balance) * rate.mantissa;
    if (rate.exponent >= 0) {
        // A rate of 2^53 or more: exact, but only small products fit.
        const int widestShift = 62;
        if (rate.exponent > widestShift) {
            interest = 0;
            return product == 0;
        }
        const Wide limit = static_cast<Wide>(LLONG_MAX) >> rate.exponent;
        if (product > limit || product < -limit) {
            return false;
        }
        interest = static_cast<Cents>(product * (static_cast<Wide>(1) << rate.exponent));
        return true;
    }
    const int shift = -rate.exponent;
    if (shift > NEGLIGIBLE_SHIFT) {
        interest = 0;
        return true;
    }
    const Wide magnitude = product < 0 ? -product : product;
    const Wide rounded = (magnitude + (static_cast<Wide>(1) << (shift - 1))) >> shift;
    interest = static_cast<Cents>(product < 0 ? -rounded : rounded);
    return fitsCents(rounded);
}

// Whether `months` months from balanceBefore all have the interest of `row`
// and leave a balance that fits.
bool keepsInterest(const ScheduleTerms& terms, Cents balanceBefore, const ScheduleRow& row,
                   long long months)
{
    const Wide after = balanceBefore - static_cast<Wide>(months) * row.principalPart;
    Cents interest = 0;
    // Interest is monotone in the balance: the run's last month decides.
    return fitsCents(after) &&
           interestOn(static_cast<Cents>(after + row.principalPart), terms.monthlyRate, interest) &&
           interest == row.interest;
}

// How many months from this row's, at most `limit`, share its interest: the
// row's month is one of them. -1 when the first would not fit.
int sameInterestRun(const ScheduleTerms& terms, Cents balanceBefore, const ScheduleRow& row,
                    int limit)
{
    if (!keepsInterest(terms, balanceBefore, row, 1)) {
        return -1;
    }
    long long known = 1;  // a run this long keeps the interest
    long long probe = 2;
    while (probe <= limit && keepsInterest(terms, balanceBefore, row, probe)) {
        known = probe;
        probe *= 2;
    }
    long long beyond = std::min<long long>(probe, limit + 1LL);  // does not keep it
    while (beyond - known > 1) {
        const long long middle = known + (beyond - known) / 2;
        (keepsInterest(terms, balanceBefore, row, middle) ? known : beyond) = middle;
    }
    return static_cast<int>(known);
}

int centsWidth(Cents cents)
{
    char text[CENTS_TEXT_SIZE];
    return formatCents(cents, text);
}

int widest(Cents a, Cents b, Cents c)
{
    return std::max({centsWidth(a), centsWidth(b), centsWidth(c)});
}

int textWidth(const char* text)
{
    return static_cast<int>(std::strlen(text));
}

int decimalWidth(int value)
{
    char text[CENTS_TEXT_SIZE];
    return static_cast<int>(std::to_chars(text, text + sizeof text, value).ptr - text);
}

// ln(1/2): below it the growth is under one half.
const long double LOG_ONE_HALF = -0.693147180559945309417232121458176568L;

}  // namespace

double computeMonthlyPayment(double principal, double monthlyRate, int numberOfPayments)
{
    if (monthlyRate == 0) {
        return principal / numberOfPayments;  // no interest, as spreadsheet PMT does
    }
    // The growth g = (1 + r)^n from log1p: pow(1 + r, n) would lose the low
    // bits of r in 1 + r and multiply that loss by n. Long double carries
    // the steps; only the end result is rounded to a double.
    const long double rate = monthlyRate;
    const long double logGrowth = numberOfPayments * std::log1p(rate);
    if (logGrowth < LOG_ONE_HALF) {
        // A negative rate shrinks the balance; the sum below would cancel.
        const long double growth = std::exp(logGrowth);
        return static_cast<double>(principal * rate * (growth / (growth - 1)));
    }
    // P * r * g / (g - 1) as the first month's interest P * r plus its
    // principal part P * r / (g - 1), which is 0 where g overflows.
    const long double principalPart = principal * (rate / std::expm1(logGrowth));
    // The sum is formed exactly in pairs of doubles and rounded once: going
    // through long double would round twice and could miss the nearest double.
    const double interest = principal * monthlyRate;
    const double interestError = std::fma(principal, monthlyRate, -interest);
    const double part = static_cast<double>(principalPart);
    const double partError = static_cast<double>(principalPart - part);
    const double sum = interest + part;
    const double partInSum = sum - interest;
    const double sumError = (interest - (sum - partInSum)) + (part - partInSum);
    return sum + (sumError + interestError + partError);
}

Loan computeLoan(double purchasePrice, double downPayment, double annualRate, int years)
{
    Loan loan{};
    loan.principal = purchasePrice - downPayment;
    loan.monthlyRate = (PERCENTAGE_CONVERSION * annualRate) / MONTHS_IN_YEAR;
    loan.numberOfPayments = years * MONTHS_IN_YEAR;
    loan.monthlyPayment =
        computeMonthlyPayment(loan.principal, loan.monthlyRate, loan.numberOfPayments);
    loan.totalCost = loan.numberOfPayments * loan.monthlyPayment;
    loan.totalInterest = loan.totalCost - loan.principal;
    if (loan.monthlyRate >= 0 && loan.totalInterest < 0) {
        // Only rounding makes interest negative here (rate 0 over 29 years
        // would print -0.00).
        loan.totalInterest = 0;
    }
    loan.totalPurchasePrice = loan.totalCost + downPayment;
    return loan;
}

bool toCents(double amount, Cents& cents)
{
    char text[CENTS_TEXT_SIZE];
    const std::to_chars_result end =
        std::to_chars(text, text + sizeof text, amount, std::chars_format::fixed, 2);
    if (end.ec != std::errc() || !std::isfinite(amount)) {
        return false;  // too long for any Cents, or not a number at all
    }
    // The text without its point is the count of cents.
    char* point = end.ptr - 3;
    std::memmove(point, point + 1, 2);
    const std::from_chars_result parsed = std::from_chars(text, end.ptr - 1, cents);
    return parsed.ec == std::errc() && parsed.ptr == end.ptr - 1;
}

bool makeScheduleTerms(const Loan& loan, ScheduleTerms& terms)
{
    int exponent = 0;
    const double fraction = std::frexp(loan.monthlyRate, &exponent);
    terms.monthlyRate.mantissa = static_cast<long long>(std::ldexp(fraction, DOUBLE_MANTISSA_BITS));
    terms.monthlyRate.exponent = exponent - DOUBLE_MANTISSA_BITS;
    terms.numberOfPayments = loan.numberOfPayments;
    return toCents(loan.principal, terms.principal) && toCents(loan.monthlyPayment, terms.payment);
}

bool computeScheduleRow(const ScheduleTerms& terms, int month, Cents balanceBefore,
                        ScheduleRow& row)
{
    row.month = month;
    if (!interestOn(balanceBefore, terms.monthlyRate, row.interest)) {
        return false;
    }
    if (month == terms.numberOfPayments) {
        row.principalPart = balanceBefore;
        row.balance = 0;
        return !__builtin_add_overflow(balanceBefore, row.interest, &row.payment);
    }
    row.payment = terms.payment;
    return !__builtin_sub_overflow(terms.payment, row.interest, &row.principalPart) &&
           !__builtin_sub_overflow(balanceBefore, row.principalPart, &row.balance);
}

bool summarizeSchedule(const ScheduleTerms& terms, ScheduleSummary& summary)
{
    const int last = terms.numberOfPayments;
    Cents balance = terms.principal;
    ScheduleRow row{};
    for (int month = 1; month < last;) {
        if (!computeScheduleRow(terms, month, balance, row)) {
            return false;
        }
        if (month == 1) {
            summary.first = row;
        }
        // Each month depends on the balance alone, and while the interest
        // stays the same the balance moves by the same step: such a run of
        // months is passed in one go, so a long term takes little time.
        const int run = sameInterestRun(terms, balance, row, last - month);
        if (run < 0) {
            return false;
        }
        balance = static_cast<Cents>(balance - static_cast<Wide>(run) * row.principalPart);
        month += run;
        row.month = month - 1;
        row.balance = balance;
    }
    summary.beforeLast = row;
    if (!computeScheduleRow(terms, last, balance, row)) {
        return false;
    }
    if (last == 1) {
        summary.first = row;
        summary.beforeLast = row;
    }
    summary.last = row;
    // Payments less interest is the principal, month by month, so the
    // principal column sums to the principal.
    const Wide totalPayment = static_cast<Wide>(last - 1) * terms.payment + row.payment;
    const Wide totalInterest = totalPayment - terms.principal;
    summary.totalPayment = static_cast<Cents>(totalPayment);
    summary.totalInterest = static_cast<Cents>(totalInterest);
    summary.totalPrincipal = terms.principal;
    return fitsCents(totalPayment) && fitsCents(totalInterest);
}

ScheduleWidths computeScheduleWidths(const ScheduleSummary& summary)
{
    const ScheduleRow& first = summary.first;
    const ScheduleRow& middle = summary.beforeLast;
    const ScheduleRow& last = summary.last;
    ScheduleWidths widths{};
    widths.month = std::max({textWidth("Month"), textWidth("Total"), decimalWidth(last.month)});
    widths.payment = std::max({textWidth("Payment"), widest(first.payment, last.payment, 0),
                               centsWidth(summary.totalPayment)});
    widths.interest =
        std::max({textWidth("Interest"), widest(first.interest, middle.interest, last.interest),
                  centsWidth(summary.totalInterest)});
    widths.principal =
        std::max({textWidth("Principal"),
                  widest(first.principalPart, middle.principalPart, last.principalPart),
                  centsWidth(summary.totalPrincipal)});
    widths.balance =
        std::max(textWidth("Balance"), widest(first.balance, middle.balance, last.balance));
    return widths;
}

int formatCents(Cents cents, char* text)
{
    const unsigned long long magnitude = cents < 0 ? 0 - static_cast<unsigned long long>(cents)
                                                   : static_cast<unsigned long long>(cents);
    char* end = text;
    if (cents < 0) {
        *end++ = '-';
    }
    end = std::to_chars(end, text + CENTS_TEXT_SIZE, magnitude / CENTS_PER_UNIT).ptr;
    const auto hundredths = static_cast<int>(magnitude % CENTS_PER_UNIT);
    *end++ = '.';
    *end++ = static_cast<char>('0' + hundredths / DECIMAL_BASE);
    *end++ = static_cast<char>('0' + hundredths % DECIMAL_BASE);
    return static_cast<int>(end - text);
}
