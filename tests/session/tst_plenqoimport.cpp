// Importing a Plenqo list into a family's plan: the targets a row can go
// to, automatic and manual choices, planned devices for the rest, and the
// writes into a real session (never to a device).

#include "session/PlenqoImport.h"
#include "session/SessionManager.h"
#include "support/SessionTestKit.h"

#include <QFile>
#include <QTest>

// The target table below holds lists of these structs in its columns. QTest::addColumn and QFETCH
// pass values by metatype, so both element types are declared ahead of that use.
Q_DECLARE_METATYPE(SessionDevice)
Q_DECLARE_METATYPE(FamilyDevice)

namespace {

// Data lines have to fill these six columns in this order. In "Band;;Vox;Sennheiser;EW-DX;556,125"
// the empty second field is the zone.
const QString kImportHeader = QStringLiteral("Unit;Zone;Channel;Manufacturer;Series;Frequency MHz\n");

/// A Plenqo list of the given data lines under the English header.
QString plenqoList(const QStringList& lines)
{
    return kImportHeader + lines.join(u'\n') + u'\n';
}

// The id doubles as the host, and the product is a fixed "P" because the tests that use this
// helper compare names, channels and keys instead.
SessionDevice plannedDevice(const QString& id, const QString& name, const QList<SessionChannel>& channels)
{
    return SessionDevice{id, id, name, QStringLiteral("P"), channels};
}

// A device as a family's link holds it, in contrast to one in the plan. The model "M" shows up
// again as the product once apply() plans a live EW-DX device.
FamilyDevice heldDevice(const QString& id, const QString& name, const QList<FamilyChannel>& channels)
{
    FamilyDevice d;
    d.id = id;
    d.host = id;
    d.name = name;
    d.model = QStringLiteral("M");
    d.channels = channels;
    return d;
}

// Comparing picker texts checks the order of the targets together with the planned mark, device
// name, channel label and channel name in one go.
QStringList importPickerTexts(const QList<PlenqoImportTarget>& targets)
{
    QStringList out;
    for (const PlenqoImportTarget& t : targets)
        out << PlenqoImport::pickerText(t);
    return out;
}

} // namespace

class TestPlenqoImport : public QObject
{
    Q_OBJECT
    std::unique_ptr<SessionTestKit> m_kit;

    // Replaces the plan of one family and keeps the others: the whole map is read, one entry
    // overwritten and the map set again. A second call for the same kind drops the devices of the
    // first.
    void plan(OtherSystemKind kind, const QList<SessionDevice>& devices)
    {
        SessionDeviceMap map = SessionManager::shared().planned();
        map.insert(kind.rawValue(), devices);
        SessionManager::shared().setPlannedDevices(map);
    }

private Q_SLOTS:
    // QtTest runs init and cleanup around each data row too, so the rows of one table do not share
    // a kit.
    void init() { m_kit = std::make_unique<SessionTestKit>(); }
    // The old kit is destroyed here, before the next init. Left to the assignment in init, the new
    // kit would be built while the old one still existed.
    void cleanup() { m_kit.reset(); }

    void targetsPutPlannedFirstInReadingOrder_data()
    {
        // The kind travels as an int and is turned back with OtherSystemKind::Value in the test
        // body.
        QTest::addColumn<int>("family");
        QTest::addColumn<QList<SessionDevice>>("planned");
        QTest::addColumn<QList<FamilyDevice>>("held");
        QTest::addColumn<QStringList>("pickers");
        // EW-DX channels count from 0, so index 0 reads "CH 1", and index 1 with its name reads
        // "CH 2 (Vox)".
        const QList<SessionChannel> two{{"offline-b/0", 0, "", {}}, {"offline-b/1", 1, "Vox", {}}};
        // The plan lists EM 10 before EM 2, and a plain string comparison would keep it that way
        // because "1" sorts before "2". The expected order needs the numbers compared as numbers.
        QTest::newRow("ewdx: planned first, EM 2 before EM 10, CH from index + 1")
            << int(OtherSystemKind::ewdx)
            << QList<SessionDevice>{plannedDevice("offline-a", "EM 10", {{"offline-a/0", 0, "", {}}}),
                                    plannedDevice("offline-b", "EM 2", two)}
            << QList<FamilyDevice>{heldDevice("10.0.0.9", "Alpha", {{"10.0.0.9/0", 0, "Gtr", {}}})}
            << QStringList{"◆ EM 2 · CH 1", "◆ EM 2 · CH 2 (Vox)", "◆ EM 10 · CH 1", "Alpha · CH 1 (Gtr)"};
        // Key offline-d/rx1 is both planned and held: the planned entry stays and the held name
        // "Twin 1" does not appear. The nameless planned device shows its id, while held em1 shows
        // an empty name before the dot. Its channels arrive as 2, 1 and come out as RX 1, RX 2.
        QTest::newRow("d6000: RX labels, a held receiver's empty name kept, a planned key listed once")
            << int(OtherSystemKind::d6000)
            << QList<SessionDevice>{plannedDevice(
                   "offline-d", "", {{"offline-d/rx1", 1, "", {}}, {"offline-d/rx2", 2, "", {}}})}
            << QList<FamilyDevice>{heldDevice("offline-d", "Twin", {{"offline-d/rx1", 1, "Twin 1", {}}}),
                                   heldDevice("em1", "", {{"em1/rx2", 2, "", {}}, {"em1/rx1", 1, "", {}}})}
            << QStringList{"◆ offline-d · RX 1", "◆ offline-d · RX 2", " · RX 1", " · RX 2"};
        // Here the index is already the channel number: index 1 reads "CH 1", with no 1 added as
        // for EW-DX. A held device without a name falls back to its id, unlike the D6000 one
        // above.
        QTest::newRow("psm1000: CH labels, nameless device by its id")
            << int(OtherSystemKind::psm1000)
            << QList<SessionDevice>{plannedDevice("offline-p", "IEM", {{"offline-p/1", 1, "", {}}})}
            << QList<FamilyDevice>{heldDevice("10.0.0.3", "", {{"10.0.0.3/2", 2, "", {}}})}
            << QStringList{"◆ IEM · CH 1", "10.0.0.3 · CH 2"};
    }
    void targetsPutPlannedFirstInReadingOrder()
    {
        QFETCH(int, family);
        QFETCH(QList<SessionDevice>, planned);
        QFETCH(QList<FamilyDevice>, held);
        const OtherSystemKind kind = OtherSystemKind::Value(family);
        plan(kind, planned);
        // The held devices are put straight into the fake link, so no discovery or connection has
        // to run first.
        m_kit->link(kind).held = held;
        QTEST(importPickerTexts(PlenqoImport(kind).targets()), "pickers");
    }

    void liveTargetsCarryTheFamilysHostAndProduct()
    {
        m_kit->link(OtherSystemKind::psm1000).held = {
            heldDevice("10.0.0.3", "Rack", {{"10.0.0.3/1", 1, "", {}}})};
        // The host is made different from the id, so the comparison below can tell which of the
        // two the target takes.
        m_kit->link(OtherSystemKind::psm1000).held.first().host = QStringLiteral("psm.local");
        const QList<PlenqoImportTarget> targets = PlenqoImport(OtherSystemKind::psm1000).targets();
        QCOMPARE(targets.size(), 1);
        QCOMPARE(targets.first(), (PlenqoImportTarget{"10.0.0.3/1", "10.0.0.3", "Rack", "10.0.0.3", "P10T", 1,
                                                      "CH 1", "", false}));
    }

    void autoAssignmentPrefersAnExactName_data()
    {
        QTest::addColumn<QStringList>("channelTexts");
        QTest::addColumn<QStringList>("frequencies");
        // One entry per row of the list, in row order; an empty string means that the row got no
        // target.
        QTest::addColumn<QStringList>("chosen");
        // Targets in order: A/0 (no name), A/1 "Vox", B/0 (no name).
        QTest::newRow("name wins over order, the rest in order, extra rows left out")
            << QStringList{"Gtr", "Vox", "Bass", "Keys"} << QStringList{"556.1", "556.2", "556.3", "556.4"}
            << QStringList{"offline-a/0", "offline-a/1", "offline-b/0", ""};
        // Row "vox" comes first but does not equal "Vox", so A/1 waits for the second row and
        // "vox" takes the first free channel, A/0.
        QTest::newRow("names compare case and all")
            << QStringList{"vox", "Vox"} << QStringList{"556.1", "556.2"}
            << QStringList{"offline-a/0", "offline-a/1"};
        // At 20 MHz the first row is out of range. It does not use up A/0, which goes to "Gtr" as
        // the next row without a matching name.
        QTest::newRow("a row out of range takes nothing")
            << QStringList{"Low", "Vox", "Gtr"} << QStringList{"20", "556.2", "556.3"}
            << QStringList{"", "offline-a/1", "offline-a/0"};
    }
    void autoAssignmentPrefersAnExactName()
    {
        QFETCH(QStringList, channelTexts);
        QFETCH(QStringList, frequencies);
        plan(OtherSystemKind::ewdx,
             {plannedDevice("offline-a", "A", {{"offline-a/0", 0, "", {}}, {"offline-a/1", 1, "Vox", {}}}),
              plannedDevice("offline-b", "B", {{"offline-b/0", 0, "", {}}})});
        QStringList lines;
        for (qsizetype i = 0; i < channelTexts.size(); ++i)
            lines
                << QStringLiteral("Band;;%1;Sennheiser;EW-DX;%2").arg(channelTexts.at(i), frequencies.at(i));
        // choose() is not called in this test, so the choices read below come from the automatic
        // assignment alone.
        PlenqoImport import(OtherSystemKind::ewdx);
        import.load(QStringLiteral("plan.csv"), plenqoList(lines));
        QStringList chosen;
        for (const PlenqoRow& row : import.rows())
            chosen << import.choice(row.id);
        QTEST(chosen, "chosen");
    }

    void aChosenChannelLeavesTheOtherPickers()
    {
        // Two channels for two usable rows: the automatic assignment leaves nothing free, which is
        // what makes the pickers below short.
        plan(OtherSystemKind::psm1000,
             {plannedDevice("offline-p", "IEM", {{"offline-p/1", 1, "", {}}, {"offline-p/2", 2, "", {}}})});
        PlenqoImport import(OtherSystemKind::psm1000);
        import.load(QStringLiteral("plan.csv"),
                    plenqoList({"Band;;A;Shure;PSM 1000;556.1", "Band;;B;Shure;PSM 1000;556.2",
                                "Band;;C;Shure;PSM 1000;10"}));
        const QList<PlenqoRow> rows = import.rows();
        QCOMPARE(rows.size(), 3);
        QCOMPARE(import.choice(0), QStringLiteral("offline-p/1"));
        QCOMPARE(import.choice(1), QStringLiteral("offline-p/2"));
        // A row's picker keeps the row's own channel and leaves out those taken by others, so row
        // 1 sees CH 2 but not CH 1.
        QCOMPARE(importPickerTexts(import.choices(rows.at(1))), QStringList{"◆ IEM · CH 2"});
        QVERIFY(import.unassigned().isEmpty()); // the out-of-range row does not count
        QCOMPARE(import.assignedCount(), 2);

        import.choose(0, QString());
        // Clearing row 0 frees CH 1, and row 1 is offered it again next to its own CH 2.
        QCOMPARE(importPickerTexts(import.choices(rows.at(1))),
                 (QStringList{"◆ IEM · CH 1", "◆ IEM · CH 2"}));
        QCOMPARE(import.unassigned().size(), 1);
        // CH 1 is free at this point, yet the 10 MHz row is offered nothing, because being out of
        // range rules out any target.
        QVERIFY(import.choices(rows.at(2)).isEmpty());
    }

    void createdDevicesAreNamedAfterTheUnit_data()
    {
        QTest::addColumn<int>("family");
        QTest::addColumn<QStringList>("lines");
        // Each expected device is written as name|product|channel keys, the form the test body
        // builds from the plan.
        QTest::addColumn<QStringList>("devices");
        QTest::addColumn<QStringList>("chosen");
        // Band X has three rows and a receiver has two channels, so it needs two receivers,
        // numbered 1 and 2. Band Y needs one and gets no number. Both Band X receivers are created
        // before Band Y's, which is why row B lands on 00000003 and row D on 00000002.
        QTest::newRow("d6000, two units")
            << int(OtherSystemKind::d6000)
            << QStringList{"Band X;;A;Sennheiser;Digital 6000;556.1",
                           "Band Y;;B;Sennheiser;Digital 6000;556.2",
                           "Band X;;C;Sennheiser;Digital 6000;556.3",
                           "Band X;;D;Sennheiser;Digital 6000;556.4"}
            << QStringList{"Band X EM 6000 1|EM 6000|offline-00000001/rx1,offline-00000001/rx2",
                           "Band X EM 6000 2|EM 6000|offline-00000002/rx1,offline-00000002/rx2",
                           "Band Y EM 6000|EM 6000|offline-00000003/rx1,offline-00000003/rx2"}
            << QStringList{"offline-00000001/rx1", "offline-00000003/rx1", "offline-00000001/rx2",
                           "offline-00000002/rx1"};
        // The list names the four-channel AD4Q, but the created device is the two-channel AD4D,
        // with keys counted from 1.
        QTest::newRow("axient") << int(OtherSystemKind::axient)
                                << QStringList{"Rack;;Vox;Shure;Axient Digital AD4Q;556.1"}
                                << QStringList{"Rack AD4D|AD4D|offline-00000001/1,offline-00000001/2"}
                                << QStringList{"offline-00000001/1"};
        QTest::newRow("ulxd") << int(OtherSystemKind::ulxd) << QStringList{"Rack;;Vox;Shure;ULXD4Q;556.1"}
                              << QStringList{"Rack ULXD4D|ULXD4D|offline-00000001/1,offline-00000001/2"}
                              << QStringList{"offline-00000001/1"};
        // Without a unit the name is the model text alone, with no leading space. Name and product
        // differ here: "EM 2" against "EWDX2CHS".
        QTest::newRow("ewdx, no unit")
            << int(OtherSystemKind::ewdx) << QStringList{";;Vox;Sennheiser;EW-DX;556.1"}
            << QStringList{"EM 2|EWDX2CHS|offline-00000001/0,offline-00000001/1"}
            << QStringList{"offline-00000001/0"};
    }
    void createdDevicesAreNamedAfterTheUnit()
    {
        QFETCH(int, family);
        QFETCH(QStringList, lines);
        const OtherSystemKind kind = OtherSystemKind::Value(family);
        int draw = 0;
        // Numbered UUIDs make the device ids predictable. The first draw is padded to
        // 00000001-0000-..., and its first group becomes the id offline-00000001.
        SessionManager::shared().setUuidSource([&draw] {
            return QUuid(QStringLiteral("%1-0000-0000-0000-000000000000").arg(++draw, 8, 10, QChar(u'0')));
        });
        PlenqoImport import(kind);
        import.load(QStringLiteral("plan.csv"), plenqoList(lines));
        // Nothing is planned or held, so no row finds a target and createOffline() has to provide
        // for them all.
        QCOMPARE(import.unassigned().size(), lines.size());
        import.createOffline();
        QVERIFY(import.unassigned().isEmpty());

        QStringList devices;
        for (const SessionDevice& d : SessionManager::shared().planned().value(kind.rawValue())) {
            QStringList keys;
            for (const SessionChannel& c : d.channels)
                keys << c.key;
            devices << d.name + u'|' + d.product + u'|' + keys.join(u',');
        }
        QTEST(devices, "devices");
        QStringList chosen;
        for (const PlenqoRow& row : import.rows())
            chosen << import.choice(row.id);
        QTEST(chosen, "chosen");
        // The new devices are targets at once.
        QCOMPARE(import.targets().size(), devices.size() * 2);
    }

    void applyWritesNamesAndFrequenciesIntoThePlanOnly()
    {
        plan(OtherSystemKind::ewdx,
             {plannedDevice("offline-e", "Rack",
                            {{"offline-e/0", 0, "Old 1", {}}, {"offline-e/1", 1, "Old 2", {}}})});
        // The live channel starts at 600000 kHz, a value that no row carries, so a frequency
        // copied from the device would show up in the plan.
        FamilyDevice live = heldDevice("10.0.0.5", "Live", {{"10.0.0.5/0", 0, "", 600000}});
        m_kit->link(OtherSystemKind::ewdx).held = {live};
        PlenqoImport import(OtherSystemKind::ewdx);
        import.load(QStringLiteral("plan.csv"),
                    plenqoList({"Band;;Vox;Sennheiser;EW-DX;556,125", "Band;;;Sennheiser;EW-DX;558.5",
                                "Band;;Low;Sennheiser;EW-DX;20", "Band;;Gtr;Sennheiser;EW-DX;560"}));
        QCOMPARE(import.rows().size(), 4);
        import.choose(0, QStringLiteral("offline-e/0"));
        import.choose(1, QStringLiteral("offline-e/1"));
        import.choose(2, QStringLiteral("10.0.0.5/0")); // out of range: never written
        import.choose(3, QStringLiteral("gone/0"));     // no such target any more
        // Rows 0 and 1 count. The out-of-range row and the one whose target does not exist are
        // skipped without stopping the others.
        QCOMPARE(import.apply(), 2);

        const SessionDevice rack =
            *SessionManager::shared().plannedDevice(OtherSystemKind::ewdx, "offline-e");
        QCOMPARE(rack.name, QStringLiteral("Rack"));
        // A decimal comma and a decimal point both work: "556,125" gives 556125 kHz and "558.5"
        // gives 558500. The second row has no channel text, so "Old 2" stays instead of being
        // blanked.
        QCOMPARE(rack.channels, (QList<SessionChannel>{{"offline-e/0", 0, "Vox", 556125},
                                                       {"offline-e/1", 1, "Old 2", 558500}}));
        // The live device was chosen only by the out-of-range row, so it must not get an empty
        // planned copy either.
        QVERIFY(!SessionManager::shared().plannedDevice(OtherSystemKind::ewdx, "10.0.0.5"));
        QVERIFY(m_kit->link(OtherSystemKind::ewdx).writes.isEmpty());
        QCOMPARE(
            PlenqoImport::appliedText(2),
            QStringLiteral("Imported 2 frequencies. Differences on online devices are in the sync window."));

        // A live target is planned under the family's own id and host.
        import.choose(3, QStringLiteral("10.0.0.5/0"));
        // apply() can be repeated: rows 0 and 1 are written and counted again, and row 3 makes it
        // three.
        QCOMPARE(import.apply(), 3);
        const SessionDevice planned =
            *SessionManager::shared().plannedDevice(OtherSystemKind::ewdx, "10.0.0.5");
        QCOMPARE(planned.host, QStringLiteral("10.0.0.5"));
        QCOMPARE(planned.product, QStringLiteral("M"));
        // The planned copy takes its name and frequency from the row, not the 600000 kHz that the
        // live channel holds.
        QCOMPARE(planned.channels, (QList<SessionChannel>{{"10.0.0.5/0", 0, "Gtr", 560000}}));
        QVERIFY(m_kit->link(OtherSystemKind::ewdx).writes.isEmpty());
    }

    void theFileIsReadAsUtf8ElseLatin1()
    {
        const QString path = m_kit->path(QStringLiteral("plan.csv"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The byte order mark has to be stripped, or the first column would not be recognised as
        // "Unit". The bytes c3 a4 are "ä" in UTF-8.
        file.write("\xef\xbb\xbfUnit;Channel;Manufacturer;Series;Frequency MHz\r\n"
                   "B\xc3\xa4nd;A;Shure;PSM 1000;556\r\n");
        // Closing flushes the buffered bytes; readFile opens the path by itself and could
        // otherwise see an incomplete file.
        file.close();
        PlenqoImport import(OtherSystemKind::psm1000);
        QVERIFY(import.readFile(path));
        QCOMPARE(import.rows().size(), 1);
        QCOMPARE(import.rows().first().unit, QStringLiteral(u"Bänd"));

        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // dc before "k" and e4 before "n" are not valid UTF-8, which forces the Latin-1 reading.
        // This list also has Estonian column names, a quoted semicolon inside a field and a row
        // without a frequency.
        file.write("\xdcksus;Kanal;Tootja;Seeria;Sagedus MHz\r\n"
                   "B\xe4nd;\"IEM; 2\";Shure;PSM 1000;556,125\r\n"
                   "B\xe4nd;Spare;Shure;PSM 1000;\r\n");
        file.close();
        QVERIFY(import.readFile(path));
        QCOMPARE(import.fileName(), QStringLiteral("plan.csv"));
        QCOMPARE(import.rows().size(), 1); // the row without a frequency is not shown
        QCOMPARE(import.rows().first().unit, QStringLiteral(u"Bänd"));
        QCOMPARE(import.rows().first().channel, QStringLiteral("IEM; 2"));
        QCOMPARE(import.rows().first().kHz, 556125);
        // The first number counts the rows shown, the total also takes in the row without a
        // frequency.
        QCOMPARE(import.countText(), QStringLiteral("plan.csv: 1 rows (2 total)"));

        // A failed read returns false and keeps the list loaded before, so both of its rows are
        // still there.
        QVERIFY(!import.readFile(m_kit->path(QStringLiteral("missing.csv"))));
        QCOMPARE(import.allRows().size(), 2);
    }

    void emptyListTexts()
    {
        PlenqoImport import(OtherSystemKind::ulxd);
        QCOMPARE(import.emptyText(), QStringLiteral("Choose a Plenqo CSV file."));
        import.load(QStringLiteral("plan.csv"), plenqoList({"Band;;A;Shure;PSM 1000;556.1"}));
        // Loaded rows of another family give a different text from no file at all: the PSM 1000
        // row does not belong to ULX-D.
        QCOMPARE(import.emptyText(),
                 QStringLiteral("The file has no ULX-D frequencies (by manufacturer and series)."));
    }
};

// The class with Q_OBJECT lives in this .cpp, so its moc output has to be included after it for
// the test slots to be found.
QTEST_MAIN(TestPlenqoImport)
#include "tst_plenqoimport.moc"
