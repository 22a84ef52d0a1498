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
void printReport(const Loan& loan);
void printClosingLine();

struct ScheduleForm {
    bool csv;
    bool yearly;
    bool extras;  // with an Extra column
};

// The lines under the Total row that explain what a reader might not
// expect: a loan paid off before its last month, what extras saved, and
// totals that differ from the report's. Empty when there is nothing to say.
// withoutExtras is the same loan's schedule without them, or null.
std::vector<std::string> scheduleNote(const Loan& loan, const ScheduleSummary& summary,
                                      const ScheduleSummary* withoutExtras);

// The table a lender bills, one row a month or a year, and (as text) the
// column sums and the note. Stops at the first failed write: the rest
// could not be seen.
void printSchedule(const ScheduleTerms& terms, const ScheduleSummary& summary,
                   const ScheduleForm& form, const std::vector<std::string>& note,
                   OutputCheck& output);

#endif
