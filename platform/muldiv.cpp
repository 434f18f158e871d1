/*
 * Integer arithmetic with explicit rounding and range rules, done in 64 bits without floating
 * point; the functions are independent and keep no state.
 */
#include "platform/muldiv.h"

#include <climits>
#include <limits>

namespace platform {

int mulDiv(int a, int b, int c)
{
    if (c == 0) return -1;
    long long product = static_cast<long long>(a) * b;
    long long divisor = c;
    if (divisor < 0) {
        // With the sign moved to the product, the half below follows one sign: 7 * 1 / -2 becomes
        // (-7 - 1) / 2 = -4.
        product = -product;
        divisor = -divisor;
    }
    const long long half = divisor / 2;
    const long long quotient = product >= 0 ? (product + half) / divisor : (product - half) / divisor;
    // Like Windows, a magnitude beyond INT_MAX (INT_MIN included) is an overflow.
    if (quotient > INT_MAX || quotient < -INT_MAX) return -1;
    return static_cast<int>(quotient);
}

std::int64_t divideRoundingToEven(std::int64_t n, std::int64_t d)
{
    std::int64_t q = n / d;
    std::int64_t r = n % d;
    // Division truncates toward zero; this makes it a floor with 0 <= r < d. For -7 / 2, q = -3, r
    // = -1 become -4 and 1, a half that stays at the even -4.
    if (r < 0) {
        --q;
        r += d;
    }
    if (2 * r > d || (2 * r == d && q % 2 != 0)) ++q;
    return q;
}

std::int64_t cellMargin(std::int64_t h)
{
    const std::int64_t q = 3 * h / 10;
    const std::int64_t r = 3 * h % 10;
    if (r < 5) return q;
    if (r > 5) return q + 1;
    std::int64_t p = 1;
    while (p * 2 <= q)
        p *= 2;
    // Here 3h/10 is exactly q + 1/2, and p is the largest power of two not above q. Up to 1.5p the
    // half goes to even, beyond it up: h = 15 gives 4 (9 <= 12), h = 95 gives 29 (57 > 48).
    if (2 * q + 1 <= 3 * p) return q % 2 == 0 ? q : q + 1;
    return q + 1;
}

int saturated(std::int64_t value)
{
    if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return int(value);
}

} // namespace platform
