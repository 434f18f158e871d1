// The font list's properties window: how it opens, what it says of a family's faces, and how the
// keyboard and a screen reader get at every fact.
#include "app/typoscopef.h"
#include "platform/codepage.h"
#include "platform/fontfamilies.h"
#include "tests/support/fixture.h"
#include "widgets/findfield.h"
#include "widgets/fontproperties.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTextCursor>
#include <QtTest>

using testsupport::Fixture;

namespace {

enum class Opening { AltEnter, AltEnterInFind, RightClick, MenuKey, ShiftF10 };

// Every fact's field, in the order the Tab key reaches them, with its name for a screen reader.
const std::pair<const char *, const char *> kFields[] = {{"FacesLB", "Faces"}, {"StyleE", "Style"},
    {"FileE", "File"}, {"CopyFileB", "Copy the file's path"}, {"FormatE", "Format"}, {"VersionE", "Version"},
    {"CopyrightM", "Copyright"}, {"LicenceM", "Licence"}, {"LicenceUrlE", "Licence URL"},
    {"DesignerE", "Designer"}, {"VendorE", "Vendor"}, {"GlyphsE", "Glyphs"}, {"CodePagesM", "Code pages"}};

} // namespace

Q_DECLARE_METATYPE(Opening)

class tst_Properties : public QObject
{
    Q_OBJECT

private slots:
    void init() { m_fixture = std::make_unique<Fixture>(); }
    void cleanup();
    void opens_data();
    void opens();
    void keysPressedAgainOpenOneWindow();
    void dejaVuSansFacesAndTheirFacts();
    void longerTextsShowWhole_data();
    void longerTextsShowWhole();
    void copyButtonCopiesThePath();
    void keyboardReachesEveryFieldAndEscapeCloses();
    void screenReaderNamesEveryField();
    void defaultShowsTheFaceItIsDrawnIn();
    void familyWithoutFilesSaysSo();

private:
    FontProperties *openFor(const QString &family);
    QListWidget *list() const { return m_fixture->control<QListWidget>("FontsLB"); }
    template <class T> static T *field(FontProperties *properties, const char *name)
    {
        T *found = properties->findChild<T *>(QLatin1String(name));
        if (!found) qFatal("the properties window has no %s", name);
        return found;
    }

    std::unique_ptr<Fixture> m_fixture;
};

void tst_Properties::cleanup()
{
    if (QWidget *popup = QApplication::activePopupWidget()) popup->close();
    m_fixture.reset();
}

FontProperties *tst_Properties::openFor(const QString &family)
{
    TTyposcopeF *w = m_fixture->openWindow();
    if (!testsupport::waitUntilActive(w))
        QTest::qFail("the main window did not become active", __FILE__, __LINE__);
    testsupport::clickRow(list(), list()->row(list()->findItems(family, Qt::MatchExactly).value(0)));
    QTest::keyClick(w->windowHandle(), Qt::Key_Return, Qt::AltModifier);
    auto *properties = w->findChild<FontProperties *>();
    if (properties && !testsupport::waitUntilActive(properties))
        QTest::qFail("the properties window did not become active", __FILE__, __LINE__);
    return properties;
}

void tst_Properties::opens_data()
{
    QTest::addColumn<Opening>("opening");
    QTest::newRow("Alt+Enter in the list") << Opening::AltEnter;
    QTest::newRow("Alt+Enter in the find field") << Opening::AltEnterInFind;
    QTest::newRow("the right button on an entry") << Opening::RightClick;
    QTest::newRow("the Menu key") << Opening::MenuKey;
    QTest::newRow("Shift+F10") << Opening::ShiftF10;
}

// Alt+Enter, and "Properties" in the list's context menu, open the window about the list's
// current entry, which a right click makes current first.
void tst_Properties::opens()
{
    QFETCH(Opening, opening);

    TTyposcopeF *w = m_fixture->openWindow();
    QVERIFY(testsupport::waitUntilActive(w));
    const int dejaVuSans
        = list()->row(list()->findItems(QStringLiteral("DejaVu Sans"), Qt::MatchExactly).value(0));
    if (opening == Opening::RightClick) {
        testsupport::rightClickAt(
            list()->viewport(), list()->visualItemRect(list()->item(dejaVuSans)).center());
    } else {
        testsupport::clickRow(list(), dejaVuSans);
        switch (opening) {
        case Opening::AltEnter:
            QTest::keyClick(w->windowHandle(), Qt::Key_Return, Qt::AltModifier);
            break;
        case Opening::AltEnterInFind:
            testsupport::clickRow(list(), 0);
            QTest::keyClick(w->windowHandle(), Qt::Key_F, Qt::ControlModifier);
            QTest::keyClicks(m_fixture->control<FindField>("FontFindE"), QStringLiteral("vu sans"));
            QTest::keyClick(w->windowHandle(), Qt::Key_Enter, Qt::AltModifier | Qt::KeypadModifier);
            break;
        case Opening::MenuKey: {
            // As the window system hands the Menu key over: a context menu request at the cursor.
            const QPoint pos = list()->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
            QContextMenuEvent request(QContextMenuEvent::Keyboard, pos, list()->mapToGlobal(pos));
            QApplication::sendEvent(list(), &request);
            break;
        }
        case Opening::ShiftF10:
            QTest::keyClick(w->windowHandle(), Qt::Key_F10, Qt::ShiftModifier);
            break;
        default:
            break;
        }
    }
    if (opening == Opening::RightClick || opening == Opening::MenuKey || opening == Opening::ShiftF10) {
        QTRY_VERIFY(qobject_cast<QMenu *>(QApplication::activePopupWidget()));
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QCOMPARE(menu->objectName(), QStringLiteral("FontsLBMenu"));
        QCOMPARE(menu->actions().size(), 1);
        QCOMPARE(menu->actions().constFirst()->text(), QStringLiteral("Properties"));
        // The menu names the key as the manual does.
        QCOMPARE(menu->actions().constFirst()->shortcut().toString(QKeySequence::NativeText),
            QStringLiteral("Alt+Enter"));
        QTest::mouseClick(
            menu, Qt::LeftButton, {}, menu->actionGeometry(menu->actions().constFirst()).center());
        QTRY_VERIFY(!QApplication::activePopupWidget());
    }

    QTRY_VERIFY(w->findChild<FontProperties *>());
    auto *properties = w->findChild<FontProperties *>();
    QCOMPARE(properties->windowTitle(), QStringLiteral("DejaVu Sans Properties"));
    QCOMPARE(field<QLabel>(properties, "FamilyL")->text(), QStringLiteral("DejaVu Sans"));
    QVERIFY(!properties->findChild<QLabel *>(QStringLiteral("DrawnInL")));
    QVERIFY(properties->isVisible());
    QCOMPARE(list()->currentRow(), dejaVuSans);
}

// Alt+Enter pressed quickly three times, all three keys handled before the window shows: one
// properties window opens, in front.
void tst_Properties::keysPressedAgainOpenOneWindow()
{
    TTyposcopeF *w = m_fixture->openWindow();
    QVERIFY(testsupport::waitUntilActive(w));
    // Queued as the window system queues keys typed quickly, ahead of the new window's activation.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::postEvent(list(), new QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::AltModifier));
        QCoreApplication::postEvent(
            list(), new QKeyEvent(QEvent::KeyRelease, Qt::Key_Return, Qt::AltModifier));
    }
    QTRY_VERIFY(w->findChild<FontProperties *>());
    auto *properties = w->findChild<FontProperties *>();
    QVERIFY(testsupport::waitUntilActive(properties));
    QTest::keyClick(w->windowHandle(), Qt::Key_Return, Qt::AltModifier);
    QCoreApplication::processEvents();
    QCOMPARE(w->findChildren<FontProperties *>().size(), 1);
    QVERIFY(properties->isActiveWindow());
}

// Every face that carries the name, with its file, version and licence, and its code page
// coverage as the font's own character map gives it.
void tst_Properties::dejaVuSansFacesAndTheirFacts()
{
    FontProperties *properties = openFor(QStringLiteral("DejaVu Sans"));
    QVERIFY(properties);
    auto *faces = field<QListWidget>(properties, "FacesLB");
    QStringList paths;
    for (int row = 0; row < faces->count(); ++row) {
        faces->setCurrentRow(row);
        const QString path = field<QLineEdit>(properties, "FileE")->text();
        paths << path;
        QVERIFY2(faces->item(row)->text().endsWith(QStringLiteral("(%1)").arg(QFileInfo(path).fileName())),
            qPrintable(faces->item(row)->text()));
        QCOMPARE(field<QLineEdit>(properties, "FormatE")->text(), QStringLiteral("TrueType"));
        QVERIFY(field<QLineEdit>(properties, "VersionE")->text().startsWith(QLatin1String("Version 2.")));
        QVERIFY(field<QPlainTextEdit>(properties, "LicenceM")
                    ->toPlainText()
                    .startsWith(QLatin1String(
                        "Fonts are (c) Bitstream (see below). DejaVu changes are in public domain.")));
        QCOMPARE(field<QLineEdit>(properties, "LicenceUrlE")->text(),
            QStringLiteral("http://dejavu.sourceforge.net/wiki/index.php/License"));
        QCOMPARE(field<QLineEdit>(properties, "GlyphsE")->text().toInt(), testsupport::maxpGlyphCount(path));
        QStringList coverage;
        for (const platform::CodePageName &page : platform::kCodePageNames)
            coverage << testsupport::coverageFromCharacterMap(path, page.number);
        QCOMPARE(field<QPlainTextEdit>(properties, "CodePagesM")->toPlainText(), coverage.join(u'\n'));
    }
    QCOMPARE(faces->item(0)->text(), QStringLiteral("Book (DejaVuSans.ttf)"));
    paths.sort();
    QCOMPARE(paths, testsupport::listedFontFiles(QStringLiteral("DejaVu Sans")));
    QVERIFY(field<QPlainTextEdit>(properties, "CodePagesM")
                ->toPlainText()
                .contains(QLatin1String("1252: all 218 characters")));
}

void tst_Properties::longerTextsShowWhole_data()
{
    QTest::addColumn<int>("pointSize"); // of the general font, 0 as it is
    QTest::newRow("the general font") << 0;
    QTest::newRow("a 10 pt general font") << 10;
}

// DejaVu Sans's copyright takes three lines, its coverage ten: each shows whole, with no scroll
// bar, inside the window. Its licence, the whole Bitstream licence of about a hundred lines, shows
// as many lines as the coverage and scrolls.
void tst_Properties::longerTextsShowWhole()
{
    QFETCH(int, pointSize);
    const QFont general = QApplication::font();
    const auto restore = qScopeGuard([&] { QApplication::setFont(general); });
    if (pointSize > 0) {
        QFont font = general;
        font.setPointSize(pointSize);
        QApplication::setFont(font);
    }
    FontProperties *properties = openFor(QStringLiteral("DejaVu Sans"));
    QVERIFY(properties);
    auto *copyright = field<QPlainTextEdit>(properties, "CopyrightM");
    auto *codePages = field<QPlainTextEdit>(properties, "CodePagesM");
    QCOMPARE(copyright->document()->blockCount(), 3);
    QCOMPARE(codePages->document()->blockCount(), 10);
    for (QPlainTextEdit *text : {copyright, codePages}) {
        const QByteArray name = text->objectName().toLatin1();
        QCOMPARE(text->verticalScrollBar()->maximum(), 0);
        QVERIFY2(!text->verticalScrollBar()->isVisible(), name);
        QVERIFY2(properties->rect().contains(text->geometry()), name);
        // As tall as its text, with no room over.
        QCOMPARE(text->height(), text->heightForWidth(text->width()));
        // The last line is drawn inside the field.
        QTextCursor end(text->document());
        end.movePosition(QTextCursor::End);
        QVERIFY2(text->cursorRect(end).bottom() < text->viewport()->height(), name);
    }
    auto *licence = field<QPlainTextEdit>(properties, "LicenceM");
    QVERIFY(licence->document()->blockCount() > 50);
    QVERIFY(licence->verticalScrollBar()->isVisible());
    QCOMPARE(licence->height(), codePages->height());
    QVERIFY(properties->rect().contains(licence->geometry()));
}

void tst_Properties::copyButtonCopiesThePath()
{
    FontProperties *properties = openFor(QStringLiteral("Liberation Serif"));
    QVERIFY(properties);
    QGuiApplication::clipboard()->clear();
    QTest::mouseClick(field<QPushButton>(properties, "CopyFileB"), Qt::LeftButton);
    const QString path = field<QLineEdit>(properties, "FileE")->text();
    QVERIFY(path.endsWith(QLatin1String("LiberationSerif-Regular.ttf")));
    QCOMPARE(QGuiApplication::clipboard()->text(), path);
    QVERIFY(properties->isVisible());
}

// Tab goes through every fact, the face list first and the Close button last; Esc closes the
// window, and the main window's focus is still in the font list.
void tst_Properties::keyboardReachesEveryFieldAndEscapeCloses()
{
    QPointer<FontProperties> properties = openFor(QStringLiteral("DejaVu Sans"));
    QVERIFY(properties);
    QCOMPARE(QApplication::focusWidget(), field<QWidget>(properties, "FacesLB"));
    QStringList reached;
    for (qsizetype i = 1; i < qsizetype(std::size(kFields)); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        reached << QApplication::focusWidget()->objectName();
    }
    QStringList fields;
    for (qsizetype i = 1; i < qsizetype(std::size(kFields)); ++i)
        fields << QLatin1String(kFields[i].first);
    QCOMPARE(reached, fields);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    auto *close = qobject_cast<QPushButton *>(QApplication::focusWidget());
    QVERIFY(close);
    QCOMPARE(close->text().remove(u'&'), QStringLiteral("Close"));
    // A field selects its text from the keyboard.
    field<QWidget>(properties, "VersionE")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(field<QLineEdit>(properties, "VersionE")->selectedText(),
        field<QLineEdit>(properties, "VersionE")->text());

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTRY_VERIFY(!properties);
    // The main window's focus, whenever the window system gives the window the keyboard back.
    QCOMPARE(m_fixture->window()->focusWidget(), list());
}

void tst_Properties::screenReaderNamesEveryField()
{
    FontProperties *properties = openFor(QStringLiteral("DejaVu Sans"));
    QVERIFY(properties);
    for (const auto &[name, spoken] : kFields) {
        QAccessibleInterface *accessible
            = QAccessible::queryAccessibleInterface(field<QWidget>(properties, name));
        QVERIFY2(accessible, name);
        QCOMPARE(accessible->text(QAccessible::Name), QString::fromLatin1(spoken));
    }
    QAccessibleInterface *version
        = QAccessible::queryAccessibleInterface(field<QWidget>(properties, "VersionE"));
    QCOMPARE(version->text(QAccessible::Value), field<QLineEdit>(properties, "VersionE")->text());
    QAccessibleInterface *pages
        = QAccessible::queryAccessibleInterface(field<QWidget>(properties, "CodePagesM"));
    QVERIFY(pages->textInterface());
    QVERIFY(pages->textInterface()
                ->text(0, pages->textInterface()->characterCount())
                .startsWith(QLatin1String("874: ")));
}

// "Default" names no family: the window shows the one face the general font is drawn in.
void tst_Properties::defaultShowsTheFaceItIsDrawnIn()
{
    FontProperties *properties = openFor(QStringLiteral("Default"));
    QVERIFY(properties);
    const QString general = QFontInfo(QGuiApplication::font()).family();
    QCOMPARE(field<QLabel>(properties, "DrawnInL")->text(), QStringLiteral("Drawn in %1").arg(general));
    QCOMPARE(field<QListWidget>(properties, "FacesLB")->count(), 1);
    QVERIFY(testsupport::listedFontFiles(general).contains(field<QLineEdit>(properties, "FileE")->text()));
}

// A family the font engine reports but fontconfig finds no file for: the window says so and
// shows no facts.
void tst_Properties::familyWithoutFilesSaysSo()
{
    platform::setFamilyReportsForTesting(QStringList {QStringLiteral("Nowhere Sans")});
    FontProperties *properties = openFor(QStringLiteral("Nowhere Sans"));
    QVERIFY(properties);
    QVERIFY(!field<QListWidget>(properties, "FacesLB")->isVisible());
    const QList<QLabel *> labels = properties->findChildren<QLabel *>();
    QVERIFY(std::any_of(labels.begin(), labels.end(), [](const QLabel *label) {
        return label->text() == QLatin1String("No font file of this family is installed.");
    }));
    QVERIFY(field<QLineEdit>(properties, "FileE")->text().isEmpty());
    QVERIFY(!field<QPushButton>(properties, "CopyFileB")->isEnabled());
    QVERIFY(field<QPlainTextEdit>(properties, "CodePagesM")->toPlainText().isEmpty());
}

TYPOSCOPE_TEST_MAIN(tst_Properties)
#include "tst_properties.moc"
