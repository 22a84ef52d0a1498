// SPDX-License-Identifier: MIT
// The loan's amounts in exact arithmetic, for the values the fast path in
// long double cannot round with certainty: those within its error of a half
// cent, exact ties among them, and amounts beyond 64-bit cents. The work is
// done by a module loaded on first use.
#ifndef MONTHLY_PAYMENT_EXACT_H
#define MONTHLY_PAYMENT_EXACT_H

#include "money.h"

// multiple * principal * h + addedCents + 100 * addedDollars, where h is the
// annuity payment per unit of principal: r / (1 - (1 + r)^-n) at the
// rate per payment r = annualRate / (100 * paymentsPerYear) (1 / n at rate
// 0). The principal is not negative and r above -1.
struct AnnuityAmount {
    Amount principal;
    Decimal annualRate;
    int paymentsPerYear;
    int numberOfPayments;
    int multiple;
    Amount addedCents;
    Decimal addedDollars;
};

// The amount to the cent, halves away from zero; false when the exact
// arithmetic cannot be loaded (exactArithmeticFailure says why).
bool roundExactly(const AnnuityAmount& amount, Amount& rounded);

// How many amounts have been rounded exactly so far: work a walk that
// recasts its payment counts as its own.
long long exactRoundings();

// a - b to the cent, halves away from zero, for any two decimals; false as
// for roundExactly.
bool exactDifference(const Decimal& a, const Decimal& b, Amount& rounded);

// The sign of the present value at annualRate / (100 * paymentsPerYear) a
// payment (not 0, above -1) of count - 1 payments and a last one, less an
// amount, all in cents: -1, 0 or 1, or UNDECIDED_SIGN where, over a term
// too long to raise 1 + i to its power, the value's terms agree to 65,536
// bits. False as for roundExactly.
const int UNDECIDED_SIGN = 2;
bool presentValueSign(const Decimal& annualRate, int paymentsPerYear, int count, Cents payment,
                      Cents lastPayment, Cents amount, int& sign);

const char* exactArithmeticFailure();

#endif
