// The list box's keyboard: type-ahead with its 500 ms pause, Backspace, Enter and Escape, and the
// keys that move the current entry; every choice raises chosen() as a mouse click does.
#include "tests/support/fixture.h"
#include "widgets/listbox.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QStyledItemDelegate>
#include <QTest>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The names in list order, as the font list holds them.
const QStringList kNames {"Arial", "Arial Black", "Courier", "Default", "DejaVu Sans", "dejavu serif",
    "Times", "Times New Roman", QStringLiteral("\U0001D504x"), QStringLiteral("\U0001D504y")};

// The list's parent: records the keys the list passes on.
class Parent : public QWidget
{
public:
    // Qt passes a key press up to the parent only when the focused child leaves it unaccepted, so
    // a key in here is one the list did not use up. init() makes a new Parent for each test, so
    // the record starts empty.
    QList<int> keys;

protected:
    // The base class is not called: it would ignore the event and let it travel further, while
    // here its way ends.
    void keyPressEvent(QKeyEvent *event) override { keys.append(event->key()); }
};

// The entries a paint draws, by row.
class DrawnRows : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Mutable because paint() is const. A row drawn twice stands in here twice, which a comparison
    // with the expected rows then shows.
    mutable QList<int> rows;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        rows.append(index.row());
        QStyledItemDelegate::paint(painter, option, index);
    }
};

} // namespace

class tst_ListBox : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void typeAhead_data();
    void typeAhead();
    void typeAheadPassesOverHiddenEntries();
    void typedKeysAreUsedUp_data();
    void typedKeysAreUsedUp();
    void movingKeysChoose_data();
    void movingKeysChoose();
    void keysPassOverHiddenEntries_data();
    void keysPassOverHiddenEntries();
    void searchChoosesTheCurrentEntryAgain();
    void composedTextSearches();
    void backspaceRemovesWholeCharacter();
    void mouseChooses();
    void ctrlClickKeepsTheEntrySelected();
    void emptyListIgnoresTyping();
    void partsApartAreDrawnAlone();
    void entryAcrossPartsIsDrawnOnce();

private:
    void type(const QString &keys, const QList<qint64> &times);

    // Owns the list too, as its Qt parent: m_list is a plain pointer that is good only between
    // init() and cleanup().
    std::unique_ptr<Parent> m_parent;
    ListBox *m_list = nullptr;
};

// Gives each test a shown, active window whose list holds kNames, has row 0 current and has the
// keyboard focus. The tests attach their signal spies afterwards, so nothing raised in here is
// counted.
void tst_ListBox::init()
{
    m_parent = std::make_unique<Parent>();
    m_list = new ListBox(m_parent.get());
    (new QVBoxLayout(m_parent.get()))->addWidget(m_list);
    // Row numbers are the indexes in kNames: 3 is "Default", 4 "DejaVu Sans", 6 "Times". The
    // tables below rely on this.
    m_list->addItems(kNames);
    m_list->setCurrentRow(0);
    // Page Down from row 0 is expected to reach row 9, and a drawing test compares rows 1 and 8
    // within one grab, so the entries have to fit in this height.
    m_parent->resize(200, 400);
    m_parent->show();
    m_parent->activateWindow();
    // A widget reports focus only while its window is active, so this wait has to come before the
    // focus is set and checked.
    QVERIFY(testsupport::waitUntilActive(m_parent.get()));
    m_list->setFocus();
    QTRY_VERIFY(m_list->hasFocus());
}

void tst_ListBox::cleanup()
{
    // Deletes the list along with its parent, and along with the list a delegate that a test has
    // made its child.
    m_parent.reset();
}

// Types the keys, each pressed at its time in milliseconds, all handled at once.
void tst_ListBox::type(const QString &keys, const QList<qint64> &times)
{
    // The loop reads a time for each key, so the lengths must agree. A failure here returns from
    // this helper only; the calling test goes on.
    QCOMPARE(keys.size(), times.size());
    // Steps by 16-bit units, so each character must fit in one. The base of 100000 shifts all
    // times alike and keeps the gaps: 0 and 499 become 100000 and 100499.
    for (qsizetype i = 0; i < keys.size(); ++i)
        testsupport::typeKeyAt(m_parent->windowHandle(), keys[i], ulong(100000 + times[i]));
}

void tst_ListBox::typeAhead_data()
{
    QTest::addColumn<int>("startRow");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QList<qint64>>("times");
    QTest::addColumn<QString>("current");
    // How often chosen() is raised, which is once for each key whose search finds an entry, even
    // if that entry was current already.
    QTest::addColumn<int>("clicks");

    // "d" and "de" both find "Default", and "dej" moves on to "DejaVu Sans": three signals for two
    // different entries.
    QTest::newRow("the first letters typed quickly choose the family, each key raising the click")
        << 0 << "dej" << QList<qint64> {0, 100, 200} << "DejaVu Sans" << 3;
    QTest::newRow("letter case is ignored")
        << 0 << "DEJAVU SE" << QList<qint64> {0, 10, 20, 30, 40, 50, 60, 70, 80} << "dejavu serif" << 9;
    // Row 7, "Times New Roman", begins with "t" as well, so a search that began at the current
    // entry would stay there instead of going up to row 6.
    QTest::newRow("the search starts from the top, not from the current entry")
        << 7 << "t" << QList<qint64> {0} << "Times" << 1;
    // This case and the next fix the limit from both sides: at a gap of 500 the "t" stands alone
    // and finds "Times", at 499 the prefix is "dt", which finds nothing.
    QTest::newRow("a key 500 ms after the previous one starts a new search")
        << 0 << "dt" << QList<qint64> {0, 500} << "Times" << 2;
    QTest::newRow("a key 499 ms after the previous one continues the search")
        << 0 << "dt" << QList<qint64> {0, 499} << "Default" << 1;
    // The last key comes 800 ms after the first but 400 ms after the one before it, so the prefix
    // is still "tim".
    QTest::newRow("the pause counts from the previous key, not from the first")
        << 0 << "tim" << QList<qint64> {0, 400, 800} << "Times" << 3;
    // The first five keys find "Times"; the sixth makes the prefix longer than that name and moves
    // on to the next one.
    QTest::newRow("a space is part of the prefix")
        << 0 << "times " << QList<qint64> {0, 10, 20, 30, 40, 50} << "Times New Roman" << 6;
    QTest::newRow("an entry the prefix is longer than does not match")
        << 0 << "arial b" << QList<qint64> {0, 10, 20, 30, 40, 50, 60} << "Arial Black" << 7;
    QTest::newRow("no entry begins with the prefix: nothing changes")
        << 2 << "q" << QList<qint64> {0} << "Courier" << 0;
    QTest::newRow("a prefix that stops matching keeps the last match")
        << 0 << "cx" << QList<qint64> {0, 100} << "Courier" << 1;
    // "c" finds "Courier", "cx" finds nothing, and Backspace brings the search for "c" back: two
    // signals from three keys.
    QTest::newRow("Backspace removes the last character and searches again")
        << 0 << "cx\b" << QList<qint64> {0, 100, 200} << "Courier" << 2;
    QTest::newRow("Backspace to an empty prefix chooses entry 0")
        << 6 << "c\b" << QList<qint64> {0, 100} << "Arial" << 2;
    QTest::newRow("Backspace after a pause chooses entry 0")
        << 0 << "t\b" << QList<qint64> {0, 1000} << "Arial" << 2;
    QTest::newRow("Backspace on an empty prefix chooses entry 0 again")
        << 3 << "\b" << QList<qint64> {0} << "Arial" << 1;
    // After Enter the prefix is "t", a carriage return and then "d". Neither of the last two keys
    // finds an entry, so the one signal is that of "t".
    QTest::newRow("Enter joins the prefix, so the next quick key matches nothing")
        << 0 << "t\rd" << QList<qint64> {0, 100, 200} << "Times" << 1;
    // The string is split because a hexadecimal escape takes in as many digits as follow it:
    // written in one piece, the "d" would become part of the number.
    QTest::newRow("Escape joins the prefix, so the next quick key matches nothing")
        << 0
        << "t\x1b"
           "d"
        << QList<qint64> {0, 100, 200} << "Times" << 1;
    // The "d" comes 600 ms after Enter, which is past the pause, so it is searched for alone.
    QTest::newRow("after Enter a pause starts afresh")
        << 0 << "t\rd" << QList<qint64> {0, 100, 700} << "Default" << 2;
}

void tst_ListBox::typeAhead()
{
    QFETCH(int, startRow);
    QFETCH(QString, keys);
    QFETCH(QList<qint64>, times);
    QFETCH(QString, current);
    QFETCH(int, clicks);

    // Set before the spy exists, so that this move is not counted among the signals of the keys.
    m_list->setCurrentRow(startRow);
    QSignalSpy clicked(m_list, &ListBox::chosen);
    type(keys, times);
    QCOMPARE(m_list->currentItem()->text(), current);
    // Current and selected are separate states in a Qt view; the search must move both together.
    QCOMPARE(m_list->selectedItems(), QList<QListWidgetItem *> {m_list->currentItem()});
    QCOMPARE(clicked.size(), clicks);
    // The signal carries the row it chose. The condition is needed because last() may not be
    // called on an empty list.
    if (clicks > 0) QCOMPARE(clicked.last().at(0).toInt(), m_list->currentRow());
}

// While a find field shows only some entries, the search chooses among those shown.
void tst_ListBox::typeAheadPassesOverHiddenEntries()
{
    // The index in kNames serves as the row, as both have the same order. With row 6 hidden, the
    // "t" below has to go on to row 7.
    m_list->setRowHidden(kNames.indexOf(QLatin1String("Times")), true);
    type(QStringLiteral("t"), {0});
    QCOMPARE(m_list->currentItem()->text(), QStringLiteral("Times New Roman"));
}

void tst_ListBox::typedKeysAreUsedUp_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<bool>("passedOn");

    QTest::newRow("a letter is used up") << int(Qt::Key_T) << Qt::KeyboardModifiers() << false;
    // No name begins with a space, so the current entry stays, yet the key must not reach the
    // parent: being used up does not depend on finding something.
    QTest::newRow("a space is used up") << int(Qt::Key_Space) << Qt::KeyboardModifiers() << false;
    QTest::newRow("a letter held with Ctrl types nothing and goes on")
        << int(Qt::Key_T) << Qt::KeyboardModifiers(Qt::ControlModifier) << true;
    QTest::newRow("Enter goes on") << int(Qt::Key_Return) << Qt::KeyboardModifiers() << true;
    QTest::newRow("Escape goes on") << int(Qt::Key_Escape) << Qt::KeyboardModifiers() << true;
}

void tst_ListBox::typedKeysAreUsedUp()
{
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(bool, passedOn);
    // Sent to the window rather than to the list, so that Qt delivers it to the focused widget
    // and, if that ignores it, to the parent.
    QTest::keyClick(m_parent->windowHandle(), Qt::Key(key), modifiers);
    QCOMPARE(m_parent->keys.contains(key), passedOn);
    // Only a letter typed on its own searches.
    const bool searched = key == Qt::Key_T && !modifiers;
    QCOMPARE(m_list->currentItem()->text(), searched ? QStringLiteral("Times") : QStringLiteral("Arial"));
}

void tst_ListBox::movingKeysChoose_data()
{
    QTest::addColumn<int>("startRow");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("clicks");

    QTest::newRow("Down chooses the next entry") << 0 << int(Qt::Key_Down) << 1 << 1;
    QTest::newRow("Up chooses the entry above") << 3 << int(Qt::Key_Up) << 2 << 1;
    QTest::newRow("End chooses the last entry") << 0 << int(Qt::Key_End) << 9 << 1;
    QTest::newRow("Home chooses the first entry") << 5 << int(Qt::Key_Home) << 0 << 1;
    // The last row is the answer because a page takes in all ten entries at the size set in
    // init().
    QTest::newRow("Page Down moves a page on") << 0 << int(Qt::Key_PageDown) << 9 << 1;
    QTest::newRow("Up on the first entry changes nothing") << 0 << int(Qt::Key_Up) << 0 << 0;
}

void tst_ListBox::movingKeysChoose()
{
    QFETCH(int, startRow);
    QFETCH(int, key);
    QFETCH(int, row);
    QFETCH(int, clicks);

    m_list->setCurrentRow(startRow);
    QSignalSpy clicked(m_list, &ListBox::chosen);
    QTest::keyClick(m_parent->windowHandle(), Qt::Key(key));
    QCOMPARE(m_list->currentRow(), row);
    QCOMPARE(clicked.size(), clicks);
    QCOMPARE(m_list->selectedItems(), QList<QListWidgetItem *> {m_list->currentItem()});
}

void tst_ListBox::keysPassOverHiddenEntries_data()
{
    // A find field shows only Courier (2), DejaVu Sans (4), dejavu serif (5) and Times New Roman (7).
    QTest::addColumn<int>("startRow");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("row");

    // clang-format off
    QTest::newRow("Home chooses the first entry shown") << 5 << int(Qt::Key_Home) << 2;
    QTest::newRow("End chooses the last entry shown") << 2 << int(Qt::Key_End) << 7;
    // Row 6 is hidden, so the step from 5 lands on 7. Up from 4 likewise passes over 3 and lands
    // on 2.
    QTest::newRow("Down passes over a hidden entry") << 5 << int(Qt::Key_Down) << 7;
    QTest::newRow("Down to the next entry shown") << 4 << int(Qt::Key_Down) << 5;
    QTest::newRow("Up passes over a hidden entry") << 4 << int(Qt::Key_Up) << 2;
    QTest::newRow("Up on the first entry shown changes nothing") << 2 << int(Qt::Key_Up) << 2;
    QTest::newRow("Down on the last entry shown changes nothing") << 7 << int(Qt::Key_Down) << 7;
    QTest::newRow("Page Down chooses the last entry shown") << 2 << int(Qt::Key_PageDown) << 7;
    QTest::newRow("Page Up chooses the first entry shown") << 7 << int(Qt::Key_PageUp) << 2;
    // Entry 0 is the answer when nothing is hidden; here that entry is hidden, and row 2 takes its
    // place.
    QTest::newRow("Backspace on an empty prefix chooses the first entry shown")
        << 5 << int(Qt::Key_Backspace) << 2;
    // clang-format on
}

void tst_ListBox::keysPassOverHiddenEntries()
{
    QFETCH(int, startRow);
    QFETCH(int, key);
    QFETCH(int, row);

    // As the font list lays its entries out, which the view's moves take other ways through.
    m_list->setUniformItemSizes(true);
    // These are the rows that the table's four shown entries leave over. The start row is set
    // afterwards and is one of the four in each case.
    for (const int hidden : {0, 1, 3, 6, 8, 9})
        m_list->setRowHidden(hidden, true);
    m_list->setCurrentRow(startRow);
    QSignalSpy clicked(m_list, &ListBox::chosen);
    QTest::keyClick(m_parent->windowHandle(), Qt::Key(key));
    QCOMPARE(m_list->currentRow(), row);
    QVERIFY(!m_list->isRowHidden(m_list->currentRow()));
    QCOMPARE(m_list->selectedItems(), QList<QListWidgetItem *> {m_list->currentItem()});
    // The number of signals is fixed only for a key that moves the current entry; where the row
    // stays, this test leaves it open.
    if (row != startRow) QCOMPARE(clicked.size(), 1);
}

// The search raises chosen() for the entry that was current already; the inherited
// currentRowChanged still tells only of a change.
void tst_ListBox::searchChoosesTheCurrentEntryAgain()
{
    m_list->setCurrentRow(4);
    QSignalSpy chosen(m_list, &ListBox::chosen);
    // Both spies start after row 4 is set, so that the two counts cover the typing alone.
    QSignalSpy changed(m_list, &QListWidget::currentRowChanged);
    type(QStringLiteral("dejavu s"), {0, 10, 20, 30, 40, 50, 60, 70});
    QCOMPARE(m_list->currentRow(), 4);
    QCOMPARE(chosen.size(), 8);
    QCOMPARE(chosen.last().at(0).toInt(), 4);
    // "d" goes to "Default" and "dej" back to "DejaVu Sans": two changes.
    QCOMPARE(changed.size(), 2);
}

void tst_ListBox::composedTextSearches()
{
    QSignalSpy clicked(m_list, &ListBox::chosen);
    QInputMethodEvent composed;
    composed.setCommitString(QStringLiteral("ti"));
    // Delivered straight to the list and handled before the call returns, so the result can be
    // checked at once.
    QApplication::sendEvent(m_list, &composed);
    QCOMPARE(m_list->currentItem()->text(), QStringLiteral("Times"));
    // The committed text is searched character by character: "t" and then "ti" each find "Times",
    // and each raises the signal.
    QCOMPARE(clicked.size(), 2);
}

void tst_ListBox::backspaceRemovesWholeCharacter()
{
    // A character beyond 16 bits is removed whole: what is left still matches.
    QInputMethodEvent composed;
    composed.setCommitString(QStringLiteral("\U0001D504y"));
    QApplication::sendEvent(m_list, &composed);
    // Rows 8 and 9 begin with the same character, which takes two 16-bit units; only the "y" after
    // it tells row 9 from row 8.
    QCOMPARE(m_list->currentRow(), 9);
    // A composed text has no time of its own; the Backspace follows it at once.
    testsupport::typeKeyAt(m_parent->windowHandle(), u'\b', 100);
    // An empty prefix would have chosen row 0. Row 8 shows that the character before the "y" is
    // still part of the prefix, and the search from the top meets that row first.
    QCOMPARE(m_list->currentRow(), 8);
}

void tst_ListBox::mouseChooses()
{
    QSignalSpy clicked(m_list, &ListBox::chosen);
    // The item's rectangle is in the viewport's coordinates while the click goes to the window, so
    // the point has to be mapped.
    const QPoint at
        = m_list->viewport()->mapTo(m_parent.get(), m_list->visualItemRect(m_list->item(4)).center());
    QTest::mouseClick(m_parent->windowHandle(), Qt::LeftButton, {}, at);
    QCOMPARE(m_list->currentRow(), 4);
    QCOMPARE(clicked.size(), 1);
}

// Qt's single-selection views take Ctrl with a click, or with Space, on a selected entry as a wish
// to deselect it. Here the entry must stay selected after both, so that a current entry is not
// left unselected.
void tst_ListBox::ctrlClickKeepsTheEntrySelected()
{
    m_list->setCurrentRow(4);
    const QPoint at
        = m_list->viewport()->mapTo(m_parent.get(), m_list->visualItemRect(m_list->item(4)).center());
    QTest::mouseClick(m_parent->windowHandle(), Qt::LeftButton, Qt::ControlModifier, at);
    QCOMPARE(m_list->selectedItems(), QList<QListWidgetItem *> {m_list->item(4)});
    QTest::keyClick(m_parent->windowHandle(), Qt::Key_Space, Qt::ControlModifier);
    QCOMPARE(m_list->selectedItems(), QList<QListWidgetItem *> {m_list->item(4)});
    QCOMPARE(m_list->currentRow(), 4);
}

void tst_ListBox::emptyListIgnoresTyping()
{
    // Cleared before the spy is made. A list without entries has the current row -1, and neither a
    // letter nor Backspace may change that.
    m_list->clear();
    QSignalSpy clicked(m_list, &ListBox::chosen);
    type(QStringLiteral("a\b"), {0, 10});
    QCOMPARE(m_list->currentRow(), -1);
    QCOMPARE(clicked.size(), 0);
}

// Two entries far apart that need drawing (after a scroll, the one that came in and the one under
// the pointer) are drawn as a full paint draws them, and the entries between them are not drawn.
void tst_ListBox::partsApartAreDrawnAlone()
{
    QWidget *viewport = m_list->viewport();
    // The reference picture, taken before the recording delegate exists, so that its paint does
    // not add rows to the record.
    const QImage full = viewport->grab().toImage();
    // A view does not take ownership of its delegate, so the list is given as the parent to have
    // it deleted.
    auto *drawn = new DrawnRows(m_list);
    m_list->setItemDelegate(drawn);
    const QRect first = m_list->visualItemRect(m_list->item(1));
    const QRect last = m_list->visualItemRect(m_list->item(8));
    QImage parts(full.size(), full.format());
    // A colour that marks what has not been painted: an entry left out would stay magenta and
    // differ from the reference.
    parts.fill(Qt::magenta);
    // Drawn where they stand: the target offset is where the region's bounds begin.
    viewport->render(&parts, first.topLeft(), QRegion(first) + QRegion(last));
    // Sorted because the order of drawing does not matter. A repeated row would still fail the
    // comparison, as would one from 2 to 7.
    std::sort(drawn->rows.begin(), drawn->rows.end());
    QCOMPARE(drawn->rows, (QList<int> {1, 8}));
    QCOMPARE(parts.copy(first), full.copy(first));
    QCOMPARE(parts.copy(last), full.copy(last));
}

// An entry that two parts of what needs drawing both reach, one across half its width and one
// across the rest of its height, is drawn once: drawn twice, its name's soft edges come out darker.
void tst_ListBox::entryAcrossPartsIsDrawnOnce()
{
    QWidget *viewport = m_list->viewport();
    const QImage full = viewport->grab().toImage();
    const QRect entry = m_list->visualItemRect(m_list->item(1));
    const QRect upperLeft(entry.left(), entry.top(), entry.width() / 2, entry.height() / 2);
    // The height is taken as the remainder so that an odd one loses no line: 15 gives 7 above and
    // 8 below.
    const QRect lower(
        entry.left(), entry.top() + entry.height() / 2, entry.width(), entry.height() - entry.height() / 2);
    const QRegion region = QRegion(upperLeft) + QRegion(lower);
    // QRegion joins rectangles that together make up one. The differing widths keep these two
    // apart, and without two parts the test would prove nothing.
    QCOMPARE(region.rectCount(), 2);
    QImage parts(full.size(), full.format());
    parts.fill(Qt::magenta);
    viewport->render(&parts, entry.topLeft(), region);
    QCOMPARE(parts.copy(lower), full.copy(lower));
    QCOMPARE(parts.copy(upperLeft), full.copy(upperLeft));
}

// The class with Q_OBJECT is declared in this source file, so the code that moc makes for it is
// included after the class.
QTEST_MAIN(tst_ListBox)
#include "tst_listbox.moc"
