// SPDX-License-Identifier: MIT
// The yardstick for `monthly_payment -s`: the same rows, worked out by the
// same arithmetic, written with printf as one would by hand. With a
// frequency and a first date as arguments, the rows are dated, as
// `monthly_payment --frequency=F --start=D` dates them. With --costs=CENTS,
// each row has that much in costs and its total, as with --tax. With
// --rising, the rate rises by 0.0001 points every 12 payments from the 13th,
// as with --arm=1/1 --caps=0.0001/0.0001/100, and each row shows its rate.
#include "calendar.h"
#include "loan.h"
#include "schedule.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// A rate with its decimals, at least two, as the program shows it.
std::string rateText(double rate)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", rate);
    std::string shown = text;
    while (shown.size() - shown.find('.') > 3 && shown.back() == '0') {
        shown.pop_back();
    }
    return shown;
}

}  // namespace

int main(int argc, char* argv[])
{
    Frequency frequency = Frequency::Monthly;
    Date start{};
    const char* const costsOption = "--costs=";
    const bool costs =
        argc == 2 && std::strncmp(argv[1], costsOption, std::strlen(costsOption)) == 0;
    const bool rising = argc == 2 && std::strcmp(argv[1], "--rising") == 0;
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
    // The rates, from the rate typed with up to four decimals.
    const auto ratePoints = static_cast<unsigned long long>(rate * 10000 + 0.5);
    std::vector<std::string> rateTexts = {rateText(rate)};
    std::size_t rateWidth = std::strlen("Rate");
    if (rising) {
        terms.changes = PaymentChanges{toDecimal(rate), perYear, {}, 0, 0};
        for (int first = 13; first <= loan.numberOfPayments; first += 12) {
            const Decimal stepped{false, ratePoints + terms.changes.steps.size() + 1, -4};
            terms.changes.steps.push_back(RateStep{first, stepped, toPeriodRate(stepped, perYear)});
            rateTexts.push_back(rateText(static_cast<double>(stepped.digits) / 10000));
        }
        for (const std::string& text : rateTexts) {
            rateWidth = std::max(rateWidth, text.size());
        }
    }
    if (summarizeSchedule(terms, nullptr, summary) != EndOutcome::Found) {
        return 1;
    }
    const char* const header = frequency == Frequency::Monthly ? "Month" : "Period";
    const ScheduleWidths w = computeScheduleWidths(summary, header);
    std::printf("%*s%s", w.period, header, dated ? "        Date" : "");
    if (rising) {
        std::printf("  %*s", static_cast<int>(rateWidth), "Rate");
    }
    std::printf("  %*s  %*s  %*s  %*s", w.payment, "Payment", w.interest, "Interest", w.principal,
                "Principal", w.balance, "Balance");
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
        if (rising) {
            const std::size_t step = walk.monthsWalked() < 13
                                         ? 0
                                         : static_cast<std::size_t>(walk.monthsWalked() - 1) / 12;
            std::printf("  %*s", static_cast<int>(rateWidth), rateTexts[step].c_str());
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
    std::printf("%*s%s%*s  %*.2f  %*.2f  %*.2f", w.period, "Total", dated ? "            " : "",
                rising ? static_cast<int>(rateWidth) + 2 : 0, "", w.payment,
                static_cast<double>(summary.totals.payment) / 100, w.interest,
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
