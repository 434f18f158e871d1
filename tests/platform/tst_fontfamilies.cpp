/*
 * Checks how the families reported by the font system become the sorted list a user picks from.
 * familyReports gives the raw names, buildFamilyList drops repeats, adds the Default entry and
 * sorts with familyCollator, and installedFontFamilies gives the result for the fonts present. The
 * collator and the list builder are tested on fixed data, the other two on the real fonts and on
 * reports set for testing. Those test reports are process-wide, so cleanup takes them away after
 * each test.
 */
#include "platform/fontfamilies.h"

#include <QSet>
#include <QTest>

#include <fontconfig/fontconfig.h>

class tst_FontFamilies : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void systemLocaleIsC();
    void collatorCompares_data();
    void collatorCompares();
    void buildsList_data();
    void buildsList();
    void installedListUsesTestReports();
    void reportsRealFamilies();
    void reportsPerWeightFamilies();
    void installedListIsSortedWithoutNeighbourDuplicates();
};

static void initMain()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // A CI machine's locale: the collator must not fall back to code-point order.
    qputenv("LC_ALL", "C.UTF-8");
    qputenv("LANG", "C.UTF-8");
    qunsetenv("LANGUAGE");
}

// QTest runs this after each test function and each data row, also when a check failed and left
// the function early, so test reports set by one test do not reach the next.
void tst_FontFamilies::cleanup()
{
    platform::setFamilyReportsForTesting(std::nullopt);
}

void tst_FontFamilies::systemLocaleIsC()
{
    // The expected orders below tell something about the collator under this locale: accents and
    // case must sort by language rules though the system locale names no language.
    QCOMPARE(QLocale::system().language(), QLocale::C);
}

void tst_FontFamilies::collatorCompares_data()
{
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("right");
    QTest::addColumn<int>("sign");
    QTest::newRow("letter case is ignored") << "a"
                                            << "A" << 0;
    QTest::newRow("whole names differing in case are equal") << "DejaVu Sans"
                                                             << "DEJAVU SANS" << 0;
    QTest::newRow("a lower-case letter before a later capital") << "a"
                                                                << "B" << -1;
    // An accent decides between names whose letters are otherwise equal. Against "b" in the next
    // row the base letter has already decided, and "ä" comes first.
    QTest::newRow("accents still count") << QStringLiteral("ä") << "a" << 1;
    QTest::newRow("an accented letter sorts with its base letter, not after z")
        << QStringLiteral("ä") << "b" << -1;
    QTest::newRow("an accented capital sorts with its letter") << QStringLiteral("Öl") << "Zebra" << -1;
    QTest::newRow("a blank sorts before a letter") << "Noto Sans"
                                                   << "NotoSans" << -1;
    // Compared character by character: after "item" the 1 of "10" meets the 9, and 1 is less.
    // Reading the digits as numbers would turn the order round.
    QTest::newRow("digits are not read as numbers") << "item10"
                                                    << "item9" << -1;
    QTest::newRow("the empty name sorts first") << ""
                                                << "a" << -1;
}

void tst_FontFamilies::collatorCompares()
{
    QFETCH(QString, left);
    QFETCH(QString, right);
    QFETCH(int, sign);
    const QCollator collator = platform::familyCollator();
    // QCollator promises just the sign of its result, so it is brought to -1, 0 or 1 first: 5
    // gives 1 - 0 = 1, and -3 gives 0 - 1 = -1.
    const auto signOf = [](int value) { return (value > 0) - (value < 0); };
    QCOMPARE(signOf(collator.compare(left, right)), sign);
    // The swapped comparison must give the opposite sign, and 0 for equal names; a sort cannot
    // work with an order that fails this.
    QCOMPARE(signOf(collator.compare(right, left)), -sign);
    // Sort keys must order the same way, or a key-based sort would disagree with the list.
    QCOMPARE(signOf(collator.sortKey(left).compare(collator.sortKey(right))), sign);
}

void tst_FontFamilies::buildsList_data()
{
    QTest::addColumn<QStringList>("reports");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("no fonts leave Default alone") << QStringList() << QStringList {"Default"};
    QTest::newRow("Default sorts among the names beginning with D") << QStringList {
        "Dingbats", "Arial", "DejaVu Sans"} << QStringList {"Arial", "Default", "DejaVu Sans", "Dingbats"};
    QTest::newRow("a name reported twice in a row is listed once")
        << QStringList {"Arial", "Arial", "Arial", "Times"} << QStringList {"Arial", "Default", "Times"};
    // Repeats are dropped while the reports are still in their given order. The second Arial
    // follows Times, so it stays, and sorting then brings the two together.
    QTest::newRow("a name reported again after another is listed twice")
        << QStringList {"Arial", "Times", "Arial"} << QStringList {"Arial", "Arial", "Default", "Times"};
    QTest::newRow("names differing in case in a row keep the first spelling")
        << QStringList {"arial", "ARIAL", "Arial", "Courier"} << QStringList {"arial", "Courier", "Default"};
    // The entry left in the list is spelled "Default", not "default": the added one wins over the
    // reported one, whatever its case.
    QTest::newRow("a first report equal to Default is dropped")
        << QStringList {"default", "Arial"} << QStringList {"Arial", "Default"};
    // The pseudo-entry already stands for the name: an installed family of it makes no second one.
    QTest::newRow("a family named Default later in the reports is dropped")
        << QStringList {"Arial", "Default", "Zapf", "DEFAULT"} << QStringList {"Arial", "Default", "Zapf"};
    QTest::newRow("sorting ignores case") << QStringList {"c font", "B font", "a font"}
                                          << QStringList {"a font", "B font", "c font", "Default"};
    QTest::newRow("accented names sort with their letters") << QStringList {QStringLiteral("Été"), "Zapf",
        "Ete"} << QStringList {"Default", "Ete", QStringLiteral("Été"), "Zapf"};
    QTest::newRow("vertical-writing names are listed")
        << QStringList {"MS Mincho", "@MS Mincho"} << QStringList {"@MS Mincho", "Default", "MS Mincho"};
    QTest::newRow("long names are kept whole") << QStringList {"Noto Sans Inscriptional Parthian"}
                                               << QStringList {"Default", "Noto Sans Inscriptional Parthian"};
    // The collator, not the code points, places punctuation and digits.
    QTest::newRow("punctuation and digits sort as the collator places them")
        << QStringList {"9 Nine", "Arial", "@Mono", "_Private", "-dash"}
        << QStringList {"_Private", "-dash", "@Mono", "9 Nine", "Arial", "Default"};
    QTest::newRow("names in other letters sort after the Latin ones, accented ones among their letters")
        << QStringList {QStringLiteral("明朝"), "Zapf", QStringLiteral("Öl"), QStringLiteral("ゴシック"),
               QStringLiteral("Ελληνικά"), "Oberon", QStringLiteral("Ärger"), "Arial"}
        << QStringList {QStringLiteral("Ärger"), "Arial", "Default", "Oberon", QStringLiteral("Öl"), "Zapf",
               QStringLiteral("Ελληνικά"), QStringLiteral("ゴシック"), QStringLiteral("明朝")};
    QTest::newRow("a name differing from Default by an accent is its own")
        << QStringList {QStringLiteral("Défault")} << QStringList {"Default", QStringLiteral("Défault")};
    // The collator finds "arial" and "ARIAL" equal, so nothing but the order of the reports puts
    // one first. The sort therefore has to be a stable one.
    QTest::newRow("names differing in case not in a row are both listed, first reported first")
        << QStringList {"arial", "Times", "ARIAL"} << QStringList {"arial", "ARIAL", "Default", "Times"};
    // U+00C4 and A followed by U+0308 are canonically equivalent: different code units, equal to
    // the collator. A plain string comparison would list both. The spelling kept is the one
    // reported first.
    QTest::newRow("a decomposed accent in a row after the composed one is the same name")
        << QStringList {QStringLiteral("\u00C4rger"), QStringLiteral("A\u0308rger"), "Zapf"}
        << QStringList {QStringLiteral("\u00C4rger"), "Default", "Zapf"};
    // U+200B, the zero width space, has no weight in collation, so both names compare equal and
    // the first one is kept.
    QTest::newRow("an invisible character in a row does not make a name of its own")
        << QStringList {"xy", QStringLiteral("x\u200By")} << QStringList {"Default", "xy"};
    // U+1D400 takes two UTF-16 units and collates as a letter A. The blank after it sorts before
    // the r of "Arial", which puts this name first.
    QTest::newRow("a name outside the Basic Multilingual Plane is listed")
        << QStringList {QStringLiteral("\U0001D400 Math"), "Arial"}
        << QStringList {QStringLiteral("\U0001D400 Math"), "Arial", "Default"};
    // Many names in order by their letters and a few that are not: the collator places those few,
    // one of them ("9 Nine") put before a name it sorts after.
    QStringList plain;
    // Gives 26 letters times 3 styles, 78 names already in order: "Aab Mono", "Aab Sans", "Aab
    // Serif", "Bab Mono" and so on.
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        for (const char *style : {" Mono", " Sans", " Serif"})
            plain << QLatin1Char(letter) + QLatin1String("ab") + QLatin1String(style);
    }
    QStringList placed = plain;
    // Each place is looked up by a neighbour's name at the time of the insertion, so the shift
    // caused by an earlier insertion does no harm. "Default" goes before "Eab Mono", for instance,
    // because it sorts after the names beginning with "Dab".
    placed.insert(placed.indexOf("Oab Serif") + 1, QStringLiteral("Öl"));
    placed.insert(placed.indexOf("Eab Mono"), "Default");
    placed.insert(placed.indexOf("Bab Mono"), QStringLiteral("Ärger"));
    placed = QStringList {"_Private", "-dash", "@Mono", "9 Nine"} + placed;
    // The reports hold no "Default", though the expected list does: the builder adds it. The names
    // out of order stand at both ends, before and after the long ordered stretch.
    QTest::newRow("a few names out of their letters' order among many") << QStringList {QStringLiteral("Öl"),
                                                                               "-dash", "9 Nine", "@Mono"}
            + plain + QStringList {"_Private", QStringLiteral("Ärger")} << placed;
    // Enough names for the sort to split them, most of them out of their letters' order, each
    // followed by its capitals (dropped).
    const QStringList sorted {"_Private", "_Private Bold", "_Private Light", "-dash", "-dash Bold",
        "-dash Light", "@Mono", "@Mono Bold", "@Mono Light", "9 Nine", "9 Nine Bold", "9 Nine Light", "Aa",
        "Aa Bold", "Aa Light", QStringLiteral("Ärger"), QStringLiteral("Ärger Bold"),
        QStringLiteral("Ärger Light"), "Arial", "Arial Bold", "Arial Light", "Ch", "Ch Bold", "Ch Light",
        "Default", "Ete", QStringLiteral("Été"), "Ete Bold", QStringLiteral("Été Bold"), "Ete Light",
        QStringLiteral("Été Light"), "Noto Sans", "Noto Sans Bold", "Noto Sans Light", "NotoSans",
        "NotoSans Bold", "NotoSans Light", "Oberon", "Oberon Bold", "Oberon Light", QStringLiteral("Öl"),
        QStringLiteral("Öl Bold"), QStringLiteral("Öl Light"), "Zapf", "Zapf Bold", "Zapf Light",
        QStringLiteral("Zürich"), QStringLiteral("Zürich Bold"), QStringLiteral("Zürich Light"),
        QStringLiteral("Ελληνικά"), QStringLiteral("Ελληνικά Bold"), QStringLiteral("Ελληνικά Light"),
        QStringLiteral("Кириллица"), QStringLiteral("Кириллица Bold"), QStringLiteral("Кириллица Light"),
        QStringLiteral("ゴシック"), QStringLiteral("ゴシック Bold"), QStringLiteral("ゴシック Light"),
        QStringLiteral("明朝"), QStringLiteral("明朝 Bold"), QStringLiteral("明朝 Light")};
    QStringList scrambled;
    for (qsizetype i = 0; i < sorted.size(); ++i) {
        // The list has 61 names and 7 shares no factor with 61, so stepping by 7 meets each index
        // once: 0, 7, 14 up to 56, then 63 % 61 = 2. If names are added, their number must not
        // become a multiple of 7, or some would be left out and others repeated.
        const QString &name = sorted[i * 7 % sorted.size()];
        // The builder adds this entry itself. Leaving it out gives 60 different names.
        if (name == QLatin1String("Default")) continue;
        // The capitals come directly after the name, so they count as a repeat in a row and the
        // first spelling stays: 120 reports give 60 names. A name without letter case, such as the
        // last family's, is simply repeated.
        scrambled << name << name.toUpper();
    }
    QTest::newRow("sixty names scrambled, each followed by its capitals") << scrambled << sorted;
}

void tst_FontFamilies::buildsList()
{
    QFETCH(QStringList, reports);
    QFETCH(QStringList, expected);
    QCOMPARE(platform::buildFamilyList(reports), expected);
}

void tst_FontFamilies::installedListUsesTestReports()
{
    platform::setFamilyReportsForTesting(QStringList {"Zapf", "Arial"});
    QCOMPARE(platform::installedFontFamilies(), (QStringList {"Arial", "Default", "Zapf"}));
    // A second set of reports without a reset between them: the list must be built from the new
    // ones and not kept from the call before.
    platform::setFamilyReportsForTesting(QStringList {"Courier"});
    QCOMPARE(platform::installedFontFamilies(), (QStringList {"Courier", "Default"}));
    // An empty optional goes back to the real fonts; an empty list would instead mean that no
    // fonts are installed.
    platform::setFamilyReportsForTesting(std::nullopt);
    QVERIFY(platform::installedFontFamilies().contains(QStringLiteral("DejaVu Sans")));
}

void tst_FontFamilies::reportsRealFamilies()
{
    const QStringList reports = platform::familyReports();
    QVERIFY(reports.contains(QStringLiteral("DejaVu Sans")));
    QVERIFY(reports.contains(QStringLiteral("Liberation Sans")));
    // The set drops exact repeats, so equal sizes show that the raw reports hold none.
    QCOMPARE(QSet<QString>(reports.begin(), reports.end()).size(), reports.size());
    for (const QString &name : reports) {
        QVERIFY2(!name.isEmpty(), "an empty family name");
        // Qt writes a family offered by several foundries as "Name [Foundry]". That addition is no
        // part of the name and must be gone from the reports.
        QVERIFY2(!name.contains(QLatin1String(" [")), qPrintable(name));
    }
}

void tst_FontFamilies::reportsPerWeightFamilies()
{
    // DejaVu's condensed faces answer to "DejaVu Sans" and, as a family of their own, to
    // "DejaVu Sans Condensed".
    FcPattern *pattern = FcNameParse(reinterpret_cast<const FcChar8 *>("DejaVu Sans Condensed"));
    // The argument list has to end with a null pointer; that is how fontconfig finds its end.
    FcObjectSet *objects = FcObjectSetBuild(FC_FAMILY, nullptr);
    FcFontSet *faces = FcFontList(nullptr, pattern, objects);
    // The count is taken into a bool here because the set is destroyed before the answer is used.
    const bool installed = faces && faces->nfont > 0;
    FcFontSetDestroy(faces);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    // fontconfig is asked directly, so that a missing package skips the test while a family that
    // is installed but not reported still fails it. QSKIP leaves the function, which is why it
    // comes after the objects are freed.
    if (!installed) QSKIP("DejaVu Sans Condensed is not installed (fonts-dejavu-extra)");
    QVERIFY(platform::familyReports().contains(QStringLiteral("DejaVu Sans Condensed")));
}

void tst_FontFamilies::installedListIsSortedWithoutNeighbourDuplicates()
{
    const QStringList &families = platform::installedFontFamilies();
    QVERIFY(families.contains(QStringLiteral("Default")));
    QVERIFY(families.contains(QStringLiteral("DejaVu Sans")));
    QVERIFY(families.contains(QStringLiteral("Liberation Sans")));
    const QCollator collator = platform::familyCollator();
    // Strictly less than 0, so neighbours that differ in case alone fail just as names out of
    // order do.
    for (qsizetype i = 1; i < families.size(); ++i)
        QVERIFY2(collator.compare(families[i - 1], families[i]) < 0,
            qPrintable(families[i - 1] + QLatin1String(" / ") + families[i]));
}

QTEST_MAIN(tst_FontFamilies)
#include "tst_fontfamilies.moc"
