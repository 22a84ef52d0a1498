// SPDX-License-Identifier: MIT
// The number writers against snprintf, byte for byte, on many values: random
// bit patterns, decimal-looking amounts, the special values, every count of
// decimals from 0 to 100, in fields of every placement. NUMBER_TEXT_CASES
// sets how many of each (default 10^6).
#include "Console_IO_Utility.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "stream_redirect.h"

namespace {

// Reads the case count from NUMBER_TEXT_CASES and falls back to 1000000 when it is unset. A value
// std::atol cannot read gives 0, and each test then checks nothing.
long caseCount()
{
    const char* text = std::getenv("NUMBER_TEXT_CASES");
    return text != nullptr ? std::atol(text) : 1000000L;
}

// The three placements every field is drawn from. appendField treats any word other than "RIGHT"
// or "LEFT" as centered.
const char* const JUSTIFICATIONS[] = {"LEFT", "RIGHT", "CENTER"};

// The field as the placement rule reads, from the snprintf text.
void appendField(std::string& expected, const char* text, int width, const char* justification)
{
    // Padding is added only when the field is wider than the text. A text as long as the field or
    // longer is written as it is, with no spaces on either side.
    const int length = static_cast<int>(std::strlen(text));
    int before = 0;
    if (width > length) {
        if (std::strcmp(justification, "RIGHT") == 0) {
            before = width - length;
        } else if (std::strcmp(justification, "LEFT") != 0) {
            // Centering halves the width and the length separately. Width 7 and length 2 give 3 -
            // 1 = 2 spaces before and 3 after; width 6 and length 3 give 2 before and 1 after.
            before = width / 2 - length / 2;
        }
    }
    // The spaces after fill whatever the spaces before leave, so LEFT puts all width - length
    // spaces after the text. Each field ends in '\n' to match printEndline.
    const int after = width > length ? width - length - before : 0;
    expected.append(static_cast<std::size_t>(before), ' ');
    expected += text;
    expected.append(static_cast<std::size_t>(after), ' ');
    expected += '\n';
}

double specialValue(std::uint64_t pick)
{
    // Values at the edges of formatting: NaN, infinity and zero in both signs, the smallest
    // subnormal, the extremes, and decimal ties, some exact in binary (2.5) and some not (0.005).
    const double specials[] = {NAN,          -NAN,          INFINITY, -INFINITY, 0.0,      -0.0,
                               DBL_TRUE_MIN, -DBL_TRUE_MIN, DBL_MIN,  DBL_MAX,   -DBL_MAX, 0.125,
                               2.5,          0.5,           1.5,      -2.5,      0.005,    1.005,
                               1e22,         1e23,          9.995,    0.045,     1e-7};
    // Picks one of the 23 specials by remainder.
    return specials[pick % (sizeof specials / sizeof specials[0])];
}

double randomValue(std::mt19937_64& random)
{
    // Each draw picks one of four kinds with equal odds. The fourth kind falls back to the special
    // values.
    switch (random() % 4) {
    case 0: {  // any bit pattern: nan payloads, subnormals, huge and tiny
        const std::uint64_t bits = random();
        double value = 0;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
    case 1:  // cents and other decimal-looking amounts, ties among them
        // An integer in [-10^12, 10^12) is divided by a power of ten from 10^0 to 10^7. For
        // example, 123456 over 10^2 gives 1234.56.
        return static_cast<double>(static_cast<std::int64_t>(random() % 2000000000000) -
                                   1000000000000) /
               std::pow(10.0, static_cast<double>(random() % 8));
    case 2:  // exact halves at some decimal
        // (n + 0.5) / 2^k equals (2n + 1) / 2^(k + 1), which is exact in a double. Its decimal
        // form has k + 1 decimals ending in 5, so printing it with k decimals is a true tie.
        return (static_cast<double>(random() % 100000) + 0.5) /
               std::pow(2.0, static_cast<double>(random() % 12));
    default:
        return specialValue(random());
    }
}

TEST(NumberText, DoublesMatchSnprintf)
{
    // The seed is fixed, so every run tries the same cases. Changing the order or the number of
    // random() calls below changes which values are drawn from then on.
    std::mt19937_64 random(20261212);
    // 512 bytes hold the longest text drawn, -DBL_MAX with 100 decimals. The sign, 309 integer
    // digits, the point and 100 decimals make 411 characters.
    char text[512];
    const long total = caseCount();
    // Stdout is captured and compared 20000 lines at a time, so one comparison never covers the
    // whole run.
    const long batch = 20000;
    for (long done = 0; done < total; done += batch) {
        std::string expected;
        CapturedStdout out;
        // The last batch stops at total, so a count that is not a multiple of 20000 is not rounded
        // up.
        for (long i = 0; i < batch && done + i < total; ++i) {
            const double value = randomValue(random);
            // One case in four gets 0 to 100 decimals, the rest get 0 to 3.
            const int decimals =
                static_cast<int>(random() % 4 == 0 ? random() % 101 : random() % 4);
            const int width = static_cast<int>(random() % 300);
            const char* justification = JUSTIFICATIONS[random() % 3];
            // The snprintf text is the reference. The same value, decimals, width and placement
            // then go to the writer under test, followed by a newline.
            std::snprintf(text, sizeof text, "%.*f", decimals, value);
            appendField(expected, text, width, justification);
            printDoubleJustified(value, decimals, width, justification);
            printEndline();
        }
        const std::string got = out.text();
        if (got != expected) {
            // Finds the first byte where the two texts differ. Then it goes back to the last
            // newline in expected at or before that byte; on the first line rfind gives npos, and
            // npos + 1 wraps to 0.
            std::size_t at = 0;
            while (at < got.size() && at < expected.size() && got[at] == expected[at]) {
                ++at;
            }
            const std::size_t line = expected.rfind('\n', at) + 1;
            // FAIL returns from the test, so no later batch is run.
            FAIL() << "first difference in the line\n"
                   << expected.substr(line, expected.find('\n', line) - line) << "\nwritten as\n"
                   << got.substr(line, got.find('\n', line) - line);
        }
    }
}

TEST(NumberText, IntegersMatchSnprintf)
{
    std::mt19937_64 random(7);
    // 32 bytes hold any long in decimal, including the 20 characters of LONG_MIN.
    char text[32];
    const long total = caseCount();
    std::string expected;
    CapturedStdout out;
    for (long i = 0; i < total; ++i) {
        // Shifting the 64-bit draw right by 0 to 63 spreads the values over every bit length. An
        // unshifted draw with its top bit set turns negative in the cast.
        const auto value = static_cast<long>(random() >> (random() % 64));
        const long sign = random() % 2 == 0 ? 1 : -1;
        const int width = static_cast<int>(random() % 30);
        const char* justification = JUSTIFICATIONS[random() % 3];
        // Even cases test the int writer and odd cases the long writer. The int keeps only the low
        // bits of value, with the sign applied after.
        if (i % 2 == 0) {
            const int small = static_cast<int>(value) * static_cast<int>(sign);
            std::snprintf(text, sizeof text, "%d", small);
            printIntegerJustified(small, width, justification);
        } else {
            // Case 1 is always LONG_MIN, whose magnitude no positive long can hold.
            const long wide = i == 1 ? LONG_MIN : value * sign;
            std::snprintf(text, sizeof text, "%ld", wide);
            printLongIntegerJustified(wide, width, justification);
        }
        appendField(expected, text, width, justification);
        printEndline();
    }
    // The whole run is compared once. EXPECT_TRUE, rather than EXPECT_EQ, keeps a failure from
    // printing both texts in full.
    EXPECT_TRUE(out.text() == expected);
}

}  // namespace
