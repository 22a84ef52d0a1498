// SPDX-License-Identifier: MIT
// The calculator's whole run on arbitrary bytes as standard input.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include <getopt.h>

int monthly_payment_main(int argc, char* argv[]);

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Only the streams are replaced; libFuzzer and the sanitizers keep fd 2.
    stdout = std::fopen("/dev/null", "w");
    stderr = std::fopen("/dev/null", "w");
    return stdout != nullptr && stderr != nullptr ? 0 : 1;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::FILE* input = fmemopen(const_cast<std::uint8_t*>(data), size, "r");
    if (input == nullptr) {
        return 0;
    }
    stdin = input;
    char program[] = "monthly_payment";
    char* arguments[] = {program, nullptr};
    optind = 0;  // getopt starts afresh on each run
    const int status = monthly_payment_main(1, arguments);
    std::fclose(input);
    if (status != EXIT_SUCCESS && status != EXIT_FAILURE) {
        std::abort();
    }
    return 0;
}
