#pragma once

#include <cstdint>

namespace platform {

// a * b / c with a 64-bit product, rounded to nearest with halves away from zero;
// -1 when c is 0 or the result does not fit in 32 bits.
int mulDiv(int a, int b, int c);

// n / d rounded to the nearest integer, an exact half going to the even neighbour (d > 0).
std::int64_t divideRoundingToEven(std::int64_t n, std::int64_t d);

// The grid's cell margin for a font height h >= 0: 3h/10 rounded as an extended-precision product
// by 0.3 rounds it. Exact halves go to the even neighbour, except where 0.3's representation error
// tips the product above the half.
std::int64_t cellMargin(std::int64_t h);

// The value limited to the range of int.
int saturated(std::int64_t value);

} // namespace platform
