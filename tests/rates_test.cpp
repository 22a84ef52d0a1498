// SPDX-License-Identifier: MIT
// An adjustable rate's steps from its caps and index, and the costs that
// come with each payment, each by table against figures worked by hand.
#include "costs.h"
#include "rates.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// Parses the table's percent text with std::stod and converts the double to a Decimal, so the rows
// can spell rates as the report prints them.
Decimal rate(const char* text)
{
    return toDecimal(std::stod(text));
}

// One row of the adjustable-rate table: the loan's terms, its optional caps and index, and every
// rate change the row expects.
struct StepsCase {
    const char* name;
    const char* initial;
    // Payments made at the initial rate; in each row the first step begins at the payment after
    // these, as 61 follows 60.
    int fixedPayments;
    int everyPayments;
    // No step begins after this payment: with 60 fixed payments, a last payment of 60 yields no
    // steps and 61 yields one.
    int lastPayment;
    // With no caps the rate goes straight to the index, as in IndexWithoutCaps, where 6.5 becomes
    // 3.10 at payment 61.
    std::optional<std::vector<const char*>> caps;  // first, each, life
    // Without an index, the steps follow the worst case. The rate rises by the first cap, then by
    // each cap, until the lifetime cap holds; after that, no more steps are listed.
    const char* index;                             // with the margin, or null
    // Each step: its first payment and its rate as the report shows it.
    std::vector<std::pair<int, std::string>> steps;
};

class AdjustableSteps : public testing::TestWithParam<StepsCase> {};

// Builds the terms from the row, asks for the steps at 12 payments a year, and compares each
// step's first payment and printed rate with the table.
TEST_P(AdjustableSteps, MoveWithinTheCaps)
{
    const StepsCase& c = GetParam();
    // Caps and index start empty and are set only when the row gives them.
    AdjustableTerms terms{rate(c.initial), c.fixedPayments, c.everyPayments,
                          c.lastPayment,   std::nullopt,    std::nullopt};
    if (c.caps) {
        terms.caps = RateCaps{rate((*c.caps)[0]), rate((*c.caps)[1]), rate((*c.caps)[2])};
    }
    if (c.index != nullptr) {
        terms.index = rate(c.index);
    }
    std::vector<RateStep> steps;
    // An empty result means adjustableSteps did not refuse the terms; a refusal carries its
    // reason.
    ASSERT_FALSE(adjustableSteps(terms, 12, steps).has_value());
    std::vector<std::pair<int, std::string>> got;
    for (const RateStep& step : steps) {
        // rateText shows at least two decimals but keeps more when the rate has them, as "6.125"
        // in the table shows.
        got.emplace_back(step.first, rateText(step.annualRate));
    }
    EXPECT_EQ(got, c.steps);
}

// Each case is named by its row's name.
INSTANTIATE_TEST_SUITE_P(
    Table, AdjustableSteps,
    testing::Values(
        // 5/1 at 6.5 with 2/2/5: the first cap, each cap, then the lifetime's
        StepsCase{"WorstCaseEachCapBinds",
                  "6.5",
                  60,
                  12,
                  360,
                  std::vector<const char*>{"2", "2", "5"},
                  nullptr,
                  {{61, "8.50"}, {73, "10.50"}, {85, "11.50"}}},
        StepsCase{"WorstCaseFirstCapIsTheLifetimes",
                  "6.5",
                  84,
                  12,
                  360,
                  std::vector<const char*>{"5", "1", "5"},
                  nullptr,
                  {{85, "11.50"}}},
        // a first cap of 0 leaves the first adjustment alone, not the rest
        StepsCase{"WorstCaseFromTheSecondAdjustment",
                  "4.125",
                  36,
                  6,
                  60,
                  std::vector<const char*>{"0", "1.125", "2"},
                  nullptr,
                  {{43, "5.25"}, {49, "6.125"}}},
        StepsCase{"IndexWithinTheCaps",
                  "6.5",
                  60,
                  12,
                  360,
                  std::vector<const char*>{"2", "2", "5"},
                  "6.85",
                  {{61, "6.85"}}},
        // down by the first cap, then each, then held by the lifetime's
        StepsCase{"IndexBelowBeyondTheCaps",
                  "9",
                  60,
                  12,
                  360,
                  std::vector<const char*>{"2", "1", "3"},
                  "2.5",
                  {{61, "7.00"}, {73, "6.00"}}},
        StepsCase{"IndexWithoutCaps", "6.5", 60, 6, 360, std::nullopt, "3.1", {{61, "3.10"}}},
        StepsCase{"NoAdjustmentBeforeTheLastPayment",
                  "6.5",
                  60,
                  12,
                  60,
                  std::vector<const char*>{"2", "2", "5"},
                  nullptr,
                  {}},
        StepsCase{"TheLastPaymentAdjusts",
                  "6.5",
                  60,
                  12,
                  61,
                  std::vector<const char*>{"2", "2", "5"},
                  nullptr,
                  {{61, "8.50"}}}),
    [](const testing::TestParamInfo<StepsCase>& info) { return std::string(info.param.name); });

// Going from 1% to the 1000-point lifetime cap by 0.0001 a payment would take 10,000,000 steps
// within 2^30 payments, more than the limit allows.
TEST(AdjustableSteps, AreBoundedInNumber)
{
    const AdjustableTerms terms{
        rate("1"),   1, 1, 1 << 30, RateCaps{rate("0.0001"), rate("0.0001"), rate("1000")},
        std::nullopt};
    std::vector<RateStep> steps;
    const Refused refused = adjustableSteps(terms, 12, steps);
    ASSERT_TRUE(refused.has_value());
    // The reason text is matched word for word.
    EXPECT_EQ(refused->reason, "the rate changes more than 131072 times");
}

// Adding index and margin must give 0.30 for 0.1 and 0.2, with no binary drift, and 0.00 for 3 and
// -3.
TEST(AdjustableSteps, AddIndexAndMarginExactly)
{
    Decimal sum{};
    ASSERT_TRUE(addPoints(rate("4.1"), rate("2.75"), sum));
    EXPECT_EQ(rateText(sum), "6.85");
    ASSERT_TRUE(addPoints(rate("0.1"), rate("0.2"), sum));
    EXPECT_EQ(rateText(sum), "0.30");
    ASSERT_TRUE(addPoints(rate("3"), rate("-3"), sum));
    EXPECT_EQ(rateText(sum), "0.00");
}

// One row of the costs table: what is asked for, the price, the principal, and the expected amount
// per payment.
struct CostsCase {
    const char* name;
    CostRequests requests;
    // The price is given as text in whole units, while the principal is in cents: 400000 against
    // 36000000 makes 90%.
    const char* price;
    Cents principal;
    // Yearly amounts are divided by this count. Monthly dues are first scaled to the year: 5000 ×
    // 12 / 26 = 2307.69, rounded to 2308.
    int paymentsPerYear;
    // tax, insurance, dues, mortgage insurance per payment; -1 where not
    // asked for
    std::vector<Cents> perPayment;
    // Zero when the principal is at most 78% of the price, yet the per-payment amount is still
    // given, as 26000 shows at exactly 78%.
    int insuredThrough;  // before the schedule finds its end: 1 or 0
};

class CostsPerPayment : public testing::TestWithParam<CostsCase> {};

// Missing amounts become -1, so a single vector comparison checks all four.
TEST_P(CostsPerPayment, AreEachRoundedOnce)
{
    const CostsCase& c = GetParam();
    PaymentCosts costs{};
    ASSERT_TRUE(costsPerPayment(c.requests, rate(c.price), c.principal, c.paymentsPerYear, costs));
    const std::vector<Cents> got = {costs.tax.value_or(-1), costs.insurance.value_or(-1),
                                    costs.dues.value_or(-1), costs.mortgageInsurance.value_or(-1)};
    EXPECT_EQ(got, c.perPayment);
    EXPECT_EQ(costs.mortgageInsuranceLast, c.insuredThrough);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CostsPerPayment,
    testing::Values(
        // 4800 / 12, 1.2% of 400000 / 12, 0.5% of 360000.00 / 12
        CostsCase{"MonthlyAmountsAndPercentages",
                  CostRequests{YearlyCost{480000, std::nullopt}, YearlyCost{0, rate("1.2")},
                               Cents{5000}, rate("0.5")},
                  "400000",
                  36000000,
                  12,
                  {40000, 40000, 5000, 15000},
                  1},
        // 1001.06 / 12 = 83.421..; 0.6% of 1000.02 / 12 = 0.50001: halves
        // away from zero only where they are halves
        CostsCase{"RoundedOnceEach",
                  CostRequests{YearlyCost{100106, std::nullopt}, YearlyCost{0, rate("0.6")},
                               std::nullopt, std::nullopt},
                  "1000.02",
                  100002,
                  12,
                  {8342, 50, -1, -1},
                  0},
        // 50 a month is 600 a year, 23.08 every two weeks (23.0769..)
        CostsCase{"DuesEveryTwoWeeks",
                  CostRequests{std::nullopt, std::nullopt, Cents{5000}, std::nullopt},
                  "100000",
                  8000000,
                  26,
                  {-1, -1, 2308, -1},
                  0},
        // 78% of the price exactly: none charged; a cent more: charged
        CostsCase{"NoMortgageInsuranceAt78Percent",
                  CostRequests{std::nullopt, std::nullopt, std::nullopt, rate("1")},
                  "400000",
                  31200000,
                  12,
                  {-1, -1, -1, 26000},
                  0},
        CostsCase{"MortgageInsuranceACentAbove78Percent",
                  CostRequests{std::nullopt, std::nullopt, std::nullopt, rate("1")},
                  "400000",
                  31200001,
                  12,
                  {-1, -1, -1, 26000},
                  1},
        // 78% of 1000.01 is 780.0078: a balance of 780.00 is within it
        CostsCase{"SeventyEightPercentToTheCentBelow",
                  CostRequests{std::nullopt, std::nullopt, std::nullopt, rate("1")},
                  "1000.01",
                  78001,
                  12,
                  {-1, -1, -1, 65},
                  1}),
    [](const testing::TestParamInfo<CostsCase>& info) { return std::string(info.param.name); });

// Tax of 400, dues of 50, and mortgage insurance of 100 are charged through payment 13. Insurance
// is never set, so it counts for nothing.
TEST(CostsPerPayment, SumOverPaymentsWithMortgageInsuranceEnding)
{
    PaymentCosts costs{};
    costs.tax = 400;
    costs.dues = 50;
    costs.mortgageInsurance = 100;
    costs.mortgageInsuranceLast = 13;
    // The sums cover both ends of the range inclusively and are cast back to Cents for comparison.
    const CostSums year = costsOver(costs, 1, 12);
    EXPECT_EQ(static_cast<Cents>(year.tax), 4800);
    EXPECT_EQ(static_cast<Cents>(year.mortgageInsurance), 1200);
    // Of the second year, only payment 13 still carries mortgage insurance, so it sums to 100.
    const CostSums second = costsOver(costs, 13, 24);
    EXPECT_EQ(static_cast<Cents>(second.dues), 600);
    EXPECT_EQ(static_cast<Cents>(second.mortgageInsurance), 100);
    EXPECT_EQ(static_cast<Cents>(costsOver(costs, 25, 36).mortgageInsurance), 0);
    // 400 + 50 + 100 = 550 at payment 13; from payment 14 the mortgage insurance is gone, leaving
    // 450.
    EXPECT_EQ(costs.of(13), 550);
    EXPECT_EQ(costs.of(14), 450);
    // 78% of 1000.01 is 780.0078, cut to the cent below: 78000.
    EXPECT_EQ(mortgageInsuranceBalance(rate("1000.01")), 78000);
}

}  // namespace
