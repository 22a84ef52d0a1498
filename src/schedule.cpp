// SPDX-License-Identifier: MIT
#include "schedule.h"
#include "exact.h"
#include "loan.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstring>
#include <iterator>
#include <numeric>

namespace {

const int DECIMAL_BASE = 10;
// The work a walk may do beyond a few steps a row (see withinBudget).
const long long WALK_BUDGET = 1 << 20;
const long long STEPS_A_ROW = 2;
// The work of a recast payment, in steps, and of each exact rounding in it.
const long long RECAST_EFFORT = 8;
const long long EXACT_RECAST_EFFORT = 1024;
// The most months walked one by one before a run is looked for again.
const int LONGEST_LOOK_INTERVAL = 63;
// The columns a row sums over its payments.
Cents ScheduleRow::*const ALIKE_COLUMNS[] = {&ScheduleRow::payment,  &ScheduleRow::extra,
                                             &ScheduleRow::interest, &ScheduleRow::principalPart,
                                             &ScheduleRow::costs,    &ScheduleRow::total};
const std::size_t SUMMED_COLUMNS = std::size(ALIKE_COLUMNS);
const WideCents WIDE_MAX =
    static_cast<WideCents>(~static_cast<unsigned long long>(0) >> 1) << 64 | ~0ULL;

WideCents greatestCommonDivisor(WideCents a, WideCents b)
{
    // Ordinary rates stay in 64 bits, where division is fast.
    if (a >= 0 && b >= 0 && fitsCents(a) && fitsCents(b)) {
        return std::gcd(static_cast<long long>(a), static_cast<long long>(b));
    }
    while (b != 0) {
        const WideCents rest = a % b;
        a = b;
        b = rest;
    }
    return a;
}

int centsWidth(Cents cents)
{
    char text[CENTS_TEXT_SIZE];
    return formatCents(cents, text);
}

int columnWidth(const char* header, Cents least, Cents most, Cents total)
{
    return std::max({static_cast<int>(std::strlen(header)), centsWidth(least), centsWidth(most),
                     centsWidth(total)});
}

}  // namespace

PeriodRate toPeriodRate(const Decimal& annualRate, int paymentsPerYear)
{
    PeriodRate rate{static_cast<WideCents>(annualRate.digits),
                    static_cast<WideCents>(PERCENT) * paymentsPerYear, false, false};
    for (int i = 0; i < annualRate.exponent && !rate.vast; ++i) {
        rate.vast = rate.numerator > WIDE_MAX / DECIMAL_BASE;
        rate.numerator *= rate.vast ? 1 : DECIMAL_BASE;
    }
    for (int i = 0; i < -annualRate.exponent && !rate.negligible; ++i) {
        // 2^63 cents times a 17-digit rate over this is below half a cent.
        rate.negligible = rate.denominator > WIDE_MAX / DECIMAL_BASE;
        rate.denominator *= rate.negligible ? 1 : DECIMAL_BASE;
    }
    const WideCents common = greatestCommonDivisor(rate.numerator, rate.denominator);
    rate.numerator /= common;
    rate.denominator /= common;
    rate.numerator = annualRate.negative ? -rate.numerator : rate.numerator;
    rate.negligible = rate.negligible || rate.numerator == 0;
    return rate;
}

bool interestOn(Cents balance, const PeriodRate& rate, Cents& interest)
{
    interest = 0;
    if (balance == 0 || rate.negligible) {
        return true;
    }
    WideCents product = 0;
    if (rate.vast ||
        __builtin_mul_overflow(static_cast<WideCents>(balance), rate.numerator, &product)) {
        return false;
    }
    // Ordinary balances and rates stay in 64 bits, where division is fast.
    if (fitsCents(product) && rate.denominator <= LLONG_MAX) {
        interest = roundHalfAway(static_cast<long long>(product),
                                 static_cast<long long>(rate.denominator));
        return true;
    }
    const WideCents rounded = roundHalfAway(product, rate.denominator);
    interest = static_cast<Cents>(rounded);
    return fitsCents(rounded);
}

bool makeScheduleTerms(Cents principal, Cents payment, const PeriodRate& rate, int numberOfPayments,
                       const std::vector<ExtraPayment>& extras, ScheduleTerms& terms)
{
    terms = ScheduleTerms{principal, payment, rate,     numberOfPayments, 0,
                          {},        {},      Recast{}, PaymentCosts{},   PaymentChanges{}};
    std::vector<ExtraPayment> once;
    std::vector<ExtraPayment> spans;
    for (const ExtraPayment& extra : extras) {
        if (extra.first == extra.last) {
            once.push_back(extra);
        } else if (extra.first > 1 || extra.last != NO_LAST || extra.every != 1) {
            spans.push_back(extra);
        } else if (__builtin_add_overflow(terms.monthlyExtra, extra.amount, &terms.monthlyExtra)) {
            return false;
        }
    }
    if (!makeCombs(spans, numberOfPayments, terms.combs)) {
        return false;
    }
    // Sorted, then merged by month: n log n however many there are.
    std::sort(once.begin(), once.end(),
              [](const ExtraPayment& a, const ExtraPayment& b) { return a.first < b.first; });
    for (const ExtraPayment& extra : once) {
        if (terms.lumpSums.empty() || terms.lumpSums.back().first != extra.first) {
            terms.lumpSums.push_back(extra);
        } else if (__builtin_add_overflow(terms.lumpSums.back().amount, extra.amount,
                                          &terms.lumpSums.back().amount)) {
            return false;
        }
    }
    return true;
}

void includeRow(ScheduleExtremes& extremes, const ScheduleRow& row)
{
    if (!extremes.any) {
        extremes = ScheduleExtremes{true, row, row};
        return;
    }
    for (Cents ScheduleRow::*column : ALIKE_COLUMNS) {
        extremes.least.*column = std::min(extremes.least.*column, row.*column);
        extremes.most.*column = std::max(extremes.most.*column, row.*column);
    }
    extremes.least.balance = std::min(extremes.least.balance, row.balance);
    extremes.most.balance = std::max(extremes.most.balance, row.balance);
    extremes.least.period = std::min(extremes.least.period, row.period);
    extremes.most.period = std::max(extremes.most.period, row.period);
}

ScheduleWalk::ScheduleWalk(const ScheduleTerms& terms)
    : terms_(terms), balance_(terms.principal), combs_(terms.combs), payment_(terms.payment),
      lowestPayment_(terms.payment), rate_(terms.rate),
      annualRate_(terms.changes.any() ? terms.changes.annualRate : terms.recast.annualRate),
      paymentsPerYear_(terms.changes.any() ? terms.changes.paymentsPerYear
                                           : terms.recast.paymentsPerYear),
      firstPayment_(terms.payment)
{
    nextChange_ = changeAfter(0);
    // Interest-only payments begin with the first month's interest.
    if (terms.changes.interestOnly > 0 && !interestOn(balance_, rate_, firstPayment_)) {
        firstPayment_ = 0;
    }
}

// Whether the next one-off extra falls in this month.
bool ScheduleWalk::lumpSumIn(int month) const
{
    return nextLumpSum_ < terms_.lumpSums.size() && terms_.lumpSums[nextLumpSum_].first == month;
}

// All the extras of this month; false when they leave Cents.
bool ScheduleWalk::extraIn(int month, Cents& extra) const
{
    Cents fromCombs = 0;
    return (terms_.combs.empty() || combs_.extraIn(month, fromCombs)) &&
           !__builtin_add_overflow(terms_.monthlyExtra, fromCombs, &extra) &&
           !(lumpSumIn(month) &&
             __builtin_add_overflow(extra, terms_.lumpSums[nextLumpSum_].amount, &extra));
}

// The first month after this one whose extras may differ from it.
long long ScheduleWalk::nextSpanChange(int month) const
{
    return combs_.nextChange(month);
}

// The row's costs, and what its payment comes to with its extra and them,
// where there are costs; false when that leaves Cents.
bool ScheduleWalk::withCosts(ScheduleRow& row) const
{
    if (!terms_.costs.any()) {
        return true;
    }
    row.costs = terms_.costs.of(row.period);
    const WideCents total = static_cast<WideCents>(row.payment) + row.extra + row.costs;
    row.total = static_cast<Cents>(total);
    return fitsCents(total);
}

bool ScheduleWalk::monthAt(ScheduleRow& row, bool& last) const
{
    const int month = month_ + 1;
    row.period = month;
    if (!extraIn(month, row.extra)) {
        return false;
    }
    if (!interestOn(balance_, rate_, row.interest)) {
        return false;
    }
    const PaymentChanges& changes = terms_.changes;
    const Cents thisPayment = month <= changes.interestOnly ? row.interest : payment_;
    const WideCents due = static_cast<WideCents>(balance_) + row.interest;
    const WideCents regular = static_cast<WideCents>(thisPayment) + row.extra;
    last = due <= regular || month == terms_.numberOfPayments || month == changes.due;
    if (last) {
        // The extra shows only what the payment did not cover.
        const WideCents beyondPayment = due - thisPayment;
        row.extra = static_cast<Cents>(std::clamp<WideCents>(beyondPayment, 0, row.extra));
        row.principalPart = balance_;
        row.balance = 0;
        const WideCents payment = due - row.extra;
        row.payment = static_cast<Cents>(payment);
        return fitsCents(payment) && withCosts(row);
    }
    row.payment = thisPayment;
    const WideCents principalPart = regular - row.interest;
    const WideCents balance = balance_ - principalPart;
    row.principalPart = static_cast<Cents>(principalPart);
    row.balance = static_cast<Cents>(balance);
    return fitsCents(principalPart) && fitsCents(balance) && withCosts(row);
}

// Whether the month `months` after this row's is the same but for its
// balance: the same interest and extra, and not the last.
bool ScheduleWalk::keepsRow(const ScheduleRow& row, long long months) const
{
    ++effort_;
    const WideCents before = balance_ - static_cast<WideCents>(months) * row.principalPart;
    Cents interest = 0;
    return fitsCents(before) && interestOn(static_cast<Cents>(before), rate_, interest) &&
           interest == row.interest &&
           before + interest > static_cast<WideCents>(row.payment) + row.extra;
}

// How many months from this row's, at most `limit`, differ only in their
// balance. Interest is monotone in the balance and the balance moves by the
// same step, so the run's last month decides, and doubling then halving
// finds it.
long long ScheduleWalk::runLength(const ScheduleRow& row, long long limit) const
{
    const int month = row.period;
    if (nextLumpSum_ < terms_.lumpSums.size()) {
        const int lumpMonth = terms_.lumpSums[nextLumpSum_].first;
        limit = std::min<long long>(limit, lumpMonth - month);
    }
    limit = std::min(limit, nextSpanChange(month) - month);
    limit = std::min<long long>(limit, terms_.numberOfPayments - month);  // month n is last
    const PaymentChanges& changes = terms_.changes;
    if (nextStep_ < changes.steps.size()) {
        limit = std::min<long long>(limit, changes.steps[nextStep_].first - month);
    }
    if (month <= changes.interestOnly) {
        limit = std::min<long long>(limit, changes.interestOnly - month + 1);
    }
    if (changes.due > 0) {
        limit = std::min<long long>(limit, changes.due - month);
    }
    if (month <= terms_.costs.mortgageInsuranceLast) {
        limit = std::min<long long>(limit, terms_.costs.mortgageInsuranceLast - month + 1);
    }
    // A short stretch, as between rate steps, is most often one run.
    const long long shortStretch = 64;
    if (limit > 1 && limit <= shortStretch && keepsRow(row, limit - 1)) {
        return limit;
    }
    long long known = 0;  // months after this one known to keep the row
    long long probe = 1;
    while (probe < limit && keepsRow(row, probe)) {
        known = probe;
        probe *= 2;
    }
    long long beyond = std::min(probe, limit);  // does not keep it, or is past the limit
    while (beyond - known > 1) {
        const long long middle = known + (beyond - known) / 2;
        (keepsRow(row, middle) ? known : beyond) = middle;
    }
    return std::max(known + 1, 1LL);
}

// A run from this row, looked for less often while none is found: where
// interest changes every month a look costs as much as the month, and a
// run found a few months late costs a few months.
long long ScheduleWalk::lookForRun(const ScheduleRow& row, long long limit)
{
    if (monthsBeforeLook_ > 0) {
        --monthsBeforeLook_;
        return 1;
    }
    const long long run = runLength(row, limit);
    lookInterval_ = run > 1 ? 0 : std::min(2 * lookInterval_ + 1, LONGEST_LOOK_INTERVAL);
    monthsBeforeLook_ = lookInterval_;
    return run;
}

// The run's months up to the first that leaves the balance at most the
// walk's stop, when it comes in the run.
long long ScheduleWalk::monthsToBalance(const ScheduleRow& row, bool last, long long run)
{
    if (last || row.balance <= stopBalance_) {
        reachedBalance_ = true;
        return 1;
    }
    if (row.principalPart > 0) {
        const WideCents above = static_cast<WideCents>(balance_) - stopBalance_;
        const WideCents months = (above + row.principalPart - 1) / row.principalPart;
        if (months <= run) {
            reachedBalance_ = true;
            return static_cast<long long>(months);
        }
    }
    return run;
}

bool ScheduleWalk::walk(int months, ScheduleRow& sums, ScheduleExtremes* monthly)
{
    WideCents payment = 0;
    WideCents extra = 0;
    WideCents interest = 0;
    WideCents principalPart = 0;
    WideCents costs = 0;
    WideCents total = 0;
    long long remaining = months;
    while (remaining > 0 && !paidOff_ && !reachedBalance_ && effort_ < effortLimit_) {
        ++effort_;
        if (month_ + 1 == nextChange_ && !beginMonth()) {
            return false;
        }
        ScheduleRow row{};
        bool last = false;
        if (!monthAt(row, last)) {
            return false;
        }
        const bool lumpMonth = lumpSumIn(row.period);
        const bool recasting = recastsAfter(row) && !last;
        long long run = 1;
        if (!last && remaining > 1 && !recasting) {
            run = lookForRun(row, remaining);
        }
        if (stopBalance_ != LLONG_MIN) {
            run = monthsToBalance(row, last, run);
        }
        payment += static_cast<WideCents>(run) * row.payment;
        extra += static_cast<WideCents>(run) * row.extra;
        interest += static_cast<WideCents>(run) * row.interest;
        principalPart += static_cast<WideCents>(run) * row.principalPart;
        costs += static_cast<WideCents>(run) * row.costs;
        total += static_cast<WideCents>(run) * row.total;
        balance_ = static_cast<Cents>(balance_ - run * static_cast<WideCents>(row.principalPart));
        if (monthly != nullptr) {
            includeRow(*monthly, row);
            row.period += static_cast<int>(run - 1);
            row.balance = balance_;
            includeRow(*monthly, row);
        }
        month_ += static_cast<int>(run);
        nextLumpSum_ += lumpMonth ? 1 : 0;
        paidOff_ = last;
        lastPayment_ = last ? row : lastPayment_;
        if (recasting && !recast()) {
            return false;
        }
        remaining -= run;
    }
    const WideCents columnSums[] = {payment, extra, interest, principalPart, costs, total};
    for (std::size_t i = 0; i < SUMMED_COLUMNS; ++i) {
        sums.*ALIKE_COLUMNS[i] = static_cast<Cents>(columnSums[i]);
    }
    sums.balance = balance_;
    return std::all_of(std::begin(columnSums), std::end(columnSums), fitsCents);
}

long long ScheduleWalk::monthsAlike(long long limit) const
{
    ScheduleRow row{};
    bool last = false;
    if (paidOff_ || !monthAt(row, last)) {
        return 0;
    }
    // The month the payment changes with is worked out as it begins.
    if (month_ + 1 == nextChange_) {
        return 1;
    }
    return last || recastsAfter(row) ? 1 : runLength(row, limit);
}

bool ScheduleWalk::recastsAfter(const ScheduleRow& row) const
{
    return terms_.recast.paymentsPerYear != 0 && row.extra > 0;
}

bool ScheduleWalk::recast()
{
    // A payment worked out is a few steps' work, a thousand steps' where it
    // needs the exact arithmetic, as payments over millions of periods do.
    const long long exactBefore = exactRoundings();
    const LoanOutcome outcome = paymentOf(balance_, annualRate_, paymentsPerYear_,
                                          terms_.numberOfPayments - month_, payment_);
    effort_ += RECAST_EFFORT + (exactRoundings() - exactBefore) * EXACT_RECAST_EFFORT;
    if (outcome != LoanOutcome::Computed) {
        return false;
    }
    lowestPayment_ = std::min(lowestPayment_, payment_);
    return true;
}

// The next month a rate step or the end of interest-only payments begins.
long long ScheduleWalk::changeAfter(int month) const
{
    const PaymentChanges& changes = terms_.changes;
    long long next = LLONG_MAX;
    if (nextStep_ < changes.steps.size()) {
        next = changes.steps[nextStep_].first;
    }
    if (changes.interestOnly > 0 && month <= changes.interestOnly) {
        next = std::min<long long>(next, changes.interestOnly + 1);
    }
    return next;
}

// The rate of a step that begins with the next month, and the regular
// payment it and the end of interest-only payments recast, kept where it
// changes.
bool ScheduleWalk::beginMonth()
{
    const PaymentChanges& changes = terms_.changes;
    const int month = month_ + 1;
    if (nextStep_ < changes.steps.size() && changes.steps[nextStep_].first == month) {
        rate_ = changes.steps[nextStep_].rate;
        annualRate_ = changes.steps[nextStep_].annualRate;
        ++nextStep_;
    }
    Cents payment = 0;
    if (month <= changes.interestOnly) {
        if (!interestOn(balance_, rate_, payment)) {
            return false;
        }
    } else {
        if (!recast()) {
            return false;
        }
        payment = payment_;
    }
    const Cents before = paymentChanges_.empty() ? firstPayment_ : paymentChanges_.back().payment;
    if (payment != before) {
        paymentChanges_.push_back(PaymentChange{month, payment, annualRate_});
    }
    nextChange_ = changeAfter(month);
    return true;
}

long long CalendarYears::lastPaymentOf(long long row) const
{
    const Date lastDay{first_.year + static_cast<int>(row) - 1, LAST_DATE.month, LAST_DATE.day};
    return paymentsThrough(first_, frequency_, lastDay);
}

long long CalendarYears::rowOf(long long payment) const
{
    return paymentDate(first_, frequency_, payment).year - first_.year + 1;
}

int CalendarYears::labelOf(long long row) const
{
    return first_.year + static_cast<int>(row) - 1;
}

namespace {

// Rows wholly within one run of like payments differ only in their balance,
// which moves evenly, and in their count of payments, which differs by at
// most one (a year of 52 or 53 weeks): their extremes are the fewest and the
// most payments at the run's ends, and they pass in one step. `row` (number
// `rowNumber`, of `perRow` payments) lies in the run, which ends with payment
// `runEnd`; `rowNumber` becomes the last row passed and `rest` gets their
// sums. False when a sum leaves Cents.
bool passAlikeRows(ScheduleWalk& walk, const RowGrouping& grouping, const ScheduleRow& row,
                   long long perRow, long long runEnd, long long& rowNumber, ScheduleRow& rest,
                   ScheduleExtremes& extremes)
{
    long long lastRow = grouping.rowOf(runEnd);
    lastRow -= grouping.lastPaymentOf(lastRow) == runEnd ? 0 : 1;
    if (lastRow <= rowNumber || walk.paidOff()) {
        return true;
    }
    const long long payments = grouping.lastPaymentOf(lastRow) - grouping.lastPaymentOf(rowNumber);
    const long long rows = lastRow - rowNumber;
    if (!walk.walk(static_cast<int>(payments), rest, nullptr)) {
        return false;
    }
    const long long fewest = payments / rows;
    for (const long long count : {fewest, fewest + (payments % rows != 0 ? 1 : 0)}) {
        ScheduleRow alike = row;
        for (Cents ScheduleRow::*column : ALIKE_COLUMNS) {
            alike.*column = row.*column / perRow * count;
        }
        alike.period = grouping.labelOf(lastRow);
        alike.balance = rest.balance;
        includeRow(extremes, alike);
    }
    rowNumber = lastRow;
    return true;
}

}  // namespace

EndOutcome findScheduleEnd(const ScheduleTerms& terms, ScheduleEnd& end)
{
    end = ScheduleEnd{};
    ScheduleWalk walk(terms);
    walk.limitEffort(WALK_BUDGET);
    ScheduleRow sums{};
    if (!walk.walk(terms.numberOfPayments, sums, nullptr)) {
        return EndOutcome::BeyondCents;
    }
    end.lastMonth = walk.monthsWalked();
    if (!walk.paidOff()) {
        return EndOutcome::TooManySteps;
    }
    end.lastPayment = walk.lastPayment();
    end.paid = sums.payment;
    end.firstPayment = walk.firstPayment();
    end.paymentChanges = walk.paymentChanges();
    return EndOutcome::Found;
}

EndOutcome firstPaymentDownTo(const ScheduleTerms& terms, Cents atMost, int most, int& payment)
{
    ScheduleWalk walk(terms);
    walk.limitEffort(WALK_BUDGET);
    walk.stopAtBalance(atMost);
    ScheduleRow sums{};
    if (!walk.walk(most, sums, nullptr)) {
        return EndOutcome::BeyondCents;
    }
    if (!walk.reachedBalance() && walk.monthsWalked() < most && !walk.paidOff()) {
        return EndOutcome::TooManySteps;
    }
    payment = walk.reachedBalance() ? walk.monthsWalked() : 0;
    return EndOutcome::Found;
}

bool withinBudget(long long effort, long long rows)
{
    return effort <= WALK_BUDGET + STEPS_A_ROW * rows;
}

bool ColumnSums::add(const ScheduleRow& row)
{
    static_assert(COLUMNS == SUMMED_COLUMNS, "a sum for each column a row sums");
    for (std::size_t i = 0; i < SUMMED_COLUMNS; ++i) {
        sums_[i] += row.*ALIKE_COLUMNS[i];
    }
    return std::all_of(std::begin(sums_), std::end(sums_), fitsCents);
}

bool ColumnSums::into(ScheduleRow& totals) const
{
    for (std::size_t i = 0; i < SUMMED_COLUMNS; ++i) {
        totals.*ALIKE_COLUMNS[i] = static_cast<Cents>(sums_[i]);
    }
    return std::all_of(std::begin(sums_), std::end(sums_), fitsCents);
}

namespace {

// What the summary keeps of the walk that ended the loan.
void takeEnd(const ScheduleWalk& walk, ScheduleSummary& summary)
{
    summary.lastMonth = walk.monthsWalked();
    summary.lastPayment = walk.lastPayment();
    summary.regularPayment = walk.regularPayment();
    summary.lowestPayment = walk.lowestPayment();
    summary.firstPayment = walk.firstPayment();
    summary.paymentChanges = walk.paymentChanges();
}

}  // namespace

EndOutcome summarizeSchedule(const ScheduleTerms& terms, const RowGrouping* grouping,
                             ScheduleSummary& summary)
{
    summary = ScheduleSummary{};
    ScheduleWalk walk(terms);
    if (grouping == nullptr) {
        // A row a payment, each its own where interest changes every
        // month: more than a text schedule can be sized for in good time.
        walk.limitEffort(WALK_BUDGET);
        if (!walk.walk(terms.numberOfPayments, summary.totals, &summary.rows)) {
            return EndOutcome::BeyondCents;
        }
        if (walk.outOfEffort() && !walk.paidOff()) {
            return EndOutcome::TooManySteps;
        }
        takeEnd(walk, summary);
        summary.lastPeriod = summary.lastMonth;
        return EndOutcome::Found;
    }
    ColumnSums sums;
    // The rows' widths come before the first is written: the walk for them
    // is bounded as a text schedule's of rows of one payment is.
    walk.limitEffort(WALK_BUDGET);
    for (long long rowNumber = 1; !walk.paidOff(); ++rowNumber) {
        const long long walked = walk.monthsWalked();
        const long long runEnd = walked + walk.monthsAlike(terms.numberOfPayments);
        const long long rowEnd = grouping->lastPaymentOf(rowNumber);
        ScheduleRow row{};
        if (!walk.walk(static_cast<int>(rowEnd - walked), row, nullptr)) {
            return EndOutcome::BeyondCents;
        }
        row.period = grouping->labelOf(rowNumber);
        includeRow(summary.rows, row);
        sums.add(row);
        ScheduleRow rest{};
        if (!passAlikeRows(walk, *grouping, row, rowEnd - walked, runEnd, rowNumber, rest,
                           summary.rows)) {
            return EndOutcome::BeyondCents;
        }
        if (walk.outOfEffort() && !walk.paidOff()) {
            return EndOutcome::TooManySteps;
        }
        sums.add(rest);
        summary.lastPeriod = grouping->labelOf(rowNumber);
    }
    if (!sums.into(summary.totals)) {
        return EndOutcome::BeyondCents;
    }
    takeEnd(walk, summary);
    return EndOutcome::Found;
}

ScheduleWidths computeScheduleWidths(const ScheduleSummary& summary, const char* periodHeader)
{
    const ScheduleRow& least = summary.rows.least;
    const ScheduleRow& most = summary.rows.most;
    const ScheduleRow& totals = summary.totals;
    char digits[CENTS_TEXT_SIZE];
    const int periodDigits = static_cast<int>(
        std::to_chars(digits, digits + sizeof digits, summary.lastPeriod).ptr - digits);
    ScheduleWidths widths{};
    widths.period = std::max({static_cast<int>(std::strlen(periodHeader)),
                              static_cast<int>(std::strlen("Total")), periodDigits});
    widths.payment = columnWidth("Payment", least.payment, most.payment, totals.payment);
    widths.extra = columnWidth("Extra", least.extra, most.extra, totals.extra);
    widths.interest = columnWidth("Interest", least.interest, most.interest, totals.interest);
    widths.principal =
        columnWidth("Principal", least.principalPart, most.principalPart, totals.principalPart);
    widths.balance = columnWidth("Balance", least.balance, most.balance, 0);
    widths.costs = columnWidth("Costs", least.costs, most.costs, totals.costs);
    widths.total = columnWidth("Total", least.total, most.total, totals.total);
    return widths;
}
