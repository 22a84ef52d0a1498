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
    std::vector<const char*> replies;  // the operands
    bool everyReplyGiven = false;      // by the operands: no question is asked
};

// The most replies the command line may give, one for each question.
const int QUESTIONS = 4;

enum class Action { Calculate, Help, Version };

// The options and operands of argv (getopt permutes it, and reads
// POSIXLY_CORRECT as it does). Refused, with the usage error getopt would
// say or the value that cannot be taken, before any question is asked.
Refused parseOptions(int argc, char* argv[], Action& action, Options& options);

#endif
