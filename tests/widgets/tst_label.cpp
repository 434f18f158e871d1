/*
 * Checks that Label shows its caption literally, resizes itself to its text and font without
 * moving, and paints its parent's colour unless it is transparent. The sizing tests place a label
 * in the form that init() creates and compare sizes only with each other, so they need no exact
 * font metrics. The colour test builds its own widgets and reads one pixel from a grabbed image.
 */
#include "widgets/label.h"

#include <QTest>

using platform::FontObject;

class tst_Label : public QObject
{
    Q_OBJECT
public:
    static void initMain()
    {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    }

private slots:
    void init();
    void cleanup();
    void labelShowsCaptionAsIs();
    void labelFitsItsText();
    void labelFitsItsFont();
    void opaqueLabelCoversWhatLiesBelow_data();
    void opaqueLabelCoversWhatLiesBelow();

private:
    std::unique_ptr<QWidget> m_form;
};

void tst_Label::init()
{
    m_form = std::make_unique<QWidget>();
    m_form->resize(300, 200);
}

void tst_Label::cleanup()
{
    m_form.reset();
}

// Automatic format detection would take the first caption for rich text, hence the check for
// PlainText. With a buddy set, QLabel would treat an ampersand as a shortcut mark instead of
// drawing it, hence the check for none.
void tst_Label::labelShowsCaptionAsIs()
{
    Label label(QStringLiteral("<b>&amp;</b>"));
    label.setCaption(QStringLiteral("&"));
    QCOMPARE(label.text(), QStringLiteral("&"));
    QCOMPARE(label.textFormat(), Qt::PlainText);
    QCOMPARE(label.buddy(), nullptr);
}

void tst_Label::labelFitsItsText()
{
    auto *label = new Label(QStringLiteral("A"), m_form.get());
    // A label fits itself while it can be seen.
    label->show();
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    label->move(20, 30);
    const int narrow = label->width();
    label->setCaption(QStringLiteral("A much longer caption"));
    QVERIFY2(label->width() > narrow, qPrintable(QString::number(label->width())));
    QCOMPARE(label->pos(), QPoint(20, 30));
    label->setCaption(QStringLiteral("A"));
    QCOMPARE(label->width(), narrow);

    label->setAutoSize(false);
    label->setCaption(QStringLiteral("A much longer caption"));
    QCOMPARE(label->width(), narrow);
    // Switching auto size back on has to fit the caption set in the meantime, without another
    // setCaption().
    label->setAutoSize(true);
    QVERIFY(label->width() > narrow);
}

void tst_Label::labelFitsItsFont()
{
    auto *label = new Label(QStringLiteral("Typoscope"), m_form.get());
    // A label fits itself while it can be seen.
    label->show();
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    label->move(60, 11);
    label->setFontObject(FontObject(QStringLiteral("DejaVu Sans"), -11));
    // Taken after the first font is set, so both measurements use the same family and differ only
    // in the size argument.
    const QSize small = label->size();
    label->setFontObject(FontObject(QStringLiteral("DejaVu Sans"), -37));
    QVERIFY(label->width() > small.width());
    QVERIFY(label->height() > small.height());
    QCOMPARE(label->pos(), QPoint(60, 11));
}

void tst_Label::opaqueLabelCoversWhatLiesBelow_data()
{
    QTest::addColumn<bool>("transparent");
    QTest::addColumn<QColor>("seen");
    QTest::newRow("an opaque label shows its parent's colour") << false << QColor(Qt::red);
    QTest::newRow("a transparent label shows what lies below") << true << QColor(Qt::green);
}

void tst_Label::opaqueLabelCoversWhatLiesBelow()
{
    QFETCH(bool, transparent);
    QFETCH(QColor, seen);
    QWidget parent;
    parent.resize(100, 60);
    QPalette red = parent.palette();
    red.setColor(QPalette::Window, Qt::red);
    parent.setPalette(red);
    auto *below = new QWidget(&parent);
    below->setGeometry(0, 0, 100, 60);
    QPalette green = below->palette();
    green.setColor(QPalette::Window, Qt::green);
    below->setPalette(green);
    // A child widget does not paint its Window colour by default; without this the parent's red
    // would show through and the two rows could not be told apart.
    below->setAutoFillBackground(true);
    // Created after the green widget, so it is stacked above it. The caption is blank, so no glyph
    // can colour the pixel read at the label's centre.
    auto *label = new Label(QStringLiteral("  "), &parent);
    label->move(10, 10);
    label->setTransparent(transparent);
    const QImage image = parent.grab().toImage();
    QCOMPARE(image.pixelColor(label->geometry().center()), seen);
}

QTEST_MAIN(tst_Label)
#include "tst_label.moc"
