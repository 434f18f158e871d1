#include "platform/muldiv.h"

#include <climits>

namespace platform {

int mulDiv(int a, int b, int c)
{
    if (c == 0) return -1;
    long long product = static_cast<long long>(a) * b;
    long long divisor = c;
    if (divisor < 0) {
        product = -product;
        divisor = -divisor;
    }
    const long long half = divisor / 2;
    const long long quotient = product >= 0 ? (product + half) / divisor : (product - half) / divisor;
    // Like Windows, a magnitude beyond INT_MAX (INT_MIN included) is an overflow.
    if (quotient > INT_MAX || quotient < -INT_MAX) return -1;
    return static_cast<int>(quotient);
}

} // namespace platform
