// SPDX-License-Identifier: MIT
// Extras over spans, merged into combs and followed by the cursor, against
// the plain sum of every span that falls on a payment.
#include "extras.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

// The reference the combs are checked against: a span pays in a month when the month lies from
// first to last and falls a whole number of everys after first. For the spans {100, 3, 9, 3},
// {200, 6, 30, 3} and {50, 1, 9, 1}, month 9 takes 100 + 200 + 50 = 350, and month 10 takes
// nothing, since (10 - 6) % 3 is 1.
Cents plainExtra(const std::vector<ExtraPayment>& spans, long long month)
{
    Cents sum = 0;
    for (const ExtraPayment& span : spans) {
        if (month >= span.first && month <= span.last && (month - span.first) % span.every == 0) {
            sum += span.amount;
        }
    }
    return sum;
}

struct SpansCase {
    const char* name;
    std::vector<ExtraPayment> spans;
    // The last month walked; the walk covers months 1 through this and no further.
    int numberOfPayments;
};

class Combs : public testing::TestWithParam<SpansCase> {};

// Walked as a schedule walks: a month, then on to a month no later than
// the next change, the extras of every month between equal to the first's.
TEST_P(Combs, PayWhatTheSpansPay)
{
    const SpansCase& c = GetParam();
    std::vector<ExtraComb> combs;
    ASSERT_TRUE(makeCombs(c.spans, c.numberOfPayments, combs));
    std::mt19937 random(7);
    for (int pass = 0; pass < 3; ++pass) {
        // A fresh cursor each pass, so a jumping pass starts from the state of a new cursor, not
        // from one the pass before left behind.
        CombCursor cursor(combs);
        for (long long month = 1; month <= c.numberOfPayments;) {
            Cents extra = 0;
            ASSERT_TRUE(cursor.extraIn(month, extra));
            ASSERT_EQ(extra, plainExtra(c.spans, month)) << "month " << month;
            const long long next = cursor.nextChange(month);
            ASSERT_GT(next, month);
            // Every month from month up to end must share its extra; end stops one past the term,
            // so no month beyond the term is checked.
            const long long end = std::min<long long>(next, c.numberOfPayments + 1);
            for (long long between = month + 1; between < end; ++between) {
                ASSERT_EQ(plainExtra(c.spans, between), extra) << "month " << between;
            }
            // The first pass steps a month at a time; the others jump.
            month = pass == 0 ? month + 1
                              : month + 1 + static_cast<long long>(random() % (end - month));
        }
    }
}

// Spans from a fixed seed: first from 1 to 300, every from 1 to 30, or up to 5000 for each third
// span, an open end for each fourth, else a last at most 399 after first, and an amount from 1 to
// 1000 cents.
std::vector<ExtraPayment> manySpans(int count, int seed)
{
    std::mt19937 random(static_cast<unsigned>(seed));
    std::vector<ExtraPayment> spans;
    for (int i = 0; i < count; ++i) {
        const int first = 1 + static_cast<int>(random() % 300);
        const int every = 1 + static_cast<int>(random() % (i % 3 == 0 ? 5000 : 30));
        const int last = i % 4 == 0 ? NO_LAST : first + static_cast<int>(random() % 400);
        spans.push_back(ExtraPayment{1 + static_cast<Cents>(random() % 1000), first, last, every});
    }
    return spans;
}

// EveryTwelfthToTheEnd pays 5000.00 in months 12, 24 and so on to 360. In
// EndingBeforeTheirEveryComesAgain the first span pays month 5 alone, since 9 is past its last of
// 8, and the second pays month 1 alone.
INSTANTIATE_TEST_SUITE_P(
    Table, Combs,
    testing::Values(
        SpansCase{"EveryTwelfthToTheEnd", {{500000, 12, NO_LAST, 12}}, 360},
        SpansCase{"SpanOfEveryPayment", {{20000, 13, 24, 1}}, 60},
        SpansCase{"OverlappingOnOnePayment", {{100, 3, 9, 3}, {200, 6, 30, 3}, {50, 1, 9, 1}}, 40},
        SpansCase{"EndingBeforeTheirEveryComesAgain", {{100, 5, 8, 4}, {100, 1, 2, 7}}, 30},
        SpansCase{
            "EveryLongerThanTheRing", {{100, 2, NO_LAST, 9000}, {7, 3, NO_LAST, 4500}}, 30000},
        SpansCase{"StartingPastTheRing", {{100, 10000, NO_LAST, 2}, {5, 9999, 10010, 1}}, 10100},
        SpansCase{"ManyCombsAtRandom", manySpans(300, 1), 3000},
        SpansCase{"ManySpansOfFewCombs", manySpans(2000, 2), 1500}),
    [](const testing::TestParamInfo<SpansCase>& info) { return std::string(info.param.name); });

TEST(Combs, ASumBeyondCentsIsRefused)
{
    const Cents most = LLONG_MAX;
    std::vector<ExtraComb> combs;
    // Both spans pay in months 5 and 8, two LLONG_MAX amounts in one month, and makeCombs refuses.
    EXPECT_FALSE(makeCombs({{most, 5, 5 + 3, 3}, {most, 5, 20, 3}}, 30, combs));
    combs.clear();
    // Open spans are accepted here; month 5 holds the first alone, but month 8 holds both, and
    // there extraIn refuses the sum.
    ASSERT_TRUE(makeCombs({{most, 5, NO_LAST, 3}, {most, 6, NO_LAST, 1}}, 30, combs));
    CombCursor cursor(combs);
    Cents extra = 0;
    EXPECT_TRUE(cursor.extraIn(5, extra));
    EXPECT_FALSE(cursor.extraIn(8, extra));
}

}  // namespace
