// SPDX-License-Identifier: MIT
// The command line alone: each one's options, or the refusal it gives,
// worded as the program says it.
#include "command_line.h"
#include "options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One command line and what it must come to. Either refusal holds the expected reason word for
// word, or taken holds describe's summary of the options.
struct OptionsCase {
    const char* name;
    // The program's name is left out, so the first element stands where argv[1] would.
    std::vector<std::string> arguments;  // after the program's name
    const char* refusal;                 // "" when taken
    // What the options come to, when taken: a summary of the fields.
    const char* taken;
};

// The fields that tell one command line from another, in a line.
std::string describe(const Options& options)
{
    // The summary opens with schedule or report, adds each form flag that is set, and always gives
    // the payments per year. The empty command line therefore reads "report perYear 12".
    std::string text = std::string(options.schedule ? "schedule" : "report") +
                       (options.csv ? " csv" : "") + (options.yearly ? " yearly" : "") +
                       (options.recast ? " recast" : "") + " perYear " +
                       std::to_string(paymentsPerYear(options.frequency));
    // Accelerated biweekly shows as perYear 26 followed by this extra word.
    if (options.frequency == Frequency::AcceleratedBiweekly) {
        text += " accelerated";
    }
    // The start date appears only when the options are dated, as "start 2027-01-15".
    if (options.dated) {
        text += " start " + dateText(options.start);
    }
    if (options.feePoints) {
        // Points are checked before fees, so at most one of the two appears. The rate text is cut
        // to three characters, so --fees=2.5% shows "points 2.5".
        text += " points " + rateText(*options.feePoints).substr(0, 3);
    } else if (options.fees) {
        // Fees show in whole cents, so --fees=$1234.5 gives 123450.
        text += " fees " + std::to_string(options.feeCents);
    }
    // Each extra shows its amount in cents, then either its date or its span of payment numbers
    // and its step. --extra=200 gives 20000@1..end/1, --extra=5000@12 gives 500000@12..12/1, and
    // --extra=1.5@3..9/2 gives 150@3..9/2.
    for (const ExtraRequest& extra : options.extras) {
        const ExtraPayment& payment = extra.payment;
        text += " extra " + std::to_string(payment.amount) + "@";
        // A dated extra shows only its date, with no span or step, as in 10000@2027-06-01.
        text += extra.dated ? dateText(extra.firstDate) : std::to_string(payment.first);
        if (!extra.dated) {
            text += ".." +
                    (payment.last == NO_LAST ? std::string("end") : std::to_string(payment.last));
            text += "/" + std::to_string(payment.every);
        }
    }
    const CostRequests& costs = options.costs;
    // Tax and insurance share one form: either a percentage through rateText followed by '%', or
    // an amount in cents. --tax=4,800 gives 480000, --insurance=0.35% gives 0.35%, and
    // --tax=1.125% keeps all three decimals.
    for (const auto& [name, cost] :
         {std::pair{" tax ", costs.tax}, {" insurance ", costs.insurance}}) {
        if (cost) {
            text += name +
                    (cost->percent ? rateText(*cost->percent) + "%" : std::to_string(cost->amount));
        }
    }
    if (costs.monthlyDues) {
        // HOA dues appear in cents only; --hoa=$50.005 comes to 5001.
        text += " hoa " + std::to_string(*costs.monthlyDues);
    }
    if (costs.mortgageInsurance) {
        // Mortgage insurance appears as a percentage only, so --pmi=0.5% shows as 0.50%.
        text += " pmi " + rateText(*costs.mortgageInsurance) + "%";
    }
    // Each rate change shows its annual rate and then either its date or its payment number, in
    // the order given. --rate-change=7%@61 shows 7.00@61, and -0.5@2030-06-01 keeps its sign as
    // -0.50.
    for (const RateChangeRequest& change : options.rateChanges) {
        text += " rate " + rateText(change.annualRate) + "@" +
                (change.dated ? dateText(change.date) : std::to_string(change.payment));
    }
    if (options.adjustments) {
        // Both periods of the adjustable rate are shown in months. --arm=5/6m gives 60/6 and
        // --arm=7/1 gives 84/12, so a bare number counts years and a trailing m counts months.
        text += " arm " + std::to_string(options.adjustments->fixedMonths) + "/" +
                std::to_string(options.adjustments->everyMonths);
    }
    if (options.caps) {
        // The three caps are shown in order, first, each and life, so --caps=2/1.5/5 reads
        // 2.00/1.50/5.00.
        text += " caps " + rateText(options.caps->first) + "/" + rateText(options.caps->each) +
                "/" + rateText(options.caps->life);
    }
    if (options.index) {
        // A margin is shown with any index, even when none was given, as a default-made Decimal
        // through rateText.
        text += " index " + rateText(*options.index) + " margin " +
                rateText(options.margin.value_or(Decimal{}));
    }
    // Interest-only and balloon periods show in months and only when positive. --interest-only=66m
    // gives 66, and --balloon=7.5 gives 90.
    if (options.interestOnlyMonths > 0) {
        text += " interest-only " + std::to_string(options.interestOnlyMonths);
    }
    if (options.balloonMonths > 0) {
        text += " balloon " + std::to_string(options.balloonMonths);
    }
    // The operands come last, each quoted, in the order they came. This includes operands given
    // after options and a negative one that follows a cost, as in '-5'.
    for (const char* reply : options.replies) {
        text += std::string(" '") + reply + "'";
    }
    return text;
}

// A parameterized fixture: each OptionsCase in the table runs as one test, named after its name
// field.
class CommandLines : public testing::TestWithParam<OptionsCase> {};

TEST_P(CommandLines, GiveTheirOptionsOrARefusal)
{
    const OptionsCase& c = GetParam();
    Options options;
    Action action = Action::Calculate;
    // line owns the argument strings. The operands in options point into them, so line must stay
    // alive while options is read below.
    CommandLine line(c.arguments);  // the operands point into it
    // parse fills action and options and returns the refusal, if there is one.
    const Refused refused = line.parse(action, options);
    // A non-empty refusal means the case must be refused. Only the reason is compared, and nothing
    // else about the options.
    if (*c.refusal != '\0') {
        ASSERT_TRUE(refused.has_value());
        // What it says to type follows on a line of its own, tested end to end.
        EXPECT_EQ(refused->reason, c.refusal);
        return;
    }
    // gtest streams the message only on failure, so refused->reason is read only when a refusal is
    // actually there.
    ASSERT_FALSE(refused.has_value()) << refused->reason;
    // A command line that is taken without help or version leaves the action at Calculate.
    EXPECT_EQ(action, Action::Calculate);
    // The whole summary is compared, so a stray field set by parse shows up as a difference.
    EXPECT_EQ(describe(options), c.taken);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CommandLines,
    testing::Values(
        OptionsCase{"Nothing", {}, "", "report perYear 12"},
        OptionsCase{
            "Operands", {"900", "100", "12", "1"}, "", "report perYear 12 '900' '100' '12' '1'"},
        OptionsCase{
            "OptionsAfterOperands", {"900", "-s", "100"}, "", "schedule perYear 12 '900' '100'"},
        OptionsCase{
            "FormsImplyTheSchedule", {"--csv", "--yearly"}, "", "schedule csv yearly perYear 12"},
        OptionsCase{"AbbreviatedLongOption", {"--sched"}, "", "schedule perYear 12"},
        OptionsCase{"StartImpliesTheSchedule",
                    {"--start=2027-01-15"},
                    "",
                    "schedule perYear 12 start 2027-01-15"},
        OptionsCase{"Accelerated",
                    {"--frequency=accelerated-biweekly"},
                    "",
                    "report perYear 26 accelerated"},
        OptionsCase{"FeesInCents", {"--fees=$1234.5"}, "", "report perYear 12 fees 123450"},
        OptionsCase{
            "ExtraEveryPayment", {"--extra=200"}, "", "schedule perYear 12 extra 20000@1..end/1"},
        OptionsCase{
            "ExtraOnce", {"--extra=5000@12"}, "", "schedule perYear 12 extra 500000@12..12/1"},
        OptionsCase{"ExtraEveryTwelfthToTheEnd",
                    {"--extra=5000@12/12"},
                    "",
                    "schedule perYear 12 extra 500000@12..end/12"},
        OptionsCase{
            "ExtraSpan", {"--extra=1.5@3..9/2"}, "", "schedule perYear 12 extra 150@3..9/2"},
        OptionsCase{"ExtraOnADate",
                    {"--start=2027-01-15", "--extra=100@2027-06-01"},
                    "",
                    "schedule perYear 12 start 2027-01-15 extra 10000@2027-06-01"},
        OptionsCase{"RecastWithExtra",
                    {"--extra=100@5", "--recast"},
                    "",
                    "schedule recast perYear 12 extra 10000@5..5/1"},
        OptionsCase{"UnknownLongOption", {"--shedule"}, "unrecognized option '--shedule'", ""},
        OptionsCase{
            "UnknownLongOptionWithValue", {"--foo=bar"}, "unrecognized option '--foo=bar'", ""},
        OptionsCase{"UnknownShortOption", {"-x"}, "invalid option -- 'x'", ""},
        OptionsCase{"UnknownInACluster", {"-sx"}, "invalid option -- 'x'", ""},
        OptionsCase{"AmbiguousPrefix",
                    {"--s"},
                    "option '--s' is ambiguous; possibilities: '--schedule' '--summary' '--start'",
                    ""},
        OptionsCase{"FlagWithAValue",
                    {"--schedule=yes"},
                    "option '--schedule' doesn't allow an argument",
                    ""},
        OptionsCase{"ValueMissing", {"--extra"}, "option '--extra' requires an argument", ""},
        // Amounts read as replies are: grouped, after a '$', to the cent.
        OptionsCase{"ExtraGroupedAfterADollar",
                    {"--extra=$6,000.005@12"},
                    "",
                    "schedule perYear 12 extra 600001@12..12/1"},
        OptionsCase{"ExtraPointWithoutDecimals",
                    {"--extra=1."},
                    "",
                    "schedule perYear 12 extra "
                    "100@1..end/1"},
        OptionsCase{"ExtraLargestExactly",
                    {"--extra=92233720368547758.07"},
                    "",
                    "schedule perYear 12 extra 9223372036854775807@1..end/1"},
        OptionsCase{"ExtraBeyondCents",
                    {"--extra=92233720368547758.08"},
                    "invalid extra payment: '92233720368547758.08'",
                    ""},
        OptionsCase{"ExtraOfThirtyEightDigits",
                    {"--extra=20333333333333333333333333333333333333"},
                    "invalid extra payment: '20333333333333333333333333333333333333'",
                    ""},
        OptionsCase{"ExtraBadlyGrouped", {"--extra=6,00"}, "invalid extra payment: '6,00'", ""},
        OptionsCase{"FeesAsPoints", {"--fees=2.5%"}, "", "report perYear 12 points 2.5"},
        OptionsCase{"ExtraNegative", {"--extra=-50"}, "invalid extra payment: '-50'", ""},
        OptionsCase{"ExtraPaymentZero", {"--extra=100@0"}, "invalid extra payment: '100@0'", ""},
        OptionsCase{
            "ExtraSpanBackwards", {"--extra=100@9..3"}, "invalid extra payment: '100@9..3'", ""},
        OptionsCase{"ExtraEveryZero", {"--extra=100@3/0"}, "invalid extra payment: '100@3/0'", ""},
        OptionsCase{"ExtraDateAndNumber",
                    {"--start=2027-01-01", "--extra=1@2027-01-01..5"},
                    "invalid extra payment: '1@2027-01-01..5'",
                    ""},
        OptionsCase{"DatedExtraWithoutStart",
                    {"--extra=100@2027-06-01"},
                    "an extra payment on a date needs --start: '100@2027-06-01'",
                    ""},
        OptionsCase{"FeesOnAPayment", {"--fees=100@2"}, "invalid fees: '100@2'", ""},
        OptionsCase{"NoSuchDay", {"--start=2027-02-29"}, "invalid date: '2027-02-29'", ""},
        OptionsCase{"NoSuchFrequency", {"--frequency=daily"}, "invalid frequency: 'daily'", ""},
        OptionsCase{"RecastWithoutExtra",
                    {"--recast"},
                    "--recast needs an extra payment to recast after",
                    ""},
        OptionsCase{"RecastOfAcceleratedPayments",
                    {"--frequency=accelerated-biweekly", "--extra=100@1", "--recast"},
                    "--recast cannot keep accelerated biweekly payments accelerated",
                    ""},
        OptionsCase{"FifthOperand", {"1", "2", "3", "4", "5"}, "extra operand: '5'", ""},
        OptionsCase{"EveryCost",
                    {"--tax=4,800", "--insurance=0.35%", "--hoa=$50.005", "--pmi=0.5%"},
                    "",
                    "report perYear 12 tax 480000 insurance 0.35% hoa 5001 pmi 0.50%"},
        OptionsCase{"CostsAsPercentages",
                    {"--tax=1.125%", "--insurance=$1500"},
                    "",
                    "report perYear 12 tax 1.125% insurance 150000"},
        OptionsCase{"NegativeTaxAsItsOwnWord", {"--tax", "-5"}, "invalid property tax: '-5'", ""},
        OptionsCase{"NegativeFeesAsTheirOwnWord", {"--fees", "-1"}, "invalid fees: '-1'", ""},
        OptionsCase{
            "NegativeInsurance", {"--insurance=-0.3%"}, "invalid home insurance: '-0.3%'", ""},
        OptionsCase{"DuesAsAPercentage", {"--hoa=1%"}, "invalid HOA dues: '1%'", ""},
        OptionsCase{"MortgageInsuranceWithoutAPercent",
                    {"--pmi=0.5"},
                    "invalid mortgage insurance: '0.5'",
                    ""},
        OptionsCase{"NegativeOperandAfterACost",
                    {"--tax=1%", "-5", "0", "6", "30"},
                    "",
                    "report perYear 12 tax 1.00% '-5' '0' '6' '30'"},
        OptionsCase{"RateSteps",
                    {"--rate-change=5.25@13", "--rate-change=7%@61"},
                    "",
                    "report perYear 12 rate 5.25@13 rate 7.00@61"},
        OptionsCase{"RateChangeOnADate",
                    {"--start=2027-01-01", "--rate-change=-0.5@2030-06-01"},
                    "",
                    "schedule perYear 12 start 2027-01-01 rate -0.50@2030-06-01"},
        OptionsCase{"RateChangeWithTheFirstPayment",
                    {"--rate-change=7@1"},
                    "invalid rate change: '7@1'",
                    ""},
        OptionsCase{"RateChangeWithoutWhen", {"--rate-change=7"}, "invalid rate change: '7'", ""},
        OptionsCase{"RateChangeAtOrBelowTheLowestRate",
                    {"--rate-change=-1200@2"},
                    "invalid rate change: '-1200@2'",
                    ""},
        OptionsCase{"TwoRateChangesAtOnePayment",
                    {"--rate-change=7@61", "--rate-change=8@61"},
                    "two rate changes at payment 61: '7@61' and '8@61'",
                    ""},
        OptionsCase{"RateChangeOnADateWithoutStart",
                    {"--rate-change=7@2030-01-01"},
                    "a rate change on a date needs --start: '7@2030-01-01'",
                    ""},
        OptionsCase{"WorstCaseOfAnArm",
                    {"--arm=5/6m", "--caps=2/1.5/5"},
                    "",
                    "report perYear 12 arm 60/6 caps 2.00/1.50/5.00"},
        OptionsCase{"ArmWithAnIndex",
                    {"--arm=7/1", "--index=4.1%", "--margin=2.75"},
                    "",
                    "report perYear 12 arm 84/12 index 4.10 margin 2.75"},
        OptionsCase{"ArmWithoutCapsOrIndex",
                    {"--arm=5/1"},
                    "an adjustable rate needs --caps or --index",
                    ""},
        OptionsCase{"CapsWithoutArm",
                    {"--caps=2/2/5"},
                    "--caps needs --arm, the adjustable rate it is of",
                    ""},
        OptionsCase{"MarginWithoutIndex",
                    {"--arm=5/1", "--caps=2/2/5", "--margin=2"},
                    "--margin needs --index, the rate it is added to",
                    ""},
        OptionsCase{"ArmOfNoMonths", {"--arm=0/1"}, "invalid adjustable rate: '0/1'", ""},
        OptionsCase{"CapsOfTwo", {"--arm=5/1", "--caps=2/2"}, "invalid caps: '2/2'", ""},
        OptionsCase{"NegativeCap", {"--arm=5/1", "--caps=2/-2/5"}, "invalid caps: '2/-2/5'", ""},
        OptionsCase{"InterestOnlyAndBalloon",
                    {"--interest-only=66m", "--balloon=7.5"},
                    "",
                    "report perYear 12 interest-only 66 balloon 90"},
        OptionsCase{"BalloonOfAFraction", {"--balloon=7.1"}, "invalid balloon years: '7.1'", ""},
        OptionsCase{"ChangesWithAcceleratedPayments",
                    {"--frequency=accelerated-biweekly", "--balloon=7"},
                    "accelerated biweekly payments are not worked out yet with rate changes, "
                    "interest-only years or a balloon",
                    ""},
        OptionsCase{"HIsAmbiguous",
                    {"--h"},
                    "option '--h' is ambiguous; possibilities: '--hoa' '--help'",
                    ""}),
    [](const testing::TestParamInfo<OptionsCase>& info) { return std::string(info.param.name); });

// Help and version end the parse where they stand. The -s before them is taken, the unknown
// --no-such after them is never refused, and the parse returns no refusal.
TEST(CommandLines, HelpAndVersionEndTheParse)
{
    for (const auto& [word, expected] : {std::pair{"--help", Action::Help},
                                         {"-h", Action::Help},
                                         {"--version", Action::Version}}) {
        // parseOptions takes argv as main gets it: the program's name first, writable strings, and
        // a null pointer after the last one, with a count of 4 that leaves the null out.
        std::string program = "monthly_payment";
        std::string schedule = "-s";
        std::string option = word;
        std::string invalid = "--no-such";
        // data() on a non-const std::string gives the writable char* that argv needs. The strings
        // live until the end of each loop pass.
        char* argv[] = {program.data(), schedule.data(), option.data(), invalid.data(), nullptr};
        Options options;
        Action action = Action::Calculate;
        // The word is streamed so a failure names which of the three entries went wrong.
        EXPECT_FALSE(parseOptions(4, argv, action, options).has_value()) << word;
        EXPECT_EQ(action, expected) << word;
    }
}

}  // namespace
