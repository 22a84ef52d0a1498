// SPDX-License-Identifier: MIT
#include "money.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <numeric>

namespace {

const int CENTS_PER_UNIT = 100;
const int DECIMAL_BASE = 10;
// Powers of ten up to this one fit a WideCents with room for a 17-digit factor.
const int WIDE_SCALE_LIMIT = 20;
// The largest power of ten used as a divisor, and the most digits halfOf accepts; beyond it,
// roundedDigits and percentOf give 0.
const int WIDE_DIVISOR_LIMIT = 38;

// Multiplies by ten exponent times, with no overflow check, so callers keep exponent within
// WIDE_SCALE_LIMIT or WIDE_DIVISOR_LIMIT; zero or a negative exponent gives 1.
WideCents powerOfTen(int exponent)
{
    WideCents power = 1;
    for (int i = 0; i < exponent; ++i) {
        power *= DECIMAL_BASE;
    }
    return power;
}

// Widens the unsigned digits to WideCents before negating, so the sign is applied in the wide
// type.
WideCents signedDigits(const Decimal& value)
{
    const WideCents digits = value.digits;
    return value.negative ? -digits : digits;
}

// Values that fit Cents go through std::to_string; wider ones are peeled from the low end. C++
// remainders take the dividend's sign, so each digit's magnitude is used and the value itself is
// never negated: -123 yields digits 3, 2, 1, then '-', reversed.
std::string wideText(WideCents value)
{
    if (fitsCents(value)) {
        return std::to_string(static_cast<long long>(value));
    }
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

// An Amount holds plain Cents where they fit, otherwise its signed digit text.
Amount amountOf(WideCents cents)
{
    if (fitsCents(cents)) {
        return Amount(static_cast<Cents>(cents));
    }
    return Amount::ofDigits(wideText(cents));
}

}  // namespace

// Reads the digits of the shortest round-trip text, skipping the point, and lowers the printed
// exponent by the digits after it: 1.25 prints as "1.25e+00", giving digits 125 and exponent -2.
// Zero, and negative zero, become {false, 0, 0}.
Decimal toDecimal(double value)
{
    // Shortest round trip, in the form "-d.dddddddddddddddde-308".
    char text[CENTS_TEXT_SIZE + CENTS_TEXT_SIZE];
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
        // std::from_chars takes no '+' sign, so it is stepped over.
        p += *p == '+' ? 1 : 0;
        std::from_chars(p, end, exponent);
    }
    decimal.exponent = exponent - fractionDigits;
    if (decimal.digits == 0) {
        decimal = Decimal{false, 0, 0};
    }
    return decimal;
}

bool parseTypedNumber(std::string word, double& value, bool& beyondRange)
{
    // The C library would read 0x10 as sixteen.
    if (word.empty() || word.find_first_of("xX") != std::string::npos) {
        return false;
    }
    // With commas, the word is accepted only if they group the whole part in threes; they are then
    // removed before strtod reads it.
    if (word.find(',') != std::string::npos) {
        const std::size_t signs = word[0] == '+' || word[0] == '-' ? 1 : 0;
        const std::size_t point = std::min(word.find('.'), word.size());
        // Groups of three digits after each comma, one to three before the first.
        const std::size_t first = word.find(',');
        // Each group is a comma and three digits, so the point lies a multiple of four past the
        // first comma: in "1,234,567.5" the first comma is at 1 and the point at 9.
        bool grouped = first > signs && first - signs <= 3 && (point - first) % 4 == 0;
        for (std::size_t i = signs; grouped && i < point; ++i) {
            const bool commaHere = i >= first && (i - first) % 4 == 0;
            grouped =
                commaHere ? word[i] == ',' : std::isdigit(static_cast<unsigned char>(word[i])) != 0;
        }
        for (std::size_t i = point + 1; grouped && i < word.size(); ++i) {
            grouped = std::isdigit(static_cast<unsigned char>(word[i])) != 0;
        }
        if (!grouped) {
            return false;
        }
        word.erase(std::remove(word.begin(), word.end(), ','), word.end());
    }
    char* end = nullptr;
    // Cleared so that ERANGE reflects only this strtod call, whether it overflowed or underflowed.
    errno = 0;
    value = std::strtod(word.c_str(), &end);
    beyondRange = errno == ERANGE;
    // The whole word must be consumed; strtod still accepts forms such as "inf" or "1e5", and NaN
    // is refused here.
    return end == word.c_str() + word.size() && !std::isnan(value);
}

// Refuses range errors, infinities and any negative value, including negative zero through
// signbit.
bool parseTypedQuantity(const std::string& word, double& value)
{
    bool beyondRange = false;
    return parseTypedNumber(word, value, beyondRange) && !beyondRange && std::isfinite(value) &&
           !std::signbit(value);
}

bool parseTypedAmount(const std::string& text, Cents& cents)
{
    // A leading '$' may be followed by spaces or tabs; where nothing follows them, npos is clamped
    // to the size and the empty remainder is refused.
    std::size_t from = text.rfind('$', 0) == 0 ? text.find_first_not_of(" \t", 1) : 0;
    from = std::min(from, text.size());
    const std::string word = text.substr(from);
    double value = 0;
    if (from == text.size() || !parseTypedQuantity(word, value)) {
        return false;
    }
    std::string digits = word;
    digits.erase(std::remove(digits.begin(), digits.end(), ','), digits.end());
    const std::size_t point = std::min(digits.find('.'), digits.size());
    // Plain means only digits and at most one point; any other accepted form, such as an exponent
    // or a sign, goes through the double's shortest decimal instead.
    const bool plain = digits.find_first_not_of("0123456789.") == std::string::npos &&
                       digits.find('.', point + 1) == std::string::npos;
    if (!plain) {
        return roundToCents(toDecimal(value)).toCents(cents);
    }
    // The digits to the cent, and the rest decides which way: half a cent
    // or more is rounded up. Past Cents, no digit brings it back.
    WideCents exact = 0;
    const std::size_t places = digits.size() > point ? digits.size() - point - 1 : 0;
    // Builds the value in cents from the digits up to the second decimal, skipping the point and
    // padding missing places with zeros. "12.345" gives 1234 and its third decimal 5 rounds it to
    // 1235; "7" gives 700.
    for (std::size_t i = 0; i <= point + 2; ++i) {
        if (i != point) {
            exact = exact * DECIMAL_BASE + (i < digits.size() ? digits[i] - '0' : 0);
        }
        if (!fitsCents(exact)) {
            return false;
        }
    }
    exact += places > 2 && digits[point + 3] >= '5' ? 1 : 0;
    cents = static_cast<Cents>(exact);
    // The rounding step can carry the value past Cents, so the range is checked once more.
    return fitsCents(exact);
}

std::string decimalText(const Decimal& value)
{
    return (value.negative ? "-" : "") + std::to_string(value.digits) + "e" +
           std::to_string(value.exponent);
}

// Digits that do not parse wholly as Cents, through overflow or any other character, are kept as
// text with cents_ left at 0.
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

// Wide amounts report failure, and cents then receives 0.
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
        char written[CENTS_TEXT_SIZE];
        return {written, static_cast<std::size_t>(formatCents(cents_, written))};
    }
    // Amounts beyond Cents are at least 2^63 cents: more than two digits.
    std::string text = wideDigits_;
    text.insert(text.size() - 2, 1, '.');
    return text;
}

// The wide digits' trailing zeros move into the exponent, lowered by two for cents: 5 followed by
// 22 zeros gives digits 5 and exponent 20. Digits too many for Decimal fall back to the nearest
// double.
Decimal decimalOf(const Amount& amount)
{
    Cents cents = 0;
    if (amount.toCents(cents)) {
        return centsDecimal(cents);
    }
    std::string digits = amount.digits();
    const bool negative = digits[0] == '-';
    digits.erase(0, negative ? 1 : 0);
    const std::size_t significant = digits.find_last_not_of('0') + 1;
    Decimal decimal{negative, 0, static_cast<int>(digits.size() - significant) - 2};
    const char* const end = digits.data() + significant;
    const std::from_chars_result parsed = std::from_chars(digits.data(), end, decimal.digits);
    if (parsed.ec != std::errc() || parsed.ptr != end) {
        return toDecimal(std::strtod(amount.text().c_str(), nullptr));
    }
    return decimal;
}

// Refuses more than WIDE_DIVISOR_LIMIT digits so that the accumulated value stays within
// WideCents, then halves it with roundHalfAway.
bool halfOf(const Amount& amount, Amount& half)
{
    const std::string digits = amount.digits();
    const bool negative = digits[0] == '-';
    if (digits.size() - (negative ? 1 : 0) > static_cast<std::size_t>(WIDE_DIVISOR_LIMIT)) {
        return false;
    }
    const WideCents cents = std::accumulate(
        digits.begin() + (negative ? 1 : 0), digits.end(), WideCents{0},
        [](WideCents sum, char digit) { return sum * DECIMAL_BASE + (digit - '0'); });
    half = amountOf(roundHalfAway(negative ? -cents : cents, static_cast<WideCents>(2)));
    return true;
}

bool differenceInCents(const Decimal& a, const Decimal& b, Amount& difference)
{
    // Both values are aligned to the lowest exponent, never above cents: a = 1005e-3 and b = 0e0
    // give lowest -3, exact 1005, and a divisor of 10 back to cents.
    const int lowest = std::min({a.exponent, b.exponent, -2});
    if (a.exponent - lowest > WIDE_SCALE_LIMIT || b.exponent - lowest > WIDE_SCALE_LIMIT ||
        -lowest - 2 > WIDE_DIVISOR_LIMIT) {
        return false;
    }
    const WideCents exact = signedDigits(a) * powerOfTen(a.exponent - lowest) -
                            signedDigits(b) * powerOfTen(b.exponent - lowest);
    difference = amountOf(roundHalfAway(exact, powerOfTen(-lowest - 2)));
    return true;
}

namespace {

// The decimal times 10^places, rounded half away from zero, as digits with
// an optional '-'; zero has no sign.
std::string roundedDigits(const Decimal& value, int places)
{
    // Scale is the power of ten the digits stand for after the shift by places; a negative scale
    // needs a rounded division, any other just trailing zeros.
    const int scale = value.exponent + places;
    if (scale < 0) {
        // Fewer than 18 digits: below 10^-18 of a unit they round to none.
        if (scale < -WIDE_DIVISOR_LIMIT) {
            return "0";
        }
        // Within 64 bits, as ordinary rates and amounts are, division is fast.
        const WideCents divisor = powerOfTen(-scale);
        if (fitsCents(divisor)) {
            const auto digits = static_cast<long long>(value.digits);
            const long long rounded = roundHalfAway(digits, static_cast<long long>(divisor));
            return rounded == 0 ? "0" : (value.negative ? "-" : "") + std::to_string(rounded);
        }
        return wideText(roundHalfAway(signedDigits(value), divisor));
    }
    // Whole units: the digits and as many zeros as the scale.
    return (value.negative ? "-" : "") + std::to_string(value.digits) +
           std::string(static_cast<std::size_t>(scale), '0');
}

}  // namespace

// Two places turn units into cents.
Amount roundToCents(const Decimal& value)
{
    return Amount::ofDigits(roundedDigits(value, 2));
}

// Percent of the amount in units is amount times percent in cents, so no division by 100 is
// needed: 2e2 and 5e0 give product 10 at scale 2, that is 1000 cents.
Amount percentOf(const Decimal& amount, const Decimal& percent)
{
    // Two fewer than 18 digits each: the product fits 128 bits, and its
    // cents are 10^(exponents) of it.
    const WideCents product = signedDigits(amount) * signedDigits(percent);
    const int scale = amount.exponent + percent.exponent;
    if (scale < 0) {
        return scale < -WIDE_DIVISOR_LIMIT ? Amount(0)
                                           : amountOf(roundHalfAway(product, powerOfTen(-scale)));
    }
    return Amount::ofDigits(wideText(product) + std::string(static_cast<std::size_t>(scale), '0'));
}

// The share is amount times percent times 10^scale cents, divided by divisor, rounded half away or
// down as asked.
bool shareInCents(const Decimal& amount, const Decimal& percent, int divisor,
                  CentsRounding rounding, Cents& cents)
{
    // The cents are amount * percent * 10^(exponents): the product of two
    // numbers of fewer than 18 digits fits 128 bits.
    WideCents product = signedDigits(amount) * signedDigits(percent);
    const int scale = amount.exponent + percent.exponent;
    WideCents denominator = divisor;
    if (scale < 0) {
        // Beyond 10^36 the quotient is below a cent's half, and its floor 0
        // or -1.
        const int mostPlaces = 36;
        if (-scale > mostPlaces) {
            // A negative product this small has floor -1; a zero or positive one has floor 0.
            cents = rounding == CentsRounding::Down && product < 0 ? -1 : 0;
            return true;
        }
        denominator *= powerOfTen(-scale);
    }
    // A positive scale multiplies in place, refusing any step that overflows WideCents.
    for (int i = 0; i < scale; ++i) {
        if (__builtin_mul_overflow(product, static_cast<WideCents>(DECIMAL_BASE), &product)) {
            return false;
        }
    }
    WideCents quotient = 0;
    if (rounding == CentsRounding::HalfAway) {
        quotient = roundHalfAway(product, denominator);
    } else {
        // Division truncates toward zero, so a negative remainder lowers the quotient by one to
        // floor it for a positive denominator: -7 / 2 gives -3 remainder -1, hence -4.
        quotient = product / denominator - (product % denominator < 0 ? 1 : 0);
    }
    cents = static_cast<Cents>(quotient);
    return fitsCents(quotient);
}

std::string rateText(const Decimal& percent)
{
    const int mostPlaces = 6;
    // Shows as many decimals as the rate has, clamped between two and six.
    const int places = std::clamp(-percent.exponent, 2, mostPlaces);
    // A rate as typed, with at most six decimals, takes no rounding: its
    // digits and their point, written at once.
    const int shift = percent.exponent + places;
    const unsigned long long millionth = 1000000;  // ten to the most places
    // The digit bound keeps the scaling by at most 10^6 within range; 6125e-3 gives places 3 and
    // shift 0, 7e0 gives 700 with two places.
    if (shift >= 0 && shift <= mostPlaces && percent.digits < LLONG_MAX / millionth) {
        unsigned long long scaled = percent.digits;
        for (int i = 0; i < shift; ++i) {
            scaled *= DECIMAL_BASE;
        }
        char text[CENTS_TEXT_SIZE + mostPlaces];
        char* end = text + sizeof text;
        char* at = end;
        // Writes digits right to left, placing the point after places digits and going on until
        // the digits run out with at least one before the point: 5e-3 becomes "0.005".
        for (int i = 0; i < places || scaled != 0 || i <= places; ++i) {
            if (i == places) {
                *--at = '.';
            }
            *--at = static_cast<char>('0' + scaled % DECIMAL_BASE);
            scaled /= DECIMAL_BASE;
        }
        // A zero rate is written without a sign.
        if (percent.negative && percent.digits != 0) {
            *--at = '-';
        }
        return std::string(at, end);
    }
    // Rates finer than six places, or too large to scale, are rounded to places decimals and
    // zero-padded, so 1e-7 becomes "0.000000".
    std::string digits = roundedDigits(percent, places);
    const bool negative = digits[0] == '-';
    digits.erase(0, negative ? 1 : 0);
    if (digits.size() <= static_cast<std::size_t>(places)) {
        digits.insert(0, static_cast<std::size_t>(places) + 1 - digits.size(), '0');
    }
    digits.insert(digits.size() - static_cast<std::size_t>(places), 1, '.');
    return (negative ? "-" : "") + digits;
}

int formatCents(Cents cents, char* text)
{
    // The magnitude is taken in unsigned arithmetic, so the most negative Cents negates without
    // overflow.
    const unsigned long long magnitude = cents < 0 ? 0 - static_cast<unsigned long long>(cents)
                                                   : static_cast<unsigned long long>(cents);
    char* end = text;
    if (cents < 0) {
        *end++ = '-';
    }
    // The text has no terminating NUL and its length is returned; text needs room for
    // CENTS_TEXT_SIZE characters, and -5 writes "-0.05".
    end = std::to_chars(end, text + CENTS_TEXT_SIZE, magnitude / CENTS_PER_UNIT).ptr;
    const auto hundredths = static_cast<int>(magnitude % CENTS_PER_UNIT);
    *end++ = '.';
    *end++ = static_cast<char>('0' + hundredths / DECIMAL_BASE);
    *end++ = static_cast<char>('0' + hundredths % DECIMAL_BASE);
    return static_cast<int>(end - text);
}
