// SPDX-License-Identifier: MIT
// The dates payments fall on: calendar days of the proleptic Gregorian
// calendar, no time zones, and how often payments come.
#ifndef MONTHLY_PAYMENT_CALENDAR_H
#define MONTHLY_PAYMENT_CALENDAR_H

#include <string>

enum class Frequency { Monthly, Semimonthly, Biweekly, Weekly, AcceleratedBiweekly };

// 12, 24, 26 or 52; accelerated biweekly payments come 26 times a year.
int paymentsPerYear(Frequency frequency);

// "monthly", "semimonthly", "biweekly", "weekly" or "accelerated-biweekly";
// false for anything else.
bool parseFrequency(const char* text, Frequency& frequency);

struct Date {
    int year;  // 1 to 9999 as typed; later dates can be worked out
    int month;
    int day;
};

const Date LAST_DATE = {9999, 12, 31};

// YYYY-MM-DD, a real calendar day from 0001-01-01 to 9999-12-31.
bool parseDate(const char* text, Date& date);

// Days since 1970-01-01, and back.
long long dayNumber(const Date& date);
Date dateOfDay(long long day);

// The date of payment `payment` (from 1) when the first falls on `first`.
// Monthly: the first's day of each month, or the month's last day when it
// is shorter. Semimonthly: two days 15 apart, the first's and the other,
// the later one on the month's last day when it is shorter. Biweekly and
// weekly: every 14 and 7 days.
Date paymentDate(const Date& first, Frequency frequency, long long payment);

// How many payments fall on or before `date`.
long long paymentsThrough(const Date& first, Frequency frequency, const Date& date);

// "2027-01-31", the year with at least four digits; returns the length.
// text holds at least DATE_TEXT_SIZE bytes and gets no NUL.
const int DATE_TEXT_SIZE = 16;
int formatDate(const Date& date, char* text);
std::string dateText(const Date& date);

#endif
