/*
 * Formats a code point as text, adding ICU's name for it; when the lookup fails or yields no
 * characters, the number stands alone.
 */
#include "platform/unicodename.h"

#include <unicode/uchar.h>

namespace platform {

QString codePointText(char32_t c)
{
    return QStringLiteral("U+%1").arg(uint(c), 4, 16, QLatin1Char('0')).toUpper();
}

QString unicodeIdentity(char32_t c)
{
    char name[128];
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length = u_charName(UChar32(c), U_EXTENDED_CHAR_NAME, name, sizeof name, &status);
    if (U_FAILURE(status) || length <= 0) return codePointText(c);
    return codePointText(c) + QLatin1Char(' ') + QString::fromLatin1(name, length);
}

} // namespace platform
