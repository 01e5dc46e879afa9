#include "links/family/kit/DeviceRemoval.h"
#include "links/family/kit/FamilyManagerBase.h"
#include "platform/UserDefaults.h"
#include "support/TestProfile.h"

#include <QTest>
#include <functional>
#include <memory>

namespace {

const QString kRemovalKey = QStringLiteral("kit.removed");

QStringList removalIds(const QString& text)
{
    return text.split(u' ', Qt::SkipEmptyParts);
}

/// A family that keeps a removed list or none, and records what its
/// removal does in the order it happens.
class RemovingManager final : public FamilyManagerBase
{
public:
    RemovingManager(bool keepsRemoved, bool listsRemoved, bool drops, bool announces,
                    std::function<bool(const QString&)> remembers = {})
        : FamilyManagerBase(
              {.kind = OtherSystemKind::l6000, .removedKey = keepsRemoved ? kRemovalKey : QString()})
        , removal(*this, steps(listsRemoved, drops, announces, std::move(remembers)))
    {
    }

    [[nodiscard]] QList<FamilyDevice> familyDevices() const override { return {}; }

    QStringList events;
    DeviceRemoval removal;

private:
    DeviceRemoval::Steps steps(bool listsRemoved, bool drops, bool announces,
                               std::function<bool(const QString&)> remembers)
    {
        DeviceRemoval::Steps steps{.listsRemoved = listsRemoved, .remembers = std::move(remembers)};
        if (drops) {
            // Each drop sees the ids hidden already.
            steps.drop = [this](const QString& id) {
                events.append(u"drop:" + id + (isRemoved(id) ? u"(hidden)" : u""));
            };
        }
        if (announces)
            steps.announce = [this] { events.append(QStringLiteral("announce")); };
        return steps;
    }
};

} // namespace

/// The kit's removal part: hidden, dropped, announced, over families that
/// keep a removed list and one that does not.
class TestDeviceRemoval : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestProfile> m_profile;

private Q_SLOTS:
    void init() { m_profile = std::make_unique<TestProfile>(); }
    void cleanup() { m_profile.reset(); }

    void removes_data()
    {
        QTest::addColumn<bool>("keepsRemoved");
        QTest::addColumn<bool>("listsRemoved");
        QTest::addColumn<bool>("drops");
        QTest::addColumn<bool>("announces");
        QTest::addColumn<QString>("ids");
        QTest::addColumn<QString>("events");
        QTest::addColumn<QString>("stored"); // the removed key afterwards, sorted
        QTest::addColumn<QString>("listed"); // removedDeviceIds(), sorted
        QTest::newRow("kept, dropped, announced once") << true << false << true << true << "b a"
                                                       << "drop:b(hidden) drop:a(hidden) announce"
                                                       << "a b"
                                                       << "";
        QTest::newRow("and listed") << true << true << true << true << "b a"
                                    << "drop:b(hidden) drop:a(hidden) announce"
                                    << "a b"
                                    << "a b";
        QTest::newRow("the removed list is all") << true << true << false << false << "a"
                                                 << ""
                                                 << "a"
                                                 << "a";
        QTest::newRow("no removed list: dropped only") << false << true << true << false << "a b"
                                                       << "drop:a drop:b"
                                                       << ""
                                                       << "";
        QTest::newRow("nothing to remove") << true << true << true << true << ""
                                           << ""
                                           << ""
                                           << "";
    }
    void removes()
    {
        QFETCH(bool, keepsRemoved);
        QFETCH(bool, listsRemoved);
        QFETCH(bool, drops);
        QFETCH(bool, announces);
        QFETCH(QString, ids);
        QFETCH(QString, events);
        QFETCH(QString, stored);
        QFETCH(QString, listed);
        RemovingManager manager(keepsRemoved, listsRemoved, drops, announces);
        manager.removal.removeDevices(removalIds(ids));
        QCOMPARE(manager.events, removalIds(events));
        QCOMPARE(UserDefaults::standard().texts(kRemovalKey), removalIds(stored));
        QCOMPARE(manager.keepsRemovedIds(), keepsRemoved);
        QCOMPARE(manager.removedIds().isEmpty(), !keepsRemoved || ids.isEmpty());
        QStringList removed = manager.removal.removedDeviceIds();
        removed.sort();
        QCOMPARE(removed, removalIds(listed));

        // Added again, an id leaves the list; the part tells what is left.
        if (listsRemoved && keepsRemoved && !ids.isEmpty()) {
            manager.restoreIds({removalIds(ids).first()});
            QVERIFY(!manager.removal.removedDeviceIds().contains(removalIds(ids).first()));
        }
    }

    void addsToTheIdsRemovedBefore()
    {
        RemovingManager manager(true, true, false, false);
        manager.removal.removeDevices({QStringLiteral("b")});
        manager.removal.removeDevices({QStringLiteral("a"), QStringLiteral("b")});
        QCOMPARE(UserDefaults::standard().texts(kRemovalKey), removalIds("a b"));
        // A family made afresh reads them back.
        RemovingManager again(true, true, false, false);
        QStringList removed = again.removal.removedDeviceIds();
        removed.sort();
        QCOMPARE(removed, removalIds("a b"));
    }

    // A family that keeps out only some (not its simulated devices): every
    // one is dropped, only the others are hidden, and they are listed sorted.
    void keepsOnlyTheIdsItRemembers()
    {
        RemovingManager manager(true, true, true, false,
                                [](const QString& id) { return !id.startsWith(u"sim-"); });
        manager.removal.removeDevices(removalIds("d sim-1 b c a"));
        QCOMPARE(manager.events,
                 removalIds("drop:d(hidden) drop:sim-1 drop:b(hidden) drop:c(hidden) drop:a(hidden)"));
        QCOMPARE(UserDefaults::standard().texts(kRemovalKey), removalIds("a b c d"));
        QCOMPARE(manager.removal.removedDeviceIds(), removalIds("a b c d"));
        // Only ones it does not remember: dropped, nothing more is kept.
        manager.events.clear();
        manager.removal.removeDevices(removalIds("sim-2"));
        QCOMPARE(manager.events, removalIds("drop:sim-2"));
        QCOMPARE(UserDefaults::standard().texts(kRemovalKey), removalIds("a b c d"));
    }
};

QTEST_MAIN(TestDeviceRemoval)
#include "tst_deviceremoval.moc"
