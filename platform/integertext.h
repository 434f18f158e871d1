#pragma once

#include <QStringView>

#include <optional>

namespace platform {

// Which spellings of the "0x" hex prefix an integer text may use.
enum class ZeroXPrefix { LowerCaseOnly, AnyCase };

// The program's one way of reading an integer typed or stored as text: leading blanks, one
// optional sign, then decimal digits or a hex number after "$", "x", "X" or "0x" ("0X" too with
// AnyCase), nothing after the digits. A decimal number must fit in 32 bits (-2147483648 only with
// its sign); a hex number of up to eight significant digits is the 32-bit pattern it spells, so
// $FFFFFFFF is -1, and a sign negates it. Anything else is no integer.
std::optional<int> readInteger(QStringView text, ZeroXPrefix zeroX);

// The value of a hex digit (0-9, A-F, a-f), -1 for any other character.
int hexDigitValue(QChar c);

} // namespace platform
