// Decimal: exact base-10 money arithmetic, rounding, conversions, parsing and en-US formatting.
//
// [SECTION] Wide integers   — stack-only unsigned integers wider than a coefficient
// [SECTION] Rounding        — dropping low digits and fitting a result into 96 bits and scale 28
// [SECTION] Construction and conversions
// [SECTION] Arithmetic
// [SECTION] Comparison and rounding
// [SECTION] Parsing
// [SECTION] Formatting
//
// Results follow the platform decimal that game logic of this kind expects: sums and products keep their
// natural scale and only lose low digits (midpoint to even) when the coefficient would not fit; quotients are
// worked out to the finest scale that fits; a value is only ever reported as overflow when its integer part
// does not fit.
#include "platform/base/Decimal.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <cstring>
#include <limits>
#include <ostream>

namespace engine {
namespace {

constexpr int kMaxScale = 28;
// Products of two coefficients below 2^32 whose scales add up to more than this are 0 at scale 0, as in the
// platform decimal; up to it they round to at most 28 decimals like any other product.
constexpr int kMaxZeroProductScale = 47;

constexpr std::uint32_t kPow10[10] = {1,      10,      100,      1000,      10000,
                                      100000, 1000000, 10000000, 100000000, 1000000000};

// Exactly the double literals 1e0 … 1e28: the binary conversions scale by these.
constexpr double kDoublePow10[29] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,
                                     1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19,
                                     1e20, 1e21, 1e22, 1e23, 1e24, 1e25, 1e26, 1e27, 1e28};

constexpr std::uint64_t kPow10U64[20] = {1ull,
                                         10ull,
                                         100ull,
                                         1000ull,
                                         10000ull,
                                         100000ull,
                                         1000000ull,
                                         10000000ull,
                                         100000000ull,
                                         1000000000ull,
                                         10000000000ull,
                                         100000000000ull,
                                         1000000000000ull,
                                         10000000000000ull,
                                         100000000000000ull,
                                         1000000000000000ull,
                                         10000000000000000ull,
                                         100000000000000000ull,
                                         1000000000000000000ull,
                                         10000000000000000000ull};

// [SECTION] Wide integers

// An unsigned integer of up to 320 bits in 32-bit limbs, least significant first. It lives on the stack so
// that arithmetic never allocates. The widest value needed is a dividend scaled for 29 decimals (286 bits).
// Limbs at and above `used` are always zero.
struct Wide {
    static constexpr int kLimbs = 10;
    std::uint32_t limb[kLimbs] = {};
    int used = 0;

    static Wide From(std::uint32_t lo, std::uint32_t mid, std::uint32_t hi) {
        Wide w;
        w.limb[0] = lo;
        w.limb[1] = mid;
        w.limb[2] = hi;
        w.used = 3;
        w.Trim();
        return w;
    }
    static Wide From(std::uint64_t value) {
        return From(static_cast<std::uint32_t>(value), static_cast<std::uint32_t>(value >> 32), 0);
    }

    bool IsZero() const { return used == 0; }
    bool IsOdd() const { return (limb[0] & 1) != 0; }
    // Whether the value fits a coefficient (96 bits).
    bool Fits() const { return used <= 3; }
    bool FitsUint64() const { return used <= 2; }
    std::uint64_t Low64() const { return (static_cast<std::uint64_t>(limb[1]) << 32) | limb[0]; }
    int BitLength() const { return used == 0 ? 0 : used * 32 - std::countl_zero(limb[used - 1]); }

    void Trim() {
        while (used > 0 && limb[used - 1] == 0) {
            --used;
        }
    }

    // this = this * factor + addend.
    void MulAdd(std::uint32_t factor, std::uint32_t addend) {
        std::uint64_t carry = addend;
        for (int i = 0; i < used; ++i) {
            const std::uint64_t t = static_cast<std::uint64_t>(limb[i]) * factor + carry;
            limb[i] = static_cast<std::uint32_t>(t);
            carry = t >> 32;
        }
        if (carry != 0) {
            assert(used < kLimbs);
            limb[used++] = static_cast<std::uint32_t>(carry);
        }
        Trim();
    }

    void MulPow10(int count) {
        while (count > 0 && !IsZero()) {
            const int step = std::min(count, 9);
            MulAdd(kPow10[step], 0);
            count -= step;
        }
    }

    // Divides in place and returns the remainder.
    std::uint32_t DivSmall(std::uint32_t divisor) {
        std::uint64_t remainder = 0;
        for (int i = used - 1; i >= 0; --i) {
            const std::uint64_t current = (remainder << 32) | limb[i];
            limb[i] = static_cast<std::uint32_t>(current / divisor);
            remainder = current % divisor;
        }
        Trim();
        return static_cast<std::uint32_t>(remainder);
    }
};

int Compare(const Wide& a, const Wide& b) {
    if (a.used != b.used) {
        return a.used < b.used ? -1 : 1;
    }
    for (int i = a.used - 1; i >= 0; --i) {
        if (a.limb[i] != b.limb[i]) {
            return a.limb[i] < b.limb[i] ? -1 : 1;
        }
    }
    return 0;
}

Wide Add(const Wide& a, const Wide& b) {
    Wide sum;
    const int count = std::max(a.used, b.used);
    std::uint64_t carry = 0;
    for (int i = 0; i < count; ++i) {
        const std::uint64_t t = static_cast<std::uint64_t>(a.limb[i]) + b.limb[i] + carry;
        sum.limb[i] = static_cast<std::uint32_t>(t);
        carry = t >> 32;
    }
    sum.used = count;
    if (carry != 0) {
        assert(count < Wide::kLimbs);
        sum.limb[sum.used++] = 1;
    }
    return sum;
}

// a - b for a >= b.
Wide Subtract(const Wide& a, const Wide& b) {
    Wide difference;
    std::uint64_t borrow = 0;
    for (int i = 0; i < a.used; ++i) {
        const std::uint64_t t = static_cast<std::uint64_t>(a.limb[i]) - b.limb[i] - borrow;
        difference.limb[i] = static_cast<std::uint32_t>(t);
        borrow = (t >> 32) != 0 ? 1 : 0;
    }
    assert(borrow == 0);
    difference.used = a.used;
    difference.Trim();
    return difference;
}

Wide Multiply(const Wide& a, const Wide& b) {
    Wide product;
    if (a.IsZero() || b.IsZero()) {
        return product;
    }
    assert(a.used + b.used <= Wide::kLimbs);
    for (int i = 0; i < a.used; ++i) {
        std::uint64_t carry = 0;
        for (int j = 0; j < b.used; ++j) {
            const std::uint64_t t =
                static_cast<std::uint64_t>(a.limb[i]) * b.limb[j] + product.limb[i + j] + carry;
            product.limb[i + j] = static_cast<std::uint32_t>(t);
            carry = t >> 32;
        }
        product.limb[i + b.used] = static_cast<std::uint32_t>(carry);
    }
    product.used = a.used + b.used;
    product.Trim();
    return product;
}

// Long division (Knuth's algorithm D on 32-bit limbs); `v` must not be zero.
void DivMod(const Wide& u, const Wide& v, Wide& quotient, Wide& remainder) {
    assert(!v.IsZero());
    if (v.used == 1) {
        quotient = u;
        remainder = Wide::From(static_cast<std::uint64_t>(quotient.DivSmall(v.limb[0])));
        return;
    }
    if (Compare(u, v) < 0) {
        quotient = Wide{};
        remainder = u;
        return;
    }
    const int n = v.used;
    const int m = u.used - n;
    // Normalise so that the divisor's top limb has its high bit set; the quotient estimates are then at most
    // two too large.
    const int shift = std::countl_zero(v.limb[n - 1]);
    const auto shifted = [shift](std::uint32_t high, std::uint32_t low) {
        return shift == 0 ? high : (high << shift) | (low >> (32 - shift));
    };
    std::uint32_t vn[Wide::kLimbs] = {};
    std::uint32_t un[Wide::kLimbs + 1] = {};
    for (int i = n - 1; i > 0; --i) {
        vn[i] = shifted(v.limb[i], v.limb[i - 1]);
    }
    vn[0] = v.limb[0] << shift;
    un[u.used] = shifted(0, u.limb[u.used - 1]);
    for (int i = u.used - 1; i > 0; --i) {
        un[i] = shifted(u.limb[i], u.limb[i - 1]);
    }
    un[0] = u.limb[0] << shift;

    quotient = Wide{};
    constexpr std::uint64_t kBase = std::uint64_t{1} << 32;
    for (int j = m; j >= 0; --j) {
        const std::uint64_t top = (static_cast<std::uint64_t>(un[j + n]) << 32) | un[j + n - 1];
        std::uint64_t qhat = top / vn[n - 1];
        std::uint64_t rhat = top % vn[n - 1];
        while (qhat >= kBase || qhat * vn[n - 2] > ((rhat << 32) | un[j + n - 2])) {
            --qhat;
            rhat += vn[n - 1];
            if (rhat >= kBase) {
                break;
            }
        }
        // Subtract qhat times the divisor from the running remainder.
        std::int64_t borrow = 0;
        std::uint64_t carry = 0;
        for (int i = 0; i < n; ++i) {
            const std::uint64_t p = qhat * vn[i] + carry;
            carry = p >> 32;
            const std::int64_t t =
                static_cast<std::int64_t>(un[i + j]) - borrow - static_cast<std::int64_t>(p & 0xFFFFFFFFu);
            un[i + j] = static_cast<std::uint32_t>(t);
            borrow = t < 0 ? 1 : 0;
        }
        const std::int64_t t =
            static_cast<std::int64_t>(un[j + n]) - borrow - static_cast<std::int64_t>(carry);
        un[j + n] = static_cast<std::uint32_t>(t);
        if (t < 0) {
            // The estimate was one too large: add the divisor back.
            --qhat;
            std::uint64_t c = 0;
            for (int i = 0; i < n; ++i) {
                const std::uint64_t s = static_cast<std::uint64_t>(un[i + j]) + vn[i] + c;
                un[i + j] = static_cast<std::uint32_t>(s);
                c = s >> 32;
            }
            un[j + n] += static_cast<std::uint32_t>(c);
        }
        quotient.limb[j] = static_cast<std::uint32_t>(qhat);
    }
    quotient.used = m + 1;
    quotient.Trim();

    remainder = Wide{};
    for (int i = 0; i < n; ++i) {
        remainder.limb[i] = shift == 0 ? un[i] : (un[i] >> shift) | (un[i + 1] << (32 - shift));
    }
    remainder.used = n;
    remainder.Trim();
}

// [SECTION] Rounding

enum class Rounding { HalfEven, HalfAwayFromZero, TowardZero, AwayFromZero };

// What was cut off a value: its most significant dropped digit and whether anything below it was non-zero.
struct Dropped {
    std::uint32_t first = 0;
    bool rest = false;
};

// Divides w by 10^count, remembering what was cut off.
void DropDigits(Wide& w, int count, Dropped& dropped) {
    if (count <= 0) {
        return;
    }
    dropped.rest = dropped.rest || dropped.first != 0;
    for (int lower = count - 1; lower > 0 && !w.IsZero();) {
        const int step = std::min(lower, 9);
        dropped.rest = w.DivSmall(kPow10[step]) != 0 || dropped.rest;
        lower -= step;
    }
    dropped.first = w.IsZero() ? 0 : w.DivSmall(10);
}

// Whether the magnitude left after dropping digits must go up by one.
bool RoundsUp(const Wide& kept, const Dropped& dropped, Rounding mode) {
    switch (mode) {
    case Rounding::HalfEven:
        return dropped.first > 5 || (dropped.first == 5 && (dropped.rest || kept.IsOdd()));
    case Rounding::HalfAwayFromZero:
        return dropped.first >= 5;
    case Rounding::TowardZero:
        return false;
    case Rounding::AwayFromZero:
        return dropped.first != 0 || dropped.rest;
    }
    return false;
}

// A value under construction: ±coefficient / 10^scale, the coefficient possibly wider than 96 bits and the
// scale possibly outside 0–28.
struct Parts {
    Wide coefficient;
    int scale = 0;
    bool negative = false;
};

Decimal ToDecimal(const Parts& parts) {
    assert(parts.coefficient.Fits() && parts.scale >= 0 && parts.scale <= kMaxScale);
    return Decimal::FromParts(parts.coefficient.limb[0], parts.coefficient.limb[1], parts.coefficient.limb[2],
                              parts.negative && !parts.coefficient.IsZero(), parts.scale);
}

// Brings parts into range: a scale above 28 or a coefficient wider than 96 bits loses low digits, rounded
// midpoint to even (`dropped` carries digits already cut off below the coefficient); a negative scale
// multiplies up. Returns false when the integer part does not fit.
bool Fit(Parts& parts, Dropped dropped = {}) {
    Wide& w = parts.coefficient;
    if (parts.scale < 0) {
        if (!w.IsZero()) {
            if (!w.Fits() || -parts.scale > kMaxScale + 1) {
                return false;
            }
            w.MulPow10(-parts.scale);
            if (!w.Fits()) {
                return false;
            }
        }
        parts.scale = 0;
        return true;
    }
    int drop = std::max(0, parts.scale - kMaxScale);
    // A lower bound on the digits a too-wide coefficient must lose (77/256 is just under log10 2).
    const int excessBits = w.BitLength() - 97;
    if (excessBits > 0) {
        drop = std::max(drop, excessBits * 77 / 256);
    }
    DropDigits(w, drop, dropped);
    while (!w.Fits()) {
        DropDigits(w, 1, dropped);
        ++drop;
    }
    parts.scale -= drop;
    if (parts.scale < 0) {
        return false;
    }
    assert(drop > 0 || (dropped.first == 0 && !dropped.rest));
    if (RoundsUp(w, dropped, Rounding::HalfEven)) {
        w.MulAdd(1, 1);
        if (!w.Fits()) {
            // Rounded up to 2^96: one digit less is 2^96 / 10 rounded, 7922816251426433759354395034.
            if (parts.scale == 0) {
                return false;
            }
            w = Wide::From(0x9999999Au, 0x99999999u, 0x19999999u);
            --parts.scale;
        }
    }
    return true;
}

std::optional<Decimal> FitToDecimal(Parts parts, Dropped dropped = {}) {
    if (!Fit(parts, dropped)) {
        return std::nullopt;
    }
    return ToDecimal(parts);
}

Decimal OrThrow(const std::optional<Decimal>& result, const char* what) {
    if (!result) {
        throw DecimalOverflow(what);
    }
    return *result;
}

// Removes trailing zeros down to scale 0.
void StripTrailingZeros(Parts& parts) {
    while (parts.scale > 0) {
        Wide shorter = parts.coefficient;
        if (shorter.DivSmall(10) != 0) {
            break;
        }
        parts.coefficient = shorter;
        --parts.scale;
    }
}

// The binary conversions: a finite non-negative value is rounded to `digits` significant decimal digits, the
// way the platform's decimal conversion does it (scaled in double precision by a power of ten estimated from
// the binary exponent, rounded to an integer midpoint to even, trailing zeros dropped), so the binary noise
// below those digits never reaches the decimal. `exponent` is the biased binary exponent minus (bias - 1).
std::optional<Decimal> FromBinary(double magnitude, bool negative, int exponent, int digits) {
    if (exponent < -94) {
        return Decimal(); // even scaled by 10^28 it stays below one half
    }
    if (exponent > 96) {
        return std::nullopt;
    }
    int power = (digits - 1) - ((exponent * 19728) >> 16); // 19728 / 65536 ≈ log10 2
    double scaled = magnitude;
    if (power >= 0) {
        power = std::min(power, kMaxScale);
        scaled *= kDoublePow10[power];
    } else if (power != -1 || scaled >= kDoublePow10[digits]) {
        scaled /= kDoublePow10[-power];
    } else {
        power = 0;
    }
    if (scaled < kDoublePow10[digits - 1] && power < kMaxScale) {
        scaled *= 10;
        ++power;
    }
    std::uint64_t mantissa = static_cast<std::uint64_t>(scaled);
    const double fraction = scaled - static_cast<double>(mantissa);
    if (fraction > 0.5 || (fraction == 0.5 && (mantissa & 1) != 0)) {
        ++mantissa;
    }
    if (mantissa == 0) {
        return Decimal();
    }
    Parts parts{Wide::From(mantissa), 0, negative};
    if (power < 0) {
        parts.coefficient.MulPow10(-power);
        if (!parts.coefficient.Fits()) {
            return std::nullopt;
        }
        return ToDecimal(parts);
    }
    // At most digits - 1 trailing zeros can be dropped, and never below scale 0.
    for (int strip = std::min(power, digits - 1); strip > 0 && mantissa % 10 == 0; --strip) {
        mantissa /= 10;
        --power;
    }
    parts.coefficient = Wide::From(mantissa);
    parts.scale = power;
    return ToDecimal(parts);
}

// [SECTION] Formatting helpers

// Writes the decimal digits of w (at least one) backwards ending before `end`; returns where they start.
char* WriteDigits(Wide w, char* end) {
    char* p = end;
    do {
        std::uint32_t chunk = w.DivSmall(1000000000);
        for (int k = 0; k < 9; ++k) {
            *--p = static_cast<char>('0' + chunk % 10);
            chunk /= 10;
            if (chunk == 0 && w.IsZero()) {
                break;
            }
        }
    } while (!w.IsZero());
    return p;
}

// A custom numeric pattern: "#"/"0" integer placeholders with optional "," grouping, then an optional "."
// with required "0" and optional "#" decimals ("0", "0.00", "#,##0.00", "0.##").
struct NumberPattern {
    int minIntegerDigits = 0;
    bool grouping = false;
    int minFractionDigits = 0;
    int maxFractionDigits = 0;
};

std::optional<NumberPattern> ParsePattern(std::string_view pattern) {
    NumberPattern p;
    const std::size_t dot = pattern.find('.');
    const std::string_view integer = pattern.substr(0, dot);
    const std::string_view fraction =
        dot == std::string_view::npos ? std::string_view{} : pattern.substr(dot + 1);
    if (integer.empty() && fraction.empty()) {
        return std::nullopt;
    }
    char previous = 0;
    for (const char c : integer) {
        if (c == '0') {
            ++p.minIntegerDigits;
        } else if (c == '#') {
            if (p.minIntegerDigits > 0) {
                return std::nullopt;
            }
        } else if (c == ',') {
            if (previous == 0 || previous == ',') {
                return std::nullopt;
            }
            p.grouping = true;
        } else {
            return std::nullopt;
        }
        previous = c;
    }
    if (previous == ',') {
        return std::nullopt; // a trailing comma would mean scaling by a thousand
    }
    for (const char c : fraction) {
        if (c == '0') {
            if (p.maxFractionDigits > p.minFractionDigits) {
                return std::nullopt;
            }
            ++p.minFractionDigits;
        } else if (c != '#') {
            return std::nullopt;
        }
        ++p.maxFractionDigits;
    }
    return p;
}

// Lays out ±digits / 10^scale with the pattern: decimals beyond the pattern are rounded midpoint away from
// zero; a value that rounds to zero loses its minus sign, so -0.001 shows as "0.00".
std::string FormatDigits(const char* digits, int count, int scale, bool negative, const NumberPattern& p) {
    char buf[80];
    int len = 0;
    buf[len++] = '0'; // room for a carry out of the top digit
    for (int k = count; k <= scale; ++k) {
        buf[len++] = '0'; // at least one integer digit
    }
    std::memcpy(buf + len, digits, static_cast<std::size_t>(count));
    len += count;
    int fraction = scale;
    if (fraction > p.maxFractionDigits) {
        len -= fraction - p.maxFractionDigits;
        fraction = p.maxFractionDigits;
        if (buf[len] >= '5') {
            int k = len - 1;
            while (buf[k] == '9') {
                buf[k--] = '0';
            }
            ++buf[k];
        }
    }
    while (fraction > p.minFractionDigits && buf[len - 1] == '0') {
        --len;
        --fraction;
    }
    const int integerEnd = len - fraction;
    int integerBegin = 0;
    while (integerBegin < integerEnd && buf[integerBegin] == '0') {
        ++integerBegin;
    }
    const bool nonZero = std::any_of(buf, buf + len, [](char c) { return c != '0'; });

    std::string out;
    if (negative && nonZero) {
        out += '-';
    }
    const int integerDigits = integerEnd - integerBegin;
    const int shown = std::max(integerDigits, p.minIntegerDigits);
    for (int k = 0; k < shown; ++k) {
        if (p.grouping && k > 0 && (shown - k) % 3 == 0) {
            out += ',';
        }
        const int padding = shown - integerDigits;
        out += k < padding ? '0' : buf[integerBegin + k - padding];
    }
    const int shownFraction = std::max(fraction, p.minFractionDigits);
    if (shownFraction > 0) {
        out += '.';
        out.append(buf + integerEnd, static_cast<std::size_t>(fraction));
        out.append(static_cast<std::size_t>(shownFraction - fraction), '0');
    }
    return out;
}

bool IsWhite(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

// [SECTION] Construction and conversions

Decimal::Decimal(unsigned long long value)
    : _lo(static_cast<std::uint32_t>(value)), _mid(static_cast<std::uint32_t>(value >> 32)) {}
Decimal::Decimal(unsigned long value) : Decimal(static_cast<unsigned long long>(value)) {}
Decimal::Decimal(unsigned value) : Decimal(static_cast<unsigned long long>(value)) {}
Decimal::Decimal(long long value)
    : Decimal(value < 0 ? 0ull - static_cast<unsigned long long>(value)
                        : static_cast<unsigned long long>(value)) {
    _negative = value < 0;
}
Decimal::Decimal(long value) : Decimal(static_cast<long long>(value)) {}
Decimal::Decimal(int value) : Decimal(static_cast<long long>(value)) {}

Decimal Decimal::FromParts(std::uint32_t lo, std::uint32_t mid, std::uint32_t hi, bool negative, int scale) {
    if (scale < 0 || scale > kMaxScale) {
        throw std::out_of_range("Decimal scale must be 0 to 28");
    }
    Decimal d;
    d._lo = lo;
    d._mid = mid;
    d._hi = hi;
    d._negative = negative;
    d._scale = static_cast<std::uint8_t>(scale);
    return d;
}

Decimal Decimal::MaxValue() {
    return FromParts(0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, false, 0);
}
Decimal Decimal::MinValue() {
    return FromParts(0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, true, 0);
}

Decimal Decimal::FromFloat(float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    const int exponent = static_cast<int>((bits >> 23) & 0xFFu) - 126;
    const double magnitude = static_cast<double>(value);
    return OrThrow(FromBinary(magnitude < 0 ? -magnitude : magnitude, value < 0, exponent, 7),
                   "float out of Decimal range");
}

Decimal Decimal::FromDouble(double value) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    const int exponent = static_cast<int>((bits >> 52) & 0x7FFu) - 1022;
    return OrThrow(FromBinary(value < 0 ? -value : value, value < 0, exponent, 15),
                   "double out of Decimal range");
}

double Decimal::ToDouble() const {
    // The platform's own conversion: exact for up to 15 digits, otherwise within a few units of the last
    // place.
    const std::uint64_t low64 = (static_cast<std::uint64_t>(_mid) << 32) | _lo;
    const double magnitude =
        (static_cast<double>(low64) + static_cast<double>(_hi) * 18446744073709551616.0) /
        kDoublePow10[_scale];
    return _negative ? -magnitude : magnitude;
}

float Decimal::ToFloat() const {
    return static_cast<float>(ToDouble());
}

long long Decimal::ToInt64() const {
    const Decimal whole = Truncate(*this);
    const std::uint64_t magnitude = (static_cast<std::uint64_t>(whole._mid) << 32) | whole._lo;
    constexpr std::uint64_t kLimit = std::uint64_t{1} << 63;
    if (whole._hi != 0 || magnitude > (IsNegative() ? kLimit : kLimit - 1)) {
        throw DecimalOverflow("Decimal out of 64-bit integer range");
    }
    return IsNegative() ? static_cast<long long>(0 - magnitude) : static_cast<long long>(magnitude);
}

int Decimal::ToInt32() const {
    const long long value = ToInt64();
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
        throw DecimalOverflow("Decimal out of 32-bit integer range");
    }
    return static_cast<int>(value);
}

// [SECTION] Arithmetic

namespace {

// The coefficients of a and b brought to their common (larger) scale.
struct Aligned {
    Wide a, b;
    int scale = 0;
};

// The common case of amounts below 2^64 whose alignment stays below 2^64: no wide arithmetic needed.
bool AlignSmall(std::uint64_t& a, int scaleA, std::uint64_t& b, int scaleB) {
    std::uint64_t& lower = scaleA < scaleB ? a : b;
    const int shift = scaleA < scaleB ? scaleB - scaleA : scaleA - scaleB;
    if (shift >= 20 || lower > std::numeric_limits<std::uint64_t>::max() / kPow10U64[shift]) {
        return false;
    }
    lower *= kPow10U64[shift];
    return true;
}

std::uint64_t Low64(std::uint32_t lo, std::uint32_t mid) {
    return (static_cast<std::uint64_t>(mid) << 32) | lo;
}

Aligned Align(const Wide& a, int scaleA, const Wide& b, int scaleB) {
    Aligned aligned{a, b, std::max(scaleA, scaleB)};
    aligned.a.MulPow10(aligned.scale - scaleA);
    aligned.b.MulPow10(aligned.scale - scaleB);
    return aligned;
}

// A quotient under construction in the short division below: at most 96 bits, held in a native 128-bit
// integer so that appending digits is one multiply-add.
__extension__ typedef unsigned __int128 Uint128;

constexpr Uint128 kLimit96 = (Uint128{1} << 96) - 1;

// kDigitsPerStep[n]: how many decimal digits one 64-bit division can append to a quotient whose divisor has
// n bits (remainder × 10^k must stay below 2^64); 0 where not even one digit can.
constexpr std::array<int, 65> kDigitsPerStep = [] {
    std::array<int, 65> digits{};
    for (int bits = 0; bits <= 64; ++bits) {
        const Uint128 room = Uint128{1} << (64 - bits);
        Uint128 power = 10;
        while (digits[bits] < 19 && power <= room) {
            ++digits[bits];
            power *= 10;
        }
    }
    return digits;
}();

// kRoomFor[k]: the largest quotient that can take any k more digits and stay within 96 bits.
constexpr std::array<Uint128, 20> kRoomFor = [] {
    std::array<Uint128, 20> room{};
    Uint128 power = 1;
    for (std::size_t k = 0; k < room.size(); ++k) {
        room[k] = (Uint128{1} << 96) / power - 1;
        power *= 10;
    }
    return room;
}();

// Division of a dividend below 2^64 by a divisor that leaves a 64-bit division room for at least one digit:
// every money amount. The quotient is extended many digits per 64-bit division for as long as it fits 96 bits
// (up to 28 decimals), rounded midpoint to even on the remainder, and stripped of trailing zeros; the result
// is the one the general long division gives. Returns nothing where that one must decide: an exact quotient
// at a negative scale, a quotient whose integer part is too wide, or one that rounds up to 2^96.
std::optional<Decimal> DivideShort(std::uint64_t dividend, std::uint64_t divisor, int scale, bool negative) {
    const int step = kDigitsPerStep[std::bit_width(divisor)];
    if (step == 0) {
        return std::nullopt;
    }
    Uint128 quotient = dividend / divisor;
    std::uint64_t remainder = dividend % divisor;
    if (remainder == 0) {
        if (scale < 0) {
            return std::nullopt;
        }
        // Exact at the natural scale, which is kept (1.00 / 2 is 0.50).
        return Decimal::FromParts(static_cast<std::uint32_t>(quotient),
                                  static_cast<std::uint32_t>(quotient >> 32), 0, negative && quotient != 0,
                                  scale);
    }
    while (remainder != 0 && scale < kMaxScale) {
        int digits = std::min(step, kMaxScale - scale);
        while (digits > 0 && quotient > kRoomFor[digits]) {
            --digits;
        }
        if (digits == 0) {
            // Not every next digit would fit, but this one may.
            const std::uint64_t scaled = remainder * 10;
            const Uint128 longer = quotient * 10 + scaled / divisor;
            if (longer > kLimit96) {
                break;
            }
            quotient = longer;
            remainder = scaled % divisor;
            ++scale;
            continue;
        }
        const std::uint64_t scaled = remainder * kPow10U64[digits];
        quotient = quotient * kPow10U64[digits] + scaled / divisor;
        remainder = scaled % divisor;
        scale += digits;
    }
    if (scale < 0) {
        return std::nullopt; // the integer part does not fit
    }
    const std::uint64_t rest = divisor - remainder; // remainder < divisor, so no overflow
    if (remainder != 0 && (remainder > rest || (remainder == rest && (quotient & 1) != 0))) {
        if (++quotient > kLimit96) {
            return std::nullopt;
        }
    }
    // Trailing zeros go, down to scale 0 (10 / 4 is 2.5).
    while (scale > 0 && (quotient >> 64) != 0) {
        const auto high = static_cast<std::uint64_t>(quotient >> 64);
        const auto low = static_cast<std::uint64_t>(quotient);
        if ((high % 10 * 6 + low % 10) % 10 != 0) { // 2^64 leaves 6 modulo 10
            break;
        }
        quotient /= 10;
        --scale;
    }
    if ((quotient >> 64) == 0) {
        auto small = static_cast<std::uint64_t>(quotient);
        while (scale > 0 && small % 10 == 0) {
            small /= 10;
            --scale;
        }
        quotient = small;
    }
    return Decimal::FromParts(static_cast<std::uint32_t>(quotient),
                              static_cast<std::uint32_t>(quotient >> 32),
                              static_cast<std::uint32_t>(quotient >> 64), negative && quotient != 0, scale);
}

} // namespace

std::optional<Decimal> Decimal::TryAdd(const Decimal& a, const Decimal& b) {
    std::uint64_t smallA = Low64(a._lo, a._mid), smallB = Low64(b._lo, b._mid);
    if (a._hi == 0 && b._hi == 0 && AlignSmall(smallA, a._scale, smallB, b._scale)) {
        // At most 65 bits at a scale already in range: nothing to round.
        const int scale = std::max(a._scale, b._scale);
        if (a._negative == b._negative) {
            const std::uint64_t sum = smallA + smallB;
            return FromParts(static_cast<std::uint32_t>(sum), static_cast<std::uint32_t>(sum >> 32),
                             sum < smallA ? 1 : 0, a._negative && sum != 0, scale);
        }
        const bool bLarger = smallB > smallA;
        const std::uint64_t difference = bLarger ? smallB - smallA : smallA - smallB;
        return FromParts(static_cast<std::uint32_t>(difference), static_cast<std::uint32_t>(difference >> 32),
                         0, difference != 0 && (bLarger ? b._negative : a._negative), scale);
    }
    const Aligned x =
        Align(Wide::From(a._lo, a._mid, a._hi), a._scale, Wide::From(b._lo, b._mid, b._hi), b._scale);
    Parts sum{{}, x.scale, a._negative};
    if (a._negative == b._negative) {
        sum.coefficient = Add(x.a, x.b);
    } else if (Compare(x.a, x.b) >= 0) {
        sum.coefficient = Subtract(x.a, x.b);
    } else {
        sum.coefficient = Subtract(x.b, x.a);
        sum.negative = b._negative;
    }
    return FitToDecimal(sum);
}

std::optional<Decimal> Decimal::TrySubtract(const Decimal& a, const Decimal& b) {
    return TryAdd(a, -b);
}

std::optional<Decimal> Decimal::TryMultiply(const Decimal& a, const Decimal& b) {
    const int scale = a._scale + b._scale;
    if ((a._mid | a._hi | b._mid | b._hi) == 0) {
        if (scale <= kMaxScale) {
            const std::uint64_t product = static_cast<std::uint64_t>(a._lo) * b._lo;
            return FromParts(static_cast<std::uint32_t>(product), static_cast<std::uint32_t>(product >> 32),
                             0, a._negative != b._negative && product != 0, scale);
        }
        if (scale > kMaxZeroProductScale) {
            return Decimal(); // below 2^64 / 10^20 at scale 28: rounds to nothing, and is a plain 0
        }
    } else if (a.IsZero() || b.IsZero()) {
        return Decimal(); // a zero times a coefficient of 2^32 or more is a plain 0, without scale
    }
    Parts product{Multiply(Wide::From(a._lo, a._mid, a._hi), Wide::From(b._lo, b._mid, b._hi)), scale,
                  a._negative != b._negative};
    return FitToDecimal(product);
}

Decimal operator+(const Decimal& a, const Decimal& b) {
    return OrThrow(Decimal::TryAdd(a, b), "Decimal addition overflow");
}

Decimal operator-(const Decimal& a, const Decimal& b) {
    return OrThrow(Decimal::TrySubtract(a, b), "Decimal subtraction overflow");
}

Decimal operator*(const Decimal& a, const Decimal& b) {
    return OrThrow(Decimal::TryMultiply(a, b), "Decimal multiplication overflow");
}

Decimal operator/(const Decimal& a, const Decimal& b) {
    if (b.IsZero()) {
        throw std::domain_error("Decimal division by zero");
    }
    const int naturalScale = a._scale - b._scale;
    const bool negative = a._negative != b._negative;
    if (a._hi == 0 && b._hi == 0) {
        if (const std::optional<Decimal> quotient =
                DivideShort(Low64(a._lo, a._mid), Low64(b._lo, b._mid), naturalScale, negative)) {
            return *quotient;
        }
    }
    const Wide dividend = Wide::From(a._lo, a._mid, a._hi);
    const Wide divisor = Wide::From(b._lo, b._mid, b._hi);
    Parts quotient{{}, naturalScale, negative};
    Wide remainder;
    DivMod(dividend, divisor, quotient.coefficient, remainder);
    if (remainder.IsZero()) {
        // Exact at the natural scale: that scale is kept (1.00 / 2 is 0.50), raised to 0 if negative.
        return OrThrow(FitToDecimal(quotient), "Decimal division overflow");
    }
    // Otherwise work the quotient out to 29 decimals, round it into range and drop the trailing zeros that
    // the extra decimals brought (10 / 4 is 2.5, 1 / 3 is 0.3333333333333333333333333333).
    Wide scaled = dividend;
    scaled.MulPow10(kMaxScale + 1 - naturalScale);
    DivMod(scaled, divisor, quotient.coefficient, remainder);
    quotient.scale = kMaxScale + 1;
    if (!Fit(quotient, Dropped{0, !remainder.IsZero()})) {
        throw DecimalOverflow("Decimal division overflow");
    }
    StripTrailingZeros(quotient);
    return ToDecimal(quotient);
}

Decimal operator%(const Decimal& a, const Decimal& b) {
    if (b.IsZero()) {
        throw std::domain_error("Decimal division by zero");
    }
    const Aligned x =
        Align(Wide::From(a._lo, a._mid, a._hi), a._scale, Wide::From(b._lo, b._mid, b._hi), b._scale);
    if (Compare(x.a, x.b) < 0) {
        return a; // smaller than the divisor: the dividend itself, scale and all
    }
    Parts remainder{{}, x.scale, a._negative};
    Wide quotient;
    DivMod(x.a, x.b, quotient, remainder.coefficient);
    // The remainder is below both the dividend and the divisor, so it fits.
    return ToDecimal(remainder);
}

Decimal Decimal::operator-() const {
    Decimal d = *this;
    d._negative = !_negative;
    return d;
}

// [SECTION] Comparison and rounding

bool operator==(const Decimal& a, const Decimal& b) {
    return (a <=> b) == 0;
}

std::strong_ordering operator<=>(const Decimal& a, const Decimal& b) {
    const int signA = a.IsZero() ? 0 : (a._negative ? -1 : 1);
    const int signB = b.IsZero() ? 0 : (b._negative ? -1 : 1);
    if (signA != signB || signA == 0) {
        return signA <=> signB;
    }
    int magnitude = 0;
    std::uint64_t smallA = Low64(a._lo, a._mid), smallB = Low64(b._lo, b._mid);
    if (a._hi == 0 && b._hi == 0 && AlignSmall(smallA, a._scale, smallB, b._scale)) {
        magnitude = smallA < smallB ? -1 : (smallA > smallB ? 1 : 0);
    } else if (a._scale == b._scale) {
        magnitude = Compare(Wide::From(a._lo, a._mid, a._hi), Wide::From(b._lo, b._mid, b._hi));
    } else {
        const Aligned x =
            Align(Wide::From(a._lo, a._mid, a._hi), a._scale, Wide::From(b._lo, b._mid, b._hi), b._scale);
        magnitude = Compare(x.a, x.b);
    }
    return signA > 0 ? magnitude <=> 0 : 0 <=> magnitude;
}

namespace {

// d rounded to at most `scale` decimals; values with fewer decimals are returned unchanged.
Decimal RoundToScale(const Decimal& d, int scale, std::uint32_t lo, std::uint32_t mid, std::uint32_t hi,
                     Rounding mode) {
    if (d.Scale() <= scale) {
        return d;
    }
    Parts parts{Wide::From(lo, mid, hi), scale, d.IsNegative()};
    Dropped dropped;
    DropDigits(parts.coefficient, d.Scale() - scale, dropped);
    if (RoundsUp(parts.coefficient, dropped, mode)) {
        parts.coefficient.MulAdd(1, 1); // at least one digit was dropped, so this still fits
    }
    return ToDecimal(parts);
}

} // namespace

Decimal Decimal::Truncate(const Decimal& d) {
    return RoundToScale(d, 0, d._lo, d._mid, d._hi, Rounding::TowardZero);
}

Decimal Decimal::Floor(const Decimal& d) {
    return RoundToScale(d, 0, d._lo, d._mid, d._hi,
                        d.IsNegative() ? Rounding::AwayFromZero : Rounding::TowardZero);
}

Decimal Decimal::Ceiling(const Decimal& d) {
    return RoundToScale(d, 0, d._lo, d._mid, d._hi,
                        d.IsNegative() ? Rounding::TowardZero : Rounding::AwayFromZero);
}

Decimal Decimal::Abs(const Decimal& d) {
    Decimal a = d;
    a._negative = false;
    return a;
}

Decimal Decimal::Round(const Decimal& d, int decimals, Midpoint mode) {
    if (decimals < 0 || decimals > kMaxScale) {
        throw std::out_of_range("Decimal rounding to 0 to 28 decimals");
    }
    return RoundToScale(d, decimals, d._lo, d._mid, d._hi,
                        mode == Midpoint::AwayFromZero ? Rounding::HalfAwayFromZero : Rounding::HalfEven);
}

// [SECTION] Parsing

namespace {

// Reads en-US number text (see TryParse); `outOfRange` tells a number beyond the range from bad text.
std::optional<Decimal> ParseNumber(std::string_view text, bool& outOfRange) {
    // Enough significant digits to round any representable value correctly; the rest only count as
    // "something non-zero was cut off".
    constexpr int kKeptDigits = 40;
    // The first 19 significant digits always fit 64 bits: they are gathered there, the rest in a Wide.
    constexpr int kNativeDigits = 19;
    std::uint64_t leading = 0;
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n && IsWhite(text[i])) {
        ++i;
    }
    Parts parts;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        parts.negative = text[i] == '-';
        ++i;
    }
    Dropped dropped;
    int kept = 0;
    int cutOff = 0; // significant digits beyond those kept
    int fractionDigits = 0;
    bool anyDigit = false;
    bool inFraction = false;
    for (; i < n; ++i) {
        const char c = text[i];
        if (c == '.' && !inFraction) {
            inFraction = true;
            continue;
        }
        if (!IsDigit(c)) {
            break;
        }
        anyDigit = true;
        fractionDigits += inFraction ? 1 : 0;
        if (kept == 0 && c == '0') {
            continue; // a leading zero adds nothing but the scale it stands in
        }
        const auto digit = static_cast<std::uint32_t>(c - '0');
        if (kept < kNativeDigits) {
            leading = leading * 10 + digit;
            ++kept;
        } else if (kept < kKeptDigits) {
            if (kept == kNativeDigits) {
                parts.coefficient = Wide::From(leading);
            }
            parts.coefficient.MulAdd(10, digit);
            ++kept;
        } else {
            dropped.rest = dropped.rest || c != '0';
            ++cutOff;
        }
    }
    if (!anyDigit) {
        return std::nullopt;
    }
    int exponent = 0;
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool negativeExponent = false;
        if (i < n && (text[i] == '+' || text[i] == '-')) {
            negativeExponent = text[i] == '-';
            ++i;
        }
        if (i == n || !IsDigit(text[i])) {
            return std::nullopt;
        }
        for (; i < n && IsDigit(text[i]); ++i) {
            exponent = std::min(exponent * 10 + (text[i] - '0'), 100000); // far past any representable value
        }
        exponent = negativeExponent ? -exponent : exponent;
    }
    while (i < n && IsWhite(text[i])) {
        ++i;
    }
    if (i != n) {
        return std::nullopt;
    }
    parts.scale = fractionDigits - exponent - cutOff;
    if (kept <= kNativeDigits) {
        if (parts.scale >= 0 && parts.scale <= kMaxScale) {
            // Fits as written: the common case of an amount from a file or a setting.
            return Decimal::FromParts(static_cast<std::uint32_t>(leading),
                                      static_cast<std::uint32_t>(leading >> 32), 0,
                                      parts.negative && leading != 0, parts.scale);
        }
        parts.coefficient = Wide::From(leading);
    }
    if (parts.coefficient.IsZero()) {
        // A zero keeps the scale it was written with ("0.00"), within 0–28.
        parts.scale = std::clamp(parts.scale, 0, kMaxScale);
        return ToDecimal(parts);
    }
    const std::optional<Decimal> value = FitToDecimal(parts, dropped);
    outOfRange = !value;
    return value;
}

} // namespace

std::optional<Decimal> Decimal::TryParse(std::string_view text) {
    bool outOfRange = false;
    return ParseNumber(text, outOfRange);
}

Decimal Decimal::Parse(std::string_view text) {
    bool outOfRange = false;
    const std::optional<Decimal> value = ParseNumber(text, outOfRange);
    if (outOfRange) {
        throw DecimalOverflow("decimal number out of range: \"" + std::string(text) + "\"");
    }
    if (!value) {
        throw std::invalid_argument("not a decimal number: \"" + std::string(text) + "\"");
    }
    return *value;
}

// [SECTION] Formatting

std::string Decimal::ToString(std::string_view pattern) const {
    NumberPattern p{1, false, _scale, _scale}; // every kept digit
    if (!pattern.empty()) {
        if (const std::optional<NumberPattern> parsed = ParsePattern(pattern)) {
            p = *parsed;
        }
    }
    char digits[32];
    char* end = digits + sizeof digits;
    const char* begin = WriteDigits(Wide::From(_lo, _mid, _hi), end);
    return FormatDigits(begin, static_cast<int>(end - begin), _scale, _negative, p);
}

std::ostream& operator<<(std::ostream& out, const Decimal& value) {
    return out << value.ToString();
}

std::string Format(std::string_view composite, const Decimal& value) {
    std::string out;
    const std::size_t n = composite.size();
    for (std::size_t i = 0; i < n;) {
        const char c = composite[i];
        if ((c == '{' || c == '}') && i + 1 < n && composite[i + 1] == c) {
            out += c; // "{{" and "}}"
            i += 2;
            continue;
        }
        if (c == '{') {
            const std::size_t close = composite.find('}', i);
            const std::string_view item =
                close == std::string_view::npos ? std::string_view{} : composite.substr(i + 1, close - i - 1);
            if (item == "0" || item.starts_with("0:")) {
                out += value.ToString(item.substr(std::min<std::size_t>(2, item.size())));
                i = close + 1;
                continue;
            }
            // Not an item for the one value: shown as written rather than failing in front of the player.
        }
        out += c;
        ++i;
    }
    return out;
}

} // namespace engine
