// The words of the stereo-pair and RF-channel warning buttons.

#include "support/TestLanguage.h"
#include "support/TestProfile.h"
#include "zadezavu/shell/audioio/FixButtonTexts.h"

#include <QTest>

class TestFixButtonTexts : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestProfile> m_profile;

private Q_SLOTS:
    void init()
    {
        m_profile = std::make_unique<TestProfile>();
        setTestLanguage("en");
    }
    void cleanup() { m_profile.reset(); }

    void stereoIssueWithoutAFreePairIsBlocked()
    {
        StereoPairIssue issue;
        issue.inputs = {1, 2};
        issue.badPlacement = true;
        QCOMPARE(
            StereoIssueTexts::blocked(issue, std::nullopt),
            std::optional<QString>(QStringLiteral("No free valid stereo pair – free a pair first (1–2, 3–4 … "
                                                  "31–32).")));
        QVERIFY(StereoIssueTexts::tip(issue, std::nullopt)
                    .endsWith(QStringLiteral(
                        "\nCan’t fix: No free valid stereo pair – free a pair first (1–2, 3–4 … "
                        "31–32).")));
        issue.targetLeft = 4;
        QCOMPARE(StereoIssueTexts::blocked(issue, std::nullopt), std::nullopt);
        QVERIFY(StereoIssueTexts::tip(issue, std::nullopt)
                    .contains(QStringLiteral("\nClick: Move stereo IN 2–3")));
        QVERIFY(StereoIssueTexts::tip(issue, std::nullopt).endsWith(QStringLiteral(" (asks first)")));
        QCOMPARE(StereoIssueTexts::blocked(issue, QStringLiteral("View only")),
                 std::optional<QString>(QStringLiteral("View only")));
        QCOMPARE(StereoIssueTexts::title(QStringLiteral("Bass")),
                 QStringLiteral("Fix the stereo IEM of Bass?"));
        setTestLanguage("et");
        QCOMPARE(StereoIssueTexts::title(QStringLiteral("Bass")),
                 QStringLiteral("Parandada Bass stereo IEM?"));
        QCOMPARE(StereoIssueTexts::fixButton(), QStringLiteral("Paranda"));
    }

    void rfMismatchHints_data()
    {
        QTest::addColumn<bool>("common");
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<QString>("hint");
        QTest::addColumn<QString>("move");
        QTest::newRow("common channel")
            << true << false << "Click: move Vox to RF 2 or remove the wrong-channel link (asks first)."
            << "Move Vox to RF 2";
        QTest::newRow("two channels")
            << false << false << "Click: remove the wrong-channel link (asks first)."
            << "";
        QTest::newRow("read-only") << true << true << "Can’t fix: View only"
                                   << "Move Vox to RF 2";
    }
    void rfMismatchHints()
    {
        QFETCH(bool, common);
        QFETCH(bool, readOnly);
        QFETCH(QString, hint);
        QFETCH(QString, move);
        RFLinkMismatch issue;
        issue.deviceName = QStringLiteral("Vox");
        issue.mic = RFLinkMismatch::Side{3, 1};
        if (common)
            issue.commonLinkRF = 1;
        const std::optional<QString> reason =
            readOnly ? std::optional<QString>(QStringLiteral("View only")) : std::nullopt;
        QCOMPARE(RFMismatchTexts::fixHint(issue, QStringLiteral("Vox"), reason), hint);
        QCOMPARE(RFMismatchTexts::tip(issue, QStringLiteral("Vox"), reason), issue.text() + u'\n' + hint);
        QCOMPARE(RFMismatchTexts::moveButton(issue, QStringLiteral("Vox")).value_or(QString()), move);
    }
};

QTEST_MAIN(TestFixButtonTexts)
#include "tst_fixbuttontexts.moc"
