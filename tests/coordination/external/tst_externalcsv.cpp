/*
 * Checks how external groups are written as semicolon-separated text, how such text and looser
 * frequency lists are read back, and how one line splits into cells. Writing and splitting are
 * tested directly on ExternalCSV, while importing goes through the shared ExternalDevices store
 * and is judged by the active project's groups. That store is shared state, so it is reset around
 * each test. Groups are flattened to strings so that whole lists compare in one step.
 */
#include "coordination/external/ExternalCSV.h"
#include "coordination/external/ExternalDevices.h"
#include "platform/SharedInstance.h"
#include "platform/UserDefaults.h"
#include "support/TestProfile.h"

#include <QTest>

namespace {

const QString kHeader =
    QStringLiteral("Project;Group;Owner;Type;Manufacturer;Channel;Frequency MHz;Bandwidth kHz;Mode\n");

// Sets only what most tests vary; the rest keeps the defaults of ExternalGroup, such as the 200
// kHz bandwidth that the expected texts rely on.
ExternalGroup group(const QString& name, ExternalKind kind, QList<qint64> frequencies,
                    bool coordinated = false)
{
    ExternalGroup g;
    g.name = name;
    g.kind = kind;
    g.frequencies = std::move(frequencies);
    g.coordinated = coordinated;
    return g;
}

/// The groups read, without their fresh ids, as "name|owner|manufacturer|kind|bandwidth|frequencies".
QStringList summary(const QList<ExternalGroup>& groups)
{
    QStringList out;
    for (const ExternalGroup& g : groups) {
        QStringList kHz;
        for (const qint64 f : g.frequencies)
            kHz << QString::number(f);
        // Fields left out here, such as coordinated, count and the tuning range, need their own
        // checks, as in readsBackWhatItWrote.
        out << QStringList{g.name,
                           g.owner,
                           g.manufacturer,
                           g.kind.rawValue(),
                           QString::number(g.bandwidthKHz),
                           kHz.join(QLatin1Char(','))}
                   .join(QLatin1Char('|'));
    }
    return out;
}

} // namespace

// Qt Test runs init and cleanup around each data row too, so no row sees groups imported by an
// earlier one.
class TestExternalCSV : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestProfile> m_profile;

private Q_SLOTS:
    void init()
    {
        // The profile must exist before the language is set, and the store is reset last so that
        // the test's first use of it comes after both.
        m_profile = std::make_unique<TestProfile>();
        UserDefaults::standard().set(QStringLiteral("language"), QStringLiteral("en"));
        SharedInstance<ExternalDevices>::reset();
    }
    void cleanup()
    {
        // Reverse order of init: the store is dropped while the profile still exists.
        SharedInstance<ExternalDevices>::reset();
        m_profile.reset();
    }

    void writesOneRowPerFrequency()
    {
        // The name holds the delimiter and the owner holds quotes, so both cells must be quoted,
        // with inner quotes doubled. 470800 kHz becomes 470.800, padded to three decimals.
        ExternalGroup drums = group(QStringLiteral("Drums; left"), ExternalKind::fixed, {470800, 1234567});
        drums.owner = QStringLiteral("Say \"hi\"");
        drums.bandwidthKHz = 8000;
        ExternalGroup iem = group(QStringLiteral("IEM"), ExternalKind::digitalIEM, {600000}, true);
        iem.manufacturer = QStringLiteral("Acme");
        // Channel counts from 1 within each group, and a group without frequencies gives no row.
        const QString text =
            ExternalCSV::write(QStringLiteral("Show"),
                               {drums, iem, group(QStringLiteral("Empty"), ExternalKind::analogMic, {})});
        QCOMPARE(text, kHeader + QStringLiteral(
                                     "Show;\"Drums; left\";\"Say \"\"hi\"\"\";fixed;;1;470.800;8000;fixed\n"
                                     "Show;\"Drums; left\";\"Say \"\"hi\"\"\";fixed;;2;1234.567;8000;fixed\n"
                                     "Show;IEM;;digitalIEM;Acme;1;600.000;200;coordinated\n"));

        SharedInstance<ExternalDevices>::reset();
        QCOMPARE(ExternalDevices::shared().exportCSV(), kHeader);
    }

    void readsBackWhatItWrote()
    {
        ExternalDevices& store = ExternalDevices::shared();
        ExternalGroup drums = group(QStringLiteral("Drums; left"), ExternalKind::wideband, {470800, 471000});
        drums.owner = QStringLiteral("Band");
        drums.manufacturer = QStringLiteral("Say \"hi\"");
        drums.bandwidthKHz = 8000;
        ExternalGroup iem = group(QStringLiteral("IEM"), ExternalKind::digitalIEM, {600000}, true);
        // These three values have no column in the text, so the copies must come back with
        // defaults instead.
        iem.count = 7;
        iem.tuningMinKHz = 500000;
        iem.stepKHz = 100;
        store.upsert(drums);
        store.upsert(iem);
        const QString text = store.exportCSV();

        // The result counts frequencies, not groups: two for the drums plus one for the IEM.
        // Importing the same text again adds new groups rather than merging by name.
        QCOMPARE(store.importCSV(text, QStringLiteral("show.csv")), 3);
        QCOMPARE(store.importCSV(text, QStringLiteral("show.csv")), 3);
        const QList<ExternalGroup> groups = store.active()->groups;
        QCOMPARE(groups.size(), 6); // the two originals and two copies of each
        const QStringList copies{QStringLiteral("Drums; left|Band|Say \"hi\"|wideband|8000|470800,471000"),
                                 QStringLiteral("IEM|||digitalIEM|200|600000")};
        QCOMPARE(summary(groups.mid(2)), copies + copies);
        for (const ExternalGroup& g : groups.mid(2)) {
            QVERIFY(g.id != drums.id && g.id != iem.id);
            // The IEM was written with mode coordinated, yet its copies come back uncoordinated.
            QVERIFY(!g.coordinated && g.enabled);
            QCOMPARE(g.count, 4);
            QCOMPARE(g.tuningMinKHz, 470000);
            QCOMPARE(g.tuningMaxKHz, 608000);
            QCOMPARE(g.stepKHz, 25);
        }
    }

    void readsOtherFormats_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("groups");
        // Both Vox rows merge into one group despite the blank line and mixed line endings. The
        // Bad row has no numeric frequency, so it adds neither to the count nor a group.
        QTest::newRow("header in any case, short row gets analogMic")
            << QStringLiteral(
                   "GROUP;type;Frequency (MHz);Owner\r\nVox;wideband;470.8;Me\r\n\r\nVox;wideband;471;Me\n"
                   "Gtr;Wideband;472\nBad;fixed;no\n")
            << "x.csv" << 3
            << QStringList{"Vox|Me||wideband|200|470800,471000", "Gtr|||analogMic|200|472000"};
        QTest::newRow("row ending before the type column")
            << QStringLiteral("Frequency;Group;Type\n470.8;Solo\n") << "x.csv" << 1
            << QStringList{"Solo|||analogMic|200|470800"};
        // A group has one bandwidth for all its rows: 200 is replaced by 8000, and 200.0 is passed
        // over because it isn't written as a whole number.
        QTest::newRow("last whole bandwidth wins")
            << QStringLiteral("Group;Type;Frequency;Bandwidth "
                              "kHz\nA;fixed;600;200\nA;fixed;610;8000\nA;fixed;620;200.0\n")
            << "x.csv" << 3 << QStringList{"A|||fixed|8000|600000,610000,620000"};
        // A plain list becomes one analogMic group named after the file without its suffix; the
        // columns' meaning is ignored.
        QTest::newRow("Frequencies is no frequency column: a plain list")
            << QStringLiteral("Group;Type;Frequencies\nA;fixed;600\n") << "list.txt" << 1
            << QStringList{"list|||analogMic|200|600000"};
        // Each line gives its first usable frequency: 1 is passed over for 470.800, but 600 is
        // taken before it. Repeated values stay, and only the last suffix leaves the file name.
        QTest::newRow("Frequency and Name only: plain list")
            << QStringLiteral("Name;Frequency\nMic 1;470.800\n1;470.800\n600;470.800\n") << "a.b.csv" << 3
            << QStringList{"a.b|||analogMic|200|470800,470800,600000"};
        QTest::newRow("header only") << QStringLiteral("Group;Type;Frequency\n") << "x.csv" << 0
                                     << QStringList{};
        // With comma as the delimiter, 470,800 splits into 470 and 800, and the first cell gives
        // 470000 kHz.
        QTest::newRow("commas cut a decimal comma")
            << QStringLiteral("470,800\n471,200\n") << "commas.csv" << 2
            << QStringList{"commas|||analogMic|200|470000,471000"};
        QTest::newRow("tab delimiter keeps a decimal comma")
            << QStringLiteral("Mic\t470,800\n   \n\v471,2\n") << "tabs" << 2
            << QStringList{"tabs|||analogMic|200|470800,471200"};
        // The trailing semicolon is what makes it the delimiter, leaving the comma to be read as a
        // decimal mark.
        QTest::newRow("semicolon keeps a decimal comma")
            << QStringLiteral("470,800;\n") << "semi.csv" << 1 << QStringList{"semi|||analogMic|200|470800"};
        // An opening quote without a partner doesn't swallow the rest of the line: it is trimmed
        // and the semicolons still split.
        QTest::newRow("quoted cells: delimiter and doubled quote inside")
            << QStringLiteral(
                   "Group;Type;Frequency\n\"Drums; left\";fixed;\"470.8\"\n\"Say \"\"hi\"\"\";fixed;471\n"
                   "\"unclosed;fixed;472\n")
            << "x.csv" << 3
            << QStringList{"Drums; left|||fixed|200|470800", "Say \"hi\"|||fixed|200|471000",
                           "unclosed|||fixed|200|472000"};
        QTest::newRow("nothing") << QString() << "x.csv" << 0 << QStringList{};
    }
    void readsOtherFormats()
    {
        QFETCH(QString, text);
        QFETCH(QString, fileName);
        QFETCH(int, count);
        QFETCH(QStringList, groups);
        ExternalDevices& store = ExternalDevices::shared();
        const QList<ExternalProject> before = store.projects();
        QCOMPARE(store.importCSV(text, fileName), count);
        QCOMPARE(summary(store.active()->groups), groups);
        // An import that finds nothing must leave the projects untouched, without adding an empty
        // one.
        if (count == 0)
            QCOMPARE(store.projects(), before);
    }

    void cellsHonourQuotes_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QChar>("delimiter");
        QTest::addColumn<QStringList>("cells");
        const QChar semicolon(u';');
        QTest::newRow("plain, trimmed") << " a ;\tb\t;;c" << semicolon << QStringList{"a", "b", "", "c"};
        QTest::newRow("stray quotes trimmed") << "\"\"a\";b\"" << semicolon << QStringList{"a", "b"};
        QTest::newRow("quoted delimiter") << "x;\"y;z\";w" << semicolon << QStringList{"x", "y;z", "w"};
        QTest::newRow("quoted, blanks kept inside") << " \" y \" ;w" << semicolon << QStringList{" y ", "w"};
        QTest::newRow("doubled quote") << "\"a\"\"b\"" << semicolon << QStringList{"a\"b"};
        // The second quote isn't followed by a delimiter, so the cell doesn't count as quoted;
        // only its outer quote is trimmed, giving a"b.
        QTest::newRow("text after the closing quote") << "\"a\"b;c" << semicolon << QStringList{"a\"b", "c"};
        QTest::newRow("trailing delimiter") << "a;" << semicolon << QStringList{"a", ""};
        // Blanks before a quote are skipped, but a tab that is the delimiter must still end an
        // empty first cell.
        QTest::newRow("tab before a quoted cell") << "\t\"x\ty\"" << QChar(u'\t') << QStringList{"", "x\ty"};
    }
    void cellsHonourQuotes()
    {
        QFETCH(QString, line);
        QFETCH(QChar, delimiter);
        QFETCH(QStringList, cells);
        QCOMPARE(ExternalCSV::cells(line, delimiter), cells);
    }
};

// The moc include below is needed because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestExternalCSV)
#include "tst_externalcsv.moc"
