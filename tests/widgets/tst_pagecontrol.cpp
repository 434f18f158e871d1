/*
 * Drives a PageControl with four pages through mouse clicks, key presses and calls from code, and
 * checks which page ends up active and what was reported on the way. init builds a new form before
 * a test runs and cleanup destroys it, so tests share no page state. The changed signal appends
 * the active index to m_reported, and the tests compare that list with the expected sequence.
 * Input goes to the window handle, so Qt picks the receiving widget by position or by focus, as it
 * does for a user.
 */
#include "tests/support/fixture.h"
#include "widgets/pagecontrol.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

class tst_PageControl : public QObject
{
    Q_OBJECT
public:
    // QTEST_MAIN calls this before it creates the application object, which is when the platform
    // plugin is chosen. A platform already named in the environment is kept.
    static void initMain()
    {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    }

private slots:
    void init();
    void cleanup();
    void tabClicks_data();
    void tabClicks();
    void spaceOnTabButton();
    void cycling_data();
    void cycling();
    void cyclingNeedsFocusInside();
    void setActivePageIsSilent();

private:
    int activeIndex() const;
    void verifyOnlyActiveShown() const;
    QWindow *window() const { return m_form->windowHandle(); }

    std::unique_ptr<QWidget> m_form;
    PageControl *m_pages = nullptr;
    QLineEdit *m_outside = nullptr;
    QList<QLineEdit *> m_edits; // on every page but the last, which holds no controls
    QList<int> m_reported; // the active page at each change event
};

void tst_PageControl::init()
{
    m_form = std::make_unique<QWidget>();
    m_form->resize(400, 300);
    m_outside = new QLineEdit(m_form.get());
    m_outside->setGeometry(0, 0, 100, 20);
    m_pages = new PageControl(m_form.get());
    m_pages->setGeometry(0, 30, 400, 270);
    m_edits.clear();
    for (const char *name : {"TextTS", "GridTS", "AboutTS", "ExitTS"}) {
        auto *page = new QWidget;
        page->setObjectName(QLatin1String(name));
        // The page without an edit is the last one, so m_edits index i belongs to page i for 0 to
        // 2.
        if (qstrcmp(name, "ExitTS") != 0) m_edits << new QLineEdit(page);
        // Cuts the last two letters off the name for the caption: TextTS gives Text.
        m_pages->addPage(page, QLatin1String(name).chopped(2), QIcon());
    }
    m_reported.clear();
    // Connected after the pages are added, so nothing raised while they go in is recorded.
    connect(m_pages, &PageControl::changed, this, [this] { m_reported << activeIndex(); });
    m_form->show();
    QVERIFY(testsupport::waitUntilActive(m_form.get()));
}

void tst_PageControl::cleanup()
{
    m_form.reset();
}

int tst_PageControl::activeIndex() const
{
    for (int i = 0; i < m_pages->pageCount(); ++i) {
        if (m_pages->page(i) == m_pages->activePage()) return i;
    }
    // No page matched, for instance when there is no active page.
    return -1;
}

void tst_PageControl::verifyOnlyActiveShown() const
{
    for (int i = 0; i < m_pages->pageCount(); ++i) {
        QCOMPARE(m_pages->page(i)->isVisible(), i == activeIndex());
        QCOMPARE(m_pages->tabButton(i)->isChecked(), i == activeIndex());
    }
}

void tst_PageControl::tabClicks_data()
{
    QTest::addColumn<QList<int>>("clicks");
    QTest::addColumn<QList<int>>("reported");
    QTest::addColumn<int>("active");
    QTest::newRow("clicking another tab reports the new page") << QList<int> {2} << QList<int> {2} << 2;
    QTest::newRow("clicking the current tab raises nothing") << QList<int> {0} << QList<int> {} << 0;
    // The second click on 1 hits the tab that is already current, so four clicks give three
    // reports.
    QTest::newRow("each click on another tab reports once")
        << QList<int> {1, 1, 3, 0} << QList<int> {1, 3, 0} << 0;
}

void tst_PageControl::tabClicks()
{
    QFETCH(QList<int>, clicks);
    QFETCH(QList<int>, reported);
    QFETCH(int, active);
    QCOMPARE(activeIndex(), 0);
    for (int index : clicks) {
        QToolButton *tab = m_pages->tabButton(index);
        QTest::mouseClick(window(), Qt::LeftButton, {}, tab->mapTo(m_form.get(), tab->rect().center()));
    }
    QCOMPARE(m_reported, reported);
    QCOMPARE(activeIndex(), active);
    verifyOnlyActiveShown();
}

void tst_PageControl::spaceOnTabButton()
{
    // Focus alone must not switch pages: the one report expected below comes from the Space key.
    m_pages->tabButton(1)->setFocus();
    QTest::keyClick(window(), Qt::Key_Space);
    QCOMPARE(m_reported, QList<int> {1});
    verifyOnlyActiveShown();
}

void tst_PageControl::cycling_data()
{
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QList<int>>("reported");
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    const Qt::KeyboardModifiers ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
    QTest::newRow("Ctrl+Tab goes forward and wraps to the first page")
        << Qt::Key_Tab << ctrl << QList<int> {1, 2, 3, 0};
    QTest::newRow("Ctrl+Shift+Tab goes back and wraps to the last page")
        << Qt::Key_Tab << ctrlShift << QList<int> {3, 2, 1, 0};
    QTest::newRow("Ctrl+Shift+Tab sent as Backtab, as X11 does, goes back too")
        << Qt::Key_Backtab << ctrlShift << QList<int> {3, 2, 1, 0};
}

void tst_PageControl::cycling()
{
    QFETCH(Qt::Key, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QList<int>, reported);
    m_edits.first()->setFocus();
    // Four steps make one full round over four pages, so both directions end on page 0. Page 3 has
    // no edit, so the focus must find a place there too.
    for (int i = 0; i < 4; ++i) {
        QTest::keyClick(window(), key, modifiers);
        // The focus stays inside the control, on the page that is now shown.
        QVERIFY(m_pages->isAncestorOf(QApplication::focusWidget()));
    }
    QCOMPARE(m_reported, reported);
    // The Tab keys must not leave a character in the edit.
    QCOMPARE(m_edits.first()->text(), QString());
    verifyOnlyActiveShown();
}

void tst_PageControl::cyclingNeedsFocusInside()
{
    m_outside->setFocus();
    QTest::keyClick(window(), Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(m_reported, QList<int> {});
    QCOMPARE(activeIndex(), 0);
}

void tst_PageControl::setActivePageIsSilent()
{
    m_pages->setActivePage(m_pages->page(2));
    QCOMPARE(activeIndex(), 2);
    verifyOnlyActiveShown();
    // Setting the page that is already active must be silent as well.
    m_pages->setActivePage(m_pages->page(2));
    QCOMPARE(m_reported, QList<int> {});

    // The next user step starts from the page set from code.
    m_edits.at(2)->setFocus();
    QTest::keyClick(window(), Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(m_reported, QList<int> {3});
}

QTEST_MAIN(tst_PageControl)
#include "tst_pagecontrol.moc"
