// Decimal: the exact base-10 money type. A 96-bit unsigned coefficient, a sign and a scale of 0 to 28
// (value = ±coefficient / 10^scale), with the arithmetic, rounding, parsing and en-US formatting the game
// relies on. Equality is numeric (1.50 == 1.5); the scale is kept (1.50 formats as "1.50" with "{0}").
//
// Overflow is never wrapped: operations that would exceed the range throw DecimalOverflow; the Try… forms
// report it instead.
#pragma once

#include <compare>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

class DecimalOverflow : public std::overflow_error {
public:
    using std::overflow_error::overflow_error;
};

class Decimal {
public:
    constexpr Decimal() = default;
    Decimal(int value);
    Decimal(long value);
    Decimal(long long value);
    Decimal(unsigned value);
    Decimal(unsigned long value);
    Decimal(unsigned long long value);
    // Built from parts: ±(hi·2^64 + mid·2^32 + lo) / 10^scale.
    static Decimal FromParts(std::uint32_t lo, std::uint32_t mid, std::uint32_t hi, bool negative, int scale);

    // Single precision converts through 7 significant digits (5 % as a float is 0.05 exactly, and
    // 0.1f is 0.1); double through 15. Non-finite or out-of-range values throw DecimalOverflow.
    static Decimal FromFloat(float value);
    static Decimal FromDouble(double value);
    float ToFloat() const;
    double ToDouble() const;
    // Truncates towards zero; throws DecimalOverflow when out of range.
    long long ToInt64() const;
    int ToInt32() const;

    static Decimal Zero() { return {}; }
    static Decimal One() { return Decimal(1); }
    static Decimal MinusOne() { return Decimal(-1); }
    static Decimal MaxValue();
    static Decimal MinValue();

    // en-US number text: optional sign, digits, optional '.' and digits; optional exponent; surrounding
    // spaces allowed; no grouping. Returns nothing for anything else.
    static std::optional<Decimal> TryParse(std::string_view text);
    // As TryParse, throwing std::invalid_argument on bad text and DecimalOverflow on a number beyond the
    // range
    // ("79228162514264337593543950336", "1e29").
    static Decimal Parse(std::string_view text);

    // Custom patterns "0", "0.0", "0.00", … and "#,##0.00" ("#" decimals are optional: "0.##"): fixed
    // decimals, midpoint away from zero. An empty or unknown pattern gives the default text (every kept
    // digit, as "{0}" shows it: 1.50 is "1.50"). In both, as in the platform decimal, a negative amount that
    // rounds to zero shows no sign (-0.001 with "0.00" is "0.00", and a zero result is never "-0.00").
    std::string ToString(std::string_view pattern = {}) const;

    int Scale() const { return _scale; }
    bool IsNegative() const { return _negative && !IsZero(); }
    bool IsZero() const { return _lo == 0 && _mid == 0 && _hi == 0; }

    friend Decimal operator+(const Decimal& a, const Decimal& b);
    friend Decimal operator-(const Decimal& a, const Decimal& b);
    // The scales add up (1.10 × 1.10 is 1.2100), reduced to 28 or to fit 96 bits, midpoint to even. A product
    // that is zero keeps that scale (0.00 × 1.5 is 0.000) only as the platform decimal does: when both
    // coefficients are below 2^32 and the scales add up to at most 47; otherwise it is a plain 0
    // (0.333333333333333 × 0 is 0).
    friend Decimal operator*(const Decimal& a, const Decimal& b);
    // Rounds to at most 28–29 significant digits, midpoint to even, like the platform's decimal division: a
    // quotient exact at the natural scale (dividend's minus divisor's) keeps it (1.00 / 2 is 0.50), any
    // other is worked out to the finest scale that fits, without trailing zeros (10 / 4 is 2.5).
    // Division by zero throws std::domain_error.
    friend Decimal operator/(const Decimal& a, const Decimal& b);
    // Sign of the dividend, as in the platform decimal.
    friend Decimal operator%(const Decimal& a, const Decimal& b);
    Decimal operator-() const;
    Decimal& operator+=(const Decimal& o) { return *this = *this + o; }
    Decimal& operator-=(const Decimal& o) { return *this = *this - o; }
    Decimal& operator*=(const Decimal& o) { return *this = *this * o; }
    Decimal& operator/=(const Decimal& o) { return *this = *this / o; }
    Decimal& operator%=(const Decimal& o) { return *this = *this % o; }

    static std::optional<Decimal> TryAdd(const Decimal& a, const Decimal& b);
    static std::optional<Decimal> TrySubtract(const Decimal& a, const Decimal& b);
    static std::optional<Decimal> TryMultiply(const Decimal& a, const Decimal& b);

    friend bool operator==(const Decimal& a, const Decimal& b);
    friend std::strong_ordering operator<=>(const Decimal& a, const Decimal& b);

    static Decimal Truncate(const Decimal& d);
    static Decimal Floor(const Decimal& d);
    static Decimal Ceiling(const Decimal& d);
    static Decimal Abs(const Decimal& d);
    // Rounds to `decimals` places (0–28); midpoint to even unless awayFromZero.
    enum class Midpoint { ToEven, AwayFromZero };
    static Decimal Round(const Decimal& d, int decimals = 0, Midpoint mode = Midpoint::ToEven);
    // Of two equal values written differently, Max returns the first and Min the second, as the platform
    // decimal does (Max(5123, 5123.0) is 5123, Min(5123, 5123.0) is 5123.0).
    static Decimal Max(const Decimal& a, const Decimal& b) { return a < b ? b : a; }
    static Decimal Min(const Decimal& a, const Decimal& b) { return a < b ? a : b; }

private:
    std::uint32_t _lo = 0, _mid = 0, _hi = 0;
    bool _negative = false;
    std::uint8_t _scale = 0;
};

// Composite formatting in the en-US culture for the patterns the game uses: "{0:0.00}", "${0:0.00}", "{0}",
// "<sprite=0> {0:0.00}" and "{0:0}"; text outside braces is copied, "{{" and "}}" are literal braces. An
// item that is not "{0}" or "{0:pattern}" (another index, an unclosed brace) is copied as written.
std::string Format(std::string_view composite, const Decimal& value);

// Writes the default text (as ToString()); lets test failures and logs show amounts readably.
std::ostream& operator<<(std::ostream& out, const Decimal& value);

} // namespace engine
