// SPDX-License-Identifier: MIT
// Extra payments over spans of payments, merged so that walking a schedule
// costs the extras that fall on each payment, however many were given.
#ifndef MONTHLY_PAYMENT_EXTRAS_H
#define MONTHLY_PAYMENT_EXTRAS_H

#include "money.h"

#include <climits>
#include <cstdint>
#include <queue>
#include <vector>

// An extra payment with payments first, first + every, ... up to last.
struct ExtraPayment {
    Cents amount;
    int first;  // from 1
    int last;   // from first, or NO_LAST: to the end
    int every;  // from 1
};
const int NO_LAST = INT_MAX;

// Spans that fall on the same payments (the same EVERY, and FIRST the same
// modulo it) are one comb: its amount steps up where a span starts and down
// after one ends.
struct ExtraStep {
    long long month;  // a payment of the comb's
    Cents change;
};
struct ExtraComb {
    int every;
    std::vector<ExtraStep> steps;  // by month, one a month
};

// The spans as combs, steps after the last payment left out (n log n);
// false when a month's steps leave Cents.
bool makeCombs(std::vector<ExtraPayment> spans, int numberOfPayments,
               std::vector<ExtraComb>& combs);

// The combs' extras month by month, for months asked for in order. A comb
// is looked at only in the months it pays or steps in: those due within a
// window of months wait in a ring of buckets, later ones in a heap.
class CombCursor {
public:
    explicit CombCursor(const std::vector<ExtraComb>& combs);
    // The combs' extras in `month`, not before the last month asked for;
    // false when they leave Cents.
    bool extraIn(long long month, Cents& extra);
    // The first month after `month` whose combs' extras may differ from it.
    long long nextChange(long long month);

private:
    struct Due {
        long long month;
        std::size_t comb;
        bool operator>(const Due& other) const { return month > other.month; }
    };
    // A comb as the cursor follows it.
    struct Follow {
        long long due;      // the month it is next looked at
        long long stepsAt;  // the month of its next step, or LLONG_MAX
        WideCents amount;   // what it pays now
        std::size_t step;   // its next step
        std::size_t next;   // the next comb in its bucket, or NONE
        long long every;
    };
    static constexpr std::size_t NONE = SIZE_MAX;

    void advanceTo(long long month);
    void fallDue(std::size_t comb);
    void takeSteps(std::size_t comb);
    void schedule(std::size_t comb, long long due);
    // The first month from `from` to `to` with a comb due in the ring, or
    // LLONG_MAX.
    long long firstInRing(long long from, long long to) const;

    const std::vector<ExtraComb>& combs_;
    std::vector<Follow> follow_;     // of each comb
    long long ringSize_;             // a power of two
    std::vector<std::size_t> ring_;  // the first comb of each bucket, by month modulo its size
    std::vector<std::uint64_t> occupied_;  // a bit a bucket
    std::priority_queue<Due, std::vector<Due>, std::greater<>> later_;
    std::vector<std::size_t> falling_;  // the buckets falling due, kept for its room
    long long month_ = 0;
    WideCents steady_ = 0;  // of combs with every payment
    WideCents paying_ = 0;  // of the others that pay in month_
};

#endif
