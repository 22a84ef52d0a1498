// SPDX-License-Identifier: MIT
// The rate over the term: the steps of an adjustable rate from its caps and
// index, in exact decimals.
#ifndef MONTHLY_PAYMENT_RATES_H
#define MONTHLY_PAYMENT_RATES_H

#include "options.h"
#include "refusal.h"
#include "schedule.h"

#include <vector>

// Each rate step adds to the work a schedule's walk may do: a change every
// year of a 10,000-year term, and then some.
const std::size_t MOST_RATE_STEPS = 1 << 17;

// An adjustable rate over a term of payments.
struct AdjustableTerms {
    Decimal initial;    // the rate reply
    int fixedPayments;  // at the initial rate
    int everyPayments;  // between adjustments
    int lastPayment;    // the schedule's last
    std::optional<RateCaps> caps;
    std::optional<Decimal> index;  // with the margin added; none: the caps' worst case
};

// The rates of the adjustments that change the rate, from payment
// fixedPayments + 1 on, every everyPayments, up to the last payment. At
// each, the rate moves toward index + margin by at most the first cap (the
// first time) or each cap (later), within the initial rate +- the lifetime
// cap, or straight to it without caps; without an index it rises by the
// cap, to the initial rate + the lifetime cap at most. An adjustment that
// leaves the rate as it was is no step. Refused where the rates' digits
// leave a Decimal, or they change with more adjustments than a schedule is
// walked with.
Refused adjustableSteps(const AdjustableTerms& terms, int paymentsPerYear,
                        std::vector<RateStep>& steps);

// index + margin, exactly; false where the sum's digits leave a Decimal.
bool addPoints(const Decimal& rate, const Decimal& points, Decimal& sum);

#endif
