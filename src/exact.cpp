// SPDX-License-Identifier: MIT
// Loads the exact-arithmetic module on first use and hands it the amounts.
#include "exact.h"

#include "exact_module.h"

#include <cstring>
#include <dlfcn.h>

namespace {

using AnnuityCents = int (*)(const char*, const char*, int, int, const char*, const char*, char*,
                             std::size_t);
using DifferenceCents = int (*)(const char*, const char*, char*, std::size_t);

// Enough for the cents of any amount within a double's range, and more.
const std::size_t CENTS_TEXT_LIMIT = 1024;

// Where the module lies, relative to the program: where it is installed,
// or beside the program in its build tree.
const char* const MODULE_PATHS[] = {"$ORIGIN/" MONTHLY_PAYMENT_EXACT_MODULE_DIR
                                    "/" MONTHLY_PAYMENT_EXACT_MODULE,
                                    "$ORIGIN/" MONTHLY_PAYMENT_EXACT_MODULE};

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
    for (const char* path : MODULE_PATHS) {
        if (annuity != nullptr && difference != nullptr) {
            break;
        }
        void* handle = dlopen(path, RTLD_NOW | RTLD_LOCAL);
        if (handle == nullptr) {
            const char* reason = dlerror();
            std::strncpy(loaded.failure, reason != nullptr ? reason : path,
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
                                     decimalText(amount.annualRate).c_str(),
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
