/*
 * Runs two programs as child processes and compares what each prints with the expected version
 * text. Their paths come from macros that the build must define.
 */
#include <QProcess>
#include <QTest>

// Two builds of one small program that prints its own version record: one carries the note
// with version 1.2.3.65535, the other none.
class tst_VersionRecord : public QObject
{
    Q_OBJECT

private slots:
    void readsOwnNote_data();
    void readsOwnNote();
};

void tst_VersionRecord::readsOwnNote_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("expected");
    // 65535 fills 16 bits; read as a signed 16-bit number it would be -1 and the text would
    // differ.
    QTest::newRow("a program built with the note reads its four numbers, unsigned")
        << QStringLiteral(VERSION_PROBE_WITH_NOTE) << "1.2.3.65535";
    QTest::newRow("a program built without the note reads no version")
        << QStringLiteral(VERSION_PROBE_WITHOUT_NOTE) << "none";
}

void tst_VersionRecord::readsOwnNote()
{
    QFETCH(QString, program);
    QFETCH(QString, expected);
    QProcess probe;
    probe.start(program, QStringList());
    QVERIFY2(probe.waitForFinished(30000), qPrintable(probe.errorString()));
    // Checked before the exit code, which means nothing after a crash.
    QCOMPARE(probe.exitStatus(), QProcess::NormalExit);
    QCOMPARE(probe.exitCode(), 0);
    // trimmed() drops the line break that the probe prints.
    QCOMPARE(QString::fromLatin1(probe.readAllStandardOutput()).trimmed(), expected);
}

QTEST_GUILESS_MAIN(tst_VersionRecord)
#include "tst_versionrecord.moc"
