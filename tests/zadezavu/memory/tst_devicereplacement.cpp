// Replacing a device in use with another paired one on a live station: what
// moves (name and settings, MIC and IEM links, group, place, planned modes),
// the unpairing rule, and one refused step after another, each a note that
// keeps the run from reporting success.

#include "devices/DeviceGroupSections.h"
#include "devices/DeviceGroupStore.h"
#include "support/MemoryStationKit.h"
#include "support/TestLanguage.h"
#include "support/TestStore.h"
#include "zadezavu/memory/DeviceReplacement.h"
#include "zadezavu/store/StationIdentity.h"
#include "zadezavu/store/StationLookups.h"
#include "zadezavu/store/StationNotices.h"
#include "zadezavu/store/StationPreferences.h"
#include "zadezavu/store/StationRead.h"
#include "zadezavu/store/StationUsage.h"
#include "zadezavu/store/StationWrites.h"
#include "zadezavu/store/operations/InEarRouting.h"
#include "zadezavu/store/operations/LinkRouting.h"
#include "zadezavu/store/operations/PreferenceWrites.h"

#include <QTest>

namespace {

/// Refuses the PUTs of one device whose body sets the key (to the value,
/// when one is given).
FakeStation::Handler drpRefusing(qint64 mtUid, const QString& key, std::optional<qint64> value = std::nullopt)
{
    const QString path = QStringLiteral("/api/mts/paired/all/") + QString::number(mtUid);
    return [=](const FakeStation::Request& r) -> std::optional<FakeStation::Response> {
        if (r.method != "PUT" || r.path != path)
            return std::nullopt;
        const JSONValue body = JSONValue::parse(r.body).value_or(JSONValue());
        const JSONValue* member = body.member(key);
        if (member && (!value || member->intValue() == value))
            return FakeStation::Response::json(409, R"({"error":"busy"})");
        return std::nullopt;
    };
}

} // namespace

class TestDeviceReplacement : public QObject
{
    Q_OBJECT

    std::unique_ptr<MemoryStationKit> m_kit;
    MemoryStationKit& kit() { return *m_kit; }

    ReplaceOutcome replace(qint64 old, qint64 spare, bool unpairOld)
    {
        return QCoro::waitFor(
            DeviceReplacement::replace(TestStore::writes(kit().store), old, spare, unpairOld));
    }
    std::optional<qint64> mic(qint64 mtUid) const
    {
        const auto d = StationLookups::device(m_kit->store, mtUid);
        return d ? d->micLink() : std::nullopt;
    }
    std::optional<qint64> iem(qint64 mtUid) const
    {
        const auto d = StationLookups::device(m_kit->store, mtUid);
        return d ? d->iemLink() : std::nullopt;
    }

private Q_SLOTS:
    void init()
    {
        m_kit = std::make_unique<MemoryStationKit>();
        setTestLanguage("en");
        QVERIFY(kit().connect());
    }
    void cleanup() { m_kit.reset(); }

    void refusedBeforeAnyRequest_data()
    {
        QTest::addColumn<bool>("locked");
        QTest::addColumn<bool>("same");
        QTest::addColumn<QString>("text");
        QTest::newRow("equal ids") << false << true << "Choose two different paired devices to replace.";
        QTest::newRow("not paired") << false << false << "Choose two different paired devices to replace.";
        QTest::newRow("locked") << true << false << "Editing is locked: ";
    }
    void refusedBeforeAnyRequest()
    {
        QFETCH(bool, locked);
        QFETCH(bool, same);
        QFETCH(QString, text);
        const qint64 vox = kit().pair(QStringLiteral("SEK"), QStringLiteral("Vox"), QStringLiteral("S1"));
        if (locked)
            TestStore::usage(kit().store).setUserLock(true);
        kit().mark();
        const ReplaceOutcome done = replace(vox, same ? vox : (locked ? vox + 1 : 999), true);
        QVERIFY(!done.ran && !done.succeeded());
        QVERIFY2(done.text.startsWith(text), qPrintable(done.text));
        QCOMPARE(StationNotices::lastError(kit().store), std::optional(done.text));
        QVERIFY(kit().requests().filter(QStringLiteral("PUT ")).isEmpty());
        QVERIFY(StationLookups::device(kit().store, vox));
    }

    // An SEK with a MIC link on output 0 and an IEM link from input 5 is
    // replaced; each row refuses one step.
    void replacement_data()
    {
        QTest::addColumn<QString>("spareType");
        QTest::addColumn<QString>("refusedOn"); // "old", "new" or ""
        QTest::addColumn<QString>("refusedKey");
        QTest::addColumn<bool>("unpairOld");
        QTest::addColumn<QStringList>("notes");
        QTest::addColumn<bool>("micMoved");
        QTest::addColumn<bool>("iemMoved");
        QTest::addColumn<bool>("oldPaired");
        QTest::newRow("everything moves") << "SEK"
                                          << ""
                                          << "" << true << QStringList() << true << true << false;
        QTest::newRow("a handheld takes no IEM")
            << "SKM"
            << ""
            << "" << false << QStringList{"IEM stayed on the old device (an SKM cannot take IEM)"} << true
            << false << true;
        QTest::newRow("the new device refuses the MIC link")
            << "SEK"
            << "new"
            << "micAudiolinkId" << true
            << QStringList{"could not hand over the MIC link",
                           "the old device was not unpaired because the MIC link is still on it"}
            << false << true << true;
        QTest::newRow("the new device refuses the IEM link")
            << "SEK"
            << "new"
            << "iemAudiolinkId" << true << QStringList{"could not hand over the IEM link"} << true << false
            << false;
        // A link has one source: the station refuses it to the new device too.
        QTest::newRow("the old device keeps the MIC link")
            << "SEK"
            << "old"
            << "micAudiolinkId" << false << QStringList{"could not hand over the MIC link"} << false << true
            << true;
        // The MIC link cannot go back either: it is on neither device, and
        // the note says so (a rollback that worked reads as one that did not,
        // or the other way round, when its outcome is lost).
        QTest::newRow("the MIC link goes to neither device")
            << "SEK"
            << "new, then back"
            << "micAudiolinkId" << false
            << QStringList{"could not hand over the MIC link", "the MIC link is on neither device"} << false
            << true << true;
        QTest::newRow("the old device keeps the IEM link")
            << "SEK"
            << "old"
            << "iemAudiolinkId" << false << QStringList{"the IEM link is still on the old device too"} << true
            << true << true;
        QTest::newRow("the name is refused")
            << "SEK"
            << "new"
            << "name" << false << QStringList{"settings not applied: name"} << true << true << true;
    }
    void replacement()
    {
        QFETCH(QString, spareType);
        QFETCH(QString, refusedOn);
        QFETCH(QString, refusedKey);
        QFETCH(bool, unpairOld);
        QFETCH(QStringList, notes);
        StationRead& store = kit().store;
        const qint64 old = kit().pair(QStringLiteral("SEK"), QStringLiteral("Vox"), QStringLiteral("S1"));
        const qint64 spare = kit().pair(spareType, QString(), QStringLiteral("S2"));
        QVERIFY(QCoro::waitFor(TestStore::writes(store).links().routeDeviceToOutput(old, 0, 4)).has_value());
        QVERIFY(QCoro::waitFor(TestStore::writes(store).inEar().routeInputToDevice(5, old, 4)).has_value());
        const std::optional<qint64> micLink = mic(old);
        const std::optional<qint64> iemLink = iem(old);
        QVERIFY(micLink && iemLink);
        if (refusedOn == u"new, then back") {
            const FakeStation::Handler toNew = drpRefusing(spare, refusedKey);
            const FakeStation::Handler back = drpRefusing(old, refusedKey, micLink);
            kit().refuse = [=](const FakeStation::Request& r) { return toNew(r) ? toNew(r) : back(r); };
        } else if (!refusedOn.isEmpty())
            kit().refuse = drpRefusing(refusedOn == u"old" ? old : spare, refusedKey,
                                       refusedOn == u"old" ? std::optional<qint64>(-1) : std::nullopt);

        const ReplaceOutcome done = replace(old, spare, unpairOld);
        QVERIFY(done.ran);
        QVERIFY2(done.notes.size() == notes.size(), qPrintable(done.notes.join(u" / ")));
        for (qsizetype i = 0; i < notes.size(); ++i)
            QVERIFY2(done.notes.at(i).startsWith(notes.at(i)), qPrintable(done.notes.at(i)));
        QCOMPARE(done.succeeded(), notes.isEmpty());
        if (!notes.isEmpty())
            QCOMPARE(StationNotices::lastError(store),
                     std::optional(QStringLiteral("Replacement: ") + done.notes.join(u"; ")));
        QTEST(mic(spare) == micLink, "micMoved");
        QTEST(iem(spare) == iemLink, "iemMoved");
        QTEST(StationLookups::device(store, old).has_value(), "oldPaired");
        if (notes.isEmpty() || refusedKey != u"name")
            QCOMPARE(StationLookups::device(store, spare)->json[QStringLiteral("name")]->stringValue(),
                     std::optional(QStringLiteral("Vox")));
        // Never two devices on the MIC link, never none.
        const bool micOnBoth = mic(old) == micLink && mic(spare) == micLink;
        const bool micOnNeither = mic(old) != micLink && mic(spare) != micLink;
        QVERIFY(!micOnBoth);
        QCOMPARE(micOnNeither, refusedOn == u"new, then back");
    }

    // A spare routed on its own gives its links up before it takes the old
    // device's: it ends with those alone.
    void spareGivesUpItsOwnLinks()
    {
        StationRead& store = kit().store;
        const qint64 old = kit().pair(QStringLiteral("SEK"), QStringLiteral("Vox"), QStringLiteral("S1"));
        const qint64 spare = kit().pair(QStringLiteral("SEK"), QString(), QStringLiteral("S2"));
        QVERIFY(QCoro::waitFor(TestStore::writes(store).links().routeDeviceToOutput(old, 0, 4)).has_value());
        QVERIFY(
            QCoro::waitFor(TestStore::writes(store).links().routeDeviceToOutput(spare, 1, 4)).has_value());
        QVERIFY(QCoro::waitFor(TestStore::writes(store).inEar().routeInputToDevice(6, spare, 4)).has_value());
        const std::optional<qint64> micLink = mic(old);
        QVERIFY(micLink && mic(spare) && iem(spare) && !iem(old));

        QVERIFY(replace(old, spare, true).succeeded());
        QCOMPARE(mic(spare), micLink);
        QCOMPARE(iem(spare), std::nullopt);
        QVERIFY(!StationLookups::device(store, old));
    }

    void groupPlaceAndPlannedModesMove()
    {
        StationRead& store = kit().store;
        QList<qint64> ids;
        for (const char* serial : {"A1", "A2", "A3", "A4", "A5"})
            ids << kit().pair(QStringLiteral("SEK"), QString::fromLatin1(serial),
                              QString::fromLatin1(serial));
        const qint64 old = ids.at(2);
        const qint64 spare = ids.at(4);
        const MobileDevice oldDevice = *StationLookups::device(store, old);
        DeviceGroupStore& groups = DeviceGroupStore::shared();
        const DeviceGroup band =
            groups.create(QStringLiteral("Band"), QStringLiteral("red"), {groupMemberKey(oldDevice)},
                          StationIdentity::groupsKey(store));
        TestStore::writes(store).preferences().setPlannedMode(7, QStringLiteral("A3"));
        TestStore::writes(store).preferences().setPlannedIEMMode(9, QStringLiteral("A3"));

        QVERIFY(replace(old, spare, false).succeeded());
        QList<qint64> order;
        for (const MobileDevice& d : store.devices())
            order << d.id;
        QCOMPARE(order.indexOf(spare), 2);
        QCOMPARE(order.indexOf(old), 3);
        const MobileDevice spareDevice = *StationLookups::device(store, spare);
        QCOMPARE(groups.group(groupMemberKey(spareDevice), StationIdentity::groupsKey(store))->id, band.id);
        QCOMPARE(groups.group(groupMemberKey(oldDevice), StationIdentity::groupsKey(store))->id, band.id);
        QCOMPARE(StationPreferences::plannedMode(QStringLiteral("A5")), std::optional<qint64>(7));
        QCOMPARE(StationPreferences::plannedIEMMode(QStringLiteral("A5")), std::optional<qint64>(9));
        QCOMPARE(StationPreferences::plannedMode(QStringLiteral("A3")), std::optional<qint64>(7));

        // Unpairing the old one takes it out of the group; one in no group
        // leaves the groups as they are.
        QVERIFY(replace(spare, ids.at(0), true).succeeded());
        QVERIFY(!groups.group(groupMemberKey(spareDevice), StationIdentity::groupsKey(store)));
        QVERIFY(!StationLookups::device(store, spare));
        QVERIFY(replace(ids.at(1), ids.at(3), true).succeeded());
        QVERIFY(!groups.group(groupMemberKey(*StationLookups::device(store, ids.at(3))),
                              StationIdentity::groupsKey(store)));
    }
};

QTEST_MAIN(TestDeviceReplacement)
#include "tst_devicereplacement.moc"
