// The planned devices sheet's core: field ids in one Tab order (all names,
// then all frequencies, across the families), each card's device state and
// whether "Done" goes on to all devices.

#include "session/SessionManager.h"
#include "session/SessionSync.h"
#include "session/planning/PlannedDevicesBoard.h"
#include "support/SessionTestKit.h"

#include <QTest>

class TestPlannedDevicesBoard : public QObject
{
    Q_OBJECT

    std::unique_ptr<SessionTestKit> m_kit;

private Q_SLOTS:
    void init() { m_kit = std::make_unique<SessionTestKit>(); }
    void cleanup() { m_kit.reset(); }

    void tabOrderWalksNamesThenFrequencies()
    {
        SessionManager& sessions = SessionManager::shared();
        const OtherSystemKind d6k = OtherSystemKind::d6000;
        const OtherSystemKind ewdx = OtherSystemKind::ewdx;
        // With nothing planned there is no field to walk through, and the list is empty.
        QVERIFY(PlannedDevicesBoard::tabOrder().isEmpty());
        // Added in the other order: the families' planning order counts.
        const QString ew = sessions.addOfflineDevice(ewdx, QStringLiteral("EW"), QString(), 1);
        const QString d = sessions.addOfflineDevice(d6k, QStringLiteral("D"), QString(), 2);

        // A field id is made of its sort, the family and the device id or channel key: "dn" for a
        // device name, "n" for a channel name, "f" for a frequency. Two devices with three
        // channels give five names and then three frequencies, since a device has no frequency of
        // its own.
        QCOMPARE(PlannedDevicesBoard::tabOrder(),
                 (QStringList{"dn|d6000|" + d, "n|d6000|" + d + "/rx1", "n|d6000|" + d + "/rx2",
                              "dn|ewdx|" + ew, "n|ewdx|" + ew + "/0", "f|d6000|" + d + "/rx1",
                              "f|d6000|" + d + "/rx2", "f|ewdx|" + ew + "/0"}));
    }

    void deviceStates()
    {
        SessionManager& sessions = SessionManager::shared();
        const OtherSystemKind kind = OtherSystemKind::ewdx;
        const QString offline = sessions.addOfflineDevice(kind, QStringLiteral("Vox"), QString(), 1);
        // Both real devices are planned alike, with the host as id and device name, so a
        // difference in their states can come just from the link.
        for (const QString& host : {QStringLiteral("10.0.0.1"), QStringLiteral("10.0.0.2")})
            sessions.setPlanned(kind, host, host, QString(), host + "/0", 0, QStringLiteral("Lead"), {},
                                host);
        FamilyDevice live;
        live.id = live.host = QStringLiteral("10.0.0.1");
        live.connected = true;
        m_kit->link(kind).held = {live};

        // The lambda dereferences the result without a check, so it may be called just with ids
        // that are planned.
        const auto state = [kind, &sessions](const QString& id) {
            return PlannedDevicesBoard::state(kind, *sessions.plannedDevice(kind, id));
        };
        QCOMPARE(state(offline), PlannedDevicesBoard::DeviceState::offline);
        QCOMPARE(state("10.0.0.1"), PlannedDevicesBoard::DeviceState::live);
        QCOMPARE(state("10.0.0.2"), PlannedDevicesBoard::DeviceState::planned);
    }

    void offlineDeviceAnywhere()
    {
        SessionManager& sessions = SessionManager::shared();
        // A planned real device isn't an offline one and must not count.
        sessions.setPlanned(OtherSystemKind::psm1000, "10.0.0.1", "10.0.0.1", {}, "10.0.0.1/1", 1, {}, {},
                            {});
        QVERIFY(!PlannedDevicesBoard::hasOfflineDevice());
        // The offline device is in another family than the real one, so the answer has to cover
        // all families and not stop at the first.
        sessions.addOfflineDevice(OtherSystemKind::ulxd, QStringLiteral("Mic"), QString(), 1);
        QVERIFY(PlannedDevicesBoard::hasOfflineDevice());
    }
};

QTEST_MAIN(TestPlannedDevicesBoard)
#include "tst_planneddevicesboard.moc"
