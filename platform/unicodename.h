#pragma once

#include <QString>

namespace platform {

// "U+20AC": a code point as Unicode writes it, at least four hexadecimal digits.
QString codePointText(char32_t c);
// "U+20AC EURO SIGN": the code point and its Unicode name (ICU's); a code point without a name by
// its kind, as "U+0081 <control-0081>" or "U+F041 <private use area-F041>".
QString unicodeIdentity(char32_t c);

} // namespace platform
