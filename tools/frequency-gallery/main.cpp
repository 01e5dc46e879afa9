// Screenshots of the coordination screen, the hub and the frequency scan page
// for a visual check (not a test):
//   bash scripts/netless.sh build/frequency-gallery <folder> [scan]
// Offline stations and a loopback station only; everything stays on this machine.

#include "app/compose/AppFamilies.h"
#include "app/compose/views/AppFamilyViews.h"
#include "coordination/external/ExternalDevices.h"
#include "coordination/scans/FrequencyScanModel.h"
#include "coordination/scans/ScanLibrary.h"
#include "coordination/scans/ScanRFDrafts.h"
#include "coordination/screen/CoordinationModel.h"
#include "coordination/stores/BackupFrequencies.h"
#include "coordination/stores/ManualExclusions.h"
#include "fakes/FakeFamily.h"
#include "fakes/FakeHubAnalysers.h"
#include "fakes/LoopbackStation.h"
#include "fakes/StubD6KLink.h"
#include "foundation/families/OtherSystemKind.h"
#include "foundation/families/OtherSystems.h"
#include "foundation/security/Keychain.h"
#include "foundation/settings/AppAppearance.h"
#include "foundation/settings/AppLanguage.h"
#include "links/family/FamilyRegistry.h"
#include "links/sennheiser/d6000/D6000Manager.h"
#include "platform/MemorySecretStore.h"
#include "platform/UserDefaults.h"
#include "session/SessionManager.h"
#include "support/ManualClock.h"
#include "support/ScriptedChannelsFamily.h"
#include "support/TestProfile.h"
#include "ui/families/FamilyViewRegistry.h"
#include "ui/families/d6000/D6KScanWindow.h"
#include "ui/frequency/analysers/HubRFExplorerPanel.h"
#include "ui/frequency/analysers/HubTinySAPanel.h"
#include "ui/frequency/coordination/CoordSpectrumPanel.h"
#include "ui/frequency/coordination/CoordinationView.h"
#include "ui/frequency/coordination/ExternalDevicesSheet.h"
#include "ui/frequency/coordination/PlenqoImportSheet.h"
#include "ui/frequency/hub/FrequencyHubSpectrumView.h"
#include "ui/frequency/hub/HubAnalysisBar.h"
#include "ui/frequency/hub/HubCoordBar.h"
#include "ui/frequency/hub/HubLibraryBar.h"
#include "ui/frequency/hub/HubRangeBar.h"
#include "ui/frequency/hub/HubSystemsBar.h"
#include "ui/frequency/hub/lists/HubAnalysisList.h"
#include "ui/frequency/hub/lists/HubBackupList.h"
#include "ui/frequency/hub/lists/HubChangesList.h"
#include "ui/frequency/hub/lists/HubExclusionList.h"
#include "ui/frequency/hub/lists/HubFrequencyList.h"
#include "ui/frequency/scans/FrequencyScanView.h"
#include "ui/frequency/scans/ScanChart.h"
#include "ui/frequency/scans/ScanImportSheet.h"
#include "ui/frequency/scans/ScanToolbar.h"
#include "ui/frequency/scans/ZoomableSpectrum.h"
#include "ui/kit/controls/ConfirmPrompt.h"
#include "ui/kit/controls/FilePanel.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/shell/ShellSlots.h"
#include "ui/zadezavu/ZadezavuScreens.h"
#include "zadezavu/offline/OfflineStation.h"
#include "zadezavu/stations/StationManager.h"
#include "zadezavu/store/StationAccess.h"
#include "zadezavu/store/StationFaces.h"
#include "zadezavu/store/StationRead.h"
#include "zadezavu/store/StationState.h"
#include "zadezavu/store/StationWritePath.h"
#include "zadezavu/store/StationWrites.h"
#include "zadezavu/store/WriteTab.h"

#include <QApplication>
#include <QColor>
#include <QCoroTask>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <QUuid>
#include <QVBoxLayout>
#include <cmath>

namespace {

// Set once in main() from the first argument, or the current directory without one, and created
// there before any picture is taken. Besides save(), plenqoShots() writes its temporary CSV here
// and rangeBarShot() builds its own path from it. It is joined with '/' by each user.
QString g_folder;
// Goes last in the file name, after the suffix for the scale. main() sets it anew for each look
// and language, so the value also carries the language: "-dark-et" gives names such as
// hub_spectrum_150-dark-et.png. Without the language part the Estonian pass would overwrite the
// English pictures.
QString g_look; ///< "-light" or "-dark"

// Shows the widget if needed, lets it settle and writes what it draws to a PNG. The widget stays
// visible and keeps its state, so a caller can change something and save again under another name.
// A name used twice in one pass overwrites the first picture.
void save(QWidget* w, const QString& name)
{
    w->show();
    // Runs the event loop instead of just sleeping: layout, polishing and queued updates happen
    // here, and grab() would otherwise paint the state from before them.
    QTest::qWait(80);
    const QString path = g_folder + u'/' + name + g_look + QStringLiteral(".png");
    w->grab().save(path);
    qInfo("%s", qPrintable(path));
}

/// A noise floor with a few carriers, every 25 kHz.
QList<ScanPoint> galleryScan(qint64 from, qint64 to, QList<qint64> carriers)
{
    QList<ScanPoint> points;
    // Both ends are included when the span is a multiple of 25 kHz: 550000 to 620000 gives 2801
    // points. A carrier shows its full peak only if it lies on this grid, as 566125 does (645
    // steps from 550000).
    for (qint64 k = from; k <= to; k += 25) {
        // The floor swings slowly between -108 and -102 with no random part, so repeated runs give
        // the same curve.
        double level = -105.0 + 3.0 * std::sin(double(k) / 700.0);
        // Each carrier is a triangle with its top at -40 that drops 1 dB per 10 kHz: the next grid
        // point reads -42.5, and it sinks into the floor roughly 650 kHz away. Taking the maximum,
        // not the sum, keeps the stronger of two overlapping carriers.
        for (const qint64 c : carriers)
            level = std::max(level, -40.0 - std::abs(double(k - c)) / 10.0);
        points.append({k, level});
    }
    return points;
}

// Frequencies are in kHz, and the tuning range is 470 to 636 MHz. The id is the key by which
// setLocked() and setOverride() find the channel later, so it must be unique across both fake
// families in one set of pictures.
CoordChannel galleryChannel(const QString& id, const QString& name, qint64 kHz)
{
    CoordChannel c;
    c.id = id;
    c.system = OtherSystemKind::psm1000;
    c.technology = CoordTechnology::analogFM;
    c.name = name;
    c.currentKHz = kHz;
    c.tuningMinKHz = 470000;
    c.tuningMaxKHz = 636000;
    return c;
}

// Builds on galleryChannel() and replaces only the system, the technology and the upper tuning
// limit. The lower limit of 470 MHz carries over, so a change to it there moves the receivers too.
CoordChannel galleryReceiver(const QString& id, const QString& name, qint64 kHz)
{
    CoordChannel c = galleryChannel(id, name, kHz);
    c.system = OtherSystemKind::d6000;
    c.technology = CoordTechnology::digital;
    c.tuningMaxKHz = 698000;
    return c;
}

// The fake families' channel lists are the input: they are filled before a page is built on them
// and emptied at the end, so the next function starts from nothing. The manager, by contrast,
// keeps the offline station added here.
void shots(const QString& suffix, StationManager& manager, FakeFamily& link, FakeFamily& d6k)
{
    // As a sheet over an offline station: only the Zadezavu and "Earlier scans" boxes.
    auto offline = manager.addOffline(OfflineStation::create("Stage", "purple", false, false), std::nullopt);
    const QList<ScanPoint> current = galleryScan(550000, 620000, {566125, 590500});
    std::unique_ptr<QDialog> sheet(CoordinationView::sheet(StationFaces::reading(offline), manager, current,
                                                           QStringLiteral("Zadezavu (current, antenna 1)"),
                                                           nullptr));
    UIScaleController::shared().addRoot(sheet.get(), true);
    save(sheet.get(), QStringLiteral("coordination_sheet_scan") + suffix);
    // The sheet was opened with no parent, so this pointer is its only owner. It goes before the
    // embedded page is built.
    sheet.reset();

    // Embedded in the frequencies page with channels; scan and review steps.
    link.channels = {galleryChannel("psm1000/1", "IEM Vocals", 566125),
                     galleryChannel("psm1000/2", "IEM Drums", 574250),
                     galleryChannel("psm1000/3", "IEM Bass", 590500)};
    std::unique_ptr<QWidget> page(CoordinationView::embeddedPage(manager, nullptr));
    UIScaleController::shared().addRoot(page.get());
    page->resize(1000, 860);
    save(page.get(), QStringLiteral("coordination_page_scan") + suffix);
    // The view belongs to the page, so this pointer is valid only until page.reset(). The steps
    // are then set directly on its model instead of by clicking through the screen.
    auto* screen = page->findChild<CoordinationView*>();
    screen->model().setStep(CoordStep::review);
    save(page.get(), QStringLiteral("coordination_page_review") + suffix);
    screen->model().setStep(CoordStep::assign);
    save(page.get(), QStringLiteral("coordination_page_assign") + suffix);
    page.reset();

    // Five rows: one locked, one typed by hand, one too close to another.
    link.channels << galleryChannel("psm1000/4", "IEM Keys", 590600)
                  << galleryChannel("psm1000/5", "IEM Guitar", 600000);
    // With the two channels just added there are now five IEM channels and two receivers. IEM Bass
    // on 590500 and IEM Keys on 590600 are only 100 kHz apart, which is the close pair.
    d6k.channels = {galleryReceiver("d6000/rxA/1", "Lead vocal", 606500),
                    galleryReceiver("d6000/rxA/2", "Backing vocal", 614000)};
    page.reset(CoordinationView::embeddedPage(manager, nullptr));
    UIScaleController::shared().addRoot(page.get());
    page->resize(1000, 1000);
    // Must be looked up again: the earlier pointer died with the first page.
    screen = page->findChild<CoordinationView*>();
    CoordinationModel& model = screen->model();
    // The model finds channels by id. The override moves IEM Guitar from 600000 to 601000, and the
    // one for d6000/rxA/2 moves it from 614000 to 615200. The fake receiver answers a deployment
    // with 615225, so the value sent and the value reported differ by 25 kHz in the picture taken
    // after sending.
    model.setLocked("psm1000/1", true);
    model.setOverride("psm1000/5", 601000);
    model.setOverride("d6000/rxA/2", 615200);
    model.setStep(CoordStep::assign);
    save(page.get(), QStringLiteral("coordination_page_table") + suffix);
    model.setStep(CoordStep::deploy);
    save(page.get(), QStringLiteral("coordination_page_deploy") + suffix);
    // Nobody is there to press a button, so the confirmation gets a fixed yes. The answerer is
    // global: it has to be in place before the click and is put back straight after it, which
    // covers only prompts asked while the click is being handled.
    const auto previous = ConfirmPrompt::setAnswerer([](QWidget*, const ConfirmPrompt&) { return true; });
    page->findChild<QPushButton*>("deploy")->click();
    ConfirmPrompt::setAnswerer(previous);
    // Gives work queued by the click a turn of the event loop before the result is pictured.
    QTest::qWait(20);
    model.setStep(CoordStep::assign);
    save(page.get(), QStringLiteral("coordination_page_sent") + suffix);
    model.setStep(CoordStep::review);
    save(page.get(), QStringLiteral("coordination_page_rules") + suffix);
    // Needs the model, so it has to come before page.reset(). The same channel id is used again in
    // the next pass, which expects to start with it unlocked.
    model.setLocked("psm1000/1", false);
    page.reset();
    link.channels.clear();
    d6k.channels.clear();
}

/// The scan library and external-equipment sheets, over the page as the
/// screen's buttons open them, and the group editor on its own.
void sheetShots(const QString& suffix, StationManager& manager)
{
    ExternalDevices& external = ExternalDevices::shared();
    // The store is shared and outlives this call, while the function runs once per language, look
    // and scale, eight times in a full run. Without this check each pass would add the three
    // groups again.
    if (external.active()->groups.isEmpty()) {
        // The groups differ in shape so the sheet shows each kind of row: a plain list of seven
        // frequencies, a coordinated group with a count of six and no frequencies, and an unnamed
        // 8 MHz wide fixed block that is switched off.
        ExternalGroup drums;
        drums.name = QStringLiteral("Drum mics");
        drums.owner = QStringLiteral("Stage 2");
        drums.manufacturer = QStringLiteral("Shure ULX-D");
        drums.frequencies = {470800, 471400, 472100, 473300, 474900, 476200, 478000};
        ExternalGroup iem;
        iem.name = QStringLiteral("Guest IEM");
        iem.kind = ExternalKind::analogIEM;
        iem.coordinated = true;
        iem.count = 6;
        ExternalGroup tv;
        tv.kind = ExternalKind::fixed;
        tv.bandwidthKHz = 8000;
        tv.frequencies = {522000};
        tv.enabled = false;
        for (const ExternalGroup& g : {drums, iem, tv})
            external.upsert(g);
    }
    std::unique_ptr<QWidget> page(CoordinationView::embeddedPage(manager, nullptr));
    UIScaleController::shared().addRoot(page.get());
    page->resize(1200, 860);
    page->show();
    // The sheet must open without blocking, since the search for it runs right after the click on
    // the same thread. If no sheet appears, its picture is skipped and the function carries on.
    page->findChild<QPushButton*>("importScan")->click();
    if (auto* library = page->findChild<ScanImportSheet*>()) {
        // Relies on at least two scans in the library. main() adds "Soundcheck" and "Load-in"
        // before any picture is taken; topLevelItem() gives null for a row that does not exist.
        library->list()->topLevelItem(0)->setSelected(true);
        library->list()->topLevelItem(1)->setSelected(true);
        // The page is grabbed, not the sheet, so the picture shows the sheet in place over the
        // screen behind it.
        save(page.get(), QStringLiteral("scan_library_sheet") + suffix);
        library->reject();
    }
    // Lets the rejected sheet finish closing before the next one opens over the same page.
    QTest::qWait(20);
    // A second project gives the project menu something to list. The active id is noted before
    // newProject() and made active again after it, so the sheet opens on the project with the
    // groups. The size check keeps later passes from adding more.
    if (external.projects().size() < 2) {
        const QUuid first = external.active()->id;
        external.newProject(QStringLiteral("Festival – Stage B"));
        external.setActiveId(first);
    }
    page->findChild<QPushButton*>("manageExternal")->click();
    if (auto* sheet = page->findChild<ExternalDevicesSheet*>()) {
        save(page.get(), QStringLiteral("external_devices_sheet") + suffix);
        auto* menu = sheet->findChild<QToolButton*>("projectMenu")->menu();
        // The action is found by object name because its visible text changes between the English
        // and Estonian passes. Triggering it puts the sheet into renaming, which the next picture
        // shows.
        for (QAction* action : menu->actions()) {
            if (action->objectName() == QLatin1String("renameProject"))
                action->trigger();
        }
        save(page.get(), QStringLiteral("external_devices_rename") + suffix);
        // Commits the name the project already has: renaming ends in the normal way, and the next
        // pass finds the project as before.
        sheet->findChild<QLineEdit*>("projectName")->setText(external.active()->name);
        sheet->findChild<QPushButton*>("commitProjectName")->click();
        // first() needs a group in the active project, which the block at the top of the function
        // provides. The editor is closed before the sheet that opened it, both by rejecting.
        ExternalGroupEditor* editor = sheet->edit(external.active()->groups.first());
        save(page.get(), QStringLiteral("external_group_editor") + suffix);
        editor->reject();
        sheet->reject();
    }
    QTest::qWait(20);
    page.reset();
}

/// The Plenqo import sheet for PSM 1000 over a planned and a held device,
/// with a row out of range and one left for a new planned device.
void plenqoShots(const QString& suffix, FakeFamily& link)
{
    // Planned devices are keyed by the raw value of the family. This one has two channels, one
    // without a name and one named "Vox"; the held device below also has two, "Drums" and an
    // unnamed one. The rows of the CSV therefore meet four existing channels.
    SessionDeviceMap plan;
    plan.insert(OtherSystemKind(OtherSystemKind::psm1000).rawValue(),
                {SessionDevice{"offline-1a2b3c4d",
                               "offline-1a2b3c4d",
                               "IEM rack",
                               "P10T",
                               {{"offline-1a2b3c4d/1", 1, "", {}}, {"offline-1a2b3c4d/2", 2, "Vox", {}}}}});
    SessionManager::shared().setPlannedDevices(plan);
    FamilyDevice held;
    held.id = held.host = QStringLiteral("10.0.0.21");
    held.name = QStringLiteral("Stage left");
    held.model = QStringLiteral("P10T");
    held.channels = {{"10.0.0.21/1", 1, "Drums", 566125}, {"10.0.0.21/2", 2, "", 574250}};
    link.held = {held};
    const QString path = g_folder + QStringLiteral("/plenqo-gallery.csv");
    QFile file(path);
    // Five of the seven rows are PSM 1000 on usable frequencies, one more than the four existing
    // channels, so one is left over for a new device. The sixth asks for 20 MHz, which is out of
    // range, and the last belongs to another series. 556,125 and 558.500 bring both decimal signs
    // into the parser's input.
    if (file.open(QIODevice::WriteOnly))
        file.write("Unit;Zone;Channel;Manufacturer;Series;Frequency MHz\n"
                   "Band A;Main stage;Vox;Shure;PSM 1000;556,125\n"
                   "Band A;Main stage;Drums;Shure;PSM 1000;558.500\n"
                   "Band A;Main stage;Keys;Shure;PSM 1000;560.250\n"
                   "Band A;Main stage;Bass;Shure;PSM 1000;562.000\n"
                   "Band B;Side;Guest;Shure;PSM 1000;564.750\n"
                   "Band B;Side;Old unit;Shure;PSM 1000;20\n"
                   "Band B;Side;Mic;Shure;ULX-D;570.000\n");
    // Flushes the buffered text to disk. The import sheet opens the file by its path, so it must
    // be complete before chooseFile() runs.
    file.close();
    PlenqoImportSheet empty(OtherSystemKind::psm1000);
    UIScaleController::shared().addRoot(&empty, true);
    save(&empty, QStringLiteral("plenqo_import_empty") + suffix);
    PlenqoImportSheet sheet(OtherSystemKind::psm1000);
    UIScaleController::shared().addRoot(&sheet, true);
    // The file dialog is replaced by an answer that returns the path at once. The lambda holds a
    // reference to the local path, so the former chooser has to be back before this function
    // returns.
    const FilePanel::Chooser before =
        FilePanel::setChooser([&path](QWidget*, const FilePanel&) { return QStringList{path}; });
    sheet.chooseFile();
    FilePanel::setChooser(before);
    save(&sheet, QStringLiteral("plenqo_import_rows") + suffix);
    // The held device, the plan and the file are all removed, since the session manager and the
    // fake family are used by the functions that follow.
    link.held.clear();
    SessionManager::shared().setPlannedDevices({});
    QFile::remove(path);
}

/// The chart zoomed in (overview marker, legend), the Digital 6000 card
/// during a scan, and the scan window during and after it.
void chartShots(const QString& suffix, StationManager& manager, FakeFamily& link)
{
    link.channels = {galleryChannel("psm1000/1", "IEM Vocals", 566125),
                     galleryChannel("psm1000/2", "IEM Drums", 574250),
                     galleryChannel("psm1000/3", "IEM Bass", 590500)};
    std::unique_ptr<QWidget> page(CoordinationView::embeddedPage(manager, nullptr));
    UIScaleController::shared().addRoot(page.get());
    page->resize(1200, 900);
    page->show();
    auto* screen = page->findChild<CoordinationView*>();
    screen->model().setStep(CoordStep::review);
    auto* panel = page->findChild<CoordSpectrumPanel*>();
    // The history entry is pushed while the whole range is still in view, before the zoom changes.
    panel->zoom().pushHistory();
    // This zoom works in kHz: 560000 to 600000 is 560 to 600 MHz. The model of the scan page takes
    // its range in MHz instead, as in scanShots(), so the two cannot share values.
    panel->zoom().setZoom({560000, 600000});
    // The zoom state was changed directly and not through the panel's controls, so the panel is
    // told to catch up before it is grabbed.
    panel->sync();
    save(page.get(), QStringLiteral("coordination_chart_zoomed") + suffix);

    screen->model().setStep(CoordStep::scan);
    D6000Manager& d6k = D6000Manager::shared();
    // The scan runs in the manager, not in the page. It carries on when the page is destroyed
    // below, and the scan window opened afterwards still shows it under way. "A" is the receiver
    // that main() opened on a stub link, and the range is in kHz.
    d6k.scans().start(QStringLiteral("A"), 590000, 640000, 1);
    QTest::qWait(20);
    save(page.get(), QStringLiteral("coordination_d6k_scanning") + suffix);
    page.reset();

    D6KScanWindow window(manager, manager.app());
    UIScaleController::shared().addRoot(&window);
    save(&window, QStringLiteral("d6k_scan_window_scanning") + suffix);
    d6k.scans().stop();
    // The first field takes in the scale and the look, for example "gallery_150-dark-et", so each
    // pass inserts a different result. The fixed time keeps the printed date the same from run to
    // run.
    D6KScanResult result{QStringLiteral("gallery") + suffix + g_look,
                         QStringLiteral("EM 6000 Stage RX1"),
                         QDateTime(QDate(2026, 1, 1), QTime(12, 0), Qt::UTC),
                         {}};
    result.points = galleryScan(590000, 640000, {606500, 614000, 622100});
    // Inserted while the window is open and after the scan has stopped, so the same window is seen
    // going from scanning to a finished result.
    d6k.scans().insertResult(result);
    save(&window, QStringLiteral("d6k_scan_window_done") + suffix);
    link.channels.clear();
}

/// The spectrum page: carriers of two families, a station's bands, a
/// library scan and a live sweep, the country rule's areas, a
/// calculation's proposals and products, and the hover read-out.
void hubShots(const QString& suffix, StationManager& manager, FakeFamily& link, FakeFamily& d6k)
{
    // The first two channels are only 200 kHz apart, and the picture of the coordination bar with
    // a conflict is taken before the calculation moves anything.
    link.channels = {galleryChannel("psm1000/1", "IEM Vocals", 566125),
                     galleryChannel("psm1000/2", "IEM Drums", 566325),
                     galleryChannel("psm1000/3", "IEM Bass", 590500)};
    d6k.channels = {galleryReceiver("d6000/A/1", "Lead vocal", 606500),
                    galleryReceiver("d6000/A/2", "Backing", 614000)};
    // Starts from the normal sources and replaces three of them: the tinySA sweep, the carriers of
    // the families and the saving of sweeps. This is done before the page is built from them.
    HubSpectrumModel::Sources sources = HubSpectrumModel::Sources::standard();
    sources.tinyResult = [] {
        ScanResult r;
        r.state = QStringLiteral("Valid");
        r.startMHz = 540.0;
        r.incMHz = 0.1;
        // 1001 points in steps of 0.1 MHz from 540 to 640 MHz, in MHz here and not in kHz as in
        // galleryScan(). The noise lies between -104 and -96, and the points close to 631.2 are
        // raised by 45 dB to around -55. Working from the index avoids the drift of repeated
        // adding.
        for (int i = 0; i <= 1000; ++i) {
            const double mhz = 540.0 + i * 0.1;
            r.peak.append(-100.0 + 4.0 * std::sin(mhz) + (std::abs(mhz - 631.2) < 0.3 ? 45.0 : 0.0));
        }
        return r;
    };
    // The channel lists are read on each call through references, so the fakes must outlive the
    // page; main() owns them. A family other than these two has to leave with an empty list,
    // because the choice above that check falls back to the Digital 6000 fake and would report its
    // carriers under the wrong kind. A channel without a frequency is reported as 0.
    sources.familyCarriers = [&link, &d6k](OtherSystemKind kind) {
        QList<ForeignCarrier> out;
        const FakeFamily& from = kind == OtherSystemKind::psm1000 ? link : d6k;
        if (kind != OtherSystemKind::psm1000 && kind != OtherSystemKind::d6000)
            return out;
        for (const CoordChannel& c : from.channels)
            out.append({c.id, kind, c.name, c.currentKHz.value_or(0), true});
        return out;
    };
    sources.saveUnsavedSweeps = [] {};
    OtherSystems::shared().setEnabled(true, OtherSystemKind::psm1000);
    OtherSystems::shared().setAccess(SystemAccess::online, OtherSystemKind::psm1000);
    // The country and the visible range come from settings, so they are written before the page is
    // created. 540 to 700 MHz takes in all the channels above as well as the whole made-up sweep.
    UserDefaults::standard().set(QStringLiteral("rf.region"), QStringLiteral("ee"));
    UserDefaults::standard().set(QStringLiteral("hub.minMHz"), 540.0);
    UserDefaults::standard().set(QStringLiteral("hub.maxMHz"), 700.0);
    auto page = std::make_unique<FrequencyHubSpectrumView>(manager, sources, HubSpectrumModel::Engine{});
    UIScaleController::shared().addRoot(page.get());
    // As tall as the page wants: in the window it sits in a scrolling container.
    const auto fit = [&page] {
        page->resize(1300, 1000);
        page->adjustSize();
        page->resize(1300, std::max(1000, page->heightForWidth(1300) > 0 ? page->heightForWidth(1300)
                                                                         : page->sizeHint().height()));
    };
    fit();
    page->show();
    HubSpectrumModel& model = page->model();
    if (auto* bar = page->coordBar())
        save(bar, QStringLiteral("hub_coord_bar_conflict") + suffix);
    model.compute();
    // The calculation finishes through the event loop, so waiting must keep it running. The limit
    // is 3000 turns of 20 ms, about a minute; after that the pictures are taken with whatever
    // state there is. The waits for backups and deployment below work the same way.
    for (int i = 0; i < 3000 && model.computing(); ++i)
        QTest::qWait(20);
    // What still conflicts after the calculation, for the one looking at the pictures.
    for (const HubConflict& c : model.state().conflicts)
        qInfo("conflict after calculating: %s: %s", qPrintable(c.name), qPrintable(c.warnings.join("; ")));
    // Limits in MHz. Both exclusions are added after the main calculation and before the backups
    // are computed. One stays without a reason, and the other gets its reason through the id read
    // from the end of the list.
    ManualExclusions::shared().add(604.9, 605.1);
    ManualExclusions::shared().add(650.2, 651.0);
    ManualExclusions::shared().setReason(ManualExclusions::shared().items().last().id,
                                         QStringLiteral("Intercom"));
    BackupFrequencies::shared().setCountPerSystem(2);
    model.computeBackups();
    for (int i = 0; i < 3000 && model.computingBackups(); ++i)
        QTest::qWait(20);
    fit();
    ScanChart* chart = page->spectrum()->chart();
    // The hover position here is a pixel column, which xOf() works out from the frequency for the
    // current chart size, so it comes after fit(). 566.2 MHz lies between the two close carriers
    // at 566.125 and 566.325.
    page->spectrum()->hoverAt(chart->xOf(566.2));
    save(page.get(), QStringLiteral("hub_spectrum") + suffix);

    // The page's parts one by one: sending with one receiver settling elsewhere.
    model.deploy(model.state().changes);
    for (int i = 0; i < 3000 && model.deploying(); ++i)
        QTest::qWait(20);
    fit();
    save(page->coordBar(), QStringLiteral("hub_coord_bar") + suffix);
    save(page->findChild<HubChangesList*>(), QStringLiteral("hub_changes") + suffix);
    save(page->findChild<HubBackupList*>(), QStringLiteral("hub_backups") + suffix);
    save(page->findChild<HubAnalysisBar*>(), QStringLiteral("hub_analysis_bar") + suffix);
    save(page->findChild<HubAnalysisList*>(), QStringLiteral("hub_analysis_list") + suffix);
    save(page->findChild<HubExclusionList*>(), QStringLiteral("hub_exclusions") + suffix);
    auto* list = page->findChild<HubFrequencyList*>();
    save(list, QStringLiteral("hub_frequency_list") + suffix);
    // Not every channel has a button for a replacement. The first one that does is enough, as only
    // one popover is pictured, and the search stops there. The popover is saved only if it has
    // opened after the short wait.
    for (const CoordChannel& c : model.shownChannels()) {
        if (list->replaceButton(c.id)) {
            model.findReplacement(c);
            break;
        }
    }
    QTest::qWait(50);
    if (list->popover())
        save(list->popover(), QStringLiteral("hub_replacement") + suffix);
    // The open proposal and the calculated changes go first, while the page and its model still
    // exist. Exclusions and backup frequencies live in shared stores that outlast the page, so
    // they are emptied by hand for the next pass.
    model.dismissReplacement();
    model.discard();
    for (const ManualExclusion& e : ManualExclusions::shared().items())
        ManualExclusions::shared().remove(e.id);
    for (const QString& key : BackupFrequencies::shared().bySystem().keys())
        BackupFrequencies::shared().set({}, key);
    // Destroyed before the fakes are emptied, so the page does not redraw itself on the way out.
    page.reset();
    link.channels.clear();
    d6k.channels.clear();
    OtherSystems::shared().setEnabled(false, OtherSystemKind::psm1000);
    UserDefaults::standard().set(QStringLiteral("rf.region"), QString());
}

/// The range bar with the country menu open below its button, as one picture.
/// A scanner's sweep of 470…698 MHz every 25 kHz: noise, a strong and a
/// weak TV channel, two microphones; `wobble` moves the noise between sweeps.
JSONValue gallerySweep(int wobble)
{
    JSONValue::Array results;
    // 9120 steps of 25 kHz cover 228 MHz, so point 0 is 470 MHz and the last one exactly 698 MHz.
    for (int i = 0; i < 9121; ++i) {
        const double mhz = 470.0 + i * 0.025;
        // Noise between -109 and -99. `wobble` shifts the sine and changes the pace of the cosine,
        // so successive sweeps differ while the same number gives the same sweep again.
        double rms = -104.0 + 3.0 * std::sin(i * 0.37 + wobble) + 2.0 * std::cos(i * 0.11 * (wobble + 1));
        // Each TV channel is a plateau 7.6 MHz wide, centred on 502 and 534 MHz, at about -68 and
        // -86. The microphones below rise by 1 dB per sweep, from -72 in sweep 0 to -69 in sweep
        // 3. None of these ranges overlap, so the order of the checks does not matter.
        if (mhz >= 498.2 && mhz <= 505.8)
            rms = -68.0 + std::sin(i * 0.9);
        if (mhz >= 530.2 && mhz <= 537.8)
            rms = -86.0 + std::sin(i * 0.7);
        if (std::abs(mhz - 612.35) < 0.1 || std::abs(mhz - 640.8) < 0.1)
            rms = -72.0 + wobble;
        // The peak lies 4 to 8 dB above the mean value, in a pattern of five that moves along by
        // one point with each sweep.
        results.append(JSONValue::object({{"rms", rms}, {"peak", rms + 4.0 + (i + wobble) % 5}}));
    }
    return JSONValue::object({{"state", "Valid"},
                              {"start", 470000},
                              {"inc", 25},
                              {"sequenceNumber", wobble},
                              {"results", JSONValue(results)}});
}

/// The scan page against a station whose antenna A scans, before and after
/// its sweeps, and the chart with every layer it draws.
void scanShots(const QString& suffix, StationManager& manager, LoopbackStation& station,
               std::shared_ptr<ZadezavuStore> store, ManualClock& clock)
{
    const QString results = QStringLiteral("/api/rf/scan/a/0/results");
    // The station answers "NotAvailable" until the first sweep is put in, which is what the
    // waiting picture shows. The document is reset here because the previous pass left its last
    // sweep behind.
    station.docs.insert(results, JSONValue::object({{"state", "NotAvailable"}}));
    // Chosen before the page exists, so that it asks for the results of antenna A, the path filled
    // by this function.
    UserDefaults::standard().set(QStringLiteral("scanAntenna"), QStringLiteral("a"));
    auto page = std::make_unique<FrequencyScanView>(WriteTab::of(store), manager);
    UIScaleController::shared().addRoot(page.get());
    page->resize(1200, 760);
    save(page.get(), QStringLiteral("scan_page_waiting") + suffix);
    for (int sweep = 0; sweep < 4; ++sweep) {
        station.docs.insert(results, gallerySweep(sweep));
        // Polling follows the manual clock, so no real time has to pass: moving it by one pause
        // makes the next request due. The new document must already be in place by then.
        clock.advance(FrequencyScanModel::kPollPauseMs);
        // Read before the event loop runs again, so the answer cannot have arrived yet. A changed
        // sequence number then shows that the page has taken in the new sweep; the wait gives up
        // after 200 turns of 10 ms, about two seconds.
        const qint64 before = page->model().result().sequence;
        for (int i = 0; i < 200 && page->model().result().sequence == before; ++i)
            QTest::qWait(10);
    }
    // 502 MHz is the middle of the strong TV channel, so the read-out has a clear level to show.
    page->chartArea()->hoverAt(QPointF(page->chartArea()->chart()->xOf(502), 220));
    save(page.get(), QStringLiteral("scan_page_sweeps") + suffix);

    // Zoomed with a drag selection under way (the scroll bar marks the RF
    // channels), then at the upper end at the narrowest view with the hover
    // near the right edge.
    page->chartArea()->hoverAt(std::nullopt);
    page->model().pushHistory();
    // In MHz, unlike the kHz zoom of the coordination chart. The pixel positions below must be
    // worked out after this, as xOf() follows the range in view.
    page->model().applyRange({560, 620});
    ScanChart* scanChart = page->chartArea()->chart();
    const int midY = int(scanChart->plot().center().y());
    // A selection exists only while the button is held, so the picture is taken between the press
    // and the release. What the release makes of the view does not matter, because the next
    // applyRange() sets it outright.
    QTest::mousePress(scanChart, Qt::LeftButton, {}, QPoint(int(scanChart->xOf(574)), midY));
    QTest::mouseMove(scanChart, QPoint(int(scanChart->xOf(590)), midY));
    QTest::mouseMove(scanChart, QPoint(int(scanChart->xOf(598.5)), midY));
    save(page.get(), QStringLiteral("scan_page_zoomed_selection") + suffix);
    QTest::mouseRelease(scanChart, Qt::LeftButton, {}, QPoint(int(scanChart->xOf(598.5)), midY));
    // A view only 0.2 MHz wide, right at the end of the 470 to 698 MHz sweep.
    page->model().applyRange({697.8, 698});
    page->chartArea()->hoverAt(QPointF(scanChart->plot().right() - 4, 120));
    save(page.get(), QStringLiteral("scan_page_zoom_edge") + suffix);
    // Clears the hover and returns to the full range, so the draft and conflict pictures show the
    // whole sweep.
    page->chartArea()->hoverAt(std::nullopt);
    page->model().setViewRange(std::nullopt);

    // The draft editor under the chart: a clear draft and one outside the
    // licence, then one that overlaps both this station's and another's.
    const QList<RFChannel> channels = StationFaces::read(store)->rfChannels();
    ScanRFDrafts& drafts = page->model().drafts();
    // 590000 lies inside the allowed 470 to 608 MHz that main() gives this station, while 610000
    // falls into the gap before 614 MHz. value() returns an empty channel for a missing index,
    // where at() would not be allowed.
    drafts.setDraft(channels.value(0), 590000);
    drafts.setDraft(channels.value(1), 610000);
    save(page.get(), QStringLiteral("scan_page_drafts") + suffix);
    // At 8 MHz width this draft covers 567 to 575 MHz. It cuts into this station's own channel on
    // 566 MHz, which reaches up to 570, and comes within 7 MHz of the other station's centre at
    // 578.
    drafts.setDraft(channels.value(1), 571000);
    save(page.get(), QStringLiteral("scan_page_draft_problems") + suffix);
    drafts.remove(0);
    drafts.remove(1);

    // The row with antenna B picked while A scans (orange), and an overload.
    {
        // A second model on the same store, so that the page keeps its own antenna and sweeps. It
        // is declared before the toolbar, which refers to it, and so is destroyed after it.
        FrequencyScanModel model(WriteTab::of(store), &manager);
        model.setAntennaId(QStringLiteral("b"));
        // The overload is handed straight to the model and not served by the station; two points
        // are enough, since only the toolbar is pictured.
        model.takeResults(JSONValue::object({{"state", "OverloadDetected"},
                                             {"start", 470000},
                                             {"inc", 25},
                                             {"results", JSONValue::array({-40, -30})}}));
        ScanToolbar bar(model);
        UIScaleController::shared().addRoot(&bar);
        // Takes the height from the size hint and makes the bar at least 1100 pixels wide; a zero
        // height in the second size leaves the hint's height as it is.
        bar.resize(bar.sizeHint().expandedTo(QSize(1100, 0)));
        save(&bar, QStringLiteral("scan_toolbar") + suffix);
        model.setAntennaId(QStringLiteral("a"));
    }

    // RF 1 moved next to the other station's RF 1: the conflict zone and its line.
    const QString rf1 = QStringLiteral("/api/rf/channels/0");
    // Kept so the channel can be put back after the picture. The store is used again in the next
    // pass, where the drafts count on the original frequency.
    const std::optional<JSONValue> before = StationFaces::read(store)->resource(rf1);
    // The whole object is copied and only the frequency replaced, so bandwidth and power stay.
    // Going from 566 to 570 MHz moves the upper edge of the 8 MHz channel to 574. The change goes
    // into the store alone; the station's document stays the same.
    JSONValue::Object moved =
        before ? before->objectValue().value_or(JSONValue::Object{}) : JSONValue::Object{};
    moved[QStringLiteral("frequency")] = JSONValue(570000);
    WriteTab::of(store).writes->path().ingest(rf1, JSONValue(moved));
    QTest::qWait(10);
    save(page.get(), QStringLiteral("scan_page_conflict") + suffix);
    if (before)
        WriteTab::of(store).writes->path().ingest(rf1, *before);
    page.reset();

    ScanChart chart;
    UIScaleController::shared().addRoot(&chart);
    chart.resize(1100, 440);
    ScanChartInput in;
    in.minMHz = 560;
    in.maxMHz = 640;
    in.refLevel = -11;
    // The first two channels cover 574 to 582 and 579.5 to 587.5 MHz, so they overlap. The third
    // carries the station's own mark for breaking a restriction.
    in.rfChannels = {
        RFChannel{0,
                  *JSONValue::parse(QByteArray(R"({"frequency":578000,"bandwidthMode":8000,"txPower":50})"))},
        RFChannel{1,
                  *JSONValue::parse(QByteArray(R"({"frequency":583500,"bandwidthMode":8000,"txPower":50})"))},
        RFChannel{
            2,
            *JSONValue::parse(QByteArray(
                R"({"frequency":633000,"bandwidthMode":6000,"txPower":25,"rfRestrictionViolation":true})"))}};
    // The permitted zones leave a gap from 600 to 606 MHz and end at 630, so the chart has to draw
    // areas outside them on both sides of the second zone.
    in.zones = {{560, 600, 8, "50 mW"}, {606, 630, 6, "25 mW"}};
    const ScanResult sweep = *ScanResult::fromJson(gallerySweep(2));
    in.result = sweep;
    in.peakHold = sweep.peak;
    in.timestamp = QDateTime(QDate(2026, 12, 19), QTime(14, 30));
    in.otherBands = {{RFStationBand{"host:b", "Stage B", 0, 594, 8, "50 mW", "Active", false},
                      ScanOverlayBand::palette()[0], 0},
                     {RFStationBand{"offline:c", "Plan C", 1, 614, 8, "10 mW", "Active", true},
                      ScanOverlayBand::palette()[1], 1}};
    // Asks the registry for each family's colour, which needs the families registered first, as
    // main() does.
    const auto colour = [](OtherSystemKind kind) {
        return FamilyRegistry::shared().descriptor(kind)->carrierColor();
    };
    // The three entries differ in their last two flags and one has no name, so the labels are
    // drawn in each of these forms.
    in.carriers = {{"p1", "PSM 1000", "IEM 1", 603.1, colour(OtherSystemKind::psm1000), true, false},
                   {"d1", "Digital 6000", "Lead vocal", 606.5, colour(OtherSystemKind::d6000), false, false},
                   {"e1", "EW-DX", "", 624.2, colour(OtherSystemKind::ewdx), false, true}};
    in.conflicts = {{"c1", 589.5, 590, false, "Too close to another base station (1)", "too close"}};
    in.previews = {{1, 586.0, 8, true}};
    // Units are mixed in this input: the trace points and the intermodulation products are in kHz,
    // while the ranges, carriers and zones are in MHz.
    in.traces = {{"lib:1", "Soundcheck", QColor(20, 160, 160), galleryScan(560000, 640000, {610000})},
                 {"d6k:1", "EM 6000 scan", QColor(200, 120, 30), galleryScan(560000, 640000, {620000})}};
    in.thresholdDBm = -90;
    in.excluded = {{617, 617.6}};
    in.ownSignals = {{606.3, 606.7}};
    in.manualExcluded = {{636, 638, "Intercom"}};
    in.imdProducts = {{601500, 3, {}}, {609200, 5, {}}, {611800, 3, {}}};
    in.forbiddenBands = {{630, 632}};
    in.licenceBands = {{596, 600}};
    chart.setInput(in);
    save(&chart, QStringLiteral("scan_chart_all_layers") + suffix);

    // The zoomable container over the same chart: zoomed, a selection under way, the read-out.
    ZoomableSpectrum spectrum(QStringLiteral("gallery"));
    UIScaleController::shared().addRoot(&spectrum);
    spectrum.resize(1100, 480);
    spectrum.setFullRange({560, 640});
    spectrum.setMarkers({578, 583.5, 603.1, 606.5, 624.2});
    spectrum.setInfo([](double mhz, double) { return QString::asprintf("%.3f MHz\nmeasured -97 dBm", mhz); });
    // The builder keeps its own copy of the input and returns a fresh one for each view with only
    // the limits changed, so zooming never alters the original layers.
    spectrum.setBuilder([in](double lo, double hi) {
        ScanChartInput zoomed = in;
        zoomed.minMHz = lo;
        zoomed.maxMHz = hi;
        return zoomed;
    });
    // Shown and given time for layout before any position is computed, since xOf() depends on the
    // size of the plot.
    spectrum.show();
    QTest::qWait(50);
    spectrum.zoom().pushHistory();
    // The zoom takes kHz although setFullRange() above takes MHz. It is changed directly, so
    // rebuild() is needed to bring the chart to 596 to 616 MHz; without it the drag positions
    // below would be worked out for the old view.
    spectrum.zoom().applyRange({596000, 616000});
    spectrum.rebuild();
    ScanChart* inner = spectrum.chart();
    const int y = int(inner->plot().center().y());
    QTest::mousePress(inner, Qt::LeftButton, {}, QPoint(int(inner->xOf(602)), y));
    QTest::mouseMove(inner, QPoint(int(inner->xOf(607)), y));
    // 611 MHz is outside the selection from 602 to 607 but still in view, so the read-out and the
    // selection can be seen side by side.
    spectrum.hoverAt(inner->xOf(611));
    save(&spectrum, QStringLiteral("zoomable_spectrum_selecting") + suffix);
    QTest::mouseRelease(inner, Qt::LeftButton, {}, QPoint(int(inner->xOf(607)), y));
}

// An open menu is a window of its own and does not appear when the frame is grabbed. The frame and
// the menu are therefore grabbed separately and painted onto one canvas.
void rangeBarShot(const QString& suffix, HubSpectrumModel& model)
{
    QWidget frame;
    UIScaleController::shared().addRoot(&frame);
    auto* column = new QVBoxLayout(&frame);
    auto* bar = new HubRangeBar(model, &frame);
    column->addWidget(bar);
    frame.resize(900, 60);
    frame.show();
    QTest::qWait(80);
    QMenu* menu = bar->countryButton()->menu();
    // popup() sends this signal too, so whatever is connected to it runs twice here and has to
    // fill the menu afresh each time.
    Q_EMIT menu->aboutToShow();
    menu->popup(bar->countryButton()->mapToGlobal(QPoint(0, bar->countryButton()->height())));
    QTest::qWait(80);
    const QPixmap top = frame.grab();
    const QPixmap list = menu->grab();
    // The place under the button is worked out twice: in screen coordinates to open the menu, and
    // here relative to the frame to paint it.
    const QPoint at = bar->countryButton()->mapTo(&frame, QPoint(0, bar->countryButton()->height()));
    // Wide enough for the frame or for the menu's right edge, whichever is further. With a frame
    // of 900, a button at x 700 and a menu of 300 by 400 starting at y 45, the canvas is 1000 by
    // 449. The fill below matters because a new pixmap holds undefined pixels.
    QPixmap canvas(std::max(top.width(), at.x() + list.width()), at.y() + list.height() + 4);
    canvas.fill(frame.palette().color(QPalette::Window));
    QPainter p(&canvas);
    p.drawPixmap(0, 0, top);
    p.drawPixmap(at, list);
    // The painter has to let go of the canvas before it is saved.
    p.end();
    menu->hide();
    const QString path =
        g_folder + QStringLiteral("/hub_range_bar") + suffix + g_look + QStringLiteral(".png");
    canvas.save(path);
    qInfo("%s", qPrintable(path));
}

/// The systems and library bars, then both analyser rows disconnected, idle and scanning.
void hubBarShots(const QString& suffix, StationManager& manager)
{
    // Each pass starts a new project and puts its three groups there, two switched on and one off,
    // so the library bar shows the same numbers regardless of earlier passes.
    ExternalDevices::shared().newProject(QStringLiteral("Festival"));
    for (const bool enabled : {true, false, true}) {
        ExternalGroup group;
        group.name = QStringLiteral("Intercom");
        group.frequencies = {600000};
        group.enabled = enabled;
        ExternalDevices::shared().upsert(group);
    }
    OtherSystems::shared().setEnabled(true, OtherSystemKind::psm1000);
    OtherSystems::shared().setEnabled(true, OtherSystemKind::ewdx);
    // Both families are enabled but EW-DX is hidden in the hub, so the systems bar shows one
    // button of each state. The settings are written before the model is built.
    UserDefaults::standard().set(QStringLiteral("hub.showEWDX"), false);
    UserDefaults::standard().set(QStringLiteral("rf.region"), QStringLiteral("lv"));
    HubSpectrumModel::Sources sources = HubSpectrumModel::Sources::standard();
    sources.saveUnsavedSweeps = [] {};
    // Shared by the range bar, the systems and library bars and the analyser panels. It is
    // declared before the last frame, so it is still there while that frame destroys its panels.
    HubSpectrumModel model(manager, manager.app(), sources);
    rangeBarShot(suffix, model);

    {
        QWidget frame;
        UIScaleController::shared().addRoot(&frame);
        auto* column = new QVBoxLayout(&frame);
        column->addWidget(new HubSystemsBar(model, {}, &frame));
        column->addWidget(new HubLibraryBar(model, {}, &frame));
        frame.resize(1000, 90);
        save(&frame, QStringLiteral("hub_systems_library_bars") + suffix);
    }

    ScanResult sweep;
    sweep.state = QStringLiteral("Valid");
    sweep.startMHz = 470;
    sweep.incMHz = 0.1;
    sweep.rms = {-90, -85, -80};
    sweep.peak = {-80, -75, -70};
    QWidget frame;
    UIScaleController::shared().addRoot(&frame);
    auto* column = new QVBoxLayout(&frame);
    QList<FakeHubTinySA*> tinies;
    QList<FakeHubRFExplorer*> rfes;
    // State 0 has no device and shows the message, state 1 is connected and idle with a result,
    // and state 2 is scanning at 40 percent.
    for (int state = 0; state < 3; ++state) {
        auto tiny = std::make_unique<FakeHubTinySA>();
        tiny->fakeModel = state == 0 ? std::nullopt : std::optional(TinySAModel::ultra);
        tiny->fakeMessage =
            L("Ükski USB-port ei vastanud nagu tinySA.", "No USB port answered like a tinySA.");
        tiny->fakeResult = sweep;
        tiny->fakeScanning = state == 2;
        tiny->fakeProgress = 0.4;
        tiny->fakeSweeps = 7;
        // Ownership passes to the panel on the next line, so the plain pointer is taken first. It
        // stays valid as long as the frame that owns the panels.
        tinies.append(tiny.get());
        column->addWidget(new HubTinySAPanel(model, std::move(tiny), &frame));
    }
    for (int state = 0; state < 3; ++state) {
        auto rfe = std::make_unique<FakeHubRFExplorer>();
        rfe->fakeModelName = state == 0 ? std::nullopt : std::optional(QStringLiteral("RF Explorer WSUB1G"));
        rfe->fakeMessage = L("RF Explorer ei vastanud – kontrolli, et seade on spektrianalüsaatori režiimis",
                             "The RF Explorer did not answer – check that it is in spectrum analyser mode");
        // Unlike the tinySA rows, the idle row here has an empty result, so a connected analyser
        // is also shown before its first sweep.
        rfe->fakeResult = state == 1 ? ScanResult{} : sweep;
        rfe->fakeScanning = state == 2;
        rfe->fakeProgress = 0.7;
        rfe->fakeSweeps = 3;
        rfes.append(rfe.get());
        column->addWidget(new HubRFExplorerPanel(model, std::move(rfe), &frame));
    }
    // The fakes are told to report their state once all panels exist and can listen.
    for (FakeHubTinySA* t : tinies)
        t->tell();
    for (FakeHubRFExplorer* r : rfes)
        r->tell();
    frame.resize(1250, 260);
    save(&frame, QStringLiteral("hub_analyser_panels") + suffix);

    OtherSystems::shared().setEnabled(false, OtherSystemKind::ewdx);
    UserDefaults::standard().set(QStringLiteral("rf.region"), QString());
}

} // namespace

// Order matters here: settings, secrets and families first, then the fakes and the loopback
// stations, and only then the pictures. A full run makes eight passes, from two languages, two
// looks and two scales.
int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    g_folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    // "scan" after the folder: only the frequency scan page and its chart.
    const bool onlyScan = argc > 2 && QLatin1String(argv[2]) == QLatin1String("scan");
    // "sheets": only the external-equipment and Plenqo import sheets.
    const bool onlySheets = argc > 2 && QLatin1String(argv[2]) == QLatin1String("sheets");
    QDir().mkpath(g_folder);
    TestProfile profile;
    UserDefaults::standard().set("set.userName", "Tech");
    // Installed before any station connects with a password, so secrets stay in memory.
    Keychain::installSecretStore(std::make_shared<MemorySecretStore>());
    // Has to be set before shots() adds its offline station, so that it is not saved.
    OfflineStation::testNoSave = true;
    // The families the application is built with, as its composition root registers them.
    AppFamilies::registerAll(FamilyRegistry::shared());
    AppFamilyViews::registerAll(FamilyViewRegistry::shared());
    UIScaleController::shared().install();
    // From here on, this clock moves only when it is advanced, which scanShots() uses to trigger
    // each poll.
    ScopedManualClock clock;

    FakeFamily link;
    FamilyRegistry::shared().setProvider(OtherSystemKind::psm1000, [&link]() -> Family& { return link; });
    FakeFamily d6k;
    d6k.answer =
        FamilyCoordinationRole::DeployResult(615225); // a receiver that took a neighbouring frequency
    // The receiver's scans and user bank stay the family's own.
    ScriptedChannelsFamily d6kFamily(d6k, []() -> Family& { return D6000Manager::shared(); });
    FamilyRegistry::shared().setProvider(OtherSystemKind::d6000,
                                         [&d6kFamily]() -> Family& { return d6kFamily; });
    OtherSystems::shared().setEnabled(true, OtherSystemKind::d6000);
    OtherSystems::shared().setAccess(SystemAccess::online, OtherSystemKind::d6000);
    // One Digital 6000 receiver that has just answered, on a link without a socket.
    auto d6kLog = std::make_shared<StubD6KLinkLog>();
    // Must be installed before openLink(), or the manager would open a real connection to the
    // address given there.
    D6000Manager::shared().setLinkFactory(
        [d6kLog](const QString& id, const SSCEndpoint&) -> std::unique_ptr<DeviceTransport> {
            return std::make_unique<StubD6KLink>(id, d6kLog);
        });
    UserDefaults::standard().set(D6000Manager::kSelectedKey, QVariantList{"A"});
    D6000Manager::shared().reloadFromDefaults();
    D6000Manager::shared().openLink(QStringLiteral("A"), SSCEndpoint::hostPort(QStringLiteral("127.0.0.1")));
    // Hands the manager a reply as if receiver "A" had sent it, with the same names and
    // frequencies the fake channels use.
    D6000Manager::shared().handle(
        *JSONValue::parse(QStringLiteral(
            R"({"device":{"name":"EM 6000 Stage"},"rx1":{"name":"Lead vocal","carrier":606500},"rx2":{"name":"Backing","carrier":614000}})")),
        QStringLiteral("A"));
    D6000Manager::shared().publishReceivers();
    // sheetShots() selects two rows of the library, so both scans have to be there.
    ScanLibrary::shared().add("Soundcheck", "tinySA", galleryScan(540000, 640000, {610000}));
    ScanLibrary::shared().add("Load-in", "RF Explorer", galleryScan(470000, 700000, {520000}));

    // The frequencies page over a manager with a connected station.
    LoopbackStation station;
    station.docs.insert(
        "/api/rf/channels",
        *JSONValue::parse(
            QByteArray(R"([{"rfChannelId":0,"frequency":578000},{"rfChannelId":1,"frequency":650000}])")));
    auto live = StationManager::makeStore();
    // waitFor() keeps the event loop running until the connection is made, which lets the loopback
    // station in this same process answer.
    QCoro::waitFor(WriteTab::of(live).connection->connect(station.host(), LoopbackStation::kPassword, false));
    StationManager manager;
    manager.add(live, false);
    // A second station whose antenna A scans, for the scan page.
    ZadezavuScreens::install(ShellSlots::shared());
    LoopbackStation scanStation(QStringLiteral("2233445566"), QStringLiteral("Stage B"),
                                QStringLiteral("127.0.0.2"));
    // Antenna A is bound to scanning and B to the first RF channel; the toolbar picture with B
    // chosen while A scans depends on this.
    scanStation.docs.insert(
        "/api/rf/antennas",
        *JSONValue::parse(QByteArray(
            R"([{"antennaPortId":"a","state":"Connected","bindings":[{"subAntennaId":0,"binding":"Scan"}]},)"
            R"({"antennaPortId":"b","state":"Connected","bindings":[{"subAntennaId":0,"binding":"RfChannel0"}]}])")));
    scanStation.docs.insert(
        "/api/rf/channels",
        *JSONValue::parse(
            QByteArray(R"([{"rfChannelId":0,"frequency":566000,"bandwidthMode":8000,"txPower":50},)"
                       R"({"rfChannelId":1,"frequency":621500,"bandwidthMode":8000,"txPower":50}])")));
    // The gap between 608 and 614 MHz is what puts the draft on 610 MHz outside the licence.
    scanStation.docs.insert(
        "/api/rf/restrictions",
        *JSONValue::parse(QByteArray(
            R"({"allowedFreq":[{"start":470000,"end":608000,"bandwidthLimit":8000,"powerLimit":{"value":50,"unit":"mW"}},)"
            R"({"start":614000,"end":698000,"bandwidthLimit":8000,"powerLimit":{"value":50,"unit":"mW"}}]})")));
    // This store is not added to the manager, so on its scan page the station the manager holds
    // counts as the other one.
    auto scanStore = StationManager::makeStore();
    QCoro::waitFor(
        WriteTab::of(scanStore).connection->connect(scanStation.host(), LoopbackStation::kPassword, false));

    const AppAppearance looks[] = {AppAppearance(AppAppearance::light), AppAppearance(AppAppearance::dark)};
    for (const char* language : {"en", "et"}) {
        UserDefaults::standard().set("language", language);
        for (const AppAppearance look : looks) {
            look.apply();
            // Set before any picture of this pass, as save() reads it for each file name.
            g_look = QLatin1Char('-') + look.rawValue() + QLatin1Char('-') + QLatin1String(language);
            for (const double scale : {1.0, 1.5}) {
                UIScaleController::shared().setFactor(scale);
                // Skips the scan page as well, because of the continue. With "scan" only
                // scanShots() runs, and any other second argument gives the full set.
                if (onlySheets) {
                    sheetShots(scale > 1 ? QStringLiteral("_150") : QString(), manager);
                    plenqoShots(scale > 1 ? QStringLiteral("_150") : QString(), link);
                    continue;
                }
                if (!onlyScan) {
                    shots(scale > 1 ? QStringLiteral("_150") : QString(), manager, link, d6k);
                    sheetShots(scale > 1 ? QStringLiteral("_150") : QString(), manager);
                    plenqoShots(scale > 1 ? QStringLiteral("_150") : QString(), link);
                    chartShots(scale > 1 ? QStringLiteral("_150") : QString(), manager, link);
                    hubShots(scale > 1 ? QStringLiteral("_150") : QString(), manager, link, d6k);
                    hubBarShots(scale > 1 ? QStringLiteral("_150") : QString(), manager);
                }
                scanShots(scale > 1 ? QStringLiteral("_150") : QString(), manager, scanStation, scanStore,
                          clock.clock);
            }
            UIScaleController::shared().setFactor(1.0);
        }
    }
    WriteTab::of(live).connection->disconnect();
    WriteTab::of(scanStore).connection->disconnect();
    // Both providers return references to local objects of main(), while the registry is shared
    // and outlives them. They are therefore taken out before those objects are destroyed.
    FamilyRegistry::shared().restoreProvider(OtherSystemKind::psm1000);
    FamilyRegistry::shared().restoreProvider(OtherSystemKind::d6000);
    return 0;
}
