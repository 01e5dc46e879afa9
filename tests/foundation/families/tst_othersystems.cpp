#include "foundation/families/ForeignCarrier.h"
#include "foundation/families/OtherSystems.h"
#include "links/family/FamilyRegistry.h"
#include "platform/SharedInstance.h"
#include "platform/UserDefaults.h"
#include "support/TestProfile.h"

#include <QSignalSpy>
#include <QTest>

namespace {

/// Records its calls in a log shared with the notification, together with
/// the mode it reads at that moment.
class FakeManager final : public Family, public FamilyAccessRole
{
public:
    FakeManager(OtherSystemKind kind, QStringList* log)
        : m_kind(kind)
        , m_log(log)
    {
    }
    void accessChanged() override
    {
        auto& s = OtherSystems::shared();
        *m_log << QStringLiteral("manager %1 %2 %3")
                      .arg(m_kind.rawValue(),
                           s.isEnabled(m_kind) ? QStringLiteral("on") : QStringLiteral("off"),
                           s.access(m_kind).rawValue());
    }

private:
    OtherSystemKind m_kind;
    QStringList* m_log;
};

const QList<OtherSystemKind> kManaged = {OtherSystemKind::d6000, OtherSystemKind::ewdx,
                                         OtherSystemKind::l6000, OtherSystemKind::dante};

/// A family that follows the announcement itself (no access role).
class SilentFamily final : public Family
{};

} // namespace

class TestOtherSystems : public QObject
{
    Q_OBJECT

    QStringList m_log;
    std::vector<std::unique_ptr<Family>> m_managers;

private Q_SLOTS:
    void init()
    {
        m_log.clear();
        // Every family stands in, so the test sees that only those with the
        // access role (the four that follow their access directly) are called.
        for (const OtherSystemKind kind : OtherSystemKind::allCases()) {
            if (kManaged.contains(kind))
                m_managers.push_back(std::make_unique<FakeManager>(kind, &m_log));
            else
                m_managers.push_back(std::make_unique<SilentFamily>());
            Family* m = m_managers.back().get();
            FamilyRegistry::shared().setProvider(kind, [m]() -> Family& { return *m; });
        }
    }
    void cleanup()
    {
        for (const OtherSystemKind kind : OtherSystemKind::allCases())
            FamilyRegistry::shared().restoreProvider(kind);
        m_managers.clear();
        SharedInstance<OtherSystems>::reset();
    }

    void vocabulary()
    {
        for (const OtherSystemKind kind : OtherSystemKind::allCases())
            QCOMPARE(OtherSystemKind::fromRaw(kind.rawValue()), kind);
        QCOMPARE(OtherSystemKind::fromRaw(u"D6000"), std::nullopt);
        QCOMPARE(OtherSystemKind(OtherSystemKind::dante).accessChoices().size(), 2);
        QCOMPARE(StartupAccess::fromRaw(u"last"), StartupAccess::last);
        QCOMPARE(SystemAccess::fromRaw(u"last"), std::nullopt);
        TestProfile profile;
        UserDefaults::standard().set(QStringLiteral("language"), QStringLiteral("en"));
        QCOMPARE(OtherSystemKind(OtherSystemKind::sbc).title(), QStringLiteral("Shure chargers"));
        QCOMPARE(SystemAccess(SystemAccess::online).label(), QStringLiteral("Online"));
        UserDefaults::standard().set(QStringLiteral("language"), QStringLiteral("et"));
        QCOMPARE(OtherSystemKind(OtherSystemKind::sbc).title(), QStringLiteral("Shure laadijad"));
        QCOMPARE(SystemAccess(SystemAccess::online).label(), QStringLiteral("Muutmine"));
        QCOMPARE(StartupAccess(StartupAccess::last).label(), QStringLiteral("Viimati kasutatud"));

        const ForeignCarrier a{QStringLiteral("1"), OtherSystemKind::ewdx, QStringLiteral("Vox"), 606000,
                               std::nullopt};
        ForeignCarrier b = a;
        b.onAir = false;
        QVERIFY(a != b);
        QVERIFY(qHash(a) != qHash(b) || a == b);
    }

    void firstLaunchWritesNothingAndLeavesAllOff()
    {
        TestProfile profile;
        auto& s = OtherSystems::shared();
        for (const OtherSystemKind kind : OtherSystemKind::allCases()) {
            QVERIFY(!s.isEnabled(kind));
            QCOMPARE(s.access(kind), SystemAccess::viewOnly);
            QCOMPARE(s.startupAccess(kind), StartupAccess::viewOnly);
        }
        QVERIFY(UserDefaults::standard().dictionaryRepresentation().isEmpty());
        QVERIFY(m_log.isEmpty());
    }

    void onboardedUserGetsDefaultSwitchesWritten()
    {
        TestProfile profile;
        auto& d = UserDefaults::standard();
        d.set(QStringLiteral("set.onboarded"), true);
        d.set(QStringLiteral("other.enabled.d6000"), false); // the user's own choice stays
        d.set(QStringLiteral("other.enabled.dante"), true);
        auto& s = OtherSystems::shared();
        QVERIFY(!s.isEnabled(OtherSystemKind::d6000));
        QVERIFY(s.isEnabled(OtherSystemKind::l6000));
        QVERIFY(s.isEnabled(OtherSystemKind::dante));
        QVERIFY(!s.isEnabled(OtherSystemKind::ewdx));
        QCOMPARE(d.object(QStringLiteral("other.enabled.d6000")), QVariant(false));
        QCOMPARE(d.object(QStringLiteral("other.enabled.l6000")), QVariant(true));
        QCOMPARE(d.object(QStringLiteral("other.enabled.psm1000")), QVariant(false));
        QVERIFY(m_log.isEmpty()); // initialisation tells no manager
    }

    void startupModes_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("startup"); // "" = no key
        QTest::addColumn<QString>("last");    // "" = no key
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("startupRead");
        QTest::newRow("offline") << "ewdx"
                                 << "offline"
                                 << "online"
                                 << "offline"
                                 << "offline";
        QTest::newRow("online") << "ewdx"
                                << "online"
                                << ""
                                << "online"
                                << "online";
        QTest::newRow("last online") << "l6000"
                                     << "last"
                                     << "online"
                                     << "online"
                                     << "last";
        QTest::newRow("last offline") << "l6000"
                                      << "last"
                                      << "offline"
                                      << "offline"
                                      << "last";
        QTest::newRow("last without key") << "l6000"
                                          << "last"
                                          << ""
                                          << "viewOnly"
                                          << "last";
        QTest::newRow("last unknown") << "l6000"
                                      << "last"
                                      << "bogus"
                                      << "viewOnly"
                                      << "last";
        QTest::newRow("unknown startup") << "sbc"
                                         << "sometimes"
                                         << "online"
                                         << "viewOnly"
                                         << "viewOnly";
        QTest::newRow("Dante online reads view only") << "dante"
                                                      << "online"
                                                      << ""
                                                      << "viewOnly"
                                                      << "online";
        QTest::newRow("Dante last online") << "dante"
                                           << "last"
                                           << "online"
                                           << "viewOnly"
                                           << "last";
    }
    void startupModes()
    {
        QFETCH(QString, family);
        QFETCH(QString, startup);
        QFETCH(QString, last);
        QFETCH(QString, mode);
        QFETCH(QString, startupRead);
        TestProfile profile;
        const auto kind = *OtherSystemKind::fromRaw(family);
        if (!startup.isEmpty())
            UserDefaults::standard().set(OtherSystems::startupKey(kind), startup);
        if (!last.isEmpty())
            UserDefaults::standard().set(OtherSystems::lastKey(kind), last);
        auto& s = OtherSystems::shared();
        QCOMPARE(s.access(kind).rawValue(), mode);
        QCOMPARE(s.startupAccess(kind).rawValue(), startupRead);
    }

    void modeChangeCallsManagerBeforeNotification()
    {
        TestProfile profile;
        auto& s = OtherSystems::shared();
        connect(&s, &OtherSystems::accessChanged, this,
                [this](const QString& raw) { m_log << u"signal " + raw; });

        for (const OtherSystemKind kind : OtherSystemKind::allCases()) {
            m_log.clear();
            s.setAccess(SystemAccess::offline, kind);
            QStringList expected;
            if (kManaged.contains(kind))
                expected << QStringLiteral("manager %1 off offline").arg(kind.rawValue());
            expected << u"signal " + kind.rawValue();
            QCOMPARE(m_log, expected);
            QCOMPARE(UserDefaults::standard().string(OtherSystems::lastKey(kind)), QStringLiteral("offline"));
        }

        // The same mode again: nothing at all.
        m_log.clear();
        UserDefaults::standard().remove(OtherSystems::lastKey(OtherSystemKind::ewdx));
        s.setAccess(SystemAccess::offline, OtherSystemKind::ewdx);
        QVERIFY(m_log.isEmpty());
        QVERIFY(!UserDefaults::standard().contains(OtherSystems::lastKey(OtherSystemKind::ewdx)));

        // Switch on: manager first, reading the new state.
        s.setEnabled(true, OtherSystemKind::d6000);
        QCOMPARE(m_log,
                 (QStringList{QStringLiteral("manager d6000 on offline"), QStringLiteral("signal d6000")}));
        QCOMPARE(UserDefaults::standard().object(OtherSystems::enabledKey(OtherSystemKind::d6000)),
                 QVariant(true));
        m_log.clear();
        s.setEnabled(true, OtherSystemKind::d6000);
        QVERIFY(m_log.isEmpty());

        // Switching off keeps the mode.
        s.setAccess(SystemAccess::online, OtherSystemKind::d6000);
        s.setEnabled(false, OtherSystemKind::d6000);
        QCOMPARE(s.access(OtherSystemKind::d6000), SystemAccess::online);
    }

    void danteNeverRunsOnline()
    {
        TestProfile profile;
        auto& s = OtherSystems::shared();
        QSignalSpy spy(&s, &OtherSystems::accessChanged);
        // Already view only: online is stored as view only, so nothing changes.
        s.setAccess(SystemAccess::online, OtherSystemKind::dante);
        QCOMPARE(spy.count(), 0);
        s.setAccess(SystemAccess::offline, OtherSystemKind::dante);
        s.setAccess(SystemAccess::online, OtherSystemKind::dante);
        QCOMPARE(spy.count(), 2);
        QCOMPARE(s.access(OtherSystemKind::dante), SystemAccess::viewOnly);
        QCOMPARE(UserDefaults::standard().string(OtherSystems::lastKey(OtherSystemKind::dante)),
                 QStringLiteral("viewOnly"));
        s.setStartupAccess(StartupAccess::online, OtherSystemKind::dante);
        QCOMPARE(s.startupAccess(OtherSystemKind::dante), StartupAccess::viewOnly);
    }

    void startupChoiceIsWrittenEveryTimeAndAnnouncesNoMode()
    {
        TestProfile profile;
        auto& s = OtherSystems::shared();
        QSignalSpy spy(&s, &OtherSystems::accessChanged);
        QSignalSpy written(&UserDefaults::standard(), &UserDefaults::changed);
        s.setStartupAccess(StartupAccess::viewOnly, OtherSystemKind::ewdx);
        s.setStartupAccess(StartupAccess::viewOnly, OtherSystemKind::ewdx);
        QCOMPARE(written.count(), 2);
        QCOMPARE(UserDefaults::standard().string(OtherSystems::startupKey(OtherSystemKind::ewdx)),
                 QStringLiteral("viewOnly"));
        s.setStartupAccess(StartupAccess::last, OtherSystemKind::ewdx);
        QCOMPARE(UserDefaults::standard().string(OtherSystems::startupKey(OtherSystemKind::ewdx)),
                 QStringLiteral("last"));
        QCOMPARE(spy.count(), 0);
        QVERIFY(m_log.isEmpty());
    }

    void resetDefaults()
    {
        TestProfile profile;
        auto& d = UserDefaults::standard();
        d.set(QStringLiteral("set.onboarded"), true); // d6000 and l6000 on
        d.set(OtherSystems::startupKey(OtherSystemKind::psm1000), QStringLiteral("online"));
        auto& s = OtherSystems::shared();
        s.setAccess(SystemAccess::online, OtherSystemKind::l6000);
        m_log.clear();
        QSignalSpy spy(&s, &OtherSystems::accessChanged);

        s.resetDefaults();
        for (const OtherSystemKind kind : OtherSystemKind::allCases()) {
            QVERIFY(!s.isEnabled(kind));
            QCOMPARE(s.startupAccess(kind), StartupAccess::viewOnly);
            QCOMPARE(d.string(OtherSystems::startupKey(kind)), QStringLiteral("viewOnly"));
        }
        // Only the two families that were on were switched off and announced.
        QCOMPARE(spy.count(), 2);
        QCOMPARE(m_log, (QStringList{QStringLiteral("manager d6000 off viewOnly"),
                                     QStringLiteral("manager l6000 off online")}));
        QCOMPARE(s.access(OtherSystemKind::l6000), SystemAccess::online);

        // The next launch starts in view only.
        SharedInstance<OtherSystems>::reset();
        QCOMPARE(OtherSystems::shared().access(OtherSystemKind::l6000), SystemAccess::viewOnly);
    }
};

QTEST_GUILESS_MAIN(TestOtherSystems)
#include "tst_othersystems.moc"
