#include "platform/UserDefaults.h"
#include "session/SessionManager.h"
#include "session/planning/RackOrder.h"
#include "support/SessionTestKit.h"

#include <QTest>

namespace {

/// Offers the receivers a test names as online and blinks nothing; their
/// channels and the orders go to the application's own families.
class NamedOnlineRack final : public RackBackend
{
public:
    QList<RackDevice> devices;

    [[nodiscard]] QList<RackDevice> online(const QList<OtherSystemKind>&) const override { return devices; }
    void identify(const RackDevice&) override {}
};

} // namespace

/// The rack order against the application's own family objects: what each
/// family gives as a receiver's channels and the key its order is stored under.
class TestRackOrderFamilies : public QObject
{
    Q_OBJECT

    std::unique_ptr<SessionTestKit> m_kit;

private Q_SLOTS:
    void init() { m_kit = std::make_unique<SessionTestKit>(false); }
    void cleanup() { m_kit.reset(); }

    void confirmingOneFamilyRewritesOnlyItsOrder()
    {
        SessionManager& session = SessionManager::shared();
        const QString d6k = session.addOfflineDevice(OtherSystemKind::d6000, QStringLiteral("D"),
                                                     QStringLiteral("EM 6000"), 2);
        const QString first =
            session.addOfflineDevice(OtherSystemKind::ewdx, QStringLiteral("E1"), QStringLiteral("EM 2"), 2);
        const QString second =
            session.addOfflineDevice(OtherSystemKind::ewdx, QStringLiteral("E2"), QStringLiteral("EM 4"), 4);
        UserDefaults::standard().remove(QStringLiteral("d6000.order"));
        UserDefaults::standard().remove(QStringLiteral("ewdx.channelOrder"));
        QCOMPARE((RackDevice{OtherSystemKind::d6000, d6k, {}, {}}).channelIds(),
                 (QStringList{d6k + QStringLiteral("/rx1"), d6k + QStringLiteral("/rx2")}));

        auto rack = std::make_shared<NamedOnlineRack>();
        rack->devices = {{OtherSystemKind::d6000, d6k, QStringLiteral("D"), {}},
                         {OtherSystemKind::ewdx, first, QStringLiteral("E1"), {}},
                         {OtherSystemKind::ewdx, second, QStringLiteral("E2"), {}}};
        RackOrder order({OtherSystemKind::d6000, OtherSystemKind::ewdx}, rack);
        order.start();
        order.skip();
        order.skip();
        order.takeBlinking(); // E2, then D blinks
        order.skip();
        order.takeBlinking(); // E1
        order.apply();

        QVERIFY(!UserDefaults::standard().contains(QStringLiteral("d6000.order")));
        const QStringList stored = SessionTestKit::storedTexts(QStringLiteral("ewdx.channelOrder"));
        QCOMPARE(stored.mid(0, 6), (QStringList{second + "/0", second + "/1", second + "/2", second + "/3",
                                                first + "/0", first + "/1"}));
    }
};

QTEST_GUILESS_MAIN(TestRackOrderFamilies)
#include "tst_rackorderfamilies.moc"
