// SPDX-License-Identifier: MIT
// The calculator's whole run on arbitrary bytes: up to the first NUL, a
// command line (its words one a line); after it, or all of an input without
// one, standard input. Standard output holds 64 KiB, as a reader that
// leaves would: a schedule of millions of rows stops at its first failed
// write, where its cost is that of its rows.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

int monthly_payment_main(int argc, char* argv[]);

namespace {

char written[std::size_t{1} << 16];

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Only the streams are replaced; libFuzzer and the sanitizers keep fd 2.
    stderr = std::fopen("/dev/null", "w");
    return stderr != nullptr ? 0 : 1;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const char* const bytes = reinterpret_cast<const char*>(data);
    const void* const nul = std::memchr(bytes, '\0', size);
    std::vector<std::string> words = {"monthly_payment"};
    std::size_t replies = 0;
    if (nul != nullptr) {
        replies = static_cast<std::size_t>(static_cast<const char*>(nul) - bytes) + 1;
        std::string word;
        for (std::size_t i = 0; i + 1 < replies; ++i) {
            if (bytes[i] == '\n') {
                words.push_back(word);
                word.clear();
            } else {
                word += bytes[i];
            }
        }
        words.push_back(word);
    }
    std::vector<char*> arguments(words.size() + 1, nullptr);
    std::transform(words.begin(), words.end(), arguments.begin(),
                   [](std::string& word) { return word.data(); });
    std::FILE* input = fmemopen(const_cast<char*>(bytes + replies), size - replies, "r");
    if (input == nullptr) {
        // fmemopen refuses an empty buffer: no replies at all.
        input = std::fopen("/dev/null", "r");
    }
    std::FILE* const output = fmemopen(written, sizeof written, "w");
    if (input == nullptr || output == nullptr) {
        std::abort();
    }
    stdin = input;
    stdout = output;
    const int status = monthly_payment_main(static_cast<int>(words.size()), arguments.data());
    std::fclose(input);
    std::fclose(output);
    if (status != EXIT_SUCCESS && status != EXIT_FAILURE) {
        std::abort();
    }
    return 0;
}
