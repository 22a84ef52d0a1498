// SPDX-License-Identifier: MIT
#include "rates.h"

#include <algorithm>
#include <initializer_list>

namespace {

const int DECIMAL_BASE = 10;
// Rates beyond 10^17 units of their scale are no Decimal.
const WideCents LARGEST_DIGITS = 100000000000000000;
// Percent units at scale exponent 0; aboveLowest multiplies it by 10 for each step below 0, so at
// exponent -2 the bound is -120000.
const WideCents LOWEST_RATE_PERCENT = -1200;

// Decimals at one scale: integers times 10^exponent, the finest of theirs.
class Scale {
public:
    // exponent_ starts at 0, so the scale is never coarser than whole units; 6.5 (65, exponent -1)
    // and 0.25 (25, -2) share exponent -2, where 6.5 is 650 units.
    explicit Scale(std::initializer_list<Decimal> values)
    {
        for (const Decimal& value : values) {
            exponent_ = std::min(exponent_, value.exponent);
        }
    }

    // The decimal at this scale; false where it leaves 128 bits.
    bool of(const Decimal& value, WideCents& units) const
    {
        units = static_cast<WideCents>(value.digits);
        // Multiplies the digits by 10 once per step from the scale's exponent up to the value's,
        // refusing on 128-bit overflow.
        for (int i = exponent_; i < value.exponent; ++i) {
            if (__builtin_mul_overflow(units, static_cast<WideCents>(DECIMAL_BASE), &units)) {
                return false;
            }
        }
        units = value.negative ? -units : units;
        return true;
    }

    // The units as a decimal, trailing zeros dropped; false where its
    // digits are too many.
    bool decimal(WideCents units, Decimal& value) const
    {
        // Strips trailing zeros back into the exponent: 650 units at -2 become 65 at -1, that is
        // 6.5; zero always gets exponent 0.
        int exponent = exponent_;
        while (units != 0 && units % DECIMAL_BASE == 0) {
            units /= DECIMAL_BASE;
            ++exponent;
        }
        const WideCents magnitude = units < 0 ? -units : units;
        value = Decimal{units < 0, static_cast<unsigned long long>(magnitude),
                        units == 0 ? 0 : exponent};
        // The Decimal is written even when this returns false.
        return magnitude < LARGEST_DIGITS;
    }

    // Whether the units lie above -1200%.
    bool aboveLowest(WideCents units) const
    {
        WideCents lowest = LOWEST_RATE_PERCENT;
        // The loop relies on exponent_ never being above 0.
        for (int i = exponent_; i < 0; ++i) {
            lowest *= DECIMAL_BASE;
        }
        return units > lowest;
    }

private:
    int exponent_ = 0;
};

Refusal beyondDigits()
{
    return refusal("the adjusted rates have more digits than can be worked with exactly");
}

// The rate at an adjustment, from the one before.
WideCents adjusted(WideCents before, WideCents cap, WideCents initial, WideCents life, bool capped,
                   const WideCents* target)
{
    // Without an index the rate rises by the cap up to initial + life; with an index but no caps
    // it jumps straight to the target; otherwise it moves toward the target by at most the cap,
    // then stays within initial ± life. With units at -2, 650 before, a cap of 200, a target of
    // 1000 and a life cap of 500 give 850.
    if (target == nullptr) {
        return std::min(before + cap, initial + life);
    }
    if (!capped) {
        return *target;
    }
    const WideCents moved = std::clamp(*target, before - cap, before + cap);
    return std::clamp(moved, initial - life, initial + life);
}

}  // namespace

bool addPoints(const Decimal& rate, const Decimal& points, Decimal& sum)
{
    // One shared scale keeps the sum exact.
    const Scale scale{rate, points};
    WideCents a = 0;
    WideCents b = 0;
    return scale.of(rate, a) && scale.of(points, b) && scale.decimal(a + b, sum);
}

Refused adjustableSteps(const AdjustableTerms& terms, int paymentsPerYear,
                        std::vector<RateStep>& steps)
{
    const RateCaps caps = terms.caps.value_or(RateCaps{});
    // Without an index this value is only scaled, never used as a target, since adjusted then gets
    // a null pointer.
    const Decimal target = terms.index.value_or(Decimal{});
    const Scale scale{terms.initial, caps.first, caps.each, caps.life, target};
    WideCents initial = 0;
    WideCents first = 0;
    WideCents each = 0;
    WideCents life = 0;
    WideCents indexed = 0;
    if (!scale.of(terms.initial, initial) || !scale.of(caps.first, first) ||
        !scale.of(caps.each, each) || !scale.of(caps.life, life) || !scale.of(target, indexed)) {
        return beyondDigits();
    }
    // As many as there are adjustments, or may be steps.
    const long long adjustments =
        (terms.lastPayment - terms.fixedPayments - 1) / std::max(terms.everyPayments, 1) + 1;
    // With 60 fixed payments, one every 12 and 360 payments, the count is 25 (payments 61 through
    // 349); it is clamped to 0..MOST_RATE_STEPS before reserving.
    steps.reserve(steps.size() + static_cast<std::size_t>(std::clamp<long long>(
                                     adjustments, 0, static_cast<long long>(MOST_RATE_STEPS))));
    WideCents rate = initial;
    // Ends once the next payment passes the last one, or once the rate stops changing.
    for (long long adjustment = 0;; ++adjustment) {
        const long long payment =
            terms.fixedPayments + 1 + adjustment * static_cast<long long>(terms.everyPayments);
        if (payment > terms.lastPayment) {
            return {};
        }
        const WideCents next = adjusted(rate, adjustment == 0 ? first : each, initial, life,
                                        terms.caps.has_value(), terms.index ? &indexed : nullptr);
        // Unchanged after the first, the rate stays so.
        if (next == rate && adjustment > 0) {
            return {};
        }
        if (next != rate) {
            Decimal annualRate{};
            if (!scale.decimal(next, annualRate)) {
                return beyondDigits();
            }
            if (!scale.aboveLowest(next)) {
                return refusal("the adjusted rate %s%% is not above -1200%%",
                               rateText(annualRate).c_str());
            }
            // Steps already in the vector count toward the limit.
            if (steps.size() == MOST_RATE_STEPS) {
                return refusal("the rate changes more than %zu times", MOST_RATE_STEPS);
            }
            steps.push_back(RateStep{static_cast<int>(payment), annualRate,
                                     toPeriodRate(annualRate, paymentsPerYear)});
        }
        rate = next;
    }
}
