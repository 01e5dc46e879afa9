/*
 * Runs the two analyser rows in two ways. Most cases put a fake analyser behind a panel, change
 * the fake's fields, call tell() and check what the row shows, or click and check what the fake
 * recorded. The last two use the real managers over fake serial ports, from connecting through a
 * sweep to a saved file or stored scan. All the panels work on a HubSpectrumModel, which supplies
 * the range to scan, so they must be gone before that model is. Time stands still unless a case
 * moves the clock, which keeps names with a date predictable.
 */
#include "coordination/analysers/RFExplorerManager.h"
#include "coordination/analysers/TinySAManager.h"
#include "coordination/hub/HubSpectrumModel.h"
#include "coordination/scans/ScanLibrary.h"
#include "fakes/FakeHubAnalysers.h"
#include "fakes/FakeSerialDevice.h"
#include "foundation/kit/ToastCenter.h"
#include "foundation/settings/AppPaths.h"
#include "platform/SharedInstance.h"
#include "platform/UserDefaults.h"
#include "support/HubTestSources.h"
#include "support/ManualClock.h"
#include "support/PanelChoice.h"
#include "support/StoreTestEnvironment.h"
#include "support/TestLanguage.h"
#include "ui/frequency/analysers/HubRFExplorerPanel.h"
#include "ui/frequency/analysers/HubTinySAPanel.h"
#include "ui/frequency/hub/FrequencyHubSpectrumView.h"
#include "ui/frequency/hub/HubRangeBar.h"
#include "zadezavu/stations/StationManager.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace {

// A sweep whose values tell their position: point i lies at 470 + 0.1 * i MHz with an average of
// -90 + i and a peak of -80 + i. The two traces may differ in length, and a length of 0 leaves a
// trace empty.
ScanResult panelSweep(int rms, int peak)
{
    ScanResult r;
    r.state = QStringLiteral("Valid");
    r.startMHz = 470.0;
    r.incMHz = 0.1;
    for (int i = 0; i < rms; ++i)
        r.rms.append(-90.0 + i);
    for (int i = 0; i < peak; ++i)
        r.peak.append(-80.0 + i);
    return r;
}

// A file that cannot be opened gives an empty text, which splits into one line, so the checks on
// line counts fail rather than crash.
QString panelFileText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

/// The tinySA and RF Explorer rows of the spectrum page over fake
/// analysers (states, pickers, result buttons, popovers, CSV) and one
/// sweep of each against the fake serial devices.
class TestHubAnalyserPanels : public QObject
{
    Q_OBJECT

    std::unique_ptr<StoreTestEnvironment> m_env;
    std::unique_ptr<ScopedManualClock> m_clock;
    std::unique_ptr<StationManager> m_manager;
    std::unique_ptr<HubSpectrumModel> m_model;

    // The panel owns the fake; the plain pointer is for the test to reach it and is valid only as
    // long as the panel lives.
    struct TinyRow
    {
        FakeHubTinySA* fake;
        std::unique_ptr<HubTinySAPanel> panel;
    };
    // Passing no model gives a row in its disconnected state.
    TinyRow tinyRow(std::optional<TinySAModel> model = TinySAModel::basic)
    {
        auto fake = std::make_unique<FakeHubTinySA>();
        fake->fakeModel = model;
        // Taken before the move, after which the unique_ptr is null.
        FakeHubTinySA* held = fake.get();
        auto panel = std::make_unique<HubTinySAPanel>(*m_model, std::move(fake));
        panel->show();
        return {held, std::move(panel)};
    }
    struct RFERow
    {
        FakeHubRFExplorer* fake;
        std::unique_ptr<HubRFExplorerPanel> panel;
    };
    // The counterpart of tinyRow(). Here the model is a name instead of an enum value, and no name
    // means disconnected.
    RFERow rfeRow(std::optional<QString> model = QStringLiteral("WSUB1G"))
    {
        auto fake = std::make_unique<FakeHubRFExplorer>();
        fake->fakeModelName = model;
        FakeHubRFExplorer* held = fake.get();
        auto panel = std::make_unique<HubRFExplorerPanel>(*m_model, std::move(fake));
        panel->show();
        return {held, std::move(panel)};
    }

private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<StoreTestEnvironment>();
        m_clock = std::make_unique<ScopedManualClock>();
        AppPaths::resetForTesting();
        setTestLanguage("en");
        m_manager = std::make_unique<StationManager>();
        // The model is built over the manager and its app, so it is made after the manager and
        // released before it.
        m_model = std::make_unique<HubSpectrumModel>(*m_manager, m_manager->app(), hubQuietSources(),
                                                     HubSpectrumModel::Engine{});
    }
    void cleanup()
    {
        // Taken down from the user to the used: the model first, then the shared managers and
        // stores, then the station manager.
        m_model.reset();
        SharedInstance<TinySAManager>::reset();
        SharedInstance<RFExplorerManager>::reset();
        SharedInstance<ScanLibrary>::reset();
        SharedInstance<ToastCenter>::reset();
        m_manager.reset();
        // Lets the event loop run once, so that work posted by the resets above is done while the
        // clock and the environment still exist.
        QTest::qWait(1);
        m_clock.reset();
        AppPaths::resetForTesting();
        m_env.reset();
    }

    // ---- tinySA ------------------------------------------------------------------------------

    void tinyDisconnectedOffersConnectAndTheMessage()
    {
        auto [fake, panel] = tinyRow(std::nullopt);
        QVERIFY(panel->connectButton()->isVisible());
        QVERIFY(!panel->messageLabel()->isVisible());
        QVERIFY(!panel->scanButton()->isVisible() && !panel->disconnectButton()->isVisible());
        QVERIFY(panel->logButton()->isVisible());
        QTest::mouseClick(panel->connectButton(), Qt::LeftButton);
        QCOMPARE(fake->connects, 1);
        fake->fakeMessage = QStringLiteral("No USB port answered like a tinySA.");
        // Setting a field of the fake is not enough; tell() is the notice on which the row reads
        // the analyser again. The same pair of steps returns in the cases below.
        fake->tell();
        QVERIFY(panel->messageLabel()->isVisible());
        QCOMPARE(panel->messageLabel()->text(), *fake->fakeMessage);

        fake->fakeModel = TinySAModel::basic; // connected: the message belongs to the other state
        fake->tell();
        QVERIFY(!panel->connectButton()->isVisible() && !panel->messageLabel()->isVisible());
        QVERIFY(panel->scanButton()->isVisible());
        QTest::mouseClick(panel->disconnectButton(), Qt::LeftButton);
        QCOMPARE(fake->disconnects, 1);
    }

    void tinyModelText_data()
    {
        // The test runs once for each row added here. The names must match those used in QFETCH
        // and QTEST, and the model travels as an int that the test casts back.
        QTest::addColumn<int>("model");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("lna");
        QTest::newRow("basic, no name") << int(TinySAModel::basic) << ""
                                        << "tinySA" << false;
        // Without a reported name the text comes from the model; in the next row the reported name
        // wins. The LNA box goes with the ultra model in both.
        QTest::newRow("ultra, no name") << int(TinySAModel::ultra) << ""
                                        << "tinySA Ultra" << true;
        QTest::newRow("named") << int(TinySAModel::ultra) << "tinySA ULTRA+ ZS407"
                               << "tinySA ULTRA+ ZS407" << true;
    }
    void tinyModelText()
    {
        QFETCH(int, model);
        QFETCH(QString, name);
        auto [fake, panel] = tinyRow(TinySAModel(model));
        fake->fakeModelName = name;
        fake->fakeVersion = QStringLiteral("tinySA4_v1.4-175");
        // Tips are switched off on purpose: the version on the model label must show all the same.
        UserDefaults::standard().set(QStringLiteral("set.tooltips"), false);
        fake->tell();
        QTEST(panel->modelLabel()->text(), "shown");
        QCOMPARE(panel->modelLabel()->toolTip(), fake->fakeVersion); // always set
        QTEST(panel->lnaBox()->isVisible(), "lna");
    }

    void tinyScanningLocksTheSweepSettings()
    {
        auto [fake, panel] = tinyRow(TinySAModel::ultra);
        m_model->setRangeMHz(606, 698);
        QTest::mouseClick(panel->scanButton(), Qt::LeftButton);
        // Exactly one start, with the range set on the spectrum model; the row has no range of its
        // own.
        QCOMPARE(fake->starts, (QList<std::pair<double, double>>{{606.0, 698.0}}));

        // The fake only records the start, so the scanning state is set by hand.
        fake->fakeScanning = true;
        fake->fakeProgress = 0.25;
        fake->fakeSweeps = 12;
        fake->tell();
        QVERIFY(!panel->stepPicker()->isEnabled());
        QVERIFY(!panel->rbwPicker()->isEnabled());
        QVERIFY(!panel->lnaBox()->isEnabled());
        // Averaging may be changed in the middle of a scan; step, RBW and LNA may not.
        QVERIFY(panel->averageBox()->isEnabled());
        QVERIFY(!panel->scanButton()->isVisible());
        QVERIFY(panel->stopButton()->isVisible() && panel->progressBar()->isVisible());
        // The bar counts in thousandths, so a progress of 0.25 is shown as 250.
        QCOMPARE(panel->progressBar()->value(), 250);
        QCOMPARE(panel->sweepsLabel()->text(), QStringLiteral("12 sweeps"));
        // The fake starts with averaging on, so one click turns it off.
        QTest::mouseClick(panel->averageBox(), Qt::LeftButton);
        QVERIFY(!fake->fakeAverage);
        QTest::mouseClick(panel->stopButton(), Qt::LeftButton);
        QCOMPARE(fake->stops, 1);
    }

    void tinyPickersShowAndStoreTheSettings()
    {
        auto [fake, panel] = tinyRow();
        QCOMPARE(panel->stepPicker()->currentText(), QStringLiteral("Normal (50 kHz)"));
        QCOMPARE(panel->rbwPicker()->currentText(), QStringLiteral("RBW 100 kHz"));
        // Qt emits activated() for a choice by the user and not for an index set in code, so the
        // signal is raised directly. That runs the handler without moving the picker, and the
        // shown text follows only after tell().
        panel->rbwPicker()->activated(0);
        QCOMPARE(fake->fakeRbw, QStringLiteral("auto"));
        panel->stepPicker()->activated(2);
        QCOMPARE(fake->fakeResolution, 25);
        fake->fakeResolution = 75; // none of the steps
        fake->tell();
        // A value that matches no step leaves the picker with nothing selected instead of showing
        // a wrong step.
        QCOMPARE(panel->stepPicker()->currentIndex(), -1);
        QCOMPARE(panel->rbwPicker()->currentText(), QStringLiteral("RBW auto"));
    }

    // One trace with points is enough to enable the buttons, whichever it is.
    void resultButtons_data()
    {
        QTest::addColumn<int>("rms");
        QTest::addColumn<int>("peak");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("empty") << 0 << 0 << false;
        QTest::newRow("average only") << 3 << 0 << true;
        QTest::newRow("peak only") << 0 << 3 << true;
        QTest::newRow("both") << 3 << 3 << true;
    }
    void resultButtons()
    {
        QFETCH(int, rms);
        QFETCH(int, peak);
        QFETCH(bool, enabled);
        auto [fake, panel] = tinyRow();
        fake->fakeResult = panelSweep(rms, peak);
        fake->tell();
        QCOMPARE(panel->resetPeakButton()->isEnabled(), enabled);
        QCOMPARE(panel->saveLibraryButton()->isEnabled(), enabled);
        QCOMPARE(panel->saveCSVButton()->isEnabled(), enabled);
        // The same rule is checked on the RF Explorer row with the same sweep.
        auto [rfeFake, rfePanel] = rfeRow();
        rfeFake->fakeResult = panelSweep(rms, peak);
        rfeFake->tell();
        QCOMPARE(rfePanel->resetPeakButton()->isEnabled(), enabled);
        QCOMPARE(rfePanel->saveLibraryButton()->isEnabled(), enabled);
    }

    void csvIsWrittenWhereChosen()
    {
        auto [fake, panel] = tinyRow();
        fake->fakeModelName = QStringLiteral("tinySA");
        // The peak trace is longer than the average, which leaves the last two points without an
        // average value.
        fake->fakeResult = panelSweep(3, 5);
        fake->tell();
        // The date comes from the standing clock, so the whole name can be compared.
        QCOMPARE(HubTinySAPanel::suggestedCSVName(), QStringLiteral("2026-01-01_tinySA_scan.csv"));
        QTemporaryDir folder;
        // Answers the file panel in place of a user and notes in asked what the panel was opened
        // with.
        PanelChoice chosen({folder.filePath(QStringLiteral("sweep.csv"))});
        QTest::mouseClick(panel->saveCSVButton(), Qt::LeftButton);
        QCOMPARE(chosen.asked.size(), 1);
        QCOMPARE(chosen.asked.first().kind, FilePanel::Kind::save);
        QCOMPARE(chosen.asked.first().proposed, QStringLiteral("2026-01-01_tinySA_scan.csv"));
        const QStringList lines = panelFileText(folder.filePath(QStringLiteral("sweep.csv"))).split(u'\n');
        // Three head lines come before the points, and the longer trace sets the number of points:
        // 3 + 5 = 8. No line break ends the file, or the split would give one more.
        QCOMPARE(lines.size(), 3 + 5);
        QCOMPARE(lines.at(2), QStringLiteral("Frequency/MHz,RMS/dBm,Peak/dBm"));
        QCOMPARE(lines.at(3), QStringLiteral("470.000,-90.0,-80.0"));
        // Index 6 is point 3: 470 + 0.3 MHz and a peak of -80 + 3 = -77. The average has only
        // points 0 to 2, so its field stays empty while its comma remains.
        QCOMPARE(lines.at(6), QStringLiteral("470.300,,-77.0"));
        QCOMPARE(lines.at(7), QStringLiteral("470.400,,-76.0"));
        // A successful save is silent, and so is a cancelled one below; only a failure raises a
        // toast.
        QCOMPARE(ToastCenter::shared().message(), std::nullopt);

        chosen.choose({}); // cancelled
        panel->saveCSV();
        QCOMPARE(ToastCenter::shared().message(), std::nullopt);

        setTestLanguage("et");
        // The folder "none" does not exist, so the file cannot be opened for writing.
        chosen.choose({folder.filePath(QStringLiteral("none/sweep.csv"))});
        panel->saveCSV();
        QVERIFY(
            ToastCenter::shared().message()->startsWith(QStringLiteral("CSV salvestamine ebaõnnestus: ")));
        // The fixed part of the message is 30 characters long, so anything above that means a
        // reason follows it.
        QVERIFY(ToastCenter::shared().message()->size() > 30);
    }

    // The real save panel over the window: the row does not wait in it. The
    // sweep is written as the panel closes; a row that goes while it is up
    // takes it along and writes nothing.
    void theSavePanelWritesOnlyForARowThatStands_data()
    {
        QTest::addColumn<bool>("leave");
        QTest::newRow("row gone") << true;
        QTest::newRow("file chosen") << false;
    }
    void theSavePanelWritesOnlyForARowThatStands()
    {
        QFETCH(bool, leave);
        QWidget window;
        window.resize(1000, 300);
        auto fake = std::make_unique<FakeHubTinySA>();
        fake->fakeModel = TinySAModel::basic;
        fake->fakeResult = panelSweep(3, 3);
        FakeHubTinySA* held = fake.get();
        // Owned by the window through its parent, unless the case deletes it first; in that event
        // it takes itself out of the window's children.
        auto* panel = new HubTinySAPanel(*m_model, std::move(fake), &window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        held->tell();
        QTest::mouseClick(panel->saveCSVButton(), Qt::LeftButton);
        // A QPointer turns null when the dialog is deleted, so the wait below can accept both a
        // deleted and a hidden dialog.
        const QPointer<QFileDialog> asked = shownFilePanel();
        QVERIFY(asked);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("sweep.csv"));
        if (leave) {
            // The row goes while its panel is still open, which must close the panel and write no
            // file.
            delete panel;
            QTRY_VERIFY(!asked || !asked->isVisible());
            QVERIFY(!QFile::exists(path));
            return;
        }
        asked->selectFile(path);
        // accept() is protected in QFileDialog, so it is called by name through the meta-object.
        QVERIFY(QMetaObject::invokeMethod(asked, "accept"));
        // Read without waiting: the file is written by the time accept() returns. It has three
        // head lines and three points.
        QCOMPARE(panelFileText(path).split(u'\n').size(), 3 + 3);
    }

    void savePopoverStartsAfreshAndSavesOnReturn()
    {
        auto [fake, panel] = tinyRow();
        fake->fakeResult = panelSweep(3, 3);
        fake->tell();
        QTest::mouseClick(panel->saveLibraryButton(), Qt::LeftButton);
        QVERIFY(panel->savePopover() && panel->savePopover()->isVisible());
        // The clock stands still, so the same name must come up when the popover is opened again;
        // it is compared after the cancel.
        const QString fresh = panel->saveNameField()->text();
        QVERIFY(fresh.startsWith(QLatin1String("tinySA ")) && fresh.contains(QLatin1String("2026")));
        QVERIFY(panel->saveNoteField()->text().isEmpty());
        panel->saveNameField()->setText(QStringLiteral("Stage left"));
        panel->saveNoteField()->setText(QStringLiteral("mast"));
        QTest::mouseClick(panel->savePopover()->findChild<QPushButton*>(QStringLiteral("tinySaveCancel")),
                          Qt::LeftButton);
        // The popover goes on a later turn of the event loop, and savePopover() is null from then
        // on.
        QTRY_VERIFY(!panel->savePopover());
        QVERIFY(fake->saves.isEmpty());

        panel->openSavePopover(); // opened again: the defaults, not the cancelled text
        QCOMPARE(panel->saveNameField()->text(), fresh);
        QVERIFY(panel->saveNoteField()->text().isEmpty());
        panel->saveNoteField()->setText(QStringLiteral("antenna on the mast"));
        // Return in the note field saves just as the button would, with the name left at its
        // default.
        QTest::keyClick(panel->saveNoteField(), Qt::Key_Return);
        QCOMPARE(fake->saves.size(), 1);
        QCOMPARE(fake->saves.first().first, std::optional(fresh));
        QCOMPARE(fake->saves.first().second, std::optional(QStringLiteral("antenna on the mast")));
        QTRY_VERIFY(!panel->savePopover());
    }

    void logPopoverShowsTheLines()
    {
        auto [fake, panel] = tinyRow(std::nullopt);
        QTest::mouseClick(panel->logButton(), Qt::LeftButton);
        QVERIFY(panel->logPopover() && panel->logPopover()->isVisible());
        // An empty log shows a dash rather than a blank popover.
        QCOMPARE(panel->logText()->text(), QStringLiteral("–"));
        fake->fakeLog = {QStringLiteral("12:00:00  Proovin /dev/ttyACM0"),
                         QStringLiteral("12:00:01  Porte pole")};
        // The open popover follows the log; it need not be closed and opened again.
        fake->tell();
        QCOMPARE(panel->logText()->text(), fake->fakeLog.join(u'\n'));
        panel->toggleLog();
        QTRY_VERIFY(!panel->logPopover());
    }

    void tooltipsOffLeaveOnlyTheAlwaysShownHints()
    {
        // Set before the rows are built, so they come up with tips already off.
        UserDefaults::standard().set(QStringLiteral("set.tooltips"), false);
        auto [fake, panel] = tinyRow(TinySAModel::ultra);
        fake->fakeResult = panelSweep(1, 1);
        fake->tell();
        // Two hints stay whatever the setting: the one on the row about accuracy and the version
        // on the model label.
        QVERIFY(panel->toolTip().startsWith(QLatin1String("tinySA levels are not as accurate")));
        QCOMPARE(panel->modelLabel()->toolTip(), fake->fakeVersion);
        // The failing widget's object name goes into the message, since the line number is the
        // same for the whole loop.
        for (QWidget* w : std::initializer_list<QWidget*>{
                 panel->connectButton(), panel->stepPicker(), panel->rbwPicker(), panel->lnaBox(),
                 panel->scanButton(), panel->resetPeakButton(), panel->saveLibraryButton(),
                 panel->saveCSVButton(), panel->logButton()})
            QVERIFY2(w->toolTip().isEmpty(), qPrintable(w->objectName()));
        auto [rfeFake, rfePanel] = rfeRow();
        QVERIFY(rfePanel->connectButton()->toolTip().isEmpty());
        QVERIFY(rfePanel->scanButton()->toolTip().isEmpty());
        // Unlike the tinySA row, this one has no hint of its own that stays when tips are off.
        QVERIFY(rfePanel->toolTip().isEmpty());
    }

    // ---- RF Explorer -------------------------------------------------------------------------

    void rfeStatesAndStepPicker()
    {
        auto [fake, panel] = rfeRow(std::nullopt);
        QVERIFY(panel->connectButton()->isVisible());
        QVERIFY(panel->connectButton()->toolTip().startsWith(QLatin1String("Looks for a USB-connected RF")));
        QTest::mouseClick(panel->connectButton(), Qt::LeftButton);
        QCOMPARE(fake->connects, 1);

        fake->fakeModelName = QStringLiteral("WSUB1G");
        fake->fakeStep = 75; // stored by hand: none of the steps
        fake->tell();
        QCOMPARE(panel->modelLabel()->text(), QStringLiteral("WSUB1G"));
        // As in the tinySA row, a step that is not on offer selects nothing. The analyser keeps
        // its 75 until the user picks another.
        QCOMPARE(panel->stepPicker()->currentIndex(), -1);
        QCOMPARE(panel->stepPicker()->itemText(3), QStringLiteral("step 200 kHz"));
        panel->stepPicker()->activated(3);
        QCOMPARE(fake->fakeStep, 200);
        // The choice has reached the fake, but the picker shows it only after the notice.
        fake->tell();
        QCOMPARE(panel->stepPicker()->currentText(), QStringLiteral("step 200 kHz"));

        m_model->setRangeMHz(470, 608);
        QTest::mouseClick(panel->scanButton(), Qt::LeftButton);
        QCOMPARE(fake->starts, (QList<std::pair<double, double>>{{470.0, 608.0}}));
        fake->fakeScanning = true;
        fake->fakeSweeps = 3;
        fake->tell();
        QVERIFY(!panel->stepPicker()->isEnabled());
        QVERIFY(panel->stopButton()->isVisible() && !panel->scanButton()->isVisible());
        QCOMPARE(panel->sweepsLabel()->text(), QStringLiteral("3 sweeps"));

        // The row is not rebuilt for a new language; the next notice rewrites its texts, the
        // entries of the step picker included.
        setTestLanguage("et");
        fake->tell();
        QCOMPARE(panel->stepPicker()->itemText(0), QStringLiteral("samm 25 kHz"));
        QCOMPARE(panel->sweepsLabel()->text(), QStringLiteral("3 pühkimist"));
    }

    void pageShowsTheRowOfTheChosenScanner()
    {
        // The page has a spectrum model of its own, so the scanner is set through page.model() and
        // not through m_model.
        FrequencyHubSpectrumView page(*m_manager, hubQuietSources(), HubSpectrumModel::Engine{});
        page.show();
        QVERIFY(page.rangeBar()->isVisible());
        QVERIFY(page.tinySAPanel()->isVisible() && !page.rfExplorerPanel()->isVisible());
        page.model().setScanner(QStringLiteral("rfe"));
        QVERIFY(!page.tinySAPanel()->isVisible() && page.rfExplorerPanel()->isVisible());
        // A scanner name that is not known falls back to the tinySA row.
        page.model().setScanner(QStringLiteral("other"));
        QVERIFY(page.tinySAPanel()->isVisible());
    }

    // ---- against the fake serial devices -----------------------------------------------------

    void tinySweepEndToEnd()
    {
        // Declared before the panel, so the fake ports outlast the row that talks to them.
        FakeSerialPorts ports;
        FakeTinySA& device = ports.addTinySA();
        device.scanReplies = 1; // one sweep, then silence
        // standard() puts the shared TinySAManager behind the row, which is why the case can set
        // the step and read the CSV text through that manager.
        auto panel = std::make_unique<HubTinySAPanel>(*m_model, HubTinySA::standard());
        panel->show();
        QTest::mouseClick(panel->connectButton(), Qt::LeftButton);
        QTRY_VERIFY(panel->scanButton()->isVisible());
        QCOMPARE(panel->modelLabel()->text(), QStringLiteral("tinySA"));
        QVERIFY(!panel->lnaBox()->isVisible());
        QVERIFY(!panel->saveCSVButton()->isEnabled());

        // 100 kHz steps over 470 to 471 MHz make ten steps and, with both ends, 11 points, the
        // number of data lines counted in the file below.
        TinySAManager::shared().setResolutionRaw(100);
        m_model->setRangeMHz(470, 471);
        QTest::mouseClick(panel->scanButton(), Qt::LeftButton);
        QVERIFY(panel->stopButton()->isVisible());
        QTRY_COMPARE(panel->sweepsLabel()->text(), QStringLiteral("1 sweeps"));
        QVERIFY(panel->saveCSVButton()->isEnabled());
        QTest::mouseClick(panel->stopButton(), Qt::LeftButton);
        QVERIFY(panel->scanButton()->isVisible());
        // Stopping shows in the row at once, but the command reaches the device later, so this is
        // waited for.
        QTRY_VERIFY(device.commands.contains(QStringLiteral("resume")));

        QTemporaryDir folder;
        const PanelChoice chosen({folder.filePath(QStringLiteral("a.csv"))});
        QTest::mouseClick(panel->saveCSVButton(), Qt::LeftButton);
        const QString text = panelFileText(folder.filePath(QStringLiteral("a.csv")));
        // The file must hold exactly what the manager gives as CSV, with nothing added on the way
        // through the panel.
        QCOMPARE(text, TinySAManager::shared().csvText());
        QCOMPARE(text.split(u'\n').size(), 3 + 11);

        QTest::mouseClick(panel->disconnectButton(), Qt::LeftButton);
        QVERIFY(panel->connectButton()->isVisible());
        // The port closes after the commands queued before it (the two
        // "resume"s) have their answers; ending the test sooner would leave
        // them waiting on the frozen clock.
        QTRY_COMPARE(device.closes, 1);
        panel.reset();
    }

    void rfeTwoQuickSavesStoreTwoScans()
    {
        FakeSerialPorts ports;
        FakeRFExplorer& device = ports.addRFExplorer();
        device.rangeReplies = 1;
        auto panel = std::make_unique<HubRFExplorerPanel>(*m_model, HubRFExplorer::standard());
        panel->show();
        QTest::mouseClick(panel->connectButton(), Qt::LeftButton);
        // The condition is evaluated again at each try, and each time it first moves the clock on
        // by 500. Waits inside the connecting would never run out on a standing clock.
        QTRY_VERIFY((m_clock->clock.advance(500), panel->scanButton()->isVisible()));
        m_model->setRangeMHz(470, 471);
        QTest::mouseClick(panel->scanButton(), Qt::LeftButton);
        QTRY_COMPARE(panel->sweepsLabel()->text(), QStringLiteral("1 sweeps"));
        QTest::mouseClick(panel->stopButton(), Qt::LeftButton);
        QVERIFY(panel->saveLibraryButton()->isEnabled());

        // There is no popover to fill in here: each click stores a scan under a default name.
        QTest::mouseClick(panel->saveLibraryButton(), Qt::LeftButton);
        QTest::mouseClick(panel->saveLibraryButton(), Qt::LeftButton);
        const QList<StoredScan> scans = ScanLibrary::shared().scans();
        QCOMPARE(scans.size(), 2);
        // The names are equal, so only the id tells the two scans apart; the second save must not
        // replace the first.
        QVERIFY(scans.at(0).id != scans.at(1).id);
        QCOMPARE(scans.at(0).name, scans.at(1).name); // within the same minute
        QVERIFY(scans.at(0).name.startsWith(QLatin1String("RF Explorer ")));
        // The toast names the saved scan, which lets the user find it in the library.
        QCOMPARE(ToastCenter::shared().message(),
                 std::optional(QStringLiteral("RF Explorer scan saved to the library: ") + scans.at(0).name));
        QTest::mouseClick(panel->disconnectButton(), Qt::LeftButton);
        panel.reset();
    }
};

QTEST_MAIN(TestHubAnalyserPanels)
#include "tst_hubanalyserpanels.moc"
