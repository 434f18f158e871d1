// The floor programs bench/peers.sh compares Typoscope with: the same toolkit doing the least a
// window can do. Built three times: without FLOOR_LABEL an empty window (the toolkit's own start),
// with it a window showing one line of text (the font database built and one font loaded), and
// with FLOOR_NAMED_FONT too the same line in the same face, the application font naming the
// family fontconfig draws for the general font. Qt's own general font is an alias ("Sans Serif")
// that Qt resolves by comparing every installed face with every family it holds; a named family
// costs none of that, so this floor stays flat however many faces are installed.
// Like Typoscope, each writes "first_paint_epoch_us=<microseconds since the epoch>" to stderr
// once its first paint is drawn.
#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <cstdio>

#ifdef FLOOR_NAMED_FONT
#include <fontconfig/fontconfig.h>
#endif

namespace {

class FloorWindow : public QWidget
{
protected:
    void paintEvent(QPaintEvent *) override
    {
        if (m_reported) return;
        m_reported = true;
        // The controls paint and the window is flushed in the same pass.
        QTimer::singleShot(0, [] {
            using namespace std::chrono;
            const auto now = duration_cast<microseconds>(system_clock::now().time_since_epoch());
            std::fprintf(stderr, "first_paint_epoch_us=%lld\n", static_cast<long long>(now.count()));
            std::fflush(stderr);
        });
    }

private:
    bool m_reported = false;
};

#ifdef FLOOR_NAMED_FONT
// The family fontconfig puts first for a name, the one whose face Qt's search ends on.
QString fontconfigFamily(const QString &name)
{
    const QByteArray utf8 = name.toUtf8();
    FcPattern *pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8 *>(utf8.constData()));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern *match = FcFontMatch(nullptr, pattern, &result);
    FcChar8 *family = nullptr;
    const QString found = match && FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch
        ? QString::fromUtf8(reinterpret_cast<const char *>(family))
        : name;
    if (match) FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    return found;
}
#endif

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
#ifdef FLOOR_NAMED_FONT
    QFont general = QApplication::font();
    general.setFamilies({fontconfigFamily(general.family())});
    QApplication::setFont(general);
#endif
    FloorWindow window;
    window.resize(600, 450);
#ifdef FLOOR_LABEL
    auto *label = new QLabel(QStringLiteral("The quick brown fox jumps over the lazy dog"), &window);
    label->move(10, 10);
#endif
    window.show();
    return application.exec();
}
