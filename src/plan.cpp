// SPDX-License-Identifier: MIT
#include "plan.h"

#include "exact.h"
#include "rates.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <string>

namespace {

// The payments the schedule walks: accelerated biweekly payments are
// biweekly ones.
Frequency scheduleFrequency(Frequency frequency)
{
    return frequency == Frequency::AcceleratedBiweekly ? Frequency::Biweekly : frequency;
}

Refusal noExactArithmetic()
{
    return refusal("cannot load the exact arithmetic: %s", exactArithmeticFailure());
}

Refusal beyondCents()
{
    return refusal("%s", SCHEDULE_BEYOND_CENTS);
}

// Whether the fifth reply is a budget for the payment and its costs, or a
// payment that buys a price whose down payment is a share of it: both
// are worked out price by price.
bool solvedByBudget(const Replies& replies, const CostRequests& costs)
{
    return (replies.unknown == Unknown::PurchasePrice || replies.unknown == Unknown::DownPayment) &&
           (costs.any() || replies.downPaymentShare);
}

// The figure left as '?', from the payment: for the rate and from a budget
// with costs, the question rewritten with it; for the others, the loan
// itself, at the payment given.
Refused solveUnknown(const Replies& replies, const CostRequests& costs, LoanQuestion& question,
                     Plan& plan, bool& paymentRefused)
{
    Cents payment = 0;
    if (!roundToCents(toDecimal(replies.payment)).toCents(payment)) {
        paymentRefused = true;
        return refusal("the payment is beyond 92233720368547758.07");
    }
    std::string why;
    Amount finalPayment;
    const Unknown unknown = replies.unknown;
    Solved solved = Solved::Yes;
    if (unknown == Unknown::Term) {
        solved = solveTerm(payment, question, plan.loan, finalPayment, why);
    } else if (solvedByBudget(replies, costs)) {
        std::optional<Decimal> share;
        if (replies.downPaymentShare) {
            share = toDecimal(replies.downPayment);
        }
        solved = solveForBudget(unknown, payment, costs, share, question, why);
        if (solved == Solved::Yes && !costs.any()) {
            solved = loanAtPayment(payment, question, plan.loan, finalPayment, why);
        }
    } else {
        solved = solveForPayment(unknown, payment, question, why);
        // The payment is the one given, and the totals what it pays.
        if (solved == Solved::Yes && unknown != Unknown::AnnualRate) {
            solved = loanAtPayment(payment, question, plan.loan, finalPayment, why);
        }
    }
    switch (solved) {
    case Solved::Refused:
        paymentRefused = true;
        return Refusal{why, {}};
    case Solved::NoExactArithmetic:
        return noExactArithmetic();
    case Solved::Yes:
        break;
    }
    plan.purchasePrice = question.purchasePrice;
    plan.priceWorkedOut = unknown == Unknown::PurchasePrice;
    Cents last = 0;
    if (unknown == Unknown::Term || (unknown != Unknown::AnnualRate && !costs.any() &&
                                     (!finalPayment.toCents(last) || last != payment))) {
        plan.finalPayment = finalPayment;
    }
    return {};
}

// The payment number of each extra, dated ones resolved against the first
// payment's date and the schedule's last; refused when a date lies outside
// the schedule.
Refused resolveExtras(const Options& options, int numberOfPayments,
                      std::vector<ExtraPayment>& extras)
{
    const Frequency frequency = scheduleFrequency(options.frequency);
    for (const ExtraRequest& request : options.extras) {
        ExtraPayment extra = request.payment;
        if (request.dated) {
            const std::string date = dateText(request.firstDate);
            // A single date before the first payment names none; a span
            // from before it starts with it.
            if (request.once && dayNumber(request.firstDate) < dayNumber(options.start)) {
                return refusal("the extra payment on %s comes before the first payment, on %s",
                               date.c_str(), dateText(options.start).c_str());
            }
            // A first date stands for the first payment on or after it, a
            // last date for the last on or before it.
            const long long first = paymentsThrough(options.start, frequency,
                                                    dateOfDay(dayNumber(request.firstDate) - 1)) +
                                    1;
            if (first > numberOfPayments) {
                return refusal(
                    "the extra payment on %s comes after the last payment, on %s", date.c_str(),
                    dateText(paymentDate(options.start, frequency, numberOfPayments)).c_str());
            }
            long long last = first;
            if (request.open) {
                last = NO_LAST;
            } else if (!request.once) {
                last = std::min<long long>(
                    NO_LAST, paymentsThrough(options.start, frequency, request.lastDate));
                if (last < first) {
                    return refusal("the extra payment from %s to %s falls on no payment",
                                   date.c_str(), dateText(request.lastDate).c_str());
                }
            }
            extra.first = static_cast<int>(first);
            extra.last = static_cast<int>(last);
        } else if (extra.first > numberOfPayments) {
            return refusal("the extra payment at payment %d comes after the last of %d",
                           extra.first, numberOfPayments);
        }
        extras.push_back(extra);
    }
    return {};
}

// The interest of a schedule without extras, from the payments that end
// it, as far as a bounded walk reaches.
Refused interestWithoutExtras(Cents principal, Cents payment, const PeriodRate& rate,
                              int numberOfPayments, const PaymentChanges& changes,
                              Comparison& comparison)
{
    ScheduleTerms terms{};
    ScheduleEnd end{};
    if (!makeScheduleTerms(principal, payment, rate, numberOfPayments, {}, terms)) {
        return beyondCents();
    }
    terms.changes = changes;
    switch (findScheduleEnd(terms, end)) {
    case EndOutcome::Found:
        comparison = Comparison{Compared::Known, end.paid - principal};
        return {};
    case EndOutcome::BeyondCents:
        return beyondCents();
    case EndOutcome::TooManySteps:
        break;
    }
    comparison = Comparison{Compared::TooLong, 0};
    return {};
}

// What the note compares with: the schedule without extras, and the
// monthly one (at the monthly payment) for accelerated payments.
Refused planComparisons(const Loan& loan, const ScheduleTerms& terms, bool extras, bool accelerated,
                        Cents monthlyPayment, NoteFacts& note)
{
    if (extras) {
        if (Refused refused =
                interestWithoutExtras(terms.principal, terms.payment, terms.rate,
                                      terms.numberOfPayments, terms.changes, note.withoutExtras)) {
            return refused;
        }
    }
    if (accelerated) {
        return interestWithoutExtras(terms.principal, monthlyPayment,
                                     toPeriodRate(loan.annualRate, MONTHS_IN_YEAR),
                                     loan.numberOfPayments, PaymentChanges{}, note.monthlySchedule);
    }
    return {};
}

// Dates end with 9999-12-31: the payments up to it tell whether the loan
// ends by then; the last one's date is named where a bounded walk finds it.
Refused checkCalendar(const ScheduleTerms& terms, const Date& start, Frequency frequency)
{
    const long long within = paymentsThrough(start, frequency, LAST_DATE);
    if (terms.numberOfPayments <= within) {
        return {};
    }
    ScheduleWalk walk(terms);
    ScheduleRow sums{};
    if (!walk.walk(static_cast<int>(within), sums, nullptr)) {
        return beyondCents();
    }
    if (walk.paidOff()) {
        return {};
    }
    ScheduleEnd end{};
    if (findScheduleEnd(terms, end) == EndOutcome::Found) {
        return refusal("the last payment would be on %s, after 9999-12-31",
                       dateText(paymentDate(start, frequency, end.lastMonth)).c_str());
    }
    return refusal("the payments would go on after 9999-12-31");
}

// How many biweekly periods the monthly term has: accelerated payments
// come as often, and end well before the last.
int acceleratedPayments(int monthlyPayments)
{
    const int perYear = paymentsPerYear(Frequency::Biweekly);
    return static_cast<int>(
        (static_cast<long long>(monthlyPayments) * perYear + MONTHS_IN_YEAR - 1) / MONTHS_IN_YEAR);
}

// The payments of the term the schedule walks.
int schedulePayments(const Plan& plan)
{
    return plan.frequency == Frequency::AcceleratedBiweekly ? acceleratedPayments(plan.termPayments)
                                                            : plan.termPayments;
}

// The payments the schedule walks (half the monthly one every two weeks
// for accelerated ones), how many, with these extras, and how the rate and
// the payment change.
Refused loanTerms(const Plan& plan, const std::vector<ExtraPayment>& extras, ScheduleTerms& terms)
{
    const Loan& loan = plan.loan;
    const bool accelerated = plan.frequency == Frequency::AcceleratedBiweekly;
    const int perYear = paymentsPerYear(scheduleFrequency(plan.frequency));
    Cents principal = 0;
    Cents payment = 0;
    if (!loan.principal.toCents(principal) ||
        !(accelerated ? plan.halfPayment : plan.levelPayment).toCents(payment) ||
        !makeScheduleTerms(principal, payment, toPeriodRate(loan.annualRate, perYear),
                           schedulePayments(plan), extras, terms)) {
        return beyondCents();
    }
    terms.changes = plan.changes;
    return {};
}

// The schedule's walk without extras.
Refused plainTerms(const Plan& plan, ScheduleTerms& terms)
{
    return loanTerms(plan, {}, terms);
}

// The annual percentage rate with fees of the payments the schedule bills
// without extras: the report's, or half of it every two weeks for
// accelerated biweekly payments.
Refused annualPercentageOf(const Plan& plan, Cents fees, Decimal& rate)
{
    ScheduleTerms terms{};
    if (Refused refused = plainTerms(plan, terms)) {
        return refused;
    }
    const Loan& loan = plan.loan;
    const Cents principal = terms.principal;
    const Cents payment = terms.payment;
    const int numberOfPayments = terms.numberOfPayments;
    const int perYear = paymentsPerYear(scheduleFrequency(plan.frequency));
    if (fees >= principal) {
        return refusal("fees of %s are not less than the principal of %s",
                       Amount(fees).text().c_str(), loan.principal.text().c_str());
    }
    // The final payment is the schedule's, which only its walk knows.
    ScheduleEnd end{};
    switch (findScheduleEnd(terms, end)) {
    case EndOutcome::Found:
        break;
    case EndOutcome::BeyondCents:
        return beyondCents();
    case EndOutcome::TooManySteps:
        return refusal("the annual percentage rate needs the last of %d payments, too many to "
                       "work out one by one",
                       numberOfPayments);
    }
    long long thousandths = 0;
    LoanOutcome outcome = LoanOutcome::Computed;
    if (plan.changes.any()) {
        // The payments as they change, the balloon last.
        ChangingStream stream{perYear,
                              {{1, end.firstPayment}},
                              end.lastMonth,
                              end.lastPayment.payment,
                              principal - fees};
        // Each change is a term of the present value at each of the root's
        // fifty-odd trials.
        const std::size_t mostChanges = 4096;
        if (end.paymentChanges.size() > mostChanges) {
            return refusal("the annual percentage rate of more than %zu changes of the payment is "
                           "not worked out",
                           mostChanges);
        }
        for (const PaymentChange& change : end.paymentChanges) {
            stream.runs.push_back(PaymentRun{change.first, change.payment});
        }
        outcome = annualPercentageRate(stream, thousandths);
    } else {
        const PaymentStream stream{perYear, end.lastMonth, payment, end.lastPayment.payment,
                                   principal - fees};
        outcome = annualPercentageRate(stream, thousandths);
    }
    switch (outcome) {
    case LoanOutcome::Computed:
        break;
    case LoanOutcome::NoExactArithmetic:
        return noExactArithmetic();
    case LoanOutcome::BeyondDoubleRange:
        return refusal("the annual percentage rate is beyond 1000000000000%%");
    case LoanOutcome::Refused:
        return refusal("the annual percentage rate lies too near a half thousandth "
                       "of a percent to round with certainty");
    }
    rate = Decimal{thousandths < 0, static_cast<unsigned long long>(std::llabs(thousandths)), -3};
    return {};
}

// The costs with each payment the schedule walks. Mortgage insurance ends
// with the first payment of the schedule without extras that leaves the
// balance at most 78% of the price, and at the latest with the middle one.
Refused planCosts(const Options& options, Plan& plan)
{
    ScheduleTerms terms{};
    if (Refused refused = plainTerms(plan, terms)) {
        return refused;
    }
    const Frequency frequency = scheduleFrequency(plan.frequency);
    Housing housing{};
    PaymentCosts& costs = housing.costs;
    if (!costsPerPayment(options.costs, plan.purchasePrice, terms.principal,
                         paymentsPerYear(frequency), costs)) {
        return refusal("the costs with each payment are beyond 92233720368547758.07");
    }
    if (costs.mortgageInsuranceLast > 0) {
        const int middle = terms.numberOfPayments / 2 + terms.numberOfPayments % 2;
        int payment = 0;
        switch (firstPaymentDownTo(terms, mortgageInsuranceBalance(plan.purchasePrice), middle,
                                   payment)) {
        case EndOutcome::Found:
            break;
        case EndOutcome::BeyondCents:
            return beyondCents();
        case EndOutcome::TooManySteps:
            return refusal("the end of mortgage insurance needs more than %d payments worked out "
                           "one by one",
                           middle);
        }
        costs.mortgageInsuranceLast = payment > 0 ? payment : middle;
        if (options.dated) {
            housing.mortgageInsuranceEnds =
                paymentDate(options.start, frequency, costs.mortgageInsuranceLast);
        }
    }
    Cents first = 0;
    if (!(plan.frequency == Frequency::AcceleratedBiweekly ? plan.halfPayment
                                                           : plan.loan.monthlyPayment)
             .toCents(first)) {
        return beyondCents();
    }
    const WideCents total = static_cast<WideCents>(first) + costs.of(1);
    if (!fitsCents(total)) {
        return refusal("the first payment and its costs are beyond 92233720368547758.07");
    }
    housing.total = static_cast<Cents>(total);
    plan.housing = housing;
    return {};
}

// The walk's terms: the loan's payments and their extras, a recast after
// them, the costs with each payment and how the rate and payment change.
Refused walkTerms(const Options& options, const Plan& plan, ScheduleTerms& terms)
{
    std::vector<ExtraPayment> extras;
    const int due = plan.changes.due > 0 ? plan.changes.due : schedulePayments(plan);
    if (Refused refused = resolveExtras(options, due, extras)) {
        return refused;
    }
    if (Refused refused = loanTerms(plan, extras, terms)) {
        return refused;
    }
    if (options.recast) {
        terms.recast =
            Recast{plan.loan.annualRate, paymentsPerYear(scheduleFrequency(plan.frequency))};
    }
    if (plan.housing) {
        terms.costs = plan.housing->costs;
    }
    return {};
}

// The schedule's terms, its summary and the facts of its note; refused
// when an amount would leave 64-bit cents or a date the calendar.
Refused planSchedule(const Options& options, const Plan& plan, SchedulePlan& schedule)
{
    const Loan& loan = plan.loan;
    const Frequency frequency = scheduleFrequency(options.frequency);
    const bool accelerated = frequency != options.frequency;
    const int perYear = paymentsPerYear(frequency);
    if (Refused refused = walkTerms(options, plan, schedule.terms)) {
        return refused;
    }
    const int numberOfPayments =
        plan.changes.due > 0 ? plan.changes.due : schedule.terms.numberOfPayments;
    if (options.yearly) {
        schedule.grouping =
            options.dated
                ? std::unique_ptr<RowGrouping>(new CalendarYears(options.start, frequency))
                : std::unique_ptr<RowGrouping>(new PaymentYears(perYear));
    }
    schedule.form = ScheduleForm{!options.summary, options.csv, !options.extras.empty(),
                                 std::nullopt, frequency};
    if (options.dated && !options.yearly) {
        schedule.form.start = options.start;
    }
    if (options.dated) {
        if (Refused refused = checkCalendar(schedule.terms, options.start, frequency)) {
            return refused;
        }
    }
    // CSV has no widths, total or note to work out first: its rows stream
    // from the first payment.
    if (options.csv) {
        return {};
    }
    ScheduleSummary summary{};
    // A loan whose payment changes has had its rows walked for the report,
    // without the costs that come with them.
    const bool walked = plan.walked && schedule.grouping == nullptr && !plan.housing;
    const EndOutcome outcome =
        walked ? EndOutcome::Found
               : summarizeSchedule(schedule.terms, schedule.grouping.get(), summary);
    if (walked) {
        summary = *plan.walked;
    }
    switch (outcome) {
    case EndOutcome::Found:
        break;
    case EndOutcome::BeyondCents:
        return beyondCents();
    case EndOutcome::TooManySteps:
        return refusal("%s",
                       options.summary ? SCHEDULE_TOO_MANY_STEPS : SCHEDULE_TOO_LONG_FOR_TEXT);
    }
    schedule.summary = summary;
    NoteFacts& note = schedule.note;
    note.numberOfPayments = numberOfPayments;
    note.recast = options.recast;
    note.balloon = plan.changes.due > 0 && summary.lastMonth == plan.changes.due;
    if (options.dated) {
        note.lastDate = paymentDate(options.start, frequency, summary.lastMonth);
    }
    Cents monthly = 0;
    if (!loan.monthlyPayment.toCents(monthly)) {
        return beyondCents();
    }
    return planComparisons(loan, schedule.terms, !options.extras.empty(), accelerated, monthly,
                           note);
}

// The payments of the schedule's frequency in a span of whole months;
// refused where they are no whole number.
Refused paymentsIn(int months, int perYear, const char* what, int& payments)
{
    const long long scaled = static_cast<long long>(months) * perYear;
    if (scaled % MONTHS_IN_YEAR != 0) {
        return refusal("%s of %d month%s is not a whole number of payments at %d a year", what,
                       months, months == 1 ? "" : "s", perYear);
    }
    payments = static_cast<int>(std::min<long long>(INT_MAX, scaled / MONTHS_IN_YEAR));
    return {};
}

// The payment a rate change starts with, a date standing for the first
// payment on or after it; refused where it is the first payment or comes
// after the last.
Refused rateChangePayment(const RateChangeRequest& change, const Options& options, int last,
                          int& payment)
{
    const Frequency frequency = scheduleFrequency(options.frequency);
    long long first = change.payment;
    if (change.dated) {
        first =
            paymentsThrough(options.start, frequency, dateOfDay(dayNumber(change.date) - 1)) + 1;
        if (first < 2) {
            return refusal("the rate change on %s comes with the first payment, whose rate is the "
                           "rate reply",
                           dateText(change.date).c_str());
        }
    }
    if (first > last) {
        return refusal("the rate change '%s' comes after the last payment, number %d", change.text,
                       last);
    }
    payment = static_cast<int>(first);
    return {};
}

// The rate steps asked for and an adjustable rate's, by payment.
Refused rateSteps(const Options& options, const Plan& plan, int last, std::vector<RateStep>& steps)
{
    const int perYear = plan.changes.paymentsPerYear;
    for (const RateChangeRequest& change : options.rateChanges) {
        int payment = 0;
        if (Refused refused = rateChangePayment(change, options, last, payment)) {
            return refused;
        }
        steps.push_back(
            RateStep{payment, change.annualRate, toPeriodRate(change.annualRate, perYear)});
    }
    if (options.adjustments) {
        AdjustableTerms terms{plan.loan.annualRate, 0, 0, last, options.caps, std::nullopt};
        if (Refused refused = paymentsIn(options.adjustments->fixedMonths, perYear, "a fixed rate",
                                         terms.fixedPayments)) {
            return refused;
        }
        if (Refused refused = paymentsIn(options.adjustments->everyMonths, perYear,
                                         "an adjustment period", terms.everyPayments)) {
            return refused;
        }
        if (terms.fixedPayments >= last) {
            return refusal("the rate is fixed for %d payments, to the last one",
                           terms.fixedPayments);
        }
        if (options.index) {
            terms.index = Decimal{};
            if (!addPoints(*options.index, options.margin.value_or(Decimal{}), *terms.index)) {
                return refusal("the index and margin have more digits than can be added exactly");
            }
        }
        if (Refused refused = adjustableSteps(terms, perYear, steps)) {
            return refused;
        }
    }
    if (steps.size() > MOST_RATE_STEPS) {
        return refusal("the rate changes more than %zu times", MOST_RATE_STEPS);
    }
    const auto byPayment = [](const RateStep& a, const RateStep& b) { return a.first < b.first; };
    // An adjustable rate's steps come in order.
    if (!std::is_sorted(steps.begin(), steps.end(), byPayment)) {
        std::stable_sort(steps.begin(), steps.end(), byPayment);
    }
    const auto twice =
        std::adjacent_find(steps.begin(), steps.end(),
                           [](const RateStep& a, const RateStep& b) { return a.first == b.first; });
    if (twice != steps.end()) {
        return refusal("two rate changes at payment %d", twice->first);
    }
    return {};
}

// How the rate and the regular payment change over the term: the balloon,
// the interest-only payments and the rate steps.
Refused planChanges(const Options& options, Plan& plan)
{
    const int perYear = paymentsPerYear(scheduleFrequency(options.frequency));
    const int term = plan.termPayments;
    PaymentChanges& changes = plan.changes;
    changes = PaymentChanges{plan.loan.annualRate, perYear, {}, 0, 0};
    if (options.balloonMonths > 0) {
        if (Refused refused =
                paymentsIn(options.balloonMonths, perYear, "a balloon", changes.due)) {
            return refused;
        }
        if (changes.due >= term) {
            return refusal("a balloon due with payment %d is not before the term's end, payment %d",
                           changes.due, term);
        }
    }
    if (options.interestOnlyMonths > 0) {
        if (Refused refused = paymentsIn(options.interestOnlyMonths, perYear,
                                         "interest-only payments", changes.interestOnly)) {
            return refused;
        }
        if (changes.interestOnly >= term) {
            return refusal("%d interest-only payments are not fewer than the term's %d",
                           changes.interestOnly, term);
        }
    }
    return rateSteps(options, plan, changes.due > 0 ? changes.due : term, changes.steps);
}

// A loan whose rate or payment changes: the report's first payment, each
// later change, the balloon, and the totals its schedule pays.
Refused walkChangingLoan(const Options& options, Plan& plan)
{
    ScheduleTerms terms{};
    if (Refused refused = walkTerms(options, plan, terms)) {
        return refused;
    }
    // The walk is a schedule's of a row a payment, which it may then be.
    ScheduleSummary& end = plan.walked.emplace();
    switch (summarizeSchedule(terms, nullptr, end)) {
    case EndOutcome::Found:
        break;
    case EndOutcome::BeyondCents:
        return beyondCents();
    case EndOutcome::TooManySteps:
        return refusal("%s", SCHEDULE_TOO_MANY_STEPS);
    }
    Loan& loan = plan.loan;
    const WideCents cost = static_cast<WideCents>(terms.principal) + end.totals.interest;
    Cents down = 0;
    if (!loan.downPayment.toCents(down) || !fitsCents(cost) || !fitsCents(cost + down)) {
        return beyondCents();
    }
    loan.monthlyPayment = Amount(end.firstPayment);
    loan.numberOfPayments = end.lastMonth;
    loan.totalInterest = Amount(end.totals.interest);
    loan.totalCost = Amount(static_cast<Cents>(cost));
    loan.totalPurchasePrice = Amount(static_cast<Cents>(cost + down));
    plan.paymentChanges = std::move(end.paymentChanges);
    if (plan.changes.due > 0 && end.lastMonth == plan.changes.due) {
        plan.balloon = end.lastPayment.payment;
    }
    return {};
}

}  // namespace

int replyPaymentsPerYear(Frequency frequency)
{
    return frequency == Frequency::AcceleratedBiweekly ? MONTHS_IN_YEAR
                                                       : paymentsPerYear(frequency);
}

Refused workOutLoan(const Replies& replies, const Options& options, Plan& plan,
                    bool& paymentRefused)
{
    paymentRefused = false;
    plan.frequency = options.frequency;
    plan.finalPayment.reset();
    plan.priceWorkedOut = false;
    const int perYear = replyPaymentsPerYear(options.frequency);
    const Decimal price = toDecimal(replies.purchasePrice);
    Decimal downPayment = toDecimal(replies.downPayment);
    if (replies.downPaymentShare && replies.unknown != Unknown::PurchasePrice) {
        // The share to the cent from the exact product, kept exact.
        downPayment = decimalOf(percentOf(price, downPayment));
    }
    LoanQuestion question{
        price, downPayment, toDecimal(replies.annualRate), perYear,
        static_cast<int>(static_cast<long long>(replies.months) * perYear / MONTHS_IN_YEAR)};
    plan.purchasePrice = price;
    if (replies.unknown != Unknown::None) {
        if (options.changingPayments()) {
            return refusal("a '?' is not worked out yet for a loan whose rate or payment changes");
        }
        const CostRequests& costs = options.costs;
        // Costs come with the payments the schedule walks, half of which
        // the accelerated monthly payment is.
        if (costs.any() && options.frequency == Frequency::AcceleratedBiweekly &&
            solvedByBudget(replies, costs)) {
            return refusal("a price or down payment is not worked out from a budget with "
                           "accelerated biweekly payments; give both");
        }
        if (Refused refused = solveUnknown(replies, costs, question, plan, paymentRefused)) {
            return refused;
        }
        // The others have their loan at the payment given.
        if (replies.unknown != Unknown::AnnualRate &&
            !(costs.any() && solvedByBudget(replies, costs))) {
            return {};
        }
    }
    switch (computeLoan(question.purchasePrice, question.downPayment, question.annualRate,
                        question.paymentsPerYear, question.numberOfPayments, plan.loan)) {
    case LoanOutcome::Computed:
    case LoanOutcome::Refused:
        break;
    case LoanOutcome::BeyondDoubleRange:
        return refusal("the total cost of this loan is beyond the range of numbers");
    case LoanOutcome::NoExactArithmetic:
        return noExactArithmetic();
    }
    return {};
}

Refused planReport(const Options& options, Plan& plan)
{
    // Accelerated biweekly payments are half the monthly one, a half cent
    // rounded away from zero.
    if (options.frequency == Frequency::AcceleratedBiweekly &&
        !halfOf(plan.loan.monthlyPayment, plan.halfPayment)) {
        return refusal("the half of a monthly payment of %s is beyond 38 digits of cents",
                       plan.loan.monthlyPayment.text().c_str());
    }
    plan.levelPayment = plan.loan.monthlyPayment;
    plan.termPayments = plan.loan.numberOfPayments;
    plan.changes = PaymentChanges{};
    if (options.changingPayments()) {
        if (Refused refused = planChanges(options, plan)) {
            return refused;
        }
        // CSV is the schedule alone, which streams.
        if (!options.csv) {
            if (Refused refused = walkChangingLoan(options, plan)) {
                return refused;
            }
        }
    }
    if (options.fees) {
        Decimal rate{};
        Cents fees = options.feeCents;
        if (options.feePoints &&
            !percentOf(decimalOf(plan.loan.principal), *options.feePoints).toCents(fees)) {
            return refusal("fees of %s%% of the principal are beyond 92233720368547758.07",
                           rateText(*options.feePoints).c_str());
        }
        if (Refused refused = annualPercentageOf(plan, fees, rate)) {
            return refused;
        }
        plan.annualPercentageRate = rate;
    }
    if (options.costs.any()) {
        if (Refused refused = planCosts(options, plan)) {
            return refused;
        }
    }
    if (options.schedule) {
        SchedulePlan schedule{};
        if (Refused refused = planSchedule(options, plan, schedule)) {
            return refused;
        }
        plan.schedule = std::move(schedule);
    }
    return {};
}
