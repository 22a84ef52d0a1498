// SPDX-License-Identifier: MIT
// What the program says of its own use: --help, --version, and a command
// line it cannot take.
#ifndef MONTHLY_PAYMENT_HELP_H
#define MONTHLY_PAYMENT_HELP_H

#include "refusal.h"

void printUsage();
void printVersion();
// The usage error on standard error, then where to read more.
void printUsageError(const Refusal& refusal);

#endif
