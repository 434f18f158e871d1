// The pieces a document holds its text in: where a text is cut, the text read back across the
// joins, and the caret's places, line breaks and deletes at a join.
#include "widgets/pieceddocument.h"

#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace {

constexpr int kPiece = PiecedDocument::kPieceLength;

// Words of five letters and a blank, as long as asked.
QString words(int length)
{
    QString text;
    while (text.size() < length)
        text += QStringLiteral("abcde ");
    return text.left(length);
}

// The length of each block, a '+' before those that continue the line before them.
QStringList blockShapes(const QTextDocument &document, const PiecedDocument &pieces)
{
    QStringList shapes;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const bool continues = block.position() > 0 && pieces.startsContinuation(block.position());
        shapes << (continues ? QStringLiteral("+") : QString()) + QString::number(block.length() - 1);
    }
    return shapes;
}

// A document that holds the text, with the caret at its start.
struct Filled
{
    explicit Filled(const QString &text)
    {
        QTextCursor cursor(&document);
        pieces.insert(cursor, text);
    }
    QTextDocument document;
    PiecedDocument pieces {&document};
};

} // namespace

class tst_PiecedDocument : public QObject
{
    Q_OBJECT

private slots:
    void cutting_data();
    void cutting();
    void positionsAndOffsets();
    void textBetweenPositions();
    void deleteAcrossJoin_data();
    void deleteAcrossJoin();
    void lineBreakAtJoin_data();
    void lineBreakAtJoin();
    void hiddenCharactersReadBack();
};

void tst_PiecedDocument::cutting_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("shapes");
    const QString solid = QString(2 * kPiece + 100, u'x');
    // clang-format off
    QTest::newRow("short lines share a block")      << QStringLiteral("ab\ncd\n")        << QStringList {"6"};
    QTest::newRow("empty")                          << QString()                         << QStringList {"0"};
    QTest::newRow("a line of exactly a piece")      << QString(kPiece, u'x')             << QStringList {QString::number(kPiece)};
    QTest::newRow("one longer line without blanks") << solid                             << QStringList {"4096", "+4096", "+100"};
    QTest::newRow("cut after the last blank")       << words(kPiece + 10)                << QStringList {"4092", "+14"};
    QTest::newRow("cut after the last line break")  << QString(100, u'a') + u'\n' + QString(kPiece, u'b')
                                                    << QStringList {"100", QString::number(kPiece)};
    QTest::newRow("a blank in the first half only") << QStringLiteral("a ") + QString(kPiece, u'x')
                                                    << QStringList {"4096", "+2"};
    // clang-format on
}

// A text goes into pieces of at most a piece's length, and reads back as it went in.
void tst_PiecedDocument::cutting()
{
    QFETCH(QString, text);
    QFETCH(QStringList, shapes);
    Filled filled(text);
    QCOMPARE(blockShapes(filled.document, filled.pieces), shapes);
    QCOMPARE(filled.pieces.text(), text);
}

// A join takes a document position but no place in the text: offsets and positions map both ways,
// the two sides of a join to the same offset.
void tst_PiecedDocument::positionsAndOffsets()
{
    Filled filled(QString(2 * kPiece + 5, u'x'));
    const PiecedDocument &pieces = filled.pieces;
    QVERIFY(pieces.startsContinuation(kPiece + 1));
    QVERIFY(pieces.startsContinuation(2 * kPiece + 2));
    QVERIFY(!pieces.startsContinuation(kPiece));
    QCOMPARE(pieces.textOffset(kPiece), kPiece);
    QCOMPARE(pieces.textOffset(kPiece + 1), kPiece);
    QCOMPARE(pieces.textOffset(kPiece + 2), kPiece + 1);
    QCOMPARE(pieces.textOffset(2 * kPiece + 7), 2 * kPiece + 5);
    for (const int offset : {0, kPiece - 1, kPiece + 1, 2 * kPiece, 2 * kPiece + 5})
        QCOMPARE(pieces.textOffset(pieces.documentPosition(offset)), offset);
    // Beyond the text: its end.
    QCOMPARE(pieces.documentPosition(10 * kPiece), filled.document.characterCount() - 1);
}

void tst_PiecedDocument::textBetweenPositions()
{
    const QString text = QString(kPiece, u'a') + QString(10, u'b') + QStringLiteral("\ncd");
    Filled filled(text);
    // Across the join: no break; across a line break: a line feed.
    QCOMPARE(filled.pieces.text(kPiece - 2, kPiece + 3), QStringLiteral("aabb"));
    QCOMPARE(filled.pieces.text(kPiece + 9, kPiece + 13), QStringLiteral("bb\nc"));
}

void tst_PiecedDocument::deleteAcrossJoin_data()
{
    QTest::addColumn<int>("position"); // the caret's, in the document
    QTest::addColumn<bool>("backward");
    QTest::addColumn<bool>("done");
    QTest::addColumn<int>("removedOffset"); // the place in the text whose character goes
    // clang-format off
    QTest::newRow("Backspace after the join")     << kPiece + 1 << true  << true  << kPiece - 1;
    QTest::newRow("Delete before the join")       << kPiece     << false << true  << kPiece;
    QTest::newRow("Backspace before the join")    << kPiece     << true  << false << -1;
    QTest::newRow("Delete after the join")        << kPiece + 1 << false << false << -1;
    QTest::newRow("Backspace within a piece")     << 10         << true  << false << -1;
    QTest::newRow("Delete at the text's start")   << 0          << false << false << -1;
    // clang-format on
}

// Backspace and Delete at a join remove the character beyond it and keep the line one line.
void tst_PiecedDocument::deleteAcrossJoin()
{
    QFETCH(int, position);
    QFETCH(bool, backward);
    QFETCH(bool, done);
    QFETCH(int, removedOffset);
    QString text;
    for (int i = 0; i < kPiece + 20; ++i)
        text += QChar(u'a' + i % 26);
    Filled filled(text);
    QTextCursor cursor(&filled.document);
    cursor.setPosition(position);
    QCOMPARE(filled.pieces.deleteAcrossJoin(cursor, backward), done);
    QCOMPARE(filled.pieces.text(), done ? QString(text).remove(removedOffset, 1) : text);
    QVERIFY(!filled.pieces.text().contains(u'\n'));
}

void tst_PiecedDocument::lineBreakAtJoin_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<QStringList>("shapes");
    // clang-format off
    QTest::newRow("at the join: the join becomes the break") << kPiece + 1 << QStringList {"4096", "10"};
    QTest::newRow("within a piece: a new line")               << 6          << QStringList {"6", "4090", "+10"};
    // clang-format on
}

void tst_PiecedDocument::lineBreakAtJoin()
{
    QFETCH(int, position);
    QFETCH(QStringList, shapes);
    const QString text = QString(kPiece + 10, u'x');
    Filled filled(text);
    QTextCursor cursor(&filled.document);
    cursor.setPosition(position);
    const int offset = filled.pieces.textOffset(position);
    filled.pieces.insertLineBreak(cursor);
    QCOMPARE(blockShapes(filled.document, filled.pieces), shapes);
    QCOMPARE(filled.pieces.text(), QString(text).insert(offset, u'\n'));
}

// A soft hyphen and a joiner are held as glyph objects and read back as the characters they are.
void tst_PiecedDocument::hiddenCharactersReadBack()
{
    const QString text = QStringLiteral("a\u00ADb\u200Dc\nd");
    Filled filled(text);
    QVERIFY(filled.document.toPlainText().contains(QChar::ObjectReplacementCharacter));
    QCOMPARE(filled.pieces.text(), text);
    QCOMPARE(filled.pieces.text(1, 4), QStringLiteral("\u00ADb\u200D"));
}

QTEST_MAIN(tst_PiecedDocument)
#include "tst_pieceddocument.moc"
