// SPDX-License-Identifier: MIT
// The arithmetic of a fixed-rate instalment loan, apart from any input or
// output: the report's figures from the four replies, each the exact value
// rounded once to the cent.
#ifndef MONTHLY_PAYMENT_LOAN_H
#define MONTHLY_PAYMENT_LOAN_H

#include "money.h"

const int MONTHS_IN_YEAR = 12;
// An annual rate in percent over this is the monthly rate as a fraction.
const int PERCENT_MONTHS = 1200;

struct Loan {
    Amount principal;  // price - down payment, to the cent: the amount financed
    Amount downPayment;
    Amount annualRate;  // in percent, to two places
    int numberOfPayments;
    Amount monthlyPayment;
    Amount totalInterest;  // totalCost - principal
    Amount totalCost;      // numberOfPayments times the exact payment
    Amount totalPurchasePrice;
};

enum class LoanOutcome { Computed, BeyondDoubleRange, NoExactArithmetic };

// The report's figures. The monthly rate is annualRate / 1200 exactly, the
// payment P r / (1 - (1 + r)^-n) (P / n at rate 0), and every figure is the
// exact value rounded half away from zero. The replies are a price and a
// down payment from 0 to the price, a rate above -1200 and 1 to 178956970
// years. The loan is set only when Computed: a total may lie beyond the
// range of a double, or a figure need the exact arithmetic and it fail to
// load (exactArithmeticFailure says why).
LoanOutcome computeLoan(const Decimal& purchasePrice, const Decimal& downPayment,
                        const Decimal& annualRate, int years, Loan& loan);

#endif
