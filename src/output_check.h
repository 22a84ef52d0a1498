// SPDX-License-Identifier: MIT
// What happened to standard output: a write that failed must not pass as
// success.
#ifndef MONTHLY_PAYMENT_OUTPUT_CHECK_H
#define MONTHLY_PAYMENT_OUTPUT_CHECK_H

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// Keeps the errno of the first write that failed, caught before anything
// else can change errno.
class OutputCheck {
public:
    bool failed()
    {
        if (error_ == 0 && std::ferror(stdout) != 0) {
            error_ = errno != 0 ? errno : EIO;
        }
        return error_ != 0;
    }

    // Flushes; false once a write has failed.
    bool flushed()
    {
        if (std::fflush(stdout) != 0 && error_ == 0) {
            error_ = errno;
        }
        return !failed();
    }

    // Bytes lost on a full disk or a closed pipe fail the run.
    int finish(int status)
    {
        if (!flushed()) {
            std::fprintf(stderr, "monthly_payment: write error: %s\n", std::strerror(error_));
            return EXIT_FAILURE;
        }
        return status;
    }

private:
    int error_ = 0;
};

#endif
