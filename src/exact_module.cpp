// SPDX-License-Identifier: MIT
#include "exact_module.h"
#include "loan.h"

#include <gmp.h>
#include <mpfr.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <malloc.h>

namespace {

const int DECIMAL_BASE = 10;
// Precision of the first interval, in bits: above long double's.
const mpfr_prec_t FIRST_PRECISION = 128;
// Powers of at most this many bits are worked out whole, in a few
// hundredths of a second; beyond, logarithms decide, up to the last
// precision.
const std::size_t EXACT_POWER_BITS = std::size_t{1} << 22;
const mpfr_prec_t LAST_PRECISION = mpfr_prec_t{1} << 16;
// A decimal's digits: fewer than 18, as a double's shortest text has.
const std::size_t DIGITS_LIMIT = 32;

}  // namespace

// The C library's own allocator, under the names no sanitizer takes over:
// glibc's, declared here as glibc exports them.
// NOLINTBEGIN(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp)
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_realloc(void* block, std::size_t size);
void __libc_free(void* block);
}
// NOLINTEND(bugprone-reserved-identifier,cert-dcl37-c,cert-dcl51-cpp)

namespace {

// GMP's numbers come from the C library's allocator, which gives what a
// computation frees back to the system when it is done (see
// FreeCachesOnReturn), even in a build whose sanitizer would keep every
// size of block it ever freed; GMP's code is not instrumented anyway.
void* allocateNumber(std::size_t size)
{
    void* const block = __libc_malloc(size);
    // As GMP's own allocation does, a number that cannot be had ends the run.
    if (block == nullptr) {
        std::abort();
    }
    return block;
}

void* reallocateNumber(void* block, std::size_t /*oldSize*/, std::size_t newSize)
{
    void* const moved = __libc_realloc(block, newSize);
    if (moved == nullptr) {
        std::abort();
    }
    return moved;
}

void freeNumber(void* block, std::size_t /*size*/)
{
    __libc_free(block);
}

// Set up before the first number, however the module is reached.
const bool NUMBERS_FROM_THE_C_LIBRARY =
    (mp_set_memory_functions(allocateNumber, reallocateNumber, freeNumber), true);

// After each computation, the constants MPFR caches are freed and the
// memory the numbers took is given back.
struct FreeCachesOnReturn {
    FreeCachesOnReturn() = default;
    ~FreeCachesOnReturn()
    {
        mpfr_free_cache();
        malloc_trim(0);
    }
    FreeCachesOnReturn(const FreeCachesOnReturn&) = delete;
    FreeCachesOnReturn& operator=(const FreeCachesOnReturn&) = delete;
};

// Owners of the library's values, cleared on every path out.
struct Integer {
    mpz_t z;
    Integer() { mpz_init(z); }
    ~Integer() { mpz_clear(z); }
    Integer(const Integer&) = delete;
    Integer& operator=(const Integer&) = delete;
};

struct Rational {
    mpq_t q;
    Rational() { mpq_init(q); }
    ~Rational() { mpq_clear(q); }
    Rational(const Rational&) = delete;
    Rational& operator=(const Rational&) = delete;
};

struct Real {
    mpfr_t x;
    explicit Real(mpfr_prec_t precision) { mpfr_init2(x, precision); }
    ~Real() { mpfr_clear(x); }
    Real(const Real&) = delete;
    Real& operator=(const Real&) = delete;
};

// A decimal as decimalText writes it, or whole digits, times 10^shift, in
// lowest terms.
void setDecimal(mpq_t q, const char* text, int shift)
{
    const char* const mark = std::strchr(text, 'e');
    long exponent = shift;
    if (mark == nullptr) {
        mpz_set_str(mpq_numref(q), text, DECIMAL_BASE);
    } else {
        char mantissa[DIGITS_LIMIT] = {};
        const auto digits = static_cast<std::size_t>(mark - text);
        std::memcpy(mantissa, text, digits < sizeof mantissa ? digits : sizeof mantissa - 1);
        mpz_set_str(mpq_numref(q), mantissa, DECIMAL_BASE);
        exponent += std::strtol(mark + 1, nullptr, DECIMAL_BASE);
    }
    Integer power;
    mpz_ui_pow_ui(power.z, DECIMAL_BASE,
                  static_cast<unsigned long>(exponent < 0 ? -exponent : exponent));
    if (exponent < 0) {
        mpz_set(mpq_denref(q), power.z);
    } else {
        mpz_mul(mpq_numref(q), mpq_numref(q), power.z);
        mpz_set_ui(mpq_denref(q), 1);
    }
    mpq_canonicalize(q);
}

// The rate per payment, annualRate / (100 * paymentsPerYear), in lowest
// terms.
void setPeriodRate(mpq_t rate, const char* annualRate, int paymentsPerYear)
{
    setDecimal(rate, annualRate, 0);
    mpz_mul_ui(mpq_denref(rate), mpq_denref(rate),
               static_cast<unsigned long>(PERCENT) * static_cast<unsigned long>(paymentsPerYear));
    mpq_canonicalize(rate);
}

// Writes z's digits into text; 0 when they do not fit.
int writeCents(const mpz_t z, char* text, std::size_t size)
{
    if (mpz_sizeinbase(z, DECIMAL_BASE) + 2 > size) {
        return 0;
    }
    mpz_get_str(text, DECIMAL_BASE, z);
    return 1;
}

// numerator / denominator (above 0) to the nearest integer, halves away
// from zero.
void roundQuotient(mpz_t rounded, const mpz_t numerator, const mpz_t denominator)
{
    Integer twice;
    mpz_abs(rounded, numerator);
    mpz_mul_2exp(rounded, rounded, 1);
    mpz_add(rounded, rounded, denominator);
    mpz_mul_2exp(twice.z, denominator, 1);
    mpz_tdiv_q(rounded, rounded, twice.z);
    if (mpz_sgn(numerator) < 0) {
        mpz_neg(rounded, rounded);
    }
}

void roundRational(mpz_t rounded, const mpq_t q)
{
    roundQuotient(rounded, mpq_numref(q), mpq_denref(q));
}

// What the payment per unit of principal, r g / (g - 1) with g = (1 + r)^n,
// adds to a part kept exact: at r > 0 the payment is r + r / (g - 1), the
// interest r exact and r / (g - 1) the share of principal, which shrinks
// as r grows; at r < 0 it is all of r g / (g - 1), which grows with r.
// Either share is positive, and is computed at the point r rounded down
// when `lower`, else up: each step rounds the way that moves the result so.
void varyingShare(mpfr_t share, const mpfr_t r, int numberOfPayments, bool lower)
{
    const bool growing = mpfr_sgn(r) > 0;
    // The denominator's magnitude moves with log1p(r) when growing (g - 1)
    // and against it when shrinking (1 / g - 1).
    const mpfr_rnd_t logRound = growing == lower ? MPFR_RNDU : MPFR_RNDD;
    const mpfr_rnd_t growthRound = lower ? MPFR_RNDU : MPFR_RNDD;
    Real y(mpfr_get_prec(share));
    mpfr_log1p(y.x, r, logRound);
    mpfr_mul_ui(y.x, y.x, static_cast<unsigned long>(numberOfPayments), logRound);
    if (!growing) {
        mpfr_neg(y.x, y.x, MPFR_RNDN);  // 1 / g - 1 = expm1(-n log1p(r))
    }
    mpfr_expm1(y.x, y.x, growthRound);
    Real magnitude(mpfr_get_prec(r));
    mpfr_abs(magnitude.x, r, MPFR_RNDN);
    mpfr_div(share, magnitude.x, y.x, lower ? MPFR_RNDD : MPFR_RNDU);
}

// Whether scaledPrincipal times the varying share lies surely below
// 2^-bits. Where |log2 g| >= 1, the share is at most 2 |r| / g (r > 0, as
// g - 1 >= g / 2) or 2 |r| g (r < 0, as 1 - g >= 1 / 2), so its log2 is at
// most 1 + log2(|r| P) - |log2 g|; |log2 g| is bounded below at a low
// precision, log2(|r| P) above by the bits of its numerator and
// denominator. Costs the same at any n.
bool shareBelow(const mpq_t rate, int numberOfPayments, const mpz_t scaledPrincipal,
                std::size_t bits)
{
    const mpfr_prec_t low = 64;
    const bool growing = mpq_sgn(rate) > 0;
    Real r(low);
    Real logGrowth(low);
    Real log2(low);
    // |log1p(r)| rounded toward zero, then times n, over ln 2 rounded up.
    mpfr_set_q(r.x, rate, growing ? MPFR_RNDD : MPFR_RNDU);
    mpfr_log1p(logGrowth.x, r.x, growing ? MPFR_RNDD : MPFR_RNDU);
    mpfr_abs(logGrowth.x, logGrowth.x, MPFR_RNDN);
    mpfr_mul_ui(logGrowth.x, logGrowth.x, static_cast<unsigned long>(numberOfPayments), MPFR_RNDD);
    mpfr_const_log2(log2.x, MPFR_RNDU);
    mpfr_div(logGrowth.x, logGrowth.x, log2.x, MPFR_RNDD);
    if (mpfr_cmp_ui(logGrowth.x, 1) < 0) {
        return false;
    }
    // |r| P < 2^(numerator bits + principal bits - denominator bits + 1).
    const double magnitudeBits = static_cast<double>(mpz_sizeinbase(mpq_numref(rate), 2)) +
                                 static_cast<double>(mpz_sizeinbase(scaledPrincipal, 2)) -
                                 static_cast<double>(mpz_sizeinbase(mpq_denref(rate), 2)) + 1;
    return 1 + magnitudeBits - mpfr_get_d(logGrowth.x, MPFR_RNDD) < -static_cast<double>(bits);
}

// scaledPrincipal * h + added, as an exact part and a share between bounds
// that narrow as the precision grows, until both ends round to the same
// cent. The bounds are added to the exact part exactly, so a share far
// below a cent needs no more precision than its own digits. Ends wherever
// the value is not a half cent exactly.
void roundByIntervals(mpz_t rounded, const mpq_t rate, int numberOfPayments,
                      const mpz_t scaledPrincipal, const mpq_t added)
{
    const bool growing = mpq_sgn(rate) > 0;
    Rational exact;
    if (growing) {
        mpq_set_z(exact.q, scaledPrincipal);
        mpq_mul(exact.q, exact.q, rate);
    }
    mpq_add(exact.q, exact.q, added);
    // A share below 1 / (2 x the exact part's denominator) cannot carry the
    // exact part across a half cent, which lies at least that far from it
    // unless it is one: then the positive share tips it up. Decided at once
    // however small the share, which no interval could hold in reasonable
    // precision.
    if (shareBelow(rate, numberOfPayments, scaledPrincipal,
                   mpz_sizeinbase(mpq_denref(exact.q), 2) + 1)) {
        if (mpz_cmp_ui(mpq_denref(exact.q), 2) == 0) {
            mpz_add_ui(rounded, mpq_numref(exact.q), 1);
            mpz_fdiv_q_2exp(rounded, rounded, 1);
        } else {
            roundRational(rounded, exact.q);
        }
        return;
    }
    Integer other;
    Rational end;
    for (mpfr_prec_t precision = FIRST_PRECISION;; precision *= 2) {
        mpz_ptr const ends[] = {rounded, other.z};
        for (int which = 0; which < 2; ++which) {
            const bool lower = which == 0;
            // The share of principal shrinks as a positive rate grows.
            const bool rateUp = growing == lower;
            Real r(precision);
            Real share(precision);
            mpfr_set_q(r.x, rate, rateUp ? MPFR_RNDU : MPFR_RNDD);
            varyingShare(share.x, r.x, numberOfPayments, lower);
            mpfr_mul_z(share.x, share.x, scaledPrincipal, lower ? MPFR_RNDD : MPFR_RNDU);
            mpfr_get_q(end.q, share.x);
            mpq_add(end.q, end.q, exact.q);
            roundRational(ends[which], end.q);
        }
        if (mpz_cmp(rounded, other.z) == 0) {
            return;
        }
    }
}

}  // namespace

int monthly_payment_annuity_cents(const char* principalCents, const char* annualRate,
                                  int paymentsPerYear, int numberOfPayments, int multiple,
                                  const char* addedCents, const char* addedDollars, char* text,
                                  std::size_t size)
{
    const FreeCachesOnReturn freeCaches;
    Rational rate;
    setPeriodRate(rate.q, annualRate, paymentsPerYear);
    Rational added;
    Rational part;
    setDecimal(added.q, addedDollars, 2);
    setDecimal(part.q, addedCents, 0);
    mpq_add(added.q, added.q, part.q);
    Integer scaledPrincipal;
    mpz_set_str(scaledPrincipal.z, principalCents, DECIMAL_BASE);
    mpz_mul_si(scaledPrincipal.z, scaledPrincipal.z, multiple);

    const mpz_srcptr a = mpq_numref(rate.q);
    const mpz_srcptr b = mpq_denref(rate.q);
    const auto n = static_cast<unsigned long>(numberOfPayments);
    Integer rounded;
    if (mpz_sgn(scaledPrincipal.z) == 0) {
        roundRational(rounded.z, added.q);
        return writeCents(rounded.z, text, size);
    }
    if (mpz_sgn(a) == 0) {
        mpq_set_num(part.q, scaledPrincipal.z);
        mpz_set_ui(mpq_denref(part.q), n);
        mpq_canonicalize(part.q);
        mpq_add(part.q, part.q, added.q);
        roundRational(rounded.z, part.q);
        return writeCents(rounded.z, text, size);
    }
    // With r = a / b in lowest terms, h = a (a + b)^n / (b D), where
    // D = (a + b)^n - b^n is prime to a + b and |D| >= 2^(n - 1). A half
    // cent needs D to divide 2 * scaledPrincipal * a * (the denominator of
    // `added`), so for longer terms none can occur and intervals decide.
    Integer bound;
    mpz_mul(bound.z, scaledPrincipal.z, a);
    const std::size_t tieBits =
        mpz_sizeinbase(bound.z, 2) + mpz_sizeinbase(mpq_denref(added.q), 2) + 2;
    if (n > tieBits) {
        roundByIntervals(rounded.z, rate.q, numberOfPayments, scaledPrincipal.z, added.q);
        return writeCents(rounded.z, text, size);
    }
    // The sum as one fraction, never reduced: a gcd of its million-bit terms
    // would cost far more than the rest.
    Integer grown;
    Integer kept;
    mpz_add(grown.z, a, b);
    mpz_pow_ui(grown.z, grown.z, n);
    mpz_pow_ui(kept.z, b, n);
    mpz_sub(kept.z, grown.z, kept.z);
    Integer numerator;
    Integer denominator;
    mpz_mul(numerator.z, a, grown.z);
    mpz_mul(numerator.z, numerator.z, scaledPrincipal.z);
    mpz_mul(denominator.z, b, kept.z);
    mpz_mul(numerator.z, numerator.z, mpq_denref(added.q));
    mpz_addmul(numerator.z, mpq_numref(added.q), denominator.z);
    mpz_mul(denominator.z, denominator.z, mpq_denref(added.q));
    if (mpz_sgn(denominator.z) < 0) {  // D < 0 where the rate is
        mpz_neg(numerator.z, numerator.z);
        mpz_neg(denominator.z, denominator.z);
    }
    roundQuotient(rounded.z, numerator.z, denominator.z);
    return writeCents(rounded.z, text, size);
}

int monthly_payment_present_value_sign(const char* annualRate, int paymentsPerYear, int count,
                                       const char* payment, const char* lastPayment,
                                       const char* amount)
{
    const FreeCachesOnReturn freeCaches;
    // With i = a / b in lowest terms, the value of the payments less the
    // amount, times a b^n (1 + i)^n, is the integer
    //   (a + b)^n x + b^n y,  x = payment b - amount a,
    //                         y = last a - payment (a + b),
    // so the sign needs no fraction reduced.
    Rational i;
    setPeriodRate(i.q, annualRate, paymentsPerYear);
    const mpz_srcptr a = mpq_numref(i.q);
    const mpz_srcptr b = mpq_denref(i.q);
    Integer regular;
    Integer last;
    Integer financed;
    mpz_set_str(regular.z, payment, DECIMAL_BASE);
    mpz_set_str(last.z, lastPayment, DECIMAL_BASE);
    mpz_set_str(financed.z, amount, DECIMAL_BASE);
    const auto n = static_cast<unsigned long>(count);
    Integer grown;  // a + b, then (a + b)^n
    Integer x;
    Integer y;
    mpz_add(grown.z, a, b);
    mpz_mul(y.z, last.z, a);
    mpz_submul(y.z, regular.z, grown.z);
    mpz_mul(x.z, regular.z, b);
    mpz_submul(x.z, financed.z, a);
    const int signOfA = mpz_sgn(a);
    // Terms of one sign, or one of them 0, give theirs.
    if (mpz_sgn(x.z) * mpz_sgn(y.z) >= 0) {
        return (mpz_sgn(x.z) != 0 ? mpz_sgn(x.z) : mpz_sgn(y.z)) * signOfA;
    }
    // Opposite signs: the larger of (a + b)^n |x| and b^n |y| decides.
    const std::size_t powerBits = n * std::max(mpz_sizeinbase(grown.z, 2), mpz_sizeinbase(b, 2));
    if (powerBits <= EXACT_POWER_BITS) {
        Integer value;
        Integer kept;  // b^n
        mpz_pow_ui(kept.z, b, n);
        mpz_mul(value.z, kept.z, y.z);
        mpz_pow_ui(grown.z, grown.z, n);
        mpz_addmul(value.z, grown.z, x.z);
        return mpz_sgn(value.z) * signOfA;
    }
    // Too long a term for the powers: n log1p(i) against log |y| - log |x|,
    // between bounds that narrow as the precision grows. They are never
    // equal here, as then (a + b)^n would divide y and b^n divide x, far
    // smaller, but may lie too close.
    const int signOfX = mpz_sgn(x.z);  // y's is the other
    mpz_abs(x.z, x.z);
    mpz_abs(y.z, y.z);
    for (mpfr_prec_t precision = FIRST_PRECISION; precision <= LAST_PRECISION; precision *= 2) {
        Real growthLow(precision);
        Real growthHigh(precision);
        Real ratioLow(precision);
        Real ratioHigh(precision);
        Real part(precision);
        const auto bound = [&](mpfr_t growth, mpfr_t ratio, mpfr_rnd_t toward, mpfr_rnd_t away) {
            mpfr_set_q(growth, i.q, toward);
            mpfr_log1p(growth, growth, toward);
            mpfr_mul_ui(growth, growth, n, toward);
            mpfr_set_z(ratio, y.z, toward);
            mpfr_log(ratio, ratio, toward);
            mpfr_set_z(part.x, x.z, away);
            mpfr_log(part.x, part.x, away);
            mpfr_sub(ratio, ratio, part.x, toward);
        };
        bound(growthLow.x, ratioLow.x, MPFR_RNDD, MPFR_RNDU);
        bound(growthHigh.x, ratioHigh.x, MPFR_RNDU, MPFR_RNDD);
        if (mpfr_greater_p(growthLow.x, ratioHigh.x) != 0) {  // (a + b)^n |x| the larger
            return signOfX * signOfA;
        }
        if (mpfr_less_p(growthHigh.x, ratioLow.x) != 0) {
            return -signOfX * signOfA;
        }
    }
    return MONTHLY_PAYMENT_UNDECIDED;
}

int monthly_payment_difference_cents(const char* a, const char* b, char* text, std::size_t size)
{
    const FreeCachesOnReturn freeCaches;
    Rational difference;
    Rational subtrahend;
    setDecimal(difference.q, a, 2);
    setDecimal(subtrahend.q, b, 2);
    mpq_sub(difference.q, difference.q, subtrahend.q);
    Integer rounded;
    roundRational(rounded.z, difference.q);
    return writeCents(rounded.z, text, size);
}
