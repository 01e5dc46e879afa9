/*
 * Checks what the application hands to the feedback centre: the name of the current page, the
 * station and family lines of the diagnostics, and a picture of the window. The diagnostics cases
 * take the whole path, installing the sources in a new centre and reading its text back as lines,
 * while the others call the source functions directly. Several checks go by line number, so a line
 * added to or moved within the diagnostics text shifts the indexes here. Process-wide state is
 * reset by init() and cleanup() between them.
 */
#include "feedback/FeedbackCenter.h"
#include "foundation/families/OtherSystems.h"
#include "foundation/security/SecretRedactor.h"
#include "foundation/settings/AppSettings.h"
#include "links/family/FamilyRegistry.h"
#include "platform/SharedInstance.h"
#include "shell/AppModel.h"
#include "support/StoreTestEnvironment.h"
#include "support/TestLanguage.h"
#include "ui/feedback/FeedbackSources.h"
#include "zadezavu/offline/OfflineStation.h"
#include "zadezavu/stations/StationManager.h"

#include <QMainWindow>
#include <QTest>

namespace {

/// A family that tells the diagnostics what it is given.
class DiagnosedFamily final : public Family, public FamilyDiagnosticsRole
{
public:
    // The getters read these fields on each call, so a case can change them between two
    // diagnostics runs. An unset message differs from an empty one.
    QString name = QStringLiteral("Axient");
    std::optional<QString> message;
    QStringList log;

    [[nodiscard]] QString diagnosticsName() const override { return name; }
    [[nodiscard]] std::optional<QString> diagnosticsMessage() const override { return message; }
    [[nodiscard]] QStringList diagnosticsLog() const override { return log; }
};

// Uses a centre of its own instead of the shared one, so nothing is left behind. A null manager
// stands for an application without stations.
QStringList diagnosticsLines(const StationManager* manager = nullptr)
{
    FeedbackCenter center;
    FeedbackSources::install(center, manager);
    return center.diagnosticsText().split(u'\n');
}

} // namespace

/// What the application's feedback sources read: the page on screen, the
/// stations and families for the diagnostics (the families through their
/// diagnostics role) and the window's picture.
class TestFeedbackSources : public QObject
{
    Q_OBJECT

    std::unique_ptr<StoreTestEnvironment> m_env;

private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<StoreTestEnvironment>(StoreTestEnvironment::Options{
            .userName = std::nullopt, .language = QStringLiteral("en"), .manualClock = false});
        // A static flag, so it is set before any case creates a station and taken back in
        // cleanup().
        OfflineStation::testNoSave = true;
        SharedInstance<AppSettings>::reset();
        SharedInstance<OtherSystems>::reset();
    }
    void cleanup()
    {
        // A registered secret would otherwise go on being masked in the cases that follow.
        SecretRedactor::resetForTesting();
        OfflineStation::testNoSave = false;
        SharedInstance<OtherSystems>::reset();
        m_env.reset();
    }

    void theContextNamesThePageOnScreen()
    {
        // No manager gives an empty context.
        QCOMPARE(FeedbackSources::currentContext(nullptr), QString());
        AppModel app;
        StationManager manager(app);
        app.setSection(AppSection::devices);
        QCOMPARE(FeedbackSources::currentContext(&manager),
                 QStringLiteral("Zadezavu · ") + AppSection(AppSection::devices).title());
        // Each step picks another page on the same model, and the page chosen last is the one
        // named.
        app.setHubPage(HubPage::home);
        QCOMPARE(FeedbackSources::currentContext(&manager), QStringLiteral("Home"));
        // The name is worked out at the call, so a new language shows without the page changing.
        setTestLanguage("et");
        QCOMPARE(FeedbackSources::currentContext(&manager), QStringLiteral("Avaleht"));
        setTestLanguage("en");
        app.setFreqPage(FreqPage::spectrum);
        QCOMPARE(FeedbackSources::currentContext(&manager), QStringLiteral("Spectrum & coordination"));
        app.setOtherSystem(OtherSystemKind::ewdx);
        QCOMPARE(FeedbackSources::currentContext(&manager), QStringLiteral("EW-DX"));
    }

    void stationsAndFamilies()
    {
        // Without a root manager no station line.
        QVERIFY(!diagnosticsLines().join(u'\n').contains(QStringLiteral("Zadezavu: ")));
        AppModel app;
        StationManager manager(app);
        manager.addOffline(
            OfflineStation::create(QStringLiteral("Stage"), QStringLiteral("purple"), false, false),
            std::nullopt);
        const FeedbackFacts facts = FeedbackSources::facts(&manager);
        // The station facts are optional and present here because a manager was given.
        QVERIFY(facts.stations);
        QCOMPARE(facts.stations->listed, 1);
        QCOMPARE(facts.stations->offline, 1);
        QVERIFY(facts.stations->errors.isEmpty());

        OtherSystems::shared().setEnabled(true, OtherSystemKind::psm1000);
        const QStringList lines = diagnosticsLines(&manager);
        // The diagnostics text is in Estonian although the interface language is English here;
        // only the code en shows the setting.
        QCOMPARE(lines.at(1), QStringLiteral("Keel: en"));
        // The connected count is taken from the facts, so the check covers how the line is put
        // together and not that number.
        QCOMPARE(
            lines.at(2),
            QStringLiteral("Zadezavu: 1 baasjaama (%1 ühendatud, 1 offline)").arg(facts.stations->connected));
        // A family that was not enabled is listed as väljas (off); the enabled PSM 1000 in the
        // next line shows its state instead.
        QCOMPARE(lines.at(3), QStringLiteral("Digital 6000: väljas"));
        QVERIFY(lines.at(4).startsWith(QStringLiteral("Shure PSM 1000: viewOnly · ")));
        QCOMPARE(lines.at(9), QStringLiteral("Shure chargers: väljas"));
        QCOMPARE(lines.at(10), QStringLiteral("Dante: väljas"));
    }

    void aFamilysMessageAndLogReachTheText()
    {
        SecretRedactor::registerSecret(QStringLiteral("hunter22"));
        DiagnosedFamily axient;
        axient.message = QStringLiteral("login with hunter22 refused");
        for (int i = 1; i <= 55; ++i)
            axient.log << QStringLiteral("12:00:00 sim-ad4q-1 → line %1").arg(i);
        // Answers for the Axient family until the scope ends. It is declared after the family it
        // refers to, so it goes first.
        const ScopedFamilyProvider stand(OtherSystemKind::axient, axient);
        const QStringList lines = diagnosticsLines();
        const qsizetype heading = lines.indexOf(QStringLiteral("== Axient logi =="));
        QVERIFY(heading > 0);
        QCOMPARE(lines.at(heading - 1), QString());
        // Only the secret is replaced, by four bullets; the words around it stay readable.
        QCOMPARE(lines.at(heading - 2),
                 QStringLiteral("Axient: login with \u2022\u2022\u2022\u2022 refused"));
        QCOMPARE(lines.mid(heading + 1), axient.log.mid(15));
        QVERIFY(!lines.join(u'\n').contains(QStringLiteral("hunter22")));

        // With an empty log the heading is left out too, so indexOf() finds nothing and returns
        // -1.
        axient.log.clear();
        QCOMPARE(diagnosticsLines().indexOf(QStringLiteral("== Axient logi ==")), -1);
    }

    void picturesOfTheWindow()
    {
        // With no window open the result is a null image.
        QCOMPARE(FeedbackSources::captureKeyWindow(), QImage());
        QMainWindow window;
        window.resize(320, 200);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QImage picture = FeedbackSources::captureKeyWindow();
        // Compared in device-independent size, so that a screen with a pixel ratio of 2, where the
        // image has 640 by 400 pixels, passes as well.
        QCOMPARE(picture.deviceIndependentSize().toSize(), QSize(320, 200));
    }
};

QTEST_MAIN(TestFeedbackSources)
#include "tst_feedbacksources.moc"
