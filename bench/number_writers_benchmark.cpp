// SPDX-License-Identifier: MIT
// A justified number written by the library, by {fmt} and by printf, to the
// same stdio stream (/dev/null), in one binary: the ratios are what matter.
#include "Console_IO_Utility.h"

#include <benchmark/benchmark.h>
#include <fmt/core.h>

#include <cstdio>

namespace {

// Amounts as a schedule has them, so no writer sees one value only.
const double AMOUNTS[] = {71.08, 952.95, 0.7, 123456.78, 8.0, 10360526425958.51, 52.94, 1e6};
const int COUNT = sizeof AMOUNTS / sizeof AMOUNTS[0];

void doubleLibrary(benchmark::State& state)
{
    int i = 0;
    for (auto _ : state) {
        printDoubleJustified(AMOUNTS[i++ % COUNT], 2, 14, "RIGHT");
    }
}

void doubleFmt(benchmark::State& state)
{
    int i = 0;
    for (auto _ : state) {
        fmt::print(stdout, "{:>14.2f}", AMOUNTS[i++ % COUNT]);
    }
}

void doublePrintf(benchmark::State& state)
{
    int i = 0;
    for (auto _ : state) {
        std::printf("%14.2f", AMOUNTS[i++ % COUNT]);
    }
}

void intLibrary(benchmark::State& state)
{
    int i = 0;
    for (auto _ : state) {
        printIntegerJustified(i++ * 7919, 10, "RIGHT");
    }
}

void intFmt(benchmark::State& state)
{
    int i = 0;
    for (auto _ : state) {
        fmt::print(stdout, "{:>10}", i++ * 7919);
    }
}

void intPrintf(benchmark::State& state)
{
    int i = 0;
    for (auto _ : state) {
        std::printf("%10d", i++ * 7919);
    }
}

BENCHMARK(doubleLibrary);
BENCHMARK(doubleFmt);
BENCHMARK(doublePrintf);
BENCHMARK(intLibrary);
BENCHMARK(intFmt);
BENCHMARK(intPrintf);

}  // namespace

int main(int argc, char** argv)
{
    stdout = std::fopen("/dev/null", "w");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
