// SPDX-License-Identifier: MIT
// The plan: from the replies and the options to everything the report and
// the schedule print (the loan, the figure worked out for a '?', the
// annual percentage rate, the schedule's terms, its grouping and the facts
// of its note), or why it cannot be had. Pure: it prints nothing.
#ifndef MONTHLY_PAYMENT_PLAN_H
#define MONTHLY_PAYMENT_PLAN_H

#include "loan.h"
#include "options.h"
#include "refusal.h"
#include "schedule.h"
#include "solve.h"

#include <memory>
#include <optional>

// The replies as the conversation took them.
struct Replies {
    double purchasePrice;
    double downPayment;  // in percent of the price where downPaymentShare
    bool downPaymentShare;
    double annualRate;
    int months;       // the term
    Unknown unknown;  // the reply given as '?'

    double payment;  // the fifth reply, asked when one was '?'
};

// How the schedule is written.
struct ScheduleForm {
    bool rows;  // or the note alone
    bool csv;
    bool extras;                // with an Extra column
    std::optional<Date> start;  // with a Date column from this first payment
    Frequency frequency;        // of the payments walked
};

// The interest of a schedule the note compares with, where it speaks of
// one: known, or too long to walk within a run's bound.
enum class Compared { None, Known, TooLong };
struct Comparison {
    Compared state;
    Cents interest;
};

// What the note under the schedule's Total row speaks of.
struct NoteFacts {
    int numberOfPayments;  // the schedule's
    bool recast;           // the payment drops after extras
    std::optional<Date> lastDate;
    Comparison withoutExtras;    // the same schedule without extras
    Comparison monthlySchedule;  // for accelerated payments
    bool balloon;                // the last payment is the balloon
};

struct SchedulePlan {
    ScheduleTerms terms;
    // The whole walk's sums, unless the rows stream as CSV without them.
    std::optional<ScheduleSummary> summary;
    std::unique_ptr<RowGrouping> grouping;  // rows of a year, or null
    ScheduleForm form;
    NoteFacts note;
};

// What each payment costs besides itself, and with it.
struct Housing {
    PaymentCosts costs;
    Cents total;                                // the first payment and its costs
    std::optional<Date> mortgageInsuranceEnds;  // the date of its last payment, with dates
};

struct Plan {
    Loan loan;
    Decimal purchasePrice;
    bool priceWorkedOut;                 // from the payment or a budget
    Frequency frequency;                 // as asked
    std::optional<Amount> finalPayment;  // of a term worked out from the payment
    Amount halfPayment;                  // of accelerated biweekly payments
    std::optional<Decimal> annualPercentageRate;
    std::optional<Housing> housing;  // with costs asked for
    // The annuity payment over the term at the first rate, the regular
    // payment the walk starts from.
    Amount levelPayment;
    int termPayments;  // of the term, however many are made
    // How the rate and the regular payment change, where they do: each
    // later regular payment, and the balloon's.
    PaymentChanges changes;
    std::vector<PaymentChange> paymentChanges;
    std::optional<Cents> balloon;
    std::optional<ScheduleSummary> walked;  // the schedule's rows, walked for the report
    std::optional<SchedulePlan> schedule;
};

// The payments a year the replies speak of: accelerated biweekly payments
// are half of a monthly loan's.
int replyPaymentsPerYear(Frequency frequency);

// The report's loan, its '?' worked out from the payment first.
// `paymentRefused` tells that the payment worked nothing out, so another
// may be asked for.
Refused workOutLoan(const Replies& replies, const Options& options, Plan& plan,
                    bool& paymentRefused);

// The rest of the plan for the loan worked out: the half payment, the
// annual percentage rate with fees, the costs with each payment, and the
// schedule with its note.
Refused planReport(const Options& options, Plan& plan);

#endif
