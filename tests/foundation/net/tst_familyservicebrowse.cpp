/*
 * Starts browses against a fake browser that can be unavailable or report a failure, and follows
 * the messages the family is given. A change of language in the user defaults makes the last
 * failure come again in the new language, provided the shown handler still returns it. The tests
 * steer this by overwriting the text on show, and judge it by how many messages have arrived.
 */
#include "fakes/FakeServiceBrowser.h"
#include "foundation/net/FamilyServiceBrowse.h"
#include "platform/UserDefaults.h"

#include <QTest>

/// What a family shows of a failed browse follows the language while it is
/// still what the family shows, and only then.
class TestFamilyServiceBrowse : public QObject
{
    Q_OBJECT

    QObject m_family;
    FakeServiceBrowser m_browser;
    // Every message in the order it was said; the tests count these to prove silence as well as
    // speech.
    QStringList m_said;
    // Plays the family's display. The failure handler sets it, and a test overwrites it when the
    // family is to have moved on.
    QString m_shown;

    std::unique_ptr<ServiceBrowse> start(bool followShown = true)
    {
        FamilyServiceBrowse::Handlers handlers{[](const QList<ServiceEndpoint>&) {},
                                               [this](const QString& message) {
                                                   m_said.append(message);
                                                   m_shown = message;
                                               },
                                               {},
                                               [](bool) {},
                                               {}};
        if (followShown)
            handlers.shown = [this] { return m_shown; };
        return FamilyServiceBrowse::start(&m_family, m_browser, QStringLiteral("_ssc._udp"), handlers);
    }

private Q_SLOTS:
    void init()
    {
        UserDefaults::standard().set("language", "en");
        m_browser.setAvailable(true);
        m_said.clear();
        m_shown.clear();
    }
    // The language lives in the shared defaults and would otherwise stay Estonian after a test
    // that ends or fails halfway.
    void cleanup() { UserDefaults::standard().set("language", "en"); }

    void aShownFailureFollowsTheLanguage_data()
    {
        QTest::addColumn<bool>("running");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("estonian");
        QTest::newRow("no DNS-SD service")
            << false << "Network discovery failed: the DNS-SD service is not running"
            << "Võrgust otsimine ebaõnnestus: DNS-SD teenus ei tööta";
        // The platform's own description has one wording.
        QTest::newRow("browse failed") << true << "Network discovery failed: Timeout"
                                       << "Võrgust otsimine ebaõnnestus: Timeout";
    }
    void aShownFailureFollowsTheLanguage()
    {
        QFETCH(bool, running);
        QFETCH(QString, english);
        QFETCH(QString, estonian);
        m_browser.setAvailable(running);
        const std::unique_ptr<ServiceBrowse> browse = start();
        // Without the service start() returns null and has already reported the failure itself.
        // The failure must still follow the language, so it cannot depend on a living browse.
        QCOMPARE(browse != nullptr, running);
        if (running)
            m_browser.report(QStringLiteral("_ssc._udp"), ServiceBrowse::State::failed,
                             QStringLiteral("Timeout"));
        QCOMPARE(m_said, QStringList{english});
        UserDefaults::standard().set("language", "et");
        QCOMPARE(m_said, (QStringList{english, estonian}));
        UserDefaults::standard().set("language", "en");
        QCOMPARE(m_said.last(), english);
        // Something else set (not the language) says nothing.
        UserDefaults::standard().set("set.tooltips", false);
        // English, Estonian and English again make three; the tooltip setting added none.
        QCOMPARE(m_said.size(), 3);
    }

    void aFailureNoLongerShownIsNotSaidAgain()
    {
        m_browser.setAvailable(false);
        start();
        // The family went on to show another message.
        m_shown = QStringLiteral("Charger renamed: FOH");
        UserDefaults::standard().set("language", "et");
        QCOMPARE(m_said.size(), 1);

        // A start that works drops the earlier failure.
        UserDefaults::standard().set("language", "en");
        // The service is still unavailable, so this start fails too and says the second message.
        // The return to English just before said nothing, as another text was on show.
        start();
        // Makes sure the failure text is on show, so that only the successful start can explain
        // the silence after the next change of language.
        m_shown = m_said.first();
        m_browser.setAvailable(true);
        const std::unique_ptr<ServiceBrowse> browse = start();
        QVERIFY(browse);
        UserDefaults::standard().set("language", "et");
        QCOMPARE(m_said.size(), 2);

        // A family that does not say what it shows hears of a failure once.
        m_browser.setAvailable(false);
        start(false);
        // The third message came from the start just above; without a shown handler the change of
        // language adds no fourth.
        UserDefaults::standard().set("language", "en");
        QCOMPARE(m_said.size(), 3);
    }
};

QTEST_MAIN(TestFamilyServiceBrowse)
#include "tst_familyservicebrowse.moc"
