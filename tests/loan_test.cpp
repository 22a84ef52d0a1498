// SPDX-License-Identifier: MIT
// The report's figures alone, each the exact value rounded once to the
// cent. Expected figures come from exact decimal arithmetic done apart.
#include "exact.h"
#include "loan.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

// One row of the table: price, down payment and rate as typed doubles, the rate in percent, the
// term in years, and the text of the seven figures the report shows.
struct LoanCase {
    const char* name;
    double price;
    double down;
    double rate;
    int years;
    // principal, down payment, rate, payment, interest, cost, purchase price
    const char* figures[7];
};

class ComputeLoan : public testing::TestWithParam<LoanCase> {};

TEST_P(ComputeLoan, RoundsEachExactFigureOnce)
{
    const LoanCase& c = GetParam();
    // Twelve payments a year over 12 * years; the figures are compared as text, so a cent's
    // difference, or a sign on a zero, fails the case.
    Loan loan{};
    ASSERT_EQ(computeLoan(toDecimal(c.price), toDecimal(c.down), toDecimal(c.rate), 12,
                          12 * c.years, loan),
              LoanOutcome::Computed);
    EXPECT_EQ(loan.numberOfPayments, 12 * c.years);
    // In the order of figures; the rate goes through rateText, which keeps the decimals typed, as
    // 15.395 in EchoTies.
    const std::string got[] = {loan.principal.text(),         loan.downPayment.text(),
                               rateText(loan.annualRate),     loan.monthlyPayment.text(),
                               loan.totalInterest.text(),     loan.totalCost.text(),
                               loan.totalPurchasePrice.text()};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(got[i], c.figures[i]) << "figure " << i;
    }
}

// In FirstWorkedExample the cost is 852.95, the exact payment times 12 rounded once, where twelve
// rounded payments of 71.08 would make 852.96; the interest is 852.95 - 800.00, and the purchase
// price adds the down payment, 952.95. GrowthOverflow, 1200000 payments at 1 % a month, pays the
// interest alone, 8.00, and its totals are 8.00 times 1200000. DownPaymentEqualsPrice has nothing
// to finance: every figure is 0.00 but the down payment and the purchase price.
INSTANTIATE_TEST_SUITE_P(
    Table, ComputeLoan,
    testing::Values(
        LoanCase{"FirstWorkedExample",
                 900,
                 100,
                 12,
                 1,
                 {"800.00", "100.00", "12.00", "71.08", "52.95", "852.95", "952.95"}},
        LoanCase{"HalfCentInterest",
                 3989,
                 0,
                 18,
                 1,
                 {"3989.00", "0.00", "18.00", "365.71", "399.54", "4388.54", "4388.54"}},
        // the exact payment is 4.7250000000000000354; its double lies below
        LoanCase{"PaymentJustAboveAHalfCent",
                 15,
                 0,
                 378,
                 12,
                 {"15.00", "0.00", "378.00", "4.73", "665.40", "680.40", "680.40"}},
        LoanCase{"ZeroRateTie",
                 2119591.80,
                 0,
                 0,
                 10,
                 {"2119591.80", "0.00", "0.00", "17663.27", "0.00", "2119591.80", "2119591.80"}},
        LoanCase{"ZeroRateOverLongTerm",
                 1000,
                 0,
                 0,
                 29,
                 {"1000.00", "0.00", "0.00", "2.87", "0.00", "1000.00", "1000.00"}},
        LoanCase{"EchoTies",
                 100,
                 2.675,
                 15.395,
                 1,
                 {"97.33", "2.68", "15.395", "8.80", "8.31", "105.64", "108.31"}},
        LoanCase{"PrincipalTie",
                 100.005,
                 0,
                 6.125,
                 1,
                 {"100.01", "0.00", "6.125", "8.61", "3.35", "103.36", "103.36"}},
        LoanCase{"TinyNegativeRate",
                 900,
                 100,
                 -0.0000000001,
                 1,
                 {"800.00", "100.00", "0.000000", "66.67", "0.00", "800.00", "900.00"}},
        LoanCase{"NegativeRate",
                 1200,
                 0,
                 -6,
                 1,
                 {"1200.00", "0.00", "-6.00", "96.78", "-38.64", "1161.36", "1161.36"}},
        LoanCase{"TotalsBeyondDoubleCents",
                 1000000000000,
                 106182659526.73,
                 178.4110,
                 1805,
                 {"893817340473.27", "106182659526.73", "178.411", "132889037942.65",
                  "2877482744497263.89", "2878376561837737.16", "2878482744497263.89"}},
        LoanCase{"RoundTotal",
                 1000000000000,
                 0,
                 455,
                 33,
                 {"1000000000000.00", "0.00", "455.00", "379166666666.67", "149150000000000.00",
                  "150150000000000.00", "150150000000000.00"}},
        LoanCase{"HugePrincipal",
                 436502078517059.10,
                 97337006820815.90,
                 6.276,
                 3,
                 {"339165071696243.20", "97337006820815.90", "6.276", "10360526425958.51",
                  "33813879638263.17", "372978951334506.37", "470315958155322.27"}},
        LoanCase{"GrowthOverflow",
                 900,
                 100,
                 12,
                 100000,
                 {"800.00", "100.00", "12.00", "8.00", "9599200.00", "9600000.00", "9600100.00"}},
        LoanCase{"DownPaymentEqualsPrice",
                 500,
                 500,
                 7.5,
                 3,
                 {"0.00", "500.00", "7.50", "0.00", "0.00", "0.00", "500.00"}}),
    [](const testing::TestParamInfo<LoanCase>& info) { return info.param.name; });

// A principal of 1e308 at 1e308 % cannot total within a double and is refused; 1e300 at 5 % over
// one year totals somewhat above 1e300 and is computed.
TEST(ComputeLoan, TotalBeyondADoubleIsRefused)
{
    Loan loan{};
    EXPECT_EQ(computeLoan(toDecimal(1e308), toDecimal(0), toDecimal(1e308), 12, 12, loan),
              LoanOutcome::BeyondDoubleRange);
    EXPECT_EQ(computeLoan(toDecimal(1e300), toDecimal(0), toDecimal(5), 12, 12, loan),
              LoanOutcome::Computed);
}

// An AnnuityAmount and the digits of its cents, rounded once. Its fields, in the order the cases
// give them, are the principal in cents, the rate, payments a year, the term, the multiple of the
// payment, an amount added in cents, and dollars added as a decimal; multiple and addedDollars are
// named in FastPathAgreesWithExactArithmetic.
struct ExactCase {
    const char* name;
    AnnuityAmount amount;
    std::string digits;
};

class RoundExactly : public testing::TestWithParam<ExactCase> {};

TEST_P(RoundExactly, DecidesHalfCentsExactly)
{
    Amount rounded;
    ASSERT_TRUE(roundExactly(GetParam().amount, rounded));
    EXPECT_EQ(rounded.digits(), GetParam().digits);
}

// A zero decimal, passed where no dollars are added.
const Decimal NONE{false, 0, 0};

// Payment is 800.00 at 12 % for 12 months, 71.08, and Cost twelve of the exact payment, 852.95. At
// -600 % the payment on 40.95 is exactly 0.005 and rounds away from zero to a cent; twelve of it
// are 6 cents, which added to -4095 give -4089, the interest. AddedDollars rounds 2.675 as typed,
// a tie, up to 268 cents, and TieAtRateZero divides 2119591.80 by 120, 17663.265, up to 1766327.
INSTANTIATE_TEST_SUITE_P(
    Table, RoundExactly,
    testing::Values(
        ExactCase{"Payment", {Amount(80000), toDecimal(12), 12, 12, 1, Amount(), NONE}, "7108"},
        ExactCase{"Cost", {Amount(80000), toDecimal(12), 12, 12, 12, Amount(), NONE}, "85295"},
        // at -600 % the payment of 40.95 over 12 months is exactly half a cent
        ExactCase{
            "TieAtANegativeRate", {Amount(4095), toDecimal(-600), 12, 12, 1, Amount(), NONE}, "1"},
        ExactCase{"WholeCentsAtANegativeRate",
                  {Amount(4095), toDecimal(-600), 12, 12, 12, Amount(-4095), NONE},
                  "-4089"},
        ExactCase{"TieAtRateZero",
                  {Amount(211959180), toDecimal(0), 12, 120, 1, Amount(), NONE},
                  "1766327"},
        ExactCase{"AddedDollarsTie",
                  {Amount(0), toDecimal(5), 12, 12, 12, Amount(), toDecimal(2.675)},
                  "268"},
        // 1000.0065216... cents: decided by intervals, no tie being possible
        ExactCase{"LongTerm", {Amount(100000), toDecimal(12), 12, 1200, 1, Amount(), NONE}, "1000"},
        ExactCase{"WidePrincipal",
                  {Amount::ofDigits("89381734047327"), toDecimal(178.4110), 12, 21660, 21660,
                   Amount(), NONE},
                  "287837656183773716"}),
    [](const testing::TestParamInfo<ExactCase>& info) { return info.param.name; });

// The sign of a present value, where the long double cannot tell. At 0.001
// % a year, monthly, 1 + i = 1200001 / 1200000; the payments are chosen so
// that the value's two terms, (1 + i)^n times one integer and 1 times
// another, agree to 38 or 40 digits, on each side. 150000 payments are
// raised to their power; 250000 are too many, and logarithms decide, the
// closest at more than 128 bits. Signs from Python's integers.
struct PresentValueCase {
    const char* name;
    int count;
    Cents lastPayment;
    Cents amount;
    int sign;
};

class PresentValueSign : public testing::TestWithParam<PresentValueCase> {};

TEST_P(PresentValueSign, IsExactOverAnyTerm)
{
    const PresentValueCase& c = GetParam();
    int sign = 0;
    // The rate is 0.001 % a year with 12 periods a year, and each payment but the last is 1 cent.
    // In ZeroOverAnyTerm 1200000 cents earns exactly 1 cent a period, each payment pays just that,
    // and the last, 1200001, repays the amount with its interest, so the value is 0 whatever the
    // count.
    ASSERT_TRUE(presentValueSign(toDecimal(0.001), 12, c.count, 1, c.lastPayment, c.amount, sign));
    EXPECT_EQ(sign, c.sign);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PresentValueSign,
    testing::Values(
        PresentValueCase{"PowersAbove", 150000, 5410553509628619418, 4774796962202806664, 1},
        PresentValueCase{"PowersBelow", 150000, 6085520321785066076, 5370453114302009153, -1},
        PresentValueCase{"LogarithmsAbove", 250000, 7460334542105390934, 6057317294987125311, 1},
        PresentValueCase{"LogarithmsBelow", 250000, 7690292596817911438, 6244028613905887076, -1},
        // the payment is the interest on the amount, the last repays it: 0
        PresentValueCase{"ZeroOverAnyTerm", 250000, 1200001, 1200000, 0},
        // both terms of one sign
        PresentValueCase{"BothBelow", 250000, 1, 1200001, -1}),
    [](const testing::TestParamInfo<PresentValueCase>& info) { return info.param.name; });

// Where the fast path decides, it must agree with the exact answer.
TEST(ComputeLoan, FastPathAgreesWithExactArithmetic)
{
    // A fixed seed: prices from 1.00 to a billion dollars rounded to cents, down payments up to
    // half the price, rates from 0 to 30 % in thousandths, and terms from 1 to 40 years.
    std::mt19937_64 random(4242);
    std::uniform_real_distribution<double> unit(0, 1);
    for (int i = 0; i < 2000; ++i) {
        const double price = std::round(std::pow(10, unit(random) * 9) * 100) / 100;
        const double down = std::round(price * unit(random) * 50) / 100;
        const double rate = std::round(unit(random) * 30000) / 1000;
        const int years = 1 + static_cast<int>(unit(random) * 40);
        Loan loan{};
        ASSERT_EQ(
            computeLoan(toDecimal(price), toDecimal(down), toDecimal(rate), 12, 12 * years, loan),
            LoanOutcome::Computed);
        const int n = years * 12;
        // The same loan rebuilt for roundExactly: the payment is one multiple of the exact
        // payment, and the purchase price n of them plus the down payment as typed, so each figure
        // is checked against its exact value rounded once.
        const AnnuityAmount payment{loan.principal, toDecimal(rate), 12, n, 1, Amount(), NONE};
        AnnuityAmount purchase = payment;
        purchase.multiple = n;
        purchase.addedDollars = toDecimal(down);
        Amount exact;
        ASSERT_TRUE(roundExactly(payment, exact));
        EXPECT_EQ(loan.monthlyPayment.digits(), exact.digits())
            << price << " " << down << " " << rate << " " << years;
        ASSERT_TRUE(roundExactly(purchase, exact));
        EXPECT_EQ(loan.totalPurchasePrice.digits(), exact.digits())
            << price << " " << down << " " << rate << " " << years;
    }
}

}  // namespace
