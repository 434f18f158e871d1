#include "platform/codepage.h"
#include "widgets/memo.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

class tst_Memo : public QObject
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
    void typingHoldsCodePage_data();
    void typingHoldsCodePage();
    void inputMethodCommitHoldsCodePage();
    void pasteHoldsCodePage_data();
    void pasteHoldsCodePage();
    void ansiText_data();
    void ansiText();
    void sameAnsiTextKeepsCursorAndUndo();
    void copyGivesWhatIsShown();
    void tabMovesFocus();
    void lostCharactersAreReported_data();
    void lostCharactersAreReported();

private:
    void typeText(const QString &text);
    QWindow *window() const { return m_form->windowHandle(); }

    std::unique_ptr<QWidget> m_form;
    Memo *m_memo = nullptr;
    QLineEdit *m_next = nullptr;
};

void tst_Memo::init()
{
    platform::setAnsiCodePageForTesting(1252);
    m_form = std::make_unique<QWidget>();
    m_form->resize(300, 200);
    m_memo = new Memo(m_form.get());
    m_memo->setGeometry(0, 0, 300, 150);
    m_next = new QLineEdit(m_form.get());
    m_next->setGeometry(0, 160, 300, 20);
    m_form->show();
    m_form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    m_memo->setFocus();
}

void tst_Memo::cleanup()
{
    m_form.reset();
    platform::setAnsiCodePageForTesting(0);
}

// One key press per character, each carrying its character as a keyboard layout would.
void tst_Memo::typeText(const QString &text)
{
    for (QChar c : text)
        QTest::sendKeyEvent(QTest::Click, m_memo, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

void tst_Memo::typingHoldsCodePage_data()
{
    QTest::addColumn<int>("codePage");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("Western: a letter the code page lacks shows as a question mark")
        << 1252 << QStringLiteral("é€Ж") << QStringLiteral("é€?");
    QTest::newRow("Cyrillic: the Latin accented letter is the one it lacks")
        << 1251 << QStringLiteral("é€Ж") << QStringLiteral("?€Ж");
    QTest::newRow("a character beyond 16 bits is one question mark")
        << 1252 << QStringLiteral("a\U0001F600b") << QStringLiteral("a?b");
}

void tst_Memo::typingHoldsCodePage()
{
    QFETCH(int, codePage);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    platform::setAnsiCodePageForTesting(codePage);
    if (typed.contains(QChar::highSurrogate(0x1F600)))
        QTest::sendKeyEvent(QTest::Click, m_memo, Qt::Key_unknown, typed, Qt::NoModifier);
    else
        typeText(typed);
    QCOMPARE(m_memo->toPlainText(), shown);
}

void tst_Memo::inputMethodCommitHoldsCodePage()
{
    QInputMethodEvent compose;
    compose.setCommitString(QStringLiteral("Жé"));
    QApplication::sendEvent(m_memo, &compose);
    QCOMPARE(m_memo->toPlainText(), QStringLiteral("?é"));
}

void tst_Memo::pasteHoldsCodePage_data()
{
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("shown");
    QTest::newRow("letters the code page lacks become question marks")
        << QStringLiteral("é€Ж\nline 2") << QStringLiteral("é€?\nline 2");
    QTest::newRow("a zero character ends the pasted text")
        << QString::fromUtf16(u"ab\0cd", 5) << QStringLiteral("ab");
}

void tst_Memo::pasteHoldsCodePage()
{
    QFETCH(QString, pasted);
    QFETCH(QString, shown);
    QApplication::clipboard()->setText(pasted);
    QTest::keyClick(window(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(m_memo->toPlainText(), shown);
}

void tst_Memo::ansiText_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QByteArray>("read");
    QTest::newRow("CR LF is a line break") << QByteArray("a\r\nb") << "a\nb" << QByteArray("a\r\nb");
    QTest::newRow("a lone CR is a line break") << QByteArray("a\rb") << "a\nb" << QByteArray("a\r\nb");
    QTest::newRow("a lone LF is a line break") << QByteArray("a\nb") << "a\nb" << QByteArray("a\r\nb");
    QTest::newRow("LF then CR are two line breaks")
        << QByteArray("a\n\rb") << "a\n\nb" << QByteArray("a\r\n\r\nb");
    QTest::newRow("an empty last line is kept") << QByteArray("a\r\n") << "a\n" << QByteArray("a\r\n");
    QTest::newRow("a zero byte ends the text") << QByteArray("ab\0cd", 5) << "ab" << QByteArray("ab");
    QTest::newRow("a zero byte first leaves nothing") << QByteArray("\0ab", 3) << "" << QByteArray();
    QTest::newRow("upper bytes, the no-break space among them, come back as they were")
        << QByteArray("\xE9\x80\xA0x") << QStringLiteral("é€\u00A0x") << QByteArray("\xE9\x80\xA0x");
}

void tst_Memo::ansiText()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, shown);
    QFETCH(QByteArray, read);
    m_memo->setAnsiText(bytes);
    QCOMPARE(m_memo->document()->toRawText().replace(QChar::ParagraphSeparator, u'\n'), shown);
    QCOMPARE(m_memo->ansiText(), read);
}

void tst_Memo::sameAnsiTextKeepsCursorAndUndo()
{
    m_memo->setAnsiText("Sample Text\r\nline");
    typeText(QStringLiteral("!"));
    QTextCursor cursor = m_memo->textCursor();
    cursor.setPosition(3);
    m_memo->setTextCursor(cursor);

    m_memo->setAnsiText(m_memo->ansiText());
    QCOMPARE(m_memo->textCursor().position(), 3);
    QVERIFY(m_memo->document()->isUndoAvailable());

    m_memo->setAnsiText("other");
    QCOMPARE(m_memo->toPlainText(), QStringLiteral("other"));
}

void tst_Memo::copyGivesWhatIsShown()
{
    m_memo->setAnsiText("\xE9\xA0x\r\nline");
    QTest::keyClick(window(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(window(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("é\u00A0x\nline"));
}

void tst_Memo::tabMovesFocus()
{
    m_memo->setAnsiText("ab");
    QTest::keyClick(window(), Qt::Key_Tab);
    QTRY_VERIFY(m_next->hasFocus());
    QCOMPARE(m_memo->ansiText(), QByteArray("ab"));
}

void tst_Memo::lostCharactersAreReported_data()
{
    QTest::addColumn<QString>("way"); // typed, composed or pasted
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<QStringList>>("reports");
    using Reports = QList<QStringList>;
    QTest::newRow("each typed key reports its own loss")
        << "typed" << false << "ЖaЖ" << Reports {{"Ж"}, {"Ж"}};
    QTest::newRow("a composed text reports its losses once")
        << "composed" << false << "ЖéЖł" << Reports {{"Ж", "ł"}};
    QTest::newRow("a pasted text reports its losses once")
        << "pasted" << false << "łódź" << Reports {{"ł", "ź"}};
    QTest::newRow("what the code page holds reports nothing") << "pasted" << false << "€é\n" << Reports {};
    QTest::newRow("a read-only memo takes nothing and reports nothing")
        << "typed" << true << "Ж" << Reports {};
    QTest::newRow("nor does a composed text it does not take") << "composed" << true << "Ж" << Reports {};
}

void tst_Memo::lostCharactersAreReported()
{
    QFETCH(QString, way);
    QFETCH(bool, readOnly);
    QFETCH(QString, text);
    QFETCH(QList<QStringList>, reports);

    m_memo->setReadOnly(readOnly);
    QSignalSpy spy(m_memo, &Memo::charactersLost);
    if (way == QLatin1String("typed")) {
        typeText(text);
    } else if (way == QLatin1String("composed")) {
        QInputMethodEvent compose;
        compose.setCommitString(text);
        QApplication::sendEvent(m_memo, &compose);
    } else {
        QApplication::clipboard()->setText(text);
        m_memo->paste();
    }
    QList<QStringList> seen;
    for (const QList<QVariant> &report : std::as_const(spy))
        seen << report.at(0).toStringList();
    QCOMPARE(seen, reports);
}

QTEST_MAIN(tst_Memo)
#include "tst_memo.moc"
