// SPDX-License-Identifier: MIT
// What the exact-arithmetic module offers, in plain C types so that it can
// be loaded on first use: a run that never needs it loads neither GMP nor
// MPFR. Decimals are texts as decimalText writes them ("-2675e-3"), whole
// cents an optional '-' and digits. Each function writes its cents into
// text (size bytes, the NUL included) and returns 0 when they do not fit.
#ifndef MONTHLY_PAYMENT_EXACT_MODULE_H
#define MONTHLY_PAYMENT_EXACT_MODULE_H

#include <cstddef>

extern "C" {

// multiple * principal * h + addedCents + 100 * addedDollars, h the annuity
// payment per unit of principal at annualRate / (100 * paymentsPerYear)
// over n payments, to the cent, halves away from zero.
int monthly_payment_annuity_cents(const char* principalCents, const char* annualRate,
                                  int paymentsPerYear, int numberOfPayments, int multiple,
                                  const char* addedCents, const char* addedDollars, char* text,
                                  std::size_t size);

// a - b to the cent, halves away from zero.
int monthly_payment_difference_cents(const char* a, const char* b, char* text, std::size_t size);

// The sign (-1, 0 or 1) of the present value at the rate i per payment of
// count - 1 payments of `payment` cents and a last one of `lastPayment`,
// less `amount` cents: payment (1 - v^(count - 1)) / i + lastPayment v^count
// - amount, v = 1 / (1 + i), i = annualRate / (100 * paymentsPerYear), not
// 0 and above -1. MONTHLY_PAYMENT_UNDECIDED where, over a term too long to
// raise 1 + i to its power, the value's terms agree to 65,536 bits.
int monthly_payment_present_value_sign(const char* annualRate, int paymentsPerYear, int count,
                                       const char* payment, const char* lastPayment,
                                       const char* amount);
}

#define MONTHLY_PAYMENT_EXACT_MODULE "monthly_payment_exact.so"
#define MONTHLY_PAYMENT_UNDECIDED 2

#endif
