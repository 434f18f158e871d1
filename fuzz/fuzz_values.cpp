// The integer rule and the hex text of settings values on arbitrary text.
#include "platform/iniprofile.h"

#include <QString>

#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString latin1 = QString::fromLatin1(bytes);
    const QString utf8 = QString::fromUtf8(bytes);

    platform::parseProfileInteger(latin1);
    platform::parseProfileInteger(utf8);

    // Every integer reads back from its decimal and its hex spelling.
    if (size >= 4) {
        int number = 0;
        std::memcpy(&number, data, sizeof number);
        if (platform::parseProfileInteger(QString::number(number)) != number) std::abort();
        const QString hex = QString::number(uint(number), 16);
        if (platform::parseProfileInteger(QStringLiteral("$") + hex) != number
            || platform::parseProfileInteger(QStringLiteral("0x") + hex.toUpper()) != number
            || platform::parseProfileInteger(QStringLiteral("  -x00") + hex) != int(0u - uint(number)))
            std::abort();
    }

    // Decoding yields at most one byte per pair, and the bytes spell the start of the text again.
    for (const QString &text : {latin1, utf8}) {
        const QByteArray decoded = platform::hexToBytes(text);
        if (decoded.size() > text.size() / 2) std::abort();
        const QString again = platform::bytesToHex(decoded);
        if (again.compare(text.left(again.size()), Qt::CaseInsensitive) != 0) std::abort();
    }
    if (platform::hexToBytes(platform::bytesToHex(bytes)) != bytes) std::abort();
    return 0;
}
