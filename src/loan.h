// SPDX-License-Identifier: MIT
// The arithmetic of a fixed-rate instalment loan, apart from any input or
// output: the report's figures from the four replies, each the exact value
// rounded once to the cent.
#ifndef MONTHLY_PAYMENT_LOAN_H
#define MONTHLY_PAYMENT_LOAN_H

#include "money.h"

#include <vector>

const int MONTHS_IN_YEAR = 12;
// An annual rate in percent over this times the payments a year is the
// rate per payment as a fraction.
const int PERCENT = 100;

struct Loan {
    Amount principal;  // price - down payment, to the cent: the amount financed
    Amount downPayment;
    Decimal annualRate;  // in percent, as typed
    int paymentsPerYear;
    int numberOfPayments;
    Amount monthlyPayment;
    Amount totalInterest;  // totalCost - principal
    Amount totalCost;      // numberOfPayments times the exact payment
    Amount totalPurchasePrice;
};

enum class LoanOutcome { Computed, BeyondDoubleRange, NoExactArithmetic, Refused };

// The report's figures. The rate per payment is annualRate / (100 *
// paymentsPerYear) exactly, the payment P r / (1 - (1 + r)^-n) (P / n at
// rate 0), and every figure is the exact value rounded half away from zero.
// The replies are a price and a down payment from 0 to the price, a rate
// above -1200 and at least one payment. The loan is set only when
// Computed: a total may lie beyond the range of a double, or a figure need
// the exact arithmetic and it fail to load (exactArithmeticFailure says
// why).
LoanOutcome computeLoan(const Decimal& purchasePrice, const Decimal& downPayment,
                        const Decimal& annualRate, int paymentsPerYear, int numberOfPayments,
                        Loan& loan);

// About the principal in cents whose exact payment is `payment` cents.
long double principalFor(const Decimal& annualRate, int paymentsPerYear, int numberOfPayments,
                         Cents payment);

// The payment of a principal in cents, as the report rounds it.
LoanOutcome paymentOf(Cents principal, const Decimal& annualRate, int paymentsPerYear,
                      int numberOfPayments, Cents& payment);

// Whether the exact payment P h of a principal in cents lies below (-1),
// at (0) or above (1) a payment in cents.
LoanOutcome comparePayment(Cents principal, const Decimal& annualRate, int paymentsPerYear,
                           int numberOfPayments, Cents payment, int& sign);

// A schedule's payments for its annual percentage rate: count - 1 regular
// payments and a last one, for an amount financed less prepaid charges.
struct PaymentStream {
    int paymentsPerYear;
    int count;
    Cents payment;
    Cents lastPayment;
    Cents amount;  // the principal less the fees, above 0
};

// The annual percentage rate in thousandths of a percent: payments a year
// times the rate i per payment at which the payments' present value is the
// amount, rounded half away from zero (the actuarial method with regular
// periods). BeyondDoubleRange where it passes 10^12 %; Refused where, over
// a term too long to decide exactly, it lies too near a half thousandth to
// tell which way it rounds.
LoanOutcome annualPercentageRate(const PaymentStream& stream, long long& thousandths);

// The payments of a schedule whose regular payment changes: each run of
// like payments from the payment it starts with, then the last payment.
struct PaymentRun {
    int first;
    Cents payment;
};
struct ChangingStream {
    int paymentsPerYear;
    std::vector<PaymentRun> runs;  // the first from payment 1
    int count;                     // of payments, the last one's number
    Cents lastPayment;
    Cents amount;  // the principal less the fees, above 0
};

// The annual percentage rate of such payments, as annualPercentageRate
// works it out; Refused where the present value at a half thousandth lies
// too near the amount for long double arithmetic to tell which way.
LoanOutcome annualPercentageRate(const ChangingStream& stream, long long& thousandths);

#endif
