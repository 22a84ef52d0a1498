// SPDX-License-Identifier: MIT
// The conversation: the four questions, their replies, and refusals that
// quote what was typed.
#ifndef MONTHLY_PAYMENT_REPLIES_H
#define MONTHLY_PAYMENT_REPLIES_H

#include "options.h"
#include "output_check.h"
#include "plan.h"
#include "refusal.h"

#include <cstdio>
#include <vector>

// Where the prompts go (none when null), whether a refused reply is asked
// again, as it is for a person at a terminal, where replies come from, and
// whether a '?' at the price or the down payment asks for a budget of the
// payment and its costs rather than the payment alone.
struct Conversation {
    std::FILE* prompts;
    bool askAgain;
    std::FILE* input;
    bool housingBudget;
};

// Questions go where the person reads them: to the terminal when standard
// input is one, so `monthly_payment -s > loan.txt` asks on the screen; from
// a pipe or a file they stay on standard output, except under --csv, whose
// output is the data alone.
Conversation startConversation(const Options& options);

// Asks the four questions; the term, in years or months, is as long as
// keeps the count of payments, paymentsPerYear a year, a whole number
// within an int; a down payment in percent is kept as the share. False,
// with the reason said on standard error, when a reply is refused and not
// asked again, input ends or fails, or a prompt cannot be written.
// The first questions are answered by the operands, in order, as if typed
// from a pipe, and are not asked. One reply may be '?': then the payment
// is asked for too, or the housing cost where the conversation says.
bool readReplies(const Conversation& conversation, int paymentsPerYear,
                 const std::vector<const char*>& operands, Replies& replies, OutputCheck& output);

// Asks for the payment once more, for a person at a terminal whose payment
// worked nothing out; false as for readReplies.
bool askPaymentAgain(const Conversation& conversation, int paymentsPerYear, Replies& replies,
                     OutputCheck& output);

// Says on standard error why the run cannot go on, on a line of its own:
// an open prompt line is ended first. printf-style; returns false.
bool refuse(const Conversation& conversation, const char* format, ...)
    __attribute__((format(printf, 2, 3)));

// Says a refusal as refuse does, its detail on a line after it.
void say(const Conversation& conversation, const Refusal& refusal);

#endif
