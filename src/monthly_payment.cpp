// SPDX-License-Identifier: MIT
// monthly_payment: the monthly payment of a fixed-rate instalment loan,
// from four replies typed at the console, and its payment schedule.
#include "Console_IO_Utility.h"
#include "exact.h"
#include "loan.h"
#include "output_check.h"
#include "replies.h"
#include "report.h"
#include "schedule.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <getopt.h>
#include <unistd.h>
#include <vector>

namespace {

struct Options {
    bool schedule = false;
    bool csv = false;
    bool yearly = false;
    std::vector<ExtraPayment> extras;
};

void printUsage()
{
    std::fputs("Usage: monthly_payment [OPTION]...\n"
               "Work out the monthly payment of a fixed-rate instalment loan from four replies\n"
               "on standard input: the purchase price, the down payment, the annual interest\n"
               "rate in percent and the term in whole years.\n"
               "\n"
               "  -s, --schedule       also write the payment schedule: each month's payment,\n"
               "                       interest, principal and balance, in whole cents\n"
               "      --yearly         the schedule by the year: each year's sums and the\n"
               "                       balance at its end (implies --schedule)\n"
               "      --csv            write the schedule alone, as CSV, for a spreadsheet or\n"
               "                       a script (implies --schedule)\n"
               "      --extra=AMOUNT   pay AMOUNT more every month (implies --schedule)\n"
               "      --extra=AMOUNT@MONTH\n"
               "                       pay AMOUNT more once, in month MONTH (1 is the first);\n"
               "                       --extra may be repeated and the amounts add up\n"
               "      --help           display this help and exit\n"
               "      --version        output version information and exit\n"
               "\n"
               "Amounts are the decimals typed, rounded to the cent with halves away from\n"
               "zero. At a terminal a reply that cannot be used is explained and asked\n"
               "again; from a pipe or a file it stops the program with one line on standard\n"
               "error quoting it, and exit status 1. A '$' before the price or the down\n"
               "payment and a '%' after the rate are taken.\n"
               "\n"
               "Examples:\n"
               "  monthly_payment -s > loan.txt            ask on the screen, keep the report\n"
               "  echo 350000 70000 6.5 30 | monthly_payment --csv > loan.csv\n"
               "  monthly_payment --yearly --extra=200     a yearly schedule, 200 more a month\n"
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

// AMOUNT or AMOUNT@MONTH: an optional '$', digits, and a point with up to
// two decimals; a month from 1.
bool parseExtra(const char* text, ExtraPayment& extra)
{
    const char* const start = text + (*text == '$' ? 1 : 0);
    const char* const end = text + std::strlen(text);
    const char* const at = std::strchr(start, '@');
    const char* const amountEnd = at != nullptr ? at : end;
    const char* const point = std::find(start, amountEnd, '.');
    // The amount as whole cents: its digits without the point, two after it.
    char digits[CENTS_TEXT_SIZE] = {};
    const auto places = point == amountEnd ? 0 : amountEnd - point - 1;
    const auto whole = point - start;
    if (whole < 1 || places > 2 || whole + 2 >= CENTS_TEXT_SIZE) {
        return false;
    }
    std::memcpy(digits, start, static_cast<std::size_t>(whole));
    std::memset(digits + whole, '0', 2);
    std::memcpy(digits + whole, point + (places > 0 ? 1 : 0), static_cast<std::size_t>(places));
    const char* const digitsEnd = digits + whole + 2;
    const bool allDigits = std::all_of(static_cast<const char*>(digits), digitsEnd, [](char c) {
        return std::isdigit(static_cast<unsigned char>(c)) != 0;
    });
    const std::from_chars_result amount = std::from_chars(digits, digitsEnd, extra.amount);
    if (!allDigits || amount.ec != std::errc() || amount.ptr != digitsEnd) {
        return false;
    }
    extra.month = 0;
    if (at == nullptr) {
        return true;
    }
    const bool monthDigits = std::all_of(
        at + 1, end, [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; });
    const std::from_chars_result month = std::from_chars(at + 1, end, extra.month);
    return monthDigits && month.ec == std::errc() && month.ptr == end && extra.month >= 1;
}

enum class Action { Calculate, Help, Version, Refuse };

// Options as GNU programs take them; operands are ignored.
Action parseOptions(int argc, char* argv[], Options& options)
{
    enum { HELP = 1, VERSION, CSV, YEARLY, EXTRA };
    const option longOptions[] = {{"schedule", no_argument, nullptr, 's'},
                                  {"csv", no_argument, nullptr, CSV},
                                  {"yearly", no_argument, nullptr, YEARLY},
                                  {"extra", required_argument, nullptr, EXTRA},
                                  {"help", no_argument, nullptr, HELP},
                                  {"version", no_argument, nullptr, VERSION},
                                  {nullptr, 0, nullptr, 0}};
    // getopt names the program after argv[0] in its messages.
    char programName[] = "monthly_payment";
    argv[0] = programName;
    int choice = 0;
    while ((choice = getopt_long(argc, argv, "s", longOptions, nullptr)) != -1) {
        ExtraPayment extra{};
        switch (choice) {
        case 's':
            options.schedule = true;
            break;
        case CSV:
            options.csv = true;
            break;
        case YEARLY:
            options.yearly = true;
            break;
        case EXTRA:
            if (!parseExtra(optarg, extra)) {
                std::fprintf(stderr, "monthly_payment: invalid extra payment: '%s'\n", optarg);
                std::fputs("Try 'monthly_payment --help' for more information.\n", stderr);
                return Action::Refuse;
            }
            options.extras.push_back(extra);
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
    options.schedule = options.schedule || options.csv || options.yearly || !options.extras.empty();
    return Action::Calculate;
}

// Questions go where the person reads them: to the terminal when standard
// input is one, so `monthly_payment -s > loan.txt` asks on the screen; from
// a pipe or a file they stay on standard output, except under --csv, whose
// output is the data alone.
Conversation startConversation(const Options& options)
{
    const bool atTerminal = isatty(STDIN_FILENO) != 0;
    std::FILE* prompts = stdout;
    if (options.csv) {
        prompts = atTerminal ? stderr : nullptr;
    } else if (atTerminal && isatty(STDOUT_FILENO) == 0) {
        prompts = stderr;
    }
    return Conversation{prompts, atTerminal};
}

// The schedule's terms and summary, and the note under it; false when an
// amount would leave 64-bit cents.
bool planSchedule(const Loan& loan, const Decimal& annualRate, const Options& options,
                  ScheduleTerms& terms, ScheduleSummary& summary, std::vector<std::string>& note)
{
    Cents principal = 0;
    Cents payment = 0;
    if (!loan.principal.toCents(principal) || !loan.monthlyPayment.toCents(payment)) {
        return false;
    }
    const MonthlyRate rate = toMonthlyRate(annualRate);
    const int monthsPerRow = options.yearly ? MONTHS_IN_YEAR : 1;
    if (!makeScheduleTerms(principal, payment, rate, loan.numberOfPayments, options.extras,
                           terms) ||
        !summarizeSchedule(terms, monthsPerRow, summary)) {
        return false;
    }
    if (options.extras.empty()) {
        note = scheduleNote(loan, summary, nullptr);
        return true;
    }
    ScheduleTerms plain{};
    ScheduleSummary withoutExtras{};
    if (!makeScheduleTerms(principal, payment, rate, loan.numberOfPayments, {}, plain) ||
        !summarizeSchedule(plain, 1, withoutExtras)) {
        return false;
    }
    note = scheduleNote(loan, summary, &withoutExtras);
    return true;
}

}  // namespace

int main(int argc, char* argv[])
{
    OutputCheck output;
    Options options;
    switch (parseOptions(argc, argv, options)) {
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
    const Conversation conversation = startConversation(options);
    if (!options.csv) {
        printBanner();
    }
    Replies replies{};
    if (!readReplies(conversation, replies, output)) {
        return output.finish(EXIT_FAILURE);
    }
    const Decimal annualRate = toDecimal(replies.annualRate);
    Loan loan{};
    switch (computeLoan(toDecimal(replies.purchasePrice), toDecimal(replies.downPayment),
                        annualRate, replies.years, loan)) {
    case LoanOutcome::BeyondDoubleRange:
        refuse(conversation, "the total cost of this loan is beyond the range of numbers");
        return output.finish(EXIT_FAILURE);
    case LoanOutcome::NoExactArithmetic:
        refuse(conversation, "cannot load the exact arithmetic: %s", exactArithmeticFailure());
        return output.finish(EXIT_FAILURE);
    case LoanOutcome::Computed:
        break;
    }
    ScheduleTerms terms{};
    ScheduleSummary summary{};
    std::vector<std::string> note;
    if (options.schedule && !planSchedule(loan, annualRate, options, terms, summary, note)) {
        refuse(conversation,
               "the payment schedule of this loan needs amounts beyond 92233720368547758.07");
        return output.finish(EXIT_FAILURE);
    }
    if (!options.csv) {
        printReport(loan);
    }
    if (options.schedule && !output.failed()) {
        const ScheduleForm form{options.csv, options.yearly, !options.extras.empty()};
        printSchedule(terms, summary, form, note, output);
    }
    if (!options.csv) {
        printClosingLine();
    }
    return output.finish(EXIT_SUCCESS);
}
