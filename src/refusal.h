// SPDX-License-Identifier: MIT
// Why a run cannot go on, as a value: what decides it returns it, and the
// program says it once, in its one shape ("monthly_payment: REASON").
#ifndef MONTHLY_PAYMENT_REFUSAL_H
#define MONTHLY_PAYMENT_REFUSAL_H

#include <optional>
#include <string>

struct Refusal {
    std::string reason;  // one line, without the program's name
    std::string detail;  // a line of what would be taken, or empty
};

// Nothing when what was asked can be done.
using Refused = std::optional<Refusal>;

// A refusal worded printf-style.
Refusal refusal(const char* format, ...) __attribute__((format(printf, 1, 2)));

#endif
