// SPDX-License-Identifier: MIT
#include "loan.h"

#include <cmath>

namespace {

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
