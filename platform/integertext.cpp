/*
 * Reads a whole text as a 32-bit integer: spaces, a sign, a hex prefix, then digits up to the end.
 * A character that does not fit, even a trailing space, gives no value rather than a partial one.
 */
#include "platform/integertext.h"

namespace platform {

int hexDigitValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9') return u - u'0';
    if (u >= u'A' && u <= u'F') return u - u'A' + 10;
    if (u >= u'a' && u <= u'f') return u - u'a' + 10;
    return -1;
}

std::optional<int> readInteger(QStringView s, ZeroXPrefix zeroX)
{
    qsizetype i = 0;
    while (i < s.size() && s.at(i) == u' ')
        ++i;
    bool negative = false;
    if (i < s.size() && (s.at(i) == u'+' || s.at(i) == u'-')) {
        negative = s.at(i) == u'-';
        ++i;
    }

    const auto isX = [](QChar c) { return c == u'x' || c == u'X'; };
    // Without AnyCase, "0X1F" is read as decimal and fails at the X, while "X1F" is hex under
    // either setting.
    const auto isZeroX = [&](QChar c) { return c == u'x' || (zeroX == ZeroXPrefix::AnyCase && c == u'X'); };
    bool hex = false;
    if (i < s.size() && (s.at(i) == u'$' || isX(s.at(i)))) {
        hex = true;
        i += 1;
    } else if (i + 1 < s.size() && s.at(i) == u'0' && isZeroX(s.at(i + 1))) {
        hex = true;
        i += 2;
    }

    const qsizetype firstDigit = i;
    if (hex) {
        quint32 pattern = 0;
        int significant = 0;
        for (; i < s.size(); ++i) {
            const int digit = hexDigitValue(s.at(i));
            if (digit < 0) return std::nullopt;
            // Leading zeros do not count: "$0000000FF" is 255, but a ninth significant digit would
            // shift bits out of the pattern.
            if (pattern != 0 || digit != 0) ++significant;
            if (significant > 8) return std::nullopt;
            pattern = (pattern << 4) | quint32(digit);
        }
        if (i == firstDigit) return std::nullopt;
        // The digits spell a 32-bit pattern; "-" negates it with wrap-around.
        return int(negative ? 0u - pattern : pattern);
    }

    qint64 magnitude = 0;
    for (; i < s.size(); ++i) {
        const char16_t c = s.at(i).unicode();
        if (c < u'0' || c > u'9') return std::nullopt;
        magnitude = magnitude * 10 + (c - u'0');
        // Checking after each digit keeps the qint64 from overflowing. The limit is one above the
        // int maximum so that "-2147483648" passes; without the minus sign it is refused below.
        if (magnitude > 2147483648LL) return std::nullopt;
    }
    if (i == firstDigit) return std::nullopt;
    if (negative) return int(-magnitude);
    if (magnitude > 2147483647LL) return std::nullopt;
    return int(magnitude);
}

} // namespace platform
