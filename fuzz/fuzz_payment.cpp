// SPDX-License-Identifier: MIT
// The fast path against the exact one: every figure computeLoan decides in
// long double must be what exact arithmetic gives, over the whole domain the
// program takes: any price a double holds, any rate above -1200 %, any term
// of any frequency. Run with a timeout of a second, a slow exact path is a
// finding too.
#include "exact.h"
#include "loan.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

void require(bool condition)
{
    if (!condition) {
        std::abort();
    }
}

Decimal decimalFrom(FuzzedDataProvider& input, bool negative, int lowest, int highest)
{
    return Decimal{negative, input.ConsumeIntegralInRange<unsigned long long>(0, 99999999999999999),
                   input.ConsumeIntegralInRange(lowest, highest)};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    // Typed replies are doubles: their shortest decimals.
    const auto typed = [](const Decimal& value) {
        return toDecimal(std::strtod(decimalText(value).c_str(), nullptr));
    };
    const Decimal price = typed(decimalFrom(input, false, -340, 292));
    const double downFraction = input.ConsumeProbability<double>();
    const Decimal down = toDecimal(std::strtod(decimalText(price).c_str(), nullptr) * downFraction);
    const Decimal rate = typed(decimalFrom(input, input.ConsumeBool(), -340, 292));
    const int perYear = input.PickValueInArray({12, 24, 26, 52});
    const int numberOfPayments = input.ConsumeIntegralInRange(1, INT_MAX / perYear) * perYear;
    const double rateValue = std::strtod(decimalText(rate).c_str(), nullptr);
    if (std::isinf(rateValue) || (rateValue != 0 && !std::isnormal(rateValue)) ||
        rateValue <= -1200) {
        return 0;
    }
    Loan loan{};
    if (computeLoan(price, down, rate, perYear, numberOfPayments, loan) != LoanOutcome::Computed) {
        return 0;
    }
    const int n = numberOfPayments;
    const Decimal none{false, 0, 0};
    AnnuityAmount amount{loan.principal, rate, perYear, n, 1, Amount(), none};
    Amount exact;
    require(roundExactly(amount, exact) && loan.monthlyPayment.digits() == exact.digits());
    amount.multiple = n;
    require(roundExactly(amount, exact) && loan.totalCost.digits() == exact.digits());
    amount.addedDollars = down;
    require(roundExactly(amount, exact) && loan.totalPurchasePrice.digits() == exact.digits());
    amount.addedDollars = none;
    amount.addedCents = Amount::ofDigits("-" + loan.principal.digits());
    require(roundExactly(amount, exact) && loan.totalInterest.digits() == exact.digits());
    return 0;
}
