#include "fakes/FakeShureDevice.h"
#include "foundation/families/OtherSystems.h"
#include "foundation/families/SystemAccess.h"
#include "links/shure/common/PSMCommand.h"
#include "links/shure/common/ShureLineEngine.h"
#include "platform/SharedInstance.h"
#include "support/LoopbackQuiet.h"
#include "support/ManualClock.h"
#include "support/RefusingPort.h"
#include "support/TestLanguage.h"
#include "support/TestProfile.h"

#include <QTcpServer>
#include <QTest>
#include <map>
#include <optional>

Q_DECLARE_METATYPE(SystemAccess::Value)
Q_DECLARE_METATYPE(PSMCommandKind)

namespace {

/// What the line test family keeps of one device.
struct LineTestRecord
{
    QStringList messages;
    QStringList drops; ///< "silence", or "failed: <text>"
    int readies = 0;

    friend bool operator==(const LineTestRecord&, const LineTestRecord&) = default;
};

using LineTestUnit = ShureLineDevice<LineTestRecord>;

/// A Shure family as small as the engine allows: its devices at the hosts
/// given, one poll request, the meter rate on channel 1, and a record of
/// everything the engine told it.
class LineTestFamily final : public ShureLineFamily
{
public:
    static constexpr qint64 kPollMs = 5000;

    explicit LineTestFamily(const QStringList& hosts)
    {
        LinkTimings timings;
        timings.silenceMs = 20000;
        timings.silenceFrom = LinkTimings::SilenceFrom::ready;
        timings.backoffMs = {2000, 4000, 8000, 16000, 30000};
        engine = std::make_unique<ShureLineEngine>(
            ShureLineEngine::Setup{OtherSystemKind::ulxd, QStringLiteral("Line test"), 0, timings, kPollMs,
                                   PublishPace::window(120), 50, 5000, 30000},
            *this);
        for (const QString& host : hosts) {
            order.append(host);
            units[host] =
                std::make_unique<LineTestUnit>(DeviceTarget{host, host, 0, std::nullopt, host, true});
        }
    }

    LineTestUnit& unit(const QString& host) { return *units.at(host); }

    QList<ShureLineUnit*> lineUnits() override
    {
        QList<ShureLineUnit*> out;
        for (const QString& host : std::as_const(order))
            out.append(units.at(host).get());
        return out;
    }
    ShureLineUnit* lineUnit(const QString& host) override
    {
        const auto it = units.find(host);
        return it == units.end() ? nullptr : it->second.get();
    }
    QStringList readyRequests(const ShureLineUnit&) const override
    {
        return {PSMCommand::get(QStringLiteral("DEVICE_NAME"))};
    }
    QStringList pollRequests(const ShureLineUnit&) const override
    {
        return {PSMCommand::get(1, QStringLiteral("CHAN_NAME"))};
    }
    QStringList meterRequests(const ShureLineUnit&, int rateMs) const override
    {
        return {PSMCommand::set(1, QStringLiteral("METER_RATE"), QString::number(rateMs))};
    }
    void lineReady(ShureLineUnit& unit) override { ++static_cast<LineTestUnit&>(unit).record().readies; }
    void lineMessage(ShureLineUnit& unit, const QString& text) override
    {
        static_cast<LineTestUnit&>(unit).record().messages.append(text);
    }
    void lineDropped(ShureLineUnit& unit, DeviceLink::DropReason reason, const QString& text) override
    {
        static_cast<LineTestUnit&>(unit).record().drops.append(reason == DeviceLink::DropReason::silence
                                                                   ? QStringLiteral("silence")
                                                                   : QStringLiteral("failed: ") + text);
    }
    void lineLog(const QString& host, const QString& dir, const QString& text) override
    {
        log.append(host + u' ' + dir + u' ' + text);
    }
    void writeRefused(const QString& text, bool toast) override
    {
        refusals.append(text + (toast ? QStringLiteral(" (toast)") : QString()));
    }
    QString notConnectedText(const QString& host) const override
    {
        return QStringLiteral("Receiver ") + host + QStringLiteral(" is not connected");
    }
    void publishLines() override { ++publications; }

    std::unique_ptr<ShureLineEngine> engine;
    QStringList order;
    std::map<QString, std::unique_ptr<LineTestUnit>> units;
    QStringList log;
    QStringList refusals;
    int publications = 0;
};

/// The commands the device received since `from`, trimmed.
QStringList lineTestSent(const FakeShureDevice& device, qsizetype from = 0)
{
    QStringList out;
    for (qsizetype i = from; i < device.commands().size(); ++i)
        out.append(device.commands()[i].trimmed());
    return out;
}

} // namespace

/// The line engine every Shure family shares, against FakeShureDevice on a
/// clock the test moves: framing, silence, back-off, the meter stream, the
/// write guard and the coalesced publication.
class TestShureLineEngine : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestProfile> m_profile;
    std::unique_ptr<ScopedManualClock> m_clock;

    static const QString& host()
    {
        static const QString h = QStringLiteral("127.0.0.1");
        return h;
    }

    QDateTime now() const { return m_clock->clock.now(); }

    /// The clock moves by `ms`, ticking the engine every second on the way.
    void run(LineTestFamily& family, qint64 ms, bool metersWanted = false)
    {
        for (qint64 done = 0; done < ms;) {
            const qint64 step = std::min<qint64>(1000, ms - done);
            m_clock->clock.advance(step);
            done += step;
            family.engine->tick(now(), metersWanted);
        }
    }

    /// The family's device at host() is connected to `device` and polled once.
    void connected(LineTestFamily& family, FakeShureDevice& device)
    {
        family.engine->setPort(device.port());
        family.engine->tick(now(), false);
        QTRY_COMPARE(family.unit(host()).record().readies, 1);
        QTRY_COMPARE(family.unit(host()).record().messages.size(), 2);
    }

private Q_SLOTS:
    void init()
    {
        m_profile = std::make_unique<TestProfile>();
        m_clock = std::make_unique<ScopedManualClock>();
        setTestLanguage("en");
        OtherSystems::shared().setEnabled(true, OtherSystemKind::ulxd);
        OtherSystems::shared().setAccess(SystemAccess::online, OtherSystemKind::ulxd);
    }

    void cleanup()
    {
        SharedInstance<OtherSystems>::reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_clock.reset();
        m_profile.reset();
    }

    // A ready line sends the ready requests and the first poll; what the
    // device sends reaches the family message by message, however the
    // bytes are cut and whatever lies outside the frames.
    void framing_data()
    {
        QTest::addColumn<QList<QByteArray>>("chunks");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("one frame") << QList<QByteArray>{"< REP 1 RF_MUTE ON >"}
                                   << QStringList{" REP 1 RF_MUTE ON "};
        QTest::newRow("split frames")
            << QList<QByteArray>{"< REP 1 CHAN", "_NAME {A} >< REP", " 2 RF_MUTE OFF >"}
            << QStringList{" REP 1 CHAN_NAME {A} ", " REP 2 RF_MUTE OFF "};
        QTest::newRow("garbage outside the frames")
            << QList<QByteArray>{"junk\r\n< REP 1 RF_MUTE ON >\r\nnoise ", "more noise< REP ERR >tail"}
            << QStringList{" REP 1 RF_MUTE ON ", " REP ERR "};
        QTest::newRow("a letter split across reads")
            << QList<QByteArray>{QByteArray("< REP 1 CHAN_NAME {\xC3"), QByteArray("\x84ni} >")}
            << QStringList{QStringLiteral(" REP 1 CHAN_NAME {Äni} ")};
        QTest::newRow("an unfinished frame waits")
            << QList<QByteArray>{"< REP 1 RF_MUTE ON >< REP 2 CHAN"} << QStringList{" REP 1 RF_MUTE ON "};
    }
    void framing()
    {
        QFETCH(QList<QByteArray>, chunks);
        QFETCH(QStringList, messages);
        FakeShureDevice device;
        LineTestFamily family({host()});
        connected(family, device);
        QCOMPARE(lineTestSent(device), (QStringList{"GET DEVICE_NAME", "GET 1 CHAN_NAME"}));
        QCOMPARE(family.log, (QStringList{host() + QStringLiteral(" → < GET DEVICE_NAME >"),
                                          host() + QStringLiteral(" → < GET 1 CHAN_NAME >")}));
        family.unit(host()).record().messages.clear();
        for (const QByteArray& chunk : chunks) {
            device.sendRaw(chunk);
            QVERIFY(LoopbackQuiet::settle());
        }
        QTRY_COMPARE(family.unit(host()).record().messages, messages);
        QVERIFY(LoopbackQuiet::settle());
        QCOMPARE(family.unit(host()).record().messages, messages);
    }

    // A ready device that says nothing for more than the silence limit is
    // dropped at the next tick and tried again after the first wait; one
    // that answers its polls stays.
    void silence_data()
    {
        QTest::addColumn<bool>("silent");
        QTest::addColumn<QStringList>("drops");
        QTest::newRow("answers its polls") << false << QStringList{};
        QTest::newRow("silent") << true << QStringList{QStringLiteral("silence")};
    }
    void silence()
    {
        QFETCH(bool, silent);
        QFETCH(QStringList, drops);
        FakeShureDevice device;
        LineTestFamily family({host()});
        connected(family, device);
        device.setSilent(silent);
        // Polled every 6 s (more than 5 s apart, on the second's tick); the
        // answers arrive before the clock moves on, as they would live.
        for (int second = 0; second < 20; ++second) {
            run(family, 1000);
            QVERIFY(LoopbackQuiet::settle());
        }
        QVERIFY(family.engine->lineReady(host()));
        QTRY_COMPARE(lineTestSent(device).count(QStringLiteral("GET 1 CHAN_NAME")), 4);
        run(family, 1000);
        QTRY_COMPARE(family.unit(host()).record().drops, drops);
        QCOMPARE(family.engine->lineReady(host()), !silent);
        if (!silent)
            return;
        const int connections = device.connectionCount();
        run(family, 1000);
        QVERIFY(!family.engine->lineReady(host()));
        run(family, 1000);
        QTRY_COMPARE(family.unit(host()).record().readies, 2);
        QVERIFY(device.connectionCount() >= connections);
    }

    // A device that cannot be reached is tried after 2, 4, 8, 16, then
    // every 30 s; once it returns it is reached at the next due attempt, and
    // the next drop waits the first step again.
    void backOffAndReturn()
    {
        // Refusing until the device takes the port over below.
        std::optional<RefusingPort> refusing(std::in_place);
        const quint16 port = refusing->port();
        QVERIFY(port != 0);
        LineTestFamily family({host()});
        family.engine->setPort(port);
        family.engine->tick(now(), false);
        QList<qint64> attempts{0};
        quint64 generation = 1;
        for (qint64 second = 1; second <= 60; ++second) {
            QTRY_COMPARE(family.unit(host()).link()->state(), DeviceLink::State::waiting);
            run(family, 1000);
            if (family.unit(host()).link()->generation() != generation) {
                attempts.append(second);
                generation = family.unit(host()).link()->generation();
            }
        }
        QCOMPARE(attempts, (QList<qint64>{0, 2, 6, 14, 30, 60}));

        // Back on the port: connected at the next attempt, 30 s later.
        QTRY_COMPARE(family.unit(host()).link()->state(), DeviceLink::State::waiting);
        refusing.reset();
        FakeShureDevice device(FakeShureDevice::p10t(), QHostAddress(host()), port);
        run(family, 29000);
        QCOMPARE(family.unit(host()).record().readies, 0);
        run(family, 1000);
        QTRY_COMPARE(family.unit(host()).record().readies, 1);

        // A drop after a good connection waits 2 s again.
        device.closeConnections();
        QTRY_COMPARE(family.unit(host()).link()->state(), DeviceLink::State::waiting);
        QCOMPARE(now().msecsTo(*family.unit(host()).link()->nextAttemptAt()), 2000);
        QCOMPARE(family.unit(host()).record().drops.last(),
                 QStringLiteral("failed: The transmitter closed the connection"));
    }

    // Meters run while wanted: the rate goes out once when they are wanted,
    // 0 once when they no longer are, the rate again with the next want,
    // and again after a reconnect.
    void metersOnlyWhileWanted()
    {
        FakeShureDevice device;
        LineTestFamily family({host()});
        connected(family, device);
        const qsizetype from = device.commands().size();
        const auto meters = [&] { return lineTestSent(device, from).filter(QStringLiteral("METER_RATE")); };
        family.engine->tick(now(), true);
        family.engine->tick(now(), true);
        QTRY_COMPARE(meters(), QStringList{"SET 1 METER_RATE 50"});
        family.engine->tick(now(), false);
        family.engine->tick(now(), false);
        QTRY_COMPARE(meters(), (QStringList{"SET 1 METER_RATE 50", "SET 1 METER_RATE 0"}));
        family.engine->tick(now(), true);
        QTRY_COMPARE(meters().size(), 3);
        QCOMPARE(meters().last(), QStringLiteral("SET 1 METER_RATE 50"));

        device.closeConnections();
        QTRY_COMPARE(family.unit(host()).record().drops.size(), 1);
        run(family, 2000, true);
        QTRY_COMPARE(family.unit(host()).record().readies, 2);
        family.engine->tick(now(), true);
        QTRY_COMPARE(meters().size(), 4);
        QCOMPARE(meters().last(), QStringLiteral("SET 1 METER_RATE 50"));
    }

    // Another rate reported soon after asking is the device's own choice
    // (asked from then on); later it was changed elsewhere and is asked
    // again, at most once per restore time.
    void meterRateReported()
    {
        FakeShureDevice device;
        LineTestFamily family({host()});
        connected(family, device);
        ShureLineEngine& engine = *family.engine;
        LineTestUnit& unit = family.unit(host());
        using R = ShureLineEngine::MeterRate;
        QCOMPARE(engine.meterRateReported(unit, 20, now()), R::expected); // meters are off
        engine.tick(now(), true);
        QCOMPARE(engine.meterRateReported(unit, 50, now()), R::expected);
        QCOMPARE(engine.meterRateReported(unit, std::nullopt, now()), R::expected);
        QCOMPARE(engine.meterRateReported(unit, 20, now().addMSecs(4999)), R::adopted);
        QCOMPARE(engine.meterRate(unit), 20);
        QCOMPARE(engine.meterRateReported(unit, 20, now()), R::expected);
        QCOMPARE(engine.meterRateReported(unit, 100, now().addMSecs(5000)), R::elsewhere);
        QVERIFY(!unit.meters().on);
        engine.tick(now().addMSecs(5000), true);
        QTRY_VERIFY(lineTestSent(device).endsWith(QStringLiteral("SET 1 METER_RATE 20")));
        QCOMPARE(engine.meterRateReported(unit, 100, now().addMSecs(35000)), R::elsewhere);
        QVERIFY(unit.meters().on);
        QCOMPARE(engine.meterRateReported(unit, 100, now().addMSecs(35001)), R::elsewhere);
        QVERIFY(!unit.meters().on);
    }

    // Every command passes the write guard: nothing while off or offline,
    // writes only online, and a device whose line is not ready refuses a
    // write by name and drops a read silently.
    void writeGuard_data()
    {
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<SystemAccess::Value>("access");
        QTest::addColumn<bool>("ready");
        QTest::addColumn<PSMCommandKind>("kind");
        QTest::addColumn<bool>("sent");
        QTest::addColumn<QString>("refusal");
        const SystemAccess::Value online = SystemAccess::online;
        const SystemAccess::Value viewOnly = SystemAccess::viewOnly;
        const QString viewOnlyText = QStringLiteral("View only – switch to Online to make changes (toast)");
        const QString notConnected = QStringLiteral("Receiver 127.0.0.1 is not connected");
        QTest::newRow("online write") << true << online << true << PSMCommandKind::write << true << QString();
        QTest::newRow("view-only read")
            << true << viewOnly << true << PSMCommandKind::read << true << QString();
        QTest::newRow("view-only meter")
            << true << viewOnly << true << PSMCommandKind::meter << true << QString();
        QTest::newRow("view-only write")
            << true << viewOnly << true << PSMCommandKind::write << false << viewOnlyText;
        QTest::newRow("offline write: silent")
            << true << SystemAccess::offline << true << PSMCommandKind::write << false << QString();
        QTest::newRow("switched off: silent")
            << false << online << true << PSMCommandKind::write << false << QString();
        QTest::newRow("write while reconnecting")
            << true << online << false << PSMCommandKind::write << false << notConnected;
        QTest::newRow("read while reconnecting: silent")
            << true << online << false << PSMCommandKind::read << false << QString();
    }
    void writeGuard()
    {
        QFETCH(bool, enabled);
        QFETCH(SystemAccess::Value, access);
        QFETCH(bool, ready);
        QFETCH(PSMCommandKind, kind);
        QFETCH(bool, sent);
        QFETCH(QString, refusal);
        FakeShureDevice device;
        LineTestFamily family({host()});
        connected(family, device);
        if (!ready) {
            device.closeConnections();
            QTRY_COMPARE(family.unit(host()).record().drops.size(), 1);
        }
        OtherSystems::shared().setEnabled(enabled, OtherSystemKind::ulxd);
        OtherSystems::shared().setAccess(access, OtherSystemKind::ulxd);
        const qsizetype logged = family.log.size();
        const QString command = kind == PSMCommandKind::write ? QStringLiteral("SET 1 RF_MUTE ON")
                                                              : QStringLiteral("GET 1 RF_MUTE");
        QCOMPARE(family.engine->send(kind, host(), command), sent);
        QCOMPARE(family.refusals, refusal.isEmpty() ? QStringList() : QStringList{refusal});
        QCOMPARE(family.log.size(), logged + (sent ? 1 : 0));
        if (sent)
            QTRY_COMPARE(lineTestSent(device).last(), command);
        QVERIFY(LoopbackQuiet::settle());
        QCOMPARE(lineTestSent(device).contains(command), sent);
    }

    // Planned devices never get a line; the publication follows a burst of
    // changes once, at the end of the family's window.
    void plannedAndPublication()
    {
        LineTestFamily family({QStringLiteral("offline-1a2b3c4d")});
        family.engine->tick(now(), true);
        QVERIFY(!family.unit(QStringLiteral("offline-1a2b3c4d")).link());
        for (int i = 0; i < 5; ++i)
            family.engine->requestPublish();
        m_clock->clock.advance(119);
        QCOMPARE(family.publications, 0);
        m_clock->clock.advance(1);
        QCOMPARE(family.publications, 1);
    }
};

QTEST_GUILESS_MAIN(TestShureLineEngine)
#include "tst_shurelineengine.moc"
