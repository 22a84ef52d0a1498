// SPDX-License-Identifier: MIT
#include "options.h"

#include "loan.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstring>
#include <functional>
#include <getopt.h>
#include <iterator>
#include <string>
#include <utility>

namespace {

// Longer words are no term, and are not read.
const std::size_t TERM_WORD_LIMIT = 4096;
// Base of the digits parseTerm reads; its square, 100, is the count of hundredths of a year that a
// term's fraction is reckoned in.
const int DECIMAL_BASE = 10;

// A payment number from 1 in [begin, end).
bool parsePaymentNumber(const char* begin, const char* end, int& number)
{
    // from_chars for int would take a leading '-', so the first character must be a digit, which
    // also turns away '+' and blanks. The range must be used up whole and the number must be at
    // least 1: "12" gives 12, while "0", "-3", "12x" and a value beyond int are refused. Because
    // of &&, begin != end is tested before *begin is read.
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
    // Everything after the first '/' must be a payment number, the step: "12/12" sets every to 12.
    // Without a slash, every keeps the 1 that parseExtra set.
    const char* const slash = std::strchr(when, '/');
    if (slash != nullptr && !parsePaymentNumber(slash + 1, end, extra.every)) {
        return false;
    }
    end = slash != nullptr ? slash : end;
    const std::string range(when, end);
    // The first ".." splits FIRST from LAST. "13.." gives first "13" and an empty last. With no
    // dots, last is a copy of first, so "5" alone is the range 5..5.
    const std::size_t dots = range.find("..");
    const std::string first = range.substr(0, dots);
    const std::string last = dots == std::string::npos ? first : range.substr(dots + 2);
    // N alone is one payment; N/K every K-th from N on, to the end.
    const bool ranged = dots != std::string::npos;
    request.once = !ranged && slash == nullptr;
    // Open means to the end of the loan. That is a range with no LAST, as in "13..", or a step
    // with no range, as in "12/12". "13..20/2" is a closed range with a step.
    request.open = ranged ? last.empty() : slash != nullptr;
    // A date is tried first; only when FIRST is no date is it read as a payment number. A dated
    // range needs LAST to be a date as well, and not before FIRST by day number, so
    // "2028-01-01..5" is refused.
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
    // An open range keeps every payment from FIRST on, or every every-th from FIRST with a step:
    // "12/12" is 12, 24, 36 and so on.
    if (request.open) {
        extra.last = NO_LAST;
        return true;
    }
    // A closed range must not run backward: "13..20" passes and "20..13" is refused. For a lone
    // "5", last equals first.
    return parsePaymentNumber(last.data(), last.data() + last.size(), extra.last) &&
           extra.last >= extra.first;
}

// AMOUNT or AMOUNT@WHEN, the amount as a reply is typed.
bool parseExtra(const char* text, ExtraRequest& request)
{
    ExtraPayment& extra = request.payment;
    // Only the pointer is kept, for the refusals that quote the option as it was given.
    request.text = text;
    // The amount is what comes before the first '@', read as a typed amount, so "$1,500.50" gives
    // 150050 cents.
    const char* const at = std::strchr(text, '@');
    if (!parseTypedAmount(at != nullptr ? std::string(text, at) : std::string(text),
                          extra.amount)) {
        return false;
    }
    // These defaults mean every payment from the first on, one by one. They are set before
    // parseWhen, which changes only what WHEN names, so "200@13.." keeps a step of 1.
    extra.first = 1;
    extra.last = NO_LAST;
    extra.every = 1;
    return at == nullptr || parseWhen(at + 1, request);
}

// A percentage, as in 2% or 0.55%.
bool parsePercent(const std::string& text, std::optional<Decimal>& percent)
{
    // The text must end in '%', and what precedes it must be a quantity within a double's range
    // and not negative. "0.55%" becomes the decimal 55e-2. On failure, percent is left as it was.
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
    // A trailing '%' alone picks the form: "6000" goes into the cents and "2%" into the
    // percentage. Only one of the two outputs is written.
    if (text.empty() || text.back() != '%') {
        return parseTypedAmount(text, amount);
    }
    return parsePercent(text, percent);
}

bool parseYearlyCost(const std::string& text, std::optional<YearlyCost>& cost)
{
    // The cost is reset first, so a later --tax or --insurance replaces an earlier one whole
    // instead of mixing an amount with a percentage.
    cost = YearlyCost{};
    return parseAmountOrPercent(text, cost->amount, cost->percent);
}

// These texts are the details shown under a refusal, one for each form of option value.
const char* const EXTRA_FORMS =
    "An extra payment is an amount, as in 200 or 1,500.50, and optionally @ and the payments "
    "it goes with, as in 200@13.., 5000@12/12 or 100@2028-01-01..2028-12-31.";
const char* const FEES_FORMS =
    "Fees are an amount, as in 6000 or $6,000.00, or points, a percentage of the principal, "
    "as in 2%.";
// A rate as the rate reply takes it: a number, optionally followed by '%',
// above -1200.
bool parseRate(const std::string& text, Decimal& rate)
{
    // One trailing '%' is dropped, so "7.25" and "7.25%" read the same.
    const std::string number =
        !text.empty() && text.back() == '%' ? text.substr(0, text.size() - 1) : text;
    double value = 0;
    bool beyondRange = false;
    const double lowest = -1200;
    // A rate must lie strictly above -1200: exactly -1200 is refused, and so is a value beyond a
    // double's range, such as "1e400". Because the test is written as !(value > lowest), a NaN
    // would fail it as well.
    if (!parseTypedNumber(number, value, beyondRange) || beyondRange || !(value > lowest)) {
        return false;
    }
    rate = toDecimal(value);
    return true;
}

// RATE@WHEN: WHEN a payment number from 2 or a date.
bool parseRateChange(const char* text, RateChangeRequest& change)
{
    // The change is cleared first, so a dated change leaves payment at 0 and an undated one leaves
    // the date empty.
    change = RateChangeRequest{};
    change.text = text;
    const char* const at = std::strchr(text, '@');
    if (at == nullptr || !parseRate(std::string(text, at), change.annualRate)) {
        return false;
    }
    const char* const when = at + 1;
    // The text after '@' is tried as a date first. Otherwise it must be a payment number of at
    // least 2, because payment 1 takes the rate reply. So "7.25@61" starts at payment 61.
    change.dated = parseDate(when, change.date);
    return change.dated || (parsePaymentNumber(when, when + std::strlen(when), change.payment) &&
                            change.payment >= 2);
}

// A span in the term's forms, in whole months from 1.
bool parseMonths(const std::string& text, int& months)
{
    long long taken = 0;
    bool inMonths = false;
    // This takes what parseTerm takes: "5" is 60 months, "5.5" is 66 and "66m" is 66. It refuses
    // zero, negatives, fractions of a year that are not whole months, and counts beyond int.
    // parseTerm saturates, so a huge count cannot wrap around before that last test.
    if (parseTerm(text, taken, inMonths) != Term::Months || taken < 1 || taken > INT_MAX) {
        return false;
    }
    months = static_cast<int>(taken);
    return true;
}

// FIXED/EVERY, both in the term's forms.
bool parseAdjustments(const std::string& text, std::optional<Adjustments>& adjustments)
{
    // The text is split at the first '/': "5/1" gives 60 fixed months adjusted every 12, and
    // "5/6m" gives 60 adjusted every 6.
    const std::size_t slash = text.find('/');
    adjustments = Adjustments{};
    return slash != std::string::npos &&
           parseMonths(text.substr(0, slash), adjustments->fixedMonths) &&
           parseMonths(text.substr(slash + 1), adjustments->everyMonths);
}

// FIRST/EACH/LIFE, each a number of percentage points, not negative.
bool parseCaps(const std::string& text, std::optional<RateCaps>& caps)
{
    // At least two slashes are needed. The third part runs from the second slash to the end of the
    // text.
    const std::size_t first = text.find('/');
    const std::size_t second = first == std::string::npos ? first : text.find('/', first + 1);
    if (second == std::string::npos) {
        return false;
    }
    double points[3] = {};
    const std::string parts[] = {text.substr(0, first), text.substr(first + 1, second - first - 1),
                                 text.substr(second + 1)};
    for (std::size_t i = 0; i < std::size(parts); ++i) {
        // Each cap must be a quantity that is not negative; the caps are set only once all three
        // read, so "2/2/5" gives first 2, each 2 and life 5.
        if (!parseTypedQuantity(parts[i], points[i])) {
            return false;
        }
    }
    caps = RateCaps{toDecimal(points[0]), toDecimal(points[1]), toDecimal(points[2])};
    return true;
}

// A number of percentage points, of either sign.
bool parsePoints(const std::string& text, std::optional<Decimal>& points)
{
    double value = 0;
    bool beyondRange = false;
    // A margin may be negative; only a value beyond a double's range is refused.
    if (!parseTypedNumber(text, value, beyondRange) || beyondRange) {
        return false;
    }
    points = toDecimal(value);
    return true;
}

const char* const RATE_CHANGE_FORMS =
    "A rate change is a rate, @ and the payment it starts with, from 2 (the first payment's "
    "rate is the rate reply), as in 7.25@61, or with --start a date, as in 7.25%@2032-01-01.";
const char* const TERM_FORMS = "Spans are years, as in 5, or months, as in 66m.";
const char* const ARM_FORMS = "An adjustable rate is the years it is fixed, / and how often it "
                              "adjusts, as in 5/1, 7/1 or 5/6m.";
const char* const CAPS_FORMS = "Caps are percentage points: the first adjustment's, each later "
                               "one's and the lifetime's, as in 2/2/5.";
const char* const RATE_FORM = "A rate is a percentage, as in 4.1 or 4.1%.";
const char* const POINTS_FORM = "A margin is percentage points, as in 2.75.";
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
    // The refusal quotes the value as given, as in "invalid fees: '7x'", with the accepted forms
    // as its detail.
    return Refusal{std::string(what) + ": '" + value + "'", detail};
}

// Long options with no short letter return these values, 1 to 21. They lie far below 'h', 's' and
// '?', so no value of choice can mean two options.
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
    MORTGAGE_INSURANCE,
    RATE_CHANGE,
    ARM,
    CAPS,
    INDEX,
    MARGIN,
    INTEREST_ONLY,
    BALLOON
};
// With a null flag, getopt_long returns val. The all-zero entry ends the table, and the loops
// below skip it by its null name.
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
                               {"rate-change", required_argument, nullptr, RATE_CHANGE},
                               {"arm", required_argument, nullptr, ARM},
                               {"caps", required_argument, nullptr, CAPS},
                               {"index", required_argument, nullptr, INDEX},
                               {"margin", required_argument, nullptr, MARGIN},
                               {"interest-only", required_argument, nullptr, INTEREST_ONLY},
                               {"balloon", required_argument, nullptr, BALLOON},
                               {"help", no_argument, nullptr, HELP},
                               {"version", no_argument, nullptr, VERSION},
                               {nullptr, 0, nullptr, 0}};
// No leading ':', so each error comes back as '?', including a missing argument.
const char* const SHORT_OPTIONS = "sh";

// What getopt would have said of the option it could not take, worded as
// it words it.
Refusal usageError(const char* given)
{
    // A nonzero optopt that equals a long option's val names that option. has_arg then tells a
    // missing argument from one the option does not take.
    for (const option& known : LONG_OPTIONS) {
        if (known.name != nullptr && known.val == optopt && optopt != 0) {
            if (known.has_arg == required_argument) {
                return refusal("option '--%s' requires an argument", known.name);
            }
            return refusal("option '--%s' doesn't allow an argument", known.name);
        }
    }
    // Any other nonzero optopt is the letter of an unknown short option, as in "-x".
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
    // An argument is a number when '-' is followed by a digit, or by a '.' and then a digit: "-5"
    // and "-.5" are numbers, while "-s", "--x" and "-" are not.
    const char* const digit = argument + (argument[1] == '.' ? 2 : 1);
    return argument[0] == '-' && std::isdigit(static_cast<unsigned char>(*digit)) != 0;
}

// An option of how the rate or the regular payment changes.
Refused takeChangeOption(int choice, Options& options)
{
    RateChangeRequest change{};
    switch (choice) {
    case RATE_CHANGE:
        if (!parseRateChange(optarg, change)) {
            return invalid("invalid rate change", optarg, RATE_CHANGE_FORMS);
        }
        // Rate changes accumulate, one for each option. Two at the same payment are refused later,
        // in checkChanges.
        options.rateChanges.push_back(change);
        break;
    case ARM:
        if (!parseAdjustments(optarg, options.adjustments)) {
            return invalid("invalid adjustable rate", optarg, ARM_FORMS);
        }
        break;
    case CAPS:
        if (!parseCaps(optarg, options.caps)) {
            return invalid("invalid caps", optarg, CAPS_FORMS);
        }
        break;
    case INDEX:
        // The optional is engaged before parseRate writes into it. A later --index replaces an
        // earlier one.
        options.index = Decimal{};
        if (!parseRate(optarg, *options.index)) {
            return invalid("invalid index", optarg, RATE_FORM);
        }
        break;
    case MARGIN:
        if (!parsePoints(optarg, options.margin)) {
            return invalid("invalid margin", optarg, POINTS_FORM);
        }
        break;
    case INTEREST_ONLY:
        if (!parseMonths(optarg, options.interestOnlyMonths)) {
            return invalid("invalid interest-only years", optarg, TERM_FORMS);
        }
        break;
    case BALLOON:
        // Like --interest-only, the value is a span in the term's forms, so "7" is 84 months.
        if (!parseMonths(optarg, options.balloonMonths)) {
            return invalid("invalid balloon years", optarg, TERM_FORMS);
        }
        break;
    // A choice that no table names is passed over.
    default:
        break;
    }
    return {};
}

// An option of the costs that come with each payment.
Refused takeCostOption(int choice, Options& options)
{
    switch (choice) {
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
        // Engaged with 0 so parseTypedAmount can write the cents into it.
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
    default:
        // Options are tried in a chain, first takeOption, then takeCostOption, then
        // takeChangeOption, each handing on what it does not know.
        return takeChangeOption(choice, options);
    }
    return {};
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
        // Extra payments accumulate, one for each --extra.
        options.extras.push_back(extra);
        break;
    case RECAST:
        options.recast = true;
        break;
    case FEES:
        if (!parseAmountOrPercent(optarg, options.feeCents, options.feePoints)) {
            return invalid("invalid fees", optarg, FEES_FORMS);
        }
        // This marks that fees were given, even when they come to 0.
        options.fees = true;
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
        return takeCostOption(choice, options);
    }
    return {};
}

// The operands: four replies at most, and a fifth, the payment a '?' is
// worked out from.
Refused takeOperands(std::vector<const char*> operands, Options& options)
{
    // Only the first four operands may be a '?', since a fifth operand is the payment that the
    // unknown reply is worked out from.
    const auto questions =
        operands.begin() +
        static_cast<std::ptrdiff_t>(std::min<std::size_t>(QUESTIONS, operands.size()));
    const bool unknown = std::any_of(operands.begin(), questions, [](const char* reply) {
        return std::strcmp(reply, "?") == 0;
    });
    // The limit is 4 operands, or 5 when one of the first four is '?'. Five operands with no '?'
    // refuse the fifth as an extra operand.
    const std::size_t most = QUESTIONS + (unknown ? 1 : 0);
    if (operands.size() > most) {
        return invalid("extra operand", operands[most]);
    }
    // No question is asked only when all the operands allowed are given, so a '?' needs the fifth
    // operand too.
    options.everyReplyGiven = operands.size() == most;
    options.replies = std::move(operands);
    return {};
}

// The options of an adjustable rate, each with the others it needs; rate
// changes, each at a payment of its own.
Refused checkChanges(const Options& options)
{
    // An adjustable rate needs caps or an index to move toward. Caps, index and margin each need
    // --arm, and a margin needs the index it is added to.
    if (options.adjustments && !options.caps && !options.index) {
        return refusal("an adjustable rate needs --caps or --index");
    }
    const std::pair<bool, const char*> needArm[] = {{options.caps.has_value(), "--caps"},
                                                    {options.index.has_value(), "--index"},
                                                    {options.margin.has_value(), "--margin"}};
    for (const auto& [given, name] : needArm) {
        if (given && !options.adjustments) {
            return refusal("%s needs --arm, the adjustable rate it is of", name);
        }
    }
    if (options.margin && !options.index) {
        return refusal("--margin needs --index, the rate it is added to");
    }
    if (options.changingPayments() && options.frequency == Frequency::AcceleratedBiweekly) {
        return refusal("accelerated biweekly payments are not worked out yet with rate changes, "
                       "interest-only years or a balloon");
    }
    const auto dated = std::find_if(options.rateChanges.begin(), options.rateChanges.end(),
                                    [](const RateChangeRequest& change) { return change.dated; });
    // A date can only be matched to a payment once the schedule has dates, which needs --start.
    // The first dated change found is quoted.
    if (dated != options.rateChanges.end() && !options.dated) {
        return invalid("a rate change on a date needs --start", dated->text);
    }
    // Each undated change is compared with every later undated one: "7@61" and "8@61" are refused
    // together. A dated change matches nothing here.
    for (auto change = options.rateChanges.begin(); change != options.rateChanges.end(); ++change) {
        const auto same = std::find_if(
            change + 1, options.rateChanges.end(), [&change](const RateChangeRequest& other) {
                return !other.dated && other.payment == change->payment && !change->dated;
            });
        if (same != options.rateChanges.end()) {
            return refusal("two rate changes at payment %d: '%s' and '%s'", change->payment,
                           change->text, same->text);
        }
    }
    return {};
}

// What options may not be given together, or without another.
Refused checkTogether(Options& options)
{
    // The rate options are checked first, so their refusal comes before any of the ones below.
    if (Refused refused = checkChanges(options)) {
        return refused;
    }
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
    // Each of these options works on the schedule's rows, so any one of them turns the schedule
    // on, as -s would.
    options.schedule = options.schedule || options.csv || options.yearly || options.summary ||
                       !options.extras.empty() || options.dated;
    return {};
}

}  // namespace

Term parseTerm(const std::string& word, long long& months, bool& inMonths)
{
    // The digits saturate at 2^40, so whole * 10 and the later times 12 stay well within long
    // long. A term of 20 digits reads as 2^40 months' worth of years.
    const long long saturated = 1LL << 40;
    // A word over the limit starts at its end, so it finds no digits and is NotANumber without
    // being scanned.
    std::size_t at = word.size() > TERM_WORD_LIMIT ? word.size() : 0;
    const bool negative = at < word.size() && word[at] == '-';
    at += at < word.size() && (word[at] == '-' || word[at] == '+') ? 1 : 0;
    const std::size_t digitsFrom = at;
    long long whole = 0;
    for (; at < word.size() && std::isdigit(static_cast<unsigned char>(word[at])) != 0; ++at) {
        whole = std::min(saturated, whole * DECIMAL_BASE + (word[at] - '0'));
    }
    if (at == digitsFrom) {
        return Term::NotANumber;
    }
    // Months only when 'm' is the very last character, right after the digits: "66m" is 66. "5.5m"
    // fails below, since "5m" is not all digits.
    inMonths = at + 1 == word.size() && word[at] == 'm';
    if (inMonths) {
        months = negative ? -whole : whole;
        return Term::Months;
    }
    std::string fraction;
    // "5." has an empty fraction and counts as whole years. Anything else after the digits is
    // NotANumber.
    if (at < word.size() && word[at] == '.') {
        fraction = word.substr(at + 1);
        at = word.size();
        if (fraction.find_first_not_of("0123456789") != std::string::npos) {
            return Term::NotANumber;
        }
    }
    if (at != word.size()) {
        return Term::NotANumber;
    }
    // A whole number of months is a fraction of .5, .25 or .75 at most.
    fraction.erase(fraction.find_last_not_of('0') + 1);
    if (fraction.size() > 2) {
        return Term::NotWholeMonths;
    }
    // The fraction in hundredths of a year: twelve of them a month's worth
    // only for .25, .5 and .75.
    const int hundredths = fraction.empty() ? 0
                                            : (fraction[0] - '0') * DECIMAL_BASE +
                                                  (fraction.size() == 2 ? fraction[1] - '0' : 0);
    const int hundred = DECIMAL_BASE * DECIMAL_BASE;
    if (hundredths * MONTHS_IN_YEAR % hundred != 0) {
        return Term::NotWholeMonths;
    }
    // "5.5" gives 5 * 12 + 50 * 12 / 100 = 66. The sign applies to the total, so "-5.5" is -66.
    months = whole * MONTHS_IN_YEAR + hundredths * MONTHS_IN_YEAR / hundred;
    months = negative ? -months : months;
    return Term::Months;
}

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
    // A pointer inside standIns is turned back into the argv element it stands for. Any other
    // pointer is returned as it is, such as an optarg inside "--margin=-0.25". std::less is used
    // because comparing unrelated pointers with < is unspecified.
    const auto restore = [&](char* argument) {
        // std::less orders any two pointers.
        const std::less<const char*> before;
        const char* const begin = standIns.data();
        if (argument == nullptr || before(argument, begin) ||
            !before(argument, begin + standIns.size())) {
            return argument;
        }
        return argv[static_cast<std::size_t>(argument - begin) / 2];
    };
    // Set to 0 so getopt prints nothing; usageError words the error instead.
    opterr = 0;  // its messages are the caller's to say
    // glibc starts over and reinitializes when optind is 0, so parseOptions can be called again.
    optind = 0;  // from the start, as often as asked
    int choice = 0;
    while ((choice = getopt_long(argc, arguments.data(), SHORT_OPTIONS, LONG_OPTIONS, nullptr)) !=
           -1) {
        // Help or version ends the reading at once; the options after them and the operands are
        // not checked.
        if (choice == 'h' || choice == HELP || choice == VERSION) {
            action = choice == VERSION ? Action::Version : Action::Help;
            return {};
        }
        if (choice == '?') {
            // The element getopt last took is read from the permuted copy, not from argv.
            return usageError(arguments[static_cast<std::size_t>(optind) - 1]);
        }
        // Restored before it is taken, so "--margin -0.25" reads "-0.25", and stored texts point
        // into argv.
        optarg = restore(optarg);
        if (Refused refused = takeOption(choice, options)) {
            return refused;
        }
    }
    std::vector<const char*> operands;
    // getopt_long has moved the operands after the options, so they start at optind, in order.
    for (int i = optind; i < argc; ++i) {
        operands.push_back(restore(arguments[static_cast<std::size_t>(i)]));
    }
    if (Refused refused = takeOperands(std::move(operands), options)) {
        return refused;
    }
    // The checks on combinations run only once everything is read, so the order of the options
    // does not matter.
    return checkTogether(options);
}
