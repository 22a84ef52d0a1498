// SPDX-License-Identifier: MIT
// Money as a person reads it: replies taken as the decimals they were typed
// as, amounts rounded to the cent with halves away from zero, and their text.
#ifndef MONTHLY_PAYMENT_MONEY_H
#define MONTHLY_PAYMENT_MONEY_H

#include <climits>
#include <string>

using Cents = long long;
__extension__ typedef __int128 WideCents;  // products and sums of cents

inline bool fitsCents(WideCents value)
{
    return value >= LLONG_MIN && value <= LLONG_MAX;
}

// x / divisor to the nearest integer, halves away from zero; divisor > 0.
template <typename Integer> Integer roundHalfAway(Integer x, Integer divisor)
{
    const Integer magnitude = x < 0 ? -x : x;
    Integer quotient = magnitude / divisor;
    if (magnitude % divisor >= divisor - magnitude % divisor) {
        ++quotient;
    }
    return x < 0 ? -quotient : quotient;
}

// A reply as the decimal it stands for: (-1)^negative * digits * 10^exponent,
// the shortest decimal that reads back as the double (so the typed text
// whenever that has at most 15 significant digits). Zero has no sign.
struct Decimal {
    bool negative;
    unsigned long long digits;  // fewer than 18 of them
    int exponent;
};

// value must be finite.
Decimal toDecimal(double value);

// A number as a person types it: digits, grouped by commas in threes before
// the point or not (1,234,567.89), with what C's strtod reads besides (a
// sign, decimals, an exponent), but never hexadecimal. False when the word
// is no such number; `beyondRange` when it lies beyond a double's range.
bool parseTypedNumber(std::string word, double& value, bool& beyondRange);

// A quantity as an option takes it: a number as parseTypedNumber reads it,
// within a double's range and not negative.
bool parseTypedQuantity(const std::string& word, double& value);

// An amount as a reply takes it: an optional '$' and blanks, then a number
// as parseTypedNumber reads it, in whole cents, halves away from zero (the
// digits themselves where they are no more than digits and a point). False
// when it is no number, negative, or beyond Cents.
bool parseTypedAmount(const std::string& text, Cents& cents);

// The decimal's text as strtod reads it back: "-2675e-3".
std::string decimalText(const Decimal& value);

// An amount of whole cents of any size a double reaches: a Cents where it
// fits, else its decimal digits.
class Amount {
public:
    Amount() = default;
    explicit Amount(Cents cents) : cents_(cents) {}
    // signedDigits: an optional '-' and the count of cents ("-0" is 0).
    static Amount ofDigits(const std::string& signedDigits);

    // False when the count of cents does not fit a Cents.
    bool toCents(Cents& cents) const;
    // "-1234.56"; zero is "0.00", never "-0.00".
    std::string text() const;
    // The cents as digits with an optional '-', as ofDigits takes them.
    std::string digits() const;

private:
    Cents cents_ = 0;
    std::string wideDigits_;  // set when the cents do not fit
};

// Whole cents as a decimal of dollars.
inline Decimal centsDecimal(Cents cents)
{
    return Decimal{cents < 0,
                   cents < 0 ? 0 - static_cast<unsigned long long>(cents)
                             : static_cast<unsigned long long>(cents),
                   -2};
}

// The amount as a decimal of dollars: exact when its digits, trailing zeros
// aside, fit a Decimal (every amount within Cents does), else the nearest
// double's.
Decimal decimalOf(const Amount& amount);

// Half the amount to the cent, a half cent away from zero; false beyond
// 38 digits of cents.
bool halfOf(const Amount& amount, Amount& half);

// The decimal to two places, halves away from zero.
Amount roundToCents(const Decimal& value);

// percent % of amount to the cent, halves away from zero, from the exact
// product.
Amount percentOf(const Decimal& amount, const Decimal& percent);

// percent % of amount, over `divisor` (above 0), in whole cents: halves
// away from zero, or the floor. False when it leaves Cents.
enum class CentsRounding { HalfAway, Down };
bool shareInCents(const Decimal& amount, const Decimal& percent, int divisor,
                  CentsRounding rounding, Cents& cents);

// A rate in percent as it was typed: its decimals, at least two and at
// most six, rounded half away from zero beyond ("6.875", "7.50"). Zero has
// no sign.
std::string rateText(const Decimal& percent);

// a - b to two places, halves away from zero: the amount financed. False
// when the two lie too many decimal places apart for 128-bit integers.
bool differenceInCents(const Decimal& a, const Decimal& b, Amount& difference);

// Writes cents as "-1234.56" into text (at least CENTS_TEXT_SIZE bytes, no
// NUL); returns the length.
const int CENTS_TEXT_SIZE = 24;
int formatCents(Cents cents, char* text);

#endif
