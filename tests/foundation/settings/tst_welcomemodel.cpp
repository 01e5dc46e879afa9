#include "foundation/families/OtherSystems.h"
#include "foundation/settings/AppSettings.h"
#include "foundation/settings/WelcomeModel.h"
#include "platform/UserDefaults.h"
#include "support/ManualClock.h"
#include "support/TestProfile.h"

#include <QSignalSpy>
#include <QTest>

class TestWelcomeModel : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestProfile> m_profile;
    std::unique_ptr<AppSettings> m_settings;
    std::unique_ptr<OtherSystems> m_others;
    ManualClock m_clock;
    int m_done = 0;

    std::unique_ptr<WelcomeModel> makeModel()
    {
        m_settings = std::make_unique<AppSettings>(UserDefaults::standard());
        m_others = std::make_unique<OtherSystems>();
        return std::make_unique<WelcomeModel>(*m_settings, *m_others, UserDefaults::standard(), m_clock,
                                              QStringLiteral("Mari Maasikas"), [this] { ++m_done; });
    }

private Q_SLOTS:
    void init()
    {
        m_profile = std::make_unique<TestProfile>();
        m_done = 0;
    }
    void cleanup()
    {
        m_others.reset();
        m_settings.reset();
        m_profile.reset();
    }

    void stepsStayInRange()
    {
        auto model = makeModel();
        QSignalSpy steps(model.get(), &WelcomeModel::stepChanged);
        model->back();
        QCOMPARE(model->step(), 0);
        model->next();
        model->next();
        model->next();
        QCOMPARE(model->step(), 2);
        model->back();
        QCOMPARE(model->step(), 1);
        QCOMPARE(steps.size(), 3);
    }

    void leavingTheNameStepSavesTheName_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("saved");
        QTest::newRow("trimmed") << QStringLiteral("  Jaan\n") << QStringLiteral("Jaan");
        QTest::newRow("blank is the system user")
            << QStringLiteral(" \t ") << QStringLiteral("Mari Maasikas");
        QTest::newRow("empty is the system user") << QString() << QStringLiteral("Mari Maasikas");
    }
    void leavingTheNameStepSavesTheName()
    {
        QFETCH(QString, typed);
        QFETCH(QString, saved);
        auto model = makeModel();
        model->setName(typed);
        model->next();
        QCOMPARE(UserDefaults::standard().string(QStringLiteral("set.userName")), saved);
        QCOMPARE(model->name(), typed);
        // Only leaving step 0 saves.
        model->setName(QStringLiteral("Later"));
        model->next();
        QCOMPARE(UserDefaults::standard().string(QStringLiteral("set.userName")), saved);
    }

    void startsFromTheStoredAnswers()
    {
        UserDefaults::standard().set(QStringLiteral("set.userName"), QStringLiteral("Jaan"));
        UserDefaults::standard().set(OtherSystems::enabledKey(OtherSystemKind::ulxd), true);
        auto model = makeModel();
        QCOMPARE(model->name(), QStringLiteral("Jaan"));
        QVERIFY(model->useZadezavu());
        for (const OtherSystemKind kind : OtherSystemKind::allCases())
            QCOMPARE(model->isChosen(kind), kind == OtherSystemKind::ulxd);
    }

    void finishWritesOnlyChangedSwitches()
    {
        UserDefaults::standard().set(OtherSystems::enabledKey(OtherSystemKind::ewdx), true);
        UserDefaults::standard().set(OtherSystems::enabledKey(OtherSystemKind::ulxd), true);
        auto model = makeModel();
        model->setChosen(OtherSystemKind::ewdx, false);
        QSignalSpy posted(m_others.get(), &OtherSystems::accessChanged);

        model->finish();

        QCOMPARE(posted.size(), 1);
        QCOMPARE(posted.at(0).at(0).toString(), QStringLiteral("ewdx"));
        QVERIFY(!m_others->isEnabled(OtherSystemKind::ewdx));
        QVERIFY(m_others->isEnabled(OtherSystemKind::ulxd));
        QCOMPARE(UserDefaults::standard().object(WelcomeModel::kHideZadezavuKey), QVariant(false));
        QCOMPARE(m_done, 1);
    }

    void onlyZadezavuSwitchesTheOthersOff()
    {
        for (const OtherSystemKind kind : OtherSystemKind::allCases())
            UserDefaults::standard().set(OtherSystems::enabledKey(kind), true);
        auto model = makeModel();
        for (const OtherSystemKind kind : OtherSystemKind::allCases())
            model->setChosen(kind, false);
        model->finish();
        for (const OtherSystemKind kind : OtherSystemKind::allCases())
            QVERIFY(!m_others->isEnabled(kind));
    }

    void untickedZadezavuIsHidden()
    {
        auto model = makeModel();
        model->setUseZadezavu(false);
        model->finish();
        QCOMPARE(UserDefaults::standard().object(WelcomeModel::kHideZadezavuKey), QVariant(true));
    }

    void followUpRunsAfterTheSheetClosed()
    {
        auto model = makeModel();
        int followed = 0;
        model->finish([&] { ++followed; });
        QCOMPARE(m_done, 1);
        model.reset(); // the sheet is gone; the follow-up still comes
        m_clock.advance(299);
        QCOMPARE(followed, 0);
        m_clock.advance(1);
        QCOMPARE(followed, 1);
    }
};

QTEST_GUILESS_MAIN(TestWelcomeModel)
#include "tst_welcomemodel.moc"
