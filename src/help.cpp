// SPDX-License-Identifier: MIT
#include "help.h"

#include <cstdio>

// The help text goes to standard output, so it can be piped or paged.
void printUsage()
{
    // fputs, unlike printf, prints the '%' signs of the text (20%, 2%) as they stand. The adjacent
    // literals join into one string at compile time, so the text goes out in one call.
    std::fputs("Usage: monthly_payment [OPTION]... [PRICE [DOWN [RATE [YEARS [PAYMENT]]]]]\n"
               "Work out the monthly payment of a fixed-rate instalment loan from four replies:\n"
               "the purchase price, the down payment, the annual interest rate in percent and\n"
               "the term in years. Replies given as operands are not asked for; the others\n"
               "are read from standard input. A negative number is an operand.\n"
               "\n"
               "  -s, --schedule       also write the payment schedule: each month's payment,\n"
               "                       interest, principal and balance, in whole cents\n"
               "      --yearly         the schedule by the year: each year's sums and the\n"
               "                       balance at its end (implies --schedule)\n"
               "      --csv            write the schedule alone, as CSV, for a spreadsheet or\n"
               "                       a script (implies --schedule)\n"
               "      --summary        the report and the note the schedule would end with\n"
               "                       (the payoff, what extras save), without its rows\n"
               "      --extra=AMOUNT   pay AMOUNT more with every payment (implies --schedule)\n"
               "      --extra=AMOUNT@WHEN\n"
               "                       pay AMOUNT more with the payments WHEN names: N (once,\n"
               "                       with payment N; 1 is the first), N..M, N.. (to the\n"
               "                       end), each optionally followed by /K (every K-th\n"
               "                       payment from N; N/K to the end): 200@13..,\n"
               "                       5000@12/12; with --start, dates for N and M (N\n"
               "                       the first payment on or after it, M the last on or\n"
               "                       before it);\n"
               "                       --extra may be repeated and the amounts add up\n"
               "      --start=YYYY-MM-DD\n"
               "                       the date of the first payment: the schedule gains a\n"
               "                       Date column, and --yearly sums calendar years\n"
               "                       (implies --schedule)\n"
               "      --fees=AMOUNT    the points, origination and other prepaid charges of\n"
               "                       the offer, or points of the principal (2%): the report\n"
               "                       adds its annual percentage rate\n"
               "      --recast         after each extra payment, lower the payment to repay\n"
               "                       the balance over the payments left, instead of\n"
               "                       ending the loan sooner\n"
               "      --frequency=FREQUENCY\n"
               "                       how often payments come: monthly (the default),\n"
               "                       semimonthly (twice a month, 15 days apart), biweekly\n"
               "                       (every 14 days), weekly, or accelerated-biweekly (half\n"
               "                       the monthly payment every 14 days)\n"
               "      --tax=AMOUNT     property tax a year, or a percentage of the price (1.2%)\n"
               "      --insurance=AMOUNT\n"
               "                       home insurance a year, or a percentage of the price\n"
               "      --hoa=AMOUNT     association dues a month\n"
               "      --pmi=PERCENT    mortgage insurance a year, as a percentage of the\n"
               "                       principal (0.5%), charged while the principal is above\n"
               "                       78% of the price and at most to the term's middle;\n"
               "                       the costs come with each payment: the report adds\n"
               "                       each and the housing cost, the schedule a Costs and\n"
               "                       a Total column, and a '?' at the price or the down\n"
               "                       payment is worked out from the housing cost\n"
               "  -h, --help           display this help and exit\n"
               "      --version        output version information and exit\n"
               "\n"
               "Amounts are the decimals typed, rounded to the cent with halves away from\n"
               "zero. At a terminal a reply that cannot be used is explained and asked\n"
               "again; from a pipe or a file it stops the program with one line on standard\n"
               "error quoting it, and exit status 1. At a terminal a reply is its line, and\n"
               "so is the last reply from a pipe. Amounts, in replies and options, may group\n"
               "thousands with commas (250,000) and follow a '$'; the rate may be followed\n"
               "by '%'; the down payment may be a share of the price (20%); the term may be\n"
               "years with a fraction of whole months (5.5) or months (66m). One reply may\n"
               "be '?': it is worked out from the payment, asked for after the four replies\n"
               "or given as a fifth operand (the housing cost, with any of the costs).\n"
               "\n"
               "Examples:\n"
               "  monthly_payment 350000 70000 6.875 30    the report, nothing asked\n"
               "  monthly_payment 350000 20% -s            asks the rate and the years\n"
               "  echo '? 80000 6.5 30 2000' | monthly_payment\n"
               "                                           how much 2000 a month borrows\n"
               "  monthly_payment -s > loan.txt            ask on the screen, keep the report\n"
               "  echo 350000 70000 6.5 30 | monthly_payment --csv > loan.csv\n"
               "  monthly_payment --yearly --extra=200     a yearly schedule, 200 more a month\n"
               "  monthly_payment 5000 0 ? 2 230           the rate 230 a month makes\n"
               "  monthly_payment --summary --extra=200 350000 70000 6.5 30\n"
               "                                           when 200 more a month pays it off\n"
               "  monthly_payment --tax=1.2% --insurance=1500 --pmi=0.5% 400000 10% 6.5 30\n"
               "                                           what owning costs a month\n"
               "  monthly_payment --tax=1.2% --insurance=1500 ? 20% 6.5 30 3000\n"
               "                                           the price 3000 a month buys\n"
               "  monthly_payment --frequency=biweekly --start=2027-01-15\n"
               "                                           a dated schedule every two weeks\n"
               "\n"
               "Full documentation: man monthly_payment\n",
               stdout);
}

void printVersion()
{
    // MONTHLY_PAYMENT_VERSION must expand to a string literal to join the literals around it.
    std::fputs("monthly_payment " MONTHLY_PAYMENT_VERSION "\n"
               "Copyright (c) 2026 The monthly_payment authors\n"
               "License MIT: <https://opensource.org/license/mit>.\n"
               "This is free software: you are free to change and redistribute it.\n"
               "There is NO WARRANTY, to the extent permitted by law.\n",
               stdout);
}

// This only prints. It does not exit or set a status, so the caller decides what follows.
void printUsageError(const Refusal& refusal)
{
    // All three lines go to standard error, so a report or CSV on standard output is not mixed
    // with them.
    std::fprintf(stderr, "monthly_payment: %s\n", refusal.reason.c_str());
    // The detail gets a line of its own, and only when there is one.
    if (!refusal.detail.empty()) {
        std::fprintf(stderr, "%s\n", refusal.detail.c_str());
    }
    std::fputs("Try 'monthly_payment --help' for more information.\n", stderr);
}
