// SPDX-License-Identifier: MIT
// What the calculator writes: the banner, the report, and the schedule as
// text or as CSV.
#ifndef MONTHLY_PAYMENT_REPORT_H
#define MONTHLY_PAYMENT_REPORT_H

#include "loan.h"
#include "output_check.h"
#include "schedule.h"

#include <string>
#include <vector>

void printBanner();
// The report's payment is named by how often it comes; with accelerated
// biweekly payments the half payment follows the monthly one.
// What the report shows beyond the loan's figures, each where there is one:
// the half payment of accelerated biweekly payments, the final payment of a
// term worked out from the payment, the annual percentage rate with fees.
struct ReportExtras {
    Cents halfPayment;
    const Amount* finalPayment;
    const Decimal* annualPercentageRate;
};
void printReport(const Loan& loan, Frequency frequency, const ReportExtras& extras);
void printClosingLine();

struct ScheduleForm {
    bool csv;
    bool extras;                  // with an Extra column
    const RowGrouping* grouping;  // rows of several payments, or null
    const char* periodHeader;     // "Month", "Period" or "Year"
    const Date* start;            // with a Date column from this first payment, or null
    Frequency frequency;
};

// What the note under the Total row speaks of.
struct NoteFacts {
    const Loan& loan;
    const ScheduleSummary& summary;
    int numberOfPayments;  // the schedule's
    bool recast;           // the payment drops after extras
    Frequency frequency;
    const Date* lastDate;                    // of the last payment, with dates
    const ScheduleSummary* withoutExtras;    // the same schedule without extras, or null
    const ScheduleSummary* monthlySchedule;  // for accelerated payments, or null
};

// The lines under the Total row that explain what a reader might not
// expect: when the loan is paid off, what extras or accelerated payments
// save, and totals that differ from the report's. Empty when there is
// nothing to say.
std::vector<std::string> scheduleNote(const NoteFacts& facts);

// The table a lender bills, one row a payment or a year, and (as text) the
// column sums and the note. Stops at the first failed write: the rest
// could not be seen. The text form needs the summary; CSV streams without
// it, and is false when a row turns out to leave 64-bit cents.
bool printSchedule(const ScheduleTerms& terms, const ScheduleSummary& summary,
                   const ScheduleForm& form, const std::vector<std::string>& note,
                   OutputCheck& output);

#endif
