// SPDX-License-Identifier: MIT
#include "extras.h"

#include <algorithm>
#include <utility>

namespace {

// The ring spans the EVERY of the combs that pay most often, up to this
// many months; a scan of it reads a word for 64 of them.
const long long LARGEST_RING = 4096;
// A ring never has fewer buckets than one word of occupancy bits holds, so occupied_ has at least
// one word, and a power-of-two size from 64 up divides evenly into words.
const long long SMALLEST_RING = 64;
const int BUCKETS_A_WORD = 64;

}  // namespace

// The spans come by value because they are sorted here. Combs are appended to `combs`, each with
// at least one step, which the cursor's constructor relies on.
bool makeCombs(std::vector<ExtraPayment> spans, int numberOfPayments, std::vector<ExtraComb>& combs)
{
    // Two spans share a comb when their payments land on the same months: for example every 12
    // from 12 and every 12 from 36 both give (12, 0).
    const auto combOf = [](const ExtraPayment& span) {
        return std::pair{span.every, span.first % span.every};
    };
    // Sorting by comb puts each comb's spans next to one another, so the loop below opens a new
    // comb only where the pair changes.
    std::sort(spans.begin(), spans.end(),
              [&](const ExtraPayment& a, const ExtraPayment& b) { return combOf(a) < combOf(b); });
    for (std::size_t i = 0; i < spans.size(); ++i) {
        const ExtraPayment& span = spans[i];
        if (i == 0 || combOf(span) != combOf(spans[i - 1])) {
            combs.push_back(ExtraComb{span.every, {}});
        }
        std::vector<ExtraStep>& steps = combs.back().steps;
        steps.push_back(ExtraStep{span.first, span.amount});
        // This is the payment after the span's last one on its comb, worked out in long long
        // because last may be NO_LAST. For example, first 12, last 40, every 12 pays 12, 24 and
        // 36: 12 + 28 / 12 * 12 + 12 = 48.
        const long long after =
            span.first +
            (static_cast<long long>(span.last) - span.first) / span.every * span.every + span.every;
        // A step down past the last payment would never be reached, so it is left out.
        if (after <= numberOfPayments) {
            steps.push_back(ExtraStep{after, -span.amount});
        }
    }
    for (ExtraComb& comb : combs) {
        std::vector<ExtraStep>& steps = comb.steps;
        std::sort(steps.begin(), steps.end(),
                  [](const ExtraStep& a, const ExtraStep& b) { return a.month < b.month; });
        std::size_t kept = 0;
        for (const ExtraStep& step : steps) {
            // Steps of one month are summed into one, so each comb has at most one step a month. A
            // sum that leaves Cents makes the whole call fail.
            if (kept > 0 && steps[kept - 1].month == step.month) {
                if (__builtin_add_overflow(steps[kept - 1].change, step.change,
                                           &steps[kept - 1].change)) {
                    return false;
                }
            } else {
                steps[kept++] = step;
            }
        }
        steps.resize(kept);
    }
    return true;
}

// combs_ is a reference, so the vector must outlive the cursor.
CombCursor::CombCursor(const std::vector<ExtraComb>& combs)
    : combs_(combs), ringSize_(SMALLEST_RING)
{
    follow_.reserve(combs.size());
    for (const ExtraComb& comb : combs) {
        follow_.push_back(Follow{0, comb.steps.front().month, 0, 0, NONE, comb.every});
        // The ring grows until it is larger than every EVERY, up to LARGEST_RING. A comb
        // rescheduled EVERY months ahead then still lands in the ring. For example, every 100
        // gives 128, and every 5000 stops at 4096 and goes through the heap.
        while (ringSize_ <= comb.every && ringSize_ < LARGEST_RING) {
            ringSize_ *= 2;
        }
    }
    // With no combs, the ring and its bits are never allocated. advanceTo and nextChange test for
    // this before they touch them.
    if (!combs.empty()) {
        ring_.assign(static_cast<std::size_t>(ringSize_), NONE);
        occupied_.assign(static_cast<std::size_t>(ringSize_ / BUCKETS_A_WORD), 0);
    }
    for (std::size_t comb = 0; comb < combs.size(); ++comb) {
        schedule(comb, combs[comb].steps.front().month);
    }
}

// Into the ring when due within its window of month_, else into the heap.
void CombCursor::schedule(std::size_t comb, long long due)
{
    // LLONG_MAX means the comb neither steps nor pays again, so it is dropped for good.
    if (due == LLONG_MAX) {
        return;
    }
    follow_[comb].due = due;
    if (due - month_ >= ringSize_) {
        later_.push(Due{due, comb});
        return;
    }
    // Dues in the ring lie between month_ + 1 and month_ + ringSize_ - 1, so masking maps each
    // month to its own bucket. A bucket therefore only ever holds combs due in one month, chained
    // through next.
    const auto bucket = static_cast<std::size_t>(due & (ringSize_ - 1));
    follow_[comb].next = ring_[bucket];
    ring_[bucket] = comb;
    occupied_[bucket / BUCKETS_A_WORD] |= std::uint64_t{1} << (bucket % BUCKETS_A_WORD);
}

// The steps of a comb up to month_.
void CombCursor::takeSteps(std::size_t comb)
{
    const std::vector<ExtraStep>& steps = combs_[comb].steps;
    Follow& follow = follow_[comb];
    for (; follow.step < steps.size() && steps[follow.step].month <= month_; ++follow.step) {
        follow.amount += steps[follow.step].change;
        // A comb with every 1 pays every month, so its amount is kept in steady_ instead of being
        // added up each month.
        steady_ += follow.every == 1 ? steps[follow.step].change : 0;
    }
    follow.stepsAt = follow.step < steps.size() ? steps[follow.step].month : LLONG_MAX;
}

// A comb due by month_: its steps so far taken, what it pays in month_,
// and when it is due next.
void CombCursor::fallDue(std::size_t comb)
{
    // follow still refers to follow_[comb], so it sees what takeSteps changes.
    const Follow& follow = follow_[comb];
    if (follow.stepsAt <= month_) {
        takeSteps(comb);
    }
    long long next = follow.stepsAt;
    if (follow.every > 1 && follow.amount != 0) {
        // Its first payment from month_ on: every month a comb falls due in
        // is one of its payments.
        const long long due = follow.due;
        // due is a month on the comb's payments, at or before month_. Rounding the gap up to a
        // multiple of EVERY gives its first payment from month_ on. For example, due 24, every 12,
        // month_ 30 gives 36, so nothing is paid now and it is next due at 36.
        const long long paying =
            due == month_ ? due
                          : due + (month_ - due + follow.every - 1) / follow.every * follow.every;
        paying_ += paying == month_ ? follow.amount : 0;
        next = std::min(next, paying == month_ ? month_ + follow.every : paying);
    }
    schedule(comb, next);
}

long long CombCursor::firstInRing(long long from, long long to) const
{
    for (long long month = from; month <= to;) {
        const auto bucket = static_cast<std::size_t>(month & (ringSize_ - 1));
        // The shift puts month's bucket at bit 0. The rest of the word covers the buckets up to
        // the end of its 64, which never wrap because the ring size is a multiple of 64. For
        // example, from 70 in a ring of 64 with bucket 10 set gives 74.
        const std::uint64_t word = occupied_[bucket / BUCKETS_A_WORD] >> (bucket % BUCKETS_A_WORD);
        if (word != 0) {
            const long long found = month + __builtin_ctzll(word);
            return found <= to ? found : LLONG_MAX;
        }
        // This skips to the first month of the next word.
        month += BUCKETS_A_WORD - static_cast<long long>(bucket % BUCKETS_A_WORD);
    }
    return LLONG_MAX;
}

void CombCursor::advanceTo(long long month)
{
    // Asking for the same month again changes nothing, so its payments are not counted twice.
    if (month == month_ || combs_.empty()) {
        return;
    }
    // Everything in the ring is due before month_ + its size: the buckets
    // due by `month` leave it first, then their combs fall due in it.
    falling_.clear();
    // Only months within the ring's window can have buckets in it. Later dues wait in the heap.
    const long long last = std::min(month, month_ + ringSize_ - 1);
    for (long long at = firstInRing(month_ + 1, last); at != LLONG_MAX;
         at = firstInRing(at + 1, last)) {
        const auto bucket = static_cast<std::size_t>(at & (ringSize_ - 1));
        falling_.push_back(ring_[bucket]);
        ring_[bucket] = NONE;
        // Buckets are emptied before any comb falls due, because fallDue reschedules into the
        // ring. A comb could then join a list still being walked, or land in a bucket about to be
        // cleared.
        occupied_[bucket / BUCKETS_A_WORD] &= ~(std::uint64_t{1} << (bucket % BUCKETS_A_WORD));
    }
    // month_ moves before fallDue, whose schedule measures the window from it.
    month_ = month;
    paying_ = 0;
    for (const std::size_t first : falling_) {
        for (std::size_t comb = first; comb != NONE;) {
            // next is read first because fallDue's schedule overwrites it.
            const std::size_t next = follow_[comb].next;
            fallDue(comb);
            comb = next;
        }
    }
    while (!later_.empty() && later_.top().month <= month_) {
        const std::size_t comb = later_.top().comb;
        later_.pop();
        fallDue(comb);
    }
    // Heap entries now inside the window move into the ring, which keeps every due in the window
    // in the ring, where firstInRing can find it.
    while (!later_.empty() && later_.top().month - month_ < ringSize_) {
        const Due due = later_.top();
        later_.pop();
        schedule(due.comb, due.month);
    }
}

bool CombCursor::extraIn(long long month, Cents& extra)
{
    advanceTo(month);
    const WideCents total = steady_ + paying_;
    // extra is written even when the total does not fit, so only a true result makes it usable.
    extra = static_cast<Cents>(total);
    return fitsCents(total);
}

long long CombCursor::nextChange(long long month)
{
    advanceTo(month);
    if (paying_ != 0) {
        // A comb that pays now, every two months or more, does not pay next month, so that month
        // may differ.
        return month + 1;
    }
    // steady_ changes only at steps, and steps are scheduled dues, so the next due month in the
    // ring or the heap bounds the next change. With no combs, the answer is LLONG_MAX.
    const long long inRing =
        combs_.empty() ? LLONG_MAX : firstInRing(month_ + 1, month_ + ringSize_ - 1);
    return std::min(inRing, later_.empty() ? LLONG_MAX : later_.top().month);
}
