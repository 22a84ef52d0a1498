// SPDX-License-Identifier: MIT
// The double reader against scanf's "%lf" on the same bytes: what it
// returns, the value (bit for bit), errno's ERANGE, how much it takes and
// what it reports as typed. Inputs are random strings over the letters a
// number can hold, the tricky cases by name, and numbers of thousands of
// digits.
#include "Console_IO_Utility.h"

#include <algorithm>
#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>

namespace {

struct Outcome {
    bool read;
    double value;
    bool outOfRange;
    long taken;  // bytes consumed, white space included
    std::string typed;
};

// Runs a reader with stdin on the bytes of input.
template <typename Reader> Outcome withStdin(const std::string& input, Reader reader)
{
    // Copied so the stream gets a writable buffer that lives until fclose; size() counts embedded
    // NULs, so every byte of input, NULs included, is readable.
    std::string bytes = input;
    std::FILE* stream = fmemopen(bytes.data(), bytes.size(), "r");
    std::FILE* saved = stdin;
    // Swapping the global stdin makes both scanf and the library read the memory stream; it is put
    // back before fclose so stdin never names a closed stream.
    stdin = stream;
    Outcome outcome = reader();
    // Taken from the stream position once the reader returns, so two readers agree only if they
    // stop at the same byte, leading white space included.
    outcome.taken = std::ftell(stream);
    stdin = saved;
    std::fclose(stream);
    return outcome;
}

Outcome byScanf(const std::string& input)
{
    return withStdin(input, [] {
        // Starts at 0.0 and is reported as 0.0 on failure, which is the value the library must
        // leave in its output for the comparison to pass.
        double value = 0.0;
        // Cleared so ERANGE reflects only this read and not an earlier call.
        errno = 0;
        const bool read = std::scanf("%lf", &value) == 1;
        // taken is filled in by withStdin; scanf reports no typed text, so it stays empty.
        return Outcome{read, read ? value : 0.0, errno == ERANGE, 0, ""};
    });
}

Outcome byLibrary(const std::string& input)
{
    return withStdin(input, [] {
        // The -1.0 sentinel makes a failed read that leaves value untouched differ from scanf's
        // 0.0.
        double value = -1.0;
        // 64 bytes hold at most 63 characters plus the terminator, matching the 63-character cut
        // in expectSameAsScanf.
        char typed[64];
        errno = 0;
        const bool read = getDouble(value, typed, sizeof typed);
        // Building a std::string from typed stops at its first NUL, so any NUL taken must come
        // back as TAKEN_NUL for the full text to be compared.
        return Outcome{read, value, errno == ERANGE, 0, typed};
    });
}

// memcmp tells +0.0 from -0.0; NaNs may differ in payload bits, so they count as equal when both
// are NaN with the same sign.
bool sameDouble(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0 ||
           (std::isnan(a) && std::isnan(b) && std::signbit(a) == std::signbit(b));
}

void expectSameAsScanf(const std::string& input)
{
    const Outcome expected = byScanf(input);
    const Outcome got = byLibrary(input);
    // ASSERT rather than EXPECT, so the first mismatch ends the check for this input and later
    // fields are not compared against a failed read.
    ASSERT_EQ(got.read, expected.read) << "input '" << input << "'";
    ASSERT_TRUE(sameDouble(got.value, expected.value))
        << "input '" << input << "': " << got.value << ", scanf " << expected.value;
    ASSERT_EQ(got.outOfRange, expected.outOfRange) << "input '" << input << "'";
    ASSERT_EQ(got.taken, expected.taken) << "input '" << input << "'";
    // The typed text excludes the white space scanf skips. For "\t-7.25 x", start is 1 and scanf
    // stops at the space with taken 6, so the expected text is substr(1, 5), "-7.25".
    const std::size_t start = input.find_first_not_of(" \t\n\v\f\r");
    // All-blank or empty input gives npos and an empty expected text.
    std::string taken =
        start == std::string::npos ? "" : input.substr(start, expected.taken - start);
    std::replace(taken.begin(), taken.end(), '\0', TAKEN_NUL);
    ASSERT_EQ(got.typed, taken.substr(0, 63)) << "input '" << input << "'";
}

// A NUL that a read takes (the byte that ends a partial "inf" or "nan") is
// handed back as TAKEN_NUL, so the typed text does not end early.
TEST(NumberReader, TakenNulStaysInView)
{
    using namespace std::string_literals;
    // The s suffix keeps each embedded NUL in the string length; without it the literal would end
    // at the NUL.
    for (const std::string& input : {"in\0x"s, "infi\0.iy"s, "na\0n"s, "-i\0"s, "1\0"s}) {
        expectSameAsScanf(input);
    }
    double value = 0;
    // An 8-byte buffer, smaller than the 64 used elsewhere, still holds the three characters taken
    // from "in\0x".
    char typed[8];
    const Outcome got = withStdin("in\0x"s, [&] {
        const bool read = getDouble(value, typed, sizeof typed);
        return Outcome{read, value, false, 0, typed};
    });
    // The expected text writes the replacement byte out literally instead of naming TAKEN_NUL.
    EXPECT_EQ(got.typed, "in\x1a");
}

TEST(NumberReader, NamedCasesAsScanf)
{
    // Each case is checked only against what scanf does on the same bytes, covering partial
    // exponents, hex forms, inf and nan spellings, denormals, overflow and leading white space.
    const char* const cases[] = {"",
                                 "  \n",
                                 "12o",
                                 "6.5%",
                                 "250,000",
                                 "12.5.3",
                                 "100+20",
                                 "1e",
                                 "1e+",
                                 "1ex",
                                 "1E5",
                                 "1e+-3",
                                 "-",
                                 "-x",
                                 "--1",
                                 "+-1",
                                 ".",
                                 ".5",
                                 ".x",
                                 "+.e1",
                                 "1.e1",
                                 "1..",
                                 "00.5e",
                                 "0",
                                 "-0",
                                 "0x",
                                 "0X",
                                 "0x1p",
                                 "0x1p+",
                                 "0xg",
                                 "0x.p1",
                                 "-0x",
                                 "-0x.",
                                 "00x1",
                                 "0x1.8p1",
                                 "0X1P-2z",
                                 "0x.8p-1073",
                                 "0x1P-1075",
                                 "0x1p1024",
                                 "inf",
                                 "-inf",
                                 "INF",
                                 "infx",
                                 "in",
                                 "ix",
                                 "infin",
                                 "infinity",
                                 "infinityx",
                                 "infix",
                                 "infinx",
                                 "nan",
                                 "-nan",
                                 "NaN(_9)x",
                                 "nan(",
                                 "nax",
                                 "n",
                                 "iNf",
                                 "1e-400",
                                 "1e999",
                                 "-1e999",
                                 "1e-310",
                                 "4.9406564584124654e-324",
                                 "2.2250738585072014e-308",
                                 "1.7976931348623157e308",
                                 "1.7976931348623159e308",
                                 "\v\f 1",
                                 "\t-7.25 x",
                                 "abc def",
                                 "$250000",
                                 "123456789012345678901234567890e-10",
                                 "1e99999999999999999999999",
                                 "1e-99999999999999999999999",
                                 "0.000000000000000000000000000000001e30"};
    for (const char* input : cases) {
        expectSameAsScanf(input);
    }
}

TEST(NumberReader, RandomTextsAsScanf)
{
    // A fixed seed makes every run produce the same inputs, so a failure can be reproduced.
    std::mt19937 random(20261212);
    // Digits are chosen two times in three; the rest come from this set, which mixes number
    // letters with characters that end a number.
    const std::string letters = "0123456789+-.eExXpPinfatyINF(), \n";
    const std::string leading = "0123456789+-.in";
    for (int i = 0; i < 200000; ++i) {
        // The first byte is always one a number, inf or nan can start with, and 0 to 13 more
        // follow, so inputs are 1 to 14 bytes.
        std::string input(1, leading[random() % leading.size()]);
        const std::size_t length = random() % 14;
        for (std::size_t j = 0; j < length; ++j) {
            input += random() % 3 == 0 ? letters[random() % letters.size()]
                                       : "0123456789"[random() % 10];
        }
        expectSameAsScanf(input);
    }
}

// Thousands of digits: more than are kept, so the value must still be the
// one a full reading rounds to, halfway cases included.
TEST(NumberReader, LongNumbersAsScanf)
{
    std::mt19937 random(7);
    const std::string halfway =  // 2^-1074 * 1.5, halfway between the two least doubles
        "0.00000000000000000000000000000000000000000000000000000000000000000000000000000000000"
        "00000000000000000000000000000000000000000000000000000000000000000000000000000000000"
        "00000000000000000000000000000000000000000000000000000000000000000000000000000000000"
        "000000000000000000000000000000000000000000000000000000000000000000000000000741098468"
        "7618685693748055350427941346537917306758428018036048289493212694011917467958669427315"
        "0939737788153449209999999999999999";
    expectSameAsScanf(halfway);
    // The extra digits lie far beyond those the reader keeps, so only correct handling of the
    // discarded tail matches scanf's rounding.
    expectSameAsScanf(halfway + "9999999999999999999999999999999999999999999999999999999991");
    for (int i = 0; i < 300; ++i) {
        std::string input = random() % 2 == 0 ? "" : "-";
        const std::size_t before = random() % 1500;
        const std::size_t after = random() % 1500;
        for (std::size_t j = 0; j < before; ++j) {
            // Half of the time the first digit is forced to 0, giving leading zeros before the
            // point.
            input += "0123456789"[j == 0 && random() % 2 == 0 ? 0 : random() % 10];
        }
        input += '.';
        for (std::size_t j = 0; j < after; ++j) {
            // Three digits in four after the point are zeros, giving long zero runs between the
            // digits that matter.
            input += random() % 4 == 0 ? "0123456789"[random() % 10] : '0';
        }
        if (random() % 2 == 0) {
            // The exponent ranges from -700 to 699, reaching past both ends of the double range.
            input += "e" + std::to_string(static_cast<int>(random() % 1400) - 700);
        }
        expectSameAsScanf(input);
        // The same text without its sign is read as hex with a binary exponent: "-12.5e3" becomes
        // "0x12.5e3p-3", where e is a hex digit and any '-' from a decimal exponent ends the
        // number.
        expectSameAsScanf("0x" + input.substr(input.find_first_not_of('-')) + "p-3");
    }
}

// The integer reader hands back what it took, sign and digits, cut to fit.
TEST(NumberReader, IntegerTypedText)
{
    struct Case {
        const char* input;
        bool read;
        int value;
        const char* typed;
    };
    // "2.5" reads 2 and stops at the point; the overflowing last case fails with INT_MAX and its
    // typed text cut to 8 characters, the 9-byte buffer less its terminator.
    const Case cases[] = {{"  -12x", true, -12, "-12"},
                          {"+x", false, 0, "+"},
                          {"x", false, 0, ""},
                          {"2.5", true, 2, "2"},
                          {"123456789012345", false, INT_MAX, "12345678"}};
    for (const Case& c : cases) {
        // The -1 sentinel shows whether getInteger writes value on failure; "x" and "+x" expect 0.
        int value = -1;
        char typed[9];
        const Outcome got = withStdin(c.input, [&] {
            const bool read = getInteger(value, typed, sizeof typed);
            // Only read and typed are filled; value is checked through the captured variable.
            return Outcome{read, 0.0, false, 0, typed};
        });
        EXPECT_EQ(got.read, c.read) << c.input;
        EXPECT_EQ(value, c.value) << c.input;
        EXPECT_EQ(got.typed, c.typed) << c.input;
    }
}

}  // namespace
