// The font paths the program reads itself, on an arbitrary font file: the Windows metrics and the
// em of a cell height, the symbol-table and byte-encoded tests, the glyph runs of every byte, and
// the glyph names a family drawn by byte is copied by. The file is installed as an application
// font, as a font file found on the machine would be.
#include "platform/fontobject.h"

#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QRawFont>

#include <cstdint>
#include <cstdlib>
#include <unistd.h>

namespace {

QString g_path; // the font file, written anew for every input

QByteArray everyByte()
{
    QByteArray bytes(256, Qt::Uninitialized);
    for (int b = 0; b < 256; ++b)
        bytes[b] = char(b);
    return bytes;
}

void readFont(const platform::FontObject &font)
{
    const QFont qfont = font.toQFont();
    const platform::CellMetrics metrics = platform::windowsMetrics(qfont);
    // A positive height takes an em whose cell fits it, or the smallest em.
    if (font.height() > 0 && metrics.height() > font.height() && qfont.pixelSize() > 1) std::abort();
    const QString text = platform::displayText(everyByte(), font);
    const QGlyphRun run = platform::glyphRunOf(text, qfont);
    if (run.glyphIndexes().size() != text.size()) std::abort();
    for (int code = 0; code < 256; ++code)
        platform::unicodeCharacter(uchar(code), font);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz_fontfile";
    static char *argv[] = {name, nullptr};
    new QGuiApplication(argc, argv);
    const QString folder = qEnvironmentVariable("TMPDIR", QStringLiteral("/tmp"));
    g_path = QStringLiteral("%1/fuzz_fontfile.%2.ttf").arg(folder).arg(::getpid());
    std::atexit([] { QFile::remove(g_path); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    {
        QFile file(g_path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
            std::abort();
    }
    // The font as a view draws it, through the font database.
    const int id = QFontDatabase::addApplicationFont(g_path);
    if (id >= 0) {
        for (const QString &family : QFontDatabase::applicationFontFamilies(id)) {
            for (const int height : {-13, 0, 1, 17, 300}) {
                readFont(platform::FontObject(family, height));
                readFont(platform::FontObject(
                    family, height, platform::FontStyle::Bold | platform::FontStyle::Italic));
            }
        }
        QFontDatabase::removeApplicationFont(id);
    }
    // And as a glyph run reads it straight from its bytes.
    const QRawFont raw(bytes, 12);
    if (raw.isValid()) platform::glyphRunOf(QString::fromLatin1(everyByte()), raw);
    platform::releaseAllFonts();
    return 0;
}
