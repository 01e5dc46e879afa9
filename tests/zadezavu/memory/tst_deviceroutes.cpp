// Making a remembered device's connections again on a live station: only
// free ports are planned (missing and occupied ones are named), nothing is
// taken over, the link modes fall back to "LIVE", and the note is marked.

#include "devices/DeviceMemory.h"
#include "support/MemoryStationKit.h"
#include "support/OptionalMetaTypes.h"
#include "support/TestLanguage.h"
#include "support/TestStore.h"
#include "zadezavu/memory/DeviceRoutes.h"
#include "zadezavu/store/StationIdentity.h"
#include "zadezavu/store/StationLinks.h"
#include "zadezavu/store/StationLookups.h"
#include "zadezavu/store/StationNotices.h"
#include "zadezavu/store/StationUsage.h"
#include "zadezavu/store/StationWritePath.h"
#include "zadezavu/store/StationWrites.h"
#include "zadezavu/store/operations/InEarRouting.h"
#include "zadezavu/store/operations/LinkRouting.h"

#include <QTest>

namespace {

// The serial is "S1", the one the tests pair their device under. Outputs and inputs are ids
// counted from 0, while the messages count from 1, so id 3 appears as "output 4".
RememberedDevice drtRemembered(QList<qint64> outputs, std::optional<qint64> iem = std::nullopt,
                               bool stereo = false)
{
    RememberedDevice d;
    d.serial = QStringLiteral("S1");
    d.type = QStringLiteral("SEK");
    d.name = QStringLiteral("Vox");
    d.micOutputs = std::move(outputs);
    d.iemInputId = iem;
    d.iemStereo = stereo;
    return d;
}

} // namespace

// The tests work in two steps: routePlan() is asked what would be linked and what is skipped, then
// restoreRoutes() carries it out for a note. Planning reads the store, so links made beforehand
// must have arrived there first.
class TestDeviceRoutes : public QObject
{
    Q_OBJECT

    std::unique_ptr<MemoryStationKit> m_kit;

    MemoryStationKit& kit() { return *m_kit; }
    // The output must exist in the store, as the lookup is dereferenced; an empty result means
    // that nothing feeds it.
    [[nodiscard]] std::optional<qint64> outputLink(qint64 output) const
    {
        return StationLinks::outputLink(*StationLookups::audioOutput(m_kit->store, output));
    }
    [[nodiscard]] std::optional<qint64> modeOf(std::optional<qint64> link) const
    {
        // Empty when there is no link or when the store does not know it yet, so a comparison with
        // an expected mode fails instead of crashing.
        const std::optional<AudioLink> l =
            link ? StationLookups::audioLink(m_kit->store, *link) : std::nullopt;
        return l ? l->json[QStringLiteral("modeId")]->intValue() : std::nullopt;
    }
    /// Makes a note for the device and asks for its connections.
    DeviceRestoreNote restoreRoutesOf(qint64 mtUid, const RememberedDevice& remembered)
    {
        const DeviceRestoreNote note =
            DeviceRestoreNote::make(StationIdentity::id(kit().store), mtUid, remembered);
        DeviceMemory::shared().addNote(note);
        QCoro::waitFor(DeviceRoutes::restoreRoutes(note.id, TestStore::writes(kit().store)));
        // The mark is set on the stored note, so that one is returned. The fallback is the note as
        // it was made, without the mark.
        return DeviceMemory::shared().note(note.id).value_or(note);
    }

private Q_SLOTS:
    void init()
    {
        m_kit = std::make_unique<MemoryStationKit>();
        setTestLanguage("en");
        QVERIFY(kit().connect());
    }
    void cleanup() { m_kit.reset(); }

    void aMissingOutputIsNamedAndTheOthersLinked()
    {
        const qint64 vox = kit().pair(QStringLiteral("SKM"), QStringLiteral("Vox"), QStringLiteral("S1"));
        // Feeding a null for the output's path removes it from the store, as if the station had
        // reported it gone.
        TestStore::ingest(kit().store, QStringLiteral("/api/audio/outputs/3"), JSONValue()); // output 3 gone
        RememberedDevice remembered = drtRemembered({0, 3});
        remembered.micModeId = 9999; // a mode no longer offered
        const DeviceRoutePlan plan = DeviceRoutes::routePlan(remembered, vox, kit().store);
        // One missing output does not hold back the rest: output 0 is still planned.
        QCOMPARE(plan.outputs, QList<qint64>{0});
        QCOMPARE(plan.skipped, QStringList{"output 4 does not exist"});
        // The reasons are worded when the plan is made, so the same plan asked for again follows
        // the new language.
        setTestLanguage("et");
        QCOMPARE(DeviceRoutes::routePlan(remembered, vox, kit().store).skipped,
                 QStringList{"väljundit 4 pole"});

        const DeviceRestoreNote note = restoreRoutesOf(vox, remembered);
        // The note is marked although one of the two outputs was skipped.
        QVERIFY(note.routesRestored);
        QTRY_VERIFY(outputLink(0).has_value());
        // Output and device must name the same link, which shows that the output plays this device
        // and not just something.
        QCOMPARE(outputLink(0), StationLookups::device(kit().store, vox)->micLink());
        // Mode 9999 is not offered, so the link is made with 4 instead.
        QCOMPARE(modeOf(outputLink(0)), std::optional<qint64>(4));
    }

    void occupiedOutputsAreNeverTakenOver()
    {
        const qint64 vox = kit().pair(QStringLiteral("SKM"), QStringLiteral("Vox"), QStringLiteral("S1"));
        const qint64 bass = kit().pair(QStringLiteral("SKM"), QStringLiteral("Bass"), QStringLiteral("S2"));
        // Output 0 goes to the device itself and output 1 to another one, which gives the plan two
        // different kinds of occupied port.
        QVERIFY(QCoro::waitFor(TestStore::writes(kit().store).links().routeDeviceToOutput(vox, 0, 4))
                    .has_value());
        QVERIFY(QCoro::waitFor(TestStore::writes(kit().store).links().routeDeviceToOutput(bass, 1, 4))
                    .has_value());
        // A link that no device lists feeds output 3.
        const std::optional<APIResponse> link =
            QCoro::waitFor(TestStore::writes(kit().store)
                               .path()
                               .send(QStringLiteral("POST"), QStringLiteral("/api/audio/links"),
                                     JSONValue::object({{"modeId", 4}, {"rfChannelId", 0}})));
        // The new link's id is taken from the answer to the POST; -1 would stand for an answer
        // without one.
        const qint64 orphan =
            JSONValue::parse(link->data)->operator[]("audiolinkId")->intValue().value_or(-1);
        QVERIFY(QCoro::waitFor(TestStore::writes(kit().store)
                                   .setOutput(2, JSONValue::Object{{QStringLiteral("micAudiolinkId"),
                                                                    JSONValue(orphan)}}))
                    .has_value());
        // The plan is made from the store, so all three links have to be visible there before it
        // is asked for.
        QTRY_VERIFY(outputLink(1).has_value() && outputLink(2).has_value() && outputLink(0).has_value());

        const DeviceRoutePlan plan = DeviceRoutes::routePlan(drtRemembered({0, 1, 2, 4}), vox, kit().store);
        // Output 1 already plays this device: neither planned nor named.
        QCOMPARE(plan.outputs, QList<qint64>{4});
        // Ids 1 and 2 are named as outputs 2 and 3. The owner is given by name where a device has
        // the link, and as "another link" where none does.
        QCOMPARE(plan.skipped, (QStringList{"output 2 is in use: Bass", "output 3 is in use: another link"}));
        setTestLanguage("et");
        QCOMPARE(DeviceRoutes::routePlan(drtRemembered({2}), vox, kit().store).skipped,
                 QStringList{"väljund 3 on hõivatud: teine link"});
        // No device is found for 99, so the plan is empty: output 0 is not even reported as in
        // use, though Vox plays there.
        QCOMPARE(DeviceRoutes::routePlan(drtRemembered({0}), 99, kit().store), DeviceRoutePlan());
    }

    // The remembered input is always 4. A stereo device also needs the next one, 5, which the
    // messages call "input 6".
    void iemInputs_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("stereo");
        QTest::addColumn<bool>("rightTaken"); ///< another SEK hears input 5
        QTest::addColumn<std::optional<qint64>>("planned");
        QTest::addColumn<QStringList>("skipped");
        // Input 5 is taken here, but a mono device needs just input 4, so the plan is unaffected.
        QTest::newRow("mono") << "SEK" << false << true << std::optional<qint64>(4) << QStringList();
        QTest::newRow("stereo pair free")
            << "SEK" << true << false << std::optional<qint64>(4) << QStringList();
        // With the right half in use the left one is not planned either; a stereo pair is linked
        // whole or not at all.
        QTest::newRow("stereo, right in use")
            << "SEK" << true << true << std::optional<qint64>() << QStringList{"input 6 is in use: Other"};
        // The type is decisive before the ports are: the taken input 5 is not mentioned, only that
        // the device is no SEK.
        QTest::newRow("not an SEK") << "SKM" << true << true << std::optional<qint64>()
                                    << QStringList{"IEM can only be routed to a SEK"};
    }
    void iemInputs()
    {
        QFETCH(QString, type);
        QFETCH(bool, stereo);
        QFETCH(bool, rightTaken);
        QFETCH(std::optional<qint64>, planned);
        QFETCH(QStringList, skipped);
        const qint64 vox = kit().pair(type, QStringLiteral("Vox"), QStringLiteral("S1"));
        if (rightTaken) {
            const qint64 other =
                kit().pair(QStringLiteral("SEK"), QStringLiteral("Other"), QStringLiteral("S2"));
            QVERIFY(QCoro::waitFor(TestStore::writes(kit().store).inEar().routeInputToDevice(5, other, 4))
                        .has_value());
            // Waits until the store shows input 5 as linked; planning earlier could still find it
            // free.
            QTRY_VERIFY(StationLinks::inputLink(*StationLookups::audioInput(kit().store, 5)).has_value());
        }
        const RememberedDevice remembered = drtRemembered({}, 4, stereo);
        const DeviceRoutePlan plan = DeviceRoutes::routePlan(remembered, vox, kit().store);
        QCOMPARE(plan.iemInput, planned);
        QCOMPARE(plan.skipped, skipped);
        // The remaining steps make the connection, which the rows without a planned input cannot
        // do.
        if (!planned)
            return;
        // A remembered mode of the wrong channel count falls back to "LIVE".
        RememberedDevice withMode = remembered;
        // The modes are swapped on purpose: stereo remembers 4 and must get 7, mono remembers 7
        // and must get 4.
        withMode.iemModeId = stereo ? 4 : 7;
        restoreRoutesOf(vox, withMode);
        QTRY_VERIFY(StationLookups::device(kit().store, vox)->iemLink().has_value());
        QCOMPARE(modeOf(StationLookups::device(kit().store, vox)->iemLink()),
                 std::optional<qint64>(stereo ? 7 : 4));
        QCOMPARE(StationLinks::inputLink(*StationLookups::audioInput(kit().store, 4)),
                 StationLookups::device(kit().store, vox)->iemLink());
        // Linked here now: nothing more to do.
        QCOMPARE(DeviceRoutes::routePlan(remembered, vox, kit().store), DeviceRoutePlan());
    }

    // A remembered mode is used only if it is offered and fits a microphone link; in the other
    // cases 4 is the answer.
    void modes_data()
    {
        QTest::addColumn<std::optional<qint64>>("micModeId");
        QTest::addColumn<qint64>("mode");
        QTest::newRow("remembered") << std::optional<qint64>(3) << qint64(3);
        QTest::newRow("no longer offered") << std::optional<qint64>(9999) << qint64(4);
        // Mode 7 does exist, as the stereo in-ear links use it, so being offered is not sufficient
        // here.
        QTest::newRow("an IEM-only mode") << std::optional<qint64>(7) << qint64(4);
        QTest::newRow("none") << std::optional<qint64>() << qint64(4);
    }
    void modes()
    {
        QFETCH(std::optional<qint64>, micModeId);
        QFETCH(qint64, mode);
        RememberedDevice remembered = drtRemembered({0});
        remembered.micModeId = micModeId;
        // The choice is made from the remembered device alone, without a store or a note.
        QCOMPARE(DeviceRoutes::micMode(remembered), mode);
    }

    void aLockedStationOrAGoneDevice()
    {
        const qint64 vox = kit().pair(QStringLiteral("SKM"), QStringLiteral("Vox"), QStringLiteral("S1"));
        TestStore::usage(kit().store).setUserLock(true);
        const QString reason = StationNotices::readOnlyReason(kit().store).value_or(QString());
        kit().mark();
        DeviceRestoreNote note = restoreRoutesOf(vox, drtRemembered({0}));
        // A locked station leaves the note unmarked, in contrast to the unpaired device below,
        // whose note is marked with nothing linked.
        QVERIFY(!note.routesRestored);
        QCOMPARE(StationNotices::lastError(kit().store),
                 std::optional<QString>(QStringLiteral("Editing is locked: ") + reason));
        // The lock has to go first, otherwise the second half would be refused for the same reason
        // and never reach the missing device.
        TestStore::usage(kit().store).setUserLock(false);
        // No longer paired: nothing linked, the note is still marked.
        QVERIFY(kit().unpair(vox));
        // Marked after unpairing, so that the unpairing's own requests do not count in the final
        // check.
        kit().mark();
        note = restoreRoutesOf(vox, drtRemembered({0}));
        QVERIFY(note.routesRestored);
        // The missing device is noticed from the store, before anything is sent to the station.
        QVERIFY(kit().requests().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestDeviceRoutes)
#include "tst_deviceroutes.moc"
