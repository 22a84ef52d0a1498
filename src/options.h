// SPDX-License-Identifier: MIT
// The command line: options as GNU programs take them, and operands that
// answer the first questions. Pure: it reads argv and says nothing.
#ifndef MONTHLY_PAYMENT_OPTIONS_H
#define MONTHLY_PAYMENT_OPTIONS_H

#include "calendar.h"
#include "costs.h"
#include "refusal.h"
#include "schedule.h"

#include <optional>
#include <string>
#include <vector>

// An extra payment as asked for: with payments by their numbers, or by
// dates resolved once the schedule's dates are known.
struct ExtraRequest {
    ExtraPayment payment;  // first and last 0 where dated
    bool dated;
    Date firstDate;
    bool once;         // dated, with one payment
    bool open;         // dated, to the end
    Date lastDate;     // dated, unless once or open
    const char* text;  // as given
};

// A rate from a payment on: by its number, or by a date resolved once the
// schedule's dates are known.
struct RateChangeRequest {
    Decimal annualRate;
    int payment;  // 0 where dated
    bool dated;
    Date date;
    const char* text;  // as given
};

// An adjustable rate: fixed for its first months, then adjusted every so
// many, within caps in percentage points, toward index + margin where an
// index is given, else the worst case the caps allow.
struct RateCaps {
    Decimal first;
    Decimal each;
    Decimal life;
};
struct Adjustments {
    int fixedMonths;
    int everyMonths;
};

struct Options {
    bool schedule = false;
    bool csv = false;
    bool yearly = false;
    bool summary = false;  // the schedule's note without its rows
    Frequency frequency = Frequency::Monthly;
    bool dated = false;
    Date start{};
    bool recast = false;
    bool fees = false;
    Cents feeCents = 0;
    std::optional<Decimal> feePoints;  // fees as a percentage of the principal
    std::vector<ExtraRequest> extras;
    CostRequests costs;  // that come with each payment
    std::vector<RateChangeRequest> rateChanges;
    std::optional<Adjustments> adjustments;
    std::optional<RateCaps> caps;
    std::optional<Decimal> index;
    std::optional<Decimal> margin;  // added to the index, in percentage points
    int interestOnlyMonths = 0;     // the first months pay the interest alone
    int balloonMonths = 0;          // the loan is due after them, 0 at the term's end

    // Whether the rate or the regular payment changes over the term.
    bool changingPayments() const
    {
        return !rateChanges.empty() || adjustments || interestOnlyMonths > 0 || balloonMonths > 0;
    }
    std::vector<const char*> replies;  // the operands
    bool everyReplyGiven = false;      // by the operands: no question is asked
};

// A term as typed: years (30, or 5.5 for 66 months) or months (66m).
enum class Term { Months, NotANumber, NotWholeMonths };

// The months of a term, saturating far beyond any that is taken.
Term parseTerm(const std::string& word, long long& months, bool& inMonths);

// The most replies the command line may give, one for each question.
const int QUESTIONS = 4;

enum class Action { Calculate, Help, Version };

// The options and operands of argv (getopt permutes it, and reads
// POSIXLY_CORRECT as it does). Refused, with the usage error getopt would
// say or the value that cannot be taken, before any question is asked.
Refused parseOptions(int argc, char* argv[], Action& action, Options& options);

#endif
