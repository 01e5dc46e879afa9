// The IEM rows' rules over an offline station's routing: what each SEK cell
// offers (look, help, refusal, action), the source cells, and the IEM groups
// with their labels, tips, order and colours.

#include "support/OfflineStoreKit.h"
#include "support/StoreTestEnvironment.h"
#include "support/TestLanguage.h"
#include "support/TestStore.h"
#include "zadezavu/shell/audioio/rows/IEMRouting.h"
#include "zadezavu/store/StationLookups.h"
#include "zadezavu/store/StationWrites.h"
#include "zadezavu/store/operations/InEarRouting.h"
#include "zadezavu/store/operations/LinkRouting.h"
#include "zadezavu/store/operations/PreferenceWrites.h"

#include <QCoroTask>
#include <QTest>

using IEMRouting::CellAction;
using IEMRouting::CellPlan;
using Kind = IEMRouting::CellAction::Kind;
using MatrixCell::BarSide;
using MatrixCell::Style;

namespace {

/// The situations of the cell-plan table. Devices: "A" (the row's device,
/// RF 1) and "B" (a listener on RF 1) unless the scene says otherwise.
enum class IemScene : quint8 {
    monoOn3,        ///< A mono on IN 3
    stereoOn12,     ///< A stereo on IN 1+2
    plannedStereo,  ///< A has no link and a stereo plan
    plannedBlocked, ///< as above, IN 5 used by B
    joinSameRF,     ///< B on IN 5, A on IN 1
    joinOtherRF,    ///< B on IN 5 on RF 2, A on RF 1 with no MIC link
    joinOtherFull,  ///< as above, A has a MIC link and RF 2 is full
    stereoRefused,  ///< A mono on IN 1, B on IN 2
    noRF,           ///< A without RF channel
    fullRF,         ///< RF 1 full, A without link
};

struct IemSetup
{
    std::unique_ptr<OfflineStoreKit> kit;
    qint64 a = -1;
    qint64 b = -1;
    RoutingRecords records;
};

void iemRoute(OfflineStoreKit& kit, qint64 input, qint64 mtUid, qint64 mode)
{
    const StationWrites::Outcome done =
        QCoro::waitFor(TestStore::writes(kit.store).inEar().routeInputToDevice(input, mtUid, mode));
    if (!done)
        qFatal("routing for the test failed");
}

IemSetup iemScene(IemScene scene)
{
    IemSetup s;
    s.kit = std::make_unique<OfflineStoreKit>(true);
    OfflineStoreKit& kit = *s.kit;
    const bool bOnRF2 = scene == IemScene::joinOtherRF || scene == IemScene::joinOtherFull;
    s.a = kit.addDevice(QStringLiteral("SEK"), QStringLiteral("A"));
    s.b = kit.addDevice(QStringLiteral("SEK"), QStringLiteral("B"), bOnRF2 ? 1 : 0);
    switch (scene) {
    case IemScene::monoOn3: iemRoute(kit, 2, s.a, 4); break;
    case IemScene::stereoOn12: iemRoute(kit, 0, s.a, 7); break;
    case IemScene::plannedStereo:
        TestStore::writes(kit.store).preferences().setPlannedIEMMode(
            7, StationLookups::device(kit.store, s.a)->serial());
        break;
    case IemScene::plannedBlocked:
        TestStore::writes(kit.store).preferences().setPlannedIEMMode(
            7, StationLookups::device(kit.store, s.a)->serial());
        iemRoute(kit, 4, s.b, 4);
        break;
    case IemScene::joinSameRF:
        iemRoute(kit, 4, s.b, 3);
        iemRoute(kit, 0, s.a, 4);
        break;
    case IemScene::joinOtherRF: iemRoute(kit, 4, s.b, 4); break;
    case IemScene::joinOtherFull: {
        iemRoute(kit, 4, s.b, 4);
        const StationWrites::Outcome mic =
            QCoro::waitFor(TestStore::writes(kit.store).links().routeDeviceToOutput(s.a, 0, 4));
        if (!mic)
            qFatal("MIC routing for the test failed");
        for (int i = 0; i < 15; ++i)
            kit.addLink(4, 1);
        break;
    }
    case IemScene::stereoRefused:
        iemRoute(kit, 0, s.a, 4);
        iemRoute(kit, 1, s.b, 4);
        break;
    case IemScene::noRF: break;
    case IemScene::fullRF:
        for (int i = 0; i < 16; ++i)
            kit.addLink(4, 0);
        break;
    }
    s.records = StationLookups::routingRecords(kit.store);
    if (scene == IemScene::noRF) {
        for (MobileDevice& device : s.records.devices) {
            if (device.id == s.a) {
                JSONValue::Object o = *device.json.objectValue();
                o.remove(QStringLiteral("rfChannelId"));
                device.json = JSONValue(o);
            }
        }
    }
    return s;
}

CellPlan iemPlanFor(const IemSetup& s, qint64 inputId, std::optional<QString> readOnly = std::nullopt)
{
    const IEMRoutingState state = IEMRoutingState::make(s.records, std::move(readOnly), 4, 7);
    const MobileDevice device = *s.records.device(s.a);
    const QList<qint64> mine = IEMRouting::linkedInputIds(device, s.records.inputs);
    return IEMRouting::deviceCell(state, device, *s.records.input(inputId), mine,
                                  StereoPairs::issue(s.records, device));
}

MobileDevice iemSek(qint64 id, const QString& name, const JSONValue& link)
{
    JSONValue::Object o{{QStringLiteral("type"), JSONValue(QStringLiteral("SEK"))},
                        {QStringLiteral("name"), JSONValue(name)},
                        {QStringLiteral("serial"), JSONValue(QStringLiteral("S") + QString::number(id))},
                        {QStringLiteral("rfChannelId"), JSONValue(0)}};
    if (!link.isNull())
        o.insert(QStringLiteral("iemAudiolinkId"), link);
    return MobileDevice{id, JSONValue(o)};
}

AudioPort iemInput(qint64 id, std::optional<qint64> link)
{
    JSONValue::Object o;
    if (link)
        o.insert(QStringLiteral("iemAudiolinkId"), JSONValue(*link));
    return AudioPort{id, JSONValue(o)};
}

AudioLink iemLinkRecord(qint64 id, qint64 mode, qint64 rf)
{
    return AudioLink{id, JSONValue(JSONValue::Object{{QStringLiteral("modeId"), JSONValue(mode)},
                                                     {QStringLiteral("rfChannelId"), JSONValue(rf)}})};
}

/// Groups on the given links, two SEKs each, every link fed by the inputs listed for it.
RoutingRecords iemGroupRecords(const QList<std::pair<qint64, QList<qint64>>>& links)
{
    RoutingRecords r;
    qint64 device = 1;
    for (qint64 i = 0; i < 16; ++i)
        r.inputs << iemInput(i, std::nullopt);
    for (const auto& [link, inputs] : links) {
        r.devices << iemSek(device, QStringLiteral("D") + QString::number(device), JSONValue(link));
        ++device;
        r.devices << iemSek(device, QStringLiteral("D") + QString::number(device), JSONValue(link));
        ++device;
        r.links << iemLinkRecord(link, 4, 0);
        for (const qint64 input : inputs)
            r.inputs[input] = iemInput(input, link);
    }
    return r;
}

} // namespace

Q_DECLARE_METATYPE(IemScene)
Q_DECLARE_METATYPE(IEMRouting::CellAction)
Q_DECLARE_METATYPE(JSONValue)

class TestIEMRouting : public QObject
{
    Q_OBJECT

    std::unique_ptr<StoreTestEnvironment> m_env;

private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<StoreTestEnvironment>();
        setTestLanguage("en");
    }
    void cleanup() { m_env.reset(); }

    void cellPlanFollowsTheRules_data()
    {
        QTest::addColumn<IemScene>("scene");
        QTest::addColumn<qint64>("input");
        // Looks as numbers: the folder's hover test declares their meta types.
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("bar");
        QTest::addColumn<int>("preview");
        QTest::addColumn<CellAction>("action");
        QTest::addColumn<bool>("dim");
        QTest::addColumn<QString>("helpStart");
        QTest::addColumn<QString>("helpEnd");
        QTest::addColumn<QString>("blocked");

        QTest::newRow("own mono channel removes")
            << IemScene::monoOn3 << qint64(2) << int(Style::dot) << int(BarSide::none) << int(BarSide::none)
            << CellAction::remove() << false << QStringLiteral("Click: remove the connection IN 3 → A")
            << QString() << QString();
        QTest::newRow("neighbour in the pair offers stereo")
            << IemScene::monoOn3 << qint64(3) << int(Style::empty) << int(BarSide::none) << int(BarSide::left)
            << CellAction::makeStereo(2, 7) << false
            << QStringLiteral("Click: stereo IN 3+4 → A (LIVE (stereo))\n")
            << QStringLiteral("-click: mono IN 4 (no stereo)") << QString();
        QTest::newRow("neighbour in another pair moves the link")
            << IemScene::monoOn3 << qint64(1) << int(Style::empty) << int(BarSide::none) << int(BarSide::none)
            << CellAction::route(1, 4) << false << QStringLiteral("Click: IN 2 → A (LIVE (mono))")
            << QStringLiteral("\nMoves the IEM from IN 3.") << QString();
        QTest::newRow("left of a stereo pair keeps the right")
            << IemScene::stereoOn12 << qint64(0) << int(Style::dot) << int(BarSide::right)
            << int(BarSide::none) << CellAction::toMono(1, 4) << false
            << QStringLiteral("Stereo IN 1+2 → A.\nClick: make mono – keeps IN 2 → A (LIVE (mono))")
            << QString() << QString();
        QTest::newRow("right of a stereo pair keeps the left")
            << IemScene::stereoOn12 << qint64(1) << int(Style::dot) << int(BarSide::left)
            << int(BarSide::none) << CellAction::toMono(0, 4) << false
            << QStringLiteral("Stereo IN 1+2 → A.\nClick: make mono – keeps IN 1") << QString() << QString();
        QTest::newRow("planned stereo on an odd input")
            << IemScene::plannedStereo << qint64(5) << int(Style::empty) << int(BarSide::none)
            << int(BarSide::left) << CellAction::makeStereo(4, 7) << false
            << QStringLiteral("Click: stereo IN 5+6 → A (LIVE (stereo), plan)") << QString() << QString();
        QTest::newRow("planned stereo not possible")
            << IemScene::plannedBlocked << qint64(5) << int(Style::empty) << int(BarSide::none)
            << int(BarSide::left) << CellAction::makeStereo(4, 7) << false
            << QStringLiteral("Click: stereo IN 5+6") << QString()
            << QStringLiteral("The planned stereo is not possible: ");
        QTest::newRow("join on the same RF channel")
            << IemScene::joinSameRF << qint64(4) << int(Style::empty) << int(BarSide::none)
            << int(BarSide::none) << CellAction::route(4, 3) << false
            << QStringLiteral("Click: IN 5 → A (LIVE Link Density (mono), together with: B)")
            << QStringLiteral("\nThe device's current IEM is removed.") << QString();
        QTest::newRow("join on another RF channel asks")
            << IemScene::joinOtherRF << qint64(4) << int(Style::empty) << int(BarSide::none)
            << int(BarSide::none) << CellAction::moveAndJoin(4, 4, 1) << true
            << QStringLiteral(
                   "The IN 5 link is on RF2, A is on RF1 – an input can only be on one RF Channel\n"
                   "Click: move A to RF 2 and add it as a listener of IN 5 (asks first).")
            << QString() << QString();
        QTest::newRow("no room for the MIC link there")
            << IemScene::joinOtherFull << qint64(4) << int(Style::empty) << int(BarSide::none)
            << int(BarSide::none) << CellAction::route(4, 4) << false
            << QStringLiteral("Click: IN 5 → A (LIVE (mono), together with: B)") << QString()
            << QStringLiteral(
                   "The IN 5 link is on RF2, A is on RF1 – an input can only be on one RF Channel\n"
                   "RF 2 has no room for the MIC link of A (needs 8, 0 free).");
        QTest::newRow("stereo refused falls back to join with a note")
            << IemScene::stereoRefused << qint64(1) << int(Style::empty) << int(BarSide::none)
            << int(BarSide::none) << CellAction::route(1, 4) << false
            << QStringLiteral("Click: IN 2 → A (LIVE (mono), together with: B)") << QString() << QString();
        QTest::newRow("device without RF channel")
            << IemScene::noRF << qint64(0) << int(Style::empty) << int(BarSide::none) << int(BarSide::none)
            << CellAction::route(0, 4) << false << QStringLiteral("Click: IN 1 → A (LIVE (mono))")
            << QString() << QStringLiteral("A: no RF Channel");
        QTest::newRow("full RF channel")
            << IemScene::fullRF << qint64(0) << int(Style::empty) << int(BarSide::none) << int(BarSide::none)
            << CellAction::route(0, 4) << false << QStringLiteral("Click: IN 1 → A (LIVE (mono))")
            << QString() << QStringLiteral("No room on RF1: needs 8, 0 free");
    }
    void cellPlanFollowsTheRules()
    {
        QFETCH(IemScene, scene);
        QFETCH(qint64, input);
        const IemSetup s = iemScene(scene);
        const CellPlan plan = iemPlanFor(s, input);
        QTEST(int(plan.style), "style");
        QTEST(int(plan.bar), "bar");
        QTEST(int(plan.previewBar), "preview");
        QTEST(plan.action, "action");
        QTEST(plan.dim, "dim");
        QFETCH(QString, helpStart);
        QFETCH(QString, helpEnd);
        QVERIFY2(plan.help.startsWith(helpStart), qPrintable(plan.help));
        QVERIFY2(plan.help.endsWith(helpEnd), qPrintable(plan.help));
        QFETCH(QString, blocked);
        if (blocked.isEmpty())
            QVERIFY2(!plan.blocked, qPrintable(plan.blocked.value_or(QString())));
        else
            QVERIFY2(plan.blocked && plan.blocked->startsWith(blocked),
                     qPrintable(plan.blocked.value_or("-")));
    }

    void stereoRefusalIsNotedAndReadOnlyBlocksTheRest()
    {
        const IemSetup s = iemScene(IemScene::stereoRefused);
        QVERIFY(iemPlanFor(s, 1).help.contains(QStringLiteral("\nStereo not possible: ")));
        // The read-only reason refuses cells without a refusal of their own.
        QCOMPARE(iemPlanFor(s, 5, QStringLiteral("locked")).blocked,
                 std::optional<QString>(QStringLiteral("locked")));
        const IemSetup noRF = iemScene(IemScene::noRF);
        QCOMPARE(iemPlanFor(noRF, 0, QStringLiteral("locked")).blocked,
                 std::optional<QString>(QStringLiteral("A: no RF Channel")));

        setTestLanguage("et");
        QVERIFY(iemPlanFor(iemScene(IemScene::joinOtherRF), 4)
                    .help.startsWith(QStringLiteral(
                        "IN 5 link on RF2, A on RF1 – sisend saab olla ainult ühel RF Channelil")));
    }

    void altClickMovesMonoOnlyWhenStereoIsOffered()
    {
        const IemSetup s = iemScene(IemScene::monoOn3);
        const IEMRoutingState state = IEMRoutingState::make(s.records, std::nullopt, 3, 7);
        const MobileDevice a = *s.records.device(s.a);
        const QList<qint64> mine = IEMRouting::linkedInputIds(a, s.records.inputs);
        QCOMPARE(mine, (QList<qint64>{2}));
        const AudioPort in4 = *s.records.input(3);
        const CellAction offer = IEMRouting::cellPlan(state, a, in4, mine).action;
        QCOMPARE(IEMRouting::altClickAction(state, a, in4, mine, offer), CellAction::route(3, 3));
        const AudioPort in3 = *s.records.input(2);
        QCOMPARE(IEMRouting::altClickAction(state, a, in3, mine, CellAction::remove()), CellAction::remove());
    }

    void sourceCellsShowAndChooseTheInterface()
    {
        OfflineStoreKit kit(true);
        kit.put(QStringLiteral("/api/audio/inputs/2"), QStringLiteral("inputSource"), JSONValue("Madi1"));
        const qint64 a = kit.addDevice(QStringLiteral("SEK"), QStringLiteral("A"));
        QVERIFY(QCoro::waitFor(TestStore::writes(kit.store).inEar().routeInputToDevice(0, a, 7)));
        IEMRoutingState state = IEMRoutingState::of(kit.store, 4, 7);
        const AudioPort in3 = *state.records.input(2);
        const IEMRouting::SourceCell madi = IEMRouting::sourceCell(state, in3, 1);
        QVERIFY(madi.selected);
        QCOMPARE(madi.style, Style::faintDot);
        QCOMPARE(madi.help,
                 QStringLiteral("IN 3 source is MADI 1, but no SEK listens to it – click input 3 in an "
                                "SEK row below."));
        QVERIFY(!IEMRouting::sourceCell(state, in3, 0).selected);
        QCOMPARE(IEMRouting::sourceCell(state, in3, 0).help,
                 QStringLiteral("Click: IN 3 takes its audio from Dante."));
        QCOMPARE(IEMRouting::sourceCell(state, in3, 2).blocked,
                 std::optional<QString>(QStringLiteral("No MADI 2 card")));

        // Listened to: a full dot; a stereo pair names both channels.
        QVERIFY(QCoro::waitFor(TestStore::writes(kit.store).inEar().routeInputToDevice(
            2, kit.addDevice(QStringLiteral("SEK"), "B"), 4)));
        state = IEMRoutingState::of(kit.store, 4, 7);
        QCOMPARE(IEMRouting::sourceCell(state, *state.records.input(2), 1).style, Style::dot);
        QCOMPARE(IEMRouting::sourceCell(state, *state.records.input(2), 1).help,
                 QStringLiteral("IN 3 source is MADI 1."));
        QCOMPARE(IEMRouting::sourceCell(state, *state.records.input(1), 1).help,
                 QStringLiteral("Click: stereo IN 1+2 takes its audio from MADI 1 (both channels)."));
        state.readOnly = QStringLiteral("locked");
        QCOMPARE(IEMRouting::sourceCell(state, *state.records.input(1), 1).blocked,
                 std::optional<QString>(QStringLiteral("locked")));
        QVERIFY(!IEMRouting::sourceCell(state, *state.records.input(2), 1).blocked);
    }

    void groupsCollectListenersOfOneLink()
    {
        OfflineStoreKit kit(true);
        const qint64 a = kit.addDevice(QStringLiteral("SEK"), QStringLiteral("A"));
        const qint64 b = kit.addDevice(QStringLiteral("SEK"), QStringLiteral("B"));
        const qint64 c = kit.addDevice(QStringLiteral("SEK"), QStringLiteral("C"));
        const qint64 d = kit.addDevice(QStringLiteral("SEK"), QStringLiteral("D"));
        const qint64 lone = kit.addDevice(QStringLiteral("SEK"), QStringLiteral("Lone"));
        const qint64 skm = kit.addDevice(QStringLiteral("SKM"), QStringLiteral("Mic"));
        Q_UNUSED(skm);
        QVERIFY(QCoro::waitFor(TestStore::writes(kit.store).inEar().routeInputToDevice(2, a, 7)));
        QVERIFY(QCoro::waitFor(TestStore::writes(kit.store).inEar().routeInputToDevice(2, b, 7)));
        QVERIFY(QCoro::waitFor(TestStore::writes(kit.store).inEar().routeInputToDevice(4, c, 4)));
        QVERIFY(QCoro::waitFor(TestStore::writes(kit.store).inEar().routeInputToDevice(4, d, 4)));
        QVERIFY(QCoro::waitFor(TestStore::writes(kit.store).inEar().routeInputToDevice(8, lone, 4)));
        const IEMRoutingState state = IEMRoutingState::of(kit.store, 4, 7);
        const QHash<qint64, IEMRouting::IEMGroup> groups = IEMRouting::iemGroups(state);
        QCOMPARE(groups.size(), 2);
        const IEMRouting::IEMGroup stereo = groups.value(*StationLookups::device(kit.store, a)->iemLink());
        QCOMPARE(stereo.label, QStringLiteral("IN 3+4"));
        QCOMPARE(stereo.tip, QStringLiteral("IN 3+4 · LIVE (stereo) · RF 1\nListeners (2): A, B"));
        QCOMPARE(stereo.colorIndex, 0);
        const IEMRouting::IEMGroup mono = groups.value(*StationLookups::device(kit.store, c)->iemLink());
        QCOMPARE(mono.label, QStringLiteral("IN 5"));
        QCOMPARE(mono.devices, (QList<qint64>{c, d}));
        QCOMPARE(mono.colorIndex, 1);
        QVERIFY(!groups.contains(*StationLookups::device(kit.store, lone)->iemLink()));

        setTestLanguage("et");
        QCOMPARE(IEMRouting::iemGroups(state).value(stereo.link).tip,
                 QStringLiteral("IN 3+4 · LIVE (stereo) · RF 1\nKuulajad (2): A, B"));
    }

    void groupLinkIdsReadLikeNumbers_data()
    {
        QTest::addColumn<JSONValue>("value");
        QTest::addColumn<bool>("counts");
        QTest::newRow("text 5") << JSONValue("5") << true;
        QTest::newRow("4.5 rounds to 5") << JSONValue(4.5) << true;
        QTest::newRow("negative") << JSONValue(-5) << false;
        QTest::newRow("not a number") << JSONValue("five") << false;
    }
    void groupLinkIdsReadLikeNumbers()
    {
        QFETCH(JSONValue, value);
        QFETCH(bool, counts);
        RoutingRecords r = iemGroupRecords({{5, {4}}});
        r.devices << iemSek(9, QStringLiteral("Third"), value);
        const QHash<qint64, IEMRouting::IEMGroup> groups =
            IEMRouting::iemGroups(IEMRoutingState::make(r, std::nullopt, 4, 7));
        QCOMPARE(groups.value(5).devices.size(), counts ? 3 : 2);
        QCOMPARE(groups.value(5).tip.endsWith(QStringLiteral("Third")), counts);
    }

    void groupColoursFollowTheirOrder()
    {
        const auto colours = [](const RoutingRecords& r) {
            QHash<qint64, int> out;
            const QHash<qint64, IEMRouting::IEMGroup> groups =
                IEMRouting::iemGroups(IEMRoutingState::make(r, std::nullopt, 4, 7));
            for (auto it = groups.cbegin(); it != groups.cend(); ++it)
                out.insert(it.key(), it->colorIndex);
            return out;
        };
        // IN 1 blue, IN 9 green; a group on IN 4 takes green and pushes IN 9 to orange.
        QCOMPARE(colours(iemGroupRecords({{20, {8}}, {10, {0}}})), (QHash<qint64, int>{{10, 0}, {20, 1}}));
        QCOMPARE(colours(iemGroupRecords({{20, {8}}, {10, {0}}, {30, {3}}})),
                 (QHash<qint64, int>{{10, 0}, {30, 1}, {20, 2}}));
        // Links no input carries come last, by id, labelled with the id itself.
        const RoutingRecords loose = iemGroupRecords({{41, {}}, {40, {}}, {10, {6}}});
        QCOMPARE(colours(loose), (QHash<qint64, int>{{10, 0}, {40, 1}, {41, 2}}));
        QCOMPARE(IEMRouting::iemGroups(IEMRoutingState::make(loose, std::nullopt, 4, 7)).value(40).label,
                 QStringLiteral("L40"));
        // The thirteenth group is blue again.
        QList<std::pair<qint64, QList<qint64>>> many;
        for (qint64 i = 0; i < 13; ++i)
            many.append({100 + i, {i}});
        QCOMPARE(colours(iemGroupRecords(many)).value(112), 0);
    }

    void moveQuestionTexts()
    {
        const IEMRouting::PendingMoveJoin p{3, QStringLiteral("A"), 4, 4, 1};
        QCOMPARE(IEMRouting::moveTitle(p), QStringLiteral("Move A to RF 2?"));
        QVERIFY(IEMRouting::moveMessage(p).startsWith(
            QStringLiteral("A is moved to RF 2 and added as a listener of IN 5.")));
        QCOMPARE(IEMRouting::moveToast(p), QStringLiteral("A → RF 2, IN 5"));
        setTestLanguage("et");
        QCOMPARE(IEMRouting::moveTitle(p), QStringLiteral("Viia A RF 2 peale?"));
        QCOMPARE(IEMRouting::moveConfirmText(), QStringLiteral("Vii ja lisa"));
    }
};

QTEST_MAIN(TestIEMRouting)
#include "tst_iemrouting.moc"
