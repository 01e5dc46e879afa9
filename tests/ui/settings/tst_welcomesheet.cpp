#include "foundation/families/OtherSystems.h"
#include "foundation/settings/AppSettings.h"
#include "platform/SharedInstance.h"
#include "platform/UserDefaults.h"
#include "support/StoreTestEnvironment.h"
#include "ui/settings/WelcomeSheet.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

class TestWelcomeSheet : public QObject
{
    Q_OBJECT

    std::unique_ptr<StoreTestEnvironment> m_env;
    int m_done = 0;
    int m_searches = 0;

    std::unique_ptr<WelcomeSheet> makeSheet()
    {
        auto model = std::make_unique<WelcomeModel>(AppSettings::shared(), OtherSystems::shared(),
                                                    UserDefaults::standard(), m_env->clock(),
                                                    QStringLiteral("Mari Maasikas"), [this] { ++m_done; });
        WelcomeSheet::Starts starts{[this] { ++m_searches; }, {}, {}};
        return std::make_unique<WelcomeSheet>(std::move(model), starts, SettingsParts{});
    }

private Q_SLOTS:
    void init()
    {
        m_env =
            std::make_unique<StoreTestEnvironment>(StoreTestEnvironment::Options{.userName = std::nullopt});
        SharedInstance<AppSettings>::reset();
        SharedInstance<OtherSystems>::reset();
        m_done = 0;
        m_searches = 0;
    }
    void cleanup()
    {
        SharedInstance<OtherSystems>::reset();
        SharedInstance<AppSettings>::reset();
        m_env.reset();
    }

    void stepsAndButtons()
    {
        auto sheet = makeSheet();
        sheet->show();
        auto* back = sheet->findChild<QPushButton*>(QStringLiteral("back"));
        auto* next = sheet->findChild<QPushButton*>(QStringLiteral("next"));
        QVERIFY(!back->isVisible());
        QCOMPARE(next->text(), QStringLiteral("Next"));
        sheet->findChild<QLineEdit*>(QStringLiteral("name"))->setText(QStringLiteral("   "));
        next->click();
        QCOMPARE(UserDefaults::standard().string(QStringLiteral("set.userName")),
                 QStringLiteral("Mari Maasikas"));
        QVERIFY(back->isVisible());
        next->click();
        QCOMPARE(next->text(), QStringLiteral("Done"));
        next->click();
        QCOMPARE(sheet->model().step(), 2);
        QCOMPARE(m_done, 1);
    }

    void findDevicesOpensTheSearchAfterTheSheetClosed()
    {
        auto sheet = makeSheet();
        sheet->model().next();
        sheet->model().next();
        QPushButton* find = nullptr;
        for (QPushButton* card : sheet->findChildren<QPushButton*>(QStringLiteral("startCard")))
            if (card->text() == QStringLiteral("Find devices on the network"))
                find = card;
        QVERIFY(find);
        find->click();
        QCOMPARE(m_done, 1);
        QCOMPARE(m_searches, 0);
        m_env->clock().advance(WelcomeModel::kFollowUpDelayMs);
        QCOMPARE(m_searches, 1);
    }
};

QTEST_MAIN(TestWelcomeSheet)
#include "tst_welcomesheet.moc"
