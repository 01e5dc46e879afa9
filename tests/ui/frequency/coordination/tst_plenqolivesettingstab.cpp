#include "coordination/live/PlenqoLive.h"
#include "fakes/PlainHttpServer.h"
#include "foundation/security/Keychain.h"
#include "platform/UserDefaults.h"
#include "support/LiveFeedTestEnvironment.h"
#include "support/TestLanguage.h"
#include "ui/frequency/coordination/PlenqoLiveSettingsTab.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

const QString kSavedPlaceholder = QStringLiteral("Key saved – paste a new one to replace");
const QString kKeyForm = PlenqoLive::kKeyPrefix + QStringLiteral("…");

} // namespace

class TestPlenqoLiveSettingsTab : public QObject
{
    Q_OBJECT

    std::unique_ptr<LiveFeedTestEnvironment> m_env;
    std::unique_ptr<PlainHttpServer> m_server;
    std::unique_ptr<PlenqoLiveSettingsTab> m_tab;

    PlenqoLive& feed() { return m_env->feed(); }

    void typeKey(const QString& text)
    {
        m_tab->keyField()->setFocus();
        m_tab->keyField()->setText(text);
    }

private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<LiveFeedTestEnvironment>();
        m_server = std::make_unique<PlainHttpServer>();
        m_server->setAnswer(200, R"({"event":"Summer Gig"})");
        feed().setServer(m_server->baseUrl());
        feed().restart();
        m_tab = std::make_unique<PlenqoLiveSettingsTab>(feed());
        m_tab->show();
    }
    void cleanup()
    {
        m_tab.reset();
        m_env.reset();
        m_server.reset();
    }

    void saveStoresTheKeyAndEmptiesTheField_data()
    {
        QTest::addColumn<bool>("on");
        QTest::addColumn<QString>("status");
        QTest::newRow("switched on") << true << "Connecting…";
        QTest::newRow("switched off") << false << "Off";
    }
    void saveStoresTheKeyAndEmptiesTheField()
    {
        QFETCH(bool, on);
        QFETCH(QString, status);
        m_server->setSilent(true);
        if (on)
            m_tab->enabledSwitch()->click();
        QCOMPARE(feed().enabled(), on);
        QCOMPARE(m_tab->keyField()->echoMode(), QLineEdit::Password);
        QCOMPARE(m_tab->keyField()->placeholderText(), kKeyForm);
        QVERIFY(!m_tab->removeButton()->isVisibleTo(m_tab.get()));

        typeKey(QStringLiteral(" \t "));
        QVERIFY(!m_tab->saveButton()->isEnabled());
        typeKey(QStringLiteral("pql_pasted"));
        QVERIFY(m_tab->saveButton()->isEnabled());
        m_tab->saveButton()->click();

        QCOMPARE(m_tab->keyField()->text(), QString());
        QVERIFY(!m_tab->saveButton()->isEnabled());
        QCOMPARE(m_tab->keyField()->placeholderText(), kSavedPlaceholder);
        QVERIFY(m_tab->removeButton()->isVisibleTo(m_tab.get()));
        QCOMPARE(m_tab->statusText(), status);
        QCOMPARE(Keychain::load(PlenqoLive::kKeyAccount), QStringLiteral("pql_pasted"));

        m_tab->removeButton()->click();
        QVERIFY(!Keychain::exists(PlenqoLive::kKeyAccount));
        QCOMPARE(m_tab->keyField()->placeholderText(), kKeyForm);
        QVERIFY(!m_tab->removeButton()->isVisibleTo(m_tab.get()));
        QCOMPARE(m_tab->statusText(),
                 on ? QStringLiteral(
                          "No key: create it in plenqo (Coordination → Online → Connect Corvaneth Air…)")
                    : QStringLiteral("Off"));
    }

    void lineBreaksOnlyRemoveTheKey()
    {
        feed().setKey(QStringLiteral("pql_stored"));
        typeKey(QStringLiteral("\n"));
        QVERIFY(m_tab->saveButton()->isEnabled());
        m_tab->saveButton()->click();
        QVERIFY(!feed().hasKey());
        QCOMPARE(m_tab->keyField()->placeholderText(), kKeyForm);
    }

    void statusFollowsTheSends()
    {
        m_tab->enabledSwitch()->click();
        typeKey(QStringLiteral("pql_pasted"));
        m_tab->saveButton()->click();
        QVERIFY(!m_tab->statusDotGreen());
        QCOMPARE(m_tab->eventLine(), QString());
        QCOMPARE(m_tab->lastSentLine(), QString());

        QTRY_VERIFY(m_tab->statusDotGreen());
        QCOMPARE(m_tab->statusText(), QStringLiteral("Sent 0 channels"));
        QCOMPARE(m_tab->eventLine(), QStringLiteral("Event: Summer Gig"));
        QVERIFY(m_tab->lastSentLine().startsWith(QStringLiteral("Last sent: ")));

        // A new key: the event line goes, the last send stays.
        m_server->setSilent(true);
        typeKey(QStringLiteral("pql_next"));
        m_tab->saveButton()->click();
        QVERIFY(!m_tab->statusDotGreen());
        QCOMPARE(m_tab->eventLine(), QString());
        QVERIFY(!m_tab->lastSentLine().isEmpty());
    }

    void serverEditsApplyWithoutRestart()
    {
        feed().setEnabled(true);
        feed().setKey(QStringLiteral("pql_pasted"));
        QTRY_VERIFY(feed().ok());
        QCOMPARE(m_tab->serverField()->text(), m_server->baseUrl());
        m_tab->serverField()->setFocus();
        m_tab->serverField()->selectAll();
        QTest::keyClicks(m_tab->serverField(), QStringLiteral("https://plenqo.example"));
        QCOMPARE(feed().server(), QStringLiteral("https://plenqo.example"));
        QCOMPARE(UserDefaults::standard().string(PlenqoLive::kServerKey),
                 QStringLiteral("https://plenqo.example"));
        QVERIFY(feed().ok());
        QCOMPARE(m_tab->statusText(), QStringLiteral("Sent 0 channels"));
    }

    void followsTheLanguage()
    {
        setTestLanguage("et");
        QCOMPARE(m_tab->enabledSwitch()->text(), QStringLiteral("Saada võrgus olevad seadmed plenqoi"));
        QCOMPARE(m_tab->saveButton()->text(), QStringLiteral("Salvesta"));
        feed().setKey(QStringLiteral("pql_stored"));
        QCOMPARE(m_tab->keyField()->placeholderText(),
                 QStringLiteral("Võti on salvestatud – kleebi uus, et vahetada"));
        QCOMPARE(m_tab->statusText(), QStringLiteral("Välja lülitatud"));
    }
};

QTEST_MAIN(TestPlenqoLiveSettingsTab)
#include "tst_plenqolivesettingstab.moc"
