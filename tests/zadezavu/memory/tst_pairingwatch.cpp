// The pairing watch over live stations: connecting remembers every paired
// device and restores none; a known device paired again gets its note one
// throttled observation and 1 s later, restored per the restore mode; a
// locked station only gets the note; placeholder serials and offline
// stations are never remembered; a store let go is no longer observed.

#include "devices/DeviceGroupStore.h"
#include "devices/DeviceMemory.h"
#include "support/MemoryStationKit.h"
#include "support/OfflineStoreKit.h"
#include "support/TestLanguage.h"
#include "support/TestStore.h"
#include "zadezavu/memory/PairingWatch.h"
#include "zadezavu/store/StationIdentity.h"
#include "zadezavu/store/StationNotices.h"
#include "zadezavu/store/StationState.h"
#include "zadezavu/store/StationUsage.h"
#include "zadezavu/store/StationWrites.h"
#include "zadezavu/store/operations/LinkRouting.h"

#include <QFile>
#include <QTest>

namespace {

// Builds an entry as an earlier session would have left it. The group fields stay unset, so a test
// that wants a group restored has to fill them in itself.
RememberedDevice pwKnown(const QString& serial, const QString& name)
{
    RememberedDevice d;
    d.serial = serial;
    d.type = QStringLiteral("SEK");
    d.name = name;
    // Exactly one setting, so a full restore reports a settingsCount of 1, and the value 20 on the
    // station shows that the restore wrote it.
    d.settings = JSONValue::Object{{QStringLiteral("micPreampGain"), JSONValue(20)}};
    // A fixed time in whole seconds, well apart from the time an observation would stamp, so an
    // entry that was replaced no longer compares equal to this one.
    d.updatedAt = QDateTime(QDate(2025, 6, 1), QTime(9, 0), Qt::UTC);
    return d;
}

} // namespace

// Each slot pairs and unpairs devices on a simulated station, moves time with kit().advance, then
// reads what the watch left in DeviceMemory: entries, pending serials and notes. The watch and the
// memory are shared instances, while the kit is built anew for each slot. Most expectations hang
// on whether a change falls before or after an observation, so the advance calls are part of what
// is tested and cannot be merged or moved freely.
class TestPairingWatch : public QObject
{
    Q_OBJECT

    std::unique_ptr<MemoryStationKit> m_kit;

    // Valid only between init and cleanup, because m_kit is null outside a running slot.
    MemoryStationKit& kit() { return *m_kit; }
    DeviceMemory& memory() { return DeviceMemory::shared(); }
    /// What the composition root hands the watch of a tab.
    static PairingWatch::Station watched(StationRead& store)
    {
        return {&TestStore::writes(store), &TestStore::connection(store)};
    }
    /// Attaches the kit's store, connects it and lets the first observation
    /// take its baseline; a station without devices has none until one is
    /// seen, so one device ("S0") is paired first unless the station has some.
    void connectWatched(bool pairFirst = true)
    {
        // attach takes the complete list of stations and does not add to the earlier one:
        // attach({}) further down leaves attached() empty.
        PairingWatch::shared().attach({watched(kit().store)});
        QVERIFY(kit().connect());
        if (pairFirst)
            QVERIFY(kit().pair(QStringLiteral("SKM"), QStringLiteral("Base"), QStringLiteral("S0")) >= 0);
        // One full interval lets the throttled observation run. A device paired after this is new
        // against the baseline; paired before it, the device would belong to the baseline and get
        // no note.
        kit().advance(PairingWatch::kObserveIntervalMs);
    }

private Q_SLOTS:
    void init()
    {
        m_kit = std::make_unique<MemoryStationKit>();
        // The locked-station test compares an English message word for word.
        setTestLanguage("en");
    }
    void cleanup() { m_kit.reset(); }

    // The memory and the station are made to disagree about S1 before the watch sees it.
    // Connecting has to copy the station into the memory, never the other way round.
    void connectingRemembersAllAndRestoresNone()
    {
        // This first connection is made before connectWatched attaches the store, so it serves
        // only to furnish the station with devices and a route.
        QVERIFY(kit().connect());
        const qint64 vox = kit().pair(QStringLiteral("SEK"), QStringLiteral("Vox"), QStringLiteral("S1"));
        QVERIFY(kit().pair(QStringLiteral("SKM"), QStringLiteral("Bass"), QStringLiteral("S2")) >= 0);
        // Output 3 and mode 4 are expected back below as micOutputs {3} and micModeId 4. waitFor
        // spins the event loop until the routing coroutine has finished.
        QVERIFY(QCoro::waitFor(TestStore::writes(kit().store).links().routeDeviceToOutput(vox, 3, 4))
                    .has_value());
        TestStore::connection(kit().store).disconnect();
        // The remembered name "Lead" differs from the station's "Vox", so a wrong restore would
        // show up as a rename.
        memory().remember({pwKnown(QStringLiteral("S1"), QStringLiteral("Lead"))});
        // Puts "Lead" into the file now, so finding "Vox" there at the end proves a later save and
        // not merely a change in memory.
        memory().saveNow();
        // Only S2 joins the group, which leaves S1 as the counterexample without a groupsKey.
        DeviceGroupStore::shared().create(QStringLiteral("Choir"), QStringLiteral("red"),
                                          {QStringLiteral("S2")}, StationIdentity::groupsKey(kit().store));

        // Marked after the routing above, so the search for PUT requests covers just the watched
        // connection.
        kit().mark();
        // No extra device here: the station already has two, and an S0 would upset the expected
        // key list.
        connectWatched(false);
        // Long enough for a restore to have fallen due and for the save to have run, so the
        // missing notes are not just a matter of waiting too briefly.
        kit().advance(PairingWatch::kRestoreDelayMs + DeviceMemory::kSaveDelayMs);
        QVERIFY(memory().notes().isEmpty());
        // Restoring a device writes to it with PUT, so a single such request would mean the watch
        // changed the station on connect.
        for (const QString& r : kit().requests())
            QVERIFY2(!r.startsWith(u"PUT"), qPrintable(r));
        QCOMPARE(memory().entries().keys(), (QStringList{"S1", "S2"}));
        const RememberedDevice s1 = *memory().entry(QStringLiteral("S1"));
        QCOMPARE(s1.name, QStringLiteral("Vox"));
        QCOMPARE(s1.micOutputs, QList<qint64>{3});
        QCOMPARE(s1.micModeId, std::optional<qint64>(4));
        // The order index counts from 0 in order of pairing: S1 came first, S2 gets 1.
        QCOMPARE(s1.orderIndex, std::optional<qint64>(0));
        QCOMPARE(s1.stationName, StationIdentity::displayName(kit().store));
        // The observation ran at the end of connectWatched. Since then the clock moved 1 s for the
        // restore delay and 2 s for the save delay, hence now minus 3 s.
        QCOMPARE(s1.updatedAt, kit().env.clock().now().addSecs(-3)); // the observation's time, whole seconds
        const RememberedDevice s2 = *memory().entry(QStringLiteral("S2"));
        QCOMPARE(s2.groupName, std::optional<QString>(QStringLiteral("Choir")));
        QCOMPARE(s2.groupsKey, std::optional<QString>(StationIdentity::groupsKey(kit().store)));
        QCOMPARE(s2.orderIndex, std::optional<qint64>(1));
        QVERIFY(!s1.groupsKey);
        // Written 2 s after the observation that changed them.
        const JSONValue file = *JSONValue::parse([] {
            QFile f(DeviceMemory::filePath());
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }());
        QCOMPARE((*file.elements())[0]["name"], std::optional<JSONValue>(JSONValue("Vox")));
    }

    // The column "name" is what the station must hold in the end. "settings" stands for two things
    // at once, the gain written back and the group added, because both happen only in the full
    // mode.
    void aKnownDevicePairedAgainIsRestored_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("settings");
        QTest::newRow("name and settings") << int(DeviceRestoreMode::nameAndSettings) << "Lead" << true;
        QTest::newRow("name only") << int(DeviceRestoreMode::nameOnly) << "Lead" << false;
        QTest::newRow("nothing") << int(DeviceRestoreMode::nothing) << "Fresh" << false;
    }
    // Follows one device through all stages: seen and pending, then the note, then the values on
    // the station. S2 runs alongside as a device the memory does not know.
    void aKnownDevicePairedAgainIsRestored()
    {
        QFETCH(int, mode);
        QFETCH(QString, name);
        QFETCH(bool, settings);
        memory().setRestoreMode(DeviceRestoreMode::Value(mode));
        connectWatched();
        RememberedDevice known = pwKnown(QStringLiteral("S1"), QStringLiteral("Lead"));
        known.groupName = QStringLiteral("Choir");
        known.groupColor = QStringLiteral("red");
        // The group belongs to this station's key, the same key the group store is asked for at
        // the end.
        known.groupsKey = StationIdentity::groupsKey(kit().store);
        memory().remember({known});

        QVERIFY(kit().pair(QStringLiteral("SKM"), QStringLiteral("Bass"), QStringLiteral("S2")) >= 0);
        const qint64 fresh = kit().pair(QStringLiteral("SEK"), QStringLiteral("Fresh"), QStringLiteral("S1"));
        // Read before any restore, so the modes that leave settings alone can be checked against
        // the gain the device really had after pairing.
        const JSONValue pairedGain = kit().member(fresh, QStringLiteral("micPreampGain"));
        kit().advance(PairingWatch::kObserveIntervalMs);
        // The observation only marks S1 as pending; the note waits for the restore delay.
        QVERIFY(memory().notes().isEmpty());
        QVERIFY(memory().isPending(QStringLiteral("S1")));
        QVERIFY(memory().entry(QStringLiteral("S2"))); // a device not known is only remembered
        // The entry must survive the observation unchanged. Were it refreshed to "Fresh" at this
        // point, there would be nothing left to restore.
        QCOMPARE(memory().entry(QStringLiteral("S1")), std::optional<RememberedDevice>(known));
        kit().advance(PairingWatch::kRestoreDelayMs);
        // Advancing the clock starts the restore, but its writes finish in the event loop, so the
        // note is polled for.
        QTRY_COMPARE(memory().notes(StationIdentity::id(kit().store)).size(), qsizetype(1));
        const DeviceRestoreNote note = memory().notes().first();
        QCOMPARE(note.mtUid, fresh);
        QCOMPARE(note.remembered, known);
        QCOMPARE(note.applied, mode != int(DeviceRestoreMode::nothing));
        QCOMPARE(note.nameRestored, mode != int(DeviceRestoreMode::nothing));
        QCOMPARE(note.settingsCount, settings ? 1 : 0);
        QCOMPARE(note.groupAdded, settings);
        // A message is set when something stood in the way, as in the locked-station test; mode
        // "nothing" is no such case.
        QCOMPARE(note.message, std::nullopt);
        QVERIFY(!memory().isPending(QStringLiteral("S1")));
        QTRY_COMPARE(kit().member(fresh, QStringLiteral("name")), JSONValue(name));
        QCOMPARE(kit().member(fresh, QStringLiteral("micPreampGain")), settings ? JSONValue(20) : pairedGain);
        QCOMPARE(DeviceGroupStore::shared()
                     .group(QStringLiteral("S1"), StationIdentity::groupsKey(kit().store))
                     .has_value(),
                 settings);
    }

    // The lock is set after pairing and before the observation, so it is in force when the restore
    // falls due.
    void aLockedStationOnlyGetsTheNote()
    {
        memory().remember({pwKnown(QStringLiteral("S1"), QStringLiteral("Lead"))});
        connectWatched();
        const qint64 fresh = kit().pair(QStringLiteral("SEK"), QStringLiteral("Fresh"), QStringLiteral("S1"));
        TestStore::usage(kit().store).setUserLock(true);
        const QString reason = StationNotices::readOnlyReason(kit().store).value_or(QString());
        // Without this check an empty reason would make the expected message meaningless.
        QVERIFY(!reason.isEmpty());
        kit().mark();
        kit().advance(PairingWatch::kObserveIntervalMs + PairingWatch::kRestoreDelayMs);
        QTRY_COMPARE(memory().notes().size(), qsizetype(1));
        QCOMPARE(memory().notes().first().message,
                 std::optional<QString>(QStringLiteral("Not restored – editing is locked: ") + reason));
        QVERIFY(!memory().notes().first().applied);
        // The path ends in the new device's id, the one a restore would write to.
        QVERIFY(
            !kit().requests().contains(QStringLiteral("PUT /api/mts/paired/all/") + QString::number(fresh)));
    }

    // A device counts as new only if an observation has seen it absent before. Each step places
    // pairing and unpairing on one side or the other of an observation to show this.
    void aDeviceSeenMissingAndBackIsNewAndGoneAgainGetsNoNote()
    {
        connectWatched();
        const qint64 first = kit().pair(QStringLiteral("SEK"), QStringLiteral("Lead"), QStringLiteral("S1"));
        kit().advance(PairingWatch::kObserveIntervalMs);
        QVERIFY(memory().entry(QStringLiteral("S1")));
        QVERIFY(memory().notes().isEmpty()); // new, but not known yet
        // From here on notes may appear but nothing is written, so the name and settings of S1
        // stay out of the picture.
        memory().setRestoreMode(DeviceRestoreMode::nothing);
        // Unpaired and paired again between two observations: not new.
        QVERIFY(kit().unpair(first));
        const qint64 again = kit().pair(QStringLiteral("SEK"), QStringLiteral("Lead"), QStringLiteral("S1"));
        // S1 was present at the observation before and is present at this one, so the gap between
        // them goes unnoticed although both delays have passed.
        kit().advance(PairingWatch::kObserveIntervalMs + PairingWatch::kRestoreDelayMs);
        QVERIFY(memory().notes().isEmpty());
        // Seen missing, then back: new; unpaired within the second before its note: none.
        QVERIFY(kit().unpair(again));
        kit().advance(PairingWatch::kObserveIntervalMs);
        const qint64 third = kit().pair(QStringLiteral("SEK"), QStringLiteral("Lead"), QStringLiteral("S1"));
        kit().advance(PairingWatch::kObserveIntervalMs);
        QVERIFY(memory().isPending(QStringLiteral("S1")));
        QVERIFY(kit().unpair(third));
        // The device is gone when its restore falls due: the pending mark is dropped and no note
        // is made.
        kit().advance(PairingWatch::kRestoreDelayMs);
        QVERIFY(memory().notes().isEmpty());
        QVERIFY(!memory().isPending(QStringLiteral("S1")));
        // Ensures an observation with S1 absent; otherwise the next pairing could pass as the
        // unnoticed gap tested above.
        kit().advance(PairingWatch::kObserveIntervalMs); // seen missing
        // Paired once more and seen: the note, in mode nothing unapplied.
        const qint64 fourth = kit().pair(QStringLiteral("SEK"), QStringLiteral("Lead"), QStringLiteral("S1"));
        kit().advance(PairingWatch::kObserveIntervalMs + PairingWatch::kRestoreDelayMs);
        QTRY_COMPARE(memory().notes().size(), qsizetype(1));
        // The note carries the id of the latest pairing, not that of the one withdrawn earlier.
        QCOMPARE(memory().notes().first().mtUid, fourth);
        QVERIFY(!memory().notes().first().applied);
    }

    void placeholderSerialsAndOfflineStationsAreNotRemembered()
    {
        connectWatched(false);
        // Puts the device straight into the store, since the test needs control over the serial.
        TestStore::ingest(kit().store, QStringLiteral("/api/mts/paired/all/77"),
                          JSONValue::object({{"mtUid", 77}, {"type", "SKM"}, {"serial", "0000000000"}}));
        kit().advance(PairingWatch::kObserveIntervalMs);
        QVERIFY(memory().entries().isEmpty());

        OfflineStoreKit offline;
        offline.addDevice(QStringLiteral("SKM"), QStringLiteral("Planned"));
        // One planned device exists when the station is attached and another follows, so neither
        // the baseline nor a later observation may remember an offline device.
        PairingWatch::shared().attach({watched(kit().store), watched(offline.store)});
        offline.addDevice(QStringLiteral("SKM"), QStringLiteral("Planned 2"));
        kit().advance(PairingWatch::kObserveIntervalMs);
        QVERIFY(memory().entries().isEmpty());
        // The offline kit is a local of this slot and the watch was given pointers into its store,
        // so it is let go before the kit is destroyed.
        PairingWatch::shared().attach({});
        QVERIFY(PairingWatch::shared().attached().isEmpty());
    }

    void aStoreLetGoIsNoLongerObserved()
    {
        connectWatched(false);
        // The empty list lets the kit's store go while it is still connected, so the silence that
        // follows comes from detaching and not from a lost connection.
        PairingWatch::shared().attach({});
        QVERIFY(kit().pair(QStringLiteral("SEK"), QStringLiteral("Vox"), QStringLiteral("S1")) >= 0);
        kit().advance(PairingWatch::kObserveIntervalMs);
        QVERIFY(memory().entries().isEmpty());
        PairingWatch::shared().attach({watched(kit().store)});
        QCOMPARE(PairingWatch::shared().attached(), QList<QUuid>{StationIdentity::id(kit().store)});
        QVERIFY(kit().pair(QStringLiteral("SKM"), QStringLiteral("Bass"), QStringLiteral("S2")) >= 0);
        kit().advance(PairingWatch::kObserveIntervalMs);
        // Attached again, it begins with a new baseline: both are remembered.
        QCOMPARE(memory().entries().keys(), (QStringList{"S1", "S2"}));
    }
};

// Runs all slots in one process with an event loop but no GUI. The moc include has to follow,
// because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestPairingWatch)
#include "tst_pairingwatch.moc"
