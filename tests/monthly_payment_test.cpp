// SPDX-License-Identifier: MIT
// The calculator as its users meet it: the built binary, replies on stdin,
// stdout compared byte for byte, stderr and exit status checked.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <poll.h>
#include <sstream>
#include <stdexcept>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "stream_redirect.h"

namespace {

// How the replies reach the calculator: through a pipe the test writes, from a temporary file
// rewound to its start, or with standard input opened on the root directory, where reading fails.
enum class Stdin { Pipe, File, Directory };

// What a run left: its whole stdout and stderr, and its exit status, or -1 when it was killed,
// stopped by a signal or never ended.
struct RunResult {
    std::string out;
    std::string err;
    int status;
};

// A temporary file the test owns; failure throws, so no caller has to check for null.
std::FILE* scratchFile()
{
    std::FILE* file = std::tmpfile();
    if (file == nullptr) {
        throw std::runtime_error("tmpfile failed");
    }
    return file;
}

// Reads from the start, as the child's writes left the shared position at the end, then closes the
// file: the caller must not use it after this.
std::string contents(std::FILE* file)
{
    std::rewind(file);
    std::string text = readRest(file);
    std::fclose(file);
    return text;
}

// How the calculator is started, beyond its replies.
enum class Stdout { Capture, Closed, PipeWithoutReader };

// Defaults are an ordinary run: replies on a pipe closed once written, stdout captured without a
// size limit, the built program with no arguments and the test's environment.
struct Launch {
    Stdin kind = Stdin::Pipe;
    // Operands and options alike, passed after the program's path in this order.
    std::vector<std::string> arguments;
    Stdout stdoutKind = Stdout::Capture;
    const char* stdoutPath = nullptr;      // instead of capturing stdout
    rlim_t fileSizeLimit = RLIM_INFINITY;  // bytes the captured stdout may take
    bool holdStdinOpen = false;            // the replies' pipe is not closed while it runs
    std::vector<std::string> environment;  // NAME=value, added to the program's
    // MONTHLY_PAYMENT_PATH comes from the build; the module test points this at a copy of the
    // binary.
    std::string program = MONTHLY_PAYMENT_PATH;
};

// Waits ten seconds at most: a program that waits for input it was never
// going to get is killed, and the status is -1.
int waitAWhile(pid_t child)
{
    int status = 0;
    // 1000 polls 10 ms apart make the ten seconds; WNOHANG returns at once, so a run that ends
    // early is seen within 10 ms.
    for (int waited = 0; waited < 1000; ++waited) {
        if (waitpid(child, &status, WNOHANG) == child) {
            return status;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // After the kill, the blocking waitpid reaps the child, so no zombie is left for later tests.
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
    return -1;
}

// Starts the program in a forked child with the streams launch describes, feeds the replies, waits
// at most ten seconds, and returns what it wrote. stdout goes to a temporary file, or to
// stdoutPath, and is read after the child ends; stderr comes back through a pipe. The exit status
// is the child's exit code, or -1 for a kill or a signal.
RunResult runCalculator(const std::string& replies, const Launch& launch = Launch())
{
    const Stdin kind = launch.kind;
    // Made before the fork, so the child writes to the same open file the parent reads back
    // through contents once the child is gone.
    std::FILE* out = scratchFile();
    // A pipe, not a file: the file size limit must leave stderr alone.
    int errEnds[2];
    if (pipe(errEnds) != 0) {
        throw std::runtime_error("pipe failed");
    }
    std::FILE* inFile = nullptr;
    int pipeEnds[2] = {-1, -1};
    // The replies are in the file and its position rewound before the fork; the child's descriptor
    // shares that position, so it reads them from the start.
    if (kind == Stdin::File) {
        inFile = scratchFile();
        std::fwrite(replies.data(), 1, replies.size(), inFile);
        std::fflush(inFile);
        std::rewind(inFile);
    } else if (kind == Stdin::Pipe && pipe(pipeEnds) != 0) {
        throw std::runtime_error("pipe failed");
    }
    // Flushing every stream before the fork keeps the test's own buffered output from being
    // written twice, once by each process.
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        int input = -1;
        // The child chooses its stdin; for a pipe it closes its copy of the write end, so the end
        // of input comes when the parent closes its own.
        if (kind == Stdin::File) {
            input = fileno(inFile);
        } else if (kind == Stdin::Directory) {
            // A directory opens for reading, but read on it fails with EISDIR, which the program
            // must tell apart from the end of input.
            input = open("/", O_RDONLY | O_DIRECTORY);
        } else {
            input = pipeEnds[0];
            close(pipeEnds[1]);
        }
        // Opened write-only on an existing path, such as /dev/full, where every write fails with
        // ENOSPC.
        const int output =
            launch.stdoutPath != nullptr ? open(launch.stdoutPath, O_WRONLY) : fileno(out);
        // Past the limit a write fails with EFBIG instead of raising SIGXFSZ.
        const rlimit limit{launch.fileSizeLimit, launch.fileSizeLimit};
        // Ignored before the limit is set, and the disposition survives execv, so the program
        // itself sees the failing write.
        std::signal(SIGXFSZ, SIG_IGN);
        // RLIM_INFINITY by default; a limit of 0 lets no byte of stdout through.
        setrlimit(RLIMIT_FSIZE, &limit);
        dup2(input, STDIN_FILENO);
        dup2(output, STDOUT_FILENO);
        dup2(errEnds[1], STDERR_FILENO);
        // The read end of the stderr pipe belongs to the parent; closing the child's copy leaves
        // the parent the only reader.
        close(errEnds[0]);
        // With descriptor 1 closed, every write to stdout fails with EBADF.
        if (launch.stdoutKind == Stdout::Closed) {
            close(STDOUT_FILENO);
        } else if (launch.stdoutKind == Stdout::PipeWithoutReader) {
            // A pipe whose read end is closed at once: each write to it fails with EPIPE, as
            // SIGPIPE is ignored and the failure reaches the program as an error.
            int ends[2];
            if (pipe(ends) != 0) {
                // Exit code 126 tells this failure apart from a failed exec, 127.
                _exit(126);
            }
            close(ends[0]);
            dup2(ends[1], STDOUT_FILENO);
            std::signal(SIGPIPE, SIG_IGN);  // kept across exec
        }
        // putenv keeps the pointer, not a copy; the strings belong to launch, which stays in the
        // child's memory until execv passes the environment on.
        for (const std::string& setting : launch.environment) {
            putenv(const_cast<char*>(setting.c_str()));
        }
        // argv[0] is the program's path, the arguments follow, and execv needs the list ended by a
        // null pointer.
        std::vector<char*> argv{const_cast<char*>(launch.program.c_str())};
        for (const std::string& argument : launch.arguments) {
            argv.push_back(const_cast<char*>(argument.c_str()));
        }
        argv.push_back(nullptr);
        execv(launch.program.c_str(), argv.data());
        // Reached only when execv fails; _exit leaves unflushed the buffers the child copied from
        // the parent.
        _exit(127);
    }
    // The parent keeps only the write end, so once it closes that the child's reads see the end of
    // input.
    if (kind == Stdin::Pipe) {
        close(pipeEnds[0]);
        // The program may stop reading early; the rest is not its concern.
        std::signal(SIGPIPE, SIG_IGN);
        // One write of every reply; a short or failed write is not checked, as a program that
        // stopped reading has no use for the rest. A reply longer than the pipe holds waits here
        // until the child reads.
        ssize_t ignored = write(pipeEnds[1], replies.data(), replies.size());
        (void)ignored;
        // holdStdinOpen keeps the write end open through the run, so the program never sees the
        // end of input and must stop for another reason.
        if (!launch.holdStdinOpen) {
            close(pipeEnds[1]);
        }
    }
    // The parent's copy of the stderr write end is closed, so the read below ends once the child's
    // copy goes with it.
    close(errEnds[1]);
    const int status = waitAWhile(child);
    // stderr is read after the child is done; what it wrote waits in the pipe until then.
    std::FILE* err = fdopen(errEnds[0], "r");
    const std::string errors = readRest(err);
    std::fclose(err);
    // A held stdin is closed only after the wait, so the child could not have seen the end of
    // input.
    if (kind == Stdin::Pipe && launch.holdStdinOpen) {
        close(pipeEnds[1]);
    }
    if (inFile != nullptr) {
        std::fclose(inFile);
    }
    // WIFEXITED is checked before WEXITSTATUS, so a run ended by a signal reports -1, like one
    // killed by waitAWhile.
    return RunResult{contents(out), errors,
                     status != -1 && WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

// The heading every interactive run starts with, ending with the blank line before the first
// prompt.
const char* const BANNER =
    "\nMonthly Payment Calculator\n==========================\n\nData Entry\n----------\n\n";
// The four questions, in the order they are asked; each ends with a space and no newline, so a
// reply typed at a terminal follows on the same line.
const char* const PROMPTS[] = {
    "Enter the purchase price       ($): ", "Enter the down payment         ($): ",
    "Enter the annual interest rate (%): ", "Enter the number of years      (Y): "};

// The banner and the first `count` prompts: all a refused run writes.
std::string promptsUpTo(int count)
{
    // promptsUpTo(0) is the banner alone; a refused run's stdout is the prompts so far and a
    // newline.
    std::string text = BANNER;
    for (int i = 0; i < count; ++i) {
        text += PROMPTS[i];
    }
    return text;
}

// The values of the report, as they are printed.
struct Report {
    // Each figure as its text, without the $ or % the report puts around it; payments is the count
    // of payments.
    const char* principal;
    const char* downPayment;
    const char* rate;
    const char* payments;
    const char* monthlyPayment;
    const char* totalInterest;
    const char* totalCost;
    const char* totalPurchasePrice;
};

// The whole stdout of a run that answers all four prompts and writes the report: no reply is
// echoed, so a newline after the last prompt starts the results, and each figure stands on a line
// of its own after a blank line.
std::string fullOutput(const Report& r)
{
    return promptsUpTo(4) + "\nCalculation Results\n-------------------" +
           "\n\nTotal Principal       : $" + r.principal + "\n\nDown Payment          : $" +
           r.downPayment + "\n\nAnnual Interest Rate  : " + r.rate + "%" +
           "\n\nNumber of Payments    : " + r.payments + "\n\nMonthly Payment       : $" +
           r.monthlyPayment + "\n\nTotal Interest Paid   : $" + r.totalInterest +
           "\n\nTotal Cost of Loan    : $" + r.totalCost + "\n\nTotal Purchase Price  : $" +
           r.totalPurchasePrice + "\n\nEnd Program\n";
}

TEST(MonthlyPayment, FirstWorkedExampleByteForByte)
{
    // Replies from a pipe are not echoed, so the four prompts run on together in one line.
    const RunResult run = runCalculator("900\n100\n12\n1\n");
    EXPECT_EQ(run.out, "\n"
                       "Monthly Payment Calculator\n"
                       "==========================\n"
                       "\n"
                       "Data Entry\n"
                       "----------\n"
                       "\n"
                       "Enter the purchase price       ($): "
                       "Enter the down payment         ($): "
                       "Enter the annual interest rate (%): "
                       "Enter the number of years      (Y): \n"
                       "Calculation Results\n"
                       "-------------------\n"
                       "\n"
                       "Total Principal       : $800.00\n"
                       "\n"
                       "Down Payment          : $100.00\n"
                       "\n"
                       "Annual Interest Rate  : 12.00%\n"
                       "\n"
                       "Number of Payments    : 12\n"
                       "\n"
                       "Monthly Payment       : $71.08\n"
                       "\n"
                       "Total Interest Paid   : $52.95\n"
                       "\n"
                       "Total Cost of Loan    : $852.95\n"
                       "\n"
                       "Total Purchase Price  : $952.95\n"
                       "\n"
                       "End Program\n");
    // A run that reports writes nothing to stderr and exits 0.
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, 0);
}

// A case name, the four replies sent on stdin, and the report they must produce.
struct ReportCase {
    const char* name;
    std::string replies;
    Report report;
};

class AcceptedReplies : public testing::TestWithParam<ReportCase> {};

TEST_P(AcceptedReplies, WriteTheReport)
{
    const ReportCase& c = GetParam();
    const RunResult run = runCalculator(c.replies);
    EXPECT_EQ(run.out, fullOutput(c.report));
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, 0);
}

// HalfAYearMore takes 2.5 years as 30 payments and TermInMonths reads 30m as the same;
// QuarterOfAYear makes 2.25 years 27 payments. The percent cases take a share of the price, 20 %
// of 250000 being 50000. UnitsOnOneLine ends the term with a bare point, 1., still twelve
// payments.
INSTANTIATE_TEST_SUITE_P(
    Table, AcceptedReplies,
    testing::Values(
        ReportCase{"SecondWorkedExample",
                   "500\n100\n7.5\n3\n",
                   {"400.00", "100.00", "7.50", "36", "12.44", "47.93", "447.93", "547.93"}},
        ReportCase{"DownPaymentEqualsPrice",
                   "500\n500\n7.5\n3\n",
                   {"0.00", "500.00", "7.50", "36", "0.00", "0.00", "0.00", "500.00"}},
        // a term in months, as a fraction of years or with its m
        ReportCase{"HalfAYearMore",
                   "250\n50\n6\n2.5\n",
                   {"200.00", "50.00", "6.00", "30", "7.20", "15.87", "215.87", "265.87"}},
        ReportCase{"TermInMonths",
                   "250\n50\n6\n30m\n",
                   {"200.00", "50.00", "6.00", "30", "7.20", "15.87", "215.87", "265.87"}},
        ReportCase{"QuarterOfAYear",
                   "250\n50\n6\n2.25\n",
                   {"200.00", "50.00", "6.00", "27", "7.94", "14.30", "214.30", "264.30"}},
        ReportCase{"TrailingZerosOfAFraction",
                   "250\n50\n6\n2.500\n",
                   {"200.00", "50.00", "6.00", "30", "7.20", "15.87", "215.87", "265.87"}},
        ReportCase{"HalfAYear",
                   "250\n50\n6\n0.5\n",
                   {"200.00", "50.00", "6.00", "6", "33.92", "3.51", "203.51", "253.51"}},
        // grouped thousands, units apart from their number, a share of the price
        ReportCase{"GroupedThousands",
                   "250,000\n50,000.00\n6.5\n30\n",
                   {"200000.00", "50000.00", "6.50", "360", "1264.14", "255088.98", "455088.98",
                    "505088.98"}},
        ReportCase{"UnitsApartFromTheirNumbers",
                   "$ 250,000\n$\t50000\n6.5  %\n30\n",
                   {"200000.00", "50000.00", "6.50", "360", "1264.14", "255088.98", "455088.98",
                    "505088.98"}},
        ReportCase{"RepliesOnOneLineWithUnitsApart",
                   "$ 250000 20 % 6.5 % 30\n",
                   {"200000.00", "50000.00", "6.50", "360", "1264.14", "255088.98", "455088.98",
                    "505088.98"}},
        ReportCase{"PercentDownPayment",
                   "250000\n20%\n6.5%\n30\n",
                   {"200000.00", "50000.00", "6.50", "360", "1264.14", "255088.98", "455088.98",
                    "505088.98"}},
        // 12.5 % of 1234.5 is 154.3125; 10.1 % of 0.05 is a half cent
        ReportCase{"PercentDownPaymentRoundsTheExactProduct",
                   "1234.5\n12.5%\n0\n1\n",
                   {"1080.19", "154.31", "0.00", "12", "90.02", "0.00", "1080.19", "1234.50"}},
        ReportCase{"PercentDownPaymentOnAHalfCent",
                   "0.05\n10%\n0\n1\n",
                   {"0.04", "0.01", "0.00", "12", "0.00", "0.00", "0.04", "0.05"}},
        ReportCase{"WholePriceDown",
                   "250000\n100%\n6.5\n30\n",
                   {"0.00", "250000.00", "6.50", "360", "0.00", "0.00", "0.00", "250000.00"}},
        // the rate as typed, in eighths
        ReportCase{"RateInEighths",
                   "900\n100\n6.875\n1\n",
                   {"800.00", "100.00", "6.875", "12", "69.18", "30.10", "830.10", "930.10"}},
        ReportCase{"AllRepliesOnOneLine",
                   "900 100 12 1",
                   {"800.00", "100.00", "12.00", "12", "71.08", "52.95", "852.95", "952.95"}},
        ReportCase{"BlankLinesCarriageReturnsAndTabs",
                   "\n\t900\r\n\n100\r\n12\r\n 1\r\n",
                   {"800.00", "100.00", "12.00", "12", "71.08", "52.95", "852.95", "952.95"}},
        ReportCase{"SignsAndExponents",
                   "+9e2\n1e2\n1.2e1\n+1\n",
                   {"800.00", "100.00", "12.00", "12", "71.08", "52.95", "852.95", "952.95"}},
        ReportCase{"ZeroRateSplitsThePrincipal",
                   "1200\n0\n0\n1\n",
                   {"1200.00", "0.00", "0.00", "12", "100.00", "0.00", "1200.00", "1200.00"}},
        // rounding alone must not turn the interest of a free loan into -0.00
        ReportCase{"ZeroRateOverLongTerm",
                   "1000\n0\n0\n29\n",
                   {"1000.00", "0.00", "0.00", "348", "2.87", "0.00", "1000.00", "1000.00"}},
        ReportCase{"TinyRateKeepsItsCents",
                   "800\n0\n1e-10\n1\n",
                   {"800.00", "0.00", "0.000000", "12", "66.67", "0.00", "800.00", "800.00"}},
        ReportCase{"TinierRateIsNoNan",
                   "800\n0\n1e-13\n1\n",
                   {"800.00", "0.00", "0.000000", "12", "66.67", "0.00", "800.00", "800.00"}},
        ReportCase{"LeastNormalRate",
                   "800\n0\n2.2250738585072014e-308\n1\n",
                   {"800.00", "0.00", "0.000000", "12", "66.67", "0.00", "800.00", "800.00"}},
        // a rate a hair below zero costs nothing: no -0.00 anywhere
        ReportCase{"NegativeRateRoundingToZero",
                   "900\n100\n-0.0000000001\n1\n",
                   {"800.00", "100.00", "0.000000", "12", "66.67", "0.00", "800.00", "900.00"}},
        ReportCase{"NegativeZeroIsZero",
                   "900\n-0\n-0\n1\n",
                   {"900.00", "0.00", "0.00", "12", "75.00", "0.00", "900.00", "900.00"}},
        ReportCase{"UnitsThePromptsShow",
                   "$900\n$100\n12%\n1\n",
                   {"800.00", "100.00", "12.00", "12", "71.08", "52.95", "852.95", "952.95"}},
        ReportCase{"UnitsOnOneLine",
                   "$900 $0 12% 1.",
                   {"900.00", "0.00", "12.00", "12", "79.96", "59.57", "959.57", "959.57"}},
        // halves of a cent in the decimals typed go up: 2.675 and 15.395
        ReportCase{"HalfCentsOfTheDecimalsTyped",
                   "100\n2.675\n15.395\n1\n",
                   {"97.33", "2.68", "15.395", "12", "8.80", "8.31", "105.64", "108.31"}},
        // the exact payment is 4.7250000000000000354, the nearest double below the half
        ReportCase{"PaymentJustAboveAHalfCent",
                   "15\n0\n378\n12\n",
                   {"15.00", "0.00", "378.00", "144", "4.73", "665.40", "680.40", "680.40"}},
        ReportCase{
            "ZeroRateTie",
            "2119591.80\n0\n0\n10\n",
            {"2119591.80", "0.00", "0.00", "120", "17663.27", "0.00", "2119591.80", "2119591.80"}},
        ReportCase{"TotalsExactAboveTenToTheTwelve",
                   "1000000000000\n106182659526.73\n178.4110\n1805\n",
                   {"893817340473.27", "106182659526.73", "178.411", "21660", "132889037942.65",
                    "2877482744497263.89", "2878376561837737.16", "2878482744497263.89"}},
        // beyond 10^15 cents the cents writer takes over from printDouble
        ReportCase{"AmountsBeyondDoublePrecision",
                   "1e30\n0.005\n0\n1\n",
                   {"1000000000000000000000000000000.00", "0.01", "0.00", "12",
                    "83333333333333333333333333333.33", "0.00",
                    "1000000000000000000000000000000.00", "1000000000000000000000000000000.01"}},
        ReportCase{"SmallRateOnLargeLoan",
                   "1000000\n0\n0.05\n30\n",
                   {"1000000.00", "0.00", "0.05", "360", "2798.72", "7539.58", "1007539.58",
                    "1007539.58"}},
        ReportCase{"RateJustAboveTheSmallRange",
                   "1000000\n0\n0.12\n30\n",
                   {"1000000.00", "0.00", "0.12", "360", "2828.22", "18157.99", "1018157.99",
                    "1018157.99"}},
        // 1 + r in a double would drop the low bits of r, costing 12 cents
        ReportCase{"HugePrincipalKeepsItsCents",
                   "436502078517059.10\n97337006820815.90\n6.276\n3\n",
                   {"339165071696243.20", "97337006820815.90", "6.276", "36", "10360526425958.51",
                    "33813879638263.17", "372978951334506.37", "470315958155322.27"}},
        // P r is 0.5 cent above a whole one and the share of principal
        // r / (g - 1) about 10^-1560000 of it: exact, and quick
        ReportCase{"ShareOfPrincipalFarBelowACent",
                   "90915\n10\n104010\n67297\n",
                   {"90905.00", "10.00", "104010.00", "807564", "7879190.88", "6362950808873.50",
                    "6362950899778.50", "6362950899788.50"}},
        ReportCase{"GrowthOverflowTakesTheLimit",
                   "900\n100\n12\n100000\n",
                   {"800.00", "100.00", "12.00", "1200000", "8.00", "9599200.00", "9600000.00",
                    "9600100.00"}},
        ReportCase{"NegativeRate",
                   "1200\n0\n-6\n1\n",
                   {"1200.00", "0.00", "-6.00", "12", "96.78", "-38.64", "1161.36", "1161.36"}},
        ReportCase{"LongestTerm",
                   "1000\n0\n12\n178956970\n",
                   {"1000.00", "0.00", "12.00", "2147483640", "10.00", "21474835400.00",
                    "21474836400.00", "21474836400.00"}},
        ReportCase{"FreeItem",
                   "0\n0\n5\n1\n",
                   {"0.00", "0.00", "5.00", "12", "0.00", "0.00", "0.00", "0.00"}}),
    [](const testing::TestParamInfo<ReportCase>& info) { return info.param.name; });

// A regular file as stdin gives the same report as the pipe, byte for byte.
TEST(MonthlyPayment, RepliesFromAFile)
{
    const std::string expected =
        fullOutput({"800.00", "100.00", "12.00", "12", "71.08", "52.95", "852.95", "952.95"});
    Launch launch;
    launch.kind = Stdin::File;
    const RunResult fromFile = runCalculator("900\n100\n12\n1\n", launch);
    EXPECT_EQ(fromFile.out, expected);
    EXPECT_EQ(fromFile.err, "");
    EXPECT_EQ(fromFile.status, 0);
}

// Operands are the first replies, as if piped, and their questions are not
// asked; the rest come from standard input.
struct OperandCase {
    // The operands passed, the replies piped after them, how many prompts are written for the
    // questions that follow, and the refusal's message without the program name.
    const char* name;
    std::vector<std::string> arguments;
    const char* replies;
    int promptsWritten;  // of the questions after the operands
    const char* error;   // empty when the report is written
};

class Operands : public testing::TestWithParam<OperandCase> {};

TEST_P(Operands, AnswerTheFirstQuestions)
{
    const OperandCase& c = GetParam();
    Launch launch;
    launch.arguments = c.arguments;
    const RunResult run = runCalculator(c.replies, launch);
    // given counts the replies among the arguments: '--' ends the options and '-s' asks for the
    // schedule, so neither is a reply.
    const auto given = std::count_if(c.arguments.begin(), c.arguments.end(),
                                     [](const std::string& a) { return a != "--" && a != "-s"; });
    // With every reply given, no question is asked, and none is headed.
    const std::string title = "\nMonthly Payment Calculator\n==========================\n";
    // With fewer than four replies given, the Data Entry heading comes before the questions still
    // to ask.
    const std::string banner = given >= 4 ? title : title + "\nData Entry\n----------\n\n";
    const std::string prompts[] = {
        "Enter the purchase price       ($): ", "Enter the down payment         ($): ",
        "Enter the annual interest rate (%): ", "Enter the number of years      (Y): "};
    // The first prompt written is the one after the operands; in FirstTwo operands is 2, and
    // promptsWritten 2 writes the rate and years prompts. arguments.size() counts options too, but
    // each case that has them writes no prompt.
    const std::size_t operands = std::min<std::size_t>(c.arguments.size(), 4);
    std::string asked;
    for (std::size_t i = operands; i < operands + static_cast<std::size_t>(c.promptsWritten); ++i) {
        asked += prompts[i];
    }
    if (std::string(c.error).empty()) {
        // 350000 with 70000 down at 6.875 % over 30 years, which every accepted case comes to.
        const std::string report = fullOutput({"280000.00", "70000.00", "6.875", "360", "1839.40",
                                               "382184.24", "662184.24", "732184.24"});
        // The banner and the questions asked, then the report from its heading on, with no prompt
        // line for the operands before it.
        EXPECT_EQ(run.out, banner + asked + report.substr(report.find("\nCalculation Results")));
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.status, 0);
    } else {
        // A refused run ends an open prompt line with a newline; with no prompt written, stdout is
        // the banner alone.
        EXPECT_EQ(run.out, c.promptsWritten > 0 ? banner + asked + "\n" : banner);
        EXPECT_EQ(run.err, std::string("monthly_payment: ") + c.error + "\n");
        EXPECT_EQ(run.status, 1);
    }
}

// AsTyped takes $350,000, a share of 20 %, a rate with its % apart and 360m, all coming to the
// same loan. RefusedAsFromAPipe is refused at its second operand, so the two replies waiting on
// stdin are not asked for.
INSTANTIATE_TEST_SUITE_P(
    Table, Operands,
    testing::Values(
        OperandCase{"AllFour", {"350000", "70000", "6.875", "30"}, "", 0, ""},
        OperandCase{"AsTyped", {"$350,000", "20%", "6.875 %", "360m"}, "", 0, ""},
        OperandCase{"FirstTwo", {"350,000", "70000"}, "6.875\n30\n", 2, ""},
        OperandCase{"OneThenAPipe", {"350000"}, "70000 6.875 30\n", 3, ""},
        OperandCase{"AfterOptionsEnd", {"--", "350000", "70000", "6.875", "30"}, "", 0, ""},
        // a negative number is an operand, not an option
        OperandCase{"NegativeNumber",
                    {"350000", "-70000"},
                    "",
                    0,
                    "the down payment is negative: '-70000'"},
        OperandCase{"NegativeRate",
                    {"350000", "70000", "-1200", "30"},
                    "",
                    0,
                    "the annual interest rate must be above -1200%: '-1200'"},
        OperandCase{"RefusedAsFromAPipe",
                    {"350000", "7OOOO"},
                    "6.875\n30\n",
                    0,
                    "the down payment is not a number: '7OOOO' (type digits only, as in 50000 "
                    "or 0, or a share, as in 20%)"},
        OperandCase{"TwoRepliesInOne",
                    {"350000 70000"},
                    "",
                    0,
                    "the purchase price is not a number: '350000 70000' (type digits only, as in "
                    "250000 or 1499.99)"},
        OperandCase{"Empty",
                    {""},
                    "",
                    0,
                    "the purchase price is not a number: '' (type digits only, as in 250000 or "
                    "1499.99)"},
        // after "--", "-5" is an operand: the price, refused as negative
        OperandCase{"OptionLikeAfterTheirEnd",
                    {"-s", "--", "-5"},
                    "100\n12\n1\n",
                    0,
                    "the purchase price is negative: '-5'"},
        OperandCase{"OutOfRange",
                    {"350000", "70000", "6.875", "0"},
                    "",
                    0,
                    "the number of years must be from 1 to 178956970: '0'"},
        OperandCase{"RestEndsEarly",
                    {"350000", "70000"},
                    "6.875\n",
                    2,
                    "no number of years: end of input"}),
    [](const testing::TestParamInfo<OperandCase>& info) { return info.param.name; });

// On either side of the largest double, two rates whose totals a long
// double estimate cannot tell apart: the exact total decides.
TEST(MonthlyPayment, DoubleRangeLimitIsDecidedExactly)
{
    // The two rates differ only in their last digits; the first makes the total purchase price too
    // large and is refused as beyond the range of numbers, and the second lands just within it, so
    // all its whole digits print with its cents.
    const RunResult beyond = runCalculator("1.7976931348623157e308\n0\n8.364847742689081e-16\n1\n");
    EXPECT_EQ(beyond.err,
              "monthly_payment: the total cost of this loan is beyond the range of numbers\n");
    EXPECT_EQ(beyond.status, 1);
    const RunResult within = runCalculator("1.7976931348623157e308\n0\n8.364847742686523e-16\n1\n");
    EXPECT_NE(
        within.out.find(
            "Total Purchase Price  : $17976931348623157081452742373145545281091913122823563528"
            "9632883668250728076502397466889895687150086921143187194437372541071294687610551"
            "3001759856513613768980355649113394315316538590832015268578022327609028331976647"
            "2487906786255561837894929110100024653996459846699012626154102222176480856179727"
            "1901120173389122.86\n"),
        std::string::npos)
        << within.out;
    EXPECT_EQ(within.status, 0);
}

// A '?' asks for the payment of the frequency in force, after the four
// replies, from a pipe or after operands; a second '?' is refused.
TEST(MonthlyPayment, UnknownReplyAsksForThePayment)
{
    // '?' in the price's place: the down payment 80000, the rate, the term and then a payment of
    // 2000 are read, and the principal that payment carries, 316422.43, is worked out.
    const RunResult piped = runCalculator("? 80000 6.5 30 2000\n");
    EXPECT_NE(piped.out.find("Enter the number of years      (Y): Enter the monthly payment      "
                             "($): \nCalculation Results"),
              std::string::npos)
        << piped.out;
    EXPECT_NE(piped.out.find("Total Principal       : $316422.43\n"), std::string::npos);
    EXPECT_EQ(piped.status, 0);
    Launch launch;
    // With --frequency=biweekly and '?' for the term, the operands end there, the prompt asks for
    // the biweekly payment, and the run reads 1000 from stdin; the report has a final payment
    // line.
    launch.arguments = {"--frequency=biweekly", "400000", "80000", "6.5", "?"};
    const RunResult operands = runCalculator("1000\n", launch);
    EXPECT_NE(operands.out.find("----------\n\nEnter the biweekly payment     ($): \n"),
              std::string::npos)
        << operands.out;
    EXPECT_NE(operands.out.find("Final Payment         : $"), std::string::npos);
    EXPECT_EQ(operands.status, 0);
    // Two '?' replies: the second, the down payment, is refused.
    const RunResult twice = runCalculator("? ? 6.5 30 2000\n");
    EXPECT_EQ(twice.err, "monthly_payment: the down payment is a second '?': only one reply may be "
                         "'?'\n");
    EXPECT_EQ(twice.status, 1);
    // a term of millions of payments whose interest changes with each
    const RunResult endless = runCalculator("40034204873709 .0044656 -.002 ? 602\n");
    // The refusal names the payment and the count of payments past which the run stops.
    EXPECT_EQ(endless.err, "monthly_payment: a payment of 602.00 takes more than 1032440 "
                           "payments, too many to work out one by one\n");
    EXPECT_EQ(endless.status, 1);
    // A payment of 0 for the '?' is refused, with the frequency's name in the message.
    const RunResult nothing = runCalculator("? 80000 6.5 30 0\n");
    EXPECT_EQ(nothing.err, "monthly_payment: the monthly payment must be above 0: '0'\n");
    EXPECT_EQ(nothing.status, 1);
}

// 800.00 at 1% a month: 71.08 a payment (the last 71.06), with 120.00 of
// tax a year (10.00 a payment) and 10.00 of dues a month.
TEST(MonthlyPayment, CostsComeWithEachPaymentByteForByte)
{
    // Tax of 120 a year is 10.00 a payment and dues are 10.00, so Costs is 20.00 and Total 91.08,
    // the payment plus costs. The Total row sums the whole cents paid: 852.94 of payments, 240.00
    // of costs, 1092.94 in all, while the report's 852.95 is twelve of the exact payment.
    Launch launch;
    launch.arguments = {"900", "100", "12", "1", "--tax=120", "--hoa=10", "-s"};
    const RunResult run = runCalculator("", launch);
    EXPECT_EQ(run.out, "\nMonthly Payment Calculator\n==========================\n\n"
                       "Calculation Results\n-------------------\n\n"
                       "Total Principal       : $800.00\n\n"
                       "Down Payment          : $100.00\n\n"
                       "Annual Interest Rate  : 12.00%\n\n"
                       "Number of Payments    : 12\n\n"
                       "Monthly Payment       : $71.08\n\n"
                       "Property Tax          : $10.00\n\n"
                       "HOA Dues              : $10.00\n\n"
                       "Monthly Housing Cost  : $91.08\n\n"
                       "Total Interest Paid   : $52.95\n\n"
                       "Total Cost of Loan    : $852.95\n\n"
                       "Total Purchase Price  : $952.95\n\n"
                       "Payment Schedule\n----------------\n\n"
                       "Month  Payment  Interest  Principal  Balance   Costs    Total\n"
                       "    1    71.08      8.00      63.08   736.92   20.00    91.08\n"
                       "    2    71.08      7.37      63.71   673.21   20.00    91.08\n"
                       "    3    71.08      6.73      64.35   608.86   20.00    91.08\n"
                       "    4    71.08      6.09      64.99   543.87   20.00    91.08\n"
                       "    5    71.08      5.44      65.64   478.23   20.00    91.08\n"
                       "    6    71.08      4.78      66.30   411.93   20.00    91.08\n"
                       "    7    71.08      4.12      66.96   344.97   20.00    91.08\n"
                       "    8    71.08      3.45      67.63   277.34   20.00    91.08\n"
                       "    9    71.08      2.77      68.31   209.03   20.00    91.08\n"
                       "   10    71.08      2.09      68.99   140.04   20.00    91.08\n"
                       "   11    71.08      1.40      69.68    70.36   20.00    91.08\n"
                       "   12    71.06      0.70      70.36     0.00   20.00    91.06\n"
                       "Total   852.94     52.94     800.00           240.00  1092.94\n\n"
                       "The last payment, number 12, is 71.06.\n"
                       "The report's totals are 12 payments of the exact monthly payment;\n"
                       "the schedule's are the whole cents paid.\n\nEnd Program\n");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, 0);
}

// Arguments, replies, lines stdout must contain, and the expected stderr and exit status; with no
// lines, nothing is checked on stdout.
struct HousingCase {
    const char* name;
    std::vector<std::string> arguments;
    std::string replies;
    std::vector<std::string> lines;  // each in stdout, a line of its own
    std::string err;
    int status;
};

class HousingBudgets : public testing::TestWithParam<HousingCase> {};

// In PriceFromABudget tax of 4800 a year is 400.00 a month and dues 100.00, leaving 2500.00 of the
// 3000.00 budget for the payment: a principal of 395527.83, and with 80000 down a price of
// 475527.83. In PriceAllDownPaysTheTaxAlone 1 % a year of 120005.99 is 100.00499... a month, which
// rounds to 100.00, where 120006.00 would make 100.005 and round past the budget.
TEST_P(HousingBudgets, AskForTheHousingCostAndWorkOutThePrice)
{
    // In PriceWithAShareDown 316422.43 is 80 % of 395528.0375, which rounds to 395528.04, and the
    // down payment is the rest, 79105.61. In WeeklyBudgetOnAHalfCent monthly dues of 52 make 52 *
    // 12 / 52 = 12.00 a week.
    const HousingCase& c = GetParam();
    Launch launch;
    launch.arguments = c.arguments;
    const RunResult run = runCalculator(c.replies, launch);
    // Each line is looked for with its newline, so a value must end its line, not merely begin a
    // longer one.
    for (const std::string& line : c.lines) {
        EXPECT_NE(run.out.find(line + "\n"), std::string::npos) << line << "\n" << run.out;
    }
    EXPECT_EQ(run.err, c.err);
    EXPECT_EQ(run.status, c.status);
}

// Prices and down payments checked by hand: at 6.5% over 30 years,
// 395527.83 is the largest principal 2500.00 a month carries.
INSTANTIATE_TEST_SUITE_P(
    Table, HousingBudgets,
    testing::Values(
        HousingCase{"PriceFromABudget",
                    {"--tax=4800", "--hoa=100"},
                    "?\n80000\n6.5\n30\n3000\n",
                    {"Enter the number of years      (Y): Enter the monthly housing cost ($): ",
                     "Purchase Price        : $475527.83", "Total Principal       : $395527.83",
                     "Monthly Payment       : $2500.00", "Monthly Housing Cost  : $3000.00"},
                    "",
                    0},
        HousingCase{"DownPaymentFromABudget",
                    {"--tax=4800", "--hoa=100"},
                    "475527.83 ? 6.5 30 3000\n",
                    {"Down Payment          : $80000.00", "Monthly Housing Cost  : $3000.00"},
                    "",
                    0},
        // a cent more of principal is above 78% of the price, and mortgage
        // insurance would take the budget past 3000.00
        HousingCase{"DownPaymentWhereMortgageInsuranceWouldBegin",
                    {"500000", "?", "6.5", "30", "3000", "--tax=1.2%", "--pmi=0.5%"},
                    "",
                    {"Down Payment          : $110000.00", "Mortgage Insurance    : $0.00",
                     "PMI Charged Through   : none, the loan is at most 78% of the price"},
                    "",
                    0},
        HousingCase{"PriceWithAShareDown",
                    {"?", "20%", "6.5", "30", "2000"},
                    "",
                    {"Purchase Price        : $395528.04", "Total Principal       : $316422.43",
                     "Down Payment          : $79105.61", "Monthly Payment       : $2000.00"},
                    "",
                    0},
        HousingCase{"PriceAllDownPaysTheTaxAlone",
                    {"?", "100%", "6.5", "30", "100", "--tax=1%"},
                    "",
                    {"Purchase Price        : $120005.99", "Total Principal       : $0.00"},
                    "",
                    0},
        // dues of 12.00 a week leave 989.00: 51428.26 / 52 is 989.005, a
        // half cent, which rounds up past it
        HousingCase{"WeeklyBudgetOnAHalfCent",
                    {"--frequency=weekly", "--hoa=52"},
                    "? 0 0 1 1001\n",
                    {"Enter the weekly housing cost  ($): ", "Purchase Price        : $51428.25",
                     "Weekly Housing Cost   : $1001.00"},
                    "",
                    0},
        HousingCase{"ShareAboveTheWholePrice",
                    {},
                    "? 120% 6 30 1000\n",
                    {},
                    "monthly_payment: the down payment '120%' is more than the whole price\n",
                    1},
        HousingCase{"CostsBeyondTheBudget",
                    {"--hoa=5000"},
                    "? 0 6.5 30 3000\n",
                    {},
                    "monthly_payment: a budget of 3000.00 does not cover the costs that come "
                    "with the lowest price, 0.00\n",
                    1},
        HousingCase{"CostsBeyondTheBudgetAllDown",
                    {"--tax=12000"},
                    "100000 ? 6.5 30 100\n",
                    {},
                    "monthly_payment: a budget of 100.00 does not cover the costs that come "
                    "with a price of 100000.00, all of it down\n",
                    1},
        HousingCase{"NoLargestPrice",
                    {},
                    "? 100% 6.5 30 100\n",
                    {},
                    "monthly_payment: the price this budget buys is beyond "
                    "46116860184273879.04\n",
                    1},
        HousingCase{"AcceleratedBudget",
                    {"--frequency=accelerated-biweekly", "--tax=1%"},
                    "? 0 6.5 30 3000\n",
                    {},
                    "monthly_payment: a price or down payment is not worked out from a budget "
                    "with accelerated biweekly payments; give both\n",
                    1}),
    [](const testing::TestParamInfo<HousingCase>& info) { return std::string(info.param.name); });

// 1200.00 at 1% a month over a year: 106.62; from payment 7, 2% a month
// recasts 617.89 over the 6 payments left, 110.31; due with payment 9, it
// pays 420.03 and its 8.40 of interest.
TEST(MonthlyPayment, RateStepAndBalloonByteForByte)
{
    // A balloon at 9m makes payment 9 the last, so Number of Payments is 9, and it pays the 420.03
    // left with 8.40 of interest, 428.43. A start on the 31st dates each payment at its month's
    // end, 2027-02-28 and 2027-04-30, and -s adds the schedule, here with Date and Rate columns.
    Launch launch;
    launch.arguments = {
        "1200", "0", "12", "1", "--rate-change=24@7", "--balloon=9m", "--start=2027-01-31", "-s"};
    const RunResult run = runCalculator("", launch);
    EXPECT_EQ(run.out, "\nMonthly Payment Calculator\n==========================\n\n"
                       "Calculation Results\n-------------------\n\n"
                       "Total Principal       : $1200.00\n\n"
                       "Down Payment          : $0.00\n\n"
                       "Annual Interest Rate  : 12.00%\n\n"
                       "Number of Payments    : 9\n\n"
                       "Monthly Payment       : $106.62\n\n"
                       "From Payment 7        : $110.31 at 24.00%\n\n"
                       "Balloon Payment       : $428.43, payment 9\n\n"
                       "Total Interest Paid   : $88.77\n\n"
                       "Total Cost of Loan    : $1288.77\n\n"
                       "Total Purchase Price  : $1288.77\n\n"
                       "Payment Schedule\n----------------\n\n"
                       "Month        Date   Rate  Payment  Interest  Principal  Balance\n"
                       "    1  2027-01-31  12.00   106.62     12.00      94.62  1105.38\n"
                       "    2  2027-02-28  12.00   106.62     11.05      95.57  1009.81\n"
                       "    3  2027-03-31  12.00   106.62     10.10      96.52   913.29\n"
                       "    4  2027-04-30  12.00   106.62      9.13      97.49   815.80\n"
                       "    5  2027-05-31  12.00   106.62      8.16      98.46   717.34\n"
                       "    6  2027-06-30  12.00   106.62      7.17      99.45   617.89\n"
                       "    7  2027-07-31  24.00   110.31     12.36      97.95   519.94\n"
                       "    8  2027-08-31  24.00   110.31     10.40      99.91   420.03\n"
                       "    9  2027-09-30  24.00   428.43      8.40     420.03     0.00\n"
                       "Total                     1288.77     88.77    1200.00\n\n"
                       "The balloon payment, number 9, on 2027-09-30, is 428.43.\n\n"
                       "End Program\n");
    EXPECT_EQ(run.status, 0);
}

// The walk the report takes of a loan whose rate steps has no costs; the
// schedule's sums and widths have them: twelve payments of 10.00 in tax.
TEST(MonthlyPayment, CostsOfALoanWhoseRateStepsAreSummed)
{
    // The same step without a balloon runs all 12 payments; the last, 110.30, clears the balance,
    // twelve 10.00 of tax make the 120.00 of costs, and 1421.57 is 1301.57 + 120.00.
    Launch launch;
    launch.arguments = {"1200", "0", "12", "1", "--rate-change=24@7", "--tax=120", "-s"};
    const RunResult run = runCalculator("", launch);
    EXPECT_NE(
        run.out.find("Month   Rate  Payment  Interest  Principal  Balance   Costs    Total\n"
                     "    1  12.00   106.62     12.00      94.62  1105.38   10.00   116.62\n"),
        std::string::npos)
        << run.out;
    EXPECT_NE(
        run.out.find("   12  24.00   110.30      2.16     108.14     0.00   10.00   120.30\n"
                     "Total         1301.57    101.57    1200.00           120.00  1421.57\n"),
        std::string::npos)
        << run.out;
    EXPECT_EQ(run.status, 0);
}

// Arguments refused once the replies are known, and the message after the program name.
struct ChangeRefusalCase {
    const char* name;
    std::vector<std::string> arguments;
    std::string error;
};

class ChangeRefusals : public testing::TestWithParam<ChangeRefusalCase> {};

// Refused once the replies are known, in one line, with nothing after the
// banner.
TEST_P(ChangeRefusals, StopAfterTheReplies)
{
    const ChangeRefusalCase& c = GetParam();
    Launch launch;
    launch.arguments = c.arguments;
    // Every case has the same 360-payment loan; the refusal comes after the four replies are read,
    // and no report heading is written.
    const RunResult run = runCalculator("400000 80000 6.5 30\n", launch);
    EXPECT_EQ(run.err, "monthly_payment: " + c.error + "\n");
    EXPECT_EQ(run.out.find("Calculation Results"), std::string::npos);
    EXPECT_EQ(run.status, 1);
}

// A balloon at 7 years ends the loan at payment 84, so a change at 85 comes after it.
// --interest-only=30 is 30 years, 360 payments, the whole term. --arm=5/1 first adjusts at payment
// 61, where the rate change also falls.
INSTANTIATE_TEST_SUITE_P(
    Table, ChangeRefusals,
    testing::Values(
        ChangeRefusalCase{"RateChangeAfterTheLastPayment",
                          {"--rate-change=7@361"},
                          "the rate change '7@361' comes after the last payment, number 360"},
        ChangeRefusalCase{"RateChangeAfterTheBalloon",
                          {"--rate-change=7@85", "--balloon=7"},
                          "the rate change '7@85' comes after the last payment, number 84"},
        ChangeRefusalCase{"RateChangeOnTheFirstPaymentsDate",
                          {"--start=2027-01-01", "--rate-change=7@2026-06-01"},
                          "the rate change on 2026-06-01 comes with the first payment, whose "
                          "rate is the rate reply"},
        ChangeRefusalCase{"InterestOnlyForTheWholeTerm",
                          {"--interest-only=30"},
                          "360 interest-only payments are not fewer than the term's 360"},
        ChangeRefusalCase{"BalloonAtTheTermsEnd",
                          {"--balloon=360m"},
                          "a balloon due with payment 360 is not before the term's end, payment "
                          "360"},
        ChangeRefusalCase{"BalloonOfNoWholePayments",
                          {"--frequency=weekly", "--balloon=1m"},
                          "a balloon of 1 month is not a whole number of payments at 52 a year"},
        ChangeRefusalCase{"FixedForTheWholeTerm",
                          {"--arm=30/1", "--caps=2/2/5"},
                          "the rate is fixed for 360 payments, to the last one"},
        ChangeRefusalCase{"AdjustmentAtARateChange",
                          {"--arm=5/1", "--caps=1/1/1", "--rate-change=7@61"},
                          "two rate changes at payment 61"},
        ChangeRefusalCase{"UnknownWithAChange",
                          {"?", "80000", "6.5", "30", "2000", "--balloon=7"},
                          "a '?' is not worked out yet for a loan whose rate or payment "
                          "changes"}),
    [](const testing::TestParamInfo<ChangeRefusalCase>& info) {
        return std::string(info.param.name);
    });

// One payment of 25700.00 for 25600.00 financed is 1 + i = 257 / 256, an
// APR of 1200 / 256 = 4.6875 % exactly: a half thousandth, away from zero.
// A cent of fees either way moves the root off the half. 24000.00 at
// 12.0005 % pays its interest, 240.01, and nothing more each month, and
// repays the principal with the last: without fees its APR is the half
// 12.0005 % exactly, over any term.
TEST(MonthlyPayment, AnAprOnAHalfThousandthRoundsAwayFromZero)
{
    // Fees of 99.99 finance 25600.01, a cent more for the same 25700.00, so the rate falls just
    // under the half and rounds to 4.687; 100.01 finances a cent less and lands above it. The last
    // two cases run 1000 and 100000 years at the rate that pays interest alone.
    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{"--fees=100", "25700", "0", "0", "1m"}, "4.688"},
        {{"--fees=100.01", "25700", "0", "0", "1m"}, "4.688"},
        {{"--fees=99.99", "25700", "0", "0", "1m"}, "4.687"},
        {{"--fees=0", "24000", "0", "12.0005", "1000"}, "12.001"},
        {{"--fees=0", "24000", "0", "12.0005", "100000"}, "12.001"}};
    // No replies on stdin: every answer is an operand, and each run must print the APR line with
    // the rate expected.
    for (const auto& [arguments, rate] : cases) {
        Launch launch;
        launch.arguments = arguments;
        const RunResult run = runCalculator("", launch);
        EXPECT_NE(run.out.find(std::string("Annual Percentage Rate: ") + rate + "%\n"),
                  std::string::npos)
            << arguments[0] << " " << arguments[4] << "\n"
            << run.out;
        EXPECT_EQ(run.status, 0);
    }
}

// N/K is every K-th payment from N to the end, by number or by date; N
// alone is one payment; a date, first or last, stands for the first payment
// on or after it. At rate 0 a cent more moves nothing else, and the last
// payment needs no extra.
TEST(MonthlyPayment, ExtrasFallOnThePaymentsTheirWhenNames)
{
    // 120000.00 at 0 % over 3 years is 36 payments of 3333.33, the last settling the rest.
    // --extra=1@12/12 puts 1.00 on payments 12 and 24 but not on 36, the last, which needs none; a
    // date stands for the first payment on or after it, so 2027-12-01 gives payment 12, on
    // 2027-12-31.
    const std::pair<std::vector<std::string>, std::vector<std::string>> cases[] = {
        {{"--csv", "--extra=1@12/12"}, {"12,3333.33,1.00,", "24,3333.33,1.00,"}},
        {{"--csv", "--extra=1@12"}, {"12,3333.33,1.00,"}},
        {{"--csv", "--start=2027-01-31", "--extra=1@2027-12-01/12"},
         {"12,2027-12-31,3333.33,1.00,", "24,2028-12-31,3333.33,1.00,"}},
        {{"--csv", "--start=2027-01-31", "--extra=1@2027-12-01"}, {"12,2027-12-31,3333.33,1.00,"}},
        // A span takes the payments from its first date to its last, as
        // "from February to March" reads; one from before the first
        // payment starts with it.
        {{"--csv", "--start=2027-01-31", "--extra=1@2027-02-01..2027-03-31"},
         {"2,2027-02-28,3333.33,1.00,", "3,2027-03-31,3333.33,1.00,"}},
        {{"--csv", "--start=2027-01-31", "--extra=1@2027-02-01..2027-03-30"},
         {"2,2027-02-28,3333.33,1.00,"}},
        {{"--csv", "--start=2027-01-31", "--extra=1@2026-12-01..2027-02-28"},
         {"1,2027-01-31,3333.33,1.00,", "2,2027-02-28,3333.33,1.00,"}}};
    for (const auto& [arguments, rows] : cases) {
        Launch launch;
        launch.arguments = arguments;
        const RunResult run = runCalculator("120000 0 0 3\n", launch);
        std::vector<std::string> withExtras;
        std::istringstream lines(run.out);
        for (std::string line; std::getline(lines, line);) {
            // A row has an extra when ,1.00, is in it; the row is kept up to and through that
            // field: its number, its date if any, the payment and the extra.
            if (line.find(",1.00,") != std::string::npos) {
                withExtras.push_back(line.substr(0, line.find(",1.00,") + 6));
            }
        }
        EXPECT_EQ(withExtras, rows) << arguments[1];
        EXPECT_EQ(run.status, 0);
    }
    Launch launch;
    // Payments fall on 2027-01-31 and 2027-02-28, so a span from 2027-02-01 to 2027-02-27 holds
    // none and is refused.
    launch.arguments = {"--csv", "--start=2027-01-31", "--extra=1@2027-02-01..2027-02-27"};
    const RunResult between = runCalculator("120000 0 0 3\n", launch);
    EXPECT_EQ(between.err, "monthly_payment: the extra payment from 2027-02-01 to 2027-02-27 "
                           "falls on no payment\n");
    EXPECT_EQ(between.status, 1);
}

// A down payment's share stays the exact decimal: 99% of 71113505526904 is
// 70402370471634.96, and read back through a double it was .95.
TEST(MonthlyPayment, ShareOfThePriceKeepsItsCents)
{
    // The principal is what the share leaves, 1 % of 71113505526904, exactly 711135055269.04.
    const RunResult run = runCalculator("71113505526904 99% 5 30\n");
    EXPECT_NE(run.out.find("Total Principal       : $711135055269.04\n"), std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("Down Payment          : $70402370471634.96\n"), std::string::npos);
    EXPECT_EQ(run.status, 0);
}

// The report of accelerated payments needs no schedule's cents: half of a
// payment beyond them is still half of it.
TEST(MonthlyPayment, AcceleratedReportBeyondScheduleCents)
{
    // Accelerated biweekly pays half the monthly payment: 536821623012138984.83 / 2 is ...492.415,
    // whose half cent rounds up to .42.
    Launch launch;
    launch.arguments = {"--frequency=accelerated-biweekly"};
    const RunResult run = runCalculator("1e20 0 5 30\n", launch);
    EXPECT_NE(run.out.find("Monthly Payment       : $536821623012138984.83\n"), std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("Biweekly Payment      : $268410811506069492.42\n"), std::string::npos);
    EXPECT_EQ(run.status, 0);
}

// --summary is the report and the note the schedule ends with, for every
// kind of plan: the schedule's output without its table.
TEST(MonthlyPayment, SummaryIsTheReportAndTheScheduleNote)
{
    // Seven plans, from none to extras, a recast, accelerated and biweekly payments, dates and
    // yearly rows; each is run once with -s and once with --summary on the same replies.
    const std::vector<std::vector<std::string>> plans = {
        {},
        {"--extra=200"},
        {"--extra=10000@24", "--recast"},
        {"--frequency=accelerated-biweekly"},
        {"--frequency=accelerated-biweekly", "--extra=100@1.."},
        {"--start=2027-01-15", "--extra=5000@2030-06-01", "--frequency=biweekly"},
        {"--yearly", "--extra=200@13../12"}};
    for (const std::vector<std::string>& plan : plans) {
        Launch schedule;
        schedule.arguments = plan;
        schedule.arguments.emplace_back("-s");
        Launch summary;
        summary.arguments = plan;
        summary.arguments.emplace_back("--summary");
        const RunResult full = runCalculator("350000 70000 6.5 30\n", schedule);
        const RunResult brief = runCalculator("350000 70000 6.5 30\n", summary);
        // The table: its heading, then rows up to the blank line before the note.
        const std::size_t table = full.out.find("\n\nPayment Schedule");
        // The rows begin after the dashes under the heading and the blank line after them; rows +
        // 3 is the first byte past that blank line, and the note begins at the next blank line
        // from there.
        const std::size_t rows = full.out.find("-\n\n", table);
        ASSERT_NE(rows, std::string::npos);
        const std::string note = full.out.substr(full.out.find("\n\n", rows + 3));
        // The summary is the full output with the table cut out: all before the heading, then the
        // note with End Program.
        EXPECT_EQ(brief.out, full.out.substr(0, table) + note) << plan.size();
        // Every plan must have a note, so a summary that dropped it would not pass as equal.
        EXPECT_NE(note, "\n\nEnd Program\n");
        EXPECT_EQ(brief.status, 0);
    }
    Launch both;
    both.arguments = {"--summary", "--csv"};
    // Both options together are refused as a usage error, with the --help hint after.
    EXPECT_EQ(runCalculator("350000 70000 6.5 30\n", both).err,
              "monthly_payment: --summary writes the report and --csv the schedule alone: give "
              "one\nTry 'monthly_payment --help' for more information.\n");
}

// With one operand '?', a fifth is the payment it is worked out from, and
// nothing is asked; without one, a fifth is refused.
TEST(MonthlyPayment, FifthOperandIsThePayment)
{
    Launch launch;
    // '?' for the rate and a fifth operand of 230: 5000.00 repaid at 230.00 a month over 2 years
    // works out to 9.686 % a year, and no question or Data Entry heading is written.
    launch.arguments = {"5000", "0", "?", "2", "230"};
    const RunResult run = runCalculator("", launch);
    EXPECT_EQ(run.out.find("Enter the"), std::string::npos);
    EXPECT_EQ(run.out.find("Data Entry"), std::string::npos);
    EXPECT_NE(run.out.find("Annual Interest Rate  : 9.686%\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("Monthly Payment       : $230.00\n"), std::string::npos);
    EXPECT_EQ(run.status, 0);
    // The same five operands with a rate in place of '?' leave no unknown, so 230 is an extra
    // operand.
    launch.arguments = {"5000", "0", "6", "2", "230"};
    const RunResult noUnknown = runCalculator("", launch);
    EXPECT_EQ(noUnknown.err, "monthly_payment: extra operand: '230'\n"
                             "Try 'monthly_payment --help' for more information.\n");
    EXPECT_EQ(noUnknown.status, 1);
}

TEST(MonthlyPayment, MoreOperandsThanQuestionsAreRefused)
{
    Launch launch;
    // A fifth operand with no '?' is refused before anything reaches stdout, not even the banner.
    launch.arguments = {"350000", "70000", "6.875", "30", "5"};
    const RunResult run = runCalculator("", launch);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "monthly_payment: extra operand: '5'\n"
                       "Try 'monthly_payment --help' for more information.\n");
    EXPECT_EQ(run.status, 1);
}

// A loan's schedule as the rule makes it in whole cents, worked out by hand
// for these short terms: each month's interest is the balance times the rate
// to the nearest cent, the last month settles the balance.
struct ScheduleCase {
    // The arguments, replies, the report as fullOutput writes it, and the schedule that goes
    // between the report's figures and End Program.
    const char* name;
    std::vector<std::string> arguments;
    std::string replies;
    std::string reportValues;  // the report, as fullOutput gives it
    std::string schedule;
};

class Schedules : public testing::TestWithParam<ScheduleCase> {};

TEST_P(Schedules, FollowTheReport)
{
    const ScheduleCase& c = GetParam();
    Launch launch;
    launch.arguments = c.arguments;
    const RunResult run = runCalculator(c.replies, launch);
    const std::string report = c.reportValues;
    // The schedule is spliced in: the report without its closing blank line and End Program, then
    // the schedule, then that closing again.
    EXPECT_EQ(run.out, report.substr(0, report.size() - std::strlen("\n\nEnd Program\n")) +
                           c.schedule + "\n\nEnd Program\n");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, 0);
}

// ZeroRate: 1000.00 / 12 is 83.33 a month, and the last pays 1000.00 - 11 * 83.33 = 83.37; its
// totals match the report's, and its note has no sentence about them. YearlyMortgage sums each
// year's 12 payments, 12 * 1769.79 = 21237.48, and the last year holds the last payment, 1770.51,
// for 21238.20.
INSTANTIATE_TEST_SUITE_P(
    Table, Schedules,
    testing::Values(
        // eleven payments of 71.08 and a last of 71.06; 8.00 interest first, 0.70 last
        ScheduleCase{
            "FirstWorkedExample",
            {"-s"},
            "900\n100\n12\n1\n",
            fullOutput({"800.00", "100.00", "12.00", "12", "71.08", "52.95", "852.95", "952.95"}),
            "\n\nPayment Schedule\n"
            "----------------\n"
            "\n"
            "Month  Payment  Interest  Principal  Balance\n"
            "    1    71.08      8.00      63.08   736.92\n"
            "    2    71.08      7.37      63.71   673.21\n"
            "    3    71.08      6.73      64.35   608.86\n"
            "    4    71.08      6.09      64.99   543.87\n"
            "    5    71.08      5.44      65.64   478.23\n"
            "    6    71.08      4.78      66.30   411.93\n"
            "    7    71.08      4.12      66.96   344.97\n"
            "    8    71.08      3.45      67.63   277.34\n"
            "    9    71.08      2.77      68.31   209.03\n"
            "   10    71.08      2.09      68.99   140.04\n"
            "   11    71.08      1.40      69.68    70.36\n"
            "   12    71.06      0.70      70.36     0.00\n"
            "Total   852.94     52.94     800.00\n"
            "\n"
            "The last payment, number 12, is 71.06.\n"
            "The report's totals are 12 payments of the exact monthly payment;\n"
            "the schedule's are the whole cents paid."},
        // the long option, with an operand
        ScheduleCase{
            "ZeroRate",
            {"--schedule"},
            "1000\n0\n0\n1\n",
            fullOutput({"1000.00", "0.00", "0.00", "12", "83.33", "0.00", "1000.00", "1000.00"}),
            "\n\nPayment Schedule\n"
            "----------------\n"
            "\n"
            "Month  Payment  Interest  Principal  Balance\n"
            "    1    83.33      0.00      83.33   916.67\n"
            "    2    83.33      0.00      83.33   833.34\n"
            "    3    83.33      0.00      83.33   750.01\n"
            "    4    83.33      0.00      83.33   666.68\n"
            "    5    83.33      0.00      83.33   583.35\n"
            "    6    83.33      0.00      83.33   500.02\n"
            "    7    83.33      0.00      83.33   416.69\n"
            "    8    83.33      0.00      83.33   333.36\n"
            "    9    83.33      0.00      83.33   250.03\n"
            "   10    83.33      0.00      83.33   166.70\n"
            "   11    83.33      0.00      83.33    83.37\n"
            "   12    83.37      0.00      83.37     0.00\n"
            "Total  1000.00      0.00    1000.00\n"
            "\n"
            "The last payment, number 12, is 83.37."},
        // negative interest: each month repays more than the payment
        ScheduleCase{
            "NegativeRate",
            {"-s"},
            "1200\n0\n-6\n1\n",
            fullOutput({"1200.00", "0.00", "-6.00", "12", "96.78", "-38.64", "1161.36", "1161.36"}),
            "\n\nPayment Schedule\n"
            "----------------\n"
            "\n"
            "Month  Payment  Interest  Principal  Balance\n"
            "    1    96.78     -6.00     102.78  1097.22\n"
            "    2    96.78     -5.49     102.27   994.95\n"
            "    3    96.78     -4.97     101.75   893.20\n"
            "    4    96.78     -4.47     101.25   791.95\n"
            "    5    96.78     -3.96     100.74   691.21\n"
            "    6    96.78     -3.46     100.24   590.97\n"
            "    7    96.78     -2.95      99.73   491.24\n"
            "    8    96.78     -2.46      99.24   392.00\n"
            "    9    96.78     -1.96      98.74   293.26\n"
            "   10    96.78     -1.47      98.25   195.01\n"
            "   11    96.78     -0.98      97.76    97.25\n"
            "   12    96.76     -0.49      97.25     0.00\n"
            "Total  1161.34    -38.66    1200.00\n"
            "\n"
            "The last payment, number 12, is 96.76.\n"
            "The report's totals are 12 payments of the exact monthly payment;\n"
            "the schedule's are the whole cents paid."},
        // a 30-year mortgage on one screen
        ScheduleCase{"YearlyMortgage",
                     {"--yearly"},
                     "350000\n70000\n6.5\n30\n",
                     fullOutput({"280000.00", "70000.00", "6.50", "360", "1769.79", "357124.57",
                                 "637124.57", "707124.57"}),
                     "\n\nPayment Schedule by Year\n"
                     "------------------------\n"
                     "\n"
                     " Year    Payment   Interest  Principal    Balance\n"
                     "    1   21237.48   18107.88    3129.60  276870.40\n"
                     "    2   21237.48   17898.26    3339.22  273531.18\n"
                     "    3   21237.48   17674.62    3562.86  269968.32\n"
                     "    4   21237.48   17436.01    3801.47  266166.85\n"
                     "    5   21237.48   17181.42    4056.06  262110.79\n"
                     "    6   21237.48   16909.79    4327.69  257783.10\n"
                     "    7   21237.48   16619.95    4617.53  253165.57\n"
                     "    8   21237.48   16310.71    4926.77  248238.80\n"
                     "    9   21237.48   15980.76    5256.72  242982.08\n"
                     "   10   21237.48   15628.69    5608.79  237373.29\n"
                     "   11   21237.48   15253.07    5984.41  231388.88\n"
                     "   12   21237.48   14852.29    6385.19  225003.69\n"
                     "   13   21237.48   14424.63    6812.85  218190.84\n"
                     "   14   21237.48   13968.37    7269.11  210921.73\n"
                     "   15   21237.48   13481.55    7755.93  203165.80\n"
                     "   16   21237.48   12962.13    8275.35  194890.45\n"
                     "   17   21237.48   12407.92    8829.56  186060.89\n"
                     "   18   21237.48   11816.59    9420.89  176640.00\n"
                     "   19   21237.48   11185.66   10051.82  166588.18\n"
                     "   20   21237.48   10512.43   10725.05  155863.13\n"
                     "   21   21237.48    9794.18   11443.30  144419.83\n"
                     "   22   21237.48    9027.80   12209.68  132210.15\n"
                     "   23   21237.48    8210.08   13027.40  119182.75\n"
                     "   24   21237.48    7337.62   13899.86  105282.89\n"
                     "   25   21237.48    6406.71   14830.77   90452.12\n"
                     "   26   21237.48    5413.50   15823.98   74628.14\n"
                     "   27   21237.48    4353.73   16883.75   57744.39\n"
                     "   28   21237.48    3222.99   18014.49   39729.90\n"
                     "   29   21237.48    2016.51   19220.97   20508.93\n"
                     "   30   21238.20     729.27   20508.93       0.00\n"
                     "Total  637125.12  357125.12  280000.00\n"
                     "\n"
                     "The last payment, number 360, is 1770.51.\n"
                     "The report's totals are 360 payments of the exact monthly payment;\n"
                     "the schedule's are the whole cents paid."}),
    [](const testing::TestParamInfo<ScheduleCase>& info) { return info.param.name; });

// A rounded-up payment clears 10.24 in month 280 of 408: the schedule ends
// there, with a last payment of 0.02 and never a refund, and says so.
TEST(MonthlyPayment, ScheduleEndsInTheMonthThePaymentCovers)
{
    // 25.00 with 14.76 down leaves 10.24 at 12.107 % over 34 years, 408 payments; the schedule
    // must stop at month 280.
    Launch launch;
    launch.arguments = {"-s"};
    const RunResult run = runCalculator("25\n14.76\n12.107\n34\n", launch);
    const std::string tail = "  279     0.11      0.00       0.11     0.02\n"
                             "  280     0.02      0.00       0.02     0.00\n"
                             "Total    30.71     20.47      10.24\n"
                             "\n"
                             "The loan is paid off in month 280 of 408.\n"
                             "The last payment, number 280, is 0.02.\n"
                             "The report's totals are 408 payments of the exact monthly payment;\n"
                             "the schedule's are the whole cents paid.\n"
                             "\n"
                             "End Program\n";
    // Checked first, so the substr below has an end to take.
    ASSERT_GE(run.out.size(), tail.size());
    EXPECT_EQ(run.out.substr(run.out.size() - tail.size()), tail);
    EXPECT_EQ(run.out.find("  281 "), std::string::npos);
    // A space before a minus would mean a negative amount in a column.
    EXPECT_EQ(run.out.find(" -"), std::string::npos);  // no negative amount anywhere
    EXPECT_EQ(run.status, 0);
}

// From a pipe --csv writes the schedule alone: no banner, prompts, report,
// Total row or note; a refused run writes nothing to stdout at all.
TEST(MonthlyPayment, CsvFromAPipeIsTheDataAlone)
{
    Launch launch;
    launch.arguments = {"--csv"};
    // With --csv the output is the header row and one row per payment: no banner or prompts,
    // though the replies are read from stdin.
    RunResult run = runCalculator("900\n100\n12\n1\n", launch);
    EXPECT_EQ(run.out, "Month,Payment,Interest,Principal,Balance\n"
                       "1,71.08,8.00,63.08,736.92\n"
                       "2,71.08,7.37,63.71,673.21\n"
                       "3,71.08,6.73,64.35,608.86\n"
                       "4,71.08,6.09,64.99,543.87\n"
                       "5,71.08,5.44,65.64,478.23\n"
                       "6,71.08,4.78,66.30,411.93\n"
                       "7,71.08,4.12,66.96,344.97\n"
                       "8,71.08,3.45,67.63,277.34\n"
                       "9,71.08,2.77,68.31,209.03\n"
                       "10,71.08,2.09,68.99,140.04\n"
                       "11,71.08,1.40,69.68,70.36\n"
                       "12,71.06,0.70,70.36,0.00\n");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, 0);
    // --yearly with an extra of 100 on payment 2 gives one year row: 742.88 in payments and 100.00
    // extra pay 42.88 of interest and the 800.00 of principal.
    launch.arguments = {"--csv", "--yearly", "--extra=100@2"};
    run = runCalculator("900\n100\n12\n1\n", launch);
    EXPECT_EQ(run.out, "Year,Payment,Extra,Interest,Principal,Balance\n"
                       "1,742.88,100.00,42.88,800.00,0.00\n");
    // A word for the price, years with a unit, and a total beyond the range of doubles: each is
    // refused with nothing on stdout.
    for (const char* refused : {"abc\n", "900\n100\n6.5 %\n1y\n", "1e308\n0\n1e308\n1\n"}) {
        launch.arguments = {"--csv"};
        run = runCalculator(refused, launch);
        EXPECT_EQ(run.out, "") << refused;
        // rfind at position 0 is a test for a prefix: the message starts with the program's name.
        EXPECT_EQ(run.err.rfind("monthly_payment: ", 0), 0U) << refused;
        // The only newline is the last byte, so the refusal is a single line.
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << refused;
        EXPECT_EQ(run.status, 1) << refused;
    }
}

// As getopt does, POSIXLY_CORRECT ends the options at the first operand.
TEST(MonthlyPayment, PosixlyCorrectEndsOptionsAtTheFirstOperand)
{
    // 900 is an operand before -s; without POSIXLY_CORRECT the option is still found and the
    // schedule written.
    Launch launch;
    launch.arguments = {"900", "-s"};
    const RunResult withSchedule = runCalculator("100\n12\n1\n", launch);
    EXPECT_NE(withSchedule.out.find("Payment Schedule"), std::string::npos);
    EXPECT_EQ(withSchedule.status, 0);
    // With POSIXLY_CORRECT=1 the options end at 900, so -s is the second operand and is refused as
    // the down payment.
    launch.environment = {"POSIXLY_CORRECT=1"};
    const RunResult refused = runCalculator("100\n12\n1\n", launch);
    EXPECT_EQ(refused.err, "monthly_payment: the down payment is not a number: '-s' (type digits "
                           "only, as in 50000 or 0, or a share, as in 20%)\n");
    EXPECT_EQ(refused.status, 1);
}

// The program alone, without its exact-arithmetic module: ordinary loans
// never load it; one that needs it says why it cannot go on.
TEST(MonthlyPayment, WithoutItsModuleOnlyTheExactCasesFail)
{
    // mkdtemp fills in the X's and makes a fresh directory; the copy of the binary run from there
    // is alone in it.
    char directory[] = "/tmp/monthly_payment_alone.XXXXXX";
    ASSERT_NE(mkdtemp(directory), nullptr);
    Launch launch;
    launch.program = std::string(directory) + "/monthly_payment";
    std::filesystem::copy_file(MONTHLY_PAYMENT_PATH, launch.program);
    // copy_file need not keep the execute bit; owner_all gives the owner read, write and execute.
    std::filesystem::permissions(launch.program, std::filesystem::perms::owner_all);
    const RunResult ordinary = runCalculator("900\n100\n12\n1\n", launch);
    EXPECT_EQ(ordinary.out, fullOutput({"800.00", "100.00", "12.00", "12", "71.08", "52.95",
                                        "852.95", "952.95"}));
    EXPECT_EQ(ordinary.status, 0);
    // 1200 at 0 % over a year is the loan this copy cannot finish: the prompts and a newline are
    // written, then one line naming the failed load.
    const RunResult tie = runCalculator("1200\n0\n0\n1\n", launch);
    EXPECT_EQ(tie.out, promptsUpTo(4) + "\n");
    EXPECT_EQ(tie.err.rfind("monthly_payment: cannot load the exact arithmetic: ", 0), 0U)
        << tie.err;
    EXPECT_EQ(tie.status, 1);
    std::filesystem::remove_all(directory);
}

// What a refused option's value says to type, on the line after it.
#define EXTRA_FORMS                                                                                \
    "An extra payment is an amount, as in 200 or 1,500.50, and optionally @ and the payments "     \
    "it goes with, as in 200@13.., 5000@12/12 or 100@2028-01-01..2028-12-31.\n"
// Each refused option value prints its message, then one of these lines, then the --help hint.
#define FEES_FORMS                                                                                 \
    "Fees are an amount, as in 6000 or $6,000.00, or points, a percentage of the principal, "      \
    "as in 2%.\n"
#define DATE_FORM "A date is YYYY-MM-DD, as in 2027-01-15.\n"

// Arguments, the start of the expected stdout, the exact stderr, and the exit status.
struct OptionCase {
    const char* name;
    std::vector<std::string> arguments;
    const char* outStart;  // what stdout starts with
    const char* err;
    int status;
};

class Options : public testing::TestWithParam<OptionCase> {};

// Options are answered before any reply is read.
TEST_P(Options, AnswerWithoutReading)
{
    const OptionCase& c = GetParam();
    Launch launch;
    launch.arguments = c.arguments;
    // Replies wait on stdin, but no case may write a prompt: help, version and every refused
    // option end the run first.
    const RunResult run = runCalculator("900\n100\n12\n1\n", launch);
    // Compares only the start of stdout, as long as outStart; an empty outStart checks nothing
    // there.
    EXPECT_EQ(run.out.substr(0, std::strlen(c.outStart)), c.outStart);
    EXPECT_EQ(run.out.find("Enter the"), std::string::npos);
    EXPECT_EQ(run.err, c.err);
    EXPECT_EQ(run.status, c.status);
}

// Help is answered even after -s. The --extra refusals cover an empty value, a negative, a zero or
// signed payment number, a stray space, a bare $ and an amount past what Cents holds,
// 92233720368547758.08; a date needs a four-digit year from 0001 to 9999 and a real day, so
// 2027-02-30 and 2100-02-29 fail.
INSTANTIATE_TEST_SUITE_P(
    Table, Options,
    testing::Values(
        OptionCase{"Help", {"--help"}, "Usage: monthly_payment [OPTION]... [PRICE [DOWN", "", 0},
        OptionCase{"ShortHelp", {"-h"}, "Usage: monthly_payment [OPTION]... [PRICE [DOWN", "", 0},
        OptionCase{"HelpAfterSchedule", {"-s", "--help"}, "Usage: monthly_payment", "", 0},
        OptionCase{"Version",
                   {"--version"},
                   "monthly_payment 1.5.0\nCopyright (c) 2026 The monthly_payment authors\n"
                   "License MIT",
                   "",
                   0},
        OptionCase{"MisspeltLongOption",
                   {"--shedule"},
                   "",
                   "monthly_payment: unrecognized option '--shedule'\n"
                   "Try 'monthly_payment --help' for more information.\n",
                   1},
        OptionCase{"UnknownShortOption",
                   {"-x"},
                   "",
                   "monthly_payment: invalid option -- 'x'\n"
                   "Try 'monthly_payment --help' for more information.\n",
                   1},
        OptionCase{"ArgumentToAFlag",
                   {"--schedule=yes"},
                   "",
                   "monthly_payment: option '--schedule' doesn't allow an argument\n"
                   "Try 'monthly_payment --help' for more information.\n",
                   1},
        OptionCase{"ExtraNotANumber",
                   {"--extra=abc"},
                   "",
                   "monthly_payment: invalid extra payment: 'abc'\n" EXTRA_FORMS
                   "Try 'monthly_payment --help' for more information.\n",
                   1},
        OptionCase{"ExtraNegative",
                   {"--extra=-50"},
                   "",
                   "monthly_payment: invalid extra payment: '-50'\n" EXTRA_FORMS
                   "Try 'monthly_payment --help' for more information.\n",
                   1},
        OptionCase{"ExtraMonthZero",
                   {"--extra=100@0"},
                   "",
                   "monthly_payment: invalid extra payment: '100@0'\n" EXTRA_FORMS
                   "Try 'monthly_payment --help' for more information.\n",
                   1},
        OptionCase{"ExtraMonthNotANumber",
                   {"--extra=100@x"},
                   "",
                   "monthly_payment: invalid extra payment: '100@x'\n" EXTRA_FORMS
                   "Try 'monthly_payment --help' for more information.\n",
                   1},
        OptionCase{"ExtraEmpty",
                   {"--extra="},
                   "",
                   "monthly_payment: invalid extra payment: ''\n" EXTRA_FORMS
                   "Try 'monthly_payment --help' for more information.\n",
                   1},
        OptionCase{"ExtraTwoPoints",
                   {"--extra=1.2.3"},
                   "",
                   "monthly_payment: invalid extra payment: '1.2.3'\n" EXTRA_FORMS
                   "Try 'monthly_payment --help' for more information.\n",
                   1},
        OptionCase{"ExtraMonthMissing",
                   {"--extra=100@"},
                   "",
                   "monthly_payment: invalid extra payment: '100@'\n" EXTRA_FORMS
                   "Try 'monthly_payment --help' for more information.\n",
                   1},
        OptionCase{"ExtraAmountMissing",
                   {"--extra=@5"},
                   "",
                   "monthly_payment: invalid extra payment: '@5'\n" EXTRA_FORMS
                   "Try 'monthly_payment --help' for more information.\n",
                   1},
        OptionCase{"ExtraSignedMonth",
                   {"--extra=100@+5"},
                   "",
                   "monthly_payment: invalid extra payment: '100@+5'\n" EXTRA_FORMS
                   "Try 'monthly_payment --help' for more information.\n",
                   1},
        OptionCase{"ExtraBeyondCents",
                   {"--extra=92233720368547758.08"},
                   "",
                   "monthly_payment: invalid extra payment: '92233720368547758.08'\n" EXTRA_FORMS
                   "Try 'monthly_payment --help' for more information.\n",
                   1},
        OptionCase{"ExtraCurrencySignAlone",
                   {"--extra=$"},
                   "",
                   "monthly_payment: invalid extra payment: '$'\n" EXTRA_FORMS
                   "Try 'monthly_payment --help' for more information.\n",
                   1},
        OptionCase{"ExtraSpace",
                   {"--extra=100 "},
                   "",
                   "monthly_payment: invalid extra payment: '100 '\n" EXTRA_FORMS
                   "Try 'monthly_payment --help' for more information.\n",
                   1},
        OptionCase{"StartNotInFebruary",
                   {"--start=2027-02-30"},
                   "",
                   "monthly_payment: invalid date: '2027-02-30'\n" DATE_FORM
                   "Try 'monthly_payment --help' for more information.\n",
                   1},
        OptionCase{"StartMonthThirteen",
                   {"--start=2027-13-01"},
                   "",
                   "monthly_payment: invalid date: '2027-13-01'\n" DATE_FORM
                   "Try 'monthly_payment --help' for more information.\n",
                   1},
        OptionCase{"StartShortYear",
                   {"--start=27-1-1"},
                   "",
                   "monthly_payment: invalid date: '27-1-1'\n" DATE_FORM
                   "Try 'monthly_payment --help' for more information.\n",
                   1},
        OptionCase{"StartWord",
                   {"--start=tomorrow"},
                   "",
                   "monthly_payment: invalid date: 'tomorrow'\n" DATE_FORM
                   "Try 'monthly_payment --help' for more information.\n",
                   1},
        OptionCase{"StartYearZero",
                   {"--start=0000-12-31"},
                   "",
                   "monthly_payment: invalid date: '0000-12-31'\n" DATE_FORM
                   "Try 'monthly_payment --help' for more information.\n",
                   1},
        OptionCase{"StartNoLeapDay",
                   {"--start=2100-02-29"},
                   "",
                   "monthly_payment: invalid date: '2100-02-29'\n" DATE_FORM
                   "Try 'monthly_payment --help' for more information.\n",
                   1},
        OptionCase{"StartFiveDigitYear",
                   {"--start=10000-01-01"},
                   "",
                   "monthly_payment: invalid date: '10000-01-01'\n" DATE_FORM
                   "Try 'monthly_payment --help' for more information.\n",
                   1},
        OptionCase{"StartSignedDay",
                   {"--start=2027-01-+1"},
                   "",
                   "monthly_payment: invalid date: '2027-01-+1'\n" DATE_FORM
                   "Try 'monthly_payment --help' for more information.\n",
                   1},
        OptionCase{"ExtraOnADateWithoutStart",
                   {"--extra=100@2027-05-01"},
                   "",
                   "monthly_payment: an extra payment on a date needs --start: '100@2027-05-01'\n"
                   "Try 'monthly_payment --help' for more information.\n",
                   1},
        OptionCase{"ExtraOnNoRealDate",
                   {"--extra=100@2027-02-29", "--start=2027-01-01"},
                   "",
                   "monthly_payment: invalid extra payment: '100@2027-02-29'\n" EXTRA_FORMS
                   "Try 'monthly_payment --help' for more information.\n",
                   1},
        OptionCase{"UnknownFrequency",
                   {"--frequency=fortnightly"},
                   "",
                   "monthly_payment: invalid frequency: 'fortnightly'\n"
                   "Valid frequencies are monthly, semimonthly, biweekly, weekly and "
                   "accelerated-biweekly.\n"
                   "Try 'monthly_payment --help' for more information.\n",
                   1},
        OptionCase{"ExtraLastBeforeFirst",
                   {"--start=2027-01-01", "--extra=100@13..12"},
                   "",
                   "monthly_payment: invalid extra payment: '100@13..12'\n" EXTRA_FORMS
                   "Try 'monthly_payment --help' for more information.\n",
                   1},
        OptionCase{"ExtraEveryZero",
                   {"--start=2027-01-01", "--extra=100@13../0"},
                   "",
                   "monthly_payment: invalid extra payment: '100@13../0'\n" EXTRA_FORMS
                   "Try 'monthly_payment --help' for more information.\n",
                   1},
        OptionCase{"ExtraMixedNumberAndDate",
                   {"--start=2027-01-01", "--extra=100@13..2028-01-01"},
                   "",
                   "monthly_payment: invalid extra payment: '100@13..2028-01-01'\n" EXTRA_FORMS
                   "Try 'monthly_payment --help' for more information.\n",
                   1},
        OptionCase{"ExtraMixedDateAndNumber",
                   {"--start=2027-01-01", "--extra=100@2027-01-01..20"},
                   "",
                   "monthly_payment: invalid extra payment: '100@2027-01-01..20'\n" EXTRA_FORMS
                   "Try 'monthly_payment --help' for more information.\n",
                   1},
        OptionCase{"ExtraThreeDots",
                   {"--start=2027-01-01", "--extra=100@1...5"},
                   "",
                   "monthly_payment: invalid extra payment: '100@1...5'\n" EXTRA_FORMS
                   "Try 'monthly_payment --help' for more information.\n",
                   1},
        OptionCase{"ExtraTwoSlashes",
                   {"--start=2027-01-01", "--extra=100@1/2/3"},
                   "",
                   "monthly_payment: invalid extra payment: '100@1/2/3'\n" EXTRA_FORMS
                   "Try 'monthly_payment --help' for more information.\n",
                   1},
        OptionCase{"ExtraEveryMissing",
                   {"--start=2027-01-01", "--extra=100@1/"},
                   "",
                   "monthly_payment: invalid extra payment: '100@1/'\n" EXTRA_FORMS
                   "Try 'monthly_payment --help' for more information.\n",
                   1},
        OptionCase{"ExtraFirstMissing",
                   {"--start=2027-01-01", "--extra=100@..5"},
                   "",
                   "monthly_payment: invalid extra payment: '100@..5'\n" EXTRA_FORMS
                   "Try 'monthly_payment --help' for more information.\n",
                   1},
        OptionCase{
            "ExtraDateRangeBackwards",
            {"--start=2027-01-01", "--extra=100@2028-01-01..2027-01-01"},
            "",
            "monthly_payment: invalid extra payment: '100@2028-01-01..2027-01-01'\n" EXTRA_FORMS
            "Try 'monthly_payment --help' for more information.\n",
            1},
        OptionCase{"ExtraEveryNotANumber",
                   {"--start=2027-01-01", "--extra=100@1/x"},
                   "",
                   "monthly_payment: invalid extra payment: '100@1/x'\n" EXTRA_FORMS
                   "Try 'monthly_payment --help' for more information.\n",
                   1},
        OptionCase{"FeesNegativePoints",
                   {"--fees=-2%"},
                   "",
                   "monthly_payment: invalid fees: '-2%'\n" FEES_FORMS
                   "Try 'monthly_payment --help' for more information.\n",
                   1},
        OptionCase{"FeesOnAPayment",
                   {"--fees=100@3"},
                   "",
                   "monthly_payment: invalid fees: '100@3'\n" FEES_FORMS
                   "Try 'monthly_payment --help' for more information.\n",
                   1},
        OptionCase{"RecastWithoutExtras",
                   {"--recast"},
                   "",
                   "monthly_payment: --recast needs an extra payment to recast after\n"
                   "Try 'monthly_payment --help' for more information.\n",
                   1},
        // refused before any question, even after a valid one
        OptionCase{"ExtraAfterAValidOne",
                   {"--extra=100", "--extra=abc"},
                   "",
                   "monthly_payment: invalid extra payment: 'abc'\n" EXTRA_FORMS
                   "Try 'monthly_payment --help' for more information.\n",
                   1}),
    [](const testing::TestParamInfo<OptionCase>& info) { return info.param.name; });

// Dates that only the replies can place outside the schedule: one line on
// standard error and no report.
struct CalendarRefusalCase {
    // Arguments valid on their own, the replies that put a date or count out of range, and the
    // message.
    const char* name;
    std::vector<std::string> arguments;
    const char* replies;
    const char* error;
};

class CalendarRefusals : public testing::TestWithParam<CalendarRefusalCase> {};

TEST_P(CalendarRefusals, StopAfterTheReplies)
{
    const CalendarRefusalCase& c = GetParam();
    Launch launch;
    launch.arguments = c.arguments;
    // The refusal comes after the four replies, as only they fix the dates and counts; the report
    // heading must not appear.
    const RunResult run = runCalculator(c.replies, launch);
    EXPECT_EQ(run.err, std::string("monthly_payment: ") + c.error + "\n");
    EXPECT_EQ(run.out.find("Calculation Results"), std::string::npos);
    EXPECT_EQ(run.status, 1);
}

// From 9990-01-01, 11 years of monthly payments end 131 months later, on 10000-12-01, past the
// last day a date may have. 2.25 years is 27 months, which 26 payments a year do not divide into
// whole payments. One year from 2027-01-15 ends on 2027-12-15, so an extra on 2027-12-16 comes
// after it.
INSTANTIATE_TEST_SUITE_P(
    Table, CalendarRefusals,
    testing::Values(
        CalendarRefusalCase{"PastTheLastCalendarDay",
                            {"--start=9990-01-01"},
                            "1000\n0\n5\n11\n",
                            "the last payment would be on 10000-12-01, after 9999-12-31"},
        CalendarRefusalCase{"WeeklyPastTheLastCalendarDay",
                            {"--start=9999-01-01", "--frequency=weekly"},
                            "1000\n0\n5\n2\n",
                            "the last payment would be on 10000-12-22, after 9999-12-31"},
        CalendarRefusalCase{"ExtraBeforeTheFirstPayment",
                            {"--start=2027-01-15", "--extra=100@2027-01-14"},
                            "1000\n0\n5\n1\n",
                            "the extra payment on 2027-01-14 comes before the first payment, "
                            "on 2027-01-15"},
        CalendarRefusalCase{"FeesOfTheWholePrincipal",
                            {"--fees=1000"},
                            "1000\n0\n5\n1\n",
                            "fees of 1000.00 are not less than the principal of 1000.00"},
        // the final payment of millions whose interest changes with each
        CalendarRefusalCase{"FeesOnAScheduleTooLongToWalk",
                            {"--fees=5"},
                            "40000000000000000 0 0.000000894 14913080\n",
                            "the annual percentage rate needs the last of 178956960 payments, "
                            "too many to work out one by one"},
        // months that do not make whole payments of the frequency
        CalendarRefusalCase{"MonthsNotWholeBiweeklyPayments",
                            {"--frequency=biweekly"},
                            "1000\n0\n5\n2.25\n",
                            "a term of 27 months is not a whole number of payments at 26 a year: "
                            "'2.25'"},
        CalendarRefusalCase{"AMonthNotWholeWeeklyPayments",
                            {"--frequency=weekly"},
                            "1000\n0\n5\n1m\n",
                            "a term of 1 month is not a whole number of payments at 52 a year: "
                            "'1m'"},
        CalendarRefusalCase{"ExtraNumberAfterTheTerm",
                            {"--extra=100@13.."},
                            "1000\n0\n5\n1\n",
                            "the extra payment at payment 13 comes after the last of 12"},
        CalendarRefusalCase{"ExtraAfterTheLastPayment",
                            {"--start=2027-01-15", "--extra=100@2027-12-16", "--csv"},
                            "1000\n0\n5\n1\n",
                            "the extra payment on 2027-12-16 comes after the last payment, "
                            "on 2027-12-15"}),
    [](const testing::TestParamInfo<CalendarRefusalCase>& info) { return info.param.name; });

// Even with replies waiting, an unknown option writes nothing to stdout; its message goes to
// stderr alone.
TEST(MonthlyPayment, UnknownOptionWritesNothingToStdout)
{
    Launch launch;
    launch.arguments = {"--shedule"};
    EXPECT_EQ(runCalculator("900\n100\n12\n1\n", launch).out, "");
}

TEST(MonthlyPayment, HelpAndVersionThatCannotBeWrittenAreWriteErrors)
{
    for (const char* option : {"--help", "--version"}) {
        Launch launch;
        launch.arguments = {option};
        // /dev/full opens but fails every write with ENOSPC, so help and version text that cannot
        // be written exit 1 with that reason.
        launch.stdoutPath = "/dev/full";
        const RunResult run = runCalculator("", launch);
        EXPECT_EQ(run.err, "monthly_payment: write error: No space left on device\n") << option;
        EXPECT_EQ(run.status, 1) << option;
    }
}

// The replies, how many prompts were written before the refusal, and the message after the program
// name.
struct RefusalCase {
    const char* name;
    std::string replies;
    int promptsWritten;
    std::string error;
};

class RefusedReplies : public testing::TestWithParam<RefusalCase> {};

TEST_P(RefusedReplies, StopWithOneLineOnStderr)
{
    const RefusalCase& c = GetParam();
    const RunResult run = runCalculator(c.replies);
    // the open prompt line is ended, so the message stands on its own line
    EXPECT_EQ(run.out, promptsUpTo(c.promptsWritten) + "\n");
    EXPECT_EQ(run.err, std::string("monthly_payment: ") + c.error + "\n");
    EXPECT_EQ(run.status, 1);
}

// What each "is not a number" refusal ends with: the form that would be taken.
const std::string PRICE_HINT = " (type digits only, as in 250000 or 1499.99)";
// Each not-a-number message ends with the hint for its question; only the down payment's offers a
// share.
const std::string DOWN_HINT = " (type digits only, as in 50000 or 0, or a share, as in 20%)";
const std::string RATE_HINT = " (type a percentage, as in 6.5 or 6.5%)";
const std::string YEARS_HINT = " (type years, as in 30, or months, as in 66m)";
// 178956970 years is 2147483640 months, the most whole years whose months fit in an int, whose
// largest value is 2147483647.
const std::string YEARS_RANGE = "the number of years must be from 1 to 178956970: ";

// An unreadable reply is quoted as typed, each control or non-ASCII byte as '?', and cut at 40
// characters with ... after. The last reply takes the rest of its line, so in
// ThousandsGroupedBySpaces 250 is the price, 000 the down payment, 50000 the rate and '6.5 30' the
// years. PaymentsBeyondInt, 178956971 years, is one year past the limit.
INSTANTIATE_TEST_SUITE_P(
    Table, RefusedReplies,
    testing::Values(
        RefusalCase{"NoInputAtAll", "", 1, "no purchase price: end of input"},
        RefusalCase{"OnlyBlankLines", "\n\n  \n", 1, "no purchase price: end of input"},
        RefusalCase{"LetterForPrice", "abc\n100\n12\n1\n", 1,
                    "the purchase price is not a number: 'abc'" + PRICE_HINT},
        RefusalCase{"WordsQuotedToTheLineEnd", "abc def\n100\n", 1,
                    "the purchase price is not a number: 'abc def'" + PRICE_HINT},
        RefusalCase{"CurrencySignOnItsOwnLine", "$\n250000\n", 1,
                    "the purchase price is not a number: '$'" + PRICE_HINT},
        RefusalCase{"CurrencySignAlone", "$", 1,
                    "the purchase price is not a number: '$'" + PRICE_HINT},
        RefusalCase{"CurrencySignAfter", "250000$\n", 1,
                    "the purchase price is not a number: '250000$'" + PRICE_HINT},
        RefusalCase{"LetterAfterTheNumber", "12o\n100\n12\n1\n", 1,
                    "the purchase price is not a number: '12o'" + PRICE_HINT},
        RefusalCase{"DecimalCommaInThePrice", "6,5\n100\n", 1,
                    "the purchase price is not a number: '6,5'" + PRICE_HINT},
        RefusalCase{"CommaInAGroupOfTwo", "25,00\n100\n", 1,
                    "the purchase price is not a number: '25,00'" + PRICE_HINT},
        RefusalCase{"CommaInAGroupOfFour", "1,2345\n100\n", 1,
                    "the purchase price is not a number: '1,2345'" + PRICE_HINT},
        RefusalCase{"CommaAfterFourDigits", "1234,567\n100\n", 1,
                    "the purchase price is not a number: '1234,567'" + PRICE_HINT},
        RefusalCase{"CommaAfterThePoint", "1.234,567\n100\n", 1,
                    "the purchase price is not a number: '1.234,567'" + PRICE_HINT},
        RefusalCase{"CommaFirst", ",250\n100\n", 1,
                    "the purchase price is not a number: ',250'" + PRICE_HINT},
        RefusalCase{"CommaLast", "250,\n100\n", 1,
                    "the purchase price is not a number: '250,'" + PRICE_HINT},
        RefusalCase{"PercentPrice", "20%\n", 1,
                    "the purchase price is not a number: '20%'" + PRICE_HINT},
        RefusalCase{"PercentAlone", "900\n%\n", 2,
                    "the down payment is not a number: '%'" + DOWN_HINT},
        RefusalCase{"PercentDownOverAHundred", "900\n100.5%\n", 2,
                    "the down payment '100.5%' is more than the purchase price '900'"},
        RefusalCase{"NegativePercentDown", "900\n-5 %\n", 2,
                    "the down payment is negative: '-5 %'"},
        RefusalCase{"YearsNotWholeMonths", "900\n100\n12\n30.1\n", 4,
                    "the number of years is not a whole number of months: '30.1'" + YEARS_HINT},
        RefusalCase{"YearsATwelfthOff", "900\n100\n12\n2.333\n", 4,
                    "the number of years is not a whole number of months: '2.333'" + YEARS_HINT},
        RefusalCase{"MonthsWithAFraction", "900\n100\n12\n6.5m\n", 4,
                    "the number of years is not a number: '6.5m'" + YEARS_HINT},
        RefusalCase{"ZeroMonths", "900\n100\n12\n0m\n", 4,
                    "the number of months must be from 1 to 2147483647: '0m'"},
        RefusalCase{"MonthsBeyondInt", "900\n100\n12\n2147483648m\n", 4,
                    "the number of months must be from 1 to 2147483647: '2147483648m'"},
        RefusalCase{"TwoPoints", "12.5.3\n1\n1\n1\n", 1,
                    "the purchase price is not a number: '12.5.3'" + PRICE_HINT},
        RefusalCase{"ASum", "100+20\n1\n1\n", 1,
                    "the purchase price is not a number: '100+20'" + PRICE_HINT},
        RefusalCase{"ControlByteShownAsQuestionMark", "12\x01x\xe2\x82\xac\n", 1,
                    "the purchase price is not a number: '12?x???"
                    "'" +
                        PRICE_HINT},
        // the NUL was taken inside the word: it shows, it does not vanish
        RefusalCase{"NulInsideAWord", std::string("in\0x\n", 5), 1,
                    "the purchase price is not a number: 'in?x'" + PRICE_HINT},
        RefusalCase{"FortyCharactersQuotedWhole", std::string(40, 'q') + "\n", 1,
                    "the purchase price is not a number: '" + std::string(40, 'q') + "'" +
                        PRICE_HINT},
        RefusalCase{"LongReplyCutAtForty", std::string(39, '9') + "xyz and more\n", 1,
                    "the purchase price is not a number: '" + std::string(39, '9') + "x...'" +
                        PRICE_HINT},
        RefusalCase{"LoneSign", "-\n", 1, "the purchase price is not a number: '-'" + PRICE_HINT},
        RefusalCase{"NanPrice", "nan\n", 1,
                    "the purchase price is not a number: 'nan'" + PRICE_HINT},
        RefusalCase{"InfinitePrice", "inf\n", 1, "the purchase price is out of range: 'inf'"},
        RefusalCase{"PriceBeyondDouble", "1e999\n", 1,
                    "the purchase price is out of range: '1e999'"},
        RefusalCase{"PriceBelowTheLeastDouble", "1e-400\n", 1,
                    "the purchase price is out of range: '1e-400'"},
        RefusalCase{"NegativePrice", "-100\n", 1, "the purchase price is negative: '-100'"},
        RefusalCase{"NegativePriceQuotedAsTyped", "-0.001\n", 1,
                    "the purchase price is negative: '-0.001'"},
        RefusalCase{"EndBeforeDownPayment", "900\n", 2, "no down payment: end of input"},
        RefusalCase{"DownPaymentNotANumber", "900\n5O\n", 2,
                    "the down payment is not a number: '5O'" + DOWN_HINT},
        RefusalCase{"NegativeDownPayment", "900\n-5\n", 2, "the down payment is negative: '-5'"},
        RefusalCase{"DownPaymentAbovePrice", "100\n900\n12\n1\n", 2,
                    "the down payment '900' is more than the purchase price '100'"},
        RefusalCase{"DownPaymentJustAbovePrice", "$100\n$100.001\n", 2,
                    "the down payment '$100.001' is more than the purchase price '$100'"},
        RefusalCase{"InfiniteDownPayment", "100\n-inf\n", 2,
                    "the down payment is out of range: '-inf'"},
        RefusalCase{"RateNotANumber", "900\n100\ntwelve\n1\n", 3,
                    "the annual interest rate is not a number: 'twelve'" + RATE_HINT},
        RefusalCase{"DecimalComma", "900\n100\n6,5\n1\n", 3,
                    "the annual interest rate is not a number: '6,5'" + RATE_HINT},
        // the blanks read looking for a '%' stay in the quote
        RefusalCase{"BlanksAfterARateQuoted", "250000 0 6,5 30\n", 3,
                    "the annual interest rate is not a number: '6,5 30'" + RATE_HINT},
        RefusalCase{"TwoPercentSigns", "900\n100\n6.5%%\n1\n", 3,
                    "the annual interest rate is not a number: '6.5%%'" + RATE_HINT},
        RefusalCase{"PercentSignBefore", "900\n100\n%6.5\n1\n", 3,
                    "the annual interest rate is not a number: '%6.5'" + RATE_HINT},
        RefusalCase{"DollarSignOnTheRate", "900\n100\n$6\n1\n", 3,
                    "the annual interest rate is not a number: '$6'" + RATE_HINT},
        RefusalCase{"RateNan", "900\n100\n-nan\n1\n", 3,
                    "the annual interest rate is not a number: '-nan'" + RATE_HINT},
        RefusalCase{"SubnormalRate", "900\n100\n1e-310\n1\n", 3,
                    "the annual interest rate is out of range: '1e-310'"},
        RefusalCase{"EndBeforeRate", "900 100", 3, "no annual interest rate: end of input"},
        RefusalCase{"RateMinus1200", "900\n100\n-1200\n1\n", 3,
                    "the annual interest rate must be above -1200%: '-1200'"},
        RefusalCase{"RateFarBelow", "900\n100\n-5000%\n1\n", 3,
                    "the annual interest rate must be above -1200%: '-5000%'"},
        RefusalCase{"YearsNotANumber", "900\n100\n12\nten years\n", 4,
                    "the number of years is not a number: 'ten years'" + YEARS_HINT},
        RefusalCase{"YearsLoneSign", "900\n100\n12\n-x\n", 4,
                    "the number of years is not a number: '-x'" + YEARS_HINT},
        RefusalCase{"YearsWithAUnit", "900\n100\n12\n30y\n", 4,
                    "the number of years is not a number: '30y'" + YEARS_HINT},
        RefusalCase{"YearsWithAnExponent", "900\n100\n12\n1e1\n", 4,
                    "the number of years is not a number: '1e1'" + YEARS_HINT},
        RefusalCase{"YearsWithADecimalComma", "900\n100\n12\n1,5\n", 4,
                    "the number of years is not a number: '1,5'" + YEARS_HINT},
        RefusalCase{"YearsInHex", "900\n100\n12\n0x1A\n", 4,
                    "the number of years is not a number: '0x1A'" + YEARS_HINT},
        RefusalCase{"YearsWithLettersAfterTheFraction", "900\n100\n12\n2.5abc\n", 4,
                    "the number of years is not a number: '2.5abc'" + YEARS_HINT},
        RefusalCase{"EndBeforeYears", "900\n100\n12\n", 4, "no number of years: end of input"},
        RefusalCase{"ZeroYears", "900\n100\n12\n0\n", 4, YEARS_RANGE + "'0'"},
        RefusalCase{"ZeroYearsAndAFraction", "900\n100\n12\n0.0\n", 4, YEARS_RANGE + "'0.0'"},
        RefusalCase{"NegativeYears", "900\n100\n12\n-3\n", 4, YEARS_RANGE + "'-3'"},
        RefusalCase{"PaymentsBeyondInt", "900\n100\n12\n178956971\n", 4,
                    YEARS_RANGE + "'178956971'"},
        RefusalCase{"YearsBeyondInt", "900\n100\n12\n4294967297\n", 4,
                    YEARS_RANGE + "'4294967297'"},
        RefusalCase{"YearsFarBelowInt", "900\n100\n12\n-99999999999999999999\n", 4,
                    YEARS_RANGE + "'-99999999999999999999'"},
        RefusalCase{"TotalBeyondDouble", "1e308\n0\n1e308\n1\n", 4,
                    "the total cost of this loan is beyond the range of numbers"},
        // The last reply's line holds it alone; so does a terminal's every line.
        RefusalCase{"WordsAfterTheLastReply", "900\n100\n12\n30 years and 6 months\n", 4,
                    "the number of years is not a number: '30 years and 6 months'" + YEARS_HINT},
        RefusalCase{"ThousandsGroupedBySpaces", "250 000 50000 6.5 30\n", 4,
                    "the number of years is not a number: '6.5 30'" + YEARS_HINT},
        RefusalCase{"HexadecimalPrice", "0x10 1 1 1\n", 1,
                    "the purchase price is not a number: '0x10 1 1 1'" + PRICE_HINT},
        RefusalCase{"HexadecimalRate", "900 100 0X1p3 1\n", 3,
                    "the annual interest rate is not a number: '0X1p3 1'" + RATE_HINT},
        RefusalCase{"PercentBeforeTheNextNumber", "900 20 %5 1\n", 2,
                    "the down payment is not a number: '20 %5 1'" + DOWN_HINT}),
    [](const testing::TestParamInfo<RefusalCase>& info) { return info.param.name; });

// 10^17 dollars is 10^19 cents, beyond a 64-bit count; the report is not
// written either.
TEST(MonthlyPayment, ScheduleBeyondSixtyFourBitCentsIsRefused)
{
    // 1e17 dollars is 10^19 cents, and 9e16 over 30 years at 12 % totals past the largest 64-bit
    // count; with -s the run stops after the prompts, while without it the same replies are
    // reported.
    for (const char* replies : {"1e17\n0\n12\n1\n", "9e16\n0\n12\n30\n"}) {
        Launch launch;
        launch.arguments = {"-s"};
        const RunResult run = runCalculator(replies, launch);
        EXPECT_EQ(run.out, promptsUpTo(4) + "\n") << replies;
        EXPECT_EQ(run.err, "monthly_payment: the payment schedule of this loan needs amounts "
                           "beyond 92233720368547758.07\n")
            << replies;
        EXPECT_EQ(run.status, 1) << replies;
        // without the schedule the same loan is reported
        EXPECT_EQ(runCalculator(replies).status, 0) << replies;
    }
}

// The first row at the longest term: 1000.00 at 1 % a month pays 10.00, all of it interest, with
// the spacing this schedule's rows are printed with.
const char* const PLAIN_FIRST_ROW =
    "\n         1           10.00           10.00       0.00  1000.00\n";

// `monthly_payment -s | head` on the longest term: 2147483640 rows, of which
// the reader takes a few. The run must end as soon as its writes fail.
void readFewRowsOfTheLongestSchedule(bool ignoreSigpipe, const char* option, const char* firstRow,
                                     int& status, std::string& err)
{
    int toProgram[2];
    int fromProgram[2];
    ASSERT_EQ(pipe(toProgram), 0);
    ASSERT_EQ(pipe(fromProgram), 0);
    // stderr goes to a file, so what the program writes there is kept whatever happens to its
    // stdout.
    std::FILE* errors = scratchFile();
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        // The default disposition lets a write to the closed pipe kill the program; ignoring it
        // turns the write into an EPIPE error.
        std::signal(SIGPIPE, ignoreSigpipe ? SIG_IGN : SIG_DFL);  // kept across exec
        dup2(toProgram[0], STDIN_FILENO);
        dup2(fromProgram[1], STDOUT_FILENO);
        dup2(fileno(errors), STDERR_FILENO);
        close(toProgram[1]);
        close(fromProgram[0]);
        // One option and no operands: the four replies come on stdin, 1000 at 12 % over 178956970
        // years.
        execl(MONTHLY_PAYMENT_PATH, MONTHLY_PAYMENT_PATH, option, static_cast<char*>(nullptr));
        _exit(127);
    }
    close(toProgram[0]);
    close(fromProgram[1]);
    const std::string replies = "1000\n0\n12\n178956970\n";
    ASSERT_EQ(write(toProgram[1], replies.data(), replies.size()),
              static_cast<ssize_t>(replies.size()));
    close(toProgram[1]);
    std::string shown;
    char block[4096];
    // Reads until 100000 bytes have arrived, waiting up to ten seconds for each block; the rows
    // must stream, not wait for the whole schedule.
    while (shown.size() < 100000) {
        pollfd ready{fromProgram[0], POLLIN, 0};
        ASSERT_EQ(poll(&ready, 1, 10000), 1) << "no rows after " << shown.size() << " bytes";
        const ssize_t got = read(fromProgram[0], block, sizeof block);
        ASSERT_GT(got, 0);
        shown.append(block, static_cast<std::size_t>(got));
    }
    // Closing the read end leaves the program writing to a pipe with no reader.
    close(fromProgram[0]);
    EXPECT_NE(shown.find(firstRow), std::string::npos);
    // Ten seconds at most, for a schedule that would take hours to write.
    status = waitAWhile(child);
    ASSERT_NE(status, -1) << "still writing after its reader left";
    err = contents(errors);
}

TEST(MonthlyPayment, ScheduleStopsWhenItsReaderLeaves)
{
    int status = 0;
    std::string err;
    // With SIGPIPE at its default the program is killed by it and writes nothing to stderr.
    readFewRowsOfTheLongestSchedule(false, "-s", PLAIN_FIRST_ROW, status, err);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGPIPE);
    EXPECT_EQ(err, "");
}

// An extra payment breaks the schedule into runs of another shape; the
// widths still come at once and the rows stream.
TEST(MonthlyPayment, ScheduleWithExtrasStreams)
{
    int status = 0;
    std::string err;
    // An extra at payment 2000000000, near the end, adds an Extra column, 0.00 in the first row.
    readFewRowsOfTheLongestSchedule(
        false, "--extra=5@2000000000",
        "\n         1           10.00   0.00           10.00       0.00  1000.00\n", status, err);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGPIPE);
    EXPECT_EQ(err, "");
}

TEST(MonthlyPayment, ScheduleWithSigpipeIgnoredIsAWriteError)
{
    int status = 0;
    std::string err;
    readFewRowsOfTheLongestSchedule(true, "-s", PLAIN_FIRST_ROW, status, err);
    // With SIGPIPE ignored the write fails with EPIPE, and the program exits 1 with a write error.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1);
    EXPECT_EQ(err, "monthly_payment: write error: Broken pipe\n");
}

TEST(MonthlyPayment, ReadErrorIsNotEndOfInput)
{
    Launch launch;
    // stdin opened on the root directory: the first prompt is written, the read fails with EISDIR,
    // and that is reported rather than taken as the end of input.
    launch.kind = Stdin::Directory;
    const RunResult run = runCalculator("", launch);
    EXPECT_EQ(run.out, promptsUpTo(1) + "\n");
    EXPECT_EQ(run.err, "monthly_payment: read error: Is a directory\n");
    EXPECT_EQ(run.status, 1);
}

// How stdin is given and the replies on it; every case writes to /dev/full.
struct WriteErrorCase {
    const char* name;
    Stdin input;
    std::string replies;
};

class FullDisk : public testing::TestWithParam<WriteErrorCase> {};

// The reason is the failed write's, whatever the reads did to errno after.
TEST_P(FullDisk, IsAWriteErrorAtTheFirstPrompt)
{
    Launch launch;
    launch.kind = GetParam().input;
    launch.stdoutPath = "/dev/full";
    // Whether the input ends, fails to read, holds a refused reply or makes an accepted run, the
    // first prompt's write failed before, and that is the reason reported.
    const RunResult run = runCalculator(GetParam().replies, launch);
    EXPECT_EQ(run.err, "monthly_payment: write error: No space left on device\n");
    EXPECT_EQ(run.status, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Table, FullDisk,
    testing::Values(WriteErrorCase{"EndOfInput", Stdin::Pipe, ""},
                    WriteErrorCase{"StdinADirectory", Stdin::Directory, ""},
                    WriteErrorCase{"ReplyOutOfRange", Stdin::Pipe, "1e999\n"},
                    WriteErrorCase{"AcceptedRun", Stdin::Pipe, "900\n100\n12\n1\n"}),
    [](const testing::TestParamInfo<WriteErrorCase>& info) { return info.param.name; });

// A prompt nobody can see is not answered: the run stops there, though
// stdin stays open and would give replies.
TEST(MonthlyPayment, UnwritablePromptStopsWithoutReading)
{
    // Closed stdout fails with EBADF, a pipe without a reader with EPIPE; stdin holds a reply and
    // stays open, so the run can end only because the write failed.
    const std::pair<Stdout, const char*> cases[] = {
        {Stdout::Closed, "monthly_payment: write error: Bad file descriptor\n"},
        {Stdout::PipeWithoutReader, "monthly_payment: write error: Broken pipe\n"}};
    for (const auto& [kind, error] : cases) {
        Launch launch;
        launch.stdoutKind = kind;
        launch.holdStdinOpen = true;
        const RunResult run = runCalculator("900\n", launch);
        EXPECT_EQ(run.err, error);
        EXPECT_EQ(run.status, 1);
    }
}

// The prompts fit under the limit, the report does not: only the flush at
// exit can notice.
TEST(MonthlyPayment, ReportThatCannotBeWrittenIsAWriteError)
{
    Launch launch;
    // The limit is the prompts plus 10 bytes, so stdout holds them, then a newline and Calculati,
    // and the rest of the report fails with EFBIG.
    launch.fileSizeLimit = promptsUpTo(4).size() + 10;
    const RunResult run = runCalculator("900\n100\n12\n1\n", launch);
    EXPECT_EQ(run.out, promptsUpTo(4) + "\nCalculati");
    EXPECT_EQ(run.err, "monthly_payment: write error: File too large\n");
    EXPECT_EQ(run.status, 1);
}

// Wherever stdout gives out, at every byte of an accepted run with and
// without its schedule, the run fails and says why; it never passes.
TEST(MonthlyPayment, OutputFailingAtAnyByteIsAWriteError)
{
    for (const bool withSchedule : {false, true}) {
        Launch launch;
        if (withSchedule) {
            launch.arguments = {"-s"};
        }
        const std::string replies = "900\n100\n12\n1\n";
        // A first run without a limit gives the whole output to cut.
        const std::string whole = runCalculator(replies, launch).out;
        ASSERT_GT(whole.size(), 500U);
        // One run for each limit from 0 to one short of the whole: stdout must be exactly that
        // prefix, with the write error and exit 1.
        for (std::size_t limit = 0; limit < whole.size(); ++limit) {
            launch.fileSizeLimit = limit;
            const RunResult run = runCalculator(replies, launch);
            ASSERT_EQ(run.out, whole.substr(0, limit)) << "limit " << limit;
            ASSERT_EQ(run.err, "monthly_payment: write error: File too large\n")
                << "limit " << limit;
            ASSERT_EQ(run.status, 1) << "limit " << limit;
        }
        // A limit of exactly the output's size lets every byte through, and the run passes.
        launch.fileSizeLimit = whole.size();
        EXPECT_EQ(runCalculator(replies, launch).status, 0);
    }
}

// Each prompt must reach a piped stdout while the program waits for its
// reply, as it does for `monthly_payment | tee log`.
TEST(MonthlyPayment, EachPromptShowsBeforeItsReplyIsRead)
{
    int toProgram[2];
    int fromProgram[2];
    ASSERT_EQ(pipe(toProgram), 0);
    ASSERT_EQ(pipe(fromProgram), 0);
    // No temporary files: two pipes, kept open by the test, so it can answer each prompt after
    // seeing it.
    const pid_t child = fork();
    if (child == 0) {
        dup2(toProgram[0], STDIN_FILENO);
        dup2(fromProgram[1], STDOUT_FILENO);
        close(toProgram[1]);
        close(fromProgram[0]);
        execl(MONTHLY_PAYMENT_PATH, MONTHLY_PAYMENT_PATH, static_cast<char*>(nullptr));
        _exit(127);
    }
    close(toProgram[0]);
    close(fromProgram[1]);
    // Ignored in the test process, so a write to a program that already exited returns an error
    // instead of ending the test.
    std::signal(SIGPIPE, SIG_IGN);
    const char* const replies[] = {"900\n", "100\n", "12\n", "1\n"};
    std::string shown;
    for (int i = 0; i < 4; ++i) {
        const std::string expected = promptsUpTo(i + 1);
        // Read what the program shows, without replying, until the prompt is there.
        while (shown.size() < expected.size()) {
            pollfd ready{fromProgram[0], POLLIN, 0};
            // A prompt still held in the program's buffer would not arrive, and poll gives up
            // after five seconds.
            ASSERT_EQ(poll(&ready, 1, 5000), 1) << "no prompt " << i + 1 << " after " << shown;
            char block[512];
            const ssize_t got = read(fromProgram[0], block, sizeof block);
            ASSERT_GT(got, 0);
            shown.append(block, static_cast<std::size_t>(got));
        }
        // Exactly the prompts so far: a later prompt written before its reply would show up here.
        ASSERT_EQ(shown, expected);
        ASSERT_EQ(write(toProgram[1], replies[i], std::strlen(replies[i])),
                  static_cast<ssize_t>(std::strlen(replies[i])));
    }
    // After the last reply stdin is closed, and the rest is read until the program closes stdout.
    close(toProgram[1]);
    char block[512];
    ssize_t got = 0;
    while ((got = read(fromProgram[0], block, sizeof block)) > 0) {
        shown.append(block, static_cast<std::size_t>(got));
    }
    close(fromProgram[0]);
    int status = 0;
    // This wait has no time limit, unlike waitAWhile.
    waitpid(child, &status, 0);
    EXPECT_EQ(shown, fullOutput({"800.00", "100.00", "12.00", "12", "71.08", "52.95", "852.95",
                                 "952.95"}));
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

}  // namespace
