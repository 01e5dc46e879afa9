#include "coordination/stores/BackupFrequencies.h"
#include "coordination/stores/CoordLocks.h"
#include "coordination/stores/ManualExclusions.h"
#include "platform/SharedInstance.h"
#include "platform/UserDefaults.h"
#include "support/TestProfile.h"

#include <QSignalSpy>
#include <QTest>

namespace {

UserDefaults& defaults()
{
    return UserDefaults::standard();
}

QVariant storedExclusions()
{
    return defaults().object(QString::fromLatin1(ManualExclusions::kKey));
}

} // namespace

class TestCoordStores : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestProfile> m_profile;

    void resetStores()
    {
        SharedInstance<CoordLocks>::reset();
        SharedInstance<BackupFrequencies>::reset();
        SharedInstance<ManualExclusions>::reset();
    }

private Q_SLOTS:
    void init()
    {
        m_profile = std::make_unique<TestProfile>();
        defaults().set(QStringLiteral("language"), QStringLiteral("en"));
        resetStores();
    }
    void cleanup()
    {
        resetStores();
        m_profile.reset();
    }

    void locksAreStoredInAscendingOrder()
    {
        auto& locks = CoordLocks::shared();
        QSignalSpy changed(&locks, &CoordLocks::idsChanged);
        QSignalSpy written(&defaults(), &UserDefaults::changed);
        locks.set("ulxd/1", true);
        locks.set("d6000/rx1/0", true);
        locks.set("axient/2", true);
        QCOMPARE(defaults().array(CoordLocks::kKey),
                 (QVariantList{QStringLiteral("axient/2"), QStringLiteral("d6000/rx1/0"),
                               QStringLiteral("ulxd/1")}));
        QCOMPARE(changed.count(), 3);
        // Redundant changes publish and write nothing.
        written.clear();
        locks.set("ulxd/1", true);
        locks.set("ewdx/9", false);
        QCOMPARE(changed.count(), 3);
        QCOMPARE(written.count(), 0);
        // The last unlock stores an empty array; a new store reads what is there.
        locks.set("ulxd/1", false);
        SharedInstance<CoordLocks>::reset();
        QCOMPARE(CoordLocks::shared().ids(), (QSet<QString>{"axient/2", "d6000/rx1/0"}));
        CoordLocks::shared().set("axient/2", false);
    }

    void locksIgnoreAStoredValueOfAnotherKind()
    {
        defaults().set(CoordLocks::kKey, QVariantList{QStringLiteral("a"), 5});
        QVERIFY(CoordLocks::shared().ids().isEmpty());
    }

    void backupCount_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<qint64>("count");
        QTest::newRow("nothing") << QVariant() << qint64(2);
        QTest::newRow("zero stays zero") << QVariant(0) << qint64(0);
        QTest::newRow("five") << QVariant(5) << qint64(5);
    }
    void backupCount()
    {
        QFETCH(QVariant, stored);
        QFETCH(qint64, count);
        defaults().set(BackupFrequencies::kCountKey, stored);
        QCOMPARE(BackupFrequencies::shared().countPerSystem(), count);
    }

    void backupsPerFamily()
    {
        auto& backups = BackupFrequencies::shared();
        QSignalSpy changed(&backups, &BackupFrequencies::bySystemChanged);
        backups.set({600000, 601000}, "ewdx");
        backups.set({520000}, "psm1000");
        backups.set({}, "ewdx");
        QCOMPARE(changed.count(), 3);
        QCOMPARE(defaults().dictionary(BackupFrequencies::kKey),
                 (QVariantMap{{"psm1000", QVariantList{qint64(520000)}}}));
        backups.setCountPerSystem(4);
        QCOMPARE(defaults().integer(BackupFrequencies::kCountKey), 4);
        SharedInstance<BackupFrequencies>::reset();
        QCOMPARE(BackupFrequencies::shared().bySystem(),
                 (QMap<QString, QList<qint64>>{{"psm1000", {520000}}}));
        QCOMPARE(BackupFrequencies::shared().countPerSystem(), 4);
    }

    void manualExclusionsAddSortedFromLowToHigh()
    {
        auto& ex = ManualExclusions::shared();
        QSignalSpy changed(&ex, &ManualExclusions::itemsChanged);
        ex.add(470.0625, 469.5);
        QCOMPARE(ex.items().size(), 1);
        QCOMPARE(ex.items()[0].lowKHz, 469500);
        QCOMPARE(ex.items()[0].highKHz, 470063);
        QVERIFY(ex.items()[0].reason.isEmpty());
        ex.add(600, 601);
        ex.add(469.5, 469.6);
        const QUuid first = ex.items()[0].id;
        const QUuid second = ex.items()[1].id;
        QCOMPARE(ex.items()[1].highKHz, 469600); // equal low edges keep their order
        QCOMPARE(ex.items()[2].lowKHz, 600000);
        QCOMPARE(changed.count(), 3);
        // What is stored comes back.
        SharedInstance<ManualExclusions>::reset();
        QCOMPARE(ManualExclusions::shared().items()[0].id, first);
        QCOMPARE(ManualExclusions::shared().items()[1].id, second);
        QCOMPARE(ManualExclusions::shared().items().size(), 3);
    }

    void manualExclusionLabels()
    {
        auto& ex = ManualExclusions::shared();
        ex.add(500, 501);
        ex.add(502, 503);
        ex.add(504, 505);
        ex.setReason(ex.items()[1].id, " ");
        ex.setReason(ex.items()[2].id, "Intercom");
        auto labels = [&] {
            QStringList out;
            for (const auto& e : ex.coordExclusions())
                out << (e.kind == CoordExclusionKind::manual ? e.label : QStringLiteral("?"));
            return out;
        };
        QCOMPARE(labels(), (QStringList{"Manually excluded", " ", "Intercom"}));
        defaults().set(QStringLiteral("language"), QStringLiteral("et"));
        QCOMPARE(labels().first(), QStringLiteral("Käsitsi välistatud"));
    }

    void unknownIdsForReasonAndRemove()
    {
        auto& ex = ManualExclusions::shared();
        ex.add(500, 501);
        QSignalSpy written(&defaults(), &UserDefaults::changed);
        ex.setReason(QUuid::createUuid(), "x");
        QCOMPARE(written.count(), 0);
        const QVariant before = storedExclusions();
        ex.remove(QUuid::createUuid());
        QCOMPARE(written.count(), 1);
        QCOMPARE(storedExclusions(), before);
        ex.remove(ex.items()[0].id);
        QCOMPARE(storedExclusions(), QVariant(QByteArray("[]")));
    }

    void storedForm()
    {
        const QByteArray json =
            R"([{"highKHz":600200,"id":"E621E1F8-C36C-495A-93FC-0C247A3E6E5F","lowKHz":600000,"reason":"Stage"}])";
        defaults().set(ManualExclusions::kKey, json);
        auto& ex = ManualExclusions::shared();
        QCOMPARE(ex.items().size(), 1);
        QCOMPARE(ex.items()[0].id, QUuid::fromString(QStringLiteral("e621e1f8-c36c-495a-93fc-0c247a3e6e5f")));
        ex.setReason(ex.items()[0].id, "Stage");
        QCOMPARE(storedExclusions(), QVariant(json));
    }

    void malformedExclusions_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::newRow("missing reason") << QVariant(
            QByteArray(R"([{"id":"E621E1F8-C36C-495A-93FC-0C247A3E6E5F","lowKHz":1,"highKHz":2}])"));
        QTest::newRow("text for lowKHz") << QVariant(QByteArray(
            R"([{"id":"E621E1F8-C36C-495A-93FC-0C247A3E6E5F","lowKHz":"1","highKHz":2,"reason":""}])"));
        QTest::newRow("bad id") << QVariant(
            QByteArray(R"([{"id":"nope","lowKHz":1,"highKHz":2,"reason":""}])"));
        QTest::newRow("not JSON") << QVariant(QByteArray("[{"));
        QTest::newRow("a text, not data") << QVariant(QStringLiteral("[]"));
    }
    void malformedExclusions()
    {
        QFETCH(QVariant, stored);
        defaults().set(ManualExclusions::kKey, stored);
        auto& ex = ManualExclusions::shared();
        QVERIFY(ex.items().isEmpty());
        // Untouched until a save; then set aside once with a warning.
        QCOMPARE(storedExclusions(), stored);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("could not be read"));
        ex.add(500, 501);
        QCOMPARE(defaults().object(ManualExclusions::kUnreadableKey), stored);
        QCOMPARE(ManualExclusions::decode(storedExclusions().toByteArray())->size(), 1);
        ex.add(502, 503); // no second warning
    }
};

QTEST_GUILESS_MAIN(TestCoordStores)
#include "tst_coordstores.moc"
