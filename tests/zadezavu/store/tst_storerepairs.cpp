// Stereo repairs, input sources, RF mismatches, RF channel moves and bulk
// edits end to end on an offline station.

#include "fakes/FakeStation.h"
#include "fakes/FaultyOfflineStation.h"
#include "foundation/security/Keychain.h"
#include "foundation/settings/AppPaths.h"
#include "platform/MemorySecretStore.h"
#include "platform/UserDefaults.h"
#include "support/ManualClock.h"
#include "support/OfflineStoreKit.h"
#include "support/StoreTestData.h"
#include "support/StoreTestEnvironment.h"
#include "support/TestProfile.h"
#include "support/TestStore.h"
#include "zadezavu/offline/OfflineStation.h"
#include "zadezavu/rules/BulkApply.h"
#include "zadezavu/rules/RFChannelMove.h"
#include "zadezavu/rules/RFLinkMismatch.h"
#include "zadezavu/rules/StereoPairs.h"
#include "zadezavu/store/StationLinks.h"
#include "zadezavu/store/StationLookups.h"
#include "zadezavu/store/StationNotices.h"
#include "zadezavu/store/StationRouting.h"
#include "zadezavu/store/StationState.h"
#include "zadezavu/store/StationWrites.h"
#include "zadezavu/store/operations/InEarRouting.h"
#include "zadezavu/store/operations/RFMoves.h"

#include <QCoroTask>
#include <QTest>
#include <memory>

using namespace StoreTestData;

namespace {

// No slash is inserted, so the prefix has to end with one. Ids count from 0, while the texts shown
// to users count from 1: input id 3 is "IN 4".
QString at(const QString& prefix, qint64 id)
{
    return prefix + QString::number(id);
}

/// One member of one item of a station record, set as no request could set it.
struct Edit
{
    // The collection's API path without a trailing slash, which is also its key under
    // "collections" in the record.
    QString collection;
    // Compared with the collection's own id member, whose name differs between collections.
    qint64 id;
    QString key;
    // Replaces the member or adds it; -1 as a link id means no link.
    JSONValue value;
};

/// The station rebuilt from its own record with the edits applied, for states
/// a station refuses to reach through its API.
std::shared_ptr<OfflineStation> tampered(const OfflineStation& station, const QList<Edit>& edits)
{
    // Works on copies throughout, so the station passed in keeps its state. With an empty edit
    // list the result is a plain second station with the same content.
    JSONValue::Object record = *station.toJSON().objectValue();
    JSONValue::Object collections = *record.value("collections").objectValue();
    for (const Edit& edit : edits) {
        const QString idKey = OfflineStation::collectionIdKeys().value(edit.collection);
        JSONValue::Array items = *collections.value(edit.collection).arrayValue();
        for (JSONValue& item : items) {
            JSONValue::Object o = *item.objectValue();
            // An item without a number under the id key matches no edit, and an edit whose id is
            // not found changes nothing, without a word.
            if (o.value(idKey).intValue() == edit.id) {
                o.insert(edit.key, edit.value);
                // The object taken from the item is a copy, so it has to be stored back through
                // the reference.
                item = JSONValue(o);
            }
        }
        // Put back after each edit, so that a later edit of the same collection builds on the
        // earlier ones.
        collections.insert(edit.collection, JSONValue(items));
    }
    record.insert("collections", JSONValue(collections));
    return OfflineStation::from(JSONValue(record));
}

} // namespace

// Runs the store's repairs and moves against an offline station and checks three things: the exact
// writes and their order, the routing afterwards, and the text left for the user. A test usually
// builds a routing with the kit, brings in a state the API refuses by attaching a tampered() copy,
// calls mark() and then starts the operation. Cases that need a refusal at a chosen request go
// over the loopback FakeStation instead. Link ids may change during an operation, so tests fetch
// the device again afterwards.
class TestStoreRepairs : public QObject
{
    Q_OBJECT

    std::unique_ptr<StoreTestEnvironment> m_env;
    std::unique_ptr<FakeStation> m_fake;

    /// A store on the loopback station in front of the offline station, where
    /// answers can fail on purpose; live updates are off.
    void connectTo(StationRead& store)
    {
        QCoro::waitFor(TestStore::connection(store).connect(m_fake->host(), QStringLiteral("pw"), false));
        QCOMPARE(TestStore::connection(store).state().kind(), StationState::ConnectionState::connected);
    }

    // Gives -1 both when the station stores -1 for "no link" and when the member is missing or not
    // a number, so callers need a single comparison.
    static qint64 link(OfflineStoreKit& kit, const QString& path, const QString& key)
    {
        return kit.member(path, key).intValue().value_or(-1);
    }

    /// Anna (SEK): MIC in mode 4 on outputs 2 and 5, output 5 with two switches
    /// off; a stereo IEM in mode 7 on inputs 6–7 from MADI 1.
    static qint64 routedSEK(OfflineStoreKit& kit)
    {
        const qint64 anna = kit.addDevice("SEK", "Anna");
        const qint64 mic = kit.addLink(4);
        kit.put(at(kPaired, anna), "micAudiolinkId", mic);
        kit.put(at(kOutputs, 2), "micAudiolinkId", mic);
        kit.put(at(kOutputs, 5), "micAudiolinkId", mic);
        // The two switches differ from the defaults on purpose: a move that rebuilt output 5
        // without carrying them over would show up in routing().
        kit.put(at(kOutputs, 5), "madi1EnableIfCommandIsDisabled", "Off");
        kit.put(at(kOutputs, 5), "aoIpEnableIfCommandIsEnabled", "Off");
        const qint64 iem = kit.addLink(7);
        // Writing the left input is enough for a stereo link, since the station puts it on input 7
        // as well. The sources are separate for each input and are set one by one below.
        kit.put(at(kInputs, 6), "iemAudiolinkId", iem);
        kit.put(at(kInputs, 6), "inputSource", "Madi1");
        kit.put(at(kInputs, 7), "inputSource", "Madi1");
        kit.put(at(kPaired, anna), "iemAudiolinkId", iem);
        return anna;
    }

    /// Outputs, their switches, inputs and sources the device is routed to.
    static QStringList routing(OfflineStoreKit& kit, qint64 mtUid)
    {
        // Gives lines such as "out 5
        // off:madi1EnableIfCommandIsDisabled,aoIpEnableIfCommandIsEnabled" and "in 6 Madi1", which
        // can be compared as a whole before and after an operation. Outputs come first, so for
        // routedSEK() mid(2) leaves just the inputs.
        QStringList lines;
        // The device has to be in the mirror; there is no check for a missing one.
        const MobileDevice d = *StationLookups::device(kit.store, mtUid);
        for (const AudioPort& output : StationLookups::outputs(kit.store, d)) {
            QStringList off;
            // The switches are listed in the order of the rule's own keys, which keeps the text
            // the same from call to call.
            for (const QString& key : RFChannelMovePlan::outputInterfaceKeys()) {
                if (output.json[key] == JSONValue("Off"))
                    off.append(key);
            }
            lines.append("out " + QString::number(output.id) + " off:" + off.join(u','));
        }
        for (const AudioPort& input : StationLookups::iemInputs(kit.store, d))
            lines.append("in " + QString::number(input.id) + " " +
                         input.json["inputSource"]->stringValue().value_or("?"));
        return lines;
    }

private Q_SLOTS:
    void init()
    {
        m_env =
            std::make_unique<StoreTestEnvironment>(StoreTestEnvironment::Options{.userName = std::nullopt});
        // Made after the environment and released before it in cleanup().
        m_fake = std::make_unique<FakeStation>();
        QVERIFY(m_fake->listen());
    }
    void cleanup()
    {
        m_fake.reset();
        m_env.reset();
    }

    // ---- stereo pairs -------------------------------------------------------------------

    void stereoProblemOnTheStation_data()
    {
        // An id counted from 0, so a valid pair starts on an even id, which the texts show as an
        // odd number.
        QTest::addColumn<qint64>("left");
        QTest::addColumn<QString>("text");
        QTest::newRow("even start") << qint64(5)
                                    << "A pair must start on an odd number (IN 6–7 is not allowed)";
        // Ids end at 31. IN 32 would be a wrong start as well, but the missing input is what gets
        // reported, so existence is judged before the odd start.
        QTest::newRow("no right input") << qint64(31) << "Input pair IN 32–33 does not exist";
        // Id 2 means IN 3–4. The left input is free; Anna's mono link sits on id 3, so the right
        // one is checked too.
        QTest::newRow("busy") << qint64(2) << "IN 4 is already used by Anna";
        QTest::newRow("free") << qint64(4) << QString();
    }
    // Asks about a stereo pair while Anna's mono link occupies input id 3. No problem comes back
    // as an empty optional, which value_or() turns into the empty text of the "free" row.
    void stereoProblemOnTheStation()
    {
        QFETCH(qint64, left);
        QFETCH(QString, text);
        OfflineStoreKit kit;
        const qint64 anna = kit.addDevice("SEK", "Anna");
        const qint64 mono = kit.addLink(4);
        kit.put(at(kInputs, 3), "iemAudiolinkId", mono);
        kit.put(at(kPaired, anna), "iemAudiolinkId", mono);
        QCOMPARE(StationRouting::stereoProblem(kit.store, left, std::nullopt, 7, 0).value_or(QString()),
                 text);
    }

    // One repair cures both faults of a pair: it starts on an even number and its two sources
    // differ. The link is first placed properly on 10 and 11 through the API, then tampered()
    // shifts it to 3 and 4.
    void fixMovesABadPairAndAlignsSources()
    {
        OfflineStoreKit kit;
        const qint64 anna = kit.addDevice("SEK", "Anna");
        const qint64 stereo = kit.addLink(7);
        kit.put(at(kPaired, anna), "iemAudiolinkId", stereo);
        kit.put(at(kInputs, 10), "iemAudiolinkId", stereo); // and 11
        kit.put(at(kInputs, 3), "inputSource", "Madi2");
        // IN 4–5: a placement the station's API never makes.
        auto station = tampered(*kit.station, {{"/api/audio/inputs", 3, "iemAudiolinkId", stereo},
                                               {"/api/audio/inputs", 4, "iemAudiolinkId", stereo},
                                               {"/api/audio/inputs", 10, "iemAudiolinkId", -1},
                                               {"/api/audio/inputs", 11, "iemAudiolinkId", -1}});
        TestStore::connection(kit.store).attachOffline(station);
        // Input 3 has Madi2 and input 4 still has its default source, which makes the mismatch on
        // top of the bad placement.
        const std::optional<StereoPairIssue> issue =
            StationRouting::stereoPairIssue(kit.store, *StationLookups::device(kit.store, anna));
        QVERIFY(issue && issue->badPlacement && issue->mismatchedSource);
        // Id 2 is IN 3–4, a pair that overlaps the present one at input 3; the link's own input
        // must not count as occupied.
        QCOMPARE(issue->targetLeft, 2);

        kit.mark();
        QCoro::waitFor(TestStore::writes(kit.store).inEar().fixStereoPairIssue(anna));
        QCOMPARE(StationNotices::lastError(kit.store), std::nullopt);
        // Input 3 keeps its source; input 2 gets the left channel's.
        QCOMPARE(kit.writes(), (QStringList{"PUT /api/audio/inputs/3", "PUT /api/audio/inputs/4",
                                            "PUT /api/audio/inputs/2", "PUT /api/audio/inputs/2"}));
        QCOMPARE(routing(kit, anna), (QStringList{"in 2 Madi2", "in 3 Madi2"}));
        QCOMPARE(StationRouting::stereoPairIssue(kit.store, *StationLookups::device(kit.store, anna)),
                 std::nullopt);
    }

    // A failed move must not end with the device having a link that no input feeds.
    void refusedStereoMoveKeepsTheLinkOnInputs()
    {
        OfflineStoreKit kit;
        const qint64 anna = kit.addDevice("SEK", "Anna");
        const qint64 stereo = kit.addLink(7);
        kit.put(at(kPaired, anna), "iemAudiolinkId", stereo);
        const auto offline = tampered(*kit.station, {{"/api/audio/inputs", 3, "iemAudiolinkId", stereo},
                                                     {"/api/audio/inputs", 4, "iemAudiolinkId", stereo}});
        FaultyOfflineStation station(*m_fake, offline);
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        connectTo(store);

        // IN 4–5 go to IN 3–4, which the station refuses once: the link goes
        // back to its inputs as far as the station takes it (IN 4 cannot
        // start a pair) instead of being left without any.
        station.fail("PUT", "/api/audio/inputs/2", 409, "busy", 1);
        // Following the refusal through: the link came from ids 3 and 4. Id 3 cannot take it back
        // as a left channel, but id 4 can, and the station adds id 5. That is the "IN 5–6" of the
        // text below, with the station's own "busy" on the second line.
        QCoro::waitFor(TestStore::writes(store).inEar().fixStereoPairIssue(anna));
        QCOMPARE(StationNotices::lastError(store),
                 "Could not move the stereo link to IN 3–4; it is on IN 5–6 now.\nbusy");
        // Two inputs prove that the link is whole again as a pair, not left on a single channel.
        QCOMPARE(StationLookups::iemInputs(store, *StationLookups::device(store, anna)).size(), 2);
    }

    // The pair stands on a valid start, so nothing is moved and just the sources are brought in
    // line, with the left channel deciding.
    void fixSetsTheLeftSourceOnAMismatchedPair()
    {
        OfflineStoreKit kit;
        const qint64 anna = kit.addDevice("SEK", "Anna");
        const qint64 stereo = kit.addLink(7);
        kit.put(at(kInputs, 0), "iemAudiolinkId", stereo);
        kit.put(at(kPaired, anna), "iemAudiolinkId", stereo);
        // Input 0 keeps its default AoIp, which the fix text calls Dante; only the right channel
        // is changed to make the mismatch.
        kit.put(at(kInputs, 1), "inputSource", "Madi2");
        const std::optional<StereoPairIssue> issue =
            StationRouting::stereoPairIssue(kit.store, *StationLookups::device(kit.store, anna));
        QVERIFY(issue && !issue->badPlacement && issue->mismatchedSource);
        QCOMPARE(issue->fixText(),
                 "Set both channels of stereo IN 1–2 to Dante (the left channel's source).");

        kit.mark();
        QCoro::waitFor(TestStore::writes(kit.store).inEar().fixStereoPairIssue(anna));
        // The input asked for is written even though it has the source already.
        QCOMPARE(kit.writes(), (QStringList{"PUT /api/audio/inputs/0", "PUT /api/audio/inputs/1"}));
        QCOMPARE(routing(kit, anna), (QStringList{"in 0 AoIp", "in 1 AoIp"}));
    }

    // The free pair is looked for before anything is released, so a full station is left exactly
    // as it was and the user is told why.
    void fixWithoutAFreePairOnlySaysSo()
    {
        OfflineStoreKit kit;
        const qint64 anna = kit.addDevice("SEK", "Anna");
        const qint64 stereo = kit.addLink(6);
        const qint64 other = kit.addLink(4);
        kit.put(at(kPaired, anna), "iemAudiolinkId", stereo);
        // Together with the loop below this fills all 32 inputs. The stereo link's own inputs 1
        // and 2 do not help: pair 0–1 is blocked by input 0 and pair 2–3 by input 3.
        QList<Edit> edits{{"/api/audio/inputs", 0, "iemAudiolinkId", other},
                          {"/api/audio/inputs", 1, "iemAudiolinkId", stereo},
                          {"/api/audio/inputs", 2, "iemAudiolinkId", stereo}};
        for (qint64 i = 3; i < 32; ++i)
            edits.append({"/api/audio/inputs", i, "iemAudiolinkId", other});
        TestStore::connection(kit.store).attachOffline(tampered(*kit.station, edits));
        kit.mark();
        QCoro::waitFor(TestStore::writes(kit.store).inEar().fixStereoPairIssue(anna));
        QVERIFY(kit.writes().isEmpty());
        QCOMPARE(StationNotices::lastError(kit.store),
                 "Stereo IN 2–3: no free valid pair – free a pair first.");
    }

    void makeMonoIEM()
    {
        OfflineStoreKit kit;
        const qint64 anna = routedSEK(kit);
        // Keeps input 6 and asks for mode 4; input 7 must come free.
        QCoro::waitFor(TestStore::writes(kit.store).inEar().makeMonoIEM(anna, 6, 4));
        QCOMPARE(StationNotices::lastError(kit.store), std::nullopt);
        const MobileDevice mono = *StationLookups::device(kit.store, anna);
        // The link id is taken from the device after the change, so the check holds whether the
        // link was altered or replaced.
        QCOMPARE(kit.member(at(kLinks, *mono.iemLink()), "modeId"), JSONValue(4));
        // The source set before the change has to survive it, and input 7 no longer belongs to the
        // device.
        QCOMPARE(routing(kit, anna).mid(2), QStringList{"in 6 Madi1"});
    }

    // Making the IEM mono gives up the stereo link before the new one is accepted, so a refusal
    // has to be undone: mode 7 on inputs 6 and 7 again, with their sources.
    void refusedMonoIEMPutsTheStereoBack()
    {
        OfflineStoreKit kit;
        const qint64 anna = routedSEK(kit);
        // Mode 11 carries no in-ear audio: the station refuses it on the input.
        QCoro::waitFor(TestStore::writes(kit.store).inEar().makeMonoIEM(anna, 6, 11));
        const QString error = StationNotices::lastError(kit.store).value_or(QString());
        // The first line tells what state the device is in now; the reason for the failure follows
        // on the next line.
        QVERIFY2(error.startsWith("Could not make the IEM mono; the stereo link was restored.\n"),
                 qPrintable(error));
        const MobileDevice back = *StationLookups::device(kit.store, anna);
        QCOMPARE(kit.member(at(kLinks, *back.iemLink()), "modeId"), JSONValue(7));
        QCOMPARE(routing(kit, anna).mid(2), (QStringList{"in 6 Madi1", "in 7 Madi1"}));
    }

    // Covers the three cases of a source change: the partner already agrees, the station refuses
    // both inputs, and an input that belongs to no pair.
    void setInputSourceKeepsAStereoPairAlike()
    {
        OfflineStoreKit kit;
        const qint64 stereo = kit.addLink(7);
        kit.put(at(kInputs, 4), "iemAudiolinkId", stereo);
        // Asked from the right input, the answer is still the whole pair with the left one first.
        QCOMPARE(StationRouting::stereoPartnerInputs(kit.store, 5), (QList<qint64>{4, 5}));
        kit.put(at(kInputs, 4), "inputSource", "Madi2");

        kit.mark();
        // Input 4 got Madi2 above, so a single write to input 5 makes the pair alike.
        QVERIFY(QCoro::waitFor(TestStore::writes(kit.store).inEar().setInputSource(5, JSONValue("Madi2"))));
        QCOMPARE(kit.writes(), (QStringList{"PUT /api/audio/inputs/5"})); // the partner had it already
        QCOMPARE(kit.member(at(kInputs, 5), "inputSource"), JSONValue("Madi2"));

        // The station refuses the value for both inputs: the pair text names both.
        kit.mark();
        // The partner is tried even after the first input was refused, which is why two writes are
        // recorded.
        QVERIFY(!QCoro::waitFor(TestStore::writes(kit.store).inEar().setInputSource(4, JSONValue("Adat"))));
        QCOMPARE(kit.writes(), (QStringList{"PUT /api/audio/inputs/4", "PUT /api/audio/inputs/5"}));
        QCOMPARE(StationNotices::lastError(kit.store),
                 "Could not set the same source (Adat) on the stereo pair IN 5–6: IN 5, 6 was not changed.\n"
                 "inputSource Adat");
        // Input 9 carries no stereo link, so one input is named, as IN 10, and the pair text is
        // not used.
        QVERIFY(!QCoro::waitFor(TestStore::writes(kit.store).inEar().setInputSource(9, JSONValue("Adat"))));
        QCOMPARE(StationNotices::lastError(kit.store),
                 "Could not change the source of IN 10 (Adat).\ninputSource Adat");
    }

    // An empty wanted source means there is nothing to ensure, and a source that is already right
    // is not written again. That differs from the stereo repair, which writes the left input
    // regardless.
    void ensureInputSource()
    {
        OfflineStoreKit kit;
        kit.mark();
        QCoro::waitFor(TestStore::writes(kit.store).inEar().ensureInputSource(3, QString()));
        QCoro::waitFor(TestStore::writes(kit.store).inEar().ensureInputSource(3, QStringLiteral("AoIp")));
        QVERIFY(kit.writes().isEmpty());
        QCoro::waitFor(TestStore::writes(kit.store).inEar().ensureInputSource(3, QStringLiteral("Madi1")));
        QCOMPARE(kit.writes(), (QStringList{"PUT /api/audio/inputs/3"}));
        QCOMPARE(kit.member(at(kInputs, 3), "inputSource"), JSONValue("Madi1"));
        QCoro::waitFor(TestStore::writes(kit.store).inEar().ensureInputSource(3, QStringLiteral("Toslink")));
        // The text names the source that is really set, Madi1 from the step before, next to the
        // wanted one, so the user knows what is being heard now.
        QCOMPARE(StationNotices::lastError(kit.store),
                 "The source of input 4 is Madi1 but should be Toslink, and it could not be "
                 "changed. Choose the source again manually in Audio I/O.");
    }

    // The link can go only when nothing uses it: both outputs release it, then the device, and the
    // link is deleted last.
    void clearMICReleasesTheLinkAfterItsLastOutput()
    {
        OfflineStoreKit kit;
        const qint64 anna = routedSEK(kit);
        // Read beforehand, since the device no longer names the link once it is cleared.
        const qint64 mic = link(kit, at(kPaired, anna), "micAudiolinkId");
        kit.mark();
        QCoro::waitFor(TestStore::writes(kit.store).inEar().clearMIC(anna));
        QCOMPARE(kit.writes(), (QStringList{"PUT /api/audio/outputs/2", "PUT /api/audio/outputs/5",
                                            "PUT /api/mts/paired/all/" + QString::number(anna),
                                            "DELETE /api/audio/links/" + QString::number(mic)}));
        QCOMPARE(link(kit, at(kPaired, anna), "micAudiolinkId"), -1);
        QVERIFY(!StationLookups::audioLink(kit.store, mic));
    }

    // ---- RF link mismatch -----------------------------------------------------------------

    void rfMismatchRepairs_data()
    {
        // True takes the device to the channel of its links; false gives up the links and leaves
        // the device unrouted.
        QTest::addColumn<bool>("move");
        QTest::newRow("move the device") << true;
        QTest::newRow("remove the links") << false;
    }
    // Both repairs start from the same fault: Anna is on RF channel 0 while the MIC and IEM links
    // are set to channel 1.
    void rfMismatchRepairs()
    {
        QFETCH(bool, move);
        OfflineStoreKit kit;
        const qint64 anna = routedSEK(kit);
        const qint64 mic = link(kit, at(kPaired, anna), "micAudiolinkId");
        const qint64 iem = link(kit, at(kPaired, anna), "iemAudiolinkId");
        TestStore::connection(kit.store).attachOffline(
            tampered(*kit.station, {{"/api/audio/links", mic, "rfChannelId", 1},
                                    {"/api/audio/links", iem, "rfChannelId", 1}}));
        const auto mismatches = StationRouting::rfLinkMismatches(kit.store);
        // One entry per device, even though two of its links disagree.
        QCOMPARE(mismatches.size(), 1);
        // Both links agree on channel 1, which gives the device a single channel to move to.
        QCOMPARE(mismatches.first().second.commonLinkRF, 1);

        kit.mark();
        QCoro::waitFor(TestStore::writes(kit.store).moves().fixRFLinkMismatch(anna, move));
        QCOMPARE(StationNotices::lastError(kit.store), std::nullopt);
        QVERIFY(StationRouting::rfLinkMismatches(kit.store).isEmpty());
        if (move) {
            const QString device = at(kPaired, anna);
            // The three writes go to the device alone. Links, outputs and inputs are left
            // untouched, so the routing below is kept without being rebuilt.
            QCOMPARE(kit.writes(), (QStringList{"PUT " + device, "PUT " + device, "PUT " + device}));
            QCOMPARE(kit.member(device, "rfChannelId"), JSONValue(1));
            QCOMPARE(routing(kit, anna),
                     (QStringList{"out 2 off:",
                                  "out 5 off:madi1EnableIfCommandIsDisabled,aoIpEnableIfCommandIsEnabled",
                                  "in 6 Madi1", "in 7 Madi1"}));
        } else {
            // Removing has to clear both sides: the device's link ids, the links themselves and
            // the input that carried the IEM.
            QCOMPARE(link(kit, at(kPaired, anna), "micAudiolinkId"), -1);
            QCOMPARE(link(kit, at(kPaired, anna), "iemAudiolinkId"), -1);
            QVERIFY(!StationLookups::audioLink(kit.store, mic) && !StationLookups::audioLink(kit.store, iem));
            // Input 6 is free again for other links.
            QCOMPARE(link(kit, at(kInputs, 6), "iemAudiolinkId"), -1);
        }
    }

    void refusedMismatchMoveTriesToGiveTheLinksBack()
    {
        OfflineStoreKit kit;
        const qint64 anna = routedSEK(kit);
        const qint64 mic = link(kit, at(kPaired, anna), "micAudiolinkId");
        const qint64 iem = link(kit, at(kPaired, anna), "iemAudiolinkId");
        // The links name a channel the station does not have, so the move is refused.
        TestStore::connection(kit.store).attachOffline(
            tampered(*kit.station, {{"/api/audio/links", mic, "rfChannelId", 5},
                                    {"/api/audio/links", iem, "rfChannelId", 5}}));
        kit.mark();
        QCoro::waitFor(TestStore::writes(kit.store).moves().fixRFLinkMismatch(anna, true));
        const QString device = at(kPaired, anna);
        // The last of the three writes is the attempt to undo: it offers both old link ids to the
        // device in one body.
        QCOMPARE(kit.writes(), (QStringList{"PUT " + device, "PUT " + device, "PUT " + device}));
        QCOMPARE(kit.bodies().last()["micAudiolinkId"], JSONValue(mic));
        QCOMPARE(kit.bodies().last()["iemAudiolinkId"], JSONValue(iem));
        // That attempt fails too, so the text asks the user to route again rather than claiming
        // that the links are back. Channel id 5 appears as RF 6 in the sentence but unchanged in
        // the station's own answer.
        QCOMPARE(StationNotices::lastError(kit.store),
                 "Could not move Anna to RF 6, and its links could not be put back – route "
                 "the device again.\nrfChannelId 5");
    }

    // ---- RF channel move --------------------------------------------------------------------

    void moveCarriesTheRoutingAlong()
    {
        // The complete move: preview the plan, carry it out, compare the routing, and check that
        // the time slots are counted afresh on the old and the new channel.
        OfflineStoreKit kit;
        const qint64 anna = routedSEK(kit);
        const QStringList before = routing(kit, anna);
        QCOMPARE(before, (QStringList{"out 2 off:",
                                      "out 5 off:madi1EnableIfCommandIsDisabled,aoIpEnableIfCommandIsEnabled",
                                      "in 6 Madi1", "in 7 Madi1"}));
        // Ports and channels are shown counted from 1: outputs 2 and 5 become "3, 6" and channel
        // id 1 becomes "RF Channel 2".
        QCOMPARE(StationRouting::rfMovePlan(kit.store, anna, 1).summary(),
                 "MIC: LIVE (mono) → output 3, 6\nIEM: LIVE (stereo) ← input 7, 8\nNeeds 16 time slots, RF "
                 "Channel 2 "
                 "has 128 free.");

        QVERIFY(QCoro::waitFor(TestStore::writes(kit.store).moves().moveDeviceToRFChannel(anna, 1)));
        QCOMPARE(StationNotices::lastError(kit.store), std::nullopt);
        const MobileDevice moved = *StationLookups::device(kit.store, anna);
        QCOMPARE(moved.rfChannel(), 1);
        // The comparison includes the output switches and the input sources, so a move that kept
        // the ports but lost a setting would fail here.
        QCOMPARE(routing(kit, anna), before);
        // Both links must have followed the device; a link left on channel 0 would be the mismatch
        // that fixRFLinkMismatch() repairs.
        for (qint64 l : {*moved.micLink(), *moved.iemLink()})
            QCOMPARE(kit.member(at(kLinks, l), "rfChannelId"), JSONValue(1));
        QCOMPARE(kit.member(at(kLinks, *moved.iemLink()), "modeId"), JSONValue(7));
        // Nothing of Anna is left behind on the old channel: its 128 slots are free again.
        QCOMPARE(StationLinks::freeSlots(kit.store, 0), 128);
        // The slots counted for the plans before the move are counted again.
        QCOMPARE(StationLookups::usedSlots(kit.store, 1), 16);
        // A count kept from before the move would still charge Anna's 16 slots to channel 0.
        QCOMPARE(StationRouting::rfMovePlan(kit.store, anna, 0).freeSlots, 128);
        QCOMPARE(StationRouting::rfMovePlan(kit.store, anna, 2).freeSlots, 128);

        // Already there: nothing is sent.
        kit.mark();
        // Asking for the present channel counts as success, not as a refusal.
        QVERIFY(QCoro::waitFor(TestStore::writes(kit.store).moves().moveDeviceToRFChannel(anna, 1)));
        QVERIFY(kit.writes().isEmpty());
    }

    // The refusal comes halfway, when the device itself is to change channel, so what was taken
    // apart has to be rebuilt on the old channel.
    void refusedChannelChangeRestoresTheLinks()
    {
        OfflineStoreKit kit;
        const qint64 anna = routedSEK(kit);
        const QStringList before = routing(kit, anna);
        // The mirror knows a channel the station refuses.
        TestStore::ingest(kit.store, "/api/rf/channels/5", JSONValue::object({{"rfChannelId", 5}}));

        QVERIFY(!QCoro::waitFor(TestStore::writes(kit.store).moves().moveDeviceToRFChannel(anna, 5)));
        const QString error = StationNotices::lastError(kit.store).value_or(QString());
        QVERIFY2(
            error.startsWith("Could not change the RF Channel; the links were restored on the old channel.\n"
                             "PUT /api/mts/paired/all/"),
            qPrintable(error));
        // This part of the text would list links that could not be rebuilt; its absence means that
        // the restoring was complete.
        QVERIFY(!error.contains("Not restored"));
        const MobileDevice after = *StationLookups::device(kit.store, anna);
        QCOMPARE(after.rfChannel(), 0);
        QCOMPARE(routing(kit, anna), before);
        // The link id comes from the device as it is now, because a rebuilt link need not have its
        // old id.
        QCOMPARE(kit.member(at(kLinks, *after.micLink()), "rfChannelId"), JSONValue(0));
    }

    void moveRefusals_data()
    {
        QTest::addColumn<qint64>("target");
        QTest::addColumn<QString>("error");
        // Bert shares Anna's MIC link in this row too, so the missing channel is judged before the
        // sharing.
        QTest::newRow("missing channel") << qint64(7) << "RF Channel 8 does not exist.";
        QTest::newRow("shared MIC") << qint64(1) << "The MIC link is shared with: Bert.";
    }
    // These obstacles can be seen in the mirror, so the move has to stop before its first write
    // and there is nothing to restore.
    void moveRefusals()
    {
        QFETCH(qint64, target);
        QFETCH(QString, error);
        OfflineStoreKit kit;
        const qint64 anna = routedSEK(kit);
        // A second device naming the same MIC link, as an old station file may hold.
        const qint64 bert = kit.addDevice("SKM", "Bert");
        // Bert gets Anna's own link id, read from the station at this point, so both devices name
        // one link.
        TestStore::connection(kit.store).attachOffline(
            tampered(*kit.station, {{"/api/mts/paired/all", bert, "micAudiolinkId",
                                     link(kit, at(kPaired, anna), "micAudiolinkId")}}));
        kit.mark();
        QVERIFY(!QCoro::waitFor(TestStore::writes(kit.store).moves().moveDeviceToRFChannel(anna, target)));
        QVERIFY(kit.writes().isEmpty());
        QCOMPARE(StationNotices::lastError(kit.store), error);
    }

    // With no links there is nothing to take down or rebuild, and the move shrinks to a single
    // write of rfChannelId.
    void moveWithoutLinksChangesOnlyTheChannel()
    {
        OfflineStoreKit kit;
        const qint64 bert = kit.addDevice("SKM", "Bert");
        kit.mark();
        QVERIFY(QCoro::waitFor(TestStore::writes(kit.store).moves().moveDeviceToRFChannel(bert, 1)));
        QCOMPARE(kit.writes(), (QStringList{"PUT /api/mts/paired/all/" + QString::number(bert)}));
        QCOMPARE(kit.bodies().first()["rfChannelId"], JSONValue(1));
    }

    void moveMakesUnroutedLinksAnew_data()
    {
        // How many link creations the station refuses, counted from the first. The MIC link is
        // made before the IEM link, so 1 hits the MIC alone.
        QTest::addColumn<int>("refusedLinks");
        QTest::addColumn<QString>("error");
        QTest::newRow("both made") << 0 << QString();
        QTest::newRow("MIC refused") << 1
                                     << "Anna is now on RF Channel 2, but these links could not be "
                                        "recreated: MIC.\nPOST /api/audio/links → "
                                        "HTTP 409 (conflict with device state)\nno slots";
    }
    // Losing one link does not undo the move: the device stays on the new channel, the other link
    // is still made, and the outcome names the one that is missing.
    void moveMakesUnroutedLinksAnew()
    {
        QFETCH(int, refusedLinks);
        QFETCH(QString, error);
        // Anna's links are routed to no output and no input: they are made
        // anew on the new channel.
        OfflineStoreKit kit;
        const qint64 anna = kit.addDevice("SEK", "Anna");
        kit.put(at(kPaired, anna), "micAudiolinkId", kit.addLink(4));
        kit.put(at(kPaired, anna), "iemAudiolinkId", kit.addLink(7));
        // An empty edit list gives a separate copy of the kit's station, which can then stand
        // behind the loopback server.
        FaultyOfflineStation station(*m_fake, tampered(*kit.station, {}));
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        connectTo(store);
        if (refusedLinks > 0)
            station.fail("POST", "/api/audio/links", 409, "no slots", refusedLinks);

        const StoreOutcome done =
            QCoro::waitFor(TestStore::writes(store).moves().moveDeviceToRFChannel(anna, 1));
        // The text is taken from the returned outcome here, not from the store's notices; success
        // is compared as an empty text.
        QCOMPARE(done ? QString() : done.error().text, error);
        const MobileDevice moved = *StationLookups::device(store, anna);
        QCOMPARE(moved.rfChannel(), 1);
        // When the POST was refused, the device must name no MIC link at all instead of a link
        // that does not exist.
        QCOMPARE(bool(moved.micLink()), refusedLinks == 0);
        QVERIFY(moved.iemLink());
        const std::optional<AudioLink> iem = StationLookups::audioLink(store, *moved.iemLink());
        QVERIFY(iem);
        // Made anew on the target channel but with its former mode: 7, so the IEM is still stereo.
        QVERIFY(iem->json["rfChannelId"] == JSONValue(1));
        QVERIFY(iem->json["modeId"] == JSONValue(7));
    }

    // ---- bulk apply -------------------------------------------------------------------------

    void bulkApply_data()
    {
        // Also decides which values the test applies: a list containing 3 gets the low-cut and
        // volume set, the others get the volume text and colour.
        QTest::addColumn<QList<qint64>>("ids");
        QTest::addColumn<QString>("summary");
        // Requests sent, refused ones included: in the first row Anna's failed write counts, which
        // makes two.
        QTest::addColumn<int>("writes");
        QTest::addColumn<QList<qint64>>("updated");
        // Devices for which no request was sent, either because they are gone or because none of
        // the values suits them.
        QTest::addColumn<QList<qint64>>("passedOver");
        QTest::addColumn<QList<qint64>>("failed");
        QTest::newRow("first refused, second written")
            << QList<qint64>{1, 2} << "1 devices updated · failed: Anna" << 2 << QList<qint64>{2}
            << QList<qint64>{} << QList<qint64>{1};
        QTest::newRow("empty list") << QList<qint64>{} << "0 devices updated" << 0 << QList<qint64>{}
                                    << QList<qint64>{} << QList<qint64>{};
        // Gone before the write: neither updated nor failed.
        QTest::newRow("unknown ids") << QList<qint64>{7, 8} << "0 devices updated" << 0 << QList<qint64>{}
                                     << QList<qint64>{7, 8} << QList<qint64>{};
        // Cleo is left with nothing to write.
        QTest::newRow("skipped low-cut")
            << QList<qint64>{1, 3} << "1 devices updated · skipped: Cleo: low-cut" << 1 << QList<qint64>{1}
            << QList<qint64>{3} << QList<qint64>{};
    }
    // Ids end up in one of three lists, updated, passed over or failed, and a refusal for one
    // device does not stop the next from being written.
    void bulkApply()
    {
        QFETCH(QList<qint64>, ids);
        QFETCH(QString, summary);
        QFETCH(int, writes);
        QFETCH(QList<qint64>, updated);
        QFETCH(QList<qint64>, passedOver);
        QFETCH(QList<qint64>, failed);
        OfflineStoreKit kit;
        // The rows name devices by number, so the ids handed out here are checked before they are
        // relied on.
        QCOMPARE(kit.addDevice("SEK", "Anna"), 1);
        QCOMPARE(kit.addDevice("SKM", "Bert"), 2);
        QCOMPARE(kit.addDevice("SKM", "Cleo"), 3);
        // Anna refuses the volume text and Bert gets the colour alone; Anna takes
        // a low-cut of 30 and the volume, Cleo neither and so nothing at all.
        const JSONValue::Object values =
            ids.contains(3)
                ? *JSONValue::parse(QByteArray(R"({"micLowCutHz":30,"headphoneVolume":3})"))->objectValue()
                : *JSONValue::parse(QByteArray(R"({"headphoneVolume":"loud","ledColor":"Blue"})"))
                       ->objectValue();
        kit.mark();
        const BulkApply::Outcome outcome =
            QCoro::waitFor(TestStore::writes(kit.store).applyToDevices(ids, values));
        // For Cleo the summary mentions just the low-cut as skipped; the headphone volume, which
        // does not apply to it either, is dropped without mention.
        QCOMPARE(outcome.summary, summary);
        QCOMPARE(outcome.updated, updated);
        QCOMPARE(outcome.passedOver, passedOver);
        QCOMPARE(outcome.failed, failed);
        // Comparing the number of requests shows that a device with nothing left to write does not
        // get an empty PUT.
        QCOMPARE(kit.writes().size(), writes);
    }
};

// Needs no window system, just a QCoreApplication whose event loop waitFor() can use. The
// generated moc code is included below because the Q_OBJECT class is defined in this .cpp and not
// in a header.
QTEST_GUILESS_MAIN(TestStoreRepairs)
#include "tst_storerepairs.moc"
