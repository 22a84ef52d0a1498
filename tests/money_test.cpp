// SPDX-License-Identifier: MIT
// Money as a person reads it: replies as the decimals typed, halves away
// from zero, and the text of amounts of any size.
#include "money.h"

#include "Console_IO_Utility.h"
#include "exact.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <random>
#include <string>

#include "stream_redirect.h"

namespace {

// A double and the shortest decimal that reads back as it: the sign, the digits as an integer
// without trailing zeros, and the power of ten, so 250000 is 25 and 4.
struct DecimalCase {
    double value;
    Decimal decimal;
};

class ToDecimal : public testing::TestWithParam<DecimalCase> {};

TEST_P(ToDecimal, IsTheShortestDecimalOfTheDouble)
{
    const DecimalCase& c = GetParam();
    const Decimal got = toDecimal(c.value);
    EXPECT_EQ(got.negative, c.decimal.negative) << c.value;
    EXPECT_EQ(got.digits, c.decimal.digits) << c.value;
    EXPECT_EQ(got.exponent, c.decimal.exponent) << c.value;
    // The decimal's text must read back through strtod to the same double; -0.0 comes out as a
    // plain zero, not negative, and reads back as 0.0, which compares equal to -0.0.
    EXPECT_EQ(std::strtod(decimalText(got).c_str(), nullptr), c.value);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ToDecimal,
    testing::Values(DecimalCase{2.675, {false, 2675, -3}}, DecimalCase{15.395, {false, 15395, -3}},
                    DecimalCase{0.1, {false, 1, -1}}, DecimalCase{-6.5, {true, 65, -1}},
                    DecimalCase{250000, {false, 25, 4}}, DecimalCase{1e300, {false, 1, 300}},
                    DecimalCase{5e-324, {false, 5, -324}},
                    DecimalCase{1.2345678901234568e17, {false, 12345678901234568, 1}},
                    DecimalCase{-0.0, {false, 0, 0}}));

// Two doubles whose difference, taken between the decimals they read as, is rounded to cents; b is
// 0 where a lone amount is rounded.
struct CentsCase {
    const char* name;
    double a;
    double b;  // a - b is rounded
    std::string text;
};

class RoundToCents : public testing::TestWithParam<CentsCase> {};

// In 128 bits where the two lie close enough, else in exact arithmetic.
std::string differenceText(double a, double b)
{
    Amount difference;
    // differenceInCents returns false when it cannot give the answer; the exact path must then
    // succeed, or the test fails.
    if (!differenceInCents(toDecimal(a), toDecimal(b), difference)) {
        EXPECT_TRUE(exactDifference(toDecimal(a), toDecimal(b), difference));
    }
    return difference.text();
}

TEST_P(RoundToCents, HalvesAwayFromZeroOnTheDecimalTyped)
{
    const CentsCase& c = GetParam();
    EXPECT_EQ(differenceText(c.a, c.b), c.text);
    // With nothing subtracted, roundToCents of a alone must agree with the difference.
    if (c.b == 0) {
        EXPECT_EQ(roundToCents(toDecimal(c.a)).text(), c.text);
    }
}

// 1.005, 0.125 and 100.005 round up as typed; -0.125 goes to -0.13, away from zero; -1e-10 rounds
// to zero and shows no sign. 1e30 - 0.005 is a half cent below a whole amount and rounds back up
// to it, while 0.0051 takes it below the half, to 999...999.99.
INSTANTIATE_TEST_SUITE_P(
    Table, RoundToCents,
    testing::Values(
        // the doubles of these lie below the half; the decimals typed do not
        CentsCase{"TypedHalfCentGoesUp", 2.675, 0, "2.68"},
        CentsCase{"OnePointOhOhFive", 1.005, 0, "1.01"},
        CentsCase{"EighthOfADollar", 0.125, 0, "0.13"},
        CentsCase{"NegativeHalfGoesDown", -0.125, 0, "-0.13"},
        CentsCase{"RateEcho", 6.125, 0, "6.13"},
        CentsCase{"TinyNegativeIsNotMinusZero", -1e-10, 0, "0.00"},
        CentsCase{"MinusZero", -0.0, 0, "0.00"}, CentsCase{"LeastDouble", 4.9e-324, 0, "0.00"},
        CentsCase{"PrincipalTie", 100.005, 0, "100.01"},
        CentsCase{"Difference", 900, 100, "800.00"},
        CentsCase{"DifferenceOfDecimals", 436502078517059.10, 97337006820815.90,
                  "339165071696243.20"},
        CentsCase{"HalfCentBelowAHugePrice", 1e30, 0.005, "1000000000000000000000000000000.00"},
        CentsCase{"JustMoreBelowAHugePrice", 1e30, 0.0051, "999999999999999999999999999999.99"},
        CentsCase{"TenToTheThreeHundred", 1e300, 0, "1" + std::string(300, '0') + ".00"},
        CentsCase{"WholeCentsBeyondSixtyFourBits", 123456789012345678.0, 0,
                  "123456789012345680.00"}),
    [](const testing::TestParamInfo<CentsCase>& info) { return info.param.name; });

// Amount holds cents: 7108 is 71.08. LLONG_MIN cents still print, with their minus sign; ten times
// LLONG_MIN keeps all its digits, shows its point two from the end, and toCents refuses it, while
// LLONG_MIN written as digits converts back.
TEST(Amount, TextOfNarrowAndWideCents)
{
    EXPECT_EQ(Amount(0).text(), "0.00");
    EXPECT_EQ(Amount(-5).text(), "-0.05");
    EXPECT_EQ(Amount(7108).text(), "71.08");
    EXPECT_EQ(Amount(LLONG_MIN).text(), "-92233720368547758.08");
    const Amount wide = Amount::ofDigits("-92233720368547758080");
    Cents cents = 0;
    EXPECT_FALSE(wide.toCents(cents));
    EXPECT_EQ(wide.text(), "-922337203685477580.80");
    EXPECT_EQ(wide.digits(), "-92233720368547758080");
    const Amount narrow = Amount::ofDigits("-9223372036854775808");
    EXPECT_TRUE(narrow.toCents(cents));
    EXPECT_EQ(cents, LLONG_MIN);
}

// The report writes amounts below 10^15 cents with printDouble: the double
// nearest cents / 100 must print those cents back.
TEST(Amount, DoubleNearestTheCentsPrintsThem)
{
    // Fixed seed; each round adds one value of any size below 10^15 cents and one below 10^8
    // cents, so amounts under a million dollars are tried as often as large ones.
    std::mt19937_64 random(20261212);
    const Cents limit = 1000000000000000;
    std::uniform_int_distribution<Cents> anywhere(-limit + 1, limit - 1);
    std::vector<Cents> cases = {0, 1, 5, 50, 99, 12345, limit - 1, -(limit - 1), limit / 2 + 5};
    for (int i = 0; i < 100000; ++i) {
        cases.push_back(anywhere(random));
        cases.push_back(anywhere(random) % 100000000);
    }
    std::string expected;
    CapturedStdout out;
    // Each amount goes through printDouble to the captured stdout and through Amount::text to the
    // expected string, a line each, and the two whole texts must match.
    for (const Cents cents : cases) {
        printDouble(static_cast<double>(cents) / 100, 2);
        printEndline();
        expected += Amount(cents).text() + "\n";
    }
    EXPECT_EQ(out.text(), expected);
}

}  // namespace

namespace {

// A rate as typed, read by strtod, and the text rateText must give for it.
struct RateCase {
    const char* typed;
    const char* shown;
};

class RateText : public testing::TestWithParam<RateCase> {};

// The rate shows the decimals typed, at least two, at most six.
TEST_P(RateText, ShowsTheDecimalsTyped)
{
    EXPECT_EQ(rateText(toDecimal(std::strtod(GetParam().typed, nullptr))), GetParam().shown);
}

// 6.12500 loses its trailing zeros but keeps three decimals; 12 gains two; past six decimals the
// seventh rounds half away from zero, 6.1234565 to 6.123457; a rate below half a millionth, of
// either sign, shows as 0.000000 with no minus.
INSTANTIATE_TEST_SUITE_P(
    Table, RateText,
    testing::Values(RateCase{"6.875", "6.875"}, RateCase{"7.5", "7.50"},
                    RateCase{"6.12500", "6.125"}, RateCase{"12", "12.00"}, RateCase{"0", "0.00"},
                    RateCase{"-0", "0.00"}, RateCase{"-6", "-6.00"}, RateCase{"-0.0625", "-0.0625"},
                    RateCase{"6.1234565", "6.123457"}, RateCase{"6.1234564", "6.123456"},
                    RateCase{"-6.1234565", "-6.123457"}, RateCase{"0.0000004", "0.000000"},
                    RateCase{"-0.0000004", "0.000000"}, RateCase{"0.0000005", "0.000001"},
                    RateCase{"1e-300", "0.000000"}, RateCase{"1e20", "100000000000000000000.00"},
                    RateCase{"3.14159265358979", "3.141593"}));

}  // namespace
