// SPDX-License-Identifier: MIT
// The yardstick for `monthly_payment -s`: the same rows, worked out by the
// same arithmetic, written with printf as one would by hand.
#include "loan.h"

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
    const Loan loan = computeLoan(price, down, rate, years);
    ScheduleTerms terms{};
    ScheduleSummary summary{};
    if (!makeScheduleTerms(loan, terms) || !summarizeSchedule(terms, summary)) {
        return 1;
    }
    const ScheduleWidths w = computeScheduleWidths(summary);
    std::printf("%*s  %*s  %*s  %*s  %*s\n", w.month, "Month", w.payment, "Payment", w.interest,
                "Interest", w.principal, "Principal", w.balance, "Balance");
    ScheduleRow row{};
    Cents balance = terms.principal;
    for (int month = 1; month <= terms.numberOfPayments; ++month) {
        computeScheduleRow(terms, month, balance, row);
        std::printf("%*d  %*.2f  %*.2f  %*.2f  %*.2f\n", w.month, row.month, w.payment,
                    static_cast<double>(row.payment) / 100, w.interest,
                    static_cast<double>(row.interest) / 100, w.principal,
                    static_cast<double>(row.principalPart) / 100, w.balance,
                    static_cast<double>(row.balance) / 100);
        balance = row.balance;
    }
    std::printf("%*s  %*.2f  %*.2f  %*.2f\n", w.month, "Total", w.payment,
                static_cast<double>(summary.totalPayment) / 100, w.interest,
                static_cast<double>(summary.totalInterest) / 100, w.principal,
                static_cast<double>(summary.totalPrincipal) / 100);
    return 0;
}
