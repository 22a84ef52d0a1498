// SPDX-License-Identifier: MIT
#include "replies.h"

#include "Console_IO_Utility.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdarg>
#include <string>

namespace {

// At or below this annual rate, 1 + monthly rate is 0 or less.
const double LOWEST_ANNUAL_RATE = -1200.0;

// A refusal quotes the reply as typed, at most this many characters and
// then "...".
const std::size_t QUOTE_LIMIT = 40;
// What a read keeps of its text: one character past the quote's, to tell
// it was cut.
const std::size_t TAKEN_SIZE = QUOTE_LIMIT + 2;

struct Question {
    const char* prompt;
    const char* name;
    const char* hint;  // the form that would be taken
    char unitBefore;   // taken directly before the number, or 0
    char unitAfter;    // taken directly after it, or 0
};

const Question PRICE = {"Enter the purchase price       ($): ", "purchase price",
                        "type digits only, as in 250000 or 1499.99", '$', 0};
const Question DOWN_PAYMENT = {"Enter the down payment         ($): ", "down payment",
                               "type digits only, as in 50000 or 0", '$', 0};
const Question RATE = {"Enter the annual interest rate (%): ", "annual interest rate",
                       "type a percentage, as in 6.5 or 6.5%", 0, '%'};
const Question YEARS = {"Enter the number of years      (Y): ", "number of years",
                        "type a whole number of years, as in 30", 0, 0};

// What became of a reply: taken, refused (it may be asked again), or the
// run stops (input ended or failed, or a prompt could not be written).
enum class Outcome { Taken, Refused, Stopped };

bool isSeparator(int c)
{
    return c == EOF || std::isspace(c) != 0;
}

// Reads and returns the rest of the line, its newline consumed, not kept.
std::string restOfLine()
{
    std::string rest;
    for (int c = std::getchar(); c != '\n' && c != EOF; c = std::getchar()) {
        if (rest.size() <= QUOTE_LIMIT) {
            rest += static_cast<char>(c);
        }
    }
    return rest;
}

// The text in single quotes as coreutils quotes a value: control and other
// non-printable bytes shown as '?', cut after QUOTE_LIMIT characters.
std::string quoted(const std::string& text)
{
    std::string quote = "'";
    for (const char c : text.substr(0, QUOTE_LIMIT)) {
        quote += std::isprint(static_cast<unsigned char>(c)) != 0 ? c : '?';
    }
    return quote + (text.size() > QUOTE_LIMIT ? "...'" : "'");
}

// The next character of standard input, left unread; a failed read is
// refused with its own reason.
bool peekCharacter(const Conversation& conversation, int& next)
{
    next = std::getchar();
    if (std::ferror(stdin) != 0) {
        return refuse(conversation, "read error: %s", std::strerror(errno));
    }
    if (next != EOF) {
        std::ungetc(next, stdin);
    }
    return true;
}

// Skips white space up to the reply; Stopped at the end of input.
Outcome startReply(const Conversation& conversation, const Question& question)
{
    int next = EOF;
    do {
        if (!peekCharacter(conversation, next)) {
            return Outcome::Stopped;
        }
    } while (next != EOF && std::isspace(next) != 0 && std::getchar() != EOF);
    if (next == EOF) {
        refuse(conversation, "no %s: end of input", question.name);
        return Outcome::Stopped;
    }
    return Outcome::Taken;
}

// A reply that is no number: quoted to the end of its line, with the form
// that would be taken.
Outcome refuseNonNumber(const Conversation& conversation, const Question& question,
                        const std::string& typed)
{
    refuse(conversation, "the %s is not a number: %s (%s)", question.name,
           quoted(typed + restOfLine()).c_str(), question.hint);
    return Outcome::Refused;
}

// A number that cannot be used; the rest of its line is thrown away where
// the question is asked again.
Outcome refuseValue(const Conversation& conversation, const std::string& reason)
{
    refuse(conversation, "%s", reason.c_str());
    if (conversation.askAgain) {
        restOfLine();
    }
    return Outcome::Refused;
}

// Writes the prompt where the person reads it.
bool ask(const Conversation& conversation, const Question& question, OutputCheck& output)
{
    if (conversation.prompts == stdout) {
        printString(question.prompt);
        return output.flushed();
    }
    if (conversation.prompts != nullptr) {
        std::fputs(question.prompt, conversation.prompts);
        std::fflush(conversation.prompts);
    }
    return true;
}

// A price, down payment or rate: a number, with the unit its prompt shows
// directly before or after it, that ends where its reply does, at white
// space or the end of input, within the range of a double.
Outcome readAmount(const Conversation& conversation, const Question& question, double& value,
                   std::string& typed)
{
    const Outcome start = startReply(conversation, question);
    if (start != Outcome::Taken) {
        return start;
    }
    typed.clear();
    int next = EOF;
    if (question.unitBefore != 0) {
        const int first = std::getchar();  // there is one: the reply starts here
        if (first == question.unitBefore) {
            typed += question.unitBefore;
            if (!peekCharacter(conversation, next)) {
                return Outcome::Stopped;
            }
            if (isSeparator(next)) {
                return refuseNonNumber(conversation, question, typed);
            }
        } else {
            std::ungetc(first, stdin);
        }
    }
    char taken[TAKEN_SIZE];
    errno = 0;
    const bool read = getDouble(value, taken, sizeof taken);
    const bool beyondRange = errno == ERANGE;
    typed += taken;
    if (!peekCharacter(conversation, next)) {
        return Outcome::Stopped;
    }
    if (!read) {
        return refuseNonNumber(conversation, question, typed);
    }
    if (question.unitAfter != 0 && next == question.unitAfter) {
        typed += static_cast<char>(std::getchar());
        if (!peekCharacter(conversation, next)) {
            return Outcome::Stopped;
        }
    }
    if (!isSeparator(next) || std::isnan(value)) {
        return refuseNonNumber(conversation, question, typed);
    }
    // Below the smallest normal double a typed amount has lost its digits.
    if (beyondRange || std::isinf(value) || (value != 0 && !std::isnormal(value))) {
        return refuseValue(conversation, std::string("the ") + question.name +
                                             " is out of range: " + quoted(typed));
    }
    return Outcome::Taken;
}

// The years: an optional sign and digits, and optionally a point and digits
// that are dropped (2.5 is 2 years, as scanf's "%d" reads it).
Outcome readYears(const Conversation& conversation, int maxYears, int& years, std::string& typed)
{
    const Outcome start = startReply(conversation, YEARS);
    if (start != Outcome::Taken) {
        return start;
    }
    char taken[TAKEN_SIZE];
    // A reply beyond int saturates and is refused by the range test below.
    const bool read = getInteger(years, taken, sizeof taken);
    typed = taken;
    int next = EOF;
    if (!peekCharacter(conversation, next)) {
        return Outcome::Stopped;
    }
    if (!read && years == 0) {
        return refuseNonNumber(conversation, YEARS, typed);
    }
    if (next == '.') {
        do {
            const auto c = static_cast<char>(std::getchar());
            typed += typed.size() <= QUOTE_LIMIT ? std::string(1, c) : std::string();
            if (!peekCharacter(conversation, next)) {
                return Outcome::Stopped;
            }
        } while (std::isdigit(next) != 0);
    }
    if (!isSeparator(next)) {
        return refuseNonNumber(conversation, YEARS, typed);
    }
    if (years < 1 || years > maxYears) {
        return refuseValue(conversation, "the number of years must be from 1 to " +
                                             std::to_string(maxYears) + ": " + quoted(typed));
    }
    return Outcome::Taken;
}

// Asks until the reply is taken; false when the run stops instead.
template <typename Read>
bool askUntilTaken(const Conversation& conversation, const Question& question, OutputCheck& output,
                   Read read)
{
    for (;;) {
        if (!ask(conversation, question, output)) {
            return false;
        }
        const Outcome outcome = read();
        if (outcome == Outcome::Taken) {
            return true;
        }
        if (outcome == Outcome::Stopped || !conversation.askAgain) {
            return false;
        }
    }
}

}  // namespace

// printf-style on purpose, with the format checked by the attribute; the
// analyzer misreads va_start on this platform's array-typed va_list.
// NOLINTBEGIN(cert-dcl50-cpp,clang-analyzer-valist.Uninitialized)
bool refuse(const Conversation& conversation, const char* format, ...)
{
    if (conversation.prompts == stdout) {
        printEndline();
        std::fflush(stdout);
    } else if (conversation.prompts != nullptr) {
        std::fputc('\n', conversation.prompts);
    }
    std::fputs("monthly_payment: ", stderr);
    va_list arguments;
    va_start(arguments, format);
    std::vfprintf(stderr, format, arguments);
    va_end(arguments);
    std::fputc('\n', stderr);
    return false;
}
// NOLINTEND(cert-dcl50-cpp,clang-analyzer-valist.Uninitialized)

bool readReplies(const Conversation& conversation, int paymentsPerYear, Replies& replies,
                 OutputCheck& output)
{
    // Years beyond this would overflow the int count of payments.
    const int maxYears = INT_MAX / paymentsPerYear;
    std::string price;
    std::string typed;
    return askUntilTaken(conversation, PRICE, output,
                         [&] {
                             const Outcome outcome =
                                 readAmount(conversation, PRICE, replies.purchasePrice, price);
                             return outcome == Outcome::Taken && replies.purchasePrice < 0
                                        ? refuseValue(conversation,
                                                      "the purchase price is negative: " +
                                                          quoted(price))
                                        : outcome;
                         }) &&
           askUntilTaken(conversation, DOWN_PAYMENT, output,
                         [&] {
                             const Outcome outcome =
                                 readAmount(conversation, DOWN_PAYMENT, replies.downPayment, typed);
                             if (outcome != Outcome::Taken) {
                                 return outcome;
                             }
                             if (replies.downPayment < 0) {
                                 return refuseValue(conversation, "the down payment is negative: " +
                                                                      quoted(typed));
                             }
                             if (replies.downPayment > replies.purchasePrice) {
                                 return refuseValue(conversation,
                                                    "the down payment " + quoted(typed) +
                                                        " is more than the purchase price " +
                                                        quoted(price));
                             }
                             return outcome;
                         }) &&
           askUntilTaken(
               conversation, RATE, output,
               [&] {
                   const Outcome outcome =
                       readAmount(conversation, RATE, replies.annualRate, typed);
                   return outcome == Outcome::Taken && replies.annualRate <= LOWEST_ANNUAL_RATE
                              ? refuseValue(conversation,
                                            "the annual interest rate must be above -1200%: " +
                                                quoted(typed))
                              : outcome;
               }) &&
           askUntilTaken(conversation, YEARS, output,
                         [&] { return readYears(conversation, maxYears, replies.years, typed); });
}
