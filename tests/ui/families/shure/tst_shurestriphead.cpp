// The head of a Shure receiver's channel strip, one rule over every family's
// records: when a receiver shows as online, and the tip and dimming that follow.
#include "platform/Clock.h"
#include "support/TestProfile.h"
#include "ui/families/axient/AXStrip.h"
#include "ui/families/ulxd/ULXStrip.h"

#include <QTest>

class TestShureStripHead : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestProfile> m_profile;

    /// A receiver "Rack A" at 10.0.0.5 heard `ageMs` before `now`.
    template<class Device> static Device receiver(bool connected, qint64 ageMs, const QDateTime& now)
    {
        Device d(QStringLiteral("10.0.0.5"), 2);
        d.deviceName = QStringLiteral("Rack A");
        d.connected = connected;
        d.lastSeen = now.addMSecs(-ageMs);
        return d;
    }

    /// The state of the receiver's first channel (the receiver listed or
    /// not), and the strip showing it.
    template<class Strip, class State, class Device>
    static void check(const Device& device, bool listed, const QDateTime& now, bool online,
                      const QString& tip)
    {
        const std::optional<Device> shown = listed ? std::optional(device) : std::nullopt;
        const State s = State::of(device.channels.first(), shown, now);
        QCOMPARE(s.online, online);
        QCOMPARE(s.statusTip, tip);
        QCOMPARE(s.title, QStringLiteral("CH 1"));

        Strip strip;
        strip.showState(s);
        QCOMPARE(strip.isDimmed(), !online);
        QCOMPARE(strip.headerTip().contains(QStringLiteral(" – online")), online);
    }

private Q_SLOTS:
    void init() { m_profile = std::make_unique<TestProfile>(); }
    void cleanup() { m_profile.reset(); }

    void liveRule_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<bool>("connected");
        QTest::addColumn<qint64>("ageMs");
        QTest::addColumn<bool>("listed");
        QTest::addColumn<bool>("online");
        QTest::addColumn<QString>("tip");
        for (const char* family : {"axient", "ulxd"}) {
            const QString f = QString::fromLatin1(family);
            QTest::addRow("%s 29.9 s", family)
                << f << true << qint64(29'900) << true << true << "Rack A · CH 1 – online";
            QTest::addRow("%s 30 s", family)
                << f << true << qint64(30'000) << true << false << "Rack A · CH 1";
            QTest::addRow("%s not connected", family)
                << f << false << qint64(0) << true << false << "Rack A · CH 1";
            QTest::addRow("%s not listed", family)
                << f << true << qint64(0) << false << false << "10.0.0.5 · CH 1";
        }
    }
    void liveRule()
    {
        QFETCH(QString, family);
        QFETCH(bool, connected);
        QFETCH(qint64, ageMs);
        QFETCH(bool, listed);
        QFETCH(bool, online);
        QFETCH(QString, tip);
        const QDateTime now = Clock::shared().now();
        if (family == QLatin1String("axient")) {
            const auto device = receiver<AXDevice>(connected, ageMs, now);
            check<AXStrip, AxientStripState>(device, listed, now, online, tip);
            QCOMPARE(AxientStatus::online(listed ? std::optional(device) : std::nullopt, now), online);
        } else {
            check<ULXStrip, ULXStripState>(receiver<ULXDevice>(connected, ageMs, now), listed, now, online,
                                           tip);
        }
    }
};

QTEST_MAIN(TestShureStripHead)
#include "tst_shurestriphead.moc"
