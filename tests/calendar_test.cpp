// SPDX-License-Identifier: MIT
// The dates payments fall on, by table; the count of payments up to a date
// against counting the dates one by one.
#include "calendar.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// One table row: the first payment's date, the frequency, a payment number counted from 1, and the
// text that payment's date must have. Payment 1 is the first date itself, as the FirstIsTheStart
// row shows.
struct DateCase {
    const char* name;
    Date first;
    Frequency frequency;
    long long payment;
    const char* date;
};

class PaymentDates : public testing::TestWithParam<DateCase> {};

// Each row goes through both paymentDate and dateText, so a wrong date and a wrong text both fail
// it.
TEST_P(PaymentDates, FallOnTheirCalendarDay)
{
    const DateCase& c = GetParam();
    EXPECT_EQ(dateText(paymentDate(c.first, c.frequency, c.payment)), c.date);
}

const Frequency MONTHLY = Frequency::Monthly;
const Frequency SEMIMONTHLY = Frequency::Semimonthly;
const Frequency BIWEEKLY = Frequency::Biweekly;
const Frequency WEEKLY = Frequency::Weekly;

// From January 31 the monthly rows land on February 28, then March 31, then April 30, so each date
// comes from the first day and not from the date before it. February 29 is absent in 1900 and 2100
// and present in 1600 and 2000. Semimonthly rows pair 1 with 16, 16 with the next month's 1, 20
// with 5, and 31 with 16, and a 29th or 31st falls to the month's last day. Dates past 9999 come
// out with five-digit years.
INSTANTIATE_TEST_SUITE_P(
    Table, PaymentDates,
    testing::Values(
        DateCase{"FirstIsTheStart", {2027, 1, 31}, MONTHLY, 1, "2027-01-31"},
        DateCase{"ShortFebruary", {2027, 1, 31}, MONTHLY, 2, "2027-02-28"},
        DateCase{"BackToTheThirtyFirst", {2027, 1, 31}, MONTHLY, 3, "2027-03-31"},
        DateCase{"ThirtyDays", {2027, 1, 31}, MONTHLY, 4, "2027-04-30"},
        DateCase{"LeapDay", {2027, 1, 31}, MONTHLY, 14, "2028-02-29"},
        DateCase{"NoLeapDayIn1900", {1899, 12, 30}, MONTHLY, 3, "1900-02-28"},
        DateCase{"LeapDayIn2000", {1999, 12, 30}, MONTHLY, 3, "2000-02-29"},
        DateCase{"NoLeapDayIn2100", {2100, 1, 29}, MONTHLY, 2, "2100-02-28"},
        DateCase{"LeapDayIn1600", {1600, 1, 29}, MONTHLY, 2, "1600-02-29"},
        DateCase{"AcrossTheYear", {2027, 11, 15}, MONTHLY, 3, "2028-01-15"},
        DateCase{"ThirtyYearsOn", {2027, 3, 1}, MONTHLY, 360, "2057-02-01"},
        DateCase{"BeyondTheLastYear", {9999, 12, 1}, MONTHLY, 2, "10000-01-01"},
        DateCase{"FirstPairsWithSixteenth", {2027, 1, 1}, SEMIMONTHLY, 2, "2027-01-16"},
        DateCase{"SixteenthPairsWithFirst", {2027, 1, 16}, SEMIMONTHLY, 2, "2027-02-01"},
        DateCase{"SixteenthThenSixteenth", {2027, 1, 16}, SEMIMONTHLY, 3, "2027-02-16"},
        DateCase{"TwentiethPairsWithFifth", {2027, 1, 20}, SEMIMONTHLY, 2, "2027-02-05"},
        DateCase{"ThirtyFirstPairsWithSixteenth", {2027, 1, 31}, SEMIMONTHLY, 2, "2027-02-16"},
        DateCase{"ThirtyFirstInFebruary", {2027, 1, 31}, SEMIMONTHLY, 3, "2027-02-28"},
        DateCase{"ThirtyFirstInMarch", {2027, 1, 31}, SEMIMONTHLY, 5, "2027-03-31"},
        DateCase{"FourteenthAndTwentyNinth", {2027, 1, 14}, SEMIMONTHLY, 2, "2027-01-29"},
        DateCase{"TwentyNinthInFebruary", {2027, 1, 14}, SEMIMONTHLY, 4, "2027-02-28"},
        DateCase{"TwentyNinthInALeapFebruary", {2028, 1, 14}, SEMIMONTHLY, 4, "2028-02-29"},
        DateCase{"FifteenthAndThirtieth", {2027, 1, 15}, SEMIMONTHLY, 2, "2027-01-30"},
        DateCase{"SemimonthlyYearOn", {2027, 1, 15}, SEMIMONTHLY, 25, "2028-01-15"},
        DateCase{"FortnightAcrossTheYear", {2027, 12, 25}, BIWEEKLY, 2, "2028-01-08"},
        DateCase{"FortnightOverALeapDay", {2028, 2, 22}, BIWEEKLY, 2, "2028-03-07"},
        DateCase{"WeekAcrossTheYear", {2027, 12, 25}, WEEKLY, 2, "2028-01-01"},
        DateCase{"FiftyThirdWeek", {2027, 1, 1}, WEEKLY, 53, "2027-12-31"},
        DateCase{"WeeksPastTheLastYear", {9999, 1, 1}, WEEKLY, 104, "10000-12-22"},
        DateCase{"FirstDayOfTheCalendar", {1, 1, 1}, WEEKLY, 1, "0001-01-01"}),
    [](const testing::TestParamInfo<DateCase>& info) { return info.param.name; });

// Each frequency from first days that matter, over four years: the count
// up to each day is the number of dates on or before it.
TEST(PaymentsThrough, CountsTheDatesUpToADay)
{
    // The first days sit where counting is hardest: a month's start, the 15th and the 16th, days
    // past the 28th that shorter months clamp, a leap day, and the last day before the non-leap
    // 1900.
    const Date firsts[] = {{2027, 1, 1},  {2027, 1, 15}, {2027, 1, 16}, {2027, 1, 29},
                           {2027, 1, 31}, {2028, 2, 29}, {2027, 3, 30}, {1899, 12, 31}};
    for (const Frequency frequency :
         {MONTHLY, SEMIMONTHLY, BIWEEKLY, WEEKLY, Frequency::AcceleratedBiweekly}) {
        for (const Date& first : firsts) {
            // payment is the lowest payment number whose date is still after day. Days only rise,
            // so it only moves forward and each date is computed about once.
            long long payment = 1;
            const long long firstDay = dayNumber(first);
            // The walk begins 40 days before the first payment, where the count must be 0, and
            // runs about four years on.
            for (long long day = firstDay - 40; day < firstDay + 4 * 366; ++day) {
                // Counting this way relies on the dates rising with the payment number; the loop
                // stops at the first date after day.
                while (dayNumber(paymentDate(first, frequency, payment)) <= day) {
                    ++payment;
                }
                // payment - 1 is then the number of dates on or before day, the figure
                // paymentsThrough must give. The message names the first date, the payments a year
                // and the day.
                ASSERT_EQ(paymentsThrough(first, frequency, dateOfDay(day)), payment - 1)
                    << dateText(first) << " " << paymentsPerYear(frequency) << " a year, on "
                    << dateText(dateOfDay(day));
            }
        }
    }
}

// Every day of the calendar once: the day number and back, in order.
TEST(DayNumber, RoundTripsEveryDayInOrder)
{
    // These anchors fix the scale: 1970-01-01 is day 0, so 2000-03-01 is 11017 and 0001-01-01 is
    // -719162.
    EXPECT_EQ(dayNumber({1970, 1, 1}), 0);
    EXPECT_EQ(dayNumber({2000, 3, 1}), 11017);
    EXPECT_EQ(dayNumber({1, 1, 1}), -719162);
    // expected goes up by one for each real date met, so consecutive dates must get consecutive
    // day numbers, with no gap from 0001-01-01 on.
    long long expected = dayNumber({1, 1, 1});
    for (int year = 1; year <= 10000; ++year) {
        for (int month = 1; month <= 12; ++month) {
            for (int day = 1; day <= 31; ++day) {
                Date date{year, month, day};
                // parseDate refuses a day that does not exist, such as 2027-02-30, so the loop can
                // try 31 days in every month. Year 10000 is not skipped here, but the checks below
                // leave it out, so expected ends one past 9999-12-31.
                if (!parseDate(dateText(date).c_str(), date) && year < 10000) {
                    continue;  // no such day
                }
                // dateOfDay must invert dayNumber: the day number counted so far turns back into
                // the same text.
                const Date back = dateOfDay(expected);
                if (year < 10000) {
                    ASSERT_EQ(dayNumber(date), expected) << dateText(date);
                    ASSERT_EQ(dateText(back), dateText(date));
                    ++expected;
                }
            }
        }
    }
    // The day after 9999-12-31 still converts, with a five-digit year.
    EXPECT_EQ(dateText(dateOfDay(expected)), "10000-01-01");
}

struct ParseCase {
    const char* text;
    bool valid;
};

class ParseDate : public testing::TestWithParam<ParseCase> {};

// An accepted text must come back from dateText unchanged, so only the zero-padded year-month-day
// form passes.
TEST_P(ParseDate, TakesRealCalendarDaysOnly)
{
    Date date{};
    EXPECT_EQ(parseDate(GetParam().text, date), GetParam().valid) << GetParam().text;
    if (GetParam().valid) {
        EXPECT_EQ(dateText(date), GetParam().text);
    }
}

// The refused rows cover days that do not exist, month 0 or 13, day 0, year 0000, fields without
// zero padding, another separator, a trailing space, a sign, a word and empty text.
INSTANTIATE_TEST_SUITE_P(
    Table, ParseDate,
    testing::Values(ParseCase{"2027-01-31", true}, ParseCase{"2028-02-29", true},
                    ParseCase{"2000-02-29", true}, ParseCase{"0001-01-01", true},
                    ParseCase{"9999-12-31", true}, ParseCase{"2027-02-29", false},
                    ParseCase{"1900-02-29", false}, ParseCase{"2027-02-30", false},
                    ParseCase{"2027-04-31", false}, ParseCase{"2027-13-01", false},
                    ParseCase{"2027-00-10", false}, ParseCase{"2027-01-00", false},
                    ParseCase{"0000-01-01", false}, ParseCase{"27-1-1", false},
                    ParseCase{"2027-1-01", false}, ParseCase{"2027/01/01", false},
                    ParseCase{"2027-01-01 ", false}, ParseCase{"+027-01-01", false},
                    ParseCase{"tomorrow", false}, ParseCase{"", false}));

// accelerated-biweekly counts 26 payments a year, the same as biweekly.
TEST(Frequency, NamesAndPaymentsAYear)
{
    const struct {
        const char* name;
        int perYear;
    } cases[] = {{"monthly", 12},
                 {"semimonthly", 24},
                 {"biweekly", 26},
                 {"weekly", 52},
                 {"accelerated-biweekly", 26}};
    for (const auto& c : cases) {
        Frequency frequency{};
        ASSERT_TRUE(parseFrequency(c.name, frequency)) << c.name;
        EXPECT_EQ(paymentsPerYear(frequency), c.perYear) << c.name;
    }
    Frequency frequency{};
    // Names must match exactly, case included: "Monthly", "bi-weekly" and the empty name are all
    // refused.
    for (const char* name : {"fortnightly", "Monthly", "", "bi-weekly"}) {
        EXPECT_FALSE(parseFrequency(name, frequency)) << name;
    }
}

}  // namespace
