// SPDX-License-Identifier: MIT
// The fast path against the exact one: every figure computeLoan decides in
// long double must be what exact arithmetic gives.
#include "exact.h"
#include "loan.h"

#include <fuzzer/FuzzedDataProvider.h>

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
    const Decimal price =
        toDecimal(std::strtod(decimalText(decimalFrom(input, false, -20, 5)).c_str(), nullptr));
    const double downFraction = input.ConsumeProbability<double>();
    const Decimal down = toDecimal(std::strtod(decimalText(price).c_str(), nullptr) * downFraction);
    const Decimal rate = toDecimal(std::strtod(
        decimalText(decimalFrom(input, input.ConsumeBool(), -30, -13)).c_str(), nullptr));
    const int years = input.ConsumeIntegralInRange(1, 100);
    if (rate.negative && std::strtod(decimalText(rate).c_str(), nullptr) <= -1200) {
        return 0;
    }
    Loan loan{};
    if (computeLoan(price, down, rate, MONTHS_IN_YEAR, years * MONTHS_IN_YEAR, loan) !=
        LoanOutcome::Computed) {
        return 0;
    }
    const int n = years * 12;
    const Decimal none{false, 0, 0};
    AnnuityAmount amount{loan.principal, rate, MONTHS_IN_YEAR, n, 1, Amount(), none};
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
