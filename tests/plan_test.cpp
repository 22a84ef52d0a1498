// SPDX-License-Identifier: MIT
// The plan alone: from replies and a command line to what is printed, or
// the refusal the program would say. Expected cents are worked out apart,
// in exact rational arithmetic.
#include "command_line.h"
#include "plan.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One set of replies under one command line. Either refusal holds the expected reason, or payment
// and second give the expected cents.
struct PlanCase {
    const char* name;
    std::vector<std::string> arguments;  // the options
    Replies replies;
    const char* refusal;  // "" when planned
    Cents payment;        // the report's, when planned
    // second is checked as the half payment when the frequency is accelerated biweekly, or
    // otherwise as the principal. A 0 here leaves it unchecked.
    Cents second;         // the half payment, the worked-out price's principal, ...
};

// Under no options, LOAN's principal comes to 80000 cents, 900 less 100, which the first case
// checks.
const Replies LOAN = {900, 100, false, 12, 12, Unknown::None, 0};
const Replies HOUSE = {350000, 70000, false, 6.5, 360, Unknown::None, 0};

// toCents writes through its out-parameter and returns false when it cannot. A false fails the
// test, and whatever value then holds is returned.
Cents cents(const Amount& amount)
{
    Cents value = 0;
    EXPECT_TRUE(amount.toCents(value));
    return value;
}

// The plan of the replies under a command line, as main makes it; the
// command line outlives the options, which point into it.
Refused planOf(CommandLine& line, const Replies& replies, Options& options, Plan& plan)
{
    // The steps run in main's order: parse, then workOutLoan, then planReport, and the first
    // refusal ends the plan.
    Action action = Action::Calculate;
    // A Refused tests true when it holds a refusal, so each if returns early with it.
    if (Refused refused = line.parse(action, options)) {
        return refused;
    }
    bool paymentRefused = false;
    if (Refused refused = workOutLoan(replies, options, plan, paymentRefused)) {
        return refused;
    }
    // planReport's refusal, or none, is the result once the loan is worked out.
    return planReport(options, plan);
}

class Plans : public testing::TestWithParam<PlanCase> {};

TEST_P(Plans, GiveWhatIsPrintedOrARefusal)
{
    const PlanCase& c = GetParam();
    Options options;
    CommandLine line(c.arguments);
    // The Plan is value-initialized so that no field starts undefined before workOutLoan fills it.
    Plan plan{};
    const Refused refused = planOf(line, c.replies, options, plan);
    if (*c.refusal != '\0') {
        ASSERT_TRUE(refused.has_value());
        EXPECT_EQ(refused->reason, c.refusal);
        return;
    }
    ASSERT_FALSE(refused.has_value()) << refused->reason;
    // The monthly payment, in cents, is checked in every case that is planned.
    EXPECT_EQ(cents(plan.loan.monthlyPayment), c.payment);
    if (options.frequency == Frequency::AcceleratedBiweekly) {
        EXPECT_EQ(cents(plan.halfPayment), c.second);
    } else if (c.second != 0) {
        EXPECT_EQ(cents(plan.loan.principal), c.second);
    }
    // A schedule is planned exactly when the options ask for one, by -s or by anything that
    // implies it.
    EXPECT_EQ(plan.schedule.has_value(), options.schedule);
}

// Takes the replies by value and returns the altered copy, naming which reply is unknown and the
// payment given instead.
Replies with(Replies replies, Unknown unknown, double payment)
{
    replies.unknown = unknown;
    replies.payment = payment;
    return replies;
}

// Returns a copy whose down payment is read as a percentage of the price, not as an amount.
Replies shareDown(Replies replies, double price, double percent)
{
    replies.purchasePrice = price;
    replies.downPayment = percent;
    replies.downPaymentShare = true;
    return replies;
}

INSTANTIATE_TEST_SUITE_P(
    Table, Plans,
    testing::Values(
        PlanCase{"FirstWorkedExample", {}, LOAN, "", 7108, 80000},
        PlanCase{"ScheduleAsked", {"-s"}, LOAN, "", 7108, 0},
        PlanCase{"HalfOfTheMonthlyPayment",
                 {"--frequency=accelerated-biweekly"},
                 HOUSE,
                 "",
                 176979,
                 88490},
        PlanCase{"PriceFromAPayment",
                 {},
                 with(HOUSE, Unknown::PurchasePrice, 2000),
                 "",
                 200000,
                 31642243},
        PlanCase{"FeesNotBelowThePrincipal",
                 {"--fees=800"},
                 LOAN,
                 "fees of 800.00 are not less than the principal of 800.00",
                 0,
                 0},
        PlanCase{"ExtraAfterTheTerm",
                 {"--extra=1@13"},
                 LOAN,
                 "the extra payment at payment 13 comes after the last of 12",
                 0,
                 0},
        PlanCase{"DatedExtraBeforeTheFirstPayment",
                 {"--start=2027-01-15", "--extra=1@2027-01-01"},
                 LOAN,
                 "the extra payment on 2027-01-01 comes before the first payment, on 2027-01-15",
                 0,
                 0},
        PlanCase{"DatedExtraAfterTheLastPayment",
                 {"--start=2027-01-15", "--extra=1@2028-01-16"},
                 LOAN,
                 "the extra payment on 2028-01-16 comes after the last payment, on 2027-12-15",
                 0,
                 0},
        PlanCase{"PaymentBelowTheInterest",
                 {},
                 with(LOAN, Unknown::Term, 5),
                 "a payment of 5.00 does not cover the first month's interest of 8.00",
                 0,
                 0},
        PlanCase{"DatesPastTheCalendar",
                 {"--start=9990-01-01"},
                 Replies{900, 100, false, 12, 9999 * 12, Unknown::None, 0},
                 "the last payment would be on 19988-12-01, after 9999-12-31",
                 0,
                 0}),
    [](const testing::TestParamInfo<PlanCase>& info) { return std::string(info.param.name); });

// The share 70402370471634.96, read back through a double, was .95.
TEST(Plans, ShareOfThePriceStaysExact)
{
    Options options;
    Plan plan{};
    bool paymentRefused = false;
    // 99 percent of 71113505526904 is exactly 70402370471634.96, which leaves 711135055269.04 as
    // the principal. Comparing the text() forms keeps any double out of the check itself.
    ASSERT_FALSE(workOutLoan(shareDown(HOUSE, 71113505526904, 99), options, plan, paymentRefused));
    EXPECT_EQ(plan.loan.downPayment.text(), "70402370471634.96");
    EXPECT_EQ(plan.loan.principal.text(), "711135055269.04");
}

// What the note compares with is worked out only where it speaks of it, and
// CSV streams without the whole walk.
TEST(Plans, TheNoteHasWhatItComparesWith)
{
    // Each case gives whether a summary is planned and the state expected for each of the note's
    // two comparisons.
    struct Case {
        std::vector<std::string> arguments;
        Replies replies;
        bool summary;
        Compared withoutExtras;
        Compared monthly;
    };
    // Interest that changes with nearly every one of two billion months.
    const Replies vast = {30000000000000000, 0, false, 0.0000006, 178956970 * 12, Unknown::None, 0};
    const Compared none = Compared::None;
    const Compared known = Compared::Known;
    // With -s alone, nothing is compared. An extra brings the comparison without extras, and
    // accelerated payments bring the comparison with monthly ones. CSV has no summary and compares
    // nothing. On the vast loan, an extra of its whole price at payment 1 makes the walk without
    // extras TooLong, yet with --csv and a start date nothing is compared.
    for (const Case& c :
         {Case{{"-s"}, HOUSE, true, none, none}, Case{{"--extra=100"}, HOUSE, true, known, none},
          Case{{"--frequency=accelerated-biweekly", "-s"}, HOUSE, true, none, known},
          Case{{"--csv", "--extra=100"}, HOUSE, false, none, none},
          Case{{"--extra=30000000000000000@1"}, vast, true, Compared::TooLong, none},
          Case{{"--extra=30000000000000000@1", "--csv", "--start=2027-01-01"},
               vast,
               false,
               none,
               none}}) {
        Options options;
        CommandLine line(c.arguments);
        Plan plan{};
        // Every case asks for a schedule, through -s, an extra or --csv, so a plan and a schedule
        // must come out of it.
        ASSERT_FALSE(planOf(line, c.replies, options, plan));
        ASSERT_TRUE(plan.schedule.has_value());
        // The first argument is streamed to tell the failing case from the others.
        EXPECT_EQ(plan.schedule->summary.has_value(), c.summary) << c.arguments[0];
        EXPECT_EQ(plan.schedule->note.withoutExtras.state, c.withoutExtras) << c.arguments[0];
        EXPECT_EQ(plan.schedule->note.monthlySchedule.state, c.monthly) << c.arguments[0];
    }
}

}  // namespace
