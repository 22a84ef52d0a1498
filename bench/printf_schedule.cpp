// SPDX-License-Identifier: MIT
// The yardstick for `monthly_payment -s`: the same rows, worked out by the
// same arithmetic, written with printf as one would by hand.
#include "loan.h"
#include "schedule.h"

#include <cstdio>

int main()
{
    double price = 0;
    double down = 0;
    double rate = 0;
    int years = 0;
    if (std::scanf("%lf %lf %lf %d", &price, &down, &rate, &years) != 4) {
        return 1;
    }
    Loan loan{};
    Cents principal = 0;
    Cents payment = 0;
    if (computeLoan(toDecimal(price), toDecimal(down), toDecimal(rate), MONTHS_IN_YEAR, years * MONTHS_IN_YEAR, loan) !=
            LoanOutcome::Computed ||
        !loan.principal.toCents(principal) || !loan.monthlyPayment.toCents(payment)) {
        return 1;
    }
    ScheduleTerms terms{};
    ScheduleSummary summary{};
    if (!makeScheduleTerms(principal, payment, toPeriodRate(toDecimal(rate), MONTHS_IN_YEAR),
                           loan.numberOfPayments, {}, terms) ||
        !summarizeSchedule(terms, nullptr, summary)) {
        return 1;
    }
    const ScheduleWidths w = computeScheduleWidths(summary, "Month");
    std::printf("%*s  %*s  %*s  %*s  %*s\n", w.period, "Month", w.payment, "Payment", w.interest,
                "Interest", w.principal, "Principal", w.balance, "Balance");
    ScheduleWalk walk(terms);
    while (!walk.paidOff()) {
        ScheduleRow row{};
        walk.walk(1, row, nullptr);
        std::printf("%*d  %*.2f  %*.2f  %*.2f  %*.2f\n", w.period, walk.monthsWalked(), w.payment,
                    static_cast<double>(row.payment) / 100, w.interest,
                    static_cast<double>(row.interest) / 100, w.principal,
                    static_cast<double>(row.principalPart) / 100, w.balance,
                    static_cast<double>(row.balance) / 100);
    }
    std::printf("%*s  %*.2f  %*.2f  %*.2f\n", w.period, "Total", w.payment,
                static_cast<double>(summary.totals.payment) / 100, w.interest,
                static_cast<double>(summary.totals.interest) / 100, w.principal,
                static_cast<double>(summary.totals.principalPart) / 100);
    return 0;
}
