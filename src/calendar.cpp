// SPDX-License-Identifier: MIT
#include "calendar.h"

#include <algorithm>
#include <cstring>

namespace {

const int MONTHS_IN_YEAR = 12;
const int SEMIMONTHLY_GAP = 15;  // days between a month's two payments
const int DAYS_IN_WEEK = 7;
const int WEEKS_IN_YEAR = 52;    // as lenders count weekly payments
const int DAYS_IN_ERA = 146097;  // 400 Gregorian years
const int YEARS_IN_ERA = 400;
// Days from 0000-03-01 to 1970-01-01.
const int EPOCH_SHIFT = 719468;
const int MARCH = 3;
const int DECIMAL_BASE = 10;

const int YEARS_IN_CENTURY = 100;

bool isLeapYear(long long year)
{
    // Gregorian rule: 1900 is no leap year, since it divides by 100 but not by 400, while 2000 is
    // one.
    return year % 4 == 0 && (year % YEARS_IN_CENTURY != 0 || year % YEARS_IN_ERA == 0);
}

int daysInMonth(long long year, int month)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month must be 1 to 12; February gains a day in leap years.
    return days[month - 1] + (month == 2 && isLeapYear(year) ? 1 : 0);
}

// Months since January of year 0.
long long monthIndex(const Date& date)
{
    // 2024-03 gives 2024 * 12 + 3 - 1 = 24290.
    return static_cast<long long>(date.year) * MONTHS_IN_YEAR + date.month - 1;
}

// The day in the month `index` counts, or its last day when it is shorter.
Date dayInMonth(long long index, int day)
{
    // This reverses monthIndex for a non-negative index: 24290 gives year 2024, month 3. A day of
    // 31 in February 2023 becomes 28.
    const auto year = static_cast<int>(index / MONTHS_IN_YEAR);
    const int month = static_cast<int>(index % MONTHS_IN_YEAR) + 1;
    return Date{year, month, std::min(day, daysInMonth(year, month))};
}

// The semimonthly pair of the first payment's day: the earlier and the
// later day of each month.
void semimonthlyDays(int firstDay, int& earlier, int& later)
{
    // A first day of 10 gives 10 and 25, and 20 gives 5 and 20. A first day of 31 gives 16 and 31,
    // and dayInMonth later cuts 31 to the end of short months.
    earlier = firstDay <= SEMIMONTHLY_GAP ? firstDay : firstDay - SEMIMONTHLY_GAP;
    later = earlier + SEMIMONTHLY_GAP;
}

int daysBetweenPayments(Frequency frequency)
{
    // Weekly steps 7 days and every other frequency 14; the callers reach this only for weekly and
    // the two biweekly kinds.
    return frequency == Frequency::Weekly ? DAYS_IN_WEEK : 2 * DAYS_IN_WEEK;
}

int digitsAt(const char* text, int count)
{
    int value = 0;
    for (int i = 0; i < count; ++i) {
        if (text[i] < '0' || text[i] > '9') {
            // A non-digit gives -1, which parseDate's range checks then reject.
            return -1;
        }
        value = value * DECIMAL_BASE + (text[i] - '0');
    }
    return value;
}

}  // namespace

int paymentsPerYear(Frequency frequency)
{
    switch (frequency) {
    case Frequency::Monthly:
        return MONTHS_IN_YEAR;
    case Frequency::Semimonthly:
        return 2 * MONTHS_IN_YEAR;
    case Frequency::Weekly:
        return WEEKS_IN_YEAR;
    case Frequency::Biweekly:
    case Frequency::AcceleratedBiweekly:
        break;
    }
    // Both biweekly kinds make 26 payments a year.
    return WEEKS_IN_YEAR / 2;
}

bool parseFrequency(const char* text, Frequency& frequency)
{
    static const struct {
        const char* name;
        Frequency frequency;
    } names[] = {{"monthly", Frequency::Monthly},
                 {"semimonthly", Frequency::Semimonthly},
                 {"biweekly", Frequency::Biweekly},
                 {"weekly", Frequency::Weekly},
                 {"accelerated-biweekly", Frequency::AcceleratedBiweekly}};
    // The match is exact and case-sensitive; frequency is left untouched when no name matches.
    for (const auto& name : names) {
        if (std::strcmp(text, name.name) == 0) {
            frequency = name.frequency;
            return true;
        }
    }
    return false;
}

bool parseDate(const char* text, Date& date)
{
    // YYYY-MM-DD: where each field starts, and its digits.
    const int yearDigits = 4;
    const int monthAt = yearDigits + 1;
    const int dayAt = monthAt + 3;
    const int dateLength = dayAt + 2;
    // Only the shape is checked here: exactly ten characters, with dashes at offsets 4 and 7.
    if (std::strlen(text) != dateLength || text[monthAt - 1] != '-' || text[dayAt - 1] != '-') {
        return false;
    }
    // date is assigned even when the range check below fails. "2024-02-30" passes the shape but
    // fails here, since February 2024 has 29 days.
    date = Date{digitsAt(text, yearDigits), digitsAt(text + monthAt, 2), digitsAt(text + dayAt, 2)};
    return date.year >= 1 && date.month >= 1 && date.month <= MONTHS_IN_YEAR && date.day >= 1 &&
           date.day <= daysInMonth(date.year, date.month);
}

// Howard Hinnant's days-from-civil: years counted from March, so that the
// leap day ends a year, in eras of 400 years.
long long dayNumber(const Date& date)
{
    // January and February count as part of the previous year, so the leap day is the last day of
    // a year.
    const long long year = date.year - (date.month < MARCH ? 1 : 0);
    const long long era = (year >= 0 ? year : year - (YEARS_IN_ERA - 1)) / YEARS_IN_ERA;
    const long long yearOfEra = year - era * YEARS_IN_ERA;
    const int monthFromMarch = date.month >= MARCH ? date.month - MARCH : date.month + 9;
    // (153 * m + 2) / 5 gives the days from March 1 to the start of month m: 31 for April (m = 1)
    // and 337 for February (m = 11).
    const long long dayOfYear = (153 * monthFromMarch + 2) / 5 + date.day - 1;
    const long long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // 1970-01-01 gives era 4, dayOfEra 135080, and 584388 + 135080 - 719468 = 0.
    return era * DAYS_IN_ERA + dayOfEra - EPOCH_SHIFT;
}

Date dateOfDay(long long day)
{
    const long long shifted = day + EPOCH_SHIFT;
    // This inverts dayNumber; the era is rounded toward negative infinity for days before
    // 0000-03-01.
    const long long era = (shifted >= 0 ? shifted : shifted - (DAYS_IN_ERA - 1)) / DAYS_IN_ERA;
    const long long dayOfEra = shifted - era * DAYS_IN_ERA;
    const long long yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / (DAYS_IN_ERA - 1)) / 365;
    const long long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const long long monthFromMarch = (5 * dayOfYear + 2) / 153;
    const auto dayOfMonth = static_cast<int>(dayOfYear - (153 * monthFromMarch + 2) / 5 + 1);
    const auto month =
        static_cast<int>(monthFromMarch < 10 ? monthFromMarch + MARCH : monthFromMarch - 9);
    // January and February belong to the next civil year.
    const long long year = yearOfEra + era * YEARS_IN_ERA + (month < MARCH ? 1 : 0);
    return Date{static_cast<int>(year), month, dayOfMonth};
}

Date paymentDate(const Date& first, Frequency frequency, long long payment)
{
    // Payments are counted from 1, and payment 1 falls on first itself.
    const long long index = payment - 1;
    switch (frequency) {
    case Frequency::Monthly:
        // From a first payment on 2024-01-31, payment 2 falls on 2024-02-29.
        return dayInMonth(monthIndex(first) + index, first.day);
    case Frequency::Semimonthly: {
        int earlier = 0;
        int later = 0;
        semimonthlyDays(first.day, earlier, later);
        // Counted from the first's month, payments alternate between the
        // first's day and its partner.
        const bool firstIsEarlier = first.day == earlier;
        // With a first day of 20 (pair 5 and 20): index 0 gives the 20th of first's month, and
        // index 1 gives the 5th of the next month.
        const long long months = firstIsEarlier ? index / 2 : (index + 1) / 2;
        const bool onEarlier = (index % 2 == 0) == firstIsEarlier;
        return dayInMonth(monthIndex(first) + months, onEarlier ? earlier : later);
    }
    case Frequency::Biweekly:
    case Frequency::Weekly:
    case Frequency::AcceleratedBiweekly:
        break;
    }
    // Weekly and both biweekly kinds step a fixed number of days from first.
    return dateOfDay(dayNumber(first) + index * daysBetweenPayments(frequency));
}

long long paymentsThrough(const Date& first, Frequency frequency, const Date& date)
{
    const long long months = monthIndex(date) - monthIndex(first);
    switch (frequency) {
    case Frequency::Monthly:
        if (months < 0) {
            return 0;
        }
        // Every earlier month's payment, and this month's if it has come.
        return months + (dayInMonth(monthIndex(date), first.day).day <= date.day ? 1 : 0);
    case Frequency::Semimonthly: {
        if (months < 0) {
            return 0;
        }
        int earlier = 0;
        int later = 0;
        semimonthlyDays(first.day, earlier, later);
        // The later day is clipped for short months, so a 31 still falls due on a 30-day month's
        // last day.
        const int dueThisMonth = (earlier <= date.day ? 1 : 0) +
                                 (dayInMonth(monthIndex(date), later).day <= date.day ? 1 : 0);
        // A first payment on the later day has no earlier one in its month.
        const long long beforeFirst = first.day == earlier ? 0 : 1;
        // First 2024-01-20 through 2024-01-10 gives 0 + 1 - 1 = 0, and through 2024-01-20 gives 1.
        // The max keeps the result from going below zero.
        return std::max(0LL, 2 * months + dueThisMonth - beforeFirst);
    }
    case Frequency::Biweekly:
    case Frequency::Weekly:
    case Frequency::AcceleratedBiweekly:
        break;
    }
    const long long days = dayNumber(date) - dayNumber(first);
    // First itself counts: weekly, 13 days after first gives 13 / 7 + 1 = 2.
    return days < 0 ? 0 : days / daysBetweenPayments(frequency) + 1;
}

int formatDate(const Date& date, char* text)
{
    // The year's digits, at least four, then -MM-DD.
    char year[DATE_TEXT_SIZE];
    int length = 0;
    // Digits come least significant first and are reversed into text; zeros pad the year to four
    // digits, so year 12 gives "0012".
    for (int rest = date.year; rest > 0 || length < 4; rest /= DECIMAL_BASE) {
        year[length++] = static_cast<char>('0' + rest % DECIMAL_BASE);
    }
    std::reverse_copy(year, year + length, text);
    const int fields[] = {date.month, date.day};
    for (const int field : fields) {
        text[length++] = '-';
        // The month and day are written as two digits each; no NUL is written, and the returned
        // length is the text's end.
        text[length++] = static_cast<char>('0' + field / DECIMAL_BASE);
        text[length++] = static_cast<char>('0' + field % DECIMAL_BASE);
    }
    return length;
}

std::string dateText(const Date& date)
{
    char text[DATE_TEXT_SIZE];
    // The text ends at the returned length, since formatDate writes no NUL.
    return std::string(text, static_cast<std::size_t>(formatDate(date, text)));
}
