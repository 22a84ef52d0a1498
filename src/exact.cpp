// SPDX-License-Identifier: MIT
// Loads the exact-arithmetic module on first use and hands it the amounts.
#include "exact.h"

#include "exact_module.h"

#include "exact_module_size.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <string>
#include <sys/auxv.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using AnnuityCents = int (*)(const char*, const char*, int, int, int, const char*, const char*,
                             char*, std::size_t);
using DifferenceCents = int (*)(const char*, const char*, char*, std::size_t);
using PresentValueSign = int (*)(const char*, int, int, const char*, const char*, const char*);

// Enough for the cents of any amount within a double's range, and more.
const std::size_t CENTS_TEXT_LIMIT = 1024;

// The program's own path, as it was started: no /proc needed.
std::string programPath()
{
    // The kernel hands the path as an address in the auxiliary vector.
    // NOLINTNEXTLINE(performance-no-int-to-ptr)
    const auto* const started = reinterpret_cast<const char*>(getauxval(AT_EXECFN));
    char resolved[PATH_MAX];
    return started != nullptr && realpath(started, resolved) != nullptr ? resolved : "";
}

// Where the module is loaded from: beside the program in its build tree,
// else only where it was installed, both absolute and fixed at build time,
// so no copy of the program looks in a place others may write to.
std::string modulePath()
{
    const std::string program = programPath();
    const std::string directory = program.substr(0, program.rfind('/'));
    return directory == MONTHLY_PAYMENT_BUILD_DIR ? MONTHLY_PAYMENT_BUILD_DIR
               "/" MONTHLY_PAYMENT_EXACT_MODULE
                                                  : MONTHLY_PAYMENT_INSTALLED_MODULE;
}

// What is wrong with loading the file at `path` (empty when nothing is):
// it must be a regular file of the size the build made, owned by root or
// the user, neither it nor its directory writable by group or others, as
// sshd asks of its keys. Opened without following a link and without
// waiting, so a FIFO cannot hang the run.
std::string unsafeModule(const std::string& path)
{
    const int file = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (file < 0) {
        return std::strerror(errno);
    }
    struct stat status {};
    const bool known = fstat(file, &status) == 0;
    close(file);
    const mode_t othersWrite = S_IWGRP | S_IWOTH;
    if (!known || !S_ISREG(status.st_mode)) {
        return "not a regular file";
    }
    if (status.st_size != MONTHLY_PAYMENT_EXACT_MODULE_SIZE) {
        return "of " + std::to_string(status.st_size) + " bytes, not the " +
               std::to_string(MONTHLY_PAYMENT_EXACT_MODULE_SIZE) + " it was built with";
    }
    if (status.st_uid != 0 && status.st_uid != getuid()) {
        return "owned by another user";
    }
    if ((status.st_mode & othersWrite) != 0) {
        return "writable by others";
    }
    const std::string directory = path.substr(0, path.rfind('/'));
    struct stat place {};
    if (stat(directory.c_str(), &place) != 0 || (place.st_mode & othersWrite) != 0) {
        return "its directory " + directory + " is writable by others";
    }
    return "";
}

struct Module {
    AnnuityCents annuity = nullptr;
    DifferenceCents difference = nullptr;
    PresentValueSign presentValue = nullptr;
    char failure[CENTS_TEXT_LIMIT] = "";
};

void* find(void* handle, const char* name)
{
    return dlsym(handle, name);
}

Module load()
{
    Module loaded;
    // A program that links the module whole (the tests and fuzzers) has it
    // already.
    void* annuity = find(RTLD_DEFAULT, "monthly_payment_annuity_cents");
    void* difference = find(RTLD_DEFAULT, "monthly_payment_difference_cents");
    void* presentValue = find(RTLD_DEFAULT, "monthly_payment_present_value_sign");
    if (annuity == nullptr || difference == nullptr || presentValue == nullptr) {
        const std::string path = modulePath();
        std::string failure = unsafeModule(path);
        void* handle = failure.empty() ? dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL) : nullptr;
        if (handle != nullptr) {
            annuity = find(handle, "monthly_payment_annuity_cents");
            difference = find(handle, "monthly_payment_difference_cents");
            presentValue = find(handle, "monthly_payment_present_value_sign");
        } else if (failure.empty()) {
            const char* reason = dlerror();
            failure = reason != nullptr ? reason : "cannot be loaded";
        }
        if (annuity == nullptr || difference == nullptr || presentValue == nullptr) {
            failure = path + ": " + (failure.empty() ? "not the exact arithmetic" : failure);
            std::strncpy(loaded.failure, failure.c_str(), sizeof loaded.failure - 1);
        }
    }
    loaded.annuity = reinterpret_cast<AnnuityCents>(annuity);
    loaded.difference = reinterpret_cast<DifferenceCents>(difference);
    loaded.presentValue = reinterpret_cast<PresentValueSign>(presentValue);
    return loaded;
}

const Module& module()
{
    static const Module once = load();
    return once;
}

bool amountOf(int written, const char* text, Amount& rounded)
{
    if (written != 0) {
        rounded = Amount::ofDigits(text);
    }
    return written != 0;
}

}  // namespace

namespace {

long long roundingsSoFar = 0;

}  // namespace

long long exactRoundings()
{
    return roundingsSoFar;
}

bool roundExactly(const AnnuityAmount& amount, Amount& rounded)
{
    ++roundingsSoFar;
    if (module().annuity == nullptr) {
        return false;
    }
    char text[CENTS_TEXT_LIMIT];
    return amountOf(module().annuity(amount.principal.digits().c_str(),
                                     decimalText(amount.annualRate).c_str(), amount.paymentsPerYear,
                                     amount.numberOfPayments, amount.multiple,
                                     amount.addedCents.digits().c_str(),
                                     decimalText(amount.addedDollars).c_str(), text, sizeof text),
                    text, rounded);
}

bool exactDifference(const Decimal& a, const Decimal& b, Amount& rounded)
{
    if (module().difference == nullptr) {
        return false;
    }
    char text[CENTS_TEXT_LIMIT];
    return amountOf(
        module().difference(decimalText(a).c_str(), decimalText(b).c_str(), text, sizeof text),
        text, rounded);
}

const char* exactArithmeticFailure()
{
    return module().failure[0] != '\0' ? module().failure : "amount beyond the module's reach";
}

static_assert(UNDECIDED_SIGN == MONTHLY_PAYMENT_UNDECIDED);

bool presentValueSign(const Decimal& annualRate, int paymentsPerYear, int count, Cents payment,
                      Cents lastPayment, Cents amount, int& sign)
{
    if (module().presentValue == nullptr) {
        return false;
    }
    sign = module().presentValue(
        decimalText(annualRate).c_str(), paymentsPerYear, count, std::to_string(payment).c_str(),
        std::to_string(lastPayment).c_str(), std::to_string(amount).c_str());
    return true;
}
