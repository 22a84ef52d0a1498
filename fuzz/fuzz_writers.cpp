// SPDX-License-Identifier: MIT
// The writers with widths, counts, decimals, justifications and values from
// the input; what they write is checked against the placement rule, and
// the number texts against snprintf.
#include "Console_IO_Utility.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Bytes the writers have sent to stdout for the current input, appended by collect and cleared at
// the start of each input.
std::string written;

// Write hook of the stream that replaces stdout: it keeps every byte and reports all of them
// written, so the stream never sees a short write.
ssize_t collect(void*, const char* bytes, std::size_t size)
{
    written.append(bytes, size);
    return static_cast<ssize_t>(size);
}

// Spaces before and after, from the rule as users read it.
void checkField(const std::string& text, int width, const std::string& justification)
{
    const long long length = static_cast<long long>(text.size());
    long long before = 0;
    long long after = 0;
    // A text at least as wide as the field gets no padding on either side, so the expected output
    // is the text alone and is never cut.
    if (width > length) {
        if (justification == "LEFT") {
            after = width - length;
        } else if (justification == "RIGHT") {
            before = width - length;
        } else {
            // Each half is truncated on its own: width 7 and length 2 give 3 - 1 = 2 spaces before
            // and 7 - 2 - 2 = 3 after.
            before = width / 2 - length / 2;
            after = width - length - before;
        }
    }
    const std::string expected = std::string(static_cast<std::size_t>(before), ' ') + text +
                                 std::string(static_cast<std::size_t>(after), ' ');
    if (written != expected) {
        std::abort();
    }
}

// A writer sees a text only up to its first NUL.
std::string untilNul(const std::string& text)
{
    return text.substr(0, text.find('\0'));
}

std::string pickJustification(FuzzedDataProvider& input)
{
    // Cases 2 and 3 both give arbitrary text of up to 8 bytes, so half the picks rarely match
    // "LEFT" or "RIGHT" and mostly exercise the centring branch.
    switch (input.ConsumeIntegralInRange(0, 3)) {
    case 0:
        return "LEFT";
    case 1:
        return "RIGHT";
    default:
        // The text is cut at its first NUL because the writers read the justification as a C
        // string, and the comparison in checkField must see the same text.
        return untilNul(input.ConsumeRandomLengthString(8));
    }
}

// Widths stay small enough for a fast run, with the extremes kept in.
int pickWidth(FuzzedDataProvider& input)
{
    // One pick in 16 takes INT32_MIN or one above it, where width - length and width / 2 lie
    // furthest from zero, and those widths must still give no padding.
    if (input.ConsumeIntegralInRange(0, 15) == 0) {
        return input.ConsumeBool() ? INT32_MIN : INT32_MIN + 1;
    }
    return input.ConsumeIntegralInRange(-1000, 5000);
}

// What printf writes for an integer, the writers' yardstick.
template <typename Integer> std::string decimal(const char* format, Integer value)
{
    // 32 bytes hold the decimal text of any 64-bit long, a sign and 19 digits, with room for the
    // NUL.
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

std::string fixedPoint(double value, int decimals)
{
    char text[2048];
    // Decimals are clamped to 0..100 as printDoubleJustified clamps them, and 2048 bytes hold the
    // widest finite double: a sign, 309 digits, a point and 100 decimals.
    std::snprintf(text, sizeof text, "%.*f", std::clamp(decimals, 0, 100), value);
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Every writer's output reaches collect through this stream and lands in written. A nonzero
    // return reports that fopencookie failed.
    stdout = fopencookie(nullptr, "w", cookie_io_functions_t{nullptr, collect, nullptr, nullptr});
    return stdout != nullptr ? 0 : 1;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    written.clear();
    const int writer = input.ConsumeIntegralInRange(0, 5);
    const int width = pickWidth(input);
    const std::string justification = pickJustification(input);
    std::string text;
    switch (writer) {
    case 0: {
        text = untilNul(input.ConsumeRandomLengthString(64));
        printStringJustified(text.c_str(), width, justification.c_str());
        break;
    }
    case 1: {
        const int value = input.ConsumeIntegral<int>();
        printIntegerJustified(value, width, justification.c_str());
        text = decimal("%d", value);
        break;
    }
    case 2: {
        const long value = input.ConsumeIntegral<long>();
        printLongIntegerJustified(value, width, justification.c_str());
        text = decimal("%ld", value);
        break;
    }
    case 3: {
        // Half of the inputs take any int, which reaches the clamping at both ends, and the rest
        // stay near the bounds 0 and 100.
        const int decimals = input.ConsumeBool() ? input.ConsumeIntegral<int>()
                                                 : input.ConsumeIntegralInRange(-5, 110);
        // Raw bits reach nan payloads, -nan and subnormals as well.
        double value = 0;
        if (input.ConsumeBool()) {
            const auto bits = input.ConsumeIntegral<std::uint64_t>();
            std::memcpy(&value, &bits, sizeof value);
        } else {
            value = input.ConsumeFloatingPoint<double>();
        }
        printDoubleJustified(value, decimals, width, justification.c_str());
        text = fixedPoint(value, decimals);
        break;
    }
    case 4: {
        const int count = input.ConsumeIntegralInRange(-1000, 100000);
        const char character = input.ConsumeIntegral<char>();
        printCharacters(count, character);
        // stdout buffers its output, so collect sees the run only after this flush.
        std::fflush(stdout);
        // Negative counts must write nothing, so the expected length is count raised to 0.
        if (written != std::string(static_cast<std::size_t>(std::max(count, 0)), character)) {
            std::abort();
        }
        return 0;
    }
    default: {
        const int count = input.ConsumeIntegralInRange(-1000, 100000);
        printEndlines(count);
        std::fflush(stdout);
        if (written != std::string(static_cast<std::size_t>(std::max(count, 0)), '\n')) {
            std::abort();
        }
        return 0;
    }
    }
    // The flush must come before checkField, which compares against written.
    std::fflush(stdout);
    checkField(text, width, justification);
    return 0;
}
