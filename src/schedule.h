// SPDX-License-Identifier: MIT
// The payment schedule a lender bills, in whole cents: the month-by-month
// walk, with extra payments, and its sums by the year.
#ifndef MONTHLY_PAYMENT_SCHEDULE_H
#define MONTHLY_PAYMENT_SCHEDULE_H

#include "calendar.h"
#include "costs.h"
#include "extras.h"
#include "money.h"

#include <climits>
#include <vector>

// The rate per payment, annual rate / (100 * payments a year), as a
// fraction in lowest terms, so that interest is exact integer arithmetic.
struct PeriodRate {
    WideCents numerator;
    WideCents denominator;  // > 0
    bool negligible;        // below any cent on any balance: interest is 0
    bool vast;              // beyond any count of cents on a balance of 1 cent
};

PeriodRate toPeriodRate(const Decimal& annualRate, int paymentsPerYear);

// After a payment with an extra, the regular payment may become the
// annuity payment of the balance over the payments left: at this rate, with
// these payments a year; 0 payments a year when it stays.
struct Recast {
    Decimal annualRate;
    int paymentsPerYear;
};

// From payment `first` on, the annual rate is annualRate.
struct RateStep {
    int first;
    Decimal annualRate;
    PeriodRate rate;
};

// How the rate and the regular payment change over the term: at each rate
// step, and after the interest-only payments, the regular payment becomes
// the annuity payment of the balance over the payments left; with a
// balloon, the loan is due with payment `due`.
struct PaymentChanges {
    Decimal annualRate;  // of the first payment
    int paymentsPerYear;
    std::vector<RateStep> steps;  // by payment
    int interestOnly;             // the first payments pay the interest alone
    int due;                      // 0: the term's last

    bool any() const { return !steps.empty() || interestOnly > 0 || due > 0; }
};

struct ScheduleTerms {
    Cents principal;
    Cents payment;  // the report's monthly payment, the first regular one
    PeriodRate rate;
    int numberOfPayments;
    Cents monthlyExtra;                  // with every payment
    std::vector<ExtraPayment> lumpSums;  // once each, by month, at most one a month
    std::vector<ExtraComb> combs;        // the others
    Recast recast;
    PaymentCosts costs;  // with each payment, besides it
    PaymentChanges changes;
};

// The terms with the extras merged: those with every payment summed, one-off
// ones summed by month, the others in combs (n log n however many there
// are). False when a sum leaves Cents.
bool makeScheduleTerms(Cents principal, Cents payment, const PeriodRate& rate, int numberOfPayments,
                       const std::vector<ExtraPayment>& extras, ScheduleTerms& terms);

// A month, or the sums of a span of months: its last month's balance.
struct ScheduleRow {
    int period;  // the month or year number
    Cents payment;
    Cents extra;
    Cents interest;
    Cents principalPart;
    Cents balance;    // after the period's last payment
    Cents costs = 0;  // taxes, insurance, dues and mortgage insurance
    Cents total = 0;  // payment + extra + costs
};

// The least and greatest entry of each column, to size it.
struct ScheduleExtremes {
    bool any;
    ScheduleRow least;
    ScheduleRow most;
};

void includeRow(ScheduleExtremes& extremes, const ScheduleRow& row);

// The sums of rows, column by column (payment, extra, interest, principal,
// costs and total), in 128 bits.
class ColumnSums {
public:
    // Adds the row; false when a sum then lies beyond Cents.
    bool add(const ScheduleRow& row);
    // The sums into the row's columns; false when one lies beyond Cents.
    bool into(ScheduleRow& totals) const;

private:
    static const std::size_t COLUMNS = 6;
    WideCents sums_[COLUMNS] = {};
};

// A regular payment from a payment on, at an annual rate.
struct PaymentChange {
    int first;
    Cents payment;
    Decimal annualRate;
};

// The schedule month by month. Month m: interest is balance * rate, to the
// nearest cent, halves away from zero; the month's extra goes wholly to the
// principal. The month whose balance plus interest the payment and its
// extra cover, or month n, pays exactly that and ends the loan; its Extra
// is only what was needed beyond the payment. Any other month pays the
// payment and its extra, and principal = payment + extra - interest.
class ScheduleWalk {
public:
    explicit ScheduleWalk(const ScheduleTerms& terms);

    bool paidOff() const { return paidOff_; }
    // Walks stop after the first payment that leaves the balance at most
    // this, and say they did.
    void stopAtBalance(Cents atMost) { stopBalance_ = atMost; }
    bool reachedBalance() const { return reachedBalance_; }
    // The work the walk has done: a step for each run of like payments (or
    // single one) and for each look ahead for a run's end.
    long long effort() const { return effort_; }
    // Walks stop, short of their months, once their effort reaches this
    // and the work the rate steps bring.
    void limitEffort(long long most) { effortLimit_ = most + stepAllowance(); }
    // Each rate step ends a run and recasts the payment: a few dozen steps.
    long long stepAllowance() const
    {
        const long long stepEffort = 32;
        return stepEffort * static_cast<long long>(terms_.changes.steps.size());
    }
    bool outOfEffort() const { return effort_ >= effortLimit_; }
    // The payment that ended the loan, once it is paid off.
    const ScheduleRow& lastPayment() const { return lastPayment_; }
    // The regular payment now, and the lowest it has been.
    Cents regularPayment() const { return payment_; }
    Cents lowestPayment() const { return lowestPayment_; }
    int monthsWalked() const { return month_; }
    // The first regular payment, and each later change of it at a rate step
    // or after the interest-only payments.
    Cents firstPayment() const { return firstPayment_; }
    const std::vector<PaymentChange>& paymentChanges() const { return paymentChanges_; }

    // Walks up to `months` months, fewer if the loan ends first or the
    // effort reaches its limit: `sums`
    // gets the sums of their columns and the balance after them (its period
    // is left alone), and `monthly`, when given, takes each month's entries.
    // Runs of months with the same interest pass in one step, so a long term
    // takes little time. False when an amount or sum leaves Cents.
    bool walk(int months, ScheduleRow& sums, ScheduleExtremes* monthly);

    // How many months from the next, at most `limit`, differ only in their
    // balance (0 when the next cannot be worked out).
    long long monthsAlike(long long limit) const;

private:
    long long monthsToBalance(const ScheduleRow& row, bool last, long long run);
    bool lumpSumIn(int month) const;
    bool extraIn(int month, Cents& extra) const;
    long long nextSpanChange(int month) const;
    bool recastsAfter(const ScheduleRow& row) const;
    bool recast();
    bool monthAt(ScheduleRow& row, bool& last) const;
    bool withCosts(ScheduleRow& row) const;
    long long changeAfter(int month) const;
    bool beginMonth();
    long long runLength(const ScheduleRow& row, long long limit) const;
    long long lookForRun(const ScheduleRow& row, long long limit);
    bool keepsRow(const ScheduleRow& row, long long months) const;

    const ScheduleTerms& terms_;
    Cents balance_;
    mutable CombCursor combs_;
    int month_ = 0;
    std::size_t nextLumpSum_ = 0;
    bool paidOff_ = false;
    mutable long long effort_ = 0;
    long long effortLimit_ = LLONG_MAX;
    int lookInterval_ = 0;  // months walked one by one after a look found no run
    int monthsBeforeLook_ = 0;
    ScheduleRow lastPayment_{};
    Cents payment_;
    Cents lowestPayment_;
    PeriodRate rate_;
    Decimal annualRate_;
    int paymentsPerYear_;
    std::size_t nextStep_ = 0;
    long long nextChange_ = LLONG_MAX;  // the month that begins with a step or recast
    Cents firstPayment_;
    std::vector<PaymentChange> paymentChanges_;
    Cents stopBalance_ = LLONG_MIN;
    bool reachedBalance_ = false;
};

// balance * rate to the nearest cent, halves away from zero; false when it
// leaves Cents.
bool interestOn(Cents balance, const PeriodRate& rate, Cents& interest);

// How payments make up the schedule's rows when a row holds more than one,
// rows counted from 1.
class RowGrouping {
public:
    RowGrouping() = default;
    RowGrouping(const RowGrouping&) = delete;
    RowGrouping& operator=(const RowGrouping&) = delete;
    virtual ~RowGrouping() = default;
    // The last payment of the row.
    virtual long long lastPaymentOf(long long row) const = 0;
    // The row a payment is in.
    virtual long long rowOf(long long payment) const = 0;
    // What the row's first column shows.
    virtual int labelOf(long long row) const { return static_cast<int>(row); }
};

// Rows of a year's payments, counted from the first.
class PaymentYears : public RowGrouping {
public:
    explicit PaymentYears(int paymentsPerYear) : paymentsPerYear_(paymentsPerYear) {}
    long long lastPaymentOf(long long row) const override { return row * paymentsPerYear_; }
    long long rowOf(long long payment) const override
    {
        return (payment + paymentsPerYear_ - 1) / paymentsPerYear_;
    }

private:
    int paymentsPerYear_;
};

// Calendar years: a row holds the payments dated in its year, so the first
// and the last may be partial, and shows the year.
class CalendarYears : public RowGrouping {
public:
    CalendarYears(const Date& first, Frequency frequency) : first_(first), frequency_(frequency) {}
    long long lastPaymentOf(long long row) const override;
    long long rowOf(long long payment) const override;
    int labelOf(long long row) const override;

private:
    Date first_;
    Frequency frequency_;
};

// The whole schedule without writing it: the column sums, the extremes of
// its rows (a row a payment when `grouping` is null) and the payment it
// ends with. BeyondCents when an amount or sum leaves Cents, TooManySteps
// when its rows need more steps than a text schedule is sized with in good
// time.
struct ScheduleSummary {
    ScheduleRow totals;
    ScheduleExtremes rows;
    ScheduleRow lastPayment;
    Cents regularPayment;  // the last regular payment, after any recast
    Cents lowestPayment;   // the lowest regular payment
    Cents firstPayment;
    std::vector<PaymentChange> paymentChanges;  // at rate steps and after interest-only ones
    int lastMonth;
    int lastPeriod;  // the last row's label
};
enum class EndOutcome { Found, BeyondCents, TooManySteps };
EndOutcome summarizeSchedule(const ScheduleTerms& terms, const RowGrouping* grouping,
                             ScheduleSummary& summary);

// Whether a walk of `rows` rows has kept within its budget: a few
// hundredths of a second, and a few steps a row, so that the sums of
// years whose interest or extras change with every payment cost what their
// rows do, not a minute.
bool withinBudget(long long effort, long long rows);

// Why a schedule is refused whose amounts or sums leave Cents, or whose
// rows take too many steps.
const char* const SCHEDULE_BEYOND_CENTS =
    "the payment schedule of this loan needs amounts beyond 92233720368547758.07";
const char* const SCHEDULE_TOO_MANY_STEPS =
    "the payment schedule needs too many payments worked out one by one";
const char* const SCHEDULE_TOO_LONG_FOR_TEXT =
    "the payment schedule has too many rows of their own to size as text; --csv writes "
    "them as they are worked out";

// How the whole schedule ends, walked without its rows: the month and the
// payment that end it and the sum of its payments.
struct ScheduleEnd {
    int lastMonth;  // how far the walk got, when it did not end
    ScheduleRow lastPayment;
    Cents paid;
    Cents firstPayment;
    std::vector<PaymentChange> paymentChanges;
};
// Within a budget of effort, a few hundredths of a second, so that a
// schedule whose interest changes with nearly every one of millions of
// payments is refused, not walked for minutes before a report.
EndOutcome findScheduleEnd(const ScheduleTerms& terms, ScheduleEnd& end);

// The first payment after which the schedule's balance is at most
// `atMost`, looked for up to payment `most`: 0 when none is. Within a
// budget of effort, as findScheduleEnd.
EndOutcome firstPaymentDownTo(const ScheduleTerms& terms, Cents atMost, int most, int& payment);

// Characters of each column: the widest of its entries, header and total.
struct ScheduleWidths {
    int period;
    int payment;
    int extra;
    int interest;
    int principal;
    int balance;
    int costs;
    int total;
};

ScheduleWidths computeScheduleWidths(const ScheduleSummary& summary, const char* periodHeader);

#endif
