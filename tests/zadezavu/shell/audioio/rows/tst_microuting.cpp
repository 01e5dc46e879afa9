// The MIC rows' rules over plain routing records: the mode a MIC link gets,
// why a cell is blocked, the occupied text, the tooltips, and the device and
// interface cells with their drag rule.

#include "platform/UserDefaults.h"
#include "support/TestLanguage.h"
#include "support/TestProfile.h"
#include "zadezavu/shell/audioio/rows/MICRouting.h"

#include <QTest>

namespace {

MobileDevice micDevice(qint64 id, const QString& name, std::optional<qint64> rf, std::optional<qint64> link,
                       const QString& serial = {})
{
    JSONValue::Object o{{QStringLiteral("type"), JSONValue(QStringLiteral("SKM"))},
                        {QStringLiteral("name"), JSONValue(name)}};
    if (rf)
        o.insert(QStringLiteral("rfChannelId"), JSONValue(*rf));
    if (link)
        o.insert(QStringLiteral("micAudiolinkId"), JSONValue(*link));
    if (!serial.isEmpty())
        o.insert(QStringLiteral("serial"), JSONValue(serial));
    return MobileDevice{id, JSONValue(o)};
}

AudioPort micOutput(qint64 id, const JSONValue& link = JSONValue(), JSONValue::Object more = {})
{
    if (!link.isNull())
        more.insert(QStringLiteral("micAudiolinkId"), link);
    return AudioPort{id, JSONValue(more)};
}

AudioLink micLinkRecord(qint64 id, qint64 mode, qint64 rf)
{
    return AudioLink{id, JSONValue(JSONValue::Object{{QStringLiteral("modeId"), JSONValue(mode)},
                                                     {QStringLiteral("rfChannelId"), JSONValue(rf)}})};
}

/// Vox (link 0, on output 1), Spare (no link, RF 2), Ghost (no RF), six
/// outputs; RF 2 has 122 slots taken, so 6 are free.
RoutingRecords micRecords()
{
    RoutingRecords r;
    r.devices = {micDevice(1, QStringLiteral("Vox"), 0, 0), micDevice(2, QStringLiteral("Spare"), 1, {}),
                 micDevice(3, QStringLiteral("Ghost"), {}, {})};
    r.outputs = {micOutput(0),
                 micOutput(1, JSONValue(0)),
                 micOutput(2, JSONValue(9)),
                 micOutput(3, JSONValue(-1)),
                 micOutput(4),
                 micOutput(5)};
    r.links = {micLinkRecord(0, 3, 0)};
    // 15 × 8 + 2 = 122 slots on RF 2.
    for (qint64 i = 0; i < 15; ++i)
        r.links << micLinkRecord(100 + i, 4, 1);
    r.links << micLinkRecord(200, 2, 1) << micLinkRecord(201, 2, 1);
    return r;
}

} // namespace

class TestMICRouting : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestProfile> m_profile;

private Q_SLOTS:
    void init()
    {
        m_profile = std::make_unique<TestProfile>();
        setTestLanguage("en");
    }
    void cleanup() { m_profile.reset(); }

    void modeForLinkPlanOrDefault_data()
    {
        QTest::addColumn<bool>("linked");
        QTest::addColumn<std::optional<qint64>>("planned");
        QTest::addColumn<qint64>("mode");
        QTest::newRow("the link's mode wins over a plan") << true << std::optional<qint64>(10) << qint64(3);
        QTest::newRow("a planned MIC mode") << false << std::optional<qint64>(10) << qint64(10);
        QTest::newRow("a planned IEM-only mode is ignored") << false << std::optional<qint64>(7) << qint64(5);
        QTest::newRow("an empty mode is ignored") << false << std::optional<qint64>(1001) << qint64(5);
        QTest::newRow("no plan") << false << std::optional<qint64>() << qint64(5);
    }
    void modeForLinkPlanOrDefault()
    {
        QFETCH(bool, linked);
        QFETCH(std::optional<qint64>, planned);
        QFETCH(qint64, mode);
        RoutingRecords records = micRecords();
        const MobileDevice device =
            micDevice(7, QStringLiteral("Plan"), 0, linked ? std::optional<qint64>(0) : std::nullopt,
                      QStringLiteral("S7"));
        records.devices << device;
        if (planned)
            UserDefaults::standard().set(QStringLiteral("plan.mode.S7"), *planned);
        const MICRoutingState state = MICRoutingState::make(records, std::nullopt, 5);
        QCOMPARE(MICRouting::modeFor(state, device), mode);
    }

    void blockedTexts_data()
    {
        QTest::addColumn<QByteArray>("language");
        QTest::addColumn<qint64>("device");
        QTest::addColumn<qint64>("output");
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<QString>("blocked"); // "" for none
        QTest::newRow("no RF channel")
            << QByteArray("en") << qint64(3) << qint64(0) << false << QStringLiteral("Ghost: no RF Channel");
        QTest::newRow("no room") << QByteArray("en") << qint64(2) << qint64(0) << false
                                 << QStringLiteral("No room on RF2: needs 8, 6 free");
        QTest::newRow("no room, Estonian") << QByteArray("et") << qint64(2) << qint64(0) << false
                                           << QStringLiteral("RF2 mahtu pole: vaja 8, vaba 6");
        QTest::newRow("own link reused") << QByteArray("en") << qint64(1) << qint64(0) << false << QString();
        QTest::newRow("routed stays clickable")
            << QByteArray("en") << qint64(1) << qint64(1) << false << QString();
        QTest::newRow("output of another device")
            << QByteArray("en") << qint64(2) << qint64(1) << false
            << QStringLiteral("Output 2 is used by Vox – remove it there first (click its dot).");
        QTest::newRow("output of a link nobody lists")
            << QByteArray("en") << qint64(1) << qint64(2) << false
            << QStringLiteral("Output 3 is used by another link – remove it there first (click its dot).");
        QTest::newRow("output of a link nobody lists, Estonian")
            << QByteArray("et") << qint64(1) << qint64(2) << false
            << QStringLiteral("Väljund 3 on teise lingi käes – eemalda see enne sealt (klõps tema täpil).");
        QTest::newRow("-1 is no link") << QByteArray("en") << qint64(1) << qint64(3) << false << QString();
        QTest::newRow("read-only") << QByteArray("en") << qint64(1) << qint64(1) << true
                                   << QStringLiteral("Locked");
    }
    void blockedTexts()
    {
        QFETCH(QByteArray, language);
        QFETCH(qint64, device);
        QFETCH(qint64, output);
        QFETCH(bool, readOnly);
        QFETCH(QString, blocked);
        setTestLanguage(language.constData());
        const RoutingRecords records = micRecords();
        const MICRoutingState state = MICRoutingState::make(
            records, readOnly ? std::optional<QString>(QStringLiteral("Locked")) : std::nullopt, 4);
        const MICRouting::DeviceCell cell =
            MICRouting::deviceCell(state, *records.device(device), *records.output(output), std::nullopt);
        QCOMPARE(cell.blocked.value_or(QString()), blocked);
    }

    void cellLooksHelpAndDrag()
    {
        RoutingRecords records = micRecords();
        records.links[1] = micLinkRecord(100, 1001, 1); // room on RF 2 again
        const MICRoutingState state = MICRoutingState::make(records, std::nullopt, 4);
        const MobileDevice vox = *records.device(1);
        const MobileDevice spare = *records.device(2);

        const MICRouting::DeviceCell routed =
            MICRouting::deviceCell(state, vox, *records.output(1), std::nullopt);
        QCOMPARE(routed.style, MatrixCell::Style::dot);
        QCOMPARE(routed.help, QStringLiteral("Click: remove the connection Vox → output 2"));
        QVERIFY(!routed.canDrag);

        const MICRouting::DeviceCell free =
            MICRouting::deviceCell(state, spare, *records.output(4), std::nullopt);
        QCOMPARE(free.help, QStringLiteral("Click: Spare → output 5 (LIVE)"));
        QVERIFY(free.canDrag && !free.blocked);

        // Occupied: a click is refused, a drag may start.
        const MICRouting::DeviceCell held =
            MICRouting::deviceCell(state, spare, *records.output(1), std::nullopt);
        QVERIFY(held.blocked && held.canDrag);
        // Without an RF channel neither.
        const MICRouting::DeviceCell ghost =
            MICRouting::deviceCell(state, *records.device(3), *records.output(1), std::nullopt);
        QVERIFY(ghost.blocked->contains(QStringLiteral("used by Vox")));
        QVERIFY(!ghost.canDrag);

        // A chain marks its cells: faint on a free output, a replacing dot on a held one.
        const MICChainMap chain{{2, 1}, {3, 4}};
        QCOMPARE(MICRouting::deviceCell(state, spare, *records.output(1), chain).style,
                 MatrixCell::Style::replaceDot);
        QCOMPARE(MICRouting::deviceCell(state, *records.device(3), *records.output(4), chain).style,
                 MatrixCell::Style::faintDot);
        QCOMPARE(MICRouting::deviceCell(state, spare, *records.output(4), chain).style,
                 MatrixCell::Style::empty);

        // Read-only: every cell blocked with the reason, no chain can start.
        const MICRoutingState locked = MICRoutingState::make(records, QStringLiteral("Locked"), 4);
        const MICRouting::DeviceCell lockedFree =
            MICRouting::deviceCell(locked, spare, *records.output(4), std::nullopt);
        QCOMPARE(lockedFree.blocked, std::optional<QString>(QStringLiteral("Locked")));
        QVERIFY(!lockedFree.canDrag);
        QCOMPARE(MICRouting::interfaceCell(locked, *records.output(0), 0).blocked,
                 std::optional<QString>(QStringLiteral("Locked")));
    }

    void interfaceCells_data()
    {
        QTest::addColumn<QString>("value"); // "" for missing
        QTest::addColumn<bool>("linked");
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("present");
        QTest::addColumn<int>("style");
        QTest::addColumn<QString>("blocked");
        QTest::addColumn<QString>("help");
        QTest::newRow("on without MIC")
            << "On" << false << 0 << true << int(MatrixCell::Style::faintDot) << QString()
            << QStringLiteral("Output 5 → Dante is on, but no MIC is routed to the output. Click: turn off.");
        QTest::newRow("on with MIC") << "On" << true << 0 << true << int(MatrixCell::Style::dot) << QString()
                                     << QStringLiteral("Output 5 → Dante is on. Click: turn off.");
        QTest::newRow("Talk is off") << "Talk" << true << 1 << true << int(MatrixCell::Style::empty)
                                     << QString() << QStringLiteral("Click: output 5 → MADI 1");
        QTest::newRow("off without a card")
            << "Off" << true << 2 << false << int(MatrixCell::Style::empty)
            << QStringLiteral("No MADI 2 card") << QStringLiteral("Click: output 5 → MADI 2");
        QTest::newRow("on without a card can go off")
            << "On" << true << 2 << false << int(MatrixCell::Style::dot) << QString()
            << QStringLiteral("Output 5 → MADI 2 is on. Click: turn off.");
    }
    void interfaceCells()
    {
        QFETCH(QString, value);
        QFETCH(bool, linked);
        QFETCH(int, index);
        QFETCH(bool, present);
        QFETCH(int, style);
        QFETCH(QString, blocked);
        QFETCH(QString, help);
        JSONValue::Object more;
        if (!value.isEmpty())
            more.insert(MICRouting::interfaces()[size_t(index)].key, JSONValue(value));
        RoutingRecords records = micRecords();
        records.outputs[4] = micOutput(4, linked ? JSONValue(QStringLiteral("0")) : JSONValue(-1), more);
        std::array<bool, 3> cards{true, true, true};
        cards[size_t(index)] = present;
        const MICRoutingState state = MICRoutingState::make(records, std::nullopt, 4, cards);
        const MICRouting::InterfaceCell cell = MICRouting::interfaceCell(state, records.outputs[4], index);
        QCOMPARE(int(cell.style), style);
        QCOMPARE(cell.blocked.value_or(QString()), blocked);
        QCOMPARE(cell.help, help);
    }
};

QTEST_MAIN(TestMICRouting)
#include "tst_microuting.moc"
