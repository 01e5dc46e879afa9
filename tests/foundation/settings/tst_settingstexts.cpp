#include "foundation/families/OtherSystemKind.h"
#include "foundation/families/StartupAccess.h"
#include "foundation/settings/SettingsTabTexts.h"
#include "foundation/settings/SettingsTexts.h"
#include "support/TestLanguage.h"
#include "support/TestProfile.h"

#include <QTest>
#include <QTimeZone>
#include <functional>

class TestSettingsTexts : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestProfile> m_profile;

private Q_SLOTS:
    void init() { m_profile = std::make_unique<TestProfile>(); }
    void cleanup() { m_profile.reset(); }

    // The texts that carry a value: the number is truncated except for the
    // interface size, which is rounded.
    void valueTexts_data()
    {
        QTest::addColumn<QByteArray>("language");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("expected");

        QTest::newRow("light tone en")
            << QByteArray("en") << "lightTone" << 0.6
            << QStringLiteral("Light mode background: 60 % greyer – less bright white, easier on the eyes");
        QTest::newRow("light tone truncated")
            << QByteArray("en") << "lightTone" << 0.999
            << QStringLiteral("Light mode background: 99 % greyer – less bright white, easier on the eyes");
        QTest::newRow("light tone et")
            << QByteArray("et") << "lightTone" << 0.6
            << QStringLiteral("Heleda režiimi taust: 60 % hallim – vähem eredat valget, silmadele rahulikum");
        QTest::newRow("release never")
            << QByteArray("en") << "releaseChoice" << 0.0 << QStringLiteral("never");
        QTest::newRow("release never et")
            << QByteArray("et") << "releaseChoice" << 0.0 << QStringLiteral("mitte kunagi");
        QTest::newRow("release minutes")
            << QByteArray("et") << "releaseChoice" << 5.0 << QStringLiteral("5 min");
        QTest::newRow("scale default en")
            << QByteArray("en") << "uiScale" << 1.0 << QStringLiteral("100 % (default)");
        QTest::newRow("scale default et")
            << QByteArray("et") << "uiScale" << 1.0 << QStringLiteral("100 % (tavaline)");
        QTest::newRow("scale rounded") << QByteArray("en") << "uiScale" << 1.15 << QStringLiteral("115 %");
        QTest::newRow("max zoom choice")
            << QByteArray("en") << "maxZoomChoice" << 2.5 << QStringLiteral("250 %");
        QTest::newRow("max zoom tip")
            << QByteArray("en") << "maxZoomTip" << 3.0
            << QStringLiteral("How far views can be enlarged with Ctrl++ (now up to 300 %)");
        QTest::newRow("language tip names English in Estonian")
            << QByteArray("et") << "languageTip" << 0.0
            << QStringLiteral(
                   "Programmi keel: English (sama mis menüüs Language); WebUI terminid jäävad inglise "
                   "keelde");
        QTest::newRow("family on") << QByteArray("en") << "familyOn" << 0.0
                                   << QStringLiteral(
                                          "On: EW-DX is in the sidebar and the app communicates with it "
                                          "according to its mode");
        QTest::newRow("family off et")
            << QByteArray("et") << "familyOff" << 0.0
            << QStringLiteral("Väljas: Shure laadijad seadmetega ei suhelda üldse");
        QTest::newRow("risky feature") << QByteArray("en") << "riskyFeature" << 0.0
                                       << QStringLiteral("Off by default (risky or rarely needed).");
        QTest::newRow("ordinary feature et")
            << QByteArray("et") << "feature" << 0.0 << QStringLiteral("Vaikimisi sees. Väljas = peidetud.");
    }
    void valueTexts()
    {
        QFETCH(QByteArray, language);
        QFETCH(QString, text);
        QFETCH(double, value);
        QFETCH(QString, expected);
        setTestLanguage(language.constData());
        const QHash<QString, std::function<QString()>> texts{
            {QStringLiteral("lightTone"), [&] { return SettingsTexts::lightToneTip(value); }},
            {QStringLiteral("releaseChoice"), [&] { return SettingsTexts::releaseChoice(qint64(value)); }},
            {QStringLiteral("uiScale"), [&] { return SettingsTexts::uiScaleChoice(value); }},
            {QStringLiteral("maxZoomChoice"), [&] { return SettingsTexts::maxZoomChoice(value); }},
            {QStringLiteral("maxZoomTip"), [&] { return SettingsTexts::maxZoomTip(value); }},
            {QStringLiteral("languageTip"), [] { return SettingsTexts::languageTip(AppLanguage::en); }},
            {QStringLiteral("familyOn"),
             [] { return SettingsTexts::familyTip(OtherSystemKind::ewdx, true); }},
            {QStringLiteral("familyOff"),
             [] { return SettingsTexts::familyTip(OtherSystemKind::sbc, false); }},
            {QStringLiteral("riskyFeature"),
             [] { return SettingsTexts::featureTip(SystemFeature::d6kNetwork); }},
            {QStringLiteral("feature"), [] { return SettingsTexts::featureTip(SystemFeature::d6kBanks); }},
        };
        QCOMPARE(texts.value(text)(), expected);
    }

    void releaseTipStartsWithTheStatus_data()
    {
        QTest::addColumn<qint64>("minutes");
        QTest::addColumn<QString>("start");
        QTest::newRow("never") << qint64(0) << QStringLiteral("Now: never. If you change nothing");
        QTest::newRow("five") << qint64(5) << QStringLiteral("Now: 5 min. If you change nothing");
    }
    void releaseTipStartsWithTheStatus()
    {
        QFETCH(qint64, minutes);
        QFETCH(QString, start);
        setTestLanguage("en");
        QVERIFY2(SettingsTexts::releaseTip(minutes).startsWith(start),
                 qPrintable(SettingsTexts::releaseTip(minutes)));
    }

    // The export's file password: characters as the user sees them, nothing
    // trimmed, and the same text twice.
    void filePasswordRule_data()
    {
        QTest::addColumn<bool>("include");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("repeated");
        QTest::addColumn<bool>("ok");
        QTest::newRow("no passwords, anything typed") << false << "ab"
                                                      << "cd" << true;
        QTest::newRow("five") << true << "abcde"
                              << "abcde" << false;
        QTest::newRow("six, repeated otherwise") << true << "abcdef"
                                                 << "abcdeF" << false;
        QTest::newRow("six") << true << "abcdef"
                             << "abcdef" << true;
        QTest::newRow("six spaces") << true << "      "
                                    << "      " << true;
        // e + combining acute, six times: twelve code units, six characters
        const QString accented = QString(QStringLiteral("e") + QChar(0x0301)).repeated(6);
        QTest::newRow("six accented letters") << true << accented << accented << true;
        QTest::newRow("five accented letters") << true << accented.left(10) << accented.left(10) << false;
    }
    void filePasswordRule()
    {
        QFETCH(bool, include);
        QFETCH(QString, password);
        QFETCH(QString, repeated);
        QTEST(SettingsTransferTexts::passwordOK(include, password, repeated), "ok");
    }

    void proposedNameCarriesTheUTCDate()
    {
        // 00:30 in Tallinn (UTC+2) is still the previous day in UTC.
        const QDateTime local(QDate(2026, 3, 2), QTime(0, 30), QTimeZone("Europe/Tallinn"));
        QCOMPARE(SettingsTransferTexts::proposedFileName(local.toUTC().date()),
                 QStringLiteral("CorvanethAir_2026-03-01.tellarion-settings"));
    }

    void startupChoices()
    {
        setTestLanguage("en");
        for (const OtherSystemKind kind : OtherSystemKind::allCases()) {
            QStringList labels;
            for (const StartupAccess choice : kind.startupChoices())
                labels << choice.label();
            const QStringList expected =
                kind == OtherSystemKind::dante
                    ? QStringList{QStringLiteral("Offline"), QStringLiteral("View only"),
                                  QStringLiteral("Last used")}
                    : QStringList{QStringLiteral("Offline"), QStringLiteral("View only"),
                                  QStringLiteral("Online"), QStringLiteral("Last used")};
            QCOMPARE(labels, expected);
        }
    }
};

QTEST_GUILESS_MAIN(TestSettingsTexts)
#include "tst_settingstexts.moc"
