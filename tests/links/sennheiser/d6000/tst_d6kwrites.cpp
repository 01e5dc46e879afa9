/*
 * Checks what the setters send to a receiver, what they refuse, and how limits described by the
 * receiver change or stop a value. Tests call manager().writes() and read the kit's log of sent
 * texts; refusals are read from the last message and the toast. Accepted settings are followed by
 * a delayed poll, which shows up once the clock is moved. R1 and R2 start out linked while R3 is
 * selected without a link, which provides the unconnected case. The last test replaces the kit's
 * links and talks to a fake device over loopback.
 */
#include "fakes/FakeSSCDevice.h"
#include "foundation/families/OtherSystems.h"
#include "platform/UserDefaults.h"
#include "support/D6000TestKit.h"

#include <QTest>

namespace {

// Stands for one prepared setter call in run(). QTest calls a data function before init(), when no
// kit exists yet, so a row can carry just a choice of call and not make the call itself.
enum class D6KWriteOp : quint8 {
    name,
    carrier,
    bankChannel,
    mute,
    encryption,
    afOut,
    syncGain,
    syncLowCut,
    syncDisplay,
    syncIgnoreCable,
    deviceName,
    clock,
    booster,
    brightnessLow,
    brightnessHigh,
    networkStatic,
    networkAuto,
    danteAuto,
    danteManual,
};

JSONValue d6kParsed(const char* text)
{
    // Dereferenced unchecked: the text has to be valid JSON.
    return *JSONValue::parse(QByteArray(text));
}

} // namespace

class TestD6KWrites : public QObject
{
    Q_OBJECT

    std::unique_ptr<D6000TestKit> m_kit;

    D6000Manager& manager() { return m_kit->manager(); }
    D6KChannel rx(const QString& receiver, int index)
    {
        // The index counts from 1, as in the node names rx1 and rx2, while the list counts from 0.
        // The receiver must be known to the manager.
        return manager().state(receiver)->channels.at(index - 1);
    }
    /// The full polls sent to the receiver (each asks the clock).
    qsizetype polls(const QString& id) const
    {
        // A poll consists of several datagrams. Counting the one that asks for the clock gives one
        // hit per poll; a clock setter sends a number there and is not counted.
        return m_kit->sentTexts(id).filter(QStringLiteral("\"clock\":null")).size();
    }
    void describe(const QString& id, const QString& path, const JSONValue::Object& limit)
    {
        // Stores a limit as if the receiver had described it. The setters fall back to defaults
        // for paths that were not described.
        m_kit->describe(id, path, limit);
    }

    void run(D6KWriteOp op)
    {
        D6000Manager& m = manager();
        const QString r1 = QStringLiteral("R1");
        // There is no default label, so compilers that check switches over enums can point out an
        // enumerator left out here.
        switch (op) {
        // A blank, a tab and a no-break space surround the name, to cover more than plain blanks
        // in the trimming.
        case D6KWriteOp::name: m.writes().setName(rx(r1, 1), QStringLiteral(" \tVox 1\u00a0")); break;
        case D6KWriteOp::carrier: m.writes().setCarrier(rx(r1, 2), 606125); break;
        case D6KWriteOp::bankChannel: m.writes().setBankChannel(rx(r1, 1), QStringLiteral("U1"), 3); break;
        case D6KWriteOp::mute: m.writes().setMute(rx(r1, 1), true); break;
        case D6KWriteOp::encryption: m.writes().setEncryption(rx(r1, 2), false); break;
        case D6KWriteOp::afOut: m.writes().setAFOut(rx(r1, 2), -6); break;
        case D6KWriteOp::syncGain: m.writes().setSyncGain(rx(r1, 1), 12); break;
        case D6KWriteOp::syncLowCut: m.writes().setSyncLowCut(rx(r1, 1), 2); break;
        case D6KWriteOp::syncDisplay:
            m.writes().setSyncSetting(rx(r1, 2), QStringLiteral("display"), 1);
            break;
        case D6KWriteOp::syncIgnoreCable:
            m.writes().setSyncIgnored(rx(r1, 1), QStringLiteral("cable_emulation"), true);
            break;
        case D6KWriteOp::deviceName: m.writes().setDeviceName(r1, QStringLiteral("  Stage L ")); break;
        case D6KWriteOp::clock: m.writes().setClock({r1}, 2); break;
        case D6KWriteOp::booster: m.writes().setBooster({r1}, true); break;
        // This value and the next lie on either side of the range 0 to 100.
        case D6KWriteOp::brightnessLow: m.writes().setBrightness({r1}, -5); break;
        case D6KWriteOp::brightnessHigh: m.writes().setBrightness({r1}, 250); break;
        case D6KWriteOp::networkStatic:
            m.writes().setNetwork(r1, 2, QStringLiteral("10.0.0.9"), QStringLiteral("255.255.255.0"),
                                  QStringLiteral("10.0.0.1"));
            break;
        case D6KWriteOp::networkAuto:
            // Addresses are passed although the mode is automatic; they must not appear in what is
            // sent.
            m.writes().setNetwork(r1, 0, QStringLiteral("10.0.0.9"), QStringLiteral("255.255.255.0"),
                                  QStringLiteral("10.0.0.1"));
            break;
        case D6KWriteOp::danteAuto:
            m.writes().setDanteNetwork(r1, true, QStringLiteral("10.0.0.9"), QString(), QString());
            break;
        case D6KWriteOp::danteManual:
            m.writes().setDanteNetwork(r1, false, QString(), QString(), QString());
            break;
        }
    }

private Q_SLOTS:
    void init()
    {
        m_kit = std::make_unique<D6000TestKit>();
        // R3 is selected but gets no link below. Its channels exist, yet writes to it have to be
        // refused.
        m_kit->select({QStringLiteral("R1"), QStringLiteral("R2"), QStringLiteral("R3")});
        m_kit->link(QStringLiteral("R1"));
        m_kit->link(QStringLiteral("R2"));
        manager().handle(d6kParsed(R"({"device":{"name":"EM A"}})"), QStringLiteral("R1"));
        m_kit->clock().advance(D6000Manager::kFlushDelayMs);
        // Linking and the first answer may have sent messages of their own. They are cleared so
        // that tests can compare the whole log.
        m_kit->log->sent.clear();
    }
    void cleanup() { m_kit.reset(); }

    void settersSendOneTree_data()
    {
        QTest::addColumn<int>("op");
        QTest::addColumn<QString>("sent");
        QTest::addColumn<QString>("message");
        const auto row = [](const char* name, D6KWriteOp op, const char* sent, const char* message = "") {
            // Some messages contain an ellipsis and an arrow, so the literals have to be decoded
            // as UTF-8.
            QTest::newRow(name) << int(op) << QString::fromUtf8(sent) << QString::fromUtf8(message);
        };
        row("name trimmed", D6KWriteOp::name, R"({"rx1":{"name":"Vox 1"}})");
        row("carrier", D6KWriteOp::carrier, R"({"rx2":{"carrier":606125}})");
        // Bank and channel travel in one array, so the receiver gets them as one change.
        row("bank channel", D6KWriteOp::bankChannel, R"({"rx1":{"active_bank_channel":["U1",3]}})");
        row("mute", D6KWriteOp::mute, R"({"rx1":{"audio_mute":true}})");
        row("encryption", D6KWriteOp::encryption, R"({"rx2":{"encryption":false}})");
        // The output level is not part of the rx2 node: receiver channel 2 maps to out2 under
        // audio.
        row("AF output", D6KWriteOp::afOut, R"({"audio":{"out2":{"level_db":-6}}})");
        // Setting the gain clears its ignore flag in the same tree, as a flagged gain is left out
        // of the comparison with the transmitter. Keys are expected in alphabetical order, since
        // whole texts are compared.
        row("sync gain", D6KWriteOp::syncGain,
            R"({"rx1":{"sync_settings":{"gain":12,"ignore_gain":false}}})");
        row("sync low cut", D6KWriteOp::syncLowCut,
            R"({"rx1":{"sync_settings":{"ignore_low_cut_frequency":false,"low_cut_frequency":2}}})");
        // The general setter sends its one key and leaves the ignore flag as it is, unlike the
        // gain and low cut setters above.
        row("sync display", D6KWriteOp::syncDisplay, R"({"rx2":{"sync_settings":{"display":1}}})");
        row("sync ignore flag", D6KWriteOp::syncIgnoreCable,
            R"({"rx1":{"sync_settings":{"ignore_cable_emulation":true}}})");
        row("device name trimmed", D6KWriteOp::deviceName, R"({"device":{"name":"Stage L"}})");
        row("clock", D6KWriteOp::clock, R"({"sys":{"clock":2}})");
        row("booster", D6KWriteOp::booster, R"({"sys":{"booster":true}})");
        // Out of range values are clamped and sent, not refused: -5 becomes 0, and 250 in the next
        // row becomes 100.
        row("brightness -5", D6KWriteOp::brightnessLow, R"({"sys":{"brightness":0}})");
        row("brightness 250", D6KWriteOp::brightnessHigh, R"({"sys":{"brightness":100}})");
        // Mode 2 sends the three addresses with auto off. The message names the new address,
        // because the receiver may not be found under the old one afterwards.
        row("network static", D6KWriteOp::networkStatic,
            R"({"device":{"network":{"ipv4":{"auto":false,"mdns":false,"static_gateway":"10.0.0.1",)"
            R"("static_ipaddr":"10.0.0.9","static_netmask":"255.255.255.0"}}}})",
            "Network settings sent (10.0.0.9). If the receiver does not reappear, add it via Receivers… → "
            "IP or restore it on the front panel.");
        row("network auto", D6KWriteOp::networkAuto,
            R"({"device":{"network":{"ipv4":{"auto":true,"mdns":false}}}})",
            "Network settings sent (Auto). If the receiver disappears, the app finds it at its new address.");
        row("Dante auto", D6KWriteOp::danteAuto, R"({"device":{"network":{"ipv4_dante":{"auto":true}}}})");
        // The mode is the first entry of the array. Empty addresses keep their places as empty
        // strings, since the position tells which address is meant.
        row("Dante manual, empty texts", D6KWriteOp::danteManual,
            R"({"device":{"network":{"ipv4_dante":{"settings":["manual","","",""]}}}})");
    }
    void settersSendOneTree()
    {
        QFETCH(int, op);
        QFETCH(QString, sent);
        QFETCH(QString, message);
        run(D6KWriteOp(op));
        // The list has a single entry, so a setter that split its change into two messages would
        // fail here.
        QCOMPARE(m_kit->sentTexts(QStringLiteral("R1")), QStringList{sent});
        QCOMPARE(manager().lastMessage().value_or(QString()), message);
        // Each write is read back once, 0.4 s later.
        m_kit->clock().advance(D6KWrites::kRepollDelayMs - 1);
        // One millisecond before the delay ends nothing may have been asked; the next step reaches
        // it exactly.
        QCOMPARE(polls(QStringLiteral("R1")), 0);
        m_kit->clock().advance(1);
        QCOMPARE(polls(QStringLiteral("R1")), 1);
    }

    void gateRefuses_data()
    {
        QTest::addColumn<QString>("receiver");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<int>("access");
        QTest::addColumn<bool>("locked");
        QTest::addColumn<QString>("reason");
        const int online = int(SystemAccess::online);
        QTest::newRow("view only") << "R1" << true << int(SystemAccess::viewOnly) << false
                                   << "Digital 6000 is view only – choose Online to make changes";
        QTest::newRow("offline") << "R1" << true << int(SystemAccess::offline) << false
                                 << "Digital 6000 is offline – changes are not sent";
        // A family that is switched off is refused as offline, even though its access still says
        // online.
        QTest::newRow("family off") << "R1" << false << online << false
                                    << "Digital 6000 is offline – changes are not sent";
        QTest::newRow("locked") << "R1" << true << online << true << "This receiver is locked (view only)";
        // R3 passes the checks on family and lock and fails at the missing link.
        QTest::newRow("no link") << "R3" << true << online << false << "Receiver is not connected";
    }
    void gateRefuses()
    {
        QFETCH(QString, receiver);
        QFETCH(bool, enabled);
        QFETCH(int, access);
        QFETCH(bool, locked);
        QFETCH(QString, reason);
        D6000TestKit::setFamily(enabled, SystemAccess::Value(access));
        // The lock is set on R1 in each row, mostly to false, so a row differs from the next just
        // by its columns.
        manager().strips().setLocked(QStringLiteral("R1"), locked);
        const D6KChannel channel = manager().channel(receiver + QStringLiteral("/rx1")).value();
        manager().writes().setMute(channel, true);
        // The gate reports a refusal in two places, the last message and the toast. A frequency
        // that is not allowed appears in the first one only.
        QCOMPARE(manager().lastMessage(), std::optional(reason));
        QCOMPARE(D6000TestKit::toast(), reason);
        // A refused network change keeps its refusal: no confirmation follows.
        manager().writes().setNetwork(receiver, 0, QString(), QString(), QString());
        QCOMPARE(manager().lastMessage(), std::optional(reason));
        // Waits out the delay to show that a refused write is not followed by a poll either.
        m_kit->clock().advance(D6KWrites::kRepollDelayMs);
        QVERIFY(m_kit->log->sent.isEmpty());
    }

    void plannedReceiverGetsThePlanningToast()
    {
        const QString id = QStringLiteral("offline-0a0b0c0d");
        // The plan has to be known before the receiver is selected by its id.
        m_kit->planned.insert(id,
                              SessionDevice{id, id, QStringLiteral("Plan"), QStringLiteral("EM 6000"), {}});
        m_kit->select({id});
        manager().writes().setMute(manager().channel(id + QStringLiteral("/rx1")).value(), true);
        // A planned receiver has no link either, but gets advice on what can be done instead of
        // "not connected".
        QCOMPARE(D6000TestKit::toast(),
                 QStringLiteral("The receiver is not on the network – you can plan its name and frequency"));
        // Unlike the refusals of the gate, this one leaves the last message empty.
        QCOMPARE(manager().lastMessage(), std::nullopt);
        QVERIFY(m_kit->log->sent.isEmpty());
    }

    void clockOnlyWhenOnline()
    {
        D6000TestKit::setFamily(true, SystemAccess::viewOnly);
        // Outside online access the whole call is refused once, with a text about the clock,
        // instead of once for each receiver.
        manager().writes().setClock({QStringLiteral("R1"), QStringLiteral("R2"), QStringLiteral("R3")}, 3);
        const QString text = QStringLiteral("Choose Online for Digital 6000 to change the clock");
        QCOMPARE(manager().lastMessage(), std::optional(text));
        QCOMPARE(D6000TestKit::toast(), text);
        QVERIFY(m_kit->log->sent.isEmpty());
        // Online, each receiver goes through the gate on its own.
        D6000TestKit::setFamily(true, SystemAccess::online);
        // The receiver without a link comes first, to show that its refusal does not keep R2 from
        // getting the value.
        manager().writes().setClock({QStringLiteral("R3"), QStringLiteral("R2")}, 3);
        QCOMPARE(m_kit->sentTexts(QStringLiteral("R2")), QStringList{R"({"sys":{"clock":3}})"});
        // The refusal of R3 stays readable although the write to R2 succeeded after it.
        QCOMPARE(manager().lastMessage(), std::optional(QStringLiteral("Receiver is not connected")));
        // Nothing to send for a blank name or an empty list.
        manager().writes().setDeviceName(QStringLiteral("R1"), QStringLiteral(" \t "));
        manager().writes().setBrightness({}, 50);
        QVERIFY(m_kit->sentTexts(QStringLiteral("R1")).isEmpty());
    }

    void nameCutToTheReceiversLimit_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<double>("max");
        QTest::addColumn<int>("channel");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("sent");
        const QString forty = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcd");
        QTest::newRow("max 18") << "rx1/name" << 18.0 << 1 << forty << forty.left(18);
        // No limit is described for rx2, so the one of rx1 applies to it as well.
        QTest::newRow("rx2 takes rx1's limit") << "rx1/name" << 18.0 << 2 << forty << forty.left(18);
        // A maximum of 0 means no limit. Taken literally it would cut the name to nothing.
        QTest::newRow("max 0: whole") << "rx1/name" << 0.0 << 1 << forty << forty;
        QTest::newRow("no limit: whole") << "" << 0.0 << 1 << forty << forty;
        // A channel name may be emptied, so the empty text is sent. A blank device name, by
        // contrast, sends nothing.
        QTest::newRow("blanks only: empty") << "rx1/name" << 18.0 << 1 << " \t "
                                            << "";
        // The microphone sign takes two UTF-16 units. Cutting after three units would leave half
        // of it, so characters are counted: a, b and the sign make three and survive whole.
        QTest::newRow("no surrogate split")
            << "rx1/name" << 3.0 << 1 << QStringLiteral("ab\U0001F3A4cd") << QStringLiteral("ab\U0001F3A4");
    }
    void nameCutToTheReceiversLimit()
    {
        QFETCH(QString, path);
        QFETCH(double, max);
        QFETCH(int, channel);
        QFETCH(QString, name);
        QFETCH(QString, sent);
        if (!path.isEmpty())
            describe(QStringLiteral("R1"), path, {{"max", max}});
        manager().writes().setName(rx(QStringLiteral("R1"), channel), name);
        const QString node = QStringLiteral("rx") + QString::number(channel);
        // Demands exactly one message, also for the name that is empty after trimming.
        QCOMPARE(m_kit->log->sent.value(QStringLiteral("R1")).size(), 1);
        QCOMPARE(
            SSC::value({node, QStringLiteral("name")}, m_kit->log->sent.value(QStringLiteral("R1")).first()),
            std::optional(JSONValue(sent)));
    }

    void carrierLimits_data()
    {
        QTest::addColumn<JSONValue>("limit");
        QTest::addColumn<qint64>("kHz");
        QTest::addColumn<bool>("valid");
        // A null limit means that nothing is described and the defaults apply: 470100 to 713900
        // kHz in steps of 25.
        const JSONValue none;
        QTest::newRow("default top") << none << qint64(713900) << true;
        // On the 25 kHz grid, but above the default top, so the range alone refuses it.
        QTest::newRow("one step above the default top") << none << qint64(713925) << false;
        QTest::newRow("default bottom") << none << qint64(470100) << true;
        // 606110 divided by 25 leaves 10, so the grid refuses it although it lies within the
        // range.
        QTest::newRow("off the 25 kHz grid") << none << qint64(606110) << false;
        const JSONValue step50 = JSONValue::object({{"type", "int"}, {"inc", 50}});
        QTest::newRow("step 50, multiple of 50") << step50 << qint64(606100) << true;
        // 606125 would fit the default step, but a described step replaces it: divided by 50 it
        // leaves 25.
        QTest::newRow("step 50, odd multiple of 25") << step50 << qint64(606125) << false;
        // Step 0 must not reach a division. It acts like step 1, which the next row shows to give
        // the same result.
        QTest::newRow("step 0 takes any kHz")
            << JSONValue::object({{"type", "int"}, {"inc", 0}}) << qint64(606101) << true;
        QTest::newRow("step 1 takes any kHz")
            << JSONValue::object({{"type", "int"}, {"inc", 1}}) << qint64(606101) << true;
        // 600000 lies between the two bounds, yet it is refused: the check takes them as described
        // and does not swap them, while carrierRange returns them in order.
        const JSONValue swapped = JSONValue::object({{"min", 700000}, {"max", 500000}});
        QTest::newRow("swapped bounds admit nothing") << swapped << qint64(600000) << false;
        // No integer holds this maximum, so it is ignored and the default top 713900 applies,
        // which 713925 exceeds.
        QTest::newRow("absurd max falls back")
            << JSONValue::object({{"max", 1e300}}) << qint64(713925) << false;
    }
    void carrierLimits()
    {
        QFETCH(JSONValue, limit);
        QFETCH(qint64, kHz);
        QFETCH(bool, valid);
        if (limit.isObject())
            describe(QStringLiteral("R1"), QStringLiteral("rx1/carrier"), *limit.objectValue());
        // The second channel uses the first one's description.
        const D6KChannel second = rx(QStringLiteral("R1"), 2);
        // The question and the setter are checked against the same answer, so a value offered as
        // valid cannot be refused when it is sent.
        QCOMPARE(manager().writes().validCarrier(second, kHz), valid);
        manager().writes().setCarrier(second, kHz);
        QCOMPARE(m_kit->sentTexts(QStringLiteral("R1")).size(), valid ? 1 : 0);
        QCOMPARE(manager().lastMessage(),
                 valid ? std::nullopt
                       : std::optional(QStringLiteral("Frequency is outside the allowed range or step")));
        // A wrong frequency is told in the last message alone; no toast appears for it.
        QCOMPARE(D6000TestKit::toast(), QString());
    }

    void carrierRangeOrdersTheBounds()
    {
        // Bounds in the wrong order and a step below 1, to show that the caller gets a range it
        // can use: 500000 to 700000 in steps of 1.
        describe(QStringLiteral("R1"), QStringLiteral("rx2/carrier"),
                 {{"min", 700000}, {"max", 500000}, {"inc", 0.5}});
        const D6000Manager::CarrierRange range =
            manager().writes().carrierRange(QStringLiteral("R1"), QStringLiteral("rx2"));
        QCOMPARE(range.lowKHz, 500000);
        QCOMPARE(range.highKHz, 700000);
        QCOMPARE(range.stepKHz, 1);
        // The description belongs to R1. R2 has none, so its range is made of the defaults.
        const D6000Manager::CarrierRange defaults =
            manager().writes().carrierRange(QStringLiteral("R2"), QStringLiteral("rx1"));
        QCOMPARE(defaults.lowKHz, 470100);
        QCOMPARE(defaults.highKHz, 713900);
        QCOMPARE(defaults.stepKHz, 25);
    }

    void writesAreNeverCoalesced()
    {
        const D6KChannel channel = rx(QStringLiteral("R1"), 1);
        manager().writes().setMute(channel, true);
        m_kit->clock().advance(100);
        manager().writes().setMute(channel, false);
        QCOMPARE(m_kit->sentTexts(QStringLiteral("R1")).size(), 2);
        // This is 400 ms after the first write and 300 ms after the second, so just the first poll
        // is due. The second follows 100 ms later; a second write neither replaces nor delays the
        // first poll.
        m_kit->clock().advance(300);
        QCOMPARE(polls(QStringLiteral("R1")), 1);
        m_kit->clock().advance(100);
        QCOMPARE(polls(QStringLiteral("R1")), 2);

        // A link gone within the 0.4 s gets no poll.
        manager().writes().setMute(rx(QStringLiteral("R2"), 1), true);
        // Deselecting closes the link while the poll is still waiting, so the write remains the
        // only message.
        manager().setSelected(QStringLiteral("R2"), false);
        m_kit->clock().advance(D6KWrites::kRepollDelayMs);
        QCOMPARE(m_kit->sentTexts(QStringLiteral("R2")), QStringList{R"({"rx1":{"audio_mute":true}})"});
    }

    void identifyAndWalkTestPassTheGate()
    {
        const D6KChannel channel = rx(QStringLiteral("R1"), 2);
        D6000TestKit::setFamily(true, SystemAccess::viewOnly);
        // Identify changes no setting and is let through in view only.
        manager().writes().identify(channel);
        QCOMPARE(m_kit->sentTexts(QStringLiteral("R1")), QStringList{R"({"rx2":{"identify":null}})"});
        const JSONValue start = d6kParsed(R"({"rx2":{"walktest":{"start":true}}})");
        // With true as last argument the message has to pass the gate, and view only refuses it.
        // With false, as in the next call, a link is enough. The reason is returned to the caller
        // and not put in the last message.
        QCOMPARE(manager().writes().sendWalkTest(QStringLiteral("R1"), start, true),
                 std::optional(QStringLiteral("Digital 6000 is view only – choose Online to make changes")));
        QCOMPARE(manager().writes().sendWalkTest(QStringLiteral("R1"), start, false), std::nullopt);
        QCOMPARE(manager().writes().sendWalkTest(QStringLiteral("R3"), start, false),
                 std::optional(QStringLiteral("Receiver is not connected")));
        m_kit->clock().advance(D6KWrites::kRepollDelayMs);
        QCOMPARE(m_kit->sentTexts(QStringLiteral("R1")).size(), 2); // no poll follows either
        QCOMPARE(manager().lastMessage(), std::nullopt);

        // Offline stops even the calls that bypass the gate. The reason is then the missing
        // connection, not the access, and the count below stays at two.
        D6000TestKit::setFamily(true, SystemAccess::offline);
        manager().writes().identify(channel);
        QCOMPARE(manager().writes().sendWalkTest(QStringLiteral("R1"), start, false),
                 std::optional(QStringLiteral("Receiver is not connected")));
        QCOMPARE(m_kit->sentTexts(QStringLiteral("R1")).size(), 2);
    }

    // What the rack order asks of the family: each receiver once in strip
    // order, its first channel made to blink, its channels, the order stored.
    void rackOrderReachesTheReceivers()
    {
        D6000Manager& m = manager();
        // Names a single channel. Its receiver moves to the front, and the others follow in their
        // previous order.
        m.strips().setChannelOrder({QStringLiteral("R2/rx2")});
        const QList<FamilyDevice> receivers = m.strips().rackReceivers();
        QStringList ids;
        for (const FamilyDevice& receiver : receivers)
            ids.append(receiver.id);
        QCOMPARE(ids, (QStringList{"R2", "R1", "R3"}));
        // The name comes from the answer that init() fed in for R1, as does the time it was last
        // seen.
        QCOMPARE(receivers.at(1).name, QStringLiteral("EM A"));
        QCOMPARE(receivers.at(1).model, QStringLiteral("EM 6000"));
        QVERIFY(receivers.at(1).lastSeen.has_value());

        m.strips().identifyReceiver(QStringLiteral("R1"));
        // An unknown receiver is passed over without a message, and asking for its channels gives
        // an empty list.
        m.strips().identifyReceiver(QStringLiteral("R9"));
        QCOMPARE(m_kit->sentTexts(QStringLiteral("R1")), QStringList{R"({"rx1":{"identify":null}})"});
        // Channels are listed in the receiver's own order, although the strip order has rx2 ahead
        // of rx1.
        QCOMPARE(m.strips().rackChannelIds(QStringLiteral("R2")), (QStringList{"R2/rx1", "R2/rx2"}));
        QVERIFY(m.strips().rackChannelIds(QStringLiteral("R9")).isEmpty());

        m.strips().setRackOrder({QStringLiteral("R1/rx2"), QStringLiteral("R1/rx1")});
        const QVariantList stored =
            UserDefaults::standard().array(D6000Manager::kOrderKey).value_or(QVariantList{});
        // The given channels go to the front and what was stored before stays behind them: R2/rx2
        // comes third. The entries after that are not checked.
        QCOMPARE(stored.mid(0, 3), (QVariantList{"R1/rx2", "R1/rx1", "R2/rx2"}));
    }

    void applyCommonSendsOnlyDifferences()
    {
        // Prepares one difference per channel: output 1 already stands at -6 dB and rx2 is already
        // muted.
        manager().handle(d6kParsed(R"({"audio":{"out1":{"level_db":-6}},"rx2":{"audio_mute":true}})"),
                         QStringLiteral("R1"));
        m_kit->clock().advance(D6000Manager::kFlushDelayMs);
        m_kit->log->sent.clear();
        D6KCommonValues values;
        values.afOutDb = -6;
        // The third id belongs to no receiver, like a selection that outlived its channel. It must
        // be skipped without disturbing the other two.
        const QSet<QString> both{QStringLiteral("R1/rx1"), QStringLiteral("R1/rx2"),
                                 QStringLiteral("gone/rx1")};
        // Output 1 already has the wanted level, so a single message for output 2 remains.
        manager().writes().applyCommon(values, both);
        QCOMPARE(m_kit->sentTexts(QStringLiteral("R1")),
                 QStringList{R"({"audio":{"out2":{"level_db":-6}}})"});
        m_kit->log->sent.clear();
        // Starts from empty values again, as a level left in here would be applied a second time.
        values = {};
        values.mute = true;
        values.syncGain = 3;
        manager().writes().applyCommon(values, both);
        // rx2 is already muted, so one mute goes to rx1, while both channels get the gain. The set
        // has no order of its own, yet rx1 is expected before rx2, and the mute before the gain.
        QCOMPARE(m_kit->sentTexts(QStringLiteral("R1")),
                 (QStringList{R"({"rx1":{"audio_mute":true}})",
                              R"({"rx1":{"sync_settings":{"gain":3,"ignore_gain":false}}})",
                              R"({"rx2":{"sync_settings":{"gain":3,"ignore_gain":false}}})"}));
    }

    void extraSyncWritesStageOneNotice()
    {
        manager().writes().setSyncSetting(rx(QStringLiteral("R1"), 1), QStringLiteral("auto_lock"), 0);
        // Switching an ignore flag sends the flag alone, without a gain value.
        manager().writes().setSyncIgnored(rx(QStringLiteral("R1"), 2), QStringLiteral("gain"), false);
        QCOMPARE(m_kit->sentTexts(QStringLiteral("R1")),
                 (QStringList{R"({"rx1":{"sync_settings":{"auto_lock":0}}})",
                              R"({"rx2":{"sync_settings":{"ignore_gain":false}}})"}));
        QVERIFY(D6000TestKit::toast().startsWith(u"Transmitter setting stored on the receiver"));
        // A locked receiver hears nothing and shows its refusal, not the notice.
        m_kit->clock().advance(D6KWrites::kSyncNoticeMs + 1);
        m_kit->log->sent.clear();
        manager().strips().setLocked(QStringLiteral("R1"), true);
        manager().writes().setSyncSetting(rx(QStringLiteral("R1"), 1), QStringLiteral("display"), 1);
        QVERIFY(m_kit->log->sent.isEmpty());
        QCOMPARE(D6000TestKit::toast(), QStringLiteral("This receiver is locked (view only)"));
    }

    void pollOnRequest()
    {
        manager().writes().requestPoll(QStringLiteral("R3"));
        QVERIFY(m_kit->log->sent.isEmpty());
        manager().writes().requestPoll(QStringLiteral("R1"));
        // A requested poll goes out at once, without the delay that follows a write.
        QCOMPARE(polls(QStringLiteral("R1")), 1);
    }

    void clockOptions_data()
    {
        QTest::addColumn<JSONValue>("limit");
        QTest::addColumn<QList<qint64>>("values");
        QTest::addColumn<QStringList>("labels");
        // These values and labels are used whenever a description yields no usable option.
        const QList<qint64> fixed{1, 2, 3, 4};
        const QStringList fixedLabels{"Internal 48 kHz", "Internal 96 kHz", "External", "Internal MAN"};
        QTest::newRow("none described") << JSONValue() << fixed << fixedLabels;
        QTest::newRow("empty options") << d6kParsed(R"({"options":[]})") << fixed << fixedLabels;
        // A truth value, a word and null are no numbers. With nothing left after dropping them,
        // the fixed list returns instead of an empty one.
        QTest::newRow("no usable value")
            << d6kParsed(R"({"options":[true,"x",null]})") << fixed << fixedLabels;
        // The text "3" is read as 3 and the truth value is dropped. The two descriptions go to the
        // first two kept values, and 3 takes its built-in label.
        QTest::newRow("descriptions by position among the kept")
            << d6kParsed(R"({"options":[1,2,"3",true],"option_desc":["Int 48","Int 96"]})")
            << QList<qint64>{1, 2, 3} << QStringList{"Int 48", "Int 96", "External"};
        // Blank descriptions count as missing: 2 falls back to its built-in label, and 5, which
        // has none, is shown as its number.
        QTest::newRow("blank descriptions as undescribed")
            << d6kParsed(R"({"options":[1,2,5],"option_desc":["ab",""," "]})") << QList<qint64>{1, 2, 5}
            << QStringList{"ab", "Internal 96 kHz", "5"};
        QTest::newRow("unknown value by its number")
            << d6kParsed(R"({"options":[5]})") << QList<qint64>{5} << QStringList{"5"};
        // 2.5 is rounded to 3, which then takes the label of 3. 1e300 fits no integer and is
        // dropped.
        QTest::newRow("halves away from zero")
            << d6kParsed(R"({"options":[2.5,1e300]})") << QList<qint64>{3} << QStringList{"External"};
    }
    void clockOptions()
    {
        QFETCH(JSONValue, limit);
        QFETCH(QList<qint64>, values);
        QFETCH(QStringList, labels);
        if (limit.isObject())
            describe(QStringLiteral("R1"), QStringLiteral("sys/clock"), *limit.objectValue());
        QList<qint64> gotValues;
        QStringList gotLabels;
        for (const D6000Manager::ClockOption& option :
             manager().writes().clockOptions(QStringLiteral("R1"))) {
            gotValues.append(option.value);
            gotLabels.append(option.label);
        }
        QCOMPARE(gotValues, values);
        QCOMPARE(gotLabels, labels);
    }

    void writeEndToEndOverLoopback()
    {
        FakeSSCDevice device;
        device.setValue(QStringLiteral("rx1/audio_mute"), false);
        // Removes the kit's factory, so the link opened next is a real one and its messages reach
        // the fake device instead of the log.
        manager().setLinkFactory(nullptr);
        manager().openLink(QStringLiteral("R9"), device.endpoint());
        // Feeds in an answer by hand, so that the receiver is known and has channels before the
        // device itself has said anything.
        manager().handle(d6kParsed(R"({"device":{"name":"EM Z"}})"), QStringLiteral("R9"));
        manager().writes().setMute(manager().state(QStringLiteral("R9"))->channels.first(), true);
        // The datagram travels over a real socket, so the test has to run the event loop until it
        // arrives.
        QTRY_COMPARE(device.requests().size(), 1);
        QCOMPARE(device.requests().first(), QByteArray(R"({"rx1":{"audio_mute":true}})"));
        QCOMPARE(device.storedValue(QStringLiteral("rx1/audio_mute")), std::optional(JSONValue(true)));
        // The delay runs on the kit's clock and has to be moved by hand, while the replies after
        // it arrive in real time.
        m_kit->clock().advance(D6KWrites::kRepollDelayMs);
        // The poll follows, one datagram per branch, and brings the value back.
        QTRY_VERIFY(device.requests().size() > 1);
        // This value comes from the device's reply to the poll and so closes the circle from
        // setter to device and back to the channel.
        QTRY_COMPARE(manager().state(QStringLiteral("R9"))->channels.first().mute, std::optional(true));
    }
};

QTEST_MAIN(TestD6KWrites)
#include "tst_d6kwrites.moc"
