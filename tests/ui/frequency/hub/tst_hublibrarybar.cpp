#include "coordination/hub/HubSpectrumModel.h"
#include "coordination/scans/ScanLibrary.h"
#include "foundation/kit/ToastCenter.h"
#include "foundation/settings/AppPaths.h"
#include "links/sennheiser/d6000/D6KScanResult.h"
#include "platform/SharedInstance.h"
#include "platform/UserDefaults.h"
#include "support/HubTestSources.h"
#include "support/PanelChoice.h"
#include "support/PeerNameChecks.h"
#include "support/StoreTestEnvironment.h"
#include "support/TestLanguage.h"
#include "ui/frequency/hub/HubLibraryBar.h"
#include "zadezavu/stations/StationManager.h"

#include <QFile>
#include <QFileDialog>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

QStringList libraryMenuTexts(QMenu* menu)
{
    QStringList out;
    for (const QAction* a : menu->actions())
        out.append(a->isSeparator() && a->text().isEmpty() ? QStringLiteral("--") : a->text());
    return out;
}

QAction* libraryMenuEntry(QMenu* menu, const QString& prefix)
{
    for (QAction* a : menu->actions()) {
        if (!a->isSeparator() && a->text().startsWith(prefix))
            return a;
    }
    return nullptr;
}

} // namespace

/// The scan library bar: the "Scans (n)" menu with the library and Digital
/// 6000 sections, "Manage library…" and the import's toast of failures.
class TestHubLibraryBar : public QObject
{
    Q_OBJECT

    std::unique_ptr<StoreTestEnvironment> m_env;
    std::unique_ptr<StationManager> m_manager;
    QList<D6KScanResult> m_d6k;
    ScanResult m_rfe;

    std::unique_ptr<HubSpectrumModel> libraryModel()
    {
        HubSpectrumModel::Sources s = hubQuietSources();
        s.d6kScans = [this] { return m_d6k; };
        s.rfeResult = [this] { return m_rfe; };
        return std::make_unique<HubSpectrumModel>(*m_manager, m_manager->app(), s,
                                                  HubSpectrumModel::Engine{});
    }
    QString libraryFile(const QString& name, const QByteArray& bytes)
    {
        const QString path = m_env->profile().path() + u'/' + name;
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
        return path;
    }

private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<StoreTestEnvironment>();
        AppPaths::resetForTesting();
        setTestLanguage("en");
        m_manager = std::make_unique<StationManager>();
        m_d6k.clear();
        m_rfe = ScanResult{};
    }
    void cleanup()
    {
        SharedInstance<ScanLibrary>::reset();
        SharedInstance<ToastCenter>::reset();
        m_manager.reset();
        QTest::qWait(1);
        AppPaths::resetForTesting();
        m_env.reset();
    }

    void emptyLibraryStillOffersTheRest()
    {
        auto model = libraryModel();
        int opened = 0;
        HubLibraryBar bar(*model, [&opened] { ++opened; });
        QCOMPARE(bar.scansButton()->text(), QStringLiteral("Scans (0)"));
        QMenu* menu = bar.scansMenu();
        QCOMPARE(libraryMenuTexts(menu), (QStringList{"Library", "The library is empty", "Digital 6000",
                                                      "No Digital 6000 scans", "--", "Manage library…"}));
        QVERIFY(menu->actions().at(0)->isSeparator()); // sections, not entries
        libraryMenuEntry(menu, QStringLiteral("Manage library…"))->trigger();
        QCOMPARE(opened, 1);

        setTestLanguage("et");
        QCOMPARE(libraryMenuTexts(bar.scansMenu()).mid(0, 2), (QStringList{"Teek", "Teek on tühi"}));
    }

    void ticksShowScansAndCountTheTraces()
    {
        ScanLibrary::shared().add("Stage", "tinySA", {{470000, -80}, {470100, -70}});
        m_d6k = {D6KScanResult{"r1", "EM 6000 RX1", QDateTime::currentDateTimeUtc(), {{600000, -90}}}};
        auto model = libraryModel();
        HubLibraryBar bar(*model, {});
        QCOMPARE(bar.scansButton()->text(), QStringLiteral("Scans (1)")); // a new scan is shown
        QAction* d6k = libraryMenuEntry(bar.scansMenu(), QStringLiteral("EM 6000 RX1 · "));
        QVERIFY(d6k && d6k->isCheckable() && !d6k->isChecked());
        d6k->trigger();
        QCOMPARE(model->shownD6K(), QSet<QString>{"r1"});
        QTRY_COMPARE(bar.scansButton()->text(), QStringLiteral("Scans (2)"));

        // A live RF Explorer sweep counts as one more.
        m_rfe.startMHz = 470;
        m_rfe.incMHz = 0.1;
        m_rfe.peak = {-80, -70};
        model->refresh();
        QCOMPARE(bar.scansButton()->text(), QStringLiteral("Scans (3)"));

        QAction* stage = libraryMenuEntry(bar.scansMenu(), QStringLiteral("Stage · 470.000–470.100 MHz"));
        QVERIFY(stage && stage->isCheckable() && stage->isChecked());
        stage->trigger();
        QVERIFY(ScanLibrary::shared().visible().isEmpty());
        QTRY_COMPARE(bar.scansButton()->text(), QStringLiteral("Scans (2)"));
        QVERIFY(!libraryMenuEntry(bar.scansMenu(), QStringLiteral("Stage"))->isChecked());
    }

    // A scan's name, a receiver's or a file's, reads as sent in the menu,
    // "&" included, and takes no more room than any name.
    void namesInTheMenuReadAsSent_data() { PeerNameChecks::addRows(); }
    void namesInTheMenuReadAsSent()
    {
        QFETCH(QString, kept);
        ScanLibrary::shared().add(kept, "tinySA", {{470000, -80}, {470100, -70}});
        m_d6k = {D6KScanResult{"r1", kept, QDateTime::currentDateTimeUtc(), {{600000, -90}}}};
        auto model = libraryModel();
        HubLibraryBar bar(*model, {});
        const QStringList faults = PeerNameChecks::menuFaults(bar.scansMenu(), kept);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }

    // The real open panel over the window: the bar does not wait in it. A
    // bar that goes while it is up takes it along and imports nothing.
    void aBarThatGoesTakesItsPanelAlong()
    {
        auto model = libraryModel();
        QWidget window;
        window.resize(800, 200);
        auto* bar = new HubLibraryBar(*model, {}, &window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTest::mouseClick(bar->importButton(), Qt::LeftButton);
        const QPointer<QFileDialog> panel = shownFilePanel();
        QVERIFY(panel);
        QCOMPARE(panel->fileMode(), QFileDialog::ExistingFiles);
        delete bar;
        QTRY_VERIFY(!panel || !panel->isVisible());
        QVERIFY(!ScanLibrary::shared().importing());
        QVERIFY(ScanLibrary::shared().scans().isEmpty());
        QCOMPARE(ToastCenter::shared().message(), std::nullopt);
    }

    void importToastsOnlyTheFailures()
    {
        const QStringList files{libraryFile("a.csv", "470.0;-80\n470.1;-70\n470.2;-90\n"),
                                libraryFile("blank.csv", "# nothing\n"),
                                libraryFile("b.csv", "600.0;-80\n600.1;-70\n")};
        auto model = libraryModel();
        HubLibraryBar bar(*model, {});
        PanelChoice panel(files);
        QTest::mouseClick(bar.importButton(), Qt::LeftButton);
        QVERIFY(!bar.importButton()->isEnabled()); // read on a worker meanwhile
        QCOMPARE(bar.importButton()->text(), QStringLiteral("Importing…"));
        QTRY_COMPARE(ToastCenter::shared().message(),
                     std::optional(QStringLiteral("⚠ blank.csv: The file contains no data.")));
        QVERIFY(bar.importButton()->isEnabled());
        QMenu* menu = bar.scansMenu();
        QVERIFY(libraryMenuEntry(menu, QStringLiteral("a")));
        QVERIFY(libraryMenuEntry(menu, QStringLiteral("b")));
        QCOMPARE(ScanLibrary::shared().scans().size(), 2);

        SharedInstance<ToastCenter>::reset();
        panel.choose({}); // cancelled
        bar.runImport();
        QCOMPARE(panel.asked.size(), 2);
        QCOMPARE(ToastCenter::shared().message(), std::nullopt);
    }
};

QTEST_MAIN(TestHubLibraryBar)
#include "tst_hublibrarybar.moc"
