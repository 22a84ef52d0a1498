// SPDX-License-Identifier: MIT
// monthly_payment: the monthly payment of a fixed-rate instalment loan,
// from four replies typed at the console.
#include "Console_IO_Utility.h"
#include "loan.h"

#include <cctype>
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

// What happened to standard output: the errno of the first write that
// failed, caught before anything else can change errno.
class OutputCheck {
public:
    bool failed()
    {
        if (error_ == 0 && std::ferror(stdout) != 0) {
            error_ = errno != 0 ? errno : EIO;
        }
        return error_ != 0;
    }

    // Flushes; false once a write has failed.
    bool flushed()
    {
        if (std::fflush(stdout) != 0 && error_ == 0) {
            error_ = errno;
        }
        return !failed();
    }

    // Bytes lost on a full disk or a closed pipe must not pass as success.
    int finish(int status)
    {
        if (!flushed()) {
            std::fprintf(stderr, "monthly_payment: write error: %s\n", std::strerror(error_));
            return EXIT_FAILURE;
        }
        return status;
    }

private:
    int error_ = 0;
};

// Says why a reply cannot be used, on a line of its own: the open prompt
// line is ended first. Returns false so a reader can return it. printf-style
// on purpose, with the format checked by the attribute; the analyzer
// misreads va_start on this platform's array-typed va_list.
// NOLINTBEGIN(cert-dcl50-cpp,clang-analyzer-valist.Uninitialized)
bool refuse(const char* format, ...) __attribute__((format(printf, 1, 2)));

bool refuse(const char* format, ...)
{
    printEndline();
    std::fflush(stdout);
    std::fputs("monthly_payment: ", stderr);
    va_list arguments;
    va_start(arguments, format);
    std::vfprintf(stderr, format, arguments);
    va_end(arguments);
    std::fputc('\n', stderr);
    return false;
}
// NOLINTEND(cert-dcl50-cpp,clang-analyzer-valist.Uninitialized)

// A refusal quotes the reply as typed, to the end of its line, at most this
// many characters and then "...".
const std::size_t QUOTE_LIMIT = 40;
using QuotedReply = char[QUOTE_LIMIT + sizeof "''..."];
// What a read took, one character past the quote's, to tell it was cut.
using TakenReply = char[QUOTE_LIMIT + 2];

// The reply in single quotes as coreutils quotes a value: what the read
// took, then the rest of its line, control and other non-printable bytes
// shown as '?'.
void quoteReply(const char* taken, QuotedReply& quoted)
{
    std::size_t length = 0;
    quoted[length++] = '\'';
    const auto append = [&](int c) {
        if (length <= QUOTE_LIMIT) {
            quoted[length++] = std::isprint(c) != 0 ? static_cast<char>(c) : '?';
            return true;
        }
        return false;
    };
    bool whole = true;
    for (const char* p = taken; *p != '\0' && whole; ++p) {
        whole = append(static_cast<unsigned char>(*p));
    }
    for (int c = whole ? std::getchar() : EOF; c != '\n' && c != EOF && whole; c = std::getchar()) {
        whole = append(c);
    }
    const char* const end = whole ? "'" : "...'";
    std::memcpy(quoted + length, end, std::strlen(end) + 1);
}

bool refuseReply(const char* what, const char* name, const char* taken)
{
    QuotedReply quoted;
    quoteReply(taken, quoted);
    return refuse("the %s %s: %s", name, what, quoted);
}

// The next character of standard input, left unread; a failed read is
// refused with its own reason.
bool peekCharacter(int& next)
{
    next = std::getchar();
    if (std::ferror(stdin) != 0) {
        return refuse("read error: %s", std::strerror(errno));
    }
    if (next != EOF) {
        std::ungetc(next, stdin);
    }
    return true;
}

// Why no number was read: the input failed, ended, or held something else.
bool refuseMissing(const char* name, const char* taken)
{
    int next = EOF;
    if (!peekCharacter(next)) {
        return false;
    }
    if (next == EOF && taken[0] == '\0') {
        return refuse("no %s: end of input", name);
    }
    return refuseReply("is not a number", name, taken);
}

// Writes the prompt; false, with nothing read, when it cannot be shown.
bool ask(const char* prompt, OutputCheck& output)
{
    printString(prompt);
    return output.flushed();
}

// A price, down payment or rate: a number that ends where its reply does,
// at white space or the end of input, within the range of a double.
bool readAmount(const char* prompt, const char* name, double& value, OutputCheck& output)
{
    if (!ask(prompt, output)) {
        return false;
    }
    TakenReply taken;
    errno = 0;
    const bool read = getDouble(value, taken, sizeof taken);
    const bool beyondRange = errno == ERANGE;
    if (!read) {
        return refuseMissing(name, taken);
    }
    int next = EOF;
    if (!peekCharacter(next)) {
        return false;
    }
    if ((next != EOF && std::isspace(next) == 0) || std::isnan(value)) {
        return refuseReply("is not a number", name, taken);
    }
    // Below the smallest normal double a typed amount has lost its digits.
    if (beyondRange || std::isinf(value) || (value != 0 && !std::isnormal(value))) {
        return refuseReply("is out of range", name, taken);
    }
    return true;
}

bool readReplies(Replies& replies, OutputCheck& output)
{
    if (!readAmount("Enter the purchase price       ($): ", "purchase price", replies.purchasePrice,
                    output)) {
        return false;
    }
    if (replies.purchasePrice < 0) {
        return refuse("the purchase price (%.2f) is negative", replies.purchasePrice);
    }
    if (!readAmount("Enter the down payment         ($): ", "down payment", replies.downPayment,
                    output)) {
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
                    replies.annualRate, output)) {
        return false;
    }
    if (replies.annualRate <= LOWEST_ANNUAL_RATE) {
        return refuse("the annual interest rate (%.2f%%) is not above %.0f%%", replies.annualRate,
                      LOWEST_ANNUAL_RATE);
    }
    if (!ask("Enter the number of years      (Y): ", output)) {
        return false;
    }
    // Read as a whole number: 2.5 is 2 years, and the rest of its line stays
    // unread. A saturated reply beyond int is refused by the range test below.
    TakenReply taken;
    if (!getInteger(replies.years, taken, sizeof taken) && replies.years == 0) {
        return refuseMissing("number of years", taken);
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

// A computed amount that rounds to zero is 0.00, whatever its sign: -0.00
// would only show rounding. Replies are echoed as typed, -0 included.
void printComputedAmount(const char* label, double amount)
{
    const double HALF_CENT = 0.005;
    printAmount(label, std::signbit(amount) && amount > -HALF_CENT ? 0.0 : amount);
}

void printReport(const Replies& replies, const Loan& loan)
{
    printEndline();
    printString("Calculation Results");
    printEndline();
    printString("-------------------");
    printComputedAmount("Total Principal       : $", loan.principal);
    printAmount("Down Payment          : $", replies.downPayment);
    printReportLabel("Annual Interest Rate  : ");
    printDouble(replies.annualRate, TWO_DIGITS);
    printCharacter(PERCENT_CHAR);
    printReportLabel("Number of Payments    : ");
    printInteger(loan.numberOfPayments);
    printComputedAmount("Monthly Payment       : $", loan.monthlyPayment);
    printComputedAmount("Total Interest Paid   : $", loan.totalInterest);
    printComputedAmount("Total Cost of Loan    : $", loan.totalCost);
    printComputedAmount("Total Purchase Price  : $", loan.totalPurchasePrice);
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
void printSchedule(const ScheduleTerms& terms, const ScheduleSummary& summary, OutputCheck& output)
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
        if (output.failed()) {
            return;
        }
        balance = row.balance;
    }
    printStringJustified("Total", widths.month, "RIGHT");
    printCentsColumn(summary.totalPayment, widths.payment);
    printCentsColumn(summary.totalInterest, widths.interest);
    printCentsColumn(summary.totalPrincipal, widths.principal);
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
               "A reply that cannot be used (not a number up to the white space after it,\n"
               "beyond a double's range, a negative amount, a down payment above the price, a\n"
               "rate of -1200% or below, a term outside 1 to 178956970 years) stops the\n"
               "program with one line on standard error quoting it, and exit status 1, as\n"
               "does a schedule whose amounts would exceed 92233720368547758.07.\n"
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
    OutputCheck output;
    bool withSchedule = false;
    switch (parseOptions(argc, argv, withSchedule)) {
    case Action::Help:
        printUsage();
        return output.finish(EXIT_SUCCESS);
    case Action::Version:
        printVersion();
        return output.finish(EXIT_SUCCESS);
    case Action::Refuse:
        return EXIT_FAILURE;
    case Action::Calculate:
        break;
    }
    printBanner();
    Replies replies{};
    if (!readReplies(replies, output)) {
        return output.finish(EXIT_FAILURE);
    }
    const Loan loan =
        computeLoan(replies.purchasePrice, replies.downPayment, replies.annualRate, replies.years);
    if (!std::isfinite(loan.totalPurchasePrice)) {
        refuse("the total cost of this loan is beyond the range of numbers");
        return output.finish(EXIT_FAILURE);
    }
    ScheduleTerms terms{};
    ScheduleSummary summary{};
    if (withSchedule && !(makeScheduleTerms(loan, terms) && summarizeSchedule(terms, summary))) {
        refuse("the payment schedule of this loan needs amounts beyond 92233720368547758.07");
        return output.finish(EXIT_FAILURE);
    }
    printReport(replies, loan);
    if (withSchedule && !output.failed()) {
        printSchedule(terms, summary, output);
    }
    printClosingLine();
    return output.finish(EXIT_SUCCESS);
}
