// SPDX-License-Identifier: MIT
#include "Console_IO_Utility.h"
#include "stream_redirect.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <functional>
#include <string>

namespace {

// Runs write with stdout captured and returns what it wrote. The text is taken before the capture
// ends, as written returns.
std::string written(const std::function<void()>& write)
{
    CapturedStdout captured;
    write();
    return captured.text();
}

// A run of count spaces, for the expected padding of the wide field.
std::string spaces(int count)
{
    return std::string(static_cast<std::size_t>(count), ' ');
}

// --- placement arithmetic ---------------------------------------------------

struct PaddingCase {
    // length is a size_t, so rows can give text lengths beyond any int; before and after are the
    // expected spaces on each side.
    int width;
    std::size_t length;
    const char* justification;
    int before;
    int after;
};

class FieldPaddingTest : public testing::TestWithParam<PaddingCase> {};

// computeFieldPadding only computes the spaces and writes nothing, so these rows need no capture.
TEST_P(FieldPaddingTest, SpacesBeforeAndAfter)
{
    const PaddingCase& c = GetParam();
    const FieldPadding padding = computeFieldPadding(c.width, c.length, c.justification);
    EXPECT_EQ(padding.before, c.before);
    EXPECT_EQ(padding.after, c.after);
}

// The centring rows all fit before = width / 2 - length / 2, with the rest after. Width 9 and
// length 4 give 4 - 2 = 2 before and 3 after; width 10 and length 3 give 5 - 1 = 4 before and 3
// after. INT_MAX with length 1 gives INT_MAX / 2 on each side. A length past INT_MAX, or SIZE_MAX,
// gives no spaces.
INSTANTIATE_TEST_SUITE_P(Table, FieldPaddingTest,
                         testing::Values(
                             // centring: each half truncated on its own, not half the difference
                             PaddingCase{10, 4, "CENTER", 3, 3}, PaddingCase{10, 3, "CENTER", 4, 3},
                             PaddingCase{9, 4, "CENTER", 2, 3}, PaddingCase{9, 3, "CENTER", 3, 3},
                             PaddingCase{6, 5, "CENTER", 1, 0}, PaddingCase{7, 6, "CENTER", 0, 1},
                             PaddingCase{3, 0, "CENTER", 1, 2}, PaddingCase{4, 5, "CENTER", 0, 0},
                             PaddingCase{3, 6, "CENTER", 0, 0},
                             // only the exact words select a side; anything else centres
                             PaddingCase{10, 3, "LEFT", 0, 7}, PaddingCase{10, 3, "RIGHT", 7, 0},
                             PaddingCase{10, 3, "left", 4, 3}, PaddingCase{10, 3, "LEFT ", 4, 3},
                             PaddingCase{10, 3, "Right", 4, 3}, PaddingCase{10, 3, "", 4, 3},
                             // a field no wider than the text adds nothing, in every mode
                             PaddingCase{5, 5, "LEFT", 0, 0}, PaddingCase{5, 5, "RIGHT", 0, 0},
                             PaddingCase{5, 5, "", 0, 0}, PaddingCase{2, 5, "LEFT", 0, 0},
                             PaddingCase{2, 5, "RIGHT", 0, 0},
                             // zero and negative widths, down to the extreme, add nothing
                             PaddingCase{0, 0, "LEFT", 0, 0}, PaddingCase{0, 3, "", 0, 0},
                             PaddingCase{-7, 0, "", 0, 0}, PaddingCase{-7, 2, "RIGHT", 0, 0},
                             PaddingCase{INT_MIN, 0, "", 0, 0},
                             PaddingCase{INT_MIN, 1, "LEFT", 0, 0},
                             PaddingCase{INT_MIN, 1, "RIGHT", 0, 0},
                             // the widest field and lengths beyond any int stay in range
                             PaddingCase{INT_MAX, 0, "LEFT", 0, INT_MAX},
                             PaddingCase{INT_MAX, 1, "", INT_MAX / 2, INT_MAX / 2},
                             PaddingCase{INT_MAX, static_cast<std::size_t>(INT_MAX) + 5, "", 0, 0},
                             PaddingCase{1, SIZE_MAX, "RIGHT", 0, 0}));

// --- writers ----------------------------------------------------------------

struct StringCase {
    const char* text;
    int width;
    const char* justification;
    std::string expected;
};

class PrintStringJustifiedTest : public testing::TestWithParam<StringCase> {};

// Each row's text goes through printStringJustified, and the captured output must match byte for
// byte.
TEST_P(PrintStringJustifiedTest, WritesTextInItsField)
{
    const StringCase& c = GetParam();
    EXPECT_EQ(written([&] { printStringJustified(c.text, c.width, c.justification); }), c.expected);
}

// "centre" is not one of the exact words, so it centres. Empty text still fills the field with
// spaces, and text wider than its field is written whole, never cut.
INSTANTIATE_TEST_SUITE_P(
    Table, PrintStringJustifiedTest,
    testing::Values(StringCase{"abc", 10, "CENTER", "    abc   "},
                    StringCase{"abcd", 9, "centre", "  abcd   "},
                    StringCase{"abc", 6, "LEFT", "abc   "}, StringCase{"abc", 6, "RIGHT", "   abc"},
                    StringCase{"", 3, "LEFT", "   "}, StringCase{"", 3, "RIGHT", "   "},
                    StringCase{"", 3, "", "   "}, StringCase{"abcdef", 3, "LEFT", "abcdef"},
                    StringCase{"abcdef", 3, "RIGHT", "abcdef"},
                    StringCase{"abcdef", 3, "", "abcdef"}, StringCase{"abc", -4, "RIGHT", "abc"},
                    // never a format: percent signs pass unchanged
                    StringCase{"100%d %s%n", 0, "LEFT", "100%d %s%n"},
                    // bytes are counted, so a two-byte letter takes two positions
                    StringCase{"\xc3\xa9", 4, "RIGHT", "  \xc3\xa9"}));

TEST(PrintString, WritesTextAsIsAndNothingForEmpty)
{
    // The percent sign passes through, so printString does not treat its text as a format.
    EXPECT_EQ(written([] { printString("50% off"); }), "50% off");
    EXPECT_EQ(written([] { printString(""); }), "");
}

TEST(PrintCharacters, WritesCountTimesAndNothingForZeroOrLess)
{
    // Byte 0xFF and NUL are written like any other character: two NULs give a two-byte text.
    EXPECT_EQ(written([] { printCharacters(3, '*'); }), "***");
    EXPECT_EQ(written([] { printCharacters(0, '*'); }), "");
    EXPECT_EQ(written([] { printCharacters(-5, '*'); }), "");
    EXPECT_EQ(written([] { printCharacter('\xff'); }), "\xff");
    EXPECT_EQ(written([] { printCharacters(2, '\0'); }), std::string(2, '\0'));
    EXPECT_EQ(written([] { printEndline(); }), "\n");
    EXPECT_EQ(written([] { printEndlines(2); }), "\n\n");
    EXPECT_EQ(written([] { printEndlines(0); }), "");
    EXPECT_EQ(written([] { printEndlines(-1); }), "");
}

// Runs across block boundaries must come out exact, however long.
TEST(PrintCharacters, LongRunsAreWholeAndExact)
{
    // 12289 is three times 4096 plus one, so the counts sit at and beside multiples of 4096. The
    // hundred-million run then checks a length far beyond them.
    for (const int count : {4095, 4096, 4097, 12289}) {
        EXPECT_EQ(written([&] { printCharacters(count, 'x'); }), std::string(count, 'x'));
    }
    const int hundredMillion = 100000000;
    const std::string run = written([&] { printCharacters(hundredMillion, 'y'); });
    ASSERT_EQ(run.size(), static_cast<std::size_t>(hundredMillion));
    EXPECT_EQ(run.find_first_not_of('y'), std::string::npos);
}

TEST(PrintStringJustified, WideFieldIsPaddedInFull)
{
    // Width 10000003 with the 3-byte text gives 5000001 - 1 = 5000000 spaces before and 10000003 -
    // 5000000 - 3 = 5000000 after.
    const int width = 10000003;
    const std::string field = written([&] { printStringJustified("mid", width, "CENTER"); });
    EXPECT_EQ(field, spaces(5000000) + "mid" + spaces(5000000));
}

struct IntegerCase {
    long value;
    int width;
    const char* justification;
    std::string expected;
};

class PrintIntegerTest : public testing::TestWithParam<IntegerCase> {};

TEST_P(PrintIntegerTest, IntAndLongWriters)
{
    const IntegerCase& c = GetParam();
    EXPECT_EQ(written([&] { printLongIntegerJustified(c.value, c.width, c.justification); }),
              c.expected);
    // Only values that fit an int also go through printIntegerJustified, which must give the same
    // text.
    if (c.value >= INT_MIN && c.value <= INT_MAX) {
        const int value = static_cast<int>(c.value);
        EXPECT_EQ(written([&] { printIntegerJustified(value, c.width, c.justification); }),
                  c.expected);
    }
}

// The sign counts toward the text's length: -42 is three bytes, so width 6 centred gives 2 spaces
// before and 1 after. The LONG rows expect the texts of a 64-bit long.
INSTANTIATE_TEST_SUITE_P(Table, PrintIntegerTest,
                         testing::Values(IntegerCase{42, 5, "RIGHT", "   42"},
                                         IntegerCase{42, 5, "LEFT", "42   "},
                                         IntegerCase{-42, 6, "", "  -42 "},
                                         IntegerCase{0, 0, "LEFT", "0"},
                                         IntegerCase{INT_MIN, 0, "LEFT", "-2147483648"},
                                         IntegerCase{INT_MAX, 12, "RIGHT", "  2147483647"},
                                         IntegerCase{LONG_MIN, 0, "LEFT", "-9223372036854775808"},
                                         IntegerCase{LONG_MAX, 0, "LEFT", "9223372036854775807"},
                                         IntegerCase{4294967296L, 0, "LEFT", "4294967296"}));

TEST(PrintInteger, ShortFormsWriteNoSpaces)
{
    // The short forms write just the sign and digits, with no padding.
    EXPECT_EQ(written([] { printInteger(INT_MIN); }), "-2147483648");
    EXPECT_EQ(written([] { printInteger(0); }), "0");
    EXPECT_EQ(written([] { printLongInteger(-5000000000L); }), "-5000000000");
}

struct DoubleCase {
    double value;
    int decimals;
    int width;
    const char* justification;
    std::string expected;
};

class PrintDoubleTest : public testing::TestWithParam<DoubleCase> {};

TEST_P(PrintDoubleTest, FixedPointInItsField)
{
    const DoubleCase& c = GetParam();
    EXPECT_EQ(written([&] { printDoubleJustified(c.value, c.decimals, c.width, c.justification); }),
              c.expected);
}

// 0.999 rounds up into the units as 1.00, and -0.001 keeps its sign as -0.00. 1e27 shows the
// digits of the nearest double, not 1 followed by zeros. "3.50" is four bytes in a field of 8, so
// centring gives 2 spaces on each side. Infinity is written inf, signed when negative.
INSTANTIATE_TEST_SUITE_P(
    Table, PrintDoubleTest,
    testing::Values(DoubleCase{3.14159, 2, 0, "LEFT", "3.14"}, DoubleCase{2, 2, 0, "LEFT", "2.00"},
                    DoubleCase{0.999, 2, 0, "LEFT", "1.00"},
                    DoubleCase{-0.001, 2, 0, "LEFT", "-0.00"}, DoubleCase{2.71, 0, 0, "LEFT", "3"},
                    DoubleCase{3.5, 2, 8, "mid", "  3.50  "},
                    DoubleCase{3.5, 2, 8, "RIGHT", "    3.50"},
                    DoubleCase{0.125, 2, 0, "LEFT", "0.12"},  // a tie goes to even
                    // a negative count of decimals is taken as none
                    DoubleCase{2.71, -1, 0, "LEFT", "3"}, DoubleCase{2.71, INT_MIN, 0, "LEFT", "3"},
                    DoubleCase{1e27, 2, 0, "LEFT", "1000000000000000013287555072.00"},
                    DoubleCase{INFINITY, 2, 5, "RIGHT", "  inf"},
                    DoubleCase{-INFINITY, 2, 0, "LEFT", "-inf"}));

// Builds the expected text with snprintf's "%.*f", the fixed-point form the writers are checked
// against.
std::string fixedPoint(double value, int decimals)
{
    // 2048 bytes hold the longest reference text, the 411 characters of -DBL_MAX with 100
    // decimals.
    char text[2048];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// The widest texts a double can make must come out whole.
TEST(PrintDouble, ExtremeValuesComeOutWhole)
{
    // -DBL_MAX has 309 integer digits, so with two decimals its text is 1 + 309 + 1 + 2 = 313
    // characters, and with 100 decimals 411.
    const std::string lowestTwo = written([] { printDouble(-DBL_MAX, 2); });
    EXPECT_EQ(lowestTwo.size(), 313U);
    EXPECT_EQ(lowestTwo, fixedPoint(-DBL_MAX, 2));

    const std::string lowestHundred = written([] { printDouble(-DBL_MAX, 100); });
    EXPECT_EQ(lowestHundred.size(), 411U);
    EXPECT_EQ(lowestHundred, fixedPoint(-DBL_MAX, 100));

    EXPECT_EQ(written([] { printDouble(DBL_TRUE_MIN, 100); }), fixedPoint(DBL_TRUE_MIN, 100));
    // A right-justified field of 415 around the 411 characters adds 4 spaces in front.
    EXPECT_EQ(written([] { printDoubleJustified(-DBL_MAX, 100, 415, "RIGHT"); }),
              spaces(4) + lowestHundred);
    // more than 100 decimals are written as 100
    EXPECT_EQ(written([] { printDouble(-DBL_MAX, INT_MAX); }), lowestHundred);
    // NaN is only checked against snprintf's own text for it.
    EXPECT_EQ(written([] { printDouble(NAN, 2); }), fixedPoint(NAN, 2));
}

// --- numeric prompts --------------------------------------------------------

enum class Reader { Double, Integer };

struct PromptCase {
    const char* name;
    Reader reader;
    std::string input;
    bool read;
    double value;
    std::string unread;
};

// gtest uses this PrintTo to show a failing case by its name rather than as raw bytes.
void PrintTo(const PromptCase& c, std::ostream* out)
{
    *out << c.name;
}

class NumericPromptTest : public testing::TestWithParam<PromptCase> {};

TEST_P(NumericPromptTest, ReturnsTheNumberAndLeavesTheRest)
{
    // value and integer start at -1, so rows expecting 0 or a saturated bound show that the
    // readers store a value even when they return false.
    const PromptCase& c = GetParam();
    PreparedStdin input(c.input);
    double value = -1;
    bool read = false;
    std::string prompt;
    {
        CapturedStdout output;
        if (c.reader == Reader::Double) {
            read = promptForDouble("> ", value);
        } else {
            int integer = -1;
            read = promptForInteger("> ", integer);
            value = integer;
        }
        prompt = output.text();
    }
    EXPECT_EQ(read, c.read);
    EXPECT_EQ(value, c.value);
    EXPECT_EQ(input.unread(), c.unread);
    // The prompt is written exactly once per read.
    EXPECT_EQ(prompt, "> ");
}

// Reading stops at the first byte that cannot extend the number and leaves it unread. As an
// integer, "12.5" gives 12 and leaves ".5\n"; "1,500" gives 1. Leading blanks and newlines are
// skipped, but trailing ones stay. '$' cannot start a number and is not consumed, yet a lone sign
// is. An integer past the int range consumes all its digits, returns false and holds INT_MAX or
// INT_MIN. 1e999 reads as infinity and counts as read.
INSTANTIATE_TEST_SUITE_P(
    Table, NumericPromptTest,
    testing::Values(
        PromptCase{"DoubleLine", Reader::Double, "250\n", true, 250, "\n"},
        PromptCase{"IntegerLine", Reader::Integer, "250\n", true, 250, "\n"},
        PromptCase{"EmptyLinesAndBlanksSkipped", Reader::Double, "\n\n \t 7.25 \n", true, 7.25,
                   " \n"},
        PromptCase{"IntegerSkipsEveryBlank", Reader::Integer, "\r\n\v\f 9\n", true, 9, "\n"},
        PromptCase{"Exponent", Reader::Double, "2.5e2\n", true, 250, "\n"},
        PromptCase{"NegativeDouble", Reader::Double, "-3\n", true, -3, "\n"},
        PromptCase{"PlusSign", Reader::Integer, "+7x", true, 7, "x"},
        PromptCase{"FractionLeftForNextRead", Reader::Integer, "12.5\n", true, 12, ".5\n"},
        PromptCase{"TwoNumbersOnALine", Reader::Double, "100 20\n", true, 100, " 20\n"},
        PromptCase{"ThousandsSeparator", Reader::Double, "1,500\n", true, 1, ",500\n"},
        PromptCase{"CurrencySignIsNoNumber", Reader::Double, "$5\n", false, 0, "$5\n"},
        PromptCase{"LetterIsNoInteger", Reader::Integer, "x1\n", false, 0, "x1\n"},
        PromptCase{"LoneSignIsConsumed", Reader::Integer, "-x\n", false, 0, "x\n"},
        PromptCase{"DoubleAtEndOfInput", Reader::Double, "", false, 0, ""},
        PromptCase{"IntegerAtEndOfInput", Reader::Integer, "  \n", false, 0, ""},
        PromptCase{"NoNewlineAtEnd", Reader::Integer, "42", true, 42, ""},
        PromptCase{"OverflowIsInfinite", Reader::Double, "1e999\n", true, INFINITY, "\n"},
        PromptCase{"IntMax", Reader::Integer, "2147483647\n", true, INT_MAX, "\n"},
        PromptCase{"IntMin", Reader::Integer, "-2147483648\n", true, INT_MIN, "\n"},
        PromptCase{"BeyondIntMaxSaturates", Reader::Integer, "4294967297\n", false, INT_MAX, "\n"},
        PromptCase{"IntMaxThenAnotherDigit", Reader::Integer, "21474836470\n", false, INT_MAX,
                   "\n"},
        PromptCase{"BeyondIntMinSaturates", Reader::Integer, "-2147483649 1", false, INT_MIN, " 1"},
        PromptCase{"ManyDigitsAllConsumed", Reader::Integer,
                   "000000000000000000000012 99999999999999999999999999x", true, 12,
                   " 99999999999999999999999999x"}),
    [](const testing::TestParamInfo<PromptCase>& info) { return info.param.name; });

TEST(NumericPrompt, PlainFormsReturnValueOrZero)
{
    // From "100 20\n5 $" the plain forms read 100, 20 and 5. The last two stop at '$', which no
    // read consumes, and return 0.
    PreparedStdin input("100 20\n5 $");
    double values[5];
    std::string prompts;
    {
        CapturedStdout output;
        values[0] = promptForDouble("a");
        values[1] = promptForDouble("b");
        values[2] = promptForInteger("c");
        values[3] = promptForInteger("d");
        values[4] = promptForDouble("e");  // stuck at the same '$'
        prompts = output.text();
    }
    EXPECT_EQ(values[0], 100.0);
    EXPECT_EQ(values[1], 20.0);
    EXPECT_EQ(values[2], 5.0);
    EXPECT_EQ(values[3], 0.0);
    EXPECT_EQ(values[4], 0.0);
    EXPECT_EQ(input.unread(), "$");
    EXPECT_EQ(prompts, "abcde");
}

TEST(NumericPrompt, PromptIsWrittenUnchangedAndFlushedBeforeTheRead)
{
    PreparedStdin input("1\n2\n");
    std::string afterFirst;
    std::string afterSecond;
    {
        CapturedStdout output;
        // The format-like prompt comes out unchanged, and the empty prompt that follows adds
        // nothing to it.
        promptForDouble("Rate (%d%%): ");
        afterFirst = output.unflushed();
        promptForInteger("");
        afterSecond = output.unflushed();
    }
    EXPECT_EQ(afterFirst, "Rate (%d%%): ");
    EXPECT_EQ(afterSecond, "Rate (%d%%): ");
}

}  // namespace
