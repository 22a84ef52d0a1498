// SPDX-License-Identifier: MIT
// The schedule on random loans and extras: the summary, which passes runs
// of payments in one step, must agree with a walk payment by payment and
// with one row at a time (a year of payments, or a calendar year from a
// random first date and frequency), and the walk must keep the books: each
// row adds up, the principal column sums to the principal, the balance
// ends at 0.00, and no payment is negative where the rate is not. Rate
// steps, interest-only payments, a balloon and costs with each payment,
// where the input asks for them, keep those books too.
#include "schedule.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

// Aborting makes libFuzzer record the input as a crash.
void require(bool condition)
{
    if (!condition) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    // Half the time the principal and the payment stay small enough for ordinary loans; otherwise
    // they may reach LLONG_MAX.
    const Cents principal = input.ConsumeBool() ? input.ConsumeIntegralInRange<Cents>(0, 1LL << 40)
                                                : input.ConsumeIntegralInRange<Cents>(0, LLONG_MAX);
    const Cents payment = input.ConsumeBool() ? input.ConsumeIntegralInRange<Cents>(0, 1LL << 30)
                                              : input.ConsumeIntegralInRange<Cents>(0, LLONG_MAX);
    // The rate is digits times a power of ten from -30 to 3, of either sign, so rates run from
    // vanishingly small to very large.
    const Decimal annualRate{input.ConsumeBool(),
                             input.ConsumeIntegralInRange<unsigned long long>(0, 99999999999999999),
                             input.ConsumeIntegralInRange(-30, 3)};
    // As many payments as a walk payment by payment checks within the
    // fuzzer's second.
    const int payments = input.ConsumeIntegralInRange(1, 20000);
    std::vector<ExtraPayment> extras;
    // There are up to eight extras. A first payment up to two past the term, and a last that is
    // NO_LAST or no earlier than the first, cover extras that never or only partly apply.
    while (input.ConsumeBool() && extras.size() < 8) {
        const Cents amount =
            input.ConsumeIntegralInRange<Cents>(0, 1LL << input.ConsumeIntegralInRange(1, 62));
        const int first = input.ConsumeIntegralInRange(1, payments + 2);
        const int last =
            input.ConsumeBool() ? NO_LAST : input.ConsumeIntegralInRange(first, payments + 2);
        extras.push_back({amount, first, last, input.ConsumeIntegralInRange(1, 40)});
    }
    const PeriodRate rate = toPeriodRate(annualRate, 12);
    // A monthly rate of -1 or below is refused before any schedule.
    if (rate.numerator <= -rate.denominator) {
        return 0;
    }
    ScheduleTerms terms{};
    // Terms that makeScheduleTerms refuses are not schedules to check, so the input is dropped.
    if (!makeScheduleTerms(principal, payment, rate, payments, extras, terms)) {
        return 0;
    }
    const int perYear = input.PickValueInArray({12, 24, 26, 52});
    // Days stop at 28, a day every month has.
    const Date first{input.ConsumeIntegralInRange(1, 9999), input.ConsumeIntegralInRange(1, 12),
                     input.ConsumeIntegralInRange(1, 28)};
    const Frequency frequency = input.PickValueInArray(
        {Frequency::Monthly, Frequency::Semimonthly, Frequency::Biweekly, Frequency::Weekly});
    const PaymentYears paymentYears(perYear);
    const CalendarYears calendarYears(first, frequency);
    // Both groupings live to the end of the function, so the reference chosen here stays valid for
    // the row-by-row walk.
    const RowGrouping& rows =
        input.ConsumeBool() ? static_cast<const RowGrouping&>(paymentYears) : calendarYears;
    if (input.ConsumeBool()) {
        PaymentChanges& changes = terms.changes;
        changes = PaymentChanges{annualRate, 12, {}, 0, 0};
        int step = 1;
        // Each step falls strictly after the one before, starting from payment 2. There are at
        // most eight steps, and none falls more than two past the term.
        while (input.ConsumeBool() && changes.steps.size() < 8 && step < payments + 2) {
            step = input.ConsumeIntegralInRange(step + 1, payments + 2);
            // Of the first rate's sign: sums of amounts of both signs may
            // leave Cents part way and come back, which a schedule refuses.
            const Decimal stepRate{annualRate.negative,
                                   input.ConsumeIntegralInRange<unsigned long long>(0, 99999999),
                                   input.ConsumeIntegralInRange(-8, 1)};
            const PeriodRate stepPeriod = toPeriodRate(stepRate, 12);
            if (stepPeriod.numerator <= -stepPeriod.denominator) {
                return 0;
            }
            changes.steps.push_back(RateStep{step, stepRate, stepPeriod});
        }
        // A zero leaves each of these off; the walk's checks skip them when they are 0.
        changes.interestOnly = input.ConsumeBool() ? input.ConsumeIntegralInRange(0, payments) : 0;
        changes.due = input.ConsumeBool() ? input.ConsumeIntegralInRange(0, payments) : 0;
        PaymentCosts& costs = terms.costs;
        costs.tax = input.ConsumeIntegralInRange<Cents>(0, 1LL << 40);
        costs.mortgageInsurance = input.ConsumeIntegralInRange<Cents>(0, 1LL << 40);
        costs.mortgageInsuranceLast = input.ConsumeIntegralInRange(0, payments);
    }
    // These two loosen the checks below: changed terms may alter the payment, and a negative rate
    // in any step may make it negative.
    const bool changing = terms.changes.any();
    const bool negativeRate =
        annualRate.negative ||
        std::any_of(terms.changes.steps.begin(), terms.changes.steps.end(),
                    [](const RateStep& step) { return step.annualRate.negative; });
    ScheduleSummary summary{};
    const bool summarized = summarizeSchedule(terms, nullptr, summary) == EndOutcome::Found;
    ScheduleSummary yearly{};
    const EndOutcome byYear = summarizeSchedule(terms, &rows, yearly);
    // A grouped summary that gives up after too many steps proves nothing either way, so the input
    // is dropped.
    if (byYear == EndOutcome::TooManySteps) {
        return 0;
    }
    const bool summarizedByYear = byYear == EndOutcome::Found;

    ScheduleWalk walk(terms);
    // Column sums are kept in WideCents, in the order of parts below, so totals beyond Cents stay
    // exact and can be tested with fitsCents.
    WideCents sums[6] = {};
    Cents balance = principal;
    ScheduleExtremes extremes{};
    while (!walk.paidOff()) {
        ScheduleRow row{};
        // The walk may fail only where neither summary reached the end.
        if (!walk.walk(1, row, nullptr)) {
            require(!summarized && !summarizedByYear);
            return 0;
        }
        row.period = walk.monthsWalked();
        includeRow(extremes, row);
        // Each row must add up: payment plus extra less interest is the principal paid, and that
        // much leaves the balance.
        require(static_cast<WideCents>(row.payment) + row.extra - row.interest ==
                row.principalPart);
        require(static_cast<WideCents>(balance) - row.principalPart == row.balance);
        require(row.extra >= 0);
        require(negativeRate || row.payment >= 0);
        // Except on the last row, unchanged terms pay exactly the agreed payment, and rows up to
        // interestOnly pay only their interest.
        require(walk.paidOff() || changing || row.payment == payment);
        require(walk.paidOff() || row.period > terms.changes.interestOnly ||
                row.payment == row.interest);
        // Costs, where there are any, are those the terms give for the period, and the total is
        // payment plus extra plus costs.
        require(!terms.costs.any() ||
                (row.costs == terms.costs.of(row.period) &&
                 static_cast<WideCents>(row.payment) + row.extra + row.costs == row.total));
        const Cents parts[] = {row.payment,       row.extra, row.interest,
                               row.principalPart, row.costs, row.total};
        for (int i = 0; i < 6; ++i) {
            sums[i] += parts[i];
        }
        balance = row.balance;
    }
    // The books close: the balance is 0, the principal column sums to the principal, and there are
    // no more rows than the term.
    require(balance == 0 && sums[3] == principal && walk.monthsWalked() <= payments);
    require(terms.changes.due == 0 || walk.monthsWalked() <= terms.changes.due);
    const bool sumsFit = fitsCents(sums[0]) && fitsCents(sums[1]) && fitsCents(sums[2]) &&
                         fitsCents(sums[4]) && fitsCents(sums[5]);
    // A summary succeeds exactly when every total fits in Cents. The principal sum needs no test,
    // since it equals the principal.
    require(summarized == sumsFit && summarizedByYear == sumsFit);
    if (summarized) {
        // Both summaries end on the walk's last payment and match its column sums. The plain
        // summary also has the walk's payment changes and row extremes.
        require(summary.lastMonth == walk.monthsWalked() && yearly.lastMonth == summary.lastMonth);
        require(summary.totals.payment == sums[0] && summary.totals.extra == sums[1] &&
                summary.totals.interest == sums[2] && summary.totals.principalPart == sums[3] &&
                summary.totals.costs == sums[4] && summary.totals.total == sums[5]);
        require(summary.paymentChanges.size() == walk.paymentChanges().size());
        require(yearly.totals.payment == sums[0] && yearly.totals.interest == sums[2]);
        require(summary.rows.least.balance == extremes.least.balance &&
                summary.rows.most.balance == extremes.most.balance &&
                summary.rows.least.interest == extremes.least.interest &&
                summary.rows.most.interest == extremes.most.interest &&
                summary.rows.most.payment == extremes.most.payment &&
                summary.rows.most.extra == extremes.most.extra &&
                summary.rows.least.principalPart == extremes.least.principalPart &&
                summary.rows.most.principalPart == extremes.most.principalPart);
        // The rows one at a time have the extremes the summary found.
        ScheduleWalk byRow(terms);
        ScheduleExtremes rowExtremes{};
        // Each call walks from where the previous row ended to the grouping's last payment for row
        // number row. One ScheduleRow then holds a whole group, labelled as the grouping labels
        // it.
        for (long long row = 1; !byRow.paidOff(); ++row) {
            ScheduleRow rowSums{};
            require(byRow.walk(static_cast<int>(rows.lastPaymentOf(row) - byRow.monthsWalked()),
                               rowSums, nullptr));
            rowSums.period = rows.labelOf(row);
            includeRow(rowExtremes, rowSums);
        }
        // Member pointers let one loop compare every column's least and most against the grouped
        // summary.
        Cents ScheduleRow::*const columns[] = {&ScheduleRow::payment,  &ScheduleRow::extra,
                                               &ScheduleRow::interest, &ScheduleRow::principalPart,
                                               &ScheduleRow::balance,  &ScheduleRow::costs,
                                               &ScheduleRow::total};
        for (Cents ScheduleRow::*column : columns) {
            require(yearly.rows.least.*column == rowExtremes.least.*column &&
                    yearly.rows.most.*column == rowExtremes.most.*column);
        }
        // The grouped summary's last period is the largest label any row had.
        require(yearly.lastPeriod == rowExtremes.most.period);
    }
    return 0;
}
