// SPDX-License-Identifier: MIT
#include "report.h"

#include "Console_IO_Utility.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>

// Decimals for every money value printed through printDouble.
const int TWO_DIGITS = 2;
// Two line ends in a row: one ends the current line, the second leaves it followed by an empty
// one.
const int TWO_ENDLINES = 2;
// Written after each rate's text, which carries no sign of its own.
const char PERCENT_CHAR = '%';

namespace {

// Below this many cents the double nearest cents / 100 prints those cents
// back with two decimals.
const Cents DOUBLE_EXACT_CENTS = 1000000000000000;
// Divides whole cents into dollars for printDouble: 123456 cents becomes 1234.56.
const double CENTS_PER_UNIT = 100.0;

// Columns after the first are right-justified with their two spaces of
// separation in front, which adds nothing at the line's end.
const int COLUMN_GAP = 2;

// Money within the exact range prints as a double with two decimals. Otherwise, or when the amount
// has no cents form (toCents false), it prints the amount's own text, so a huge value still shows
// its digits.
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
    // The first line end closes whatever line is open; the second leaves the empty line before the
    // label.
    printEndline();
    printEndline();
    printString(label);
}

// A report line: label, then the amount right after the label's "$".
void printAmount(const char* label, const Amount& amount)
{
    printReportLabel(label);
    printMoney(amount);
}

// A column after the first: after a comma in CSV, else right-justified
// behind its gap.
void printField(const char* text, int width, bool csv)
{
    // CSV puts the comma before each later field, so the row's first column, printed without one,
    // has no leading comma; the width goes unused.
    if (csv) {
        printCharacter(',');
        printString(text);
    } else {
        // The gap is added to the width, so even the widest entry keeps two spaces before it. With
        // width 8, "Payment" (7 characters) is printed in a field of 10, behind three spaces.
        printStringJustified(text, width + COLUMN_GAP, "RIGHT");
    }
}

void printCell(Cents cents, int width, bool csv)
{
    // formatCents returns the count of characters it wrote, without a terminator, so the text is
    // ended at that index before printing.
    char text[CENTS_TEXT_SIZE + 1];
    text[formatCents(cents, text)] = '\0';
    printField(text, width, csv);
}

// The columns of the schedule's rows.
struct Columns {
    bool csv;
    bool extras;               // with an Extra column
    const char* periodHeader;  // "Month", "Period" or "Year"
    const Date* start;         // with a Date column from this first payment, or null
    // Used with start to date each row's payment.
    Frequency frequency;
    const PaymentCosts* costs;           // with the costs of each row and its total, or null
    const PaymentChanges* rates;         // with each payment's rate, where it changes, or null
    // Index 0 is the rate the loan starts at; index i + 1 is steps[i]'s. RateFields depends on
    // this offset.
    std::vector<std::string> rateTexts;  // the first rate's, then each step's
    // The widest of "Rate" and every rate text, so that all rows line up under the header.
    int rateWidth;
};

// A date is as wide as its header's column.
const int DATE_WIDTH = 10;

// The costs of the row's payments, first to last: text shows them
// together, CSV each one asked for; then the row's total.
void printCosts(const ScheduleRow& row, long long first, long long last,
                const ScheduleWidths& widths, const Columns& form)
{
    // In CSV each cost asked for gets its own column, summed by costsOver over the row's payments.
    // A yearly row therefore shows the year's tax, insurance and so on, in the same order as the
    // header's cost columns.
    if (form.csv) {
        const PaymentCosts& costs = *form.costs;
        const CostSums sums = costsOver(costs, first, last);
        const std::pair<bool, WideCents> parts[] = {
            {costs.tax.has_value(), sums.tax},
            {costs.insurance.has_value(), sums.insurance},
            {costs.dues.has_value(), sums.dues},
            {costs.mortgageInsurance.has_value(), sums.mortgageInsurance}};
        for (const auto& [given, sum] : parts) {
            if (given) {
                // Width 0 is ignored in CSV.
                printCell(static_cast<Cents>(sum), 0, true);
            }
        }
    } else {
        // Text shows one combined Costs column taken from the row.
        printCell(row.costs, widths.costs, false);
    }
    // The row's total follows the costs in both forms.
    printCell(row.total, widths.total, form.csv);
}

// The rate's field and the payment's cell, written at once: a column more
// costs its bytes, not another write.
void printRateAndPayment(const std::string& rate, Cents payment, int width, bool csv)
{
    // Room for the rate's field (at most a cent text and a gap), the payment's padding and text,
    // and the terminator.
    char cell[2 * CENTS_TEXT_SIZE + 2 * COLUMN_GAP + 1];
    char text[CENTS_TEXT_SIZE];
    const auto length = static_cast<std::size_t>(formatCents(payment, text));
    // Padding is one comma in CSV. In text it is the spaces that right-justify the payment in
    // width plus the gap: a 7-character payment in width 9 gets 2 + 2 = 4 spaces.
    const std::size_t padding =
        csv ? 1
            : static_cast<std::size_t>(std::max(width, static_cast<int>(length))) - length +
                  COLUMN_GAP;
    // A rate field too long for the buffer is written on its own, followed by the ordinary payment
    // cell, in two writes.
    if (rate.size() + padding + length >= sizeof cell) {
        printString(rate.c_str());
        printCell(payment, width, csv);
        return;
    }
    // std::copy and std::fill_n each return the position after what they wrote, so the pieces
    // follow one another in the buffer.
    char* at = std::copy(rate.begin(), rate.end(), cell);
    at = csv ? std::fill_n(at, 1, ',') : std::fill_n(at, padding, ' ');
    at = std::copy(text, text + length, at);
    *at = '\0';
    printString(cell);
}

// A row of payments first to last; `rate` is its rate's field as written,
// with its separation.
void printRow(const ScheduleRow& row, long long first, long long last, const ScheduleWidths& widths,
              const Columns& form, const std::string& rate)
{
    // The first column never has a separator before it.
    if (form.csv) {
        printInteger(row.period);
    } else {
        printIntegerJustified(row.period, widths.period, "RIGHT");
    }
    if (form.start != nullptr) {
        char text[DATE_TEXT_SIZE + 1];
        // The date is found from the first payment's date, the frequency and the row's period
        // number.
        text[formatDate(paymentDate(*form.start, form.frequency, row.period), text)] = '\0';
        printField(text, DATE_WIDTH, form.csv);
    }
    // With a Rate column, the rate's field and the payment go out in one write.
    if (form.rates != nullptr) {
        printRateAndPayment(rate, row.payment, widths.payment, form.csv);
    } else {
        printCell(row.payment, widths.payment, form.csv);
    }
    if (form.extras) {
        printCell(row.extra, widths.extra, form.csv);
    }
    printCell(row.interest, widths.interest, form.csv);
    printCell(row.principalPart, widths.principal, form.csv);
    printCell(row.balance, widths.balance, form.csv);
    if (form.costs != nullptr) {
        printCosts(row, first, last, widths, form);
    }
    printEndline();
}

// The columns come in the order printRow writes them; a column added to one must be added to the
// other and to printTotals.
void printHeader(const ScheduleWidths& widths, const Columns& form)
{
    if (form.csv) {
        printString(form.periodHeader);
    } else {
        printStringJustified(form.periodHeader, widths.period, "RIGHT");
    }
    if (form.start != nullptr) {
        printField("Date", DATE_WIDTH, form.csv);
    }
    if (form.rates != nullptr) {
        printField("Rate", form.rateWidth, form.csv);
    }
    printField("Payment", widths.payment, form.csv);
    if (form.extras) {
        printField("Extra", widths.extra, form.csv);
    }
    printField("Interest", widths.interest, form.csv);
    printField("Principal", widths.principal, form.csv);
    printField("Balance", widths.balance, form.csv);
    // CSV gives each cost asked for its own column, in the order printCosts writes the sums; text
    // shows one Costs column.
    if (form.costs != nullptr && form.csv) {
        const std::pair<bool, const char*> headers[] = {
            {form.costs->tax.has_value(), "Tax"},
            {form.costs->insurance.has_value(), "Insurance"},
            {form.costs->dues.has_value(), "HOA"},
            {form.costs->mortgageInsurance.has_value(), "PMI"}};
        for (const auto& [given, header] : headers) {
            if (given) {
                printField(header, 0, true);
            }
        }
    } else if (form.costs != nullptr) {
        printField("Costs", widths.costs, false);
    }
    if (form.costs != nullptr) {
        printField("Total", widths.total, form.csv);
    }
    printEndline();
}

// Used only for text, because printSchedule returns before this under CSV. Empty fields under
// Date, Rate and Balance keep the sums under their columns. The line is not ended here.
void printTotals(const ScheduleRow& totals, const ScheduleWidths& widths, const Columns& form)
{
    printStringJustified("Total", widths.period, "RIGHT");
    if (form.start != nullptr) {
        printField("", DATE_WIDTH, false);
    }
    if (form.rates != nullptr) {
        printField("", form.rateWidth, false);
    }
    printCell(totals.payment, widths.payment, false);
    if (form.extras) {
        printCell(totals.extra, widths.extra, false);
    }
    printCell(totals.interest, widths.interest, false);
    printCell(totals.principalPart, widths.principal, false);
    if (form.costs != nullptr) {
        // The balance has no sum.
        printField("", widths.balance, false);
        printCell(totals.costs, widths.costs, false);
        printCell(totals.total, widths.total, false);
    }
}

// How the report labels a payment of this frequency, its caption padded as
// the others are, and how the note names it.
struct PaymentNames {
    const char* label;
    const char* name;
    const char* housingLabel;  // the payment with its costs
};

PaymentNames paymentNames(Frequency frequency)
{
    // Monthly and accelerated biweekly share the monthly names; printReport adds the biweekly line
    // for the accelerated half payment.
    switch (frequency) {
    case Frequency::Semimonthly:
        return {"Semimonthly Payment   : $", "semimonthly", "Semimonthly Housing   : $"};
    case Frequency::Biweekly:
        return {"Biweekly Payment      : $", "biweekly", "Biweekly Housing Cost : $"};
    case Frequency::Weekly:
        return {"Weekly Payment        : $", "weekly", "Weekly Housing Cost   : $"};
    case Frequency::Monthly:
    case Frequency::AcceleratedBiweekly:
        break;
    }
    return {"Monthly Payment       : $", "monthly", "Monthly Housing Cost  : $"};
}

// Each later regular payment, from the payment it starts with, at its
// rate, and the balloon with the payment it is due with.
void printPaymentChanges(const Plan& plan)
{
    // A line a change, written at once: a long list of them costs no more
    // than its bytes.
    const std::size_t labelWidth = 22;
    // Each line opens with two line ends, as printReportLabel does. The label is padded to 24
    // characters counting those two, so its ": $" lines up with the 22-character labels: "From
    // Payment 13" gets 7 spaces. The std::min leaves a longer label unpadded instead of wrapping
    // the count.
    for (const PaymentChange& change : plan.paymentChanges) {
        std::string line = "\n\nFrom Payment " + std::to_string(change.first);
        line.append(labelWidth + 2 - std::min(labelWidth + 2, line.size()), ' ');
        char amount[CENTS_TEXT_SIZE];
        // Only the characters formatCents reports are appended, so no terminator is needed.
        line.append(": $").append(amount,
                                  static_cast<std::size_t>(formatCents(change.payment, amount)));
        line.append(" at ").append(rateText(change.annualRate)).append(1, PERCENT_CHAR);
        printString(line.c_str());
    }
    // The balloon is said to be due with the last of the loan's payments.
    if (plan.balloon) {
        printAmount("Balloon Payment       : $", Amount(*plan.balloon));
        printString(", payment ");
        printInteger(plan.loan.numberOfPayments);
    }
}

// Each cost asked for, what the first payment comes to with them, and how
// long mortgage insurance is charged.
void printHousing(const Housing& housing, Frequency frequency)
{
    const PaymentCosts& costs = housing.costs;
    if (costs.tax) {
        printAmount("Property Tax          : $", Amount(*costs.tax));
    }
    if (costs.insurance) {
        printAmount("Home Insurance        : $", Amount(*costs.insurance));
    }
    if (costs.mortgageInsurance) {
        // When mortgageInsuranceLast is 0 the insurance is never charged, so it is shown as 0.
        printAmount("Mortgage Insurance    : $",
                    Amount(costs.mortgageInsuranceLast > 0 ? *costs.mortgageInsurance : 0));
    }
    if (costs.dues) {
        printAmount("HOA Dues              : $", Amount(*costs.dues));
    }
    // Accelerated biweekly takes the biweekly housing label, because paymentNames would otherwise
    // give it the monthly one.
    const Frequency walked =
        frequency == Frequency::AcceleratedBiweekly ? Frequency::Biweekly : frequency;
    printAmount(paymentNames(walked).housingLabel, Amount(housing.total));
    if (!costs.mortgageInsurance) {
        return;
    }
    printReportLabel("PMI Charged Through   : ");
    // A last payment of 0 means no payment carries mortgage insurance.
    if (costs.mortgageInsuranceLast == 0) {
        printString("none, the loan is at most 78% of the price");
        return;
    }
    printString("payment ");
    printInteger(costs.mortgageInsuranceLast);
    // The date appears only when the plan has one for the end of the insurance.
    if (housing.mortgageInsuranceEnds) {
        printString(", ");
        printString(dateText(*housing.mortgageInsuranceEnds).c_str());
    }
}

// False when the amount has no cents form, so the note treats such totals as differing.
bool sameCents(const Amount& amount, Cents cents)
{
    Cents own = 0;
    return amount.toCents(own) && own == cents;
}

}  // namespace

// Without questions the banner alone is printed, with its line ended; with them a Data Entry
// heading follows, and an empty line after it.
void printBanner(bool questions)
{
    printEndline();
    printString("Monthly Payment Calculator");
    printEndline();
    printString("==========================");
    if (!questions) {
        printEndline();
        return;
    }
    printEndlines(TWO_ENDLINES);
    printString("Data Entry");
    printEndline();
    printString("----------");
    printEndlines(TWO_ENDLINES);
}

void printReport(const Plan& plan)
{
    const Loan& loan = plan.loan;
    printEndline();
    printString("Calculation Results");
    printEndline();
    printString("-------------------");
    // The price appears only when it was worked out from the replies, rounded to cents for
    // printing.
    if (plan.priceWorkedOut) {
        printAmount("Purchase Price        : $", roundToCents(plan.purchasePrice));
    }
    printAmount("Total Principal       : $", loan.principal);
    printAmount("Down Payment          : $", loan.downPayment);
    printReportLabel("Annual Interest Rate  : ");
    printString(rateText(loan.annualRate).c_str());
    printCharacter(PERCENT_CHAR);
    // The APR line appears only when the plan has one.
    if (plan.annualPercentageRate) {
        printReportLabel("Annual Percentage Rate: ");
        printString(rateText(*plan.annualPercentageRate).c_str());
        printCharacter(PERCENT_CHAR);
    }
    printReportLabel("Number of Payments    : ");
    printInteger(loan.numberOfPayments);
    printAmount(paymentNames(plan.frequency).label, loan.monthlyPayment);
    // Accelerated biweekly shows the monthly payment and then its half, paid every two weeks,
    // under the biweekly label.
    if (plan.frequency == Frequency::AcceleratedBiweekly) {
        printAmount(paymentNames(Frequency::Biweekly).label, plan.halfPayment);
    }
    if (plan.finalPayment) {
        printAmount("Final Payment         : $", *plan.finalPayment);
    }
    printPaymentChanges(plan);
    if (plan.housing) {
        printHousing(*plan.housing, plan.frequency);
    }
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

namespace {

// What extras and accelerated payments save against the schedules the note
// compares with, or that those were too long to walk.
void compareNote(const NoteFacts& facts, const ScheduleSummary& summary,
                 std::vector<std::string>& note)
{
    // A state of None means that comparison was not asked for; a state that is neither None nor
    // Known means it was too long to walk.
    const bool extras = facts.withoutExtras.state != Compared::None;
    const bool accelerated = facts.monthlySchedule.state != Compared::None;
    if (facts.withoutExtras.state == Compared::Known) {
        // A negative saving means the extras raised the interest, for example through a recast
        // payment; the note then says how much more, as a positive amount.
        const Cents saved = facts.withoutExtras.interest - summary.totals.interest;
        note.push_back(
            saved >= 0 ? "The extra payments save " + Amount(saved).text() + " in interest."
                       : "The extra payments cost " + Amount(-saved).text() + " more in interest.");
    } else if (extras) {
        note.emplace_back("The schedule without the extra payments is too long to compare with.");
    }
    // Against the monthly schedule, both without extras.
    const Comparison biweekly =
        extras ? facts.withoutExtras : Comparison{Compared::Known, summary.totals.interest};
    if (accelerated && facts.monthlySchedule.state == Compared::Known &&
        biweekly.state == Compared::Known) {
        const Cents saved = facts.monthlySchedule.interest - biweekly.interest;
        note.push_back("Half the monthly payment every two weeks " +
                       (saved >= 0 ? "saves " + Amount(saved).text()
                                   : "costs " + Amount(-saved).text() + " more") +
                       " in interest");
        note.emplace_back("against monthly payments.");
    } else if (accelerated) {
        note.emplace_back("The schedules of monthly payments and without extras are too long to");
        note.emplace_back("compare with.");
    }
}

}  // namespace

// plan.schedule and its summary must both be present, because both are dereferenced.
std::vector<std::string> scheduleNote(const Plan& plan)
{
    const NoteFacts& facts = plan.schedule->note;
    const ScheduleSummary& summary = *plan.schedule->summary;
    const std::string last = std::to_string(summary.lastMonth);
    const std::string ofAll = " of " + std::to_string(facts.numberOfPayments) + ".";
    const bool extras = facts.withoutExtras.state != Compared::None;
    const bool accelerated = facts.monthlySchedule.state != Compared::None;
    std::vector<std::string> note;
    // The payoff is reported when the loan ends early (payment 300 of 360), or when extras or
    // accelerated payments are compared. A balloon's own sentence gives its number and date
    // instead.
    if ((summary.lastMonth < facts.numberOfPayments || extras || accelerated) && !facts.balloon) {
        if (facts.lastDate) {
            note.push_back("The loan is paid off on " + dateText(*facts.lastDate) +
                           ", with payment " + last + ofAll);
        } else if (plan.frequency == Frequency::Monthly) {
            note.push_back("The loan is paid off in month " + last + ofAll);
        } else {
            note.push_back("The loan is paid off with payment " + last + ofAll);
        }
    } else if (facts.lastDate && !facts.balloon) {
        note.push_back("The last payment is on " + dateText(*facts.lastDate) + ".");
    }
    const Cents lastPayment = summary.lastPayment.payment;
    const Cents regular = summary.regularPayment;
    if (facts.recast) {
        note.push_back("Recast after each extra payment, the payment drops to " +
                       Amount(summary.lowestPayment).text() + ".");
    }
    if (facts.balloon) {
        note.push_back("The balloon payment, number " + last +
                       (facts.lastDate ? ", on " + dateText(*facts.lastDate) : std::string()) +
                       ", is " + Amount(lastPayment).text() + ".");
    } else if (lastPayment != regular) {
        note.push_back("The last payment, number " + last + ", is " + Amount(lastPayment).text() +
                       ".");
    }
    // A rounded payment that only just covers the interest leaves most of
    // the principal to the end.
    if (!facts.balloon && regular > 0 && lastPayment - regular > regular) {
        note.emplace_back("The payment barely covers the interest: rounded to the cent, it "
                          "leaves most");
        note.emplace_back("of the principal to the last payment.");
    }
    compareNote(facts, summary, note);
    const Loan& loan = plan.loan;
    // A loan whose payment changes reports the schedule's own totals.
    if (plan.changes.any()) {
        return note;
    }
    // The report multiplies the exact payment by the count, while the schedule adds whole cents.
    // The note explains any difference, and always does with extras, since the report leaves them
    // out.
    if (extras || !sameCents(loan.totalCost, summary.totals.payment) ||
        !sameCents(loan.totalInterest, summary.totals.interest)) {
        const std::string report =
            "The report's totals are " + std::to_string(loan.numberOfPayments) +
            " payments of the exact " + paymentNames(plan.frequency).name + " payment";
        if (extras) {
            note.push_back(report + ", without");
            note.emplace_back("extras; the schedule's are the whole cents paid.");
        } else {
            note.push_back(report + ";");
            note.emplace_back("the schedule's are the whole cents paid.");
        }
    }
    return note;
}

namespace {

// Each row's rate, as its field is written: made anew only as the rate
// changes.
class RateFields {
public:
    // Without rates the field stays empty; printRow then never asks for it.
    explicit RateFields(const Columns& form) : form_(form)
    {
        if (form.rates != nullptr) {
            field_ = fieldOf(form.rateTexts[0]);
        }
    }

    // The field of the rate of this payment, payments coming in order.
    const std::string& of(long long payment)
    {
        if (form_.rates != nullptr) {
            const std::vector<RateStep>& steps = form_.rates->steps;
            // Every step whose first payment is at or before this one is passed. next_ never goes
            // back, so payments must come in nondecreasing order; ++next_ also applies the offset
            // of rateTexts. With steps starting at 61 and 121, payment 61 moves next_ to 1 and
            // uses rateTexts[1].
            while (next_ < steps.size() && steps[next_].first <= payment) {
                field_ = fieldOf(form_.rateTexts[++next_]);
            }
        }
        return field_;
    }

private:
    // The field carries its own separation, as printRateAndPayment expects: a leading comma in
    // CSV, else spaces that right-justify the text in rateWidth plus the gap.
    std::string fieldOf(const std::string& text) const
    {
        if (form_.csv) {
            return "," + text;
        }
        const auto width = static_cast<std::size_t>(form_.rateWidth) + COLUMN_GAP;
        return std::string(width - std::min(width, text.size()), ' ') + text;
    }

    // Held by reference: the Columns must outlive this object.
    const Columns& form_;
    std::string field_;
    std::size_t next_ = 0;
};

Columns columnsOf(const SchedulePlan& schedule)
{
    const ScheduleForm& form = schedule.form;
    const char* const periodHeader = schedule.grouping != nullptr           ? "Year"
                                     : form.frequency == Frequency::Monthly ? "Month"
                                                                            : "Period";
    Columns columns{form.csv,
                    form.extras,
                    periodHeader,
                    form.start ? &*form.start : nullptr,
                    form.frequency,
                    schedule.terms.costs.any() ? &schedule.terms.costs : nullptr,
                    nullptr,
                    {},
                    0};
    const PaymentChanges& changes = schedule.terms.changes;
    // Rows of a year have no one rate.
    if (!changes.steps.empty() && schedule.grouping == nullptr) {
        columns.rates = &changes;
        columns.rateTexts.push_back(rateText(changes.annualRate));
        for (const RateStep& step : changes.steps) {
            columns.rateTexts.push_back(rateText(step.annualRate));
        }
        // The width starts at the header's length and grows to the longest rate text.
        columns.rateWidth = static_cast<int>(std::strlen("Rate"));
        for (const std::string& text : columns.rateTexts) {
            columns.rateWidth = std::max(columns.rateWidth, static_cast<int>(text.size()));
        }
    }
    return columns;
}

// An empty note prints nothing; otherwise an empty line, then each line of the note on its own
// line.
void printNote(const std::vector<std::string>& note)
{
    if (!note.empty()) {
        printEndline();
        for (const std::string& line : note) {
            printEndline();
            printString(line.c_str());
        }
    }
}

}  // namespace

// A schedule without rows still prints its note.
Refused printSchedule(const Plan& plan, OutputCheck& output)
{
    const SchedulePlan& schedule = *plan.schedule;
    if (!schedule.form.rows) {
        printNote(scheduleNote(plan));
        return {};
    }
    const RowGrouping* const grouping = schedule.grouping.get();
    const bool yearly = grouping != nullptr;
    const Columns form = columnsOf(schedule);
    // CSV has no widths, so it streams without the summary.
    const ScheduleWidths widths = schedule.summary
                                      ? computeScheduleWidths(*schedule.summary, form.periodHeader)
                                      : ScheduleWidths{};
    if (!form.csv) {
        printEndline();
        printEndline();
        printString(yearly ? "Payment Schedule by Year" : "Payment Schedule");
        printEndline();
        printString(yearly ? "------------------------" : "----------------");
        printEndlines(TWO_ENDLINES);
    }
    printHeader(widths, form);
    // The rows are walked again here from the terms and printed as they are made, instead of being
    // kept.
    ScheduleWalk walk(schedule.terms);
    RateFields rates(form);
    // CSV's column sums, which must fit as the text form's totals, found
    // before its first row, do.
    ColumnSums sums;
    // A row is one payment, or for a grouped schedule the payments up to lastPaymentOf(rowNumber).
    // first is its first payment, used for the CSV cost sums.
    for (long long rowNumber = 1; !walk.paidOff(); ++rowNumber) {
        const long long first = walk.monthsWalked() + 1;
        ScheduleRow row{};
        const long long payments =
            yearly ? grouping->lastPaymentOf(rowNumber) - walk.monthsWalked() : 1;
        if (!walk.walk(static_cast<int>(payments), row, nullptr)) {
            return refusal("%s", SCHEDULE_BEYOND_CENTS);
        }
        // For grouped rows the walk's effort beyond its allowance must stay within the budget for
        // the rows printed so far.
        if (yearly && !withinBudget(walk.effort() - walk.stepAllowance(), rowNumber)) {
            return refusal("%s", SCHEDULE_TOO_MANY_STEPS);
        }
        if (form.csv && !sums.add(row)) {
            return refusal("%s", SCHEDULE_BEYOND_CENTS);
        }
        // The period is set after the walk: a grouped row takes its label, a single payment its
        // number.
        row.period = yearly ? grouping->labelOf(rowNumber) : static_cast<int>(rowNumber);
        printRow(row, first, walk.monthsWalked(), widths, form, rates.of(row.period));
        // A failed write ends the walk without a refusal; the failure stays recorded in output.
        if (output.failed()) {
            return {};
        }
    }
    // CSV ends with its last row: no totals line and no note.
    if (form.csv) {
        return {};
    }
    printTotals(schedule.summary->totals, widths, form);
    printNote(scheduleNote(plan));
    return {};
}
