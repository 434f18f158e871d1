// The floor programs bench/peers.sh compares Typoscope with: the same toolkit doing the least a
// window can do. Built twice: without FLOOR_LABEL an empty window (the toolkit's own start), with
// it a window showing one line of text (the font database built and one font loaded).
// Like Typoscope, each writes "first_paint_epoch_us=<microseconds since the epoch>" to stderr
// once its first paint is drawn.
#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <cstdio>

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

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    FloorWindow window;
    window.resize(600, 450);
#ifdef FLOOR_LABEL
    auto *label = new QLabel(QStringLiteral("The quick brown fox jumps over the lazy dog"), &window);
    label->move(10, 10);
#endif
    window.show();
    return application.exec();
}
