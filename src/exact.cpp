// SPDX-License-Identifier: MIT
// Loads the exact-arithmetic module on first use and hands it the amounts.
#include "exact.h"

#include "exact_module.h"

#include <climits>
#include <cstring>
#include <dlfcn.h>
#include <string>
#include <unistd.h>

namespace {

using AnnuityCents = int (*)(const char*, const char*, int, int, int, const char*, const char*,
                             char*, std::size_t);
using DifferenceCents = int (*)(const char*, const char*, char*, std::size_t);

// Enough for the cents of any amount within a double's range, and more.
const std::size_t CENTS_TEXT_LIMIT = 1024;

// Where the module lies, relative to the program: where it is installed,
// or beside the program in its build tree.
const char* const MODULE_PLACES[] = {"/" MONTHLY_PAYMENT_EXACT_MODULE_DIR "/", "/"};

// The program's directory. dlopen's own $ORIGIN would name the directory
// of whoever calls it, which under a sanitizer is the sanitizer's runtime.
std::string programDirectory()
{
    char path[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0) {
        return "$ORIGIN";
    }
    const std::string program(path, static_cast<std::size_t>(length));
    return program.substr(0, program.rfind('/'));
}

struct Module {
    AnnuityCents annuity = nullptr;
    DifferenceCents difference = nullptr;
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
    const std::string directory = programDirectory();
    for (const char* place : MODULE_PLACES) {
        if (annuity != nullptr && difference != nullptr) {
            break;
        }
        const std::string path = directory + place + MONTHLY_PAYMENT_EXACT_MODULE;
        void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (handle == nullptr) {
            const char* reason = dlerror();
            std::strncpy(loaded.failure, reason != nullptr ? reason : path.c_str(),
                         sizeof loaded.failure - 1);
            continue;
        }
        annuity = find(handle, "monthly_payment_annuity_cents");
        difference = find(handle, "monthly_payment_difference_cents");
    }
    loaded.annuity = reinterpret_cast<AnnuityCents>(annuity);
    loaded.difference = reinterpret_cast<DifferenceCents>(difference);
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

bool roundExactly(const AnnuityAmount& amount, Amount& rounded)
{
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
