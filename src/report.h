// SPDX-License-Identifier: MIT
// What the calculator writes: the banner, the report, and the schedule as
// text or as CSV.
#ifndef MONTHLY_PAYMENT_REPORT_H
#define MONTHLY_PAYMENT_REPORT_H

#include "output_check.h"
#include "plan.h"

#include <string>
#include <vector>

// The title, and the heading of the questions when there are any.
void printBanner(bool questions);
// The report of the plan's loan: its payment named by how often it comes,
// the half payment of accelerated biweekly payments after the monthly one,
// the final payment of a term worked out from the payment and the annual
// percentage rate with fees, each where there is one.
void printReport(const Plan& plan);
void printClosingLine();

// The lines under the Total row that explain what a reader might not
// expect: when the loan is paid off, what extras or accelerated payments
// save, and totals that differ from the report's. Empty when there is
// nothing to say.
std::vector<std::string> scheduleNote(const Plan& plan);

// The table a lender bills, one row a payment or a year, and (as text) the
// column sums and the note. Stops at the first failed write: the rest
// could not be seen. The text form needs the summary; CSV streams without
// it, and is refused after the rows written when a row turns out to leave
// 64-bit cents or its years take too many steps.
Refused printSchedule(const Plan& plan, OutputCheck& output);

#endif
