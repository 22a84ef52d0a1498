// SPDX-License-Identifier: MIT
#include "options.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstring>
#include <getopt.h>
#include <iterator>
#include <string>
#include <utility>

namespace {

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

// AMOUNT or AMOUNT@WHEN, the amount as a reply is typed.
bool parseExtra(const char* text, ExtraRequest& request)
{
    ExtraPayment& extra = request.payment;
    request.text = text;
    const char* const at = std::strchr(text, '@');
    if (!parseTypedAmount(at != nullptr ? std::string(text, at) : std::string(text),
                          extra.amount)) {
        return false;
    }
    extra.first = 1;
    extra.last = NO_LAST;
    extra.every = 1;
    return at == nullptr || parseWhen(at + 1, request);
}

// A percentage, as in 2% or 0.55%.
bool parsePercent(const std::string& text, std::optional<Decimal>& percent)
{
    double value = 0;
    if (text.empty() || text.back() != '%' ||
        !parseTypedQuantity(text.substr(0, text.size() - 1), value)) {
        return false;
    }
    percent = toDecimal(value);
    return true;
}

// An amount, or a percentage of another.
bool parseAmountOrPercent(const std::string& text, Cents& amount, std::optional<Decimal>& percent)
{
    if (text.empty() || text.back() != '%') {
        return parseTypedAmount(text, amount);
    }
    return parsePercent(text, percent);
}

bool parseYearlyCost(const std::string& text, std::optional<YearlyCost>& cost)
{
    cost = YearlyCost{};
    return parseAmountOrPercent(text, cost->amount, cost->percent);
}

const char* const EXTRA_FORMS =
    "An extra payment is an amount, as in 200 or 1,500.50, and optionally @ and the payments "
    "it goes with, as in 200@13.., 5000@12/12 or 100@2028-01-01..2028-12-31.";
const char* const FEES_FORMS =
    "Fees are an amount, as in 6000 or $6,000.00, or points, a percentage of the principal, "
    "as in 2%.";
const char* const TAX_FORMS = "Property tax is an amount a year, as in 4800 or $4,800, or a "
                              "percentage of the price, as in 1.2%.";
const char* const INSURANCE_FORMS = "Home insurance is an amount a year, as in 1500 or $1,500, "
                                    "or a percentage of the price, as in 0.35%.";
const char* const DUES_FORMS = "HOA dues are an amount a month, as in 50 or $250.00.";
const char* const MORTGAGE_INSURANCE_FORMS =
    "Mortgage insurance is a percentage of the principal a year, as in 0.5%.";
const char* const DATE_FORM = "A date is YYYY-MM-DD, as in 2027-01-15.";

// A value that cannot be taken, quoted as given.
Refusal invalid(const char* what, const char* value, const char* detail = "")
{
    return Refusal{std::string(what) + ": '" + value + "'", detail};
}

enum {
    HELP = 1,
    VERSION,
    CSV,
    YEARLY,
    SUMMARY,
    EXTRA,
    START,
    FREQUENCY,
    RECAST,
    FEES,
    TAX,
    INSURANCE,
    DUES,
    MORTGAGE_INSURANCE
};
const option LONG_OPTIONS[] = {{"schedule", no_argument, nullptr, 's'},
                               {"csv", no_argument, nullptr, CSV},
                               {"yearly", no_argument, nullptr, YEARLY},
                               {"summary", no_argument, nullptr, SUMMARY},
                               {"extra", required_argument, nullptr, EXTRA},
                               {"start", required_argument, nullptr, START},
                               {"frequency", required_argument, nullptr, FREQUENCY},
                               {"recast", no_argument, nullptr, RECAST},
                               {"fees", required_argument, nullptr, FEES},
                               {"tax", required_argument, nullptr, TAX},
                               {"insurance", required_argument, nullptr, INSURANCE},
                               {"hoa", required_argument, nullptr, DUES},
                               {"pmi", required_argument, nullptr, MORTGAGE_INSURANCE},
                               {"help", no_argument, nullptr, HELP},
                               {"version", no_argument, nullptr, VERSION},
                               {nullptr, 0, nullptr, 0}};
const char* const SHORT_OPTIONS = "sh";

// What getopt would have said of the option it could not take, worded as
// it words it.
Refusal usageError(const char* given)
{
    for (const option& known : LONG_OPTIONS) {
        if (known.name != nullptr && known.val == optopt && optopt != 0) {
            if (known.has_arg == required_argument) {
                return refusal("option '--%s' requires an argument", known.name);
            }
            return refusal("option '--%s' doesn't allow an argument", known.name);
        }
    }
    if (optopt != 0) {
        return refusal("invalid option -- '%c'", optopt);
    }
    // A long option no name begins with, or one that several do.
    const std::string name(given + 2, std::strcspn(given + 2, "="));
    std::string possibilities;
    for (const option& known : LONG_OPTIONS) {
        if (known.name != nullptr && std::strncmp(known.name, name.c_str(), name.size()) == 0) {
            possibilities += std::string(" '--") + known.name + "'";
        }
    }
    if (possibilities.empty()) {
        return refusal("unrecognized option '%s'", given);
    }
    return refusal("option '%s' is ambiguous; possibilities:%s", given, possibilities.c_str());
}

// Whether an argument is a negative number, an operand however it begins.
bool isNegativeNumber(const char* argument)
{
    const char* const digit = argument + (argument[1] == '.' ? 2 : 1);
    return argument[0] == '-' && std::isdigit(static_cast<unsigned char>(*digit)) != 0;
}

// One option getopt has read: its value taken into the options.
Refused takeOption(int choice, Options& options)
{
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
    case SUMMARY:
        options.summary = true;
        break;
    case EXTRA:
        if (!parseExtra(optarg, extra)) {
            return invalid("invalid extra payment", optarg, EXTRA_FORMS);
        }
        options.extras.push_back(extra);
        break;
    case RECAST:
        options.recast = true;
        break;
    case FEES:
        if (!parseAmountOrPercent(optarg, options.feeCents, options.feePoints)) {
            return invalid("invalid fees", optarg, FEES_FORMS);
        }
        options.fees = true;
        break;
    case TAX:
        if (!parseYearlyCost(optarg, options.costs.tax)) {
            return invalid("invalid property tax", optarg, TAX_FORMS);
        }
        break;
    case INSURANCE:
        if (!parseYearlyCost(optarg, options.costs.insurance)) {
            return invalid("invalid home insurance", optarg, INSURANCE_FORMS);
        }
        break;
    case DUES:
        options.costs.monthlyDues = 0;
        if (!parseTypedAmount(optarg, *options.costs.monthlyDues)) {
            return invalid("invalid HOA dues", optarg, DUES_FORMS);
        }
        break;
    case MORTGAGE_INSURANCE:
        if (!parsePercent(optarg, options.costs.mortgageInsurance)) {
            return invalid("invalid mortgage insurance", optarg, MORTGAGE_INSURANCE_FORMS);
        }
        break;
    case START:
        if (!parseDate(optarg, options.start)) {
            return invalid("invalid date", optarg, DATE_FORM);
        }
        options.dated = true;
        break;
    case FREQUENCY:
        if (!parseFrequency(optarg, options.frequency)) {
            return invalid("invalid frequency", optarg,
                           "Valid frequencies are monthly, semimonthly, biweekly, "
                           "weekly and accelerated-biweekly.");
        }
        break;
    default:
        break;
    }
    return {};
}

// The operands: four replies at most, and a fifth, the payment a '?' is
// worked out from.
Refused takeOperands(std::vector<const char*> operands, Options& options)
{
    const auto questions =
        operands.begin() +
        static_cast<std::ptrdiff_t>(std::min<std::size_t>(QUESTIONS, operands.size()));
    const bool unknown = std::any_of(operands.begin(), questions, [](const char* reply) {
        return std::strcmp(reply, "?") == 0;
    });
    const std::size_t most = QUESTIONS + (unknown ? 1 : 0);
    if (operands.size() > most) {
        return invalid("extra operand", operands[most]);
    }
    options.everyReplyGiven = operands.size() == most;
    options.replies = std::move(operands);
    return {};
}

// What options may not be given together, or without another.
Refused checkTogether(Options& options)
{
    if (options.recast && options.extras.empty()) {
        return refusal("--recast needs an extra payment to recast after");
    }
    if (options.summary && options.csv) {
        return refusal("--summary writes the report and --csv the schedule alone: give one");
    }
    // A recast would lower the half payment as if it were a biweekly loan's,
    // and the loan would no longer be accelerated.
    if (options.recast && options.frequency == Frequency::AcceleratedBiweekly) {
        return refusal("--recast cannot keep accelerated biweekly payments accelerated");
    }
    const auto dated = std::find_if(options.extras.begin(), options.extras.end(),
                                    [](const ExtraRequest& extra) { return extra.dated; });
    if (dated != options.extras.end() && !options.dated) {
        return invalid("an extra payment on a date needs --start", dated->text);
    }
    options.schedule = options.schedule || options.csv || options.yearly || options.summary ||
                       !options.extras.empty() || options.dated;
    return {};
}

}  // namespace

Refused parseOptions(int argc, char* argv[], Action& action, Options& options)
{
    action = Action::Calculate;
    // getopt would read -1 as an option: it sees a stand-in instead, put
    // back where it is taken, as an operand or an option's value. The copy
    // is what getopt permutes; the stand-in of argument i is at 2 i.
    std::vector<char*> arguments(argv, argv + argc);
    std::string standIns(2 * static_cast<std::size_t>(argc), '\0');
    for (int i = 1; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
        if (isNegativeNumber(argv[i])) {
            const std::size_t at = 2 * static_cast<std::size_t>(i);
            standIns[at] = '\x01';
            arguments[static_cast<std::size_t>(i)] = &standIns[at];
        }
    }
    const auto restore = [&](char* argument) {
        const auto at = static_cast<std::size_t>(argument - standIns.data());
        return argument >= standIns.data() && at < standIns.size() ? argv[at / 2] : argument;
    };
    opterr = 0;  // its messages are the caller's to say
    optind = 0;  // from the start, as often as asked
    int choice = 0;
    while ((choice = getopt_long(argc, arguments.data(), SHORT_OPTIONS, LONG_OPTIONS, nullptr)) !=
           -1) {
        if (choice == 'h' || choice == HELP || choice == VERSION) {
            action = choice == VERSION ? Action::Version : Action::Help;
            return {};
        }
        if (choice == '?') {
            return usageError(arguments[static_cast<std::size_t>(optind) - 1]);
        }
        optarg = optarg != nullptr ? restore(optarg) : nullptr;
        if (Refused refused = takeOption(choice, options)) {
            return refused;
        }
    }
    std::vector<const char*> operands;
    for (int i = optind; i < argc; ++i) {
        operands.push_back(restore(arguments[static_cast<std::size_t>(i)]));
    }
    if (Refused refused = takeOperands(std::move(operands), options)) {
        return refused;
    }
    return checkTogether(options);
}
