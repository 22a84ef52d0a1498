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

// --- The payment schedule, in whole cents ---------------------------------

using Cents = long long;

// The monthly rate as mantissa * 2^exponent, exactly the double it came from,
// so that a balance times the rate is exact before it is rounded.
struct ExactRate {
    long long mantissa;
    int exponent;
};

struct ScheduleTerms {
    Cents principal;  // as the report prints it
    Cents payment;    // the report's monthly payment, as printed
    ExactRate monthlyRate;
    int numberOfPayments;
};

struct ScheduleRow {
    int month;
    Cents payment;
    Cents interest;
    Cents principalPart;
    Cents balance;  // after this month's payment
};

// The rows that hold each column's widest entry (the balance only moves one
// way, so the extremes are at the ends) and the column sums.
struct ScheduleSummary {
    ScheduleRow first;
    ScheduleRow beforeLast;  // month n - 1; the first row again when n is 1
    ScheduleRow last;
    Cents totalPayment;
    Cents totalInterest;
    Cents totalPrincipal;
};

// Characters of each column: the widest of its entries, header and total.
struct ScheduleWidths {
    int month;
    int payment;
    int interest;
    int principal;
    int balance;
};

// The amount's text as printf's "%.2f" gives it, in cents; false when the
// cents would not fit in a Cents.
bool toCents(double amount, Cents& cents);

// The schedule's terms from the report's figures; false when the principal
// or the payment does not fit in cents.
bool makeScheduleTerms(const Loan& loan, ScheduleTerms& terms);

// Month `month` from the balance before it: interest is balance * rate to
// the nearest cent, halves away from zero; the principal part is the payment
// less the interest. The last month settles: its payment is the balance
// plus its interest, and the balance ends at 0. False when an amount would
// not fit in a Cents.
bool computeScheduleRow(const ScheduleTerms& terms, int month, Cents balanceBefore,
                        ScheduleRow& row);

// Runs the schedule through without writing it: false when any amount or
// sum would not fit in a Cents.
bool summarizeSchedule(const ScheduleTerms& terms, ScheduleSummary& summary);

ScheduleWidths computeScheduleWidths(const ScheduleSummary& summary);

// Writes cents as "-1234.56" into text (at least CENTS_TEXT_SIZE bytes, no
// NUL); returns the length.
const int CENTS_TEXT_SIZE = 24;
int formatCents(Cents cents, char* text);

#endif
