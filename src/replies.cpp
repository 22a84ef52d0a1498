// SPDX-License-Identifier: MIT
#include "replies.h"

#include "Console_IO_Utility.h"
#include "loan.h"
#include "money.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <unistd.h>

namespace {

// At or below this annual rate, 1 + monthly rate is 0 or less.
const double LOWEST_ANNUAL_RATE = -1200.0;

// A refusal quotes the reply as typed, at most this many characters and
// then "...".
const std::size_t QUOTE_LIMIT = 40;
// The longest word a reply is read as; no number is longer.
const std::size_t WORD_LIMIT = 4096;
// The most bytes read looking for a reply, or for the end of a refused
// one's line: endless input (/dev/zero, a stream of blanks) is refused, not
// read for ever.
const long INPUT_LIMIT = 1L << 20;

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
                               "type digits only, as in 50000 or 0, or a share, as in 20%", '$',
                               '%'};
const Question RATE = {"Enter the annual interest rate (%): ", "annual interest rate",
                       "type a percentage, as in 6.5 or 6.5%", 0, '%'};
const Question YEARS = {"Enter the number of years      (Y): ", "number of years",
                        "type years, as in 30, or months, as in 66m", 0, 0};

// The payment asked for when a reply was '?', by how often it comes.
const char* const PAYMENT_HINT = "type digits only, as in 1500 or 1499.99";
const Question PAYMENTS[] = {
    {"Enter the monthly payment      ($): ", "monthly payment", PAYMENT_HINT, '$', 0},
    {"Enter the semimonthly payment  ($): ", "semimonthly payment", PAYMENT_HINT, '$', 0},
    {"Enter the biweekly payment     ($): ", "biweekly payment", PAYMENT_HINT, '$', 0},
    {"Enter the weekly payment       ($): ", "weekly payment", PAYMENT_HINT, '$', 0}};
// The budget of a payment and its costs, asked for instead.
const Question HOUSING_COSTS[] = {
    {"Enter the monthly housing cost ($): ", "monthly housing cost", PAYMENT_HINT, '$', 0},
    {"Enter the semimonthly housing cost ($): ", "semimonthly housing cost", PAYMENT_HINT, '$', 0},
    {"Enter the biweekly housing cost ($): ", "biweekly housing cost", PAYMENT_HINT, '$', 0},
    {"Enter the weekly housing cost  ($): ", "weekly housing cost", PAYMENT_HINT, '$', 0}};

std::size_t paymentIndex(int paymentsPerYear)
{
    const int perYear[] = {12, 24, 26, 52};
    return static_cast<std::size_t>(
        std::find(std::begin(perYear), std::end(perYear), paymentsPerYear) - std::begin(perYear));
}

// What became of a reply: taken, refused (it may be asked again), or the
// run stops (input ended or failed, or a prompt could not be written).
enum class Outcome { Taken, Refused, Stopped, Unknown };

bool isSeparator(int c)
{
    return c == EOF || std::isspace(c) != 0;
}

// Reads and returns the rest of the line, its newline consumed, not kept;
// no more than INPUT_LIMIT bytes of it.
std::string restOfLine(const Conversation& conversation)
{
    std::string rest;
    long read = 0;
    for (int c = std::getc(conversation.input); c != '\n' && c != EOF && ++read <= INPUT_LIMIT;
         c = std::getc(conversation.input)) {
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
    next = std::getc(conversation.input);
    if (std::ferror(conversation.input) != 0) {
        return refuse(conversation, "read error: %s", std::strerror(errno));
    }
    if (next != EOF) {
        std::ungetc(next, conversation.input);
    }
    return true;
}

// Skips white space; `next` is what follows it, left unread. False on a
// failed read or past INPUT_LIMIT bytes of it, said.
bool skipSpace(const Conversation& conversation, int& next)
{
    long skipped = 0;
    do {
        if (!peekCharacter(conversation, next)) {
            return false;
        }
        if (skipped++ > INPUT_LIMIT) {
            return refuse(conversation, "no reply in the first %ld bytes of input", INPUT_LIMIT);
        }
    } while (next != EOF && std::isspace(next) != 0 && std::getc(conversation.input) != EOF);
    return true;
}

// Skips white space up to the reply; Stopped at the end of input.
Outcome startReply(const Conversation& conversation, const Question& question)
{
    int next = EOF;
    if (!skipSpace(conversation, next)) {
        return Outcome::Stopped;
    }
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
           quoted(typed + restOfLine(conversation)).c_str(), question.hint);
    return Outcome::Refused;
}

// A number that cannot be used; the rest of its line is thrown away where
// the question is asked again.
Outcome refuseValue(const Conversation& conversation, const std::string& reason)
{
    refuse(conversation, "%s", reason.c_str());
    if (conversation.askAgain) {
        restOfLine(conversation);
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

// Reads the word the reply starts with, up to white space or the end of
// input: at most WORD_LIMIT characters and one more, so a longer word is
// left unread once it is known to be no number. A NUL is kept as
// TAKEN_NUL.
bool readWord(const Conversation& conversation, std::string& word)
{
    int next = EOF;
    while (peekCharacter(conversation, next)) {
        if (isSeparator(next) || word.size() > WORD_LIMIT) {
            return true;
        }
        std::getc(conversation.input);
        word += next == '\0' ? TAKEN_NUL : static_cast<char>(next);
    }
    return false;
}

// Skips spaces and tabs on the reply's line, and returns them; at most
// WORD_LIMIT of them, so that a unit lost among more is not looked for.
bool skipBlanks(const Conversation& conversation, std::string& blanks)
{
    int next = EOF;
    while (peekCharacter(conversation, next)) {
        if ((next != ' ' && next != '\t') || blanks.size() > WORD_LIMIT) {
            return true;
        }
        blanks += static_cast<char>(std::getc(conversation.input));
    }
    return false;
}

// The unit after a number, in its word or after blanks (kept in `blanks`
// where it is not found, and quoted as typed); a unit belongs to the
// number before it, and in "20 %5" it is none and the reply no number.
Outcome readUnitAfter(const Conversation& conversation, const Question& question, std::string& word,
                      std::string& typed, std::string& blanks, bool& unitAfter)
{
    blanks.clear();
    if (question.unitAfter == 0) {
        return Outcome::Taken;
    }
    if (!word.empty() && word.back() == question.unitAfter) {
        word.pop_back();
        unitAfter = true;
        return Outcome::Taken;
    }
    int next = EOF;
    if (!skipBlanks(conversation, blanks) || !peekCharacter(conversation, next)) {
        return Outcome::Stopped;
    }
    if (next != question.unitAfter) {
        return Outcome::Taken;
    }
    typed += blanks + static_cast<char>(std::getc(conversation.input));
    blanks.clear();
    unitAfter = true;
    std::string stuck;
    if (!peekCharacter(conversation, next) ||
        (!isSeparator(next) && !readWord(conversation, stuck))) {
        return Outcome::Stopped;
    }
    return stuck.empty() ? Outcome::Taken : refuseNonNumber(conversation, question, typed + stuck);
}

// A price, down payment or rate: a number, with the unit its prompt shows
// before or after it, blanks between them allowed, that ends where its
// reply does, at white space or the end of input, within the range of a
// double. `unitAfter` tells whether the unit after it was typed.
Outcome readAmount(const Conversation& conversation, const Question& question, double& value,
                   std::string& typed, std::string& blanks, bool& unitAfter)
{
    const Outcome start = startReply(conversation, question);
    if (start != Outcome::Taken) {
        return start;
    }
    typed.clear();
    blanks.clear();
    unitAfter = false;
    int next = EOF;
    if (question.unitBefore != 0 && peekCharacter(conversation, next) &&
        next == question.unitBefore) {
        typed += static_cast<char>(std::getc(conversation.input));
        if (!skipBlanks(conversation, typed) || !peekCharacter(conversation, next)) {
            return Outcome::Stopped;
        }
        if (isSeparator(next)) {
            return refuseNonNumber(conversation, question, typed);
        }
    }
    std::string word;
    if (!readWord(conversation, word)) {
        return Outcome::Stopped;
    }
    if (typed.empty() && word == "?") {
        typed = word;
        return Outcome::Unknown;
    }
    typed += word;
    const Outcome unit = readUnitAfter(conversation, question, word, typed, blanks, unitAfter);
    if (unit != Outcome::Taken) {
        return unit;
    }
    bool beyondRange = false;
    if (word.size() > WORD_LIMIT || !parseTypedNumber(word, value, beyondRange)) {
        return refuseNonNumber(conversation, question, typed + blanks);
    }
    // Below the smallest normal double a typed amount has lost its digits.
    if (beyondRange || std::isinf(value) || (value != 0 && !std::isnormal(value))) {
        return refuseValue(conversation, std::string("the ") + question.name +
                                             " is out of range: " + quoted(typed));
    }
    return Outcome::Taken;
}

// The term: its months, within as many as keep the count of payments,
// paymentsPerYear a year, a whole number within an int.
Outcome readTerm(const Conversation& conversation, int paymentsPerYear, int& months,
                 std::string& typed)
{
    const Outcome start = startReply(conversation, YEARS);
    if (start != Outcome::Taken) {
        return start;
    }
    typed.clear();
    if (!readWord(conversation, typed)) {
        return Outcome::Stopped;
    }
    if (typed == "?") {
        return Outcome::Unknown;
    }
    long long taken = 0;
    bool inMonths = false;
    switch (parseTerm(typed, taken, inMonths)) {
    case Term::NotANumber:
        return refuseNonNumber(conversation, YEARS, typed);
    case Term::NotWholeMonths:
        return refuseValue(conversation, "the number of years is not a whole number of months: " +
                                             quoted(typed) + " (" + YEARS.hint + ")");
    case Term::Months:
        break;
    }
    const long long maxMonths = std::min<long long>(INT_MAX, static_cast<long long>(INT_MAX) *
                                                                 MONTHS_IN_YEAR / paymentsPerYear);
    if (taken < 1 || taken > maxMonths) {
        return refuseValue(conversation, inMonths
                                             ? "the number of months must be from 1 to " +
                                                   std::to_string(maxMonths) + ": " + quoted(typed)
                                             : "the number of years must be from 1 to " +
                                                   std::to_string(INT_MAX / paymentsPerYear) +
                                                   ": " + quoted(typed));
    }
    if (taken * paymentsPerYear % MONTHS_IN_YEAR != 0) {
        return refuseValue(conversation, "a term of " + std::to_string(taken) +
                                             (taken == 1 ? " month" : " months") +
                                             " is not a whole number of payments at " +
                                             std::to_string(paymentsPerYear) +
                                             " a year: " + quoted(typed));
    }
    months = static_cast<int>(taken);
    return Outcome::Taken;
}

// A reply given as an operand: read as from a pipe, never asked again, and
// nothing may follow it. False, said, when it is refused.
template <typename Read> bool takeOperand(const Question& question, const char* operand, Read read)
{
    const Conversation fromOperand{nullptr, false, nullptr, false};
    const std::size_t length = std::strlen(operand);
    if (length == 0) {
        return refuse(fromOperand, "the %s is not a number: '' (%s)", question.name, question.hint);
    }
    // fmemopen only reads through the pointer it is given: mode "r".
    std::FILE* const input = fmemopen(const_cast<char*>(operand), length, "r");
    if (input == nullptr) {
        return refuse(fromOperand, "cannot read the operand %s: %s", quoted(operand).c_str(),
                      std::strerror(errno));
    }
    const Conversation conversation{nullptr, false, input, false};
    const Outcome outcome = read(conversation);
    int next = EOF;
    const bool ended = outcome == Outcome::Taken && skipSpace(conversation, next) && next == EOF;
    std::fclose(input);
    if (outcome == Outcome::Taken && !ended) {
        return refuse(fromOperand, "the %s is not a number: %s (%s)", question.name,
                      quoted(operand).c_str(), question.hint);
    }
    return outcome == Outcome::Taken;
}

bool isDigits(const std::string& text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return std::isdigit(static_cast<unsigned char>(c)) != 0;
    });
}

// What would be taken for a reply followed by words on its line: a share
// of the price for "20 percent", the grouped number for "250 000".
std::string lineHint(const Question& question, const std::string& typed, const std::string& rest)
{
    std::string lower;
    for (const char c : rest) {
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    if (&question == &DOWN_PAYMENT && isDigits(typed) &&
        (lower.rfind("percent", 0) == 0 || lower.rfind("pct", 0) == 0)) {
        return "type " + typed + "% for a share of the price";
    }
    std::string joined = typed;
    std::string grouped = typed;
    bool groups = question.unitBefore == '$' && isDigits(typed) && typed.size() <= 3;
    std::size_t at = 0;
    while (groups && at < rest.size()) {
        const std::size_t end = std::min(rest.find_first_of(" \t", at), rest.size());
        const std::string group = rest.substr(at, end - at);
        groups = group.size() == 3 && isDigits(group);
        joined += group;
        grouped += "," + group;
        at = std::min(rest.find_first_not_of(" \t", end), rest.size());
    }
    return groups && !rest.empty() ? "type " + joined + " or " + grouped : question.hint;
}

// The rest of a reply's line, which must hold nothing more: a person's
// line is one reply, and so is the last line a script gives.
Outcome endLine(const Conversation& conversation, const Question& question,
                const std::string& typed, std::string blanks)
{
    int next = EOF;
    while (peekCharacter(conversation, next) && next != '\n' && next != EOF &&
           std::isspace(next) != 0 && blanks.size() <= WORD_LIMIT) {
        blanks += static_cast<char>(std::getc(conversation.input));
    }
    if (std::ferror(conversation.input) != 0) {
        return Outcome::Stopped;
    }
    if (next == '\n' || next == EOF) {
        std::getc(conversation.input);
        return Outcome::Taken;
    }
    const std::string rest = restOfLine(conversation);
    refuse(conversation, "the %s is not a number: %s (%s)", question.name,
           quoted(typed + blanks + rest).c_str(), lineHint(question, typed, rest).c_str());
    return Outcome::Refused;
}

// Asks until the reply is taken, or takes it from its operand when there
// is one; false when the run stops instead. At a terminal, and where
// `endsInput` tells that it is the last reply, the reply is its whole line.
template <typename Readers, typename EndsInput, typename Read>
bool askUntilTaken(const Conversation& conversation, const Question& question, const char* operand,
                   OutputCheck& output, const Readers& readers, EndsInput endsInput, Read read)
{
    if (operand != nullptr) {
        return takeOperand(question, operand, read);
    }
    for (;;) {
        if (!ask(conversation, question, output)) {
            return false;
        }
        Outcome outcome = read(conversation);
        if (outcome == Outcome::Taken && (conversation.askAgain || endsInput())) {
            outcome = endLine(conversation, question, readers.typed(question), readers.blanks());
        }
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

void say(const Conversation& conversation, const Refusal& refusal)
{
    refuse(conversation, "%s", refusal.reason.c_str());
    if (!refusal.detail.empty()) {
        std::fprintf(stderr, "%s\n", refusal.detail.c_str());
    }
}

Conversation startConversation(const Options& options)
{
    const bool atTerminal = isatty(STDIN_FILENO) != 0;
    std::FILE* prompts = stdout;
    if (options.csv) {
        prompts = atTerminal ? stderr : nullptr;
    } else if (atTerminal && isatty(STDOUT_FILENO) == 0) {
        prompts = stderr;
    }
    return Conversation{prompts, atTerminal, stdin, options.costs.any()};
}

namespace {

// The readers of the five replies, and what the earlier replies tell the
// later ones.
class ReplyReaders {
public:
    ReplyReaders(Replies& replies, int paymentsPerYear, bool housingBudget)
        : replies_(replies), paymentsPerYear_(paymentsPerYear),
          payment_(PAYMENTS[paymentIndex(paymentsPerYear)]),
          housingCost_(HOUSING_COSTS[paymentIndex(paymentsPerYear)]), housingBudget_(housingBudget)
    {
    }

    // The fifth question: with costs, a price or down payment to work out
    // is bought with a budget for the payment and its costs.
    const Question& paymentQuestion() const
    {
        const bool bought =
            replies_.unknown == Unknown::PurchasePrice || replies_.unknown == Unknown::DownPayment;
        return housingBudget_ && bought ? housingCost_ : payment_;
    }
    // The last reply as typed, and the blanks read after it.
    const std::string& typed(const Question& question) const
    {
        return &question == &PRICE ? price_ : typed_;
    }
    const std::string& blanks() const { return blanks_; }

    Outcome price(const Conversation& from)
    {
        const Outcome outcome =
            readAmount(from, PRICE, replies_.purchasePrice, price_, blanks_, unitAfter_);
        if (outcome == Outcome::Unknown) {
            return markUnknown(from, PRICE, Unknown::PurchasePrice);
        }
        return outcome == Outcome::Taken && replies_.purchasePrice < 0
                   ? refuseValue(from, "the purchase price is negative: " + quoted(price_))
                   : outcome;
    }

    Outcome downPayment(const Conversation& from)
    {
        const Outcome outcome =
            readAmount(from, DOWN_PAYMENT, replies_.downPayment, typed_, blanks_, unitAfter_);
        if (outcome == Outcome::Unknown) {
            return markUnknown(from, DOWN_PAYMENT, Unknown::DownPayment);
        }
        if (outcome != Outcome::Taken) {
            return outcome;
        }
        if (replies_.downPayment < 0) {
            return refuseValue(from, "the down payment is negative: " + quoted(typed_));
        }
        const bool priceKnown = replies_.unknown != Unknown::PurchasePrice;
        const double whole = unitAfter_ ? PERCENT : replies_.purchasePrice;
        if (unitAfter_ && !priceKnown && replies_.downPayment > whole) {
            return refuseValue(from, "the down payment " + quoted(typed_) +
                                         " is more than the whole price");
        }
        if (priceKnown && replies_.downPayment > whole) {
            return refuseValue(from, "the down payment " + quoted(typed_) +
                                         " is more than the purchase price " + quoted(price_));
        }
        replies_.downPaymentShare = unitAfter_;
        return outcome;
    }

    Outcome rate(const Conversation& from)
    {
        const Outcome outcome =
            readAmount(from, RATE, replies_.annualRate, typed_, blanks_, unitAfter_);
        if (outcome == Outcome::Unknown) {
            return markUnknown(from, RATE, Unknown::AnnualRate);
        }
        return outcome == Outcome::Taken && replies_.annualRate <= LOWEST_ANNUAL_RATE
                   ? refuseValue(from,
                                 "the annual interest rate must be above -1200%: " + quoted(typed_))
                   : outcome;
    }

    Outcome years(const Conversation& from)
    {
        blanks_.clear();
        const Outcome outcome = readTerm(from, paymentsPerYear_, replies_.months, typed_);
        return outcome == Outcome::Unknown ? markUnknown(from, YEARS, Unknown::Term) : outcome;
    }

    Outcome payment(const Conversation& from)
    {
        const Question& question = paymentQuestion();
        const Outcome outcome =
            readAmount(from, question, replies_.payment, typed_, blanks_, unitAfter_);
        if (outcome == Outcome::Unknown) {
            return refuseNonNumber(from, question, typed_);
        }
        return outcome == Outcome::Taken && !(replies_.payment > 0)
                   ? refuseValue(from, std::string("the ") + question.name +
                                           " must be above 0: " + quoted(typed_))
                   : outcome;
    }

private:
    // A '?' is taken once; a second is refused like any reply.
    Outcome markUnknown(const Conversation& from, const Question& question, Unknown which)
    {
        if (replies_.unknown != Unknown::None) {
            return refuseValue(from, std::string("the ") + question.name +
                                         " is a second '?': only one reply may be '?'");
        }
        replies_.unknown = which;
        return Outcome::Taken;
    }

    Replies& replies_;
    int paymentsPerYear_;
    const Question& payment_;
    const Question& housingCost_;
    bool housingBudget_;
    std::string price_;
    std::string typed_;
    std::string blanks_;  // after the last reply, read looking for its unit
    bool unitAfter_ = false;
};

}  // namespace

bool readReplies(const Conversation& conversation, int paymentsPerYear,
                 const std::vector<const char*>& operands, Replies& replies, OutputCheck& output)
{
    replies.unknown = Unknown::None;
    replies.downPaymentShare = false;
    ReplyReaders readers(replies, paymentsPerYear, conversation.housingBudget);
    const auto operand = [&operands](std::size_t question) {
        return question < operands.size() ? operands[question] : nullptr;
    };
    using Reader = Outcome (ReplyReaders::*)(const Conversation&);
    // The years are the last reply unless one was '?', when the payment is.
    const auto ask = [&](const Question& question, const char* given, Reader reader) {
        const auto endsInput = [&] {
            return &question == &readers.paymentQuestion() ||
                   (&question == &YEARS && replies.unknown == Unknown::None);
        };
        return askUntilTaken(conversation, question, given, output, readers, endsInput,
                             [&](const Conversation& from) { return (readers.*reader)(from); });
    };
    return ask(PRICE, operand(0), &ReplyReaders::price) &&
           ask(DOWN_PAYMENT, operand(1), &ReplyReaders::downPayment) &&
           ask(RATE, operand(2), &ReplyReaders::rate) &&
           ask(YEARS, operand(3), &ReplyReaders::years) &&
           (replies.unknown == Unknown::None ||
            ask(readers.paymentQuestion(), operand(QUESTIONS), &ReplyReaders::payment));
}

bool askPaymentAgain(const Conversation& conversation, int paymentsPerYear, Replies& replies,
                     OutputCheck& output)
{
    ReplyReaders readers(replies, paymentsPerYear, conversation.housingBudget);
    const Question& question = readers.paymentQuestion();
    return askUntilTaken(
        conversation, question, nullptr, output, readers, [] { return true; },
        [&readers](const Conversation& from) { return readers.payment(from); });
}
