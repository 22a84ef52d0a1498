// SPDX-License-Identifier: MIT
// The loan arithmetic alone: cents as printed, the schedule's rows, its
// summary and widths. Expected figures are worked out by hand in integers.
#include "loan.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>

namespace {

ScheduleTerms termsOf(Cents principal, Cents payment, double rate, int payments)
{
    Loan loan{};
    loan.principal = static_cast<double>(principal) / 100;
    loan.monthlyPayment = static_cast<double>(payment) / 100;
    loan.monthlyRate = rate;
    loan.numberOfPayments = payments;
    ScheduleTerms terms{};
    EXPECT_TRUE(makeScheduleTerms(loan, terms));
    EXPECT_EQ(terms.principal, principal);
    EXPECT_EQ(terms.payment, payment);
    return terms;
}

struct CentsCase {
    double amount;
    bool fits;
    Cents cents;
};

class ToCents : public testing::TestWithParam<CentsCase> {};

TEST_P(ToCents, AsPrintfPrintsTheAmount)
{
    const CentsCase& c = GetParam();
    Cents cents = -1;
    ASSERT_EQ(toCents(c.amount, cents), c.fits) << c.amount;
    if (c.fits) {
        EXPECT_EQ(cents, c.cents) << c.amount;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, ToCents,
    testing::Values(CentsCase{71.08, true, 7108}, CentsCase{0.125, true, 12},  // tie to even
                    CentsCase{0.375, true, 38}, CentsCase{-0.001, true, 0},
                    CentsCase{-12.345, true, -1235},  // -12.3450000000000006 as a double
                    CentsCase{1e16, true, 1000000000000000000LL},
                    CentsCase{92233720368547758.07, false, 0},  // the double is ...760
                    CentsCase{-1e300, false, 0}, CentsCase{INFINITY, false, 0},
                    CentsCase{NAN, false, 0}));

TEST(FormatCents, SignPointAndTwoDigits)
{
    const std::pair<Cents, std::string> cases[] = {{0, "0.00"},
                                                   {5, "0.05"},
                                                   {-5, "-0.05"},
                                                   {-100, "-1.00"},
                                                   {7108, "71.08"},
                                                   {LLONG_MAX, "92233720368547758.07"},
                                                   {LLONG_MIN, "-92233720368547758.08"}};
    for (const auto& [cents, text] : cases) {
        char buffer[CENTS_TEXT_SIZE];
        EXPECT_EQ(std::string(buffer, static_cast<std::size_t>(formatCents(cents, buffer))), text);
    }
}

struct RowCase {
    const char* name;
    Cents balance;
    double rate;
    int month;  // of 12
    bool fits;
    ScheduleRow row;  // with a payment of 10.00
};

class ScheduleRows : public testing::TestWithParam<RowCase> {};

TEST_P(ScheduleRows, InterestIsExactThenRoundedHalfAwayFromZero)
{
    const RowCase& c = GetParam();
    Loan loan{};
    loan.monthlyPayment = 10;
    loan.monthlyRate = c.rate;
    loan.numberOfPayments = 12;
    ScheduleTerms terms{};
    ASSERT_TRUE(makeScheduleTerms(loan, terms));
    ScheduleRow row{};
    ASSERT_EQ(computeScheduleRow(terms, c.month, c.balance, row), c.fits);
    if (c.fits) {
        EXPECT_EQ(row.month, c.row.month);
        EXPECT_EQ(row.payment, c.row.payment);
        EXPECT_EQ(row.interest, c.row.interest);
        EXPECT_EQ(row.principalPart, c.row.principalPart);
        EXPECT_EQ(row.balance, c.row.balance);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, ScheduleRows,
    testing::Values(
        RowCase{"Ordinary", 80000, 0.01, 1, true, {1, 1000, 800, 200, 79800}},
        // 0.01 is a hair above a hundredth: 50 * 0.01 is above a half
        RowCase{"JustAboveHalf", 50, 0.01, 1, true, {1, 1000, 1, 999, -949}},
        RowCase{"HalfGoesUp", 5, 0.5, 1, true, {1, 1000, 3, 997, -992}},
        RowCase{"NegativeHalfGoesDown", -5, 0.5, 1, true, {1, 1000, -3, 1003, -1008}},
        RowCase{"NegativeRate", 1000, -0.125, 1, true, {1, 1000, -125, 1125, -125}},
        RowCase{"BelowHalfACent", 3, 0.125, 1, true, {1, 1000, 0, 1000, -997}},
        RowCase{"SubnormalRate", LLONG_MAX, 5e-324, 1, true, {1, 1000, 0, 1000, LLONG_MAX - 1000}},
        RowCase{"ZeroRate", 12345, 0.0, 3, true, {3, 1000, 0, 1000, 11345}},
        RowCase{"LastMonthSettles", 7036, 0.01, 12, true, {12, 7106, 70, 7036, 0}},
        RowCase{"LastMonthOfAGrowingBalance", 99999, 2.0, 12, true, {12, 299997, 199998, 99999, 0}},
        RowCase{"HugeRateFits",
                4,
                0x1p60,
                1,
                true,
                {1, 1000, 4LL << 60, 1000 - (4LL << 60), (4LL << 60) - 996}},
        RowCase{"HugeRateOverflows", 8, 0x1p60, 1, false, {}},
        RowCase{"HugerRateOnNothing", 0, 0x1p70, 1, true, {1, 1000, 0, 1000, -1000}},
        RowCase{"InterestOverflows", LLONG_MAX, 1.5, 1, false, {}},
        RowCase{"BalanceOverflows", LLONG_MIN + 5, 0.0, 1, false, {}},
        RowCase{"SettlingOverflows", LLONG_MAX, 0.5, 12, false, {}}),
    [](const testing::TestParamInfo<RowCase>& info) { return info.param.name; });

TEST(ScheduleSummary, FirstWorkedExample)
{
    const ScheduleTerms terms = termsOf(80000, 7108, 0.01, 12);
    ScheduleSummary summary{};
    ASSERT_TRUE(summarizeSchedule(terms, summary));
    EXPECT_EQ(summary.first.interest, 800);
    EXPECT_EQ(summary.first.balance, 73692);
    EXPECT_EQ(summary.beforeLast.month, 11);
    EXPECT_EQ(summary.beforeLast.interest, 140);
    EXPECT_EQ(summary.beforeLast.balance, 7036);
    EXPECT_EQ(summary.last.month, 12);
    EXPECT_EQ(summary.last.payment, 7106);
    EXPECT_EQ(summary.last.interest, 70);
    EXPECT_EQ(summary.totalPayment, 11 * 7108 + 7106);
    EXPECT_EQ(summary.totalInterest, 5294);
    EXPECT_EQ(summary.totalPrincipal, 80000);
    const ScheduleWidths widths = computeScheduleWidths(summary);
    EXPECT_EQ(widths.month, 5);      // "Month", "Total"
    EXPECT_EQ(widths.payment, 7);    // "Payment"
    EXPECT_EQ(widths.interest, 8);   // "Interest"
    EXPECT_EQ(widths.principal, 9);  // "Principal"
    EXPECT_EQ(widths.balance, 7);    // "Balance"
}

TEST(ScheduleSummary, OneMonthSettlesAtOnce)
{
    const ScheduleTerms terms = termsOf(100000, 101000, 0.01, 1);
    ScheduleSummary summary{};
    ASSERT_TRUE(summarizeSchedule(terms, summary));
    for (const ScheduleRow& row : {summary.first, summary.beforeLast, summary.last}) {
        EXPECT_EQ(row.month, 1);
        EXPECT_EQ(row.payment, 101000);
        EXPECT_EQ(row.balance, 0);
    }
    EXPECT_EQ(summary.totalInterest, 1000);
}

// 1000.00 at 1 % a month pays 10.00 a month in interest alone: the balance
// never moves, and the last of 2147483640 months repays it.
TEST(ScheduleSummary, LongestTermAtAStandstill)
{
    const int payments = 2147483640;
    const ScheduleTerms terms = termsOf(100000, 1000, 0.01, payments);
    ScheduleSummary summary{};
    ASSERT_TRUE(summarizeSchedule(terms, summary));
    EXPECT_EQ(summary.beforeLast.month, payments - 1);
    EXPECT_EQ(summary.beforeLast.balance, 100000);
    EXPECT_EQ(summary.last.payment, 101000);
    EXPECT_EQ(summary.totalPayment, (payments - 1LL) * 1000 + 101000);
    EXPECT_EQ(summary.totalInterest, payments * 1000LL);
    EXPECT_EQ(computeScheduleWidths(summary).month, 10);
}

// Month by month with computeScheduleRow, as the schedule is written.
ScheduleSummary walk(const ScheduleTerms& terms)
{
    ScheduleSummary summary{};
    ScheduleRow row{};
    Cents balance = terms.principal;
    __extension__ __int128 paid = 0;
    for (int month = 1; month <= terms.numberOfPayments; ++month) {
        EXPECT_TRUE(computeScheduleRow(terms, month, balance, row));
        paid += row.payment;
        if (month == 1) {
            summary.first = row;
        }
        if (month == terms.numberOfPayments - 1) {
            summary.beforeLast = row;
        }
        balance = row.balance;
    }
    summary.last = row;
    summary.totalPayment = static_cast<Cents>(paid);
    return summary;
}

// Runs of months with the same interest are passed in one step; the rows
// at the ends must be the ones the month-by-month walk reaches.
TEST(ScheduleSummary, PassingRunsMatchesTheWalk)
{
    const ScheduleTerms cases[] = {
        termsOf(100000000000, 51, 1e-11, 1000000),  // interest changes rarely
        termsOf(100000, 1000, 0.01, 100),           // a standstill
        termsOf(100000, 1001, 0.01, 600),           // pays down ever faster
        termsOf(100000, 999, 0.01, 600),            // grows ever faster
        termsOf(5000000, 100, -0.001, 200000),      // settles into negative interest
        termsOf(12345678, 45678, 0.004, 360)};
    for (const ScheduleTerms& terms : cases) {
        ScheduleSummary summary{};
        ASSERT_TRUE(summarizeSchedule(terms, summary));
        const ScheduleSummary walked = walk(terms);
        for (const auto& [got, expected] : {std::pair{summary.first, walked.first},
                                            std::pair{summary.beforeLast, walked.beforeLast},
                                            std::pair{summary.last, walked.last}}) {
            EXPECT_EQ(got.month, expected.month);
            EXPECT_EQ(got.interest, expected.interest);
            EXPECT_EQ(got.principalPart, expected.principalPart);
            EXPECT_EQ(got.balance, expected.balance);
            EXPECT_EQ(got.payment, expected.payment);
        }
        EXPECT_EQ(summary.totalPayment, walked.totalPayment);
    }
}

TEST(ScheduleSummary, SixtyFourBitLimit)
{
    ScheduleSummary summary{};
    // a balance that doubles each month leaves 64 bits within the term
    EXPECT_FALSE(summarizeSchedule(termsOf(100000, 0, 1.0, 60), summary));
    // at a standstill each row fits, but the payments add up beyond 64 bits
    const Cents principal = 1000000000000000000LL;
    const Cents interest = principal / 100;
    EXPECT_FALSE(summarizeSchedule(termsOf(principal, interest, 0.01, 1000), summary));
    ASSERT_TRUE(summarizeSchedule(termsOf(principal, interest, 0.01, 800), summary));
    EXPECT_EQ(summary.totalPayment, 799 * interest + principal + interest);
    // the principal itself is beyond cents
    Loan loan{};
    loan.principal = 1e17;
    loan.numberOfPayments = 12;
    ScheduleTerms terms{};
    EXPECT_FALSE(makeScheduleTerms(loan, terms));
}

}  // namespace
