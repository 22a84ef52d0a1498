// SPDX-License-Identifier: MIT
// monthly_payment: the monthly payment of a fixed-rate instalment loan,
// from four replies typed at the console, and its payment schedule.
// A run: the options, the conversation, the plan, the printing.
#include "help.h"
#include "options.h"
#include "output_check.h"
#include "plan.h"
#include "replies.h"
#include "report.h"

#include <cstdlib>

int main(int argc, char* argv[])
{
    OutputCheck output;
    Options options;
    Action action = Action::Calculate;
    if (const Refused refused = parseOptions(argc, argv, action, options)) {
        printUsageError(*refused);
        return EXIT_FAILURE;
    }
    switch (action) {
    case Action::Help:
        printUsage();
        return output.finish(EXIT_SUCCESS);
    case Action::Version:
        printVersion();
        return output.finish(EXIT_SUCCESS);
    case Action::Calculate:
        break;
    }

    const Conversation conversation = startConversation(options);
    if (!options.csv) {
        printBanner(!options.everyReplyGiven);
    }
    const int perYear = replyPaymentsPerYear(options.frequency);
    Replies replies{};
    if (!readReplies(conversation, perYear, options.replies, replies, output)) {
        return output.finish(EXIT_FAILURE);
    }

    Plan plan{};
    bool paymentRefused = false;
    // A payment that works nothing out is asked for again at a terminal.
    while (const Refused refused = workOutLoan(replies, options, plan, paymentRefused)) {
        say(conversation, *refused);
        if (!paymentRefused || !conversation.askAgain ||
            !askPaymentAgain(conversation, perYear, replies, output)) {
            return output.finish(EXIT_FAILURE);
        }
    }
    if (const Refused refused = planReport(options, plan)) {
        say(conversation, *refused);
        return output.finish(EXIT_FAILURE);
    }

    if (!options.csv) {
        printReport(plan);
    }
    if (plan.schedule && !output.failed()) {
        if (const Refused refused = printSchedule(plan, output)) {
            say(conversation, *refused);
            return output.finish(EXIT_FAILURE);
        }
    }
    if (!options.csv) {
        printClosingLine();
    }
    return output.finish(EXIT_SUCCESS);
}
