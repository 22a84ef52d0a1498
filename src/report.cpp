// SPDX-License-Identifier: MIT
#include "report.h"

#include "Console_IO_Utility.h"

#include <string>

const int TWO_DIGITS = 2;
const int TWO_ENDLINES = 2;
const char PERCENT_CHAR = '%';

namespace {

// Below this many cents the double nearest cents / 100 prints those cents
// back with two decimals.
const Cents DOUBLE_EXACT_CENTS = 1000000000000000;
const double CENTS_PER_UNIT = 100.0;

// Columns after the first are right-justified with their two spaces of
// separation in front, which adds nothing at the line's end.
const int COLUMN_GAP = 2;

void printMoney(const Amount& amount)
{
    Cents cents = 0;
    if (amount.toCents(cents) && cents < DOUBLE_EXACT_CENTS && cents > -DOUBLE_EXACT_CENTS) {
        printDouble(static_cast<double>(cents) / CENTS_PER_UNIT, TWO_DIGITS);
    } else {
        printString(amount.text().c_str());
    }
}

// An empty line, then the label; the value follows on the same line.
void printReportLabel(const char* label)
{
    printEndline();
    printEndline();
    printString(label);
}

void printAmount(const char* label, const Amount& amount)
{
    printReportLabel(label);
    printMoney(amount);
}

// A column after the first: after a comma in CSV, else right-justified
// behind its gap.
void printField(const char* text, int width, bool csv)
{
    if (csv) {
        printCharacter(',');
        printString(text);
    } else {
        printStringJustified(text, width + COLUMN_GAP, "RIGHT");
    }
}

void printCell(Cents cents, int width, bool csv)
{
    char text[CENTS_TEXT_SIZE + 1];
    text[formatCents(cents, text)] = '\0';
    printField(text, width, csv);
}

void printRow(const ScheduleRow& row, const ScheduleWidths& widths, const ScheduleForm& form)
{
    if (form.csv) {
        printInteger(row.period);
    } else {
        printIntegerJustified(row.period, widths.period, "RIGHT");
    }
    printCell(row.payment, widths.payment, form.csv);
    if (form.extras) {
        printCell(row.extra, widths.extra, form.csv);
    }
    printCell(row.interest, widths.interest, form.csv);
    printCell(row.principalPart, widths.principal, form.csv);
    printCell(row.balance, widths.balance, form.csv);
    printEndline();
}

void printHeader(const ScheduleWidths& widths, const ScheduleForm& form)
{
    const char* const period = form.yearly ? "Year" : "Month";
    if (form.csv) {
        printString(period);
    } else {
        printStringJustified(period, widths.period, "RIGHT");
    }
    printField("Payment", widths.payment, form.csv);
    if (form.extras) {
        printField("Extra", widths.extra, form.csv);
    }
    printField("Interest", widths.interest, form.csv);
    printField("Principal", widths.principal, form.csv);
    printField("Balance", widths.balance, form.csv);
    printEndline();
}

void printTotals(const ScheduleRow& totals, const ScheduleWidths& widths, const ScheduleForm& form)
{
    printStringJustified("Total", widths.period, "RIGHT");
    printCell(totals.payment, widths.payment, false);
    if (form.extras) {
        printCell(totals.extra, widths.extra, false);
    }
    printCell(totals.interest, widths.interest, false);
    printCell(totals.principalPart, widths.principal, false);
}

bool sameCents(const Amount& amount, Cents cents)
{
    Cents own = 0;
    return amount.toCents(own) && own == cents;
}

}  // namespace

void printBanner()
{
    printEndline();
    printString("Monthly Payment Calculator");
    printEndline();
    printString("==========================");
    printEndlines(TWO_ENDLINES);
    printString("Data Entry");
    printEndline();
    printString("----------");
    printEndlines(TWO_ENDLINES);
}

void printReport(const Loan& loan)
{
    printEndline();
    printString("Calculation Results");
    printEndline();
    printString("-------------------");
    printAmount("Total Principal       : $", loan.principal);
    printAmount("Down Payment          : $", loan.downPayment);
    printReportLabel("Annual Interest Rate  : ");
    printMoney(loan.annualRate);
    printCharacter(PERCENT_CHAR);
    printReportLabel("Number of Payments    : ");
    printInteger(loan.numberOfPayments);
    printAmount("Monthly Payment       : $", loan.monthlyPayment);
    printAmount("Total Interest Paid   : $", loan.totalInterest);
    printAmount("Total Cost of Loan    : $", loan.totalCost);
    printAmount("Total Purchase Price  : $", loan.totalPurchasePrice);
}

void printClosingLine()
{
    printEndline();
    printEndline();
    printString("End Program");
    printEndline();
}

std::vector<std::string> scheduleNote(const Loan& loan, const ScheduleSummary& summary,
                                      const ScheduleSummary* withoutExtras)
{
    const std::string payments = std::to_string(loan.numberOfPayments);
    std::vector<std::string> note;
    if (summary.lastMonth < loan.numberOfPayments || withoutExtras != nullptr) {
        note.push_back("The loan is paid off in month " + std::to_string(summary.lastMonth) +
                       " of " + payments + ".");
    }
    if (withoutExtras != nullptr) {
        const Cents saved = withoutExtras->totals.interest - summary.totals.interest;
        note.push_back(
            saved >= 0 ? "The extra payments save " + Amount(saved).text() + " in interest."
                       : "The extra payments cost " + Amount(-saved).text() + " more in interest.");
    }
    if (withoutExtras != nullptr || !sameCents(loan.totalCost, summary.totals.payment) ||
        !sameCents(loan.totalInterest, summary.totals.interest)) {
        const std::string report =
            "The report's totals are " + payments + " payments of the exact monthly payment";
        if (withoutExtras != nullptr) {
            note.push_back(report + ", without");
            note.emplace_back("extras; the schedule's are the whole cents paid.");
        } else {
            note.push_back(report + ";");
            note.emplace_back("the schedule's are the whole cents paid.");
        }
    }
    return note;
}

void printSchedule(const ScheduleTerms& terms, const ScheduleSummary& summary,
                   const ScheduleForm& form, const std::vector<std::string>& note,
                   OutputCheck& output)
{
    const ScheduleWidths widths = computeScheduleWidths(summary, form.yearly ? "Year" : "Month");
    if (!form.csv) {
        printEndline();
        printEndline();
        printString(form.yearly ? "Payment Schedule by Year" : "Payment Schedule");
        printEndline();
        printString(form.yearly ? "------------------------" : "----------------");
        printEndlines(TWO_ENDLINES);
    }
    printHeader(widths, form);
    ScheduleWalk walk(terms);
    const int monthsPerRow = form.yearly ? MONTHS_IN_YEAR : 1;
    for (int period = 1; !walk.paidOff(); ++period) {
        ScheduleRow row{};
        walk.walk(monthsPerRow, row, nullptr);  // fits: the summary walked it through
        row.period = period;
        printRow(row, widths, form);
        if (output.failed()) {
            return;
        }
    }
    if (form.csv) {
        return;
    }
    printTotals(summary.totals, widths, form);
    if (!note.empty()) {
        printEndline();
        for (const std::string& line : note) {
            printEndline();
            printString(line.c_str());
        }
    }
}
