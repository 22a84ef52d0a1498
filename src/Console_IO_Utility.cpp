// SPDX-License-Identifier: MIT
#include "Console_IO_Utility.h"

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace console_io_utility {

namespace {

const int MAX_DECIMALS = 100;

// Codes up to this one are control characters (and EOF, which is negative).
const int LAST_CONTROL_CODE = 31;

const int DECIMAL_BASE = 10;

// Runs are written from a block on the stack: no recursion, few calls.
const std::size_t RUN_BLOCK_SIZE = 4096;

// A field up to this wide is assembled on the stack and written in one call.
const std::size_t SMALL_FIELD_SIZE = 256;

void writePrompt(const char* prompt)
{
    std::fputs(prompt, stdout);
    // The reply is awaited right after: the prompt must show, even on a pipe.
    std::fflush(stdout);
}

// Spaces, the text, spaces: the one place where a field is written.
void writeField(const char* text, std::size_t length, int width, const char* justification)
{
    const FieldPadding padding = computeFieldPadding(width, length, justification);
    const auto before = static_cast<std::size_t>(padding.before);
    const auto after = static_cast<std::size_t>(padding.after);
    if (before + length + after <= SMALL_FIELD_SIZE) {
        char field[SMALL_FIELD_SIZE];
        std::memset(field, ' ', before);
        std::memcpy(field + before, text, length);
        std::memset(field + before + length, ' ', after);
        std::fwrite(field, 1, before + length + after, stdout);
        return;
    }
    printCharacters(padding.before, ' ');
    std::fwrite(text, 1, length, stdout);
    printCharacters(padding.after, ' ');
}

// Characters a read has taken: counted, and the first ones kept as typed.
class TakenText {
public:
    TakenText(char* typed, std::size_t size) : typed_(typed), size_(size)
    {
        if (size_ > 0) {
            typed_[0] = '\0';
        }
    }

    void add(int c)
    {
        if (count_ + 1 < size_) {
            // A NUL would end the copy early: its stand-in keeps it in view.
            typed_[count_] = c == '\0' ? TAKEN_NUL : static_cast<char>(c);
            typed_[count_ + 1] = '\0';
        }
        ++count_;
    }

    std::size_t count() const { return count_; }

private:
    char* typed_;
    std::size_t size_;
    std::size_t count_ = 0;
};

// A number as scanf's "%lf" reads it, kept as a short text that strtod
// turns into the same double however many digits were typed: the first
// significant digits, a 1 after them for any nonzero digit dropped, and the
// exponent moved by the digits before the point and the zeros after it.
class NumberText {
public:
    explicit NumberText(bool negative) : negative_(negative) {}

    bool isNegative() const { return negative_; }
    bool isHex() const { return hex_; }
    bool hasMantissaDigit() const { return hasMantissaDigit_; }

    // After "0x": the 0 counts as no digit before an exponent.
    void startHex()
    {
        hex_ = true;
        gotDigit_ = false;
    }

    // Takes c if it continues the number: digits, one point, then after a
    // digit an e (p when hexadecimal), a sign right after it, and exponent
    // digits.
    bool accept(int c)
    {
        const bool exponentLetter = std::tolower(c) == (hex_ ? 'p' : 'e');
        const bool digit = std::isdigit(c) != 0 || (hex_ && !gotExponent_ && std::isxdigit(c) != 0);
        const bool afterExponentLetter = afterExponentLetter_;
        afterExponentLetter_ = false;
        if (digit && gotExponent_) {
            exponent_ = std::min(exponent_ * DECIMAL_BASE + (c - '0'), EXPONENT_LIMIT);
        } else if (digit) {
            addMantissaDigit(c);
        } else if (afterExponentLetter && (c == '-' || c == '+')) {
            exponentNegative_ = c == '-';
        } else if (gotDigit_ && !gotExponent_ && exponentLetter) {
            gotExponent_ = true;
            afterExponentLetter_ = true;
        } else if (!gotPoint_ && !gotExponent_ && c == '.') {
            gotPoint_ = true;
        } else {
            return false;
        }
        return true;
    }

    // The double, with errno ERANGE where it overflows or underflows.
    double value() const
    {
        if (digitCount_ == 0) {
            return negative_ ? -0.0 : 0.0;
        }
        // Sign, 0x, "0.", the digits, a 1, the exponent's letter, sign and digits.
        char text[1 + 2 + 2 + SIGNIFICANT_DIGITS + 1 + 1 + 1 + DECIMAL_DIGITS_OF_LONG_LONG];
        char* end = text;
        if (negative_) {
            *end++ = '-';
        }
        if (hex_) {
            end = std::copy_n("0x", 2, end);
        }
        end = std::copy_n("0.", 2, end);
        end = std::copy_n(digits_, digitCount_, end);
        if (droppedNonzero_) {
            *end++ = '1';
        }
        *end++ = hex_ ? 'p' : 'e';
        const long long digitBits = hex_ ? HEX_DIGIT_BITS : 1;
        const long long exponent =
            (exponentNegative_ ? -exponent_ : exponent_) + pointShift_ * digitBits;
        end = std::to_chars(end, text + sizeof text - 1, exponent).ptr;
        *end = '\0';
        return std::strtod(text, nullptr);
    }

private:
    // Enough for a double to be rounded right: a halfway case has at most
    // 767 significant digits.
    static const int SIGNIFICANT_DIGITS = 800;
    static constexpr long long EXPONENT_LIMIT = 1000000000000000LL;  // far beyond any double
    static const int DECIMAL_DIGITS_OF_LONG_LONG = 20;
    static const int HEX_DIGIT_BITS = 4;

    void addMantissaDigit(int c)
    {
        hasMantissaDigit_ = true;
        gotDigit_ = true;
        if (digitCount_ == 0 && c == '0') {
            if (gotPoint_) {
                shift(-1);  // a zero between the point and the first digit
            }
            return;
        }
        if (digitCount_ < SIGNIFICANT_DIGITS) {
            digits_[digitCount_++] = static_cast<char>(c);
        } else if (c != '0') {
            droppedNonzero_ = true;
        }
        if (!gotPoint_) {
            shift(1);
        }
    }

    void shift(long long by)
    {
        pointShift_ = std::clamp(pointShift_ + by, -EXPONENT_LIMIT, EXPONENT_LIMIT);
    }

    bool negative_;
    bool hex_ = false;
    bool gotDigit_ = false;
    bool gotPoint_ = false;
    bool gotExponent_ = false;
    bool afterExponentLetter_ = false;
    bool hasMantissaDigit_ = false;
    char digits_[SIGNIFICANT_DIGITS] = {};
    int digitCount_ = 0;
    bool droppedNonzero_ = false;
    long long pointShift_ = 0;
    long long exponent_ = 0;
    bool exponentNegative_ = false;
};

// Skips white space as scanf does; returns the first other character read.
int skipWhiteSpace()
{
    int c = std::getchar();
    while (std::isspace(c) != 0) {
        c = std::getchar();
    }
    return c;
}

// Takes the letters of word from c on, case ignored, reading one past
// them; false at the first that differs, which is taken too, as scanf
// takes it.
bool takeWord(int& c, const char* word, TakenText& taken)
{
    for (const char* expected = word; *expected != '\0'; ++expected) {
        if (c == EOF) {
            return false;
        }
        taken.add(c);
        if (std::tolower(c) != *expected) {
            return false;
        }
        c = std::getchar();
    }
    return true;
}

// "inf", "infinity" or "nan", first letter c already read.
bool readWord(int c, TakenText& taken, bool negative, double& value)
{
    const bool infinite = std::tolower(c) == 'i';
    if (!takeWord(c, infinite ? "inf" : "nan", taken) ||
        (infinite && std::tolower(c) == 'i' && !takeWord(c, "inity", taken))) {
        return false;
    }
    if (c != EOF) {
        std::ungetc(c, stdin);
    }
    const double magnitude = infinite ? HUGE_VAL : NAN;
    value = negative ? -magnitude : magnitude;
    return true;
}

bool isSkippable(int code, bool keepSpaces)
{
    return code <= LAST_CONTROL_CODE || (!keepSpaces && code == ' ');
}

}  // namespace

FieldPadding computeFieldPadding(int width, std::size_t length, const char* justification)
{
    // A text longer than INT_MAX is wider than any field; capping it keeps the
    // arithmetic in range.
    const long long textLength =
        length > static_cast<std::size_t>(INT_MAX) ? INT_MAX + 1LL : static_cast<long long>(length);
    long long before = 0;
    long long after = 0;
    if (std::strcmp(justification, "LEFT") == 0) {
        after = width - textLength;
    } else if (std::strcmp(justification, "RIGHT") == 0) {
        before = width - textLength;
    } else {
        // Each half truncated on its own: width 10, length 3 gives 4 and 3.
        before = width / 2 - textLength / 2;
        after = width - textLength - before;
    }
    return FieldPadding{before > 0 ? static_cast<int>(before) : 0,
                        after > 0 ? static_cast<int>(after) : 0};
}

void printCharacter(char character)
{
    printCharacters(1, character);
}

void printCharacters(int count, char character)
{
    if (count <= 0) {
        return;
    }
    char block[RUN_BLOCK_SIZE];
    std::size_t remaining = static_cast<std::size_t>(count);
    const std::size_t blockLength = remaining < sizeof block ? remaining : sizeof block;
    std::memset(block, character, blockLength);
    while (remaining > 0) {
        const std::size_t chunk = remaining < blockLength ? remaining : blockLength;
        std::fwrite(block, 1, chunk, stdout);
        remaining -= chunk;
    }
}

void printEndline()
{
    std::putchar('\n');
}

void printEndlines(int count)
{
    printCharacters(count, '\n');
}

void printString(const char* text)
{
    printStringJustified(text, 0, "LEFT");
}

void printStringJustified(const char* text, int width, const char* justification)
{
    writeField(text, std::strlen(text), width, justification);
}

void printInteger(int value)
{
    printIntegerJustified(value, 0, "LEFT");
}

void printIntegerJustified(int value, int width, const char* justification)
{
    printLongIntegerJustified(value, width, justification);
}

void printLongInteger(long value)
{
    printLongIntegerJustified(value, 0, "LEFT");
}

void printLongIntegerJustified(long value, int width, const char* justification)
{
    char text[std::numeric_limits<long>::digits10 + 2];  // every digit and a sign
    const std::to_chars_result end = std::to_chars(text, text + sizeof text, value);
    writeField(text, static_cast<std::size_t>(end.ptr - text), width, justification);
}

void printDouble(double value, int decimals)
{
    printDoubleJustified(value, decimals, 0, "LEFT");
}

void printDoubleJustified(double value, int decimals, int width, const char* justification)
{
    // The widest finite double: sign, 309 digits, point, decimals.
    char text[1 + (DBL_MAX_10_EXP + 1) + 1 + MAX_DECIMALS];
    const int precision = decimals < 0 ? 0 : (decimals > MAX_DECIMALS ? MAX_DECIMALS : decimals);
    // The same text as printf's "%.*f", nan and inf included.
    const std::to_chars_result end =
        std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, precision);
    writeField(text, static_cast<std::size_t>(end.ptr - text), width, justification);
}

bool getDouble(double& value, char* typed, std::size_t typedSize)
{
    TakenText taken(typed, typedSize);
    value = 0.0;
    int c = skipWhiteSpace();
    const bool signed_ = c == '-' || c == '+';
    NumberText number(c == '-');
    if (signed_) {
        taken.add(c);
        c = std::getchar();
    }
    const int first = std::tolower(c);
    if (first == 'i' || first == 'n') {
        return readWord(c, taken, number.isNegative(), value);
    }
    if (c == '0') {
        taken.add(c);
        number.accept(c);
        c = std::getchar();
        if (std::tolower(c) == 'x') {
            taken.add(c);
            number.startHex();
            c = std::getchar();
        }
    }
    for (; c != EOF && number.accept(c); c = std::getchar()) {
        taken.add(c);
    }
    if (c != EOF) {
        std::ungetc(c, stdin);
    }
    // A sign alone, a bare 0x, or a point without digits is no number.
    const std::size_t prefix = (signed_ ? 1 : 0) + (number.isHex() ? 2 : 0);
    if (taken.count() <= prefix || !number.hasMantissaDigit()) {
        return false;
    }
    value = number.value();
    return true;
}

bool getInteger(int& value, char* typed, std::size_t typedSize)
{
    // Read by hand rather than with "%d", whose overflow is undefined: the
    // same characters are taken and left, but the value saturates.
    TakenText taken(typed, typedSize);
    value = 0;
    int c = skipWhiteSpace();
    const bool negative = c == '-';
    if (c == '-' || c == '+') {
        taken.add(c);
        c = std::getchar();
    }
    if (std::isdigit(c) == 0) {
        if (c != EOF) {
            std::ungetc(c, stdin);
        }
        return false;
    }
    const long long limit = negative ? -static_cast<long long>(INT_MIN) : INT_MAX;
    long long magnitude = 0;
    for (; std::isdigit(c) != 0; c = std::getchar()) {
        taken.add(c);
        if (magnitude <= limit) {
            magnitude = magnitude * DECIMAL_BASE + (c - '0');
        }
    }
    if (c != EOF) {
        std::ungetc(c, stdin);
    }
    const bool inRange = magnitude <= limit;
    const long long bounded = inRange ? magnitude : limit;
    value = static_cast<int>(negative ? -bounded : bounded);
    return inRange;
}

bool promptForDouble(const char* prompt, double& value)
{
    writePrompt(prompt);
    return getDouble(value, nullptr, 0);
}

bool promptForInteger(const char* prompt, int& value)
{
    writePrompt(prompt);
    return getInteger(value, nullptr, 0);
}

double promptForDouble(const char* prompt)
{
    double value = 0.0;
    promptForDouble(prompt, value);
    return value;
}

int promptForInteger(const char* prompt)
{
    int value = 0;
    promptForInteger(prompt, value);
    return value;
}

int clearLeadingCharacters(bool keepSpaces)
{
    int code = std::getchar();
    for (int skipped = 0; isSkippable(code, keepSpaces) && skipped < SKIP_LIMIT; ++skipped) {
        code = std::getchar();
    }
    return code;
}

int getCharFiltered(bool keepSpaces)
{
    const int code = clearLeadingCharacters(keepSpaces);
    return code == EOF ? '0' : code;
}

char getChar()
{
    return static_cast<char>(getCharFiltered(false));
}

void getInputString(char* buffer, bool keepEndOfInput)
{
    // Kept as a code, not a char: a byte 255 must not pass for EOF.
    int code = keepEndOfInput ? clearLeadingCharacters(false) : getCharFiltered(false);
    int length = 0;
    while (code != '\n' && code != EOF) {
        if (length == LINE_LIMIT) {
            std::ungetc(code, stdin);  // the rest of the line is the caller's to read
            break;
        }
        buffer[length++] = static_cast<char>(code);
        code = std::getchar();
    }
    buffer[length] = '\0';
}

char promptForCharacter(const char* prompt)
{
    writePrompt(prompt);
    return getChar();
}

void promptForString(const char* prompt, char* buffer)
{
    writePrompt(prompt);
    getInputString(buffer, false);
}

}  // namespace console_io_utility
