// SPDX-License-Identifier: MIT
#include "money.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <gmp.h>

namespace {

__extension__ typedef __int128 Wide;

const int CENTS_PER_UNIT = 100;
const int DECIMAL_BASE = 10;
// Powers of ten up to this one fit a Wide with room for a 17-digit factor.
const int WIDE_SCALE_LIMIT = 20;
const int WIDE_DIVISOR_LIMIT = 38;

Wide powerOfTen(int exponent)
{
    Wide power = 1;
    for (int i = 0; i < exponent; ++i) {
        power *= DECIMAL_BASE;
    }
    return power;
}

Wide signedDigits(const Decimal& value)
{
    const Wide digits = value.digits;
    return value.negative ? -digits : digits;
}

std::string wideText(Wide value)
{
    const bool negative = value < 0;
    std::string reversed;
    do {
        const auto digit = static_cast<int>(value % DECIMAL_BASE);
        reversed += static_cast<char>('0' + (digit < 0 ? -digit : digit));
        value /= DECIMAL_BASE;
    } while (value != 0);
    if (negative) {
        reversed += '-';
    }
    return {reversed.rbegin(), reversed.rend()};
}

// x / divisor, halves away from zero; divisor > 0.
Wide roundedQuotient(Wide x, Wide divisor)
{
    const Wide magnitude = x < 0 ? -x : x;
    Wide quotient = magnitude / divisor;
    if (2 * (magnitude % divisor) >= divisor) {
        ++quotient;
    }
    return x < 0 ? -quotient : quotient;
}

Amount amountOf(Wide cents)
{
    if (cents >= LLONG_MIN && cents <= LLONG_MAX) {
        return Amount(static_cast<Cents>(cents));
    }
    return Amount::ofDigits(wideText(cents));
}

// The same difference where the exponents lie too far apart for a Wide.
Amount wideDifference(const Decimal& a, const Decimal& b, int lowest)
{
    mpz_t x;
    mpz_t y;
    mpz_t scale;
    mpz_inits(x, y, scale, nullptr);
    const Decimal* const terms[] = {&a, &b};
    mpz_t* const scaled[] = {&x, &y};
    for (int i = 0; i < 2; ++i) {
        mpz_ui_pow_ui(scale, DECIMAL_BASE, static_cast<unsigned long>(terms[i]->exponent - lowest));
        mpz_mul_ui(*scaled[i], scale, terms[i]->digits);
        if (terms[i]->negative) {
            mpz_neg(*scaled[i], *scaled[i]);
        }
    }
    mpz_sub(x, x, y);
    // Halves away from zero: (2|x| + d) / 2d, truncated, with x's sign.
    mpz_ui_pow_ui(scale, DECIMAL_BASE, static_cast<unsigned long>(-lowest - 2));
    const int sign = mpz_sgn(x);
    mpz_abs(x, x);
    mpz_mul_2exp(x, x, 1);
    mpz_add(x, x, scale);
    mpz_mul_2exp(scale, scale, 1);
    mpz_tdiv_q(x, x, scale);
    if (sign < 0) {
        mpz_neg(x, x);
    }
    char* text = mpz_get_str(nullptr, DECIMAL_BASE, x);
    const Amount amount = Amount::ofDigits(text);
    void (*release)(void*, std::size_t) = nullptr;
    mp_get_memory_functions(nullptr, nullptr, &release);
    release(text, std::char_traits<char>::length(text) + 1);
    mpz_clears(x, y, scale, nullptr);
    return amount;
}

}  // namespace

Decimal toDecimal(double value)
{
    // Shortest round trip, in the form "d.ddde+xx".
    char text[32];
    const char* const end =
        std::to_chars(text, text + sizeof text, value, std::chars_format::scientific).ptr;
    Decimal decimal{false, 0, 0};
    const char* p = text;
    if (*p == '-') {
        decimal.negative = true;
        ++p;
    }
    int fractionDigits = 0;
    bool afterPoint = false;
    for (; p != end && *p != 'e'; ++p) {
        if (*p == '.') {
            afterPoint = true;
            continue;
        }
        decimal.digits = decimal.digits * DECIMAL_BASE + static_cast<unsigned>(*p - '0');
        fractionDigits += afterPoint ? 1 : 0;
    }
    int exponent = 0;
    if (p != end) {
        ++p;
        p += *p == '+' ? 1 : 0;
        std::from_chars(p, end, exponent);
    }
    decimal.exponent = exponent - fractionDigits;
    if (decimal.digits == 0) {
        decimal = Decimal{false, 0, 0};
    }
    return decimal;
}

std::string decimalText(const Decimal& value)
{
    return (value.negative ? "-" : "") + std::to_string(value.digits) + "e" +
           std::to_string(value.exponent);
}

Amount Amount::ofDigits(const std::string& signedDigits)
{
    Amount amount;
    const char* const begin = signedDigits.data();
    const char* const end = begin + signedDigits.size();
    const std::from_chars_result parsed = std::from_chars(begin, end, amount.cents_);
    if (parsed.ec != std::errc() || parsed.ptr != end) {
        amount.cents_ = 0;
        amount.wideDigits_ = signedDigits;
    }
    return amount;
}

bool Amount::toCents(Cents& cents) const
{
    cents = cents_;
    return wideDigits_.empty();
}

std::string Amount::digits() const
{
    return wideDigits_.empty() ? std::to_string(cents_) : wideDigits_;
}

std::string Amount::text() const
{
    if (wideDigits_.empty()) {
        char text[CENTS_TEXT_SIZE];
        return {text, static_cast<std::size_t>(formatCents(cents_, text))};
    }
    // Wide amounts are at least 2^63 cents: more than two digits.
    std::string text = wideDigits_;
    text.insert(text.size() - 2, 1, '.');
    return text;
}

Amount differenceInCents(const Decimal& a, const Decimal& b)
{
    const int lowest = std::min({a.exponent, b.exponent, -2});
    if (a.exponent - lowest > WIDE_SCALE_LIMIT || b.exponent - lowest > WIDE_SCALE_LIMIT ||
        -lowest - 2 > WIDE_DIVISOR_LIMIT) {
        return wideDifference(a, b, lowest);
    }
    const Wide difference = signedDigits(a) * powerOfTen(a.exponent - lowest) -
                            signedDigits(b) * powerOfTen(b.exponent - lowest);
    return amountOf(roundedQuotient(difference, powerOfTen(-lowest - 2)));
}

Amount roundToCents(const Decimal& value)
{
    return differenceInCents(value, Decimal{false, 0, 0});
}

int formatCents(Cents cents, char* text)
{
    const unsigned long long magnitude = cents < 0 ? 0 - static_cast<unsigned long long>(cents)
                                                   : static_cast<unsigned long long>(cents);
    char* end = text;
    if (cents < 0) {
        *end++ = '-';
    }
    end = std::to_chars(end, text + CENTS_TEXT_SIZE, magnitude / CENTS_PER_UNIT).ptr;
    const auto hundredths = static_cast<int>(magnitude % CENTS_PER_UNIT);
    *end++ = '.';
    *end++ = static_cast<char>('0' + hundredths / DECIMAL_BASE);
    *end++ = static_cast<char>('0' + hundredths % DECIMAL_BASE);
    return static_cast<int>(end - text);
}
