// What the connection log sheet shows and copies of the manager's tests,
// links and log.

#include "links/shure/psm1000/screen/PSMLogSheetTexts.h"
#include "support/FamilyTestBase.h"

#include <QTest>

namespace {

PSMConnResult logSheetResult(PSMConnResult::Kind kind, std::optional<int> ms, const QString& detail = {})
{
    return PSMConnResult{kind, ms, detail, {}};
}

} // namespace

using Dot = PSMLogSheetTexts::Dot;
Q_DECLARE_METATYPE(std::optional<PSMConnResult>)
Q_DECLARE_METATYPE(Dot)

class TestPSMLogSheetTexts : public QObject
{
    Q_OBJECT

    std::unique_ptr<FamilyTestBase> m_base;

private Q_SLOTS:
    void init() { m_base = std::make_unique<FamilyTestBase>(); }
    void cleanup() { m_base.reset(); }

    void results_data()
    {
        using Kind = PSMConnResult::Kind;
        QTest::addColumn<std::optional<PSMConnResult>>("result");
        QTest::addColumn<QString>("text");
        QTest::addColumn<Dot>("dot");
        QTest::newRow("none yet") << std::optional<PSMConnResult>() << "–" << Dot::none;
        QTest::newRow("testing") << std::optional(logSheetResult(Kind::testing, 3)) << "Testing…"
                                 << Dot::none;
        QTest::newRow("connected") << std::optional(logSheetResult(Kind::connected, 12))
                                   << "Connected (12 ms)" << Dot::ok;
        QTest::newRow("refused in 4 ms") << std::optional(logSheetResult(Kind::refused, 4))
                                         << "Refused (port closed) (4 ms)" << Dot::failed;
        QTest::newRow("timed out, untimed") << std::optional(logSheetResult(Kind::timeout, std::nullopt))
                                            << "Timed out – no answer" << Dot::failed;
        QTest::newRow("error with its detail")
            << std::optional(logSheetResult(Kind::error, 7, QStringLiteral("No route to host")))
            << "No route to host (7 ms)" << Dot::failed;
    }
    void results()
    {
        QFETCH(std::optional<PSMConnResult>, result);
        QFETCH(QString, text);
        QFETCH(Dot, dot);
        QCOMPARE(PSMLogSheetTexts::resultText(result), text);
        QCOMPARE(PSMLogSheetTexts::resultDot(result), dot);
    }

    void mainLink_data()
    {
        QTest::addColumn<bool>("connected");
        QTest::addColumn<qint64>("heardMsAgo");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("text");
        QTest::newRow("live") << true << qint64(19999) << ""
                              << "main link: connected";
        QTest::newRow("heard exactly 20 s ago") << true << qint64(20000) << ""
                                                << "main link: not connected";
        QTest::newRow("its error instead") << false << qint64(1000) << "Connection refused"
                                           << "Connection refused";
        QTest::newRow("not connected") << false << qint64(1000) << ""
                                       << "main link: not connected";
    }
    void mainLink()
    {
        QFETCH(bool, connected);
        QFETCH(qint64, heardMsAgo);
        QFETCH(QString, error);
        QFETCH(QString, text);
        const QDateTime now = m_base->clock().now();
        PSMDevice device(QStringLiteral("10.0.0.5"));
        device.connected = connected;
        device.lastSeen = now.addMSecs(-heardMsAgo);
        if (!error.isEmpty())
            device.error = error;
        QCOMPARE(PSMLogSheetTexts::mainLinkText(device, now), text);
    }

    void copyText()
    {
        PSMDevice stage(QStringLiteral("10.0.0.5"));
        stage.deviceName = QStringLiteral("Stage");
        const PSMDevice unnamed(QStringLiteral("10.0.0.6"));
        const QMap<QString, PSMConnResult> tests{
            {QStringLiteral("10.0.0.5"), logSheetResult(PSMConnResult::Kind::refused, 4)}};
        QCOMPARE(PSMLogSheetTexts::copyText({stage, unnamed}, tests,
                                            QStringLiteral("12:00:00.000  10.0.0.5  • x")),
                 QStringLiteral("TEST 10.0.0.5 Stage: Refused (port closed) (4 ms)\nTEST 10.0.0.6 : –\n\n"
                                "12:00:00.000  10.0.0.5  • x"));
        // With no transmitter the text starts with the empty line.
        QCOMPARE(PSMLogSheetTexts::copyText({}, {}, QStringLiteral("log")), QStringLiteral("\nlog"));
    }

    void header()
    {
        QCOMPARE(PSMLogSheetTexts::logHeader(0),
                 QStringLiteral("Last 0 lines (sent → / received ← / event •)"));
        QVERIFY(!PSMLogSheetTexts::canTest(true, false, false));
        QVERIFY(!PSMLogSheetTexts::canTest(true, true, true));
        QVERIFY(!PSMLogSheetTexts::canTest(false, false, true));
        QVERIFY(PSMLogSheetTexts::canTest(true, false, true));
    }
};

QTEST_GUILESS_MAIN(TestPSMLogSheetTexts)
#include "tst_psmlogsheettexts.moc"
