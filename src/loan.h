// SPDX-License-Identifier: MIT
// The arithmetic of a fixed-rate instalment loan, apart from any input or
// output: the report's figures from the four replies.
#ifndef MONTHLY_PAYMENT_LOAN_H
#define MONTHLY_PAYMENT_LOAN_H

const double PERCENTAGE_CONVERSION = 0.01;
const int MONTHS_IN_YEAR = 12;

struct Loan {
    double principal;
    double monthlyRate;
    int numberOfPayments;
    double monthlyPayment;
    double totalInterest;
    double totalCost;
    double totalPurchasePrice;
};

// The equal payment that repays principal in numberOfPayments months at
// monthlyRate, as close to the exact annuity as a double allows: principal
// over the count at rate 0, principal times the rate where the growth
// overflows.
double computeMonthlyPayment(double principal, double monthlyRate, int numberOfPayments);

// The report's figures; the totals are numberOfPayments times the payment.
Loan computeLoan(double purchasePrice, double downPayment, double annualRate, int years);

#endif
