// What the replace-device sheet offers and announces, read from a live
// station's mirror: the candidates and their labels, and the plan lines
// with their warnings, for the shapes of old and new device that change it.

#include "devices/DeviceGroupSections.h"
#include "devices/DeviceGroupStore.h"
#include "support/MemoryStationKit.h"
#include "support/TestLanguage.h"
#include "support/TestStore.h"
#include "zadezavu/shell/devices/ReplaceDevicePlan.h"
#include "zadezavu/store/StationIdentity.h"
#include "zadezavu/store/StationLookups.h"
#include "zadezavu/store/StationWrites.h"
#include "zadezavu/store/operations/InEarRouting.h"
#include "zadezavu/store/operations/LinkRouting.h"
#include "zadezavu/store/operations/PreferenceWrites.h"

#include <QTest>

class TestReplaceDevicePlan : public QObject
{
    Q_OBJECT

    std::unique_ptr<MemoryStationKit> m_kit;
    MemoryStationKit& kit() { return *m_kit; }

    static QStringList rdpTexts(const QList<ReplaceDevicePlan::Line>& lines)
    {
        QStringList texts;
        for (const ReplaceDevicePlan::Line& line : lines)
            texts.append(line.warning ? QStringLiteral("! ") + line.text : line.text);
        return texts;
    }

private Q_SLOTS:
    void init()
    {
        m_kit = std::make_unique<MemoryStationKit>();
        setTestLanguage("en");
        QVERIFY(kit().connect());
    }
    void cleanup() { m_kit.reset(); }

    void sparesComeFirstAndArePreselected()
    {
        StationRead& store = kit().store;
        const qint64 old = kit().pair(QStringLiteral("SEK"), QStringLiteral("Old"), QStringLiteral("S1"));
        const qint64 skm = kit().pair(QStringLiteral("SKM"), QStringLiteral("Hand"), QStringLiteral("S2"));
        const qint64 busy = kit().pair(QStringLiteral("SEK"), QStringLiteral("Busy"), QStringLiteral("S3"));
        const qint64 free = kit().pair(QStringLiteral("SEK"), QStringLiteral("Free"), QStringLiteral("S4"));
        QVERIFY(QCoro::waitFor(TestStore::writes(store).links().routeDeviceToOutput(busy, 1, 4)).has_value());
        const MobileDevice oldDevice = *StationLookups::device(store, old);
        QStringList labels;
        QList<qint64> ids;
        for (const MobileDevice& candidate : ReplaceDevicePlan::candidates(store, oldDevice)) {
            ids << candidate.id;
            labels << ReplaceDevicePlan::label(candidate, oldDevice);
        }
        QCOMPARE(ids, (QList<qint64>{free, skm, busy}));
        QCOMPARE(labels, (QStringList{QStringLiteral("Free · SEK · SN S4 – spare"),
                                      QStringLiteral("Hand · SKM · SN S2 – other type"),
                                      QStringLiteral("Busy · SEK · SN S3 – in use")}));
        QCOMPARE(ReplaceDevicePlan::preselection(store, oldDevice), std::optional(free));

        setTestLanguage("et");
        QCOMPARE(ReplaceDevicePlan::label(*StationLookups::device(store, skm), oldDevice),
                 QStringLiteral("Hand · SKM · SN S2 – teine tüüp"));
        // Nothing of the old one's type and free: nothing is chosen for the user.
        QVERIFY(kit().unpair(free));
        QCOMPARE(ReplaceDevicePlan::preselection(store, oldDevice), std::nullopt);
    }

    // The old device "Vox", third in the order, plays its MIC link on
    // outputs 1 and 3 and takes IEM from inputs 5–6; the rows vary the new
    // device and the unpairing.
    void plan_data()
    {
        QTest::addColumn<QString>("newType");
        QTest::addColumn<bool>("newLinked");
        QTest::addColumn<bool>("unpairOld");
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QStringList>("absent"); // prefixes
        QTest::newRow("a handheld")
            << "SKM" << false << true
            << QStringList{"! Types differ (SEK → SKM) – unsuitable settings are skipped",
                           "! IEM cannot move to an SKM – it stays on the old device",
                           "MIC Audio Link → output 1, 3 (same link, audio drops briefly)",
                           "Takes the old device's place in the order (#3)",
                           "Group: Band",
                           "Planned mode: LIVE (stereo)",
                           "! “Vox” is unpaired"}
            << QStringList{"IEM Audio Link", "! The current connections"};
        QTest::newRow("a bodypack in use, old kept")
            << "SEK" << true << false
            << QStringList{"IEM Audio Link ← input 5–6", "! The current connections of “New” are removed",
                           "Name: “Vox”"}
            << QStringList{"! Types differ", "! IEM cannot", "! “Vox” is unpaired"};
    }
    void plan()
    {
        QFETCH(QString, newType);
        QFETCH(bool, newLinked);
        QFETCH(bool, unpairOld);
        QFETCH(QStringList, present);
        QFETCH(QStringList, absent);
        StationRead& store = kit().store;
        QVERIFY(kit().pair(QStringLiteral("SEK"), QStringLiteral("A"), QStringLiteral("A1")) >= 0);
        QVERIFY(kit().pair(QStringLiteral("SKM"), QStringLiteral("B"), QStringLiteral("B1")) >= 0);
        const qint64 old = kit().pair(QStringLiteral("SEK"), QStringLiteral("Vox"), QStringLiteral("S1"));
        const qint64 fresh = kit().pair(newType, QStringLiteral("New"), QStringLiteral("S9"));
        QVERIFY(QCoro::waitFor(TestStore::writes(store).links().routeDeviceToOutput(old, 0, 4)).has_value());
        QVERIFY(QCoro::waitFor(TestStore::writes(store).links().routeDeviceToOutput(old, 2, 4)).has_value());
        QVERIFY(QCoro::waitFor(TestStore::writes(store).inEar().routeInputToDevice(4, old, 7)).has_value());
        if (newLinked)
            QVERIFY(QCoro::waitFor(TestStore::writes(store).links().routeDeviceToOutput(fresh, 5, 4))
                        .has_value());
        DeviceGroupStore::shared().create(QStringLiteral("Band"), QStringLiteral("red"),
                                          {groupMemberKey(*StationLookups::device(store, old))},
                                          StationIdentity::groupsKey(store));
        TestStore::writes(store).preferences().setPlannedMode(7, QStringLiteral("S1"));

        const QStringList lines = rdpTexts(ReplaceDevicePlan::plan(
            store, *StationLookups::device(store, old), *StationLookups::device(store, fresh), unpairOld));
        for (const QString& line : present)
            QVERIFY2(lines.contains(line), qPrintable(line + u"\n in \n" + lines.join(u'\n')));
        for (const QString& prefix : absent) {
            for (const QString& line : lines)
                QVERIFY2(!line.startsWith(prefix), qPrintable(line));
        }
        QCOMPARE(lines.first(), QStringLiteral("Name: “Vox”"));
        if (unpairOld)
            QCOMPARE(lines.last(), QStringLiteral("! “Vox” is unpaired"));
    }

    void ledAndRFChannelLines_data()
    {
        QTest::addColumn<QString>("record"); // fields written to the old device
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QStringList>("absent");
        QTest::newRow("LED colour as text, RF channel 0")
            << R"({"connectedStateColor":"blue","rfChannelId":0})"
            << QStringList{"LED color blue", "RF Channel: RF 1"} << QStringList{"MIC Audio Link"};
        QTest::newRow("LED colour as a number")
            << R"({"connectedStateColor":3})" << QStringList() << QStringList{"LED color"};
    }
    void ledAndRFChannelLines()
    {
        QFETCH(QString, record);
        QFETCH(QStringList, present);
        QFETCH(QStringList, absent);
        StationRead& store = kit().store;
        const qint64 old = kit().pair(QStringLiteral("SEK"), QStringLiteral("Vox"), QStringLiteral("S1"));
        const qint64 fresh = kit().pair(QStringLiteral("SEK"), QStringLiteral("New"), QStringLiteral("S2"));
        MobileDevice oldDevice = *StationLookups::device(store, old);
        JSONValue::Object fields = *oldDevice.json.objectValue();
        for (auto [key, value] : JSONValue::parse(record)->objectValue()->asKeyValueRange())
            fields.insert(key, value);
        oldDevice.json = JSONValue(fields);
        const QStringList lines =
            rdpTexts(ReplaceDevicePlan::plan(store, oldDevice, *StationLookups::device(store, fresh), false));
        for (const QString& line : present)
            QVERIFY2(lines.contains(line), qPrintable(lines.join(u'\n')));
        for (const QString& prefix : absent) {
            for (const QString& line : lines)
                QVERIFY2(!line.startsWith(prefix), qPrintable(line));
        }
    }

    void outcomeWithoutTheNewDeviceOrAText()
    {
        QCOMPARE(ReplaceDevicePlan::outcome(true, QStringLiteral("Vox"), QStringLiteral("S2"),
                                            QStringLiteral("New"), QString()),
                 QStringLiteral("Done: “Vox” was replaced by SN S2 (New)."));
        QCOMPARE(ReplaceDevicePlan::outcome(true, QStringLiteral("Vox"), std::nullopt, QStringLiteral("New"),
                                            QString()),
                 QStringLiteral("Done: “Vox” was replaced by SN ? (New)."));
        QCOMPARE(ReplaceDevicePlan::outcome(false, QStringLiteral("Vox"), std::nullopt, QString(), QString()),
                 QStringLiteral("The replacement did not fully succeed – check the devices."));
    }
};

QTEST_MAIN(TestReplaceDevicePlan)
#include "tst_replacedeviceplan.moc"
