// SPDX-License-Identifier: MIT
// The yardstick for `monthly_payment -s`: the same rows, worked out by the
// same arithmetic, written with printf as one would by hand. With a
// frequency and a first date as arguments, the rows are dated, as
// `monthly_payment --frequency=F --start=D` dates them. With --costs=CENTS,
// each row has that much in costs and its total, as with --tax.
#include "calendar.h"
#include "loan.h"
#include "schedule.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char* argv[])
{
    Frequency frequency = Frequency::Monthly;
    Date start{};
    const char* const costsOption = "--costs=";
    const bool costs = argc == 2 && std::strncmp(argv[1], costsOption, std::strlen(costsOption)) == 0;
    const bool dated = argc == 3;
    if (dated && (!parseFrequency(argv[1], frequency) || !parseDate(argv[2], start))) {
        return 1;
    }
    double price = 0;
    double down = 0;
    double rate = 0;
    int years = 0;
    if (std::scanf("%lf %lf %lf %d", &price, &down, &rate, &years) != 4) {
        return 1;
    }
    const int perYear = paymentsPerYear(frequency);
    Loan loan{};
    Cents principal = 0;
    Cents payment = 0;
    if (computeLoan(toDecimal(price), toDecimal(down), toDecimal(rate), perYear, years * perYear,
                    loan) != LoanOutcome::Computed ||
        !loan.principal.toCents(principal) || !loan.monthlyPayment.toCents(payment)) {
        return 1;
    }
    ScheduleTerms terms{};
    ScheduleSummary summary{};
    if (!makeScheduleTerms(principal, payment, toPeriodRate(toDecimal(rate), perYear),
                           loan.numberOfPayments, {}, terms)) {
        return 1;
    }
    if (costs) {
        terms.costs.tax = std::atoll(argv[1] + std::strlen(costsOption));
    }
    if (summarizeSchedule(terms, nullptr, summary) != EndOutcome::Found) {
        return 1;
    }
    const char* const header = frequency == Frequency::Monthly ? "Month" : "Period";
    const ScheduleWidths w = computeScheduleWidths(summary, header);
    std::printf("%*s%s  %*s  %*s  %*s  %*s", w.period, header, dated ? "        Date" : "",
                w.payment, "Payment", w.interest, "Interest", w.principal, "Principal", w.balance,
                "Balance");
    if (costs) {
        std::printf("  %*s  %*s", w.costs, "Costs", w.total, "Total");
    }
    std::printf("\n");
    ScheduleWalk walk(terms);
    while (!walk.paidOff()) {
        ScheduleRow row{};
        walk.walk(1, row, nullptr);
        std::printf("%*d", w.period, walk.monthsWalked());
        if (dated) {
            const Date date = paymentDate(start, frequency, walk.monthsWalked());
            std::printf("  %04d-%02d-%02d", date.year, date.month, date.day);
        }
        std::printf("  %*.2f  %*.2f  %*.2f  %*.2f", w.payment,
                    static_cast<double>(row.payment) / 100, w.interest,
                    static_cast<double>(row.interest) / 100, w.principal,
                    static_cast<double>(row.principalPart) / 100, w.balance,
                    static_cast<double>(row.balance) / 100);
        if (costs) {
            std::printf("  %*.2f  %*.2f", w.costs, static_cast<double>(row.costs) / 100, w.total,
                        static_cast<double>(row.total) / 100);
        }
        std::printf("\n");
    }
    std::printf("%*s%s  %*.2f  %*.2f  %*.2f", w.period, "Total", dated ? "            " : "",
                w.payment, static_cast<double>(summary.totals.payment) / 100, w.interest,
                static_cast<double>(summary.totals.interest) / 100, w.principal,
                static_cast<double>(summary.totals.principalPart) / 100);
    if (costs) {
        std::printf("  %*s  %*.2f  %*.2f", w.balance, "", w.costs,
                    static_cast<double>(summary.totals.costs) / 100, w.total,
                    static_cast<double>(summary.totals.total) / 100);
    }
    std::printf("\n");
    return 0;
}
