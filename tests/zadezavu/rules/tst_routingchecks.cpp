// The routing checks over plain records: stereo pairs, RF link mismatches,
// the RF channel move plan and the bulk edit bodies.

#include "platform/UserDefaults.h"
#include "support/TestProfile.h"
#include "zadezavu/rules/BulkApply.h"
#include "zadezavu/rules/RFChannelMove.h"
#include "zadezavu/rules/RFLinkMismatch.h"
#include "zadezavu/rules/StereoPairs.h"

#include <QTest>
#include <memory>

namespace {

// The parse result is dereferenced without a test, so the text passed in must be valid JSON.
JSONValue json(const char* text)
{
    return *JSONValue::parse(QByteArray(text));
}

// A link id of -1 stands for no link, while a missing channel leaves out the key altogether. The
// id goes into both the record and its mtUid field, and the two must agree.
MobileDevice device(qint64 id, const QString& name, const QString& type, std::optional<qint64> rf, qint64 mic,
                    qint64 iem)
{
    JSONValue::Object o;
    o.insert("mtUid", id);
    o.insert("name", name);
    o.insert("type", type);
    o.insert("serial", QString("S" + QString::number(id)));
    o.insert("micAudiolinkId", mic);
    o.insert("iemAudiolinkId", iem);
    if (rf)
        o.insert("rfChannelId", *rf);
    return {id, JSONValue(o)};
}

// The mode decides how many of a channel's 128 time slots the link takes. The checks below work
// out to 4 slots for mode 6, 8 for modes 4 and 7, 16 for mode 8 and 32 for mode 9. Channel numbers
// count from 0, while the messages count from 1.
AudioLink link(qint64 id, qint64 mode, qint64 rf)
{
    return {id, JSONValue::object({{"audiolinkId", id}, {"modeId", mode}, {"rfChannelId", rf}})};
}

/// Inputs 0 to count - 1, free and on Dante.
QList<AudioPort> inputs(int count)
{
    QList<AudioPort> list;
    for (int i = 0; i < count; ++i)
        list.append(
            {i, JSONValue::object({{"inputId", i}, {"iemAudiolinkId", -1}, {"inputSource", "AoIp"}})});
    return list;
}

// Puts a link on one input by replacing its whole record. An id that is not in the list changes
// nothing, so the inputs must be filled in first.
void setInput(RoutingRecords& r, qint64 id, qint64 link,
              const std::optional<QString>& source = QStringLiteral("AoIp"))
{
    for (AudioPort& p : r.inputs) {
        if (p.id != id)
            continue;
        // Starting from an empty object makes sure that a source set by an earlier call does not
        // survive when none is given now.
        JSONValue::Object o;
        o.insert("inputId", id);
        o.insert("iemAudiolinkId", link);
        if (source)
            o.insert("inputSource", *source);
        p.json = JSONValue(o);
    }
}

} // namespace

// Each test builds its own RoutingRecords, so tests and rows can run alone or in any order. Only
// the language is shared, through UserDefaults.
class TestRoutingChecks : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestProfile> m_profile;

private Q_SLOTS:
    void init()
    {
        m_profile = std::make_unique<TestProfile>();
        // Many checks compare whole messages and some switch the language to "et", so English has
        // to be set again before each row.
        UserDefaults::standard().set("language", "en");
    }

    // ---- stereo pair rules --------------------------------------------------------------

    void stereoProblem_data()
    {
        // The left column is an input id counted from 0, while the messages show the id plus 1:
        // left 2 is the pair IN 3–4.
        QTest::addColumn<qint64>("left");
        QTest::addColumn<QString>("expected");
        QTest::newRow("valid pair") << qint64(2) << QString();
        // Id 1 is shown as IN 2, so it is the shown number that is even here. Valid left ids are
        // the even ones.
        QTest::newRow("even start") << qint64(1)
                                    << "A pair must start on an odd number (IN 2–3 is not allowed)";
        QTest::newRow("missing right input") << qint64(4) << "Input pair IN 5–6 does not exist";
        // -2 is even and passes the parity rule, so the row reaches the test whether the inputs
        // exist.
        QTest::newRow("negative") << qint64(-2) << "Input pair IN -1–0 does not exist";
        // Input 6 is free and 7 carries link 3, so the message names only the busy input, with the
        // devices that listen to that link.
        QTest::newRow("right input busy, listeners") << qint64(6) << "IN 8 is already used by Anna, Bert";
        // Nobody listens to link 4, so the link's id takes the place of the names.
        QTest::newRow("left input busy, no listeners") << qint64(8) << "IN 9 is already used by link #4";
    }
    void stereoProblem()
    {
        QFETCH(qint64, left);
        QFETCH(QString, expected);
        RoutingRecords r;
        r.inputs = inputs(12);
        // Removes IN 6, so that the pair IN 5–6 lacks its right half for one row.
        r.inputs.removeIf([](const AudioPort& p) { return p.id == 5; });
        r.links = {link(3, 4, 0), link(4, 4, 0)};
        r.devices = {device(1, "Anna", "SEK", 0, -1, 3), device(2, "Bert", "SEK", 0, -1, 3)};
        setInput(r, 7, 3);
        setInput(r, 8, 4);
        // No problem is an empty optional, shown as an empty string so that a plain QString column
        // can hold the expected value.
        QCOMPARE(StereoPairs::problem(r, left, std::nullopt, 7, std::nullopt).value_or(QString()), expected);
    }

    // The arguments after the left input are the link the pair already has, the wanted mode and
    // the channel. Each of the three has its effect tested here.
    void stereoProblemCountsOwnLinkAndCapacity()
    {
        RoutingRecords r;
        r.inputs = inputs(4);
        r.links = {link(1, 9, 0), link(2, 9, 0), link(3, 9, 0)}; // 96 of 128 slots
        setInput(r, 0, 1);
        // The pair's own link passes the busy test and its slots count as free.
        QCOMPARE(StereoPairs::problem(r, 0, 1, 9, 0), std::nullopt);
        QCOMPARE(StereoPairs::problem(r, 2, std::nullopt, 9, 0), std::nullopt); // 32 free, 32 needed
        // Mode 6 adds 4 slots: 96 + 4 = 100 used, so 28 of 128 are free and the 32 needed no
        // longer fit.
        r.links.append(link(5, 6, 0));
        QCOMPARE(StereoPairs::problem(r, 2, std::nullopt, 9, 0), "No room on RF1: needs 32, 28 free");
        // Without a channel there is nothing to measure against, so the capacity test is left out.
        QCOMPARE(StereoPairs::problem(r, 2, std::nullopt, 9, std::nullopt), std::nullopt);
        // An unknown mode has no known need and does not fail for lack of room.
        QCOMPARE(StereoPairs::problem(r, 2, std::nullopt, 1234, 0), std::nullopt);
        UserDefaults::standard().set("language", "et");
        QCOMPARE(StereoPairs::problem(r, 2, std::nullopt, 9, 0), "RF1 mahtu pole: vaja 32, vaba 28");
        // The channel is still too full for this mode, yet the parity message comes back:
        // placement is tested before capacity, and only the first problem is reported.
        QCOMPARE(StereoPairs::problem(r, 1, std::nullopt, 9, 0),
                 "Paar peab algama paaritu numbriga (IN 2–3 ei sobi)");
    }

    void freeSlots()
    {
        RoutingRecords r;
        // A link being made is an empty record: it takes nothing yet.
        r.links = {link(1, 8, 2), link(2, 9, 2), link(3, 9, 1), link(4, 77, 2), {5, JSONValue::Object{}}};
        // Link 1 takes 16 and link 2 takes 32. Link 3 is on another channel, link 4 has an unknown
        // mode and counts as 0, and the empty record has no channel at all.
        QCOMPARE(r.usedSlots(2, std::nullopt), 48);
        QCOMPARE(r.freeSlots(2, std::nullopt), 80);
        // The second argument names a link to leave out, as if its slots had been given back: 128
        // - 16 = 112.
        QCOMPARE(r.freeSlots(2, 2), 112);
        // Five more links of 32 slots bring the sum to 48 + 160 = 208, beyond the 128 a channel
        // has.
        for (int i = 6; i < 11; ++i)
            r.links.append(link(i, 9, 2));
        QCOMPARE(r.usedSlots(2, std::nullopt), 208);
        // Free slots stop at 0 and do not become -80, so an overfull channel reads as full.
        QCOMPARE(r.freeSlots(2, std::nullopt), 0);
    }

    void stereoIssue()
    {
        RoutingRecords r;
        r.inputs = inputs(10);
        // Link 5 is the stereo link under test, link 6 is mono for the last check, and link 9
        // serves to keep inputs busy.
        r.links = {link(5, 7, 0), link(6, 4, 0), link(9, 6, 0)};
        const MobileDevice d = device(1, "Anna", "SEK", 0, -1, 5);
        r.devices = {d};

        setInput(r, 2, 5, "Madi1");
        setInput(r, 3, 5, "Madi1");
        QCOMPARE(StereoPairs::issue(r, d), std::nullopt); // IN 3–4, one source

        setInput(r, 3, 5, std::nullopt); // a missing source counts as Dante
        // Input 3 has no source and input 2 says AoIp, the value for Dante, so the two channels
        // agree.
        setInput(r, 2, 5, "AoIp");
        QCOMPARE(StereoPairs::issue(r, d), std::nullopt);

        // The pair is placed correctly but its sources differ. The repair then changes only the
        // sources, and the left channel decides which one both get.
        setInput(r, 3, 5, "Madi2");
        auto issue = StereoPairs::issue(r, d);
        // QVERIFY returns from the test on failure, which protects the dereferences that follow.
        QVERIFY(issue);
        QVERIFY(!issue->badPlacement && issue->mismatchedSource);
        QCOMPARE(issue->text(), "The channels of the stereo pair have different sources.");
        QCOMPARE(issue->fixText(),
                 "Set both channels of stereo IN 3–4 to Dante (the left channel's source).");

        // Inputs 3 and 4 (IN 4–5): candidates 2, 4, then by distance from 3 (0 before 6).
        setInput(r, 2, -1);
        // With input 2 released above, the link now sits on inputs 3 and 4. Both have the same
        // source, so only the placement is wrong.
        setInput(r, 3, 5, "Madi1");
        setInput(r, 4, 5, "Madi1");
        QCOMPARE(StereoPairs::candidateLefts(r, 3), (QList<qint64>{2, 4, 0, 6, 8}));
        issue = StereoPairs::issue(r, d);
        QVERIFY(issue && issue->badPlacement && !issue->mismatchedSource);
        QCOMPARE(issue->inputs, (QList<qint64>{3, 4}));
        QCOMPARE(issue->source, "Madi1");
        // Input 3 belongs to the link being moved and does not count as busy, and input 2 is free,
        // so the first candidate pair, 2 and 3, can be used.
        QCOMPARE(issue->targetLeft, 2);
        QCOMPARE(issue->text(), "Stereo IN 4–5 is not a valid pair (pairs are 1–2, 3–4 … 31–32).");
        QCOMPARE(issue->fixText(), "Move stereo IN 4–5 → IN 3–4 and set both channels to MADI 1 (the left "
                                   "channel's source). Audio is "
                                   "briefly interrupted.");

        // Busy pairs are passed over; with every pair busy there is no target and no fix text.
        setInput(r, 2, 9);
        // Link 9 on input 2 blocks the first candidate. The next is the pair 4 and 5, where 4 is
        // the link's own and 5 is free.
        QCOMPARE(StereoPairs::issue(r, d)->targetLeft, 4);
        // Together with input 2 this puts link 9 on every input except 3 and 4. Each valid pair
        // now has at least one foreign input: 2 blocks 2–3 and 5 blocks 4–5.
        for (qint64 i : {0, 1, 5, 6, 7, 8, 9})
            setInput(r, i, 9);
        issue = StereoPairs::issue(r, d);
        QCOMPARE(issue->targetLeft, std::nullopt);
        QCOMPARE(issue->fixText(), std::nullopt);

        // One input only, on an even id: its own pair comes first.
        r.inputs = inputs(10);
        // A stereo link on a single input is misplaced even if that input could start a pair.
        // Input 7 is free, so the link can stay where it is and gain its right channel.
        setInput(r, 6, 5);
        issue = StereoPairs::issue(r, d);
        QVERIFY(issue && issue->badPlacement);
        QCOMPARE(issue->targetLeft, 6);

        // A mono link is never an issue.
        r.devices = {device(1, "Anna", "SEK", 0, -1, 6)};
        // Input 3 alone would be a wrong place for a stereo link, but link 6 has a mono mode and
        // the pair rules do not apply to it.
        setInput(r, 3, 6);
        QCOMPARE(StereoPairs::issue(r, r.devices.first()), std::nullopt);
    }

    void partnersAndCounterparts()
    {
        RoutingRecords r;
        r.inputs = inputs(6);
        r.links = {link(1, 7, 0), link(2, 4, 0)};
        setInput(r, 2, 1);
        setInput(r, 3, 1);
        setInput(r, 4, 2);
        // Asking for one input gives all inputs that carry the same link, itself included, in list
        // order.
        QCOMPARE(StereoPairs::partnerInputs(r, 3), (QList<qint64>{2, 3}));
        QCOMPARE(StereoPairs::partnerInputs(r, 4), (QList<qint64>{4}));
        // An input without a link stands alone. The other free inputs also hold -1, but they must
        // not be grouped by it.
        QCOMPARE(StereoPairs::partnerInputs(r, 0), (QList<qint64>{0}));
        // An id that is not in the list comes back alone, so the result still contains the input
        // that was asked for.
        QCOMPARE(StereoPairs::partnerInputs(r, 99), (QList<qint64>{99}));

        // Mode 4 leads to 7 and mode 3 to 6, whatever the second argument says. That argument is
        // only a fallback.
        QCOMPARE(StereoPairs::iemStereoCounterpart(4, 9), 7);
        QCOMPARE(StereoPairs::iemStereoCounterpart(3, 9), 6);
        // Mode 2 has no stereo partner of its own, so the fallback decides. A stereo mode such as
        // 9 is taken as it is, while the mono mode 4 in the next check ends in 7.
        QCOMPARE(StereoPairs::iemStereoCounterpart(2, 9), 9);
        QCOMPARE(StereoPairs::iemStereoCounterpart(2, 4), 7);
        QCOMPARE(StereoPairs::iemStereoCounterpart(std::nullopt, 8), 8);
        QCOMPARE(StereoPairs::iemMonoCounterpart(7, 1), 4);
        // The way back works alike: mode 9 has no mono partner, so the fallback 2 is used, while
        // the stereo fallback 7 in the next check ends in 4.
        QCOMPARE(StereoPairs::iemMonoCounterpart(9, 2), 2);
        QCOMPARE(StereoPairs::iemMonoCounterpart(9, 7), 4);
    }

    // ---- RF link mismatch ---------------------------------------------------------------

    void rfMismatch()
    {
        RoutingRecords r;
        // Links 1 and 2 are on channel 1, link 3 on 2 and link 4 on 0, which gives the checks both
        // equal and differing pairs.
        r.links = {link(1, 4, 1), link(2, 4, 1), link(3, 4, 2), link(4, 4, 0)};
        QCOMPARE(RFLinkMismatch::detect(r, device(1, "Anna", "SEK", 1, 1, 2)), std::nullopt);
        // A device without a channel has nothing its links could disagree with.
        QCOMPARE(RFLinkMismatch::detect(r, device(1, "Anna", "SEK", std::nullopt, 3, 3)), std::nullopt);
        // Link 99 is not among the records and -1 is no link, so neither side has a channel to
        // compare.
        QCOMPARE(RFLinkMismatch::detect(r, device(1, "Anna", "SEK", 0, 99, -1)), std::nullopt);

        auto m = RFLinkMismatch::detect(r, device(1, "Anna", "SEK", 0, 3, -1));
        QVERIFY(m);
        // A side holds the link's id and then the link's channel, so this is link 3 on channel 2,
        // shown as RF 3.
        QCOMPARE(m->mic, (RFLinkMismatch::Side{3, 2}));
        QCOMPARE(m->iem, std::nullopt);
        // With a single link, its channel is the common one, so moving the device there would
        // settle the mismatch.
        QCOMPARE(m->commonLinkRF, 2);
        QCOMPARE(m->text(),
                 "Anna is on RF 1, but has a MIC link on RF 3. A real base station does not allow this – "
                 "the device cannot use these links.");

        // The MIC link is on the device's own channel and is not listed as a mismatch, but it
        // still counts for the common channel. The links are on 0 and 2, so there is none, and no
        // single channel would suit both.
        m = RFLinkMismatch::detect(r, device(1, "Anna", "SEK", 0, 4, 3));
        QCOMPARE(m->mic, std::nullopt);
        QCOMPARE(m->iem, (RFLinkMismatch::Side{3, 2}));
        QCOMPARE(m->commonLinkRF, std::nullopt);

        m = RFLinkMismatch::detect(r, device(1, "Anna", "SEK", 0, 1, 2));
        // Both links are wrong for the device but agree with each other on channel 1.
        QCOMPARE(m->commonLinkRF, 1);
        QCOMPARE(m->text(),
                 "Anna is on RF 1, but has a MIC link on RF 2 and IEM link on RF 2. A real base station "
                 "does not allow this – the device cannot use these links.");
        // The mismatch was found while the language was English. Its text is put together on each
        // call, so the same object now answers in the new language.
        UserDefaults::standard().set("language", "et");
        QCOMPARE(m->text(),
                 "Anna on RF 1 peal, aga tal on MIC-link RF 2 peal ja IEM-link RF 2 peal. Päris baasjaam "
                 "seda ei luba – seade ei saa neid linke kasutada.");
    }

    // ---- RF channel move plan -----------------------------------------------------------

    void movePlanProblems_data()
    {
        QTest::addColumn<qint64>("mtUid");
        QTest::addColumn<qint64>("target");
        QTest::addColumn<QString>("problem");
        QTest::newRow("no device") << qint64(9) << qint64(1) << "Device not found.";
        // The channel list is consulted first: only 0, 1 and 2 exist here, and target 5 is shown
        // as 6.
        QTest::newRow("no channel") << qint64(1) << qint64(5) << "RF Channel 6 does not exist.";
        QTest::newRow("free") << qint64(1) << qint64(1) << QString();
        // Bert's MIC link 3 is also used by Cleo. Only the other users are named, not the device
        // that is to be moved.
        QTest::newRow("shared MIC") << qint64(2) << qint64(1) << "The MIC link is shared with: Cleo.";
        // Cleo has both problems at once, a MIC link shared with Bert and an IEM link shared with
        // Dora. Only the IEM problem is reported.
        QTest::newRow("IEM listeners win")
            << qint64(3) << qint64(1)
            << "Other SEKs listen to the same IEM link: Dora. An input can only be on "
               "one RF Channel – move them together or remove the IEM first.";
        // Anna's two links need 8 slots each, and the 15 links on the target channel leave 128 -
        // 120 = 8.
        QTest::newRow("capacity") << qint64(1) << qint64(2)
                                  << "Not enough capacity on RF Channel 3: needs 16 time slots, 8 free.";
    }
    void movePlanProblems()
    {
        QFETCH(qint64, mtUid);
        QFETCH(qint64, target);
        QFETCH(QString, problem);
        RoutingRecords r;
        r.rfChannels = {{0, json("{}")}, {1, json("{}")}, {2, json("{}")}};
        r.links = {link(1, 4, 0), link(2, 4, 0), link(3, 1, 0), link(5, 4, 0)};
        for (int i = 0; i < 15; ++i)
            r.links.append(link(10 + i, 4, 2)); // 120 slots on RF 3
        r.devices = {device(1, "Anna", "SEK", 0, 1, 2), device(2, "Bert", "SKM", 0, 3, -1),
                     device(3, "Cleo", "SEK", 0, 3, 5), device(4, "Dora", "SEK", 0, -1, 5)};
        QCOMPARE(RFChannelMovePlan::make(r, mtUid, target).problem.value_or(QString()), problem);
        // The same with the devices grouped by link, and with groups of another list, which are not read.
        r.linkDevices = std::make_shared<const LinkDevices>(LinkDevices::of(r.devices));
        QCOMPARE(RFChannelMovePlan::make(r, mtUid, target).problem.value_or(QString()), problem);
        // These groups come from the first two devices only, so Cleo and Dora are missing from
        // them. If the plan read them, the rows with shared links would find no problem. Groups
        // must therefore belong to the very list in the records to be used.
        r.linkDevices = std::make_shared<const LinkDevices>(LinkDevices::of(r.devices.mid(0, 2)));
        QCOMPARE(RFChannelMovePlan::make(r, mtUid, target).problem.value_or(QString()), problem);
    }

    void movePlanAndSummary()
    {
        RoutingRecords r;
        r.rfChannels = {{0, json("{}")}, {1, json("{}")}};
        r.links = {link(1, 4, 0), link(2, 7, 0), link(3, 6, 1)};
        r.inputs = inputs(8);
        // The two inputs are assigned in reverse, but the plan lists them by id, so the summary
        // reads 5, 6.
        setInput(r, 5, 2);
        setInput(r, 4, 2);
        // The outputs stand in the order 3, 0, 1 on purpose: the plan must return the ids sorted,
        // as {0, 3}.
        r.outputs = {{3, json(R"({"micAudiolinkId":1})")},
                     {0, json(R"({"micAudiolinkId":1})")},
                     {1, json(R"({"micAudiolinkId":-1})")}};
        r.devices = {device(1, "Anna", "SEK", 0, 1, 2), device(2, "Bert", "SEK", 0, -1, -1),
                     device(3, "Cleo", "SEK", 0, 99, -1)};

        const RFChannelMovePlan plan = RFChannelMovePlan::make(r, 1, 1);
        QCOMPARE(plan.micModeId, 4);
        QCOMPARE(plan.outputIds, (QList<qint64>{0, 3}));
        QCOMPARE(plan.iemModeId, 7);
        QCOMPARE(plan.inputIds, (QList<qint64>{4, 5}));
        // 8 slots for the mono MIC link and 8 for the stereo IEM link.
        QCOMPARE(plan.neededSlots, 16);
        // Link 3 is the only link on the target channel and takes 4 of its 128 slots.
        QCOMPARE(plan.freeSlots, 124);
        QCOMPARE(plan.problem, std::nullopt);
        QCOMPARE(plan.summary(),
                 "MIC: LIVE (mono) → output 1, 4\nIEM: LIVE (stereo) ← input 5, 6\nNeeds 16 time "
                 "slots, RF Channel 2 has 124 free.");
        // The same read from the ports grouped by link; a list changed since is walked again.
        r.linkPorts = std::make_shared<const LinkPorts>(LinkPorts::of(r.outputs, r.inputs));
        QCOMPARE(RFChannelMovePlan::make(r, 1, 1).outputIds, plan.outputIds);
        QCOMPARE(RFChannelMovePlan::make(r, 1, 1).inputIds, plan.inputIds);
        // Index 1 is the output with id 0. The groups made above still list it under link 1, so
        // reading them would give {0, 3}. The expected {3} shows that a changed port list makes
        // the plan ignore them.
        r.outputs[1].json = json(R"({"micAudiolinkId":2})");
        QCOMPARE(RFChannelMovePlan::make(r, 1, 1).outputIds, QList<qint64>{3});
        // Puts the output back on link 1, as the last summary expects outputs 1 and 4 again.
        r.outputs[1].json = json(R"({"micAudiolinkId":1})");

        const QString bare = "The device has no Audio Links – only the RF Channel is changed.";
        QCOMPARE(RFChannelMovePlan::make(r, 2, 1).summary(), bare);
        // A MIC link missing from the mirror gives no mode: nothing to carry.
        const RFChannelMovePlan missing = RFChannelMovePlan::make(r, 3, 1);
        // Device 3 refers to link 99, which has no record. The plan has no problem to carry over
        // for it and words the summary as for a device without links.
        QCOMPARE(missing.micModeId, std::nullopt);
        QCOMPARE(missing.summary(), bare);
        // Free slots equal to the need pass; an empty channel list skips the existence test.
        r.rfChannels.clear();
        // 14 links of 8 slots take 112, leaving 16, exactly what the two links of device 1 need.
        for (int i = 0; i < 14; ++i)
            r.links.append(link(10 + i, 4, 5));
        QCOMPARE(RFChannelMovePlan::make(r, 1, 5).problem, std::nullopt);
        UserDefaults::standard().set("language", "et");
        QCOMPARE(RFChannelMovePlan::make(r, 1, 5).summary(),
                 "MIC: LIVE (mono) → väljund 1, 4\nIEM: LIVE (stereo) ← "
                 "sisend 5, 6\nVaja 16 ajapilu, RF Channel 6 vaba 16.");
    }

    // ---- bulk apply -----------------------------------------------------------------------

    void bulkBody_data()
    {
        // The values and the expected body are JSON texts, which keeps a number and a quoted
        // number apart in the rows.
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("values");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QStringList>("skipped");
        // A field the device type does not have is dropped silently. It does not appear in the
        // skipped list, unlike a value that the type cannot take.
        QTest::newRow("SEK-only field on SKM") << "SKM"
                                               << R"({"headphoneVolumeLimit":3})"
                                               << "{}" << QStringList();
        QTest::newRow("SEK-only fields on SEK")
            << "SEK"
            << R"({"cableEmulation":"Off","headphoneVolume":1})"
            << R"({"cableEmulation":"Off","headphoneVolume":1})" << QStringList();
        QTest::newRow("low-cut 30 on SEK") << "SEK"
                                           << R"({"micLowCutHz":30})"
                                           << R"({"micLowCutHz":30})" << QStringList();
        // Only the low-cut is left out and reported, under the device's name. The other fields in
        // the same edit still go through.
        QTest::newRow("low-cut 30 on SKM") << "SKM"
                                           << R"({"micLowCutHz":30,"ledColor":"Red"})"
                                           << R"({"ledColor":"Red"})" << QStringList{"Bert: low-cut"};
        QTest::newRow("low-cut 60 on SKM") << "SKM"
                                           << R"({"micLowCutHz":60})"
                                           << R"({"micLowCutHz":60})" << QStringList();
        // The low-cut must be a number, and text is refused even for a SEK, which accepts 30. The
        // gain below is more lenient and converts text.
        QTest::newRow("low-cut as text") << "SEK"
                                         << R"({"micLowCutHz":"30"})"
                                         << "{}" << QStringList{"Bert: low-cut"};
        // A gain out of range is moved to the nearest limit without a report. The floor depends on
        // the type: -10 for an SKM, -6 for a SEK.
        QTest::newRow("gain floor SKM") << "SKM"
                                        << R"({"micPreampGain":-20})"
                                        << R"({"micPreampGain":-10})" << QStringList();
        QTest::newRow("gain floor SEK") << "SEK"
                                        << R"({"micPreampGain":-20})"
                                        << R"({"micPreampGain":-6})" << QStringList();
        QTest::newRow("gain ceiling") << "SKM"
                                      << R"({"micPreampGain":50})"
                                      << R"({"micPreampGain":42})" << QStringList();
        // Text that reads as a number is sent as a number, without quotes.
        QTest::newRow("gain text") << "SEK"
                                   << R"({"micPreampGain":"12"})"
                                   << R"({"micPreampGain":12})" << QStringList();
        // Text that is not a number passes through unchanged, as there is nothing to limit.
        QTest::newRow("gain not a number") << "SEK"
                                           << R"({"micPreampGain":"loud"})"
                                           << R"({"micPreampGain":"loud"})" << QStringList();
        // The brackets and the exclamation mark are removed first, then the rest is cut to 16
        // characters. The cut falls right after a blank, and that blank is kept.
        QTest::newRow("name cleaned") << "SEK"
                                      << R"({"name":"Lead vocal (left) stage!"})"
                                      << R"({"name":"Lead vocal left "})" << QStringList();
    }
    void bulkBody()
    {
        QFETCH(QString, type);
        QFETCH(QString, values);
        QFETCH(QString, body);
        QFETCH(QStringList, skipped);
        QStringList gotSkipped;
        // The body is returned, while the skipped entries are added to the list passed as the last
        // argument. The device is called Bert because that name starts the expected entries.
        const JSONValue::Object got = BulkApply::bodyFor(
            device(1, "Bert", type, 0, -1, -1), *JSONValue::parse(values)->objectValue(), gotSkipped);
        // Comparing the encoded text checks key order and value types too, so 12 and "12" would
        // not pass as equal.
        QCOMPARE(JSONValue(got).encoded(), body);
        QCOMPARE(gotSkipped, skipped);
    }

    void bulkSummary_data()
    {
        QTest::addColumn<int>("updated");
        QTest::addColumn<QStringList>("skipped");
        QTest::addColumn<QStringList>("failed");
        QTest::addColumn<QString>("en");
        QTest::addColumn<QString>("et");
        // A part with an empty list is left out completely, together with its separator and
        // heading.
        QTest::newRow("none") << 0 << QStringList() << QStringList() << "0 devices updated"
                              << "0 seadet uuendatud";
        QTest::newRow("one failed") << 1 << QStringList() << QStringList{"Anna"}
                                    << "1 devices updated · failed: Anna"
                                    << "1 seadet uuendatud · ebaõnnestus: Anna";
        // Skipped entries come before failed ones. The skipped entries contain colons themselves
        // and are joined as they are.
        QTest::newRow("all parts")
            << 2 << QStringList{"Bert: low-cut", "Cleo: low-cut"} << QStringList{"Anna", "Dora"}
            << "2 devices updated · skipped: Bert: low-cut, Cleo: low-cut · failed: Anna, Dora"
            << "2 seadet uuendatud · vahele jäetud: Bert: low-cut, Cleo: low-cut · "
               "ebaõnnestus: Anna, Dora";
    }
    void bulkSummary()
    {
        QFETCH(int, updated);
        QFETCH(QStringList, skipped);
        QFETCH(QStringList, failed);
        QFETCH(QString, en);
        QFETCH(QString, et);
        QCOMPARE(BulkApply::summary(updated, skipped, failed), en);
        // Both languages are checked with the same arguments. English must come first, since
        // init() has set it and this line switches away from it until the next row.
        UserDefaults::standard().set("language", "et");
        QCOMPARE(BulkApply::summary(updated, skipped, failed), et);
    }
};

QTEST_GUILESS_MAIN(TestRoutingChecks)
#include "tst_routingchecks.moc"
