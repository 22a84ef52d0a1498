// SPDX-License-Identifier: MIT
// The schedule's arithmetic alone: interest in integers, the month-by-month
// walk with extras, runs of months passed in one step, the column widths.
// Expected rows are worked out apart, in exact rational arithmetic.
#include "schedule.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

const PaymentYears YEARS(12);

PeriodRate rateOf(double annualPercent)
{
    return toPeriodRate(toDecimal(annualPercent), 12);
}

ScheduleTerms termsOf(Cents principal, Cents payment, double annualPercent, int payments,
                      const std::vector<ExtraPayment>& extras = {})
{
    ScheduleTerms terms{};
    EXPECT_TRUE(
        makeScheduleTerms(principal, payment, rateOf(annualPercent), payments, extras, terms));
    return terms;
}

struct InterestCase {
    const char* name;
    Cents balance;
    double annualPercent;
    bool fits;
    Cents interest;
};

class Interest : public testing::TestWithParam<InterestCase> {};

TEST_P(Interest, IsTheExactProductRoundedHalfAwayFromZero)
{
    const InterestCase& c = GetParam();
    Cents interest = -1;
    ASSERT_EQ(interestOn(c.balance, rateOf(c.annualPercent), interest), c.fits);
    if (c.fits) {
        EXPECT_EQ(interest, c.interest);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, Interest,
    testing::Values(
        InterestCase{"Ordinary", 80000, 12, true, 800},
        // 3989.00 x 18 / 1200 = 59.835: a binary 0.015 lies below the half
        InterestCase{"HalfCentGoesUp", 398900, 18, true, 5984},
        InterestCase{"AnotherHalfCent", 1950, 20, true, 33},
        InterestCase{"NegativeBalanceHalfGoesDown", -1950, 20, true, -33},
        InterestCase{"NegativeRateHalfGoesDown", 1000, -15, true, -13},
        InterestCase{"DecimalRate", 1000000, 6.125, true, 5104},  // 5104.1666...
        InterestCase{"WidestBalanceInSixtyFourBits", LLONG_MAX, 1.5, true, 11529215046068470},
        // 2^62 x 65 / 12000: the product needs 128 bits
        InterestCase{"ProductBeyondSixtyFourBits", 1LL << 62, 6.5, true, 24979965933148351},
        InterestCase{"NegligibleRate", LLONG_MAX, 1e-300, true, 0},
        InterestCase{"TinyRateBelowHalfACent", 3, 1e-20, true, 0},
        InterestCase{"ZeroBalanceAtAVastRate", 0, 1e300, true, 0},
        InterestCase{"VastRate", 1, 1e300, false, 0},
        InterestCase{"InterestBeyondCents", 8, 1e30, false, 0}),
    [](const testing::TestParamInfo<InterestCase>& info) { return info.param.name; });

// Every month of a schedule, as walking one month at a time gives them.
std::vector<ScheduleRow> monthByMonth(const ScheduleTerms& terms)
{
    std::vector<ScheduleRow> rows;
    ScheduleWalk walk(terms);
    while (!walk.paidOff()) {
        ScheduleRow row{};
        EXPECT_TRUE(walk.walk(1, row, nullptr));
        row.period = walk.monthsWalked();
        rows.push_back(row);
    }
    return rows;
}

struct WalkCase {
    const char* name;
    ScheduleTerms terms;
    std::vector<ScheduleRow> rows;  // month, payment, extra, interest, principal, balance
};

class Walk : public testing::TestWithParam<WalkCase> {};

TEST_P(Walk, BillsEachMonth)
{
    const WalkCase& c = GetParam();
    const std::vector<ScheduleRow> rows = monthByMonth(c.terms);
    ASSERT_EQ(rows.size(), c.rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const ScheduleRow& got = rows[i];
        const ScheduleRow& expected = c.rows[i];
        EXPECT_EQ(got.period, expected.period) << "row " << i;
        EXPECT_EQ(got.payment, expected.payment) << "row " << i;
        EXPECT_EQ(got.extra, expected.extra) << "row " << i;
        EXPECT_EQ(got.interest, expected.interest) << "row " << i;
        EXPECT_EQ(got.principalPart, expected.principalPart) << "row " << i;
        EXPECT_EQ(got.balance, expected.balance) << "row " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, Walk,
    testing::Values(WalkCase{"FirstWorkedExample",
                             termsOf(80000, 7108, 12, 12),
                             {{1, 7108, 0, 800, 6308, 73692},
                              {2, 7108, 0, 737, 6371, 67321},
                              {3, 7108, 0, 673, 6435, 60886},
                              {4, 7108, 0, 609, 6499, 54387},
                              {5, 7108, 0, 544, 6564, 47823},
                              {6, 7108, 0, 478, 6630, 41193},
                              {7, 7108, 0, 412, 6696, 34497},
                              {8, 7108, 0, 345, 6763, 27734},
                              {9, 7108, 0, 277, 6831, 20903},
                              {10, 7108, 0, 209, 6899, 14004},
                              {11, 7108, 0, 140, 6968, 7036},
                              {12, 7106, 0, 70, 7036, 0}}},
                    WalkCase{"MonthlyExtraAtRateZero",
                             termsOf(30000, 10000, 0, 3, {{5000, 1, NO_LAST, 1}}),
                             {{1, 10000, 5000, 0, 15000, 15000}, {2, 10000, 5000, 0, 15000, 0}}},
                    // the last month's Extra is only what the payment did not cover
                    WalkCase{"LumpSumPaysOffAtOnce",
                             termsOf(30000, 10000, 0, 3, {{50000, 1, 1, 1}}),
                             {{1, 10000, 20000, 0, 30000, 0}}},
                    WalkCase{"LumpSumAfterTheEndNeverComes",
                             termsOf(30000, 10000, 0, 3, {{50000, 4, 4, 1}}),
                             {{1, 10000, 0, 0, 10000, 20000},
                              {2, 10000, 0, 0, 10000, 10000},
                              {3, 10000, 0, 0, 10000, 0}}},
                    WalkCase{"LumpSumWithInterest",
                             termsOf(80000, 7108, 12, 12, {{10000, 2, 2, 1}}),
                             {{1, 7108, 0, 800, 6308, 73692},
                              {2, 7108, 10000, 737, 16371, 57321},
                              {3, 7108, 0, 573, 6535, 50786},
                              {4, 7108, 0, 508, 6600, 44186},
                              {5, 7108, 0, 442, 6666, 37520},
                              {6, 7108, 0, 375, 6733, 30787},
                              {7, 7108, 0, 308, 6800, 23987},
                              {8, 7108, 0, 240, 6868, 17119},
                              {9, 7108, 0, 171, 6937, 10182},
                              {10, 7108, 0, 102, 7006, 3176},
                              {11, 3208, 0, 32, 3176, 0}}},
                    // extras of one month add up: 10.00 monthly, 5.00 and 2.50 once
                    WalkCase{"MonthlyAndLumpSums",
                             termsOf(80000, 7108, 12, 12,
                                     {{1000, 1, NO_LAST, 1}, {500, 3, 3, 1}, {250, 5, 5, 1}}),
                             {{1, 7108, 1000, 800, 7308, 72692},
                              {2, 7108, 1000, 727, 7381, 65311},
                              {3, 7108, 1500, 653, 7955, 57356},
                              {4, 7108, 1000, 574, 7534, 49822},
                              {5, 7108, 1250, 498, 7860, 41962},
                              {6, 7108, 1000, 420, 7688, 34274},
                              {7, 7108, 1000, 343, 7765, 26509},
                              {8, 7108, 1000, 265, 7843, 18666},
                              {9, 7108, 1000, 187, 7921, 10745},
                              {10, 7108, 1000, 107, 8001, 2744},
                              {11, 2771, 0, 27, 2744, 0}}},
                    // 10.00 more with payments 2, 5 and 8: the span ends with the loan
                    WalkCase{"EveryThirdPayment",
                             termsOf(30000, 5000, 0, 10, {{1000, 2, 8, 3}}),
                             {{1, 5000, 0, 0, 5000, 25000},
                              {2, 5000, 1000, 0, 6000, 19000},
                              {3, 5000, 0, 0, 5000, 14000},
                              {4, 5000, 0, 0, 5000, 9000},
                              {5, 5000, 1000, 0, 6000, 3000},
                              {6, 3000, 0, 0, 3000, 0}}},
                    // a payment a hair above the exact one never pays past the loan
                    WalkCase{
                        "NothingLeftOwesNothing", termsOf(0, 0, 7.5, 36), {{1, 0, 0, 0, 0, 0}}}),
    [](const testing::TestParamInfo<WalkCase>& info) { return info.param.name; });

// 10.24 at 12.107 % with a rounded-up payment of 0.11: paid off in month 280
// of 408 with a last payment of 0.02, never a refund.
TEST(Walk, RoundedUpPaymentEndsEarly)
{
    const std::vector<ScheduleRow> rows = monthByMonth(termsOf(1024, 11, 12.107, 408));
    ASSERT_EQ(rows.size(), 280U);
    EXPECT_EQ(rows[278].balance, 2);
    EXPECT_EQ(rows[279].payment, 2);
    EXPECT_EQ(rows[279].balance, 0);
    ScheduleSummary summary{};
    ASSERT_EQ(summarizeSchedule(termsOf(1024, 11, 12.107, 408), nullptr, summary),
              EndOutcome::Found);
    EXPECT_EQ(summary.lastMonth, 280);
    EXPECT_EQ(summary.totals.payment, 3071);
    EXPECT_EQ(summary.totals.interest, 2047);
    EXPECT_EQ(summary.totals.principalPart, 1024);
}

// Rows of the schedule, and the label of each payment's row worked out
// apart: by its number or by its date's year.
struct Grouping {
    const RowGrouping* rows;
    int (*labelOf)(int payment);
};

const PaymentYears WEEKS_A_YEAR(52);
const Date LAST_OF_MARCH{2027, 3, 31};
const CalendarYears MONTHS_BY_YEAR(LAST_OF_MARCH, Frequency::Monthly);
const Date NEW_YEARS_EVE{2024, 12, 31};
const CalendarYears WEEKS_BY_YEAR(NEW_YEARS_EVE, Frequency::Weekly);
const Date SIXTEENTH{2027, 1, 16};
const CalendarYears HALF_MONTHS_BY_YEAR(SIXTEENTH, Frequency::Semimonthly);
const Grouping GROUPINGS[] = {
    {nullptr, [](int payment) { return payment; }},
    {&YEARS, [](int payment) { return (payment - 1) / 12 + 1; }},
    {&WEEKS_A_YEAR, [](int payment) { return (payment - 1) / 52 + 1; }},
    {&MONTHS_BY_YEAR,
     [](int payment) { return paymentDate(LAST_OF_MARCH, Frequency::Monthly, payment).year; }},
    {&WEEKS_BY_YEAR,
     [](int payment) { return paymentDate(NEW_YEARS_EVE, Frequency::Weekly, payment).year; }},
    {&HALF_MONTHS_BY_YEAR,
     [](int payment) { return paymentDate(SIXTEENTH, Frequency::Semimonthly, payment).year; }},
};

// The summary passes runs of payments in one step; its sums, extremes and
// last payment must be those of the walk a payment at a time, in rows of
// one payment, of a count of them, and of calendar years.
TEST(ScheduleSummary, PassingRunsMatchesTheWalk)
{
    const ScheduleTerms cases[] = {
        termsOf(100000000000, 51, 1e-9, 1000000),  // interest changes rarely
        termsOf(100000, 1000, 12, 100),            // a standstill
        termsOf(100000, 1001, 12, 600),            // pays down ever faster
        termsOf(100000, 999, 12, 600),             // grows ever faster
        termsOf(5000000, 100, -1.2, 200000),       // settles into negative interest
        termsOf(12345678, 45678, 4.8, 360, {{2500, 1, NO_LAST, 1}}),  // a monthly extra
        termsOf(12345678, 45678, 4.8, 360,
                {{99999, 7, 7, 1}, {5, 100, 100, 1}, {1, 1, NO_LAST, 1}}),
        termsOf(2500000000, 1580000, 6.5, 360, {{1000000, 240, 240, 1}}),
        // spans: from a payment on, within bounds, every so many
        termsOf(28000000, 176979, 6.5, 360,
                {{20000, 13, NO_LAST, 1},
                 {500000, 12, NO_LAST, 12},
                 {10000, 1, 60, 1},
                 {5000, 6, 30, 6},
                 {1454331, 75, 85, 2}}),
        termsOf(100000000, 1000, 0, 100000, {{7, 100, 90000, 1000}, {3, 5, NO_LAST, 7}}),
        termsOf(1960263730, 19602637, 0, 120, {{1454331, 75, 85, 2}})};
    for (const ScheduleTerms& terms : cases) {
        const std::vector<ScheduleRow> rows = monthByMonth(terms);
        for (const Grouping& grouping : GROUPINGS) {
            ScheduleExtremes extremes{};
            ScheduleRow totals{};
            int period = 0;
            for (std::size_t first = 0; first < rows.size();) {
                const int label = grouping.labelOf(rows[first].period);
                ScheduleRow sums{period = label, 0, 0, 0, 0, 0};
                for (std::size_t i = first;
                     i < rows.size() && grouping.labelOf(rows[i].period) == label; ++i, ++first) {
                    sums.payment += rows[i].payment;
                    sums.extra += rows[i].extra;
                    sums.interest += rows[i].interest;
                    sums.principalPart += rows[i].principalPart;
                    sums.balance = rows[i].balance;
                }
                includeRow(extremes, sums);
                totals.payment += sums.payment;
                totals.extra += sums.extra;
                totals.interest += sums.interest;
                totals.principalPart += sums.principalPart;
            }
            ScheduleSummary summary{};
            ASSERT_EQ(summarizeSchedule(terms, grouping.rows, summary), EndOutcome::Found);
            EXPECT_EQ(summary.lastMonth, static_cast<int>(rows.size()));
            EXPECT_EQ(summary.lastPeriod, period);
            EXPECT_EQ(summary.totals.payment, totals.payment);
            EXPECT_EQ(summary.totals.extra, totals.extra);
            EXPECT_EQ(summary.totals.interest, totals.interest);
            EXPECT_EQ(summary.totals.principalPart, terms.principal);
            EXPECT_EQ(totals.principalPart, terms.principal);
            for (const auto& [got, expected] : {std::pair{summary.rows.least, extremes.least},
                                                std::pair{summary.rows.most, extremes.most}}) {
                EXPECT_EQ(got.payment, expected.payment);
                EXPECT_EQ(got.extra, expected.extra);
                EXPECT_EQ(got.interest, expected.interest);
                EXPECT_EQ(got.principalPart, expected.principalPart);
                EXPECT_EQ(got.balance, expected.balance);
            }
        }
    }
}

// 1000.00 at 12 % pays 10.00 a month in interest alone: the balance never
// moves, and the last of 2147483640 months repays it.
TEST(ScheduleSummary, LongestTermAtAStandstill)
{
    const int payments = 2147483640;
    ScheduleSummary summary{};
    ASSERT_EQ(summarizeSchedule(termsOf(100000, 1000, 12, payments), nullptr, summary),
              EndOutcome::Found);
    EXPECT_EQ(summary.lastMonth, payments);
    EXPECT_EQ(summary.rows.most.payment, 101000);
    EXPECT_EQ(summary.rows.least.balance, 0);
    EXPECT_EQ(summary.rows.most.balance, 100000);
    EXPECT_EQ(summary.totals.payment, (payments - 1LL) * 1000 + 101000);
    EXPECT_EQ(summary.totals.interest, payments * 1000LL);
    EXPECT_EQ(computeScheduleWidths(summary, "Month").period, 10);
}

// The end of a schedule as a report needs it: found by the walk, and a
// walk that would take millions of steps refused. 1024 cents at 12.107 %
// for 2.00 a month end with a payment of 0.02 (see above); 1000.00 at 12 %
// stands still for 2147483640 months in one step; interest that changes
// every month of millions passes the budget.
TEST(ScheduleEnd, FoundWithinTheBudgetOfSteps)
{
    ScheduleEnd end{};
    ASSERT_EQ(findScheduleEnd(termsOf(1024, 11, 12.107, 408), end), EndOutcome::Found);
    EXPECT_EQ(end.lastMonth, 280);
    EXPECT_EQ(end.lastPayment.payment, 2);
    EXPECT_EQ(end.paid, 3071);
    ASSERT_EQ(findScheduleEnd(termsOf(100000, 1000, 12, 2147483640), end), EndOutcome::Found);
    EXPECT_EQ(end.lastMonth, 2147483640);
    EXPECT_EQ(end.lastPayment.payment, 101000);
    EXPECT_EQ(end.paid, 2147483639LL * 1000 + 101000);
    EXPECT_EQ(
        findScheduleEnd(termsOf(4000000000000000000, 286498102272, 0.000000894, 178956960), end),
        EndOutcome::TooManySteps);
    EXPECT_GT(end.lastMonth, 1000000);
    EXPECT_LT(end.lastMonth, 178956960);
    EXPECT_EQ(findScheduleEnd(termsOf(100000, 0, 1200, 60), end), EndOutcome::BeyondCents);
}

TEST(ScheduleSummary, WidthsHoldTheWidestEntry)
{
    ScheduleSummary summary{};
    ASSERT_EQ(
        summarizeSchedule(termsOf(80000, 7108, 12, 12, {{123456, 2, 2, 1}}), nullptr, summary),
        EndOutcome::Found);
    const ScheduleWidths widths = computeScheduleWidths(summary, "Month");
    EXPECT_EQ(widths.period, 5);     // "Month", "Total"
    EXPECT_EQ(widths.payment, 7);    // "Payment"
    EXPECT_EQ(widths.extra, 6);      // "673.21", all of the lump sum that was needed
    EXPECT_EQ(widths.interest, 8);   // "Interest"
    EXPECT_EQ(widths.principal, 9);  // "Principal"
    EXPECT_EQ(widths.balance, 7);    // "Balance"
    ASSERT_EQ(summarizeSchedule(termsOf(80000, 7108, 12, 12), &YEARS, summary), EndOutcome::Found);
    EXPECT_EQ(computeScheduleWidths(summary, "Year").period, 5);  // "Total"
}

TEST(ScheduleSummary, SixtyFourBitLimit)
{
    ScheduleSummary summary{};
    // a balance that doubles each month leaves 64 bits within the term
    EXPECT_EQ(summarizeSchedule(termsOf(100000, 0, 1200, 60), nullptr, summary),
              EndOutcome::BeyondCents);
    // at a standstill each row fits, but the payments add up beyond 64 bits
    const Cents principal = 1000000000000000000LL;
    const Cents interest = principal / 100;
    EXPECT_EQ(summarizeSchedule(termsOf(principal, interest, 12, 1000), nullptr, summary),
              EndOutcome::BeyondCents);
    EXPECT_EQ(summarizeSchedule(termsOf(principal, interest, 12, 1000), &YEARS, summary),
              EndOutcome::BeyondCents);
    ASSERT_EQ(summarizeSchedule(termsOf(principal, interest, 12, 800), nullptr, summary),
              EndOutcome::Found);
    EXPECT_EQ(summary.totals.payment, 799 * interest + principal + interest);
    // extras that add up beyond cents
    ScheduleTerms terms{};
    EXPECT_FALSE(makeScheduleTerms(100, 10, rateOf(12), 12,
                                   {{LLONG_MAX, 1, NO_LAST, 1}, {1, 1, NO_LAST, 1}}, terms));
    EXPECT_FALSE(
        makeScheduleTerms(100, 10, rateOf(12), 12, {{LLONG_MAX, 3, 3, 1}, {1, 3, 3, 1}}, terms));
}

}  // namespace
