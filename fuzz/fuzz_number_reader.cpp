// SPDX-License-Identifier: MIT
// The double reader against scanf's "%lf" on the same bytes: the result,
// the value bit for bit, ERANGE, how much is taken, and the typed text.
#include "Console_IO_Utility.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// What the two readers are compared on: success, the value, whether errno became ERANGE, the
// stream position after the read and, for getDouble only, the text it reports.
struct Outcome {
    bool read;
    double value;
    bool outOfRange;
    long taken;
    std::string typed;
};

Outcome readFrom(const std::uint8_t* data, std::size_t size, bool withScanf)
{
    std::FILE* stream = fmemopen(const_cast<std::uint8_t*>(data), size, "r");
    if (stream == nullptr) {
        std::abort();
    }
    stdin = stream;
    Outcome outcome{};
    double value = 0.0;
    // Cleared first so that ERANGE can only come from this read.
    errno = 0;
    if (withScanf) {
        outcome.read = std::scanf("%lf", &value) == 1;
    } else {
        char typed[64];
        outcome.read = getDouble(value, typed, sizeof typed);
        outcome.typed = typed;
    }
    outcome.outOfRange = errno == ERANGE;
    // A failed read's value is ignored, so leftovers cannot make the two differ.
    outcome.value = outcome.read ? value : 0.0;
    outcome.taken = std::ftell(stream);
    std::fclose(stream);
    return outcome;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) {
        return 0;  // fmemopen needs a byte
    }
    const Outcome expected = readFrom(data, size, true);
    const Outcome got = readFrom(data, size, false);
    // The comparison is bitwise, so 0.0 and -0.0 differ; NaNs match on sign alone, whatever their
    // payloads.
    const bool sameValue = std::memcmp(&got.value, &expected.value, sizeof got.value) == 0 ||
                           (std::isnan(got.value) && std::isnan(expected.value) &&
                            std::signbit(got.value) == std::signbit(expected.value));
    std::size_t start = 0;
    // This skips the whitespace %lf skips. The NUL test is needed because strchr counts the
    // terminator as part of the set.
    while (start < size && std::strchr(" \t\n\v\f\r", data[start]) != nullptr && data[start] != 0) {
        ++start;
    }
    const std::size_t end = static_cast<std::size_t>(expected.taken);
    // The expected typed text is what scanf consumed after that whitespace, with NULs marked as
    // TAKEN_NUL and cut to the 63 characters a 64-byte buffer holds.
    std::string taken = end > start ? std::string(data + start, data + end) : "";
    std::replace(taken.begin(), taken.end(), '\0', TAKEN_NUL);
    if (got.read != expected.read || !sameValue || got.outOfRange != expected.outOfRange ||
        got.taken != expected.taken || got.typed != taken.substr(0, 63)) {
        std::abort();
    }
    return 0;
}
