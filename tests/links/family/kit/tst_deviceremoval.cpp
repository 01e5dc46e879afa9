#include "links/family/kit/DeviceRemoval.h"
#include "links/family/kit/FamilyManagerBase.h"
#include "platform/UserDefaults.h"
#include "support/TestProfile.h"

#include <QTest>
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
    RemovingManager(bool keepsRemoved, bool listsRemoved, bool drops, bool announces)
        : FamilyManagerBase(
              {.kind = OtherSystemKind::l6000, .removedKey = keepsRemoved ? kRemovalKey : QString()})
        , removal(*this, steps(listsRemoved, drops, announces))
    {
    }

    [[nodiscard]] QList<FamilyDevice> familyDevices() const override { return {}; }

    QStringList events;
    DeviceRemoval removal;

private:
    DeviceRemoval::Steps steps(bool listsRemoved, bool drops, bool announces)
    {
        DeviceRemoval::Steps steps{.listsRemoved = listsRemoved};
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
};

QTEST_MAIN(TestDeviceRemoval)
#include "tst_deviceremoval.moc"
