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
#include <memory>
#include <unistd.h>
#include <vector>

namespace {

// An extra payment as asked for: with payments by their numbers, or by
// dates resolved once the schedule's dates are known.
struct ExtraRequest {
    ExtraPayment payment;  // first and last 0 where dated
    bool dated;
    Date firstDate;
    bool once;         // dated, with one payment
    bool open;         // dated, to the end
    Date lastDate;     // dated, unless once or open
    const char* text;  // as given
};

struct Options {
    bool schedule = false;
    bool csv = false;
    bool yearly = false;
    Frequency frequency = Frequency::Monthly;
    bool dated = false;
    Date start{};
    bool recast = false;
    bool fees = false;
    Cents feeCents = 0;
    std::vector<ExtraRequest> extras;
    std::vector<const char*> replies;  // the operands
};

void printUsage()
{
    std::fputs("Usage: monthly_payment [OPTION]... [PRICE [DOWN [RATE [YEARS]]]]\n"
               "Work out the monthly payment of a fixed-rate instalment loan from four replies:\n"
               "the purchase price, the down payment, the annual interest rate in percent and\n"
               "the term in years. Replies given as operands are not asked for; the others\n"
               "are read from standard input.\n"
               "\n"
               "  -s, --schedule       also write the payment schedule: each month's payment,\n"
               "                       interest, principal and balance, in whole cents\n"
               "      --yearly         the schedule by the year: each year's sums and the\n"
               "                       balance at its end (implies --schedule)\n"
               "      --csv            write the schedule alone, as CSV, for a spreadsheet or\n"
               "                       a script (implies --schedule)\n"
               "      --extra=AMOUNT   pay AMOUNT more with every payment (implies --schedule)\n"
               "      --extra=AMOUNT@WHEN\n"
               "                       pay AMOUNT more with the payments WHEN names: N (once,\n"
               "                       with payment N; 1 is the first), N..M, N.. (to the\n"
               "                       end), each optionally followed by /K (every K-th\n"
               "                       payment from N; N/K to the end): 200@13..,\n"
               "                       5000@12/12; with --start, dates for N and M (each\n"
               "                       the first payment on or after the date);\n"
               "                       --extra may be repeated and the amounts add up\n"
               "      --start=YYYY-MM-DD\n"
               "                       the date of the first payment: the schedule gains a\n"
               "                       Date column, and --yearly sums calendar years\n"
               "                       (implies --schedule)\n"
               "      --fees=AMOUNT    the points, origination and other prepaid charges of\n"
               "                       the offer: the report adds its annual percentage rate\n"
               "      --recast         after each extra payment, lower the payment to repay\n"
               "                       the balance over the payments left, instead of\n"
               "                       ending the loan sooner\n"
               "      --frequency=FREQUENCY\n"
               "                       how often payments come: monthly (the default),\n"
               "                       semimonthly (twice a month, 15 days apart), biweekly\n"
               "                       (every 14 days), weekly, or accelerated-biweekly (half\n"
               "                       the monthly payment every 14 days)\n"
               "  -h, --help           display this help and exit\n"
               "      --version        output version information and exit\n"
               "\n"
               "Amounts are the decimals typed, rounded to the cent with halves away from\n"
               "zero. At a terminal a reply that cannot be used is explained and asked\n"
               "again; from a pipe or a file it stops the program with one line on standard\n"
               "error quoting it, and exit status 1. Amounts may group thousands with commas\n"
               "(250,000) and follow a '$'; the rate may be followed by '%'; the down payment\n"
               "may be a share of the price (20%); the term may be years with a fraction of\n"
               "whole months (5.5) or months (66m). One reply may be '?': it is worked out\n"
               "from the payment, asked for after the four replies.\n"
               "\n"
               "Examples:\n"
               "  monthly_payment 350000 70000 6.875 30    the report, nothing asked\n"
               "  monthly_payment 350000 20% -s            asks the rate and the years\n"
               "  echo '? 80000 6.5 30 2000' | monthly_payment\n"
               "                                           how much 2000 a month borrows\n"
               "  monthly_payment -s > loan.txt            ask on the screen, keep the report\n"
               "  echo 350000 70000 6.5 30 | monthly_payment --csv > loan.csv\n"
               "  monthly_payment --yearly --extra=200     a yearly schedule, 200 more a month\n"
               "  monthly_payment --frequency=biweekly --start=2027-01-15\n"
               "                                           a dated schedule every two weeks\n"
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

// A payment number from 1 in [begin, end).
bool parsePaymentNumber(const char* begin, const char* end, int& number)
{
    const std::from_chars_result parsed = std::from_chars(begin, end, number);
    return begin != end && std::isdigit(static_cast<unsigned char>(*begin)) != 0 &&
           parsed.ec == std::errc() && parsed.ptr == end && number >= 1;
}

// WHEN: FIRST, FIRST..LAST or FIRST.., then optionally /EVERY; FIRST and
// LAST both payment numbers or both dates.
bool parseWhen(const char* when, ExtraRequest& request)
{
    ExtraPayment& extra = request.payment;
    const char* end = when + std::strlen(when);
    const char* const slash = std::strchr(when, '/');
    if (slash != nullptr && !parsePaymentNumber(slash + 1, end, extra.every)) {
        return false;
    }
    end = slash != nullptr ? slash : end;
    const std::string range(when, end);
    const std::size_t dots = range.find("..");
    const std::string first = range.substr(0, dots);
    const std::string last = dots == std::string::npos ? first : range.substr(dots + 2);
    // N alone is one payment; N/K every K-th from N on, to the end.
    const bool ranged = dots != std::string::npos;
    request.once = !ranged && slash == nullptr;
    request.open = ranged ? last.empty() : slash != nullptr;
    request.dated = parseDate(first.c_str(), request.firstDate);
    if (request.dated) {
        request.lastDate = request.firstDate;
        return request.once || request.open ||
               (parseDate(last.c_str(), request.lastDate) &&
                dayNumber(request.lastDate) >= dayNumber(request.firstDate));
    }
    if (!parsePaymentNumber(first.data(), first.data() + first.size(), extra.first)) {
        return false;
    }
    if (request.open) {
        extra.last = NO_LAST;
        return true;
    }
    return parsePaymentNumber(last.data(), last.data() + last.size(), extra.last) &&
           extra.last >= extra.first;
}

// AMOUNT or AMOUNT@WHEN: an optional '$', digits, and a point with up to
// two decimals.
bool parseExtra(const char* text, ExtraRequest& request)
{
    ExtraPayment& extra = request.payment;
    request.text = text;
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
    extra.first = 1;
    extra.last = NO_LAST;
    extra.every = 1;
    return at == nullptr || parseWhen(at + 1, request);
}

enum class Action { Calculate, Help, Version, Refuse };

// A usage error: what is wrong, quoting the value, and what would be taken
// (unless getopt has said it already), then where to read more.
Action refuseOption(const char* what = nullptr, const char* value = nullptr,
                    const char* taken = nullptr)
{
    if (what != nullptr) {
        std::fprintf(stderr, "monthly_payment: %s: '%s'\n", what, value);
    }
    if (taken != nullptr) {
        std::fputs(taken, stderr);
    }
    std::fputs("Try 'monthly_payment --help' for more information.\n", stderr);
    return Action::Refuse;
}

// Options as GNU programs take them; operands are the first replies.
Action parseOptions(int argc, char* argv[], Options& options)
{
    enum { HELP = 1, VERSION, CSV, YEARLY, EXTRA, START, FREQUENCY, RECAST, FEES };
    const option longOptions[] = {{"schedule", no_argument, nullptr, 's'},
                                  {"csv", no_argument, nullptr, CSV},
                                  {"yearly", no_argument, nullptr, YEARLY},
                                  {"extra", required_argument, nullptr, EXTRA},
                                  {"start", required_argument, nullptr, START},
                                  {"frequency", required_argument, nullptr, FREQUENCY},
                                  {"recast", no_argument, nullptr, RECAST},
                                  {"fees", required_argument, nullptr, FEES},
                                  {"help", no_argument, nullptr, HELP},
                                  {"version", no_argument, nullptr, VERSION},
                                  {nullptr, 0, nullptr, 0}};
    // getopt names the program after argv[0] in its messages.
    char programName[] = "monthly_payment";
    argv[0] = programName;
    int choice = 0;
    while ((choice = getopt_long(argc, argv, "sh", longOptions, nullptr)) != -1) {
        ExtraRequest extra{};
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
                return refuseOption("invalid extra payment", optarg);
            }
            options.extras.push_back(extra);
            break;
        case RECAST:
            options.recast = true;
            break;
        case FEES: {
            ExtraRequest fees{};
            if (!parseExtra(optarg, fees) || std::strchr(optarg, '@') != nullptr) {
                return refuseOption("invalid fees", optarg);
            }
            options.fees = true;
            options.feeCents = fees.payment.amount;
            break;
        }
        case START:
            if (!parseDate(optarg, options.start)) {
                return refuseOption("invalid date", optarg);
            }
            options.dated = true;
            break;
        case FREQUENCY:
            if (!parseFrequency(optarg, options.frequency)) {
                return refuseOption("invalid frequency", optarg,
                                    "Valid frequencies are monthly, semimonthly, biweekly, "
                                    "weekly and accelerated-biweekly.\n");
            }
            break;
        case 'h':
        case HELP:
            return Action::Help;
        case VERSION:
            return Action::Version;
        default:
            return refuseOption();
        }
    }
    options.replies.assign(argv + optind, argv + argc);
    if (options.replies.size() > QUESTIONS) {
        return refuseOption("extra operand", options.replies[QUESTIONS]);
    }
    if (options.recast && options.extras.empty()) {
        std::fputs("monthly_payment: --recast needs an extra payment to recast after\n", stderr);
        return refuseOption();
    }
    const auto dated = std::find_if(options.extras.begin(), options.extras.end(),
                                    [](const ExtraRequest& extra) { return extra.dated; });
    if (dated != options.extras.end() && !options.dated) {
        return refuseOption("an extra payment on a date needs --start", dated->text);
    }
    options.schedule = options.schedule || options.csv || options.yearly ||
                       !options.extras.empty() || options.dated;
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
    return Conversation{prompts, atTerminal, stdin};
}

// The payments the schedule walks: accelerated biweekly payments are
// biweekly ones.
Frequency scheduleFrequency(Frequency frequency)
{
    return frequency == Frequency::AcceleratedBiweekly ? Frequency::Biweekly : frequency;
}

// The payment number of each extra, dated ones resolved against the first
// payment's date and the schedule's last; false, said, when a date lies
// outside the schedule.
bool resolveExtras(const Conversation& conversation, const Options& options, int numberOfPayments,
                   std::vector<ExtraPayment>& extras)
{
    const Frequency frequency = scheduleFrequency(options.frequency);
    for (const ExtraRequest& request : options.extras) {
        ExtraPayment extra = request.payment;
        if (request.dated) {
            const std::string date = dateText(request.firstDate);
            if (dayNumber(request.firstDate) < dayNumber(options.start)) {
                return refuse(conversation,
                              "the extra payment on %s comes before the first payment, on %s",
                              date.c_str(), dateText(options.start).c_str());
            }
            // A date stands for the first payment on or after it, the last
            // of a span as the first.
            const auto paymentOnOrAfter = [&](const Date& day) {
                return paymentsThrough(options.start, frequency, dateOfDay(dayNumber(day) - 1)) + 1;
            };
            const long long first = paymentOnOrAfter(request.firstDate);
            if (first > numberOfPayments) {
                return refuse(
                    conversation, "the extra payment on %s comes after the last payment, on %s",
                    date.c_str(),
                    dateText(paymentDate(options.start, frequency, numberOfPayments)).c_str());
            }
            long long last = first;
            if (request.open) {
                last = NO_LAST;
            } else if (!request.once) {
                last = std::min<long long>(NO_LAST, paymentOnOrAfter(request.lastDate));
            }
            extra.first = static_cast<int>(first);
            extra.last = static_cast<int>(last);
        } else if (extra.first > numberOfPayments) {
            return refuse(conversation,
                          "the extra payment at payment %d comes after the last of %d", extra.first,
                          numberOfPayments);
        }
        extras.push_back(extra);
    }
    return true;
}

// The summary of a schedule without extras; false when it leaves 64-bit
// cents.
bool plainSchedule(Cents principal, Cents payment, const PeriodRate& rate, int numberOfPayments,
                   ScheduleSummary& summary)
{
    ScheduleTerms terms{};
    return makeScheduleTerms(principal, payment, rate, numberOfPayments, {}, terms) &&
           summarizeSchedule(terms, nullptr, summary);
}

// The figure left as '?', from the payment: the question rewritten with it,
// or, for the term, the loan itself. Refused, said, when there is none.
LoanOutcome solveUnknown(const Conversation& conversation, const Replies& replies,
                         LoanQuestion& question, Loan& loan, Amount& finalPayment)
{
    Cents payment = 0;
    if (!roundToCents(toDecimal(replies.payment)).toCents(payment)) {
        refuse(conversation, "the payment is beyond 92233720368547758.07");
        return LoanOutcome::Refused;
    }
    std::string refusal;
    const Solved solved = replies.unknown == Unknown::Term
                              ? solveTerm(payment, question, loan, finalPayment, refusal)
                              : solveForPayment(replies.unknown, payment, question, refusal);
    if (solved == Solved::Refused) {
        refuse(conversation, "%s", refusal.c_str());
        return LoanOutcome::Refused;
    }
    return solved == Solved::NoExactArithmetic ? LoanOutcome::NoExactArithmetic
                                               : LoanOutcome::Computed;
}

// The report's loan, its '?' worked out from the payment first; false,
// said, when it cannot be, with `paymentRefused` set when the payment
// worked nothing out.
bool workOutLoan(const Conversation& conversation, const Replies& replies, LoanQuestion& question,
                 Loan& loan, Amount& finalPayment, bool& paymentRefused)
{
    LoanOutcome outcome = LoanOutcome::Computed;
    if (replies.unknown != Unknown::None) {
        outcome = solveUnknown(conversation, replies, question, loan, finalPayment);
        paymentRefused = outcome == LoanOutcome::Refused;
    }
    if (replies.unknown != Unknown::Term && outcome == LoanOutcome::Computed) {
        outcome = computeLoan(question.purchasePrice, question.downPayment, question.annualRate,
                              question.paymentsPerYear, question.numberOfPayments, loan);
    }
    switch (outcome) {
    case LoanOutcome::Refused:
        return false;
    case LoanOutcome::BeyondDoubleRange:
        return refuse(conversation, "the total cost of this loan is beyond the range of numbers");
    case LoanOutcome::NoExactArithmetic:
        return refuse(conversation, "cannot load the exact arithmetic: %s",
                      exactArithmeticFailure());
    case LoanOutcome::Computed:
        break;
    }
    return true;
}

// Accelerated biweekly payments are half the monthly one, a half cent
// rounded away from zero; false, said, beyond 64-bit cents.
bool halfOf(const Conversation& conversation, const Amount& monthlyPayment, Cents& half)
{
    if (!monthlyPayment.toCents(half)) {
        return refuse(conversation, "%s", SCHEDULE_BEYOND_CENTS);
    }
    half = roundHalfAway(half, 2LL);
    return true;
}

// The annual percentage rate of the report's loan with fees, from the
// schedule it bills without extras; false, said, when there is none.
bool annualPercentageOf(const Conversation& conversation, const Loan& loan, Cents fees,
                        Decimal& rate)
{
    Cents principal = 0;
    Cents payment = 0;
    ScheduleTerms terms{};
    if (!loan.principal.toCents(principal) || !loan.monthlyPayment.toCents(payment) ||
        !makeScheduleTerms(principal, payment, toPeriodRate(loan.annualRate, loan.paymentsPerYear),
                           loan.numberOfPayments, {}, terms)) {
        return refuse(conversation, "%s", SCHEDULE_BEYOND_CENTS);
    }
    if (fees >= principal) {
        return refuse(conversation, "fees of %s are not less than the principal of %s",
                      Amount(fees).text().c_str(), loan.principal.text().c_str());
    }
    // The final payment is the schedule's, which only its walk knows.
    ScheduleEnd end{};
    switch (findScheduleEnd(terms, end)) {
    case EndOutcome::Found:
        break;
    case EndOutcome::BeyondCents:
        return refuse(conversation, "%s", SCHEDULE_BEYOND_CENTS);
    case EndOutcome::TooManySteps:
        return refuse(conversation,
                      "the annual percentage rate needs the last of %d payments, too many to "
                      "work out one by one",
                      loan.numberOfPayments);
    }
    const PaymentStream stream{loan.paymentsPerYear, end.lastMonth, payment,
                               end.lastPayment.payment, principal - fees};
    long long thousandths = 0;
    switch (annualPercentageRate(stream, thousandths)) {
    case LoanOutcome::Computed:
        break;
    case LoanOutcome::NoExactArithmetic:
        return refuse(conversation, "cannot load the exact arithmetic: %s",
                      exactArithmeticFailure());
    case LoanOutcome::BeyondDoubleRange:
        return refuse(conversation, "the annual percentage rate is beyond 1000000000000%%");
    case LoanOutcome::Refused:
        return refuse(conversation, "the annual percentage rate lies too near a half thousandth "
                                    "of a percent to round with certainty");
    }
    rate = Decimal{thousandths < 0, static_cast<unsigned long long>(std::llabs(thousandths)), -3};
    return true;
}

struct SchedulePlan {
    ScheduleTerms terms;
    ScheduleSummary summary;
    std::unique_ptr<RowGrouping> grouping;  // rows of a year, or null
    std::vector<std::string> note;
};

// The schedule's terms, its summary and the note under it; false, said,
// when an amount would leave 64-bit cents or a date the calendar. The half
// payment is the one accelerated biweekly payments pay.
bool planSchedule(const Conversation& conversation, const Loan& loan, Cents halfPayment,
                  const Decimal& annualRate, const Options& options, SchedulePlan& plan)
{
    const Frequency frequency = scheduleFrequency(options.frequency);
    const bool accelerated = frequency != options.frequency;
    const int perYear = paymentsPerYear(frequency);
    const PeriodRate rate = toPeriodRate(annualRate, perYear);
    // Accelerated: half the monthly payment as often as the monthly term
    // has biweekly periods; the loan ends well before the last.
    const int numberOfPayments =
        accelerated ? static_cast<int>((static_cast<long long>(loan.numberOfPayments) * perYear +
                                        MONTHS_IN_YEAR - 1) /
                                       MONTHS_IN_YEAR)
                    : loan.numberOfPayments;
    std::vector<ExtraPayment> extras;
    if (!resolveExtras(conversation, options, numberOfPayments, extras)) {
        return false;
    }
    Cents principal = 0;
    Cents payment = 0;
    if (!loan.principal.toCents(principal) || !loan.monthlyPayment.toCents(payment)) {
        return refuse(conversation, "%s", SCHEDULE_BEYOND_CENTS);
    }
    const Cents regular = accelerated ? halfPayment : payment;
    if (options.yearly) {
        plan.grouping =
            options.dated
                ? std::unique_ptr<RowGrouping>(new CalendarYears(options.start, frequency))
                : std::unique_ptr<RowGrouping>(new PaymentYears(perYear));
    }
    if (!makeScheduleTerms(principal, regular, rate, numberOfPayments, extras, plan.terms)) {
        return refuse(conversation, "%s", SCHEDULE_BEYOND_CENTS);
    }
    if (options.recast) {
        plan.terms.recast = Recast{annualRate, perYear};
    }
    // CSV has no widths, total or note to work out first: its rows stream
    // from the first payment, unless the term's dates pass the calendar's
    // end and only the whole walk can tell whether the loan ends before.
    if (options.csv &&
        (!options.dated || dayNumber(paymentDate(options.start, frequency, numberOfPayments)) <=
                               dayNumber(LAST_DATE))) {
        return true;
    }
    if (!summarizeSchedule(plan.terms, plan.grouping.get(), plan.summary)) {
        return refuse(conversation, "%s", SCHEDULE_BEYOND_CENTS);
    }
    Date lastDate{};
    if (options.dated) {
        lastDate = paymentDate(options.start, frequency, plan.summary.lastMonth);
        if (dayNumber(lastDate) > dayNumber(LAST_DATE)) {
            return refuse(conversation, "the last payment would be on %s, after 9999-12-31",
                          dateText(lastDate).c_str());
        }
    }
    // What the note compares with: the schedule without extras, and the
    // monthly one for accelerated payments.
    ScheduleSummary withoutExtras{};
    ScheduleSummary monthlySchedule{};
    if ((!extras.empty() &&
         !plainSchedule(principal, regular, rate, numberOfPayments, withoutExtras)) ||
        (accelerated && !plainSchedule(principal, payment, toPeriodRate(annualRate, MONTHS_IN_YEAR),
                                       loan.numberOfPayments, monthlySchedule))) {
        return refuse(conversation, "%s", SCHEDULE_BEYOND_CENTS);
    }
    plan.note = scheduleNote(NoteFacts{loan, plan.summary, numberOfPayments, options.recast,
                                       options.frequency, options.dated ? &lastDate : nullptr,
                                       extras.empty() ? nullptr : &withoutExtras,
                                       accelerated ? &monthlySchedule : nullptr});
    return true;
}

// The schedule in the form asked for; false, said, when CSV's rows turn
// out to leave 64-bit cents.
bool writeSchedule(const Conversation& conversation, const Options& options,
                   const SchedulePlan& plan, OutputCheck& output)
{
    const Frequency frequency = scheduleFrequency(options.frequency);
    const char* const periodHeader = options.yearly                    ? "Year"
                                     : frequency == Frequency::Monthly ? "Month"
                                                                       : "Period";
    const ScheduleForm form{options.csv,
                            !options.extras.empty(),
                            plan.grouping.get(),
                            periodHeader,
                            options.dated && !options.yearly ? &options.start : nullptr,
                            frequency};
    return printSchedule(plan.terms, plan.summary, form, plan.note, output) ||
           refuse(conversation, "%s", SCHEDULE_BEYOND_CENTS);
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
    // The report of accelerated biweekly payments is the monthly loan's.
    const int perYear = options.frequency == Frequency::AcceleratedBiweekly
                            ? MONTHS_IN_YEAR
                            : paymentsPerYear(options.frequency);
    if (!readReplies(conversation, perYear, options.replies, replies, output)) {
        return output.finish(EXIT_FAILURE);
    }
    const LoanQuestion asked{
        toDecimal(replies.purchasePrice), toDecimal(replies.downPayment),
        toDecimal(replies.annualRate), perYear,
        static_cast<int>(static_cast<long long>(replies.months) * perYear / MONTHS_IN_YEAR)};
    LoanQuestion question = asked;
    Loan loan{};
    Amount finalPayment;
    // A payment that works nothing out is asked for again at a terminal.
    for (bool paymentRefused = false;
         !workOutLoan(conversation, replies, question, loan, finalPayment, paymentRefused);) {
        if (!paymentRefused || !conversation.askAgain ||
            !askPaymentAgain(conversation, perYear, replies, output)) {
            return output.finish(EXIT_FAILURE);
        }
        question = asked;
    }
    const Decimal& annualRate = question.annualRate;
    Cents halfPayment = 0;
    if (options.frequency == Frequency::AcceleratedBiweekly &&
        !halfOf(conversation, loan.monthlyPayment, halfPayment)) {
        return output.finish(EXIT_FAILURE);
    }
    Decimal annualPercentage{};
    if (options.fees &&
        !annualPercentageOf(conversation, loan, options.feeCents, annualPercentage)) {
        return output.finish(EXIT_FAILURE);
    }
    SchedulePlan plan;
    if (options.schedule &&
        !planSchedule(conversation, loan, halfPayment, annualRate, options, plan)) {
        return output.finish(EXIT_FAILURE);
    }
    if (!options.csv) {
        const ReportExtras extras{halfPayment,
                                  replies.unknown == Unknown::Term ? &finalPayment : nullptr,
                                  options.fees ? &annualPercentage : nullptr};
        printReport(loan, options.frequency, extras);
    }
    if (options.schedule && !output.failed() &&
        !writeSchedule(conversation, options, plan, output)) {
        return output.finish(EXIT_FAILURE);
    }
    if (!options.csv) {
        printClosingLine();
    }
    return output.finish(EXIT_SUCCESS);
}
