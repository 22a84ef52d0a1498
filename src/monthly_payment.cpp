// SPDX-License-Identifier: MIT
// monthly_payment: the monthly payment of a fixed-rate instalment loan,
// from four replies typed at the console.
#include "Console_IO_Utility.h"
#include "loan.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <getopt.h>

const int TWO_DIGITS = 2;
const int TWO_ENDLINES = 2;
const char PERCENT_CHAR = '%';

namespace {

// Years beyond this would overflow the int count of payments.
const int MAX_YEARS = INT_MAX / MONTHS_IN_YEAR;

// At or below this annual rate, 1 + monthly rate is 0 or less.
const double LOWEST_ANNUAL_RATE = -1200.0;

struct Replies {
    double purchasePrice;
    double downPayment;
    double annualRate;
    int years;
};

// Says why a reply cannot be used; returns false so a reader can return it.
// printf-style on purpose, with the format checked by the attribute; the
// analyzer misreads va_start on this platform's array-typed va_list.
// NOLINTBEGIN(cert-dcl50-cpp,clang-analyzer-valist.Uninitialized)
bool refuse(const char* format, ...) __attribute__((format(printf, 1, 2)));

bool refuse(const char* format, ...)
{
    std::fputs("monthly_payment: ", stderr);
    va_list arguments;
    va_start(arguments, format);
    std::vfprintf(stderr, format, arguments);
    va_end(arguments);
    std::fputc('\n', stderr);
    return false;
}
// NOLINTEND(cert-dcl50-cpp,clang-analyzer-valist.Uninitialized)

bool refuseMissing(const char* name)
{
    if (std::ferror(stdin) != 0) {
        return refuse("read error: %s", std::strerror(errno));
    }
    if (std::feof(stdin) != 0) {
        return refuse("no %s: end of input", name);
    }
    return refuse("the %s is not a number", name);
}

bool readAmount(const char* prompt, const char* name, double& value)
{
    if (!promptForDouble(prompt, value)) {
        return refuseMissing(name);
    }
    if (std::isnan(value)) {
        return refuse("the %s is not a number", name);
    }
    if (std::isinf(value)) {
        return refuse("the %s is out of range", name);
    }
    return true;
}

bool readReplies(Replies& replies)
{
    if (!readAmount("Enter the purchase price       ($): ", "purchase price",
                    replies.purchasePrice)) {
        return false;
    }
    if (replies.purchasePrice < 0) {
        return refuse("the purchase price (%.2f) is negative", replies.purchasePrice);
    }
    if (!readAmount("Enter the down payment         ($): ", "down payment", replies.downPayment)) {
        return false;
    }
    if (replies.downPayment < 0) {
        return refuse("the down payment (%.2f) is negative", replies.downPayment);
    }
    if (replies.downPayment > replies.purchasePrice) {
        return refuse("the down payment (%.2f) is more than the purchase price (%.2f)",
                      replies.downPayment, replies.purchasePrice);
    }
    if (!readAmount("Enter the annual interest rate (%): ", "annual interest rate",
                    replies.annualRate)) {
        return false;
    }
    if (replies.annualRate <= LOWEST_ANNUAL_RATE) {
        return refuse("the annual interest rate (%.2f%%) is not above %.0f%%", replies.annualRate,
                      LOWEST_ANNUAL_RATE);
    }
    // A saturated reply beyond int is refused by the range test below.
    if (!promptForInteger("Enter the number of years      (Y): ", replies.years) &&
        replies.years == 0) {
        return refuseMissing("number of years");
    }
    if (replies.years < 1 || replies.years > MAX_YEARS) {
        return refuse("the number of years must be from 1 to %d", MAX_YEARS);
    }
    return true;
}

void printBanner()
{
    printEndline();
    printString("Monthly Payment Calculator");
    printEndline();
    printString("==========================");
    printEndlines(TWO_ENDLINES);
    printString("Data Entry");
    printEndline();
    printString("----------");
    printEndlines(TWO_ENDLINES);
}

// An empty line, then the label; the value follows on the same line.
void printReportLabel(const char* label)
{
    printEndline();
    printEndline();
    printString(label);
}

void printAmount(const char* label, double amount)
{
    printReportLabel(label);
    printDouble(amount, TWO_DIGITS);
}

void printReport(const Replies& replies, const Loan& loan)
{
    printEndline();
    printString("Calculation Results");
    printEndline();
    printString("-------------------");
    printAmount("Total Principal       : $", loan.principal);
    printAmount("Down Payment          : $", replies.downPayment);
    printReportLabel("Annual Interest Rate  : ");
    printDouble(replies.annualRate, TWO_DIGITS);
    printCharacter(PERCENT_CHAR);
    printReportLabel("Number of Payments    : ");
    printInteger(loan.numberOfPayments);
    printAmount("Monthly Payment       : $", loan.monthlyPayment);
    printAmount("Total Interest Paid   : $", loan.totalInterest);
    printAmount("Total Cost of Loan    : $", loan.totalCost);
    printAmount("Total Purchase Price  : $", loan.totalPurchasePrice);
}

void printClosingLine()
{
    printEndline();
    printEndline();
    printString("End Program");
    printEndline();
}

// Columns after the first are right-justified with their two spaces of
// separation in front, which adds nothing at the line's end.
const int COLUMN_GAP = 2;

void printCentsColumn(Cents cents, int width)
{
    char text[CENTS_TEXT_SIZE + 1];
    text[formatCents(cents, text)] = '\0';
    printStringJustified(text, width + COLUMN_GAP, "RIGHT");
}

void printScheduleRow(const ScheduleRow& row, const ScheduleWidths& widths)
{
    printIntegerJustified(row.month, widths.month, "RIGHT");
    printCentsColumn(row.payment, widths.payment);
    printCentsColumn(row.interest, widths.interest);
    printCentsColumn(row.principalPart, widths.principal);
    printCentsColumn(row.balance, widths.balance);
    printEndline();
}

// The table a lender bills, one row a month, and the column sums. Stops at
// the first failed write: the rest could not be seen.
void printSchedule(const ScheduleTerms& terms, const ScheduleSummary& summary)
{
    const ScheduleWidths widths = computeScheduleWidths(summary);
    printEndline();
    printEndline();
    printString("Payment Schedule");
    printEndline();
    printString("----------------");
    printEndlines(TWO_ENDLINES);
    printStringJustified("Month", widths.month, "RIGHT");
    printStringJustified("Payment", widths.payment + COLUMN_GAP, "RIGHT");
    printStringJustified("Interest", widths.interest + COLUMN_GAP, "RIGHT");
    printStringJustified("Principal", widths.principal + COLUMN_GAP, "RIGHT");
    printStringJustified("Balance", widths.balance + COLUMN_GAP, "RIGHT");
    printEndline();
    ScheduleRow row{};
    Cents balance = terms.principal;
    for (int month = 1; month <= terms.numberOfPayments; ++month) {
        computeScheduleRow(terms, month, balance, row);  // fits: the summary ran it through
        printScheduleRow(row, widths);
        if (std::ferror(stdout) != 0) {
            return;
        }
        balance = row.balance;
    }
    printStringJustified("Total", widths.month, "RIGHT");
    printCentsColumn(summary.totalPayment, widths.payment);
    printCentsColumn(summary.totalInterest, widths.interest);
    printCentsColumn(summary.totalPrincipal, widths.principal);
}

// Bytes lost on a full disk or a closed pipe must not pass as success.
int finishOutput(int status)
{
    if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
        std::fprintf(stderr, "monthly_payment: write error: %s\n", std::strerror(errno));
        return EXIT_FAILURE;
    }
    return status;
}

void printUsage()
{
    std::fputs("Usage: monthly_payment [OPTION]...\n"
               "Work out the monthly payment of a fixed-rate instalment loan from four replies\n"
               "on standard input: the purchase price, the down payment, the annual interest\n"
               "rate in percent and the term in whole years.\n"
               "\n"
               "  -s, --schedule  also write the payment schedule: each month's payment,\n"
               "                  interest, principal and balance, in whole cents\n"
               "      --help      display this help and exit\n"
               "      --version   output version information and exit\n"
               "\n"
               "A reply that cannot be used (no number, a negative amount, a down payment above\n"
               "the price, a rate of -1200% or below, a term outside 1 to 178956970 years)\n"
               "stops the program with one line on standard error and exit status 1, as does\n"
               "a schedule whose amounts would exceed 92233720368547758.07.\n"
               "\n"
               "Full documentation: man monthly_payment\n",
               stdout);
}

void printVersion()
{
    std::fputs("monthly_payment " MONTHLY_PAYMENT_VERSION "\n"
               "Copyright (c) 2026 The monthly_payment authors\n"
               "License MIT: <https://opensource.org/license/mit>.\n"
               "This is free software: you are free to change and redistribute it.\n"
               "There is NO WARRANTY, to the extent permitted by law.\n",
               stdout);
}

enum class Action { Calculate, Help, Version, Refuse };

// Options as GNU programs take them; operands are ignored.
Action parseOptions(int argc, char* argv[], bool& withSchedule)
{
    enum { HELP = 1, VERSION };
    const option options[] = {{"schedule", no_argument, nullptr, 's'},
                              {"help", no_argument, nullptr, HELP},
                              {"version", no_argument, nullptr, VERSION},
                              {nullptr, 0, nullptr, 0}};
    // getopt names the program after argv[0] in its messages.
    char programName[] = "monthly_payment";
    argv[0] = programName;
    int choice = 0;
    while ((choice = getopt_long(argc, argv, "s", options, nullptr)) != -1) {
        switch (choice) {
        case 's':
            withSchedule = true;
            break;
        case HELP:
            return Action::Help;
        case VERSION:
            return Action::Version;
        default:
            std::fputs("Try 'monthly_payment --help' for more information.\n", stderr);
            return Action::Refuse;
        }
    }
    return Action::Calculate;
}

}  // namespace

int main(int argc, char* argv[])
{
    bool withSchedule = false;
    switch (parseOptions(argc, argv, withSchedule)) {
    case Action::Help:
        printUsage();
        return finishOutput(EXIT_SUCCESS);
    case Action::Version:
        printVersion();
        return finishOutput(EXIT_SUCCESS);
    case Action::Refuse:
        return EXIT_FAILURE;
    case Action::Calculate:
        break;
    }
    printBanner();
    Replies replies{};
    if (!readReplies(replies)) {
        return finishOutput(EXIT_FAILURE);
    }
    const Loan loan =
        computeLoan(replies.purchasePrice, replies.downPayment, replies.annualRate, replies.years);
    if (!std::isfinite(loan.totalPurchasePrice)) {
        refuse("the total cost of this loan is beyond the range of numbers");
        return finishOutput(EXIT_FAILURE);
    }
    ScheduleTerms terms{};
    ScheduleSummary summary{};
    if (withSchedule && !(makeScheduleTerms(loan, terms) && summarizeSchedule(terms, summary))) {
        refuse("the payment schedule of this loan needs amounts beyond 92233720368547758.07");
        return finishOutput(EXIT_FAILURE);
    }
    printReport(replies, loan);
    if (withSchedule) {
        printSchedule(terms, summary);
    }
    printClosingLine();
    return finishOutput(EXIT_SUCCESS);
}
