/*
 * Sends a feedback message through the feedback check to a local HTTP server and reads the report,
 * the two pictures and the stored list of sent messages afterwards. runCheck() joins two kinds of
 * time: it lets the real network exchange settle, then moves the manual clock a little, until the
 * check quits. The tests cover a good send with and without an earlier list, a server that is gone
 * and a target folder that does not exist. The profile, clock, language and server are set up
 * before the shared feedback centre is reset, so it starts on them.
 */
#include "fakes/PlainHttpServer.h"
#include "feedback/FeedbackCenter.h"
#include "platform/SharedInstance.h"
#include "platform/UserDefaults.h"
#include "selfcheck/feedback/FeedbackCheck.h"
#include "support/LoopbackQuiet.h"
#include "support/ManualClock.h"
#include "support/TestLanguage.h"
#include "support/TestProfile.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

/// The feedback check against a loopback service: its four lines, the two
/// sheet pictures and the kept list of sent messages as it was before.
class TestFeedbackCheck : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestProfile> m_profile;
    std::unique_ptr<ScopedManualClock> m_clock;
    std::unique_ptr<PlainHttpServer> m_server;

    /// Runs the check into `dir` until it quits; its report.
    QString runCheck(const QString& dir)
    {
        // Failures come back as a text in brackets and not as an assertion, because this helper
        // returns a value; the text then shows up where the caller compares the report.
        int quits = 0;
        FeedbackCheck::run(dir, [&quits] { ++quits; });
        // The loopback exchange needs real time, the check's own waits run on
        // the clock: the clock moves only once what is under way has landed.
        for (int step = 0; step < 400 && quits == 0; ++step) {
            // Advancing while an answer is still on its way could run out a wait of the check that
            // the answer would have ended.
            if (!LoopbackQuiet::settle())
                return QStringLiteral("(the loopback exchange never landed)");
            // Small steps let an exchange started by one wait land before the next one runs out.
            // 400 steps of 20 ms bound the run at 8 seconds of clock time.
            m_clock->clock.advance(20);
        }
        // Catches both a check that never quit and one that quit more than once within a step.
        if (quits != 1)
            return QStringLiteral("(the check did not end)");
        QFile file(dir + QStringLiteral("/report.txt"));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

private Q_SLOTS:
    void init()
    {
        m_profile = std::make_unique<TestProfile>();
        m_clock = std::make_unique<ScopedManualClock>();
        setTestLanguage("en");
        m_server = std::make_unique<PlainHttpServer>();
        UserDefaults::standard().set(FeedbackCenter::serviceKey, QVariantList{m_server->baseUrl()});
        SharedInstance<FeedbackCenter>::reset();
    }
    void cleanup()
    {
        // The centre goes first, while the server, clock and profile it works with still exist;
        // the rest follows in reverse order of creation.
        SharedInstance<FeedbackCenter>::reset();
        m_server.reset();
        m_clock.reset();
        m_profile.reset();
    }

    void sendsReportsAndPutsTheListBack_data()
    {
        QTest::addColumn<bool>("keptBefore");
        QTest::newRow("a list was kept") << true;
        QTest::newRow("nothing was kept") << false;
    }
    void sendsReportsAndPutsTheListBack()
    {
        QFETCH(bool, keptBefore);
        FeedbackItem old;
        old.id = QStringLiteral("old");
        old.token = QStringLiteral("t0");
        old.kind = QStringLiteral("bug");
        old.text = QStringLiteral("Old");
        old.sentAt = QDateTime::fromSecsSinceEpoch(1700000000, Qt::UTC);
        // A trailing line feed no encoder writes: the check gives back what it found, not a re-encoding.
        const QByteArray former = FeedbackItems::encode({old}).value_or(QByteArray()) + '\n';
        // In the other case the key stays absent, and at the end it must be absent again and not
        // hold an empty list.
        if (keptBefore)
            UserDefaults::standard().set(FeedbackCenter::key, former);
        m_server->setRoute("/api/feedback",
                           {200, R"({"ok":true,"id":"fb-7","token":"tk"})", "application/json"});
        // Answers for the same id the send route hands out, so the check can match the status to
        // the message it has just sent.
        m_server->setRoute(
            "/api/feedback/status",
            {200, R"({"ok":true,"items":[{"id":"fb-7","status":"reviewing"}]})", "application/json"});
        QTemporaryDir dir;

        const QString report = runCheck(dir.path());

        const QStringList lines = report.split(QLatin1Char('\n'));
        // Four lines and the empty entry that split() yields after the closing line feed.
        QCOMPARE(lines.size(), 5);
        QVERIFY(report.endsWith(QLatin1Char('\n')));
        QCOMPARE(lines.at(0), QStringLiteral("server=[\"%1\"]").arg(m_server->baseUrl()));
        QVERIFY2(lines.at(1).startsWith(QStringLiteral("diagnostics lines=")), qPrintable(report));
        // "diagnostics lines=" is 18 characters long, so the rest is the count. toInt() gives 0
        // for a text that is no number, and the test then fails as well.
        QVERIFY(lines.at(1).mid(18).toInt() > 0);
        // The message just sent is added to the one kept before, which makes 2 items, or stands
        // alone as 1.
        QCOMPARE(lines.at(2), QStringLiteral("send error=- items=%1 id=fb-7")
                                  .arg(keptBefore ? QLatin1Char('2') : QLatin1Char('1')));
        QCOMPARE(lines.at(3), QStringLiteral("status=reviewing text=Under review"));
        // value(0) gives an empty request if none came, so the test fails on the next line and
        // does not read past the list.
        const QByteArray sent = m_server->requestsFor("/api/feedback").value(0).body;
        QVERIFY(sent.contains("Testkiri programmist: Axient grupid"));

        // A picture that is missing or unreadable loads as a null image of size 0×0, so the size
        // check also proves that the file was written.
        QCOMPARE(QImage(dir.filePath(QStringLiteral("send.png"))).size(), QSize(600, 560));
        QCOMPARE(QImage(dir.filePath(QStringLiteral("mine.png"))).size(), QSize(620, 560));
        if (keptBefore)
            QCOMPARE(UserDefaults::standard().object(FeedbackCenter::key), QVariant(former));
        else
            QVERIFY(!UserDefaults::standard().contains(FeedbackCenter::key));
    }

    void aFailedSendStillReports()
    {
        // The stored service address still points to the old port, so the check tries a real
        // connection and fails. cleanup() resets the pointer again, which does nothing on an empty
        // one.
        m_server.reset(); // nobody answers on its address any more
        QTemporaryDir dir;
        const QString report = runCheck(dir.path());
        const QStringList lines = report.split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), 5);
        QVERIFY2(lines.at(2).startsWith(QStringLiteral("send error=")), qPrintable(report));
        // The error wording is left open; it only must not be "-", which stands for no error.
        QVERIFY(!lines.at(2).startsWith(QStringLiteral("send error=-")));
        // A failed send keeps no message: no item, no id and, below, no status and no stored list.
        QVERIFY(lines.at(2).endsWith(QStringLiteral(" items=0 id=-")));
        QCOMPARE(lines.at(3), QStringLiteral("status=- text=-"));
        QVERIFY(!UserDefaults::standard().contains(FeedbackCenter::key));
    }

    void picturesIntoAMissingFolderAreLeftOut()
    {
        QTemporaryDir dir;
        const QString missing = dir.filePath(QStringLiteral("gone"));
        // The check still ends, otherwise runCheck() would return its bracketed text; empty means
        // there is no report to read.
        QCOMPARE(runCheck(missing), QString());
        // The check does not create the folder it was given.
        QVERIFY(!QFile::exists(missing));
    }
};

QTEST_MAIN(TestFeedbackCheck)
#include "tst_feedbackcheck.moc"
