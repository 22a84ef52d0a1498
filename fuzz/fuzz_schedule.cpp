// SPDX-License-Identifier: MIT
// The schedule arithmetic on random loans: the summary, which passes runs of
// months in one step, must agree with a walk month by month, and the walk
// must keep the books: each principal part is the payment less the interest,
// the balance only moves one way until the last month settles it at zero,
// and the principal column sums to the principal.
#include "loan.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

__extension__ typedef __int128 Wide;

void require(bool condition)
{
    if (!condition) {
        std::abort();
    }
}

bool sameRow(const ScheduleRow& a, const ScheduleRow& b)
{
    return a.month == b.month && a.payment == b.payment && a.interest == b.interest &&
           a.principalPart == b.principalPart && a.balance == b.balance;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    Loan loan{};
    loan.principal = input.ConsumeFloatingPointInRange(-1e17, 1e17);
    loan.monthlyPayment = input.ConsumeFloatingPointInRange(-1e17, 1e17);
    loan.monthlyRate = input.ConsumeBool() ? input.ConsumeFloatingPointInRange(-0.99, 2.0)
                                           : input.ConsumeFloatingPoint<double>();
    loan.numberOfPayments = input.ConsumeIntegralInRange(1, 20000);
    ScheduleTerms terms{};
    if (!std::isfinite(loan.monthlyRate) || loan.monthlyRate <= -1 ||
        !makeScheduleTerms(loan, terms)) {
        return 0;
    }
    ScheduleSummary summary{};
    const bool fits = summarizeSchedule(terms, summary);

    ScheduleRow row{};
    ScheduleRow first{};
    ScheduleRow beforeLast{};
    Cents balance = terms.principal;
    Wide paid = 0;
    Wide interest = 0;
    Wide repaid = 0;
    int direction = 0;  // of the balance: it never turns
    for (int month = 1; month <= terms.numberOfPayments; ++month) {
        if (!computeScheduleRow(terms, month, balance, row)) {
            require(!fits);
            return 0;
        }
        require(row.payment - row.interest == row.principalPart);
        require(balance - row.principalPart == row.balance);
        if (month < terms.numberOfPayments) {
            require(row.payment == terms.payment);
            const int step = (row.balance > balance) - (row.balance < balance);
            require(step == 0 || direction == 0 || step == direction);
            direction = step != 0 ? step : direction;
        }
        paid += row.payment;
        interest += row.interest;
        repaid += row.principalPart;
        first = month == 1 ? row : first;
        beforeLast = month == terms.numberOfPayments - 1 ? row : beforeLast;
        balance = row.balance;
    }
    require(balance == 0 && repaid == terms.principal && paid - interest == terms.principal);
    const bool sumsFit =
        paid >= INT64_MIN && paid <= INT64_MAX && interest >= INT64_MIN && interest <= INT64_MAX;
    require(fits == sumsFit);
    if (fits) {
        require(sameRow(summary.first, first) && sameRow(summary.last, row));
        require(terms.numberOfPayments == 1 || sameRow(summary.beforeLast, beforeLast));
        require(summary.totalPayment == paid && summary.totalInterest == interest &&
                summary.totalPrincipal == repaid);
    }
    return 0;
}
