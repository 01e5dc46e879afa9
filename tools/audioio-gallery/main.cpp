// Screenshots of the audio I/O page for a visual check (not a test):
//   bash scripts/netless.sh build/audioio-gallery <folder>
// An offline station only; everything stays on this machine.

#include "foundation/net/APIResponse.h"
#include "foundation/security/Keychain.h"
#include "foundation/settings/AppAppearance.h"
#include "platform/MemorySecretStore.h"
#include "platform/UserDefaults.h"
#include "support/ManualClock.h"
#include "support/TestProfile.h"
#include "support/TestStore.h"
#include "ui/kit/chrome/WarningTip.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/zadezavu/audioio/AudioIOScroll.h"
#include "ui/zadezavu/audioio/AudioIOView.h"
#include "ui/zadezavu/audioio/matrix/InputMatrix.h"
#include "ui/zadezavu/audioio/matrix/MatrixCellRow.h"
#include "ui/zadezavu/audioio/matrix/MatrixHeaders.h"
#include "ui/zadezavu/audioio/matrix/OutputMatrix.h"
#include "ui/zadezavu/audioio/rows/IEMRows.h"
#include "ui/zadezavu/audioio/rows/MICRows.h"
#include "zadezavu/offline/OfflineStation.h"
#include "zadezavu/store/StationAccess.h"
#include "zadezavu/store/StationFaces.h"
#include "zadezavu/store/StationLookups.h"
#include "zadezavu/store/StationRead.h"
#include "zadezavu/store/StationState.h"
#include "zadezavu/store/StationWritePath.h"
#include "zadezavu/store/StationWrites.h"
#include "zadezavu/store/ZadezavuStore.h"
#include "zadezavu/store/operations/InEarRouting.h"
#include "zadezavu/store/operations/LinkRouting.h"
#include "zadezavu/store/operations/PreferenceWrites.h"

#include <QApplication>
#include <QCoroTask>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Fills an offline station through the store's write objects, builds the audio I/O widgets on it
// and saves grabs of them as PNG files. main() sets up the process-wide settings once, then goes
// through looks, scales and languages. pageShots() builds its own station and store on each pass,
// while cellShots() draws hand-made cells that need no store. The two globals below form each file
// name, so they must be set before a picture is taken. Pictures rely on the event loop running
// inside the waits, which is also when the timed grabs of questions happen.
QString g_folder;
// Holds the hyphen as well, and comes after the scale and language marks:
// audioio_page_150_et-dark.png.
QString g_look;

// The wait lets the event loop lay out and paint the widget before the grab. The widget stays
// visible afterwards, so callers hide shared panels and menus themselves. A picture of the same
// name is overwritten.
void save(QWidget* w, const QString& name)
{
    w->show();
    QTest::qWait(120);
    const QString path = g_folder + u'/' + name + g_look + QStringLiteral(".png");
    w->grab().save(path);
    qInfo("%s", qPrintable(path));
}

// Questions are sheets inside their window, not modal windows: the open one
// is found among the widgets, its window grabbed with it, and it is cancelled.
void grabQuestion(const QString& name)
{
    const QList<QWidget*> widgets = QApplication::allWidgets();
    for (QWidget* w : widgets) {
        auto* box = qobject_cast<QMessageBox*>(w);
        // Hidden boxes are passed over and the first visible one is taken. With none open, no
        // picture is written and nothing is reported.
        if (!box || !box->isVisible())
            continue;
        const QString path = g_folder + u'/' + name + g_look + QStringLiteral(".png");
        box->window()->grab().save(path);
        qInfo("%s", qPrintable(path));
        // Cancelling after the grab keeps the asked-for change from being carried out, so the
        // shots that follow still show the station as it was filled.
        box->reject();
        return;
    }
}

// Blocks until the station has answered. A missing answer and one that is not JSON both come back
// as a null value, so a caller cannot tell them apart.
JSONValue send(StationWrites& writes, const QString& method, const QString& path, const JSONValue& body)
{
    const std::optional<APIResponse> answer = QCoro::waitFor(writes.path().send(method, path, body));
    return answer ? JSONValue::parse(answer->data).value_or(JSONValue()) : JSONValue();
}

qint64 addDevice(StationWrites& writes, const char* type, const char* name, qint64 rf)
{
    const JSONValue device =
        send(writes, "POST", "/api/mts/paired/all", JSONValue::object({{"type", type}, {"name", name}}));
    const qint64 id = device["mtUid"]->intValue().value_or(0);
    // A new device starts on RF channel 0, so a second write is needed just for another channel.
    if (rf != 0)
        send(writes, "PUT", "/api/mts/paired/all/" + QString::number(id),
             JSONValue::object({{"rfChannelId", rf}}));
    return id;
}

/// Microphones and in-ear receivers on both RF channels; the mirror then
/// keeps only 8 inputs and 8 outputs.
void fillStation(StationWrites& writes)
{
    StationRead& store = writes.read();
    const qint64 vox = addDevice(writes, "SKM", "Vocal 1", 0);
    const qint64 guitar = addDevice(writes, "SKM", "Guitar", 0);
    const qint64 bass = addDevice(writes, "SEK", "IEM Bass", 1);
    const qint64 drums = addDevice(writes, "SEK", "IEM Drums", 0);
    const qint64 keys = addDevice(writes, "SEK", "Keys", 1);
    addDevice(writes, "SKM", "Spare mic", 1);
    const qint64 bass2 = addDevice(writes, "SEK", "Bass 2", 1);
    const qint64 drums2 = addDevice(writes, "SEK", "Drums 2", 0);
    addDevice(writes, "SEK", "Monitor", 0);
    // Vocal 1 goes to outputs 0 and 1 in the same mode, which shows one microphone playing on two
    // outputs.
    QCoro::waitFor(writes.links().routeDeviceToOutput(vox, 0, 4));
    QCoro::waitFor(writes.links().routeDeviceToOutput(vox, 1, 4));
    QCoro::waitFor(writes.links().routeDeviceToOutput(guitar, 2, 10));
    // Two receivers end up on each of two inputs: IEM Bass and Bass 2 on input 0 over RF channel
    // 1, IEM Drums and Drums 2 on input 3 over RF channel 0.
    QCoro::waitFor(writes.inEar().routeInputToDevice(0, bass, 7));
    QCoro::waitFor(writes.inEar().routeInputToDevice(3, drums, 4));
    // IEM Drums is routed to an output as well as fed from an input, so the page also shows a
    // device with both directions in use.
    QCoro::waitFor(writes.links().routeDeviceToOutput(drums, 5, 3));
    QCoro::waitFor(writes.inEar().routeInputToDevice(0, bass2, 7));
    QCoro::waitFor(writes.inEar().routeInputToDevice(3, drums2, 4));
    send(writes, "PUT", "/api/audio/inputs/4", JSONValue::object({{"inputSource", "Madi1"}}));
    // Keys is not routed to an input, so its mode is merely planned. The plan is stored under the
    // serial, not the device id.
    writes.preferences().setPlannedIEMMode(8, StationLookups::device(store, keys)->serial());
    // RF 2 full: the spare microphone there has no room for a link.
    for (int i = 0; i < 15; ++i)
        send(writes, "POST", "/api/audio/links", JSONValue::object({{"modeId", 4}, {"rfChannelId", 1}}));
    send(writes, "PUT", "/api/audio/outputs/3",
         JSONValue::object({{"madi2EnableIfCommandIsDisabled", "Off"}}));
    for (const QString& path : {QStringLiteral("/api/audio/inputs"), QStringLiteral("/api/audio/outputs")}) {
        // The kept items are gathered in an array of their own and ingested after the loop,
        // because ingesting changes the very items being walked. Ids 0 to 7 stay.
        JSONValue::Array kept;
        for (const auto& [id, item] : store.items(path))
            if (id < 8)
                kept.append(item);
        writes.path().ingest(path, JSONValue(kept));
    }
    // These states go straight into the mirror without a request to the station. AoIP shows as
    // locked and Madi1 as unlocked, while Madi2 is given no status.
    writes.path().ingest("/api/audio/interface/aoip/status",
                         JSONValue::object({{"aoIpType", "Dante"}, {"status", "Locked"}}));
    writes.path().ingest("/api/audio/interface/madi1/status",
                         JSONValue::object({{"moduleType", "OpticalMultimode"},
                                            {"inputStatus", JSONValue::object({{"status", "Unlocked"}})}}));
}

// Compares the whole name and returns the first match, or -1 when there is none. The names given
// in fillStation() are all different, so the match is unambiguous.
qint64 idNamed(const StationRead& store, const QString& name)
{
    for (const MobileDevice& device : store.devices())
        if (device.name() == name)
            return device.id;
    return -1;
}

void pageShots(const QString& suffix)
{
    // A new station for each pass keeps one look's state out of the next.
    auto station = OfflineStation::create("Stage", "purple", true, false);
    ZadezavuStore store;
    // The station has to be attached before fillStation(), whose writes go through this store.
    store.connection().attachOffline(station);
    fillStation(store.writes());
    // Widget sizes below are multiplied by this factor so that the same content fits at each
    // scale: a width of 1180 becomes 1770 at 1.5.
    const double f = UIScaleController::shared().factor();

    AudioIOView page(&store.writes(), nullptr);
    UIScaleController::shared().addRoot(&page);
    page.resize(int(1180 * f), int(1500 * f));
    // A hovered row and column, as under the pointer, and a hovered IEM group badge.
    page.micHover().enterCell(store.read().devices().first().id, 1);
    const qint64 bass = idNamed(StationFaces::read(store), QStringLiteral("IEM Bass"));
    // The group is identified by the in-ear link, which IEM Bass has from its route to input 0.
    page.iemMatrix()->groupHover().set(StationLookups::device(store.read(), bass)->iemLink());
    save(&page, QStringLiteral("audioio_page") + suffix);
    // The blocked cell of a join whose RF channel has no room for the MIC link.
    const qint64 drums = idNamed(StationFaces::read(store), QStringLiteral("IEM Drums"));
    // Without a row for this device the tip picture is skipped.
    if (MatrixCellRow* row = page.iemMatrix()->deviceRow(drums)) {
        // Hover is entered by hand, since the synthetic click below does not move a real pointer
        // onto the cell.
        page.iemHover().enterCell(drums, 0);
        row->show();
        QTest::mouseClick(row, Qt::LeftButton, {}, row->cellCentre(0));
        save(&WarningTipPanel::shared(), QStringLiteral("audioio_iem_blocked_tip") + suffix);
        // The panel is shared by the whole process. Left open, it would still be there for the
        // later shots, and the hover is taken back for the same reason.
        WarningTipPanel::shared().hideNow();
        page.iemHover().leaveCell(drums, 0);
    }

    AudioIOView scrolled(&store.writes(), nullptr);
    UIScaleController::shared().addRoot(&scrolled);
    scrolled.resize(int(760 * f), int(560 * f));
    // Shown and given time for layout before scrolling, because a scroll bar clamps its value to
    // its range and that range is known after the layout.
    scrolled.show();
    QTest::qWait(80);
    scrolled.scroll()->horizontalScrollBar()->setValue(int(180 * f));
    // Scrolls to a point inside the in-ear section, 120 unscaled pixels below its top, or 180 at a
    // scale of 1.5.
    scrolled.scroll()->verticalScrollBar()->setValue(scrolled.iemSection()->y() + int(120 * f));
    save(&scrolled, QStringLiteral("audioio_scrolled") + suffix);

    // A change chain mid-drag: the pressed guitar dragged two rows down.
    AudioIOView chain(&store.writes(), nullptr);
    UIScaleController::shared().addRoot(&chain);
    chain.resize(int(1180 * f), int(1500 * f));
    chain.show();
    QTest::qWait(80);
    const qint64 guitar = idNamed(StationFaces::read(store), QStringLiteral("Guitar"));
    chain.micMatrix()->dragChanged(guitar, 3, 2 * MICRows::kRowPitch);
    save(&chain, QStringLiteral("audioio_chain") + suffix);
    // The caption of the drag appears in the same shared panel as the warning tips.
    save(&WarningTipPanel::shared(), QStringLiteral("audioio_chain_caption") + suffix);
    chain.micMatrix()->finishChain(); // asks: it replaces and moves
    // The grab runs from the event loop 300 ms later, inside the 800 ms wait below. That wait must
    // stay longer than the delay, or the question would still be open when the next view is built.
    // The suffix is captured by value because the lambda runs later.
    QTimer::singleShot(300, [suffix] { grabQuestion(QStringLiteral("audioio_chain_dialog") + suffix); });
    QTest::qWait(800);

    // The move question of a join on the other RF channel.
    AudioIOView move(&store.writes(), nullptr);
    UIScaleController::shared().addRoot(&move);
    move.resize(int(1180 * f), int(900 * f));
    move.show();
    QTest::qWait(80);
    const qint64 monitor = idNamed(StationFaces::read(store), QStringLiteral("Monitor"));
    // Armed before perform(), so the grab is already scheduled when the question opens.
    QTimer::singleShot(300, [suffix] { grabQuestion(QStringLiteral("audioio_iem_move_dialog") + suffix); });
    // The numbers match the route of IEM Bass: input 0, mode 7, RF channel 1. Monitor was added on
    // RF channel 0, so joining means moving it, and that brings up the question.
    move.iemMatrix()->perform(IEMRouting::CellAction::moveAndJoin(0, 7, 1), monitor);
    QTest::qWait(800);

    // The input grid with its add menu open.
    InputMatrix inputs(&store.writes());
    UIScaleController::shared().addRoot(&inputs);
    inputs.resize(int(1000 * f), int(420 * f));
    save(&inputs, QStringLiteral("audioio_inputs") + suffix);
    InputRow* first = inputs.row(0);
    // popup() returns at once, unlike exec(), so the open menu can be grabbed by the next line.
    // The point is the button's lower left corner in screen coordinates.
    first->addMenu()->popup(first->addButton()->mapToGlobal(QPoint(0, first->addButton()->height())));
    save(first->addMenu(), QStringLiteral("audioio_inputs_add") + suffix);
    // An open popup takes the mouse and keyboard input, so it is closed before the next grid is
    // shown.
    first->addMenu()->hide();

    // The output grid with its Command menu open.
    OutputMatrix grid(&store.writes());
    UIScaleController::shared().addRoot(&grid);
    grid.resize(int(900 * f), int(420 * f));
    save(&grid, QStringLiteral("audioio_outputs") + suffix);
    OutputRow* row = grid.row(0);
    row->commandMenu()->popup(row->commandButton()->mapToGlobal(QPoint(0, row->commandButton()->height())));
    save(row->commandMenu(), QStringLiteral("audioio_outputs_command") + suffix);
    row->commandMenu()->hide();
}

void cellShots(const QString& suffix)
{
    // The rows keep a pointer to this object. It is declared before the box that owns them and so
    // is destroyed after them.
    MatrixHover hover;
    QList<MatrixCellSpec> cells;
    const auto add = [&cells](MatrixCell::Style style, MatrixCell::BarSide bar, bool dim = false,
                              std::optional<QString> blocked = std::nullopt,
                              MatrixCell::BarSide preview = MatrixCell::BarSide::none) {
        MatrixCellSpec cell;
        // The column is the number of cells so far, so the order of the add() calls fixes it: the
        // blocked cell lands in column 9 and the preview cell in column 10. A cell inserted
        // earlier would shift both, and the hover calls below would have to follow.
        cell.col = cells.size();
        cell.style = style;
        cell.bar = bar;
        cell.dim = dim;
        cell.blocked = std::move(blocked);
        cell.previewBar = preview;
        cells.append(cell);
    };
    using S = MatrixCell::Style;
    using B = MatrixCell::BarSide;
    add(S::empty, B::none);
    add(S::empty, B::none, true);
    add(S::dot, B::none);
    add(S::dot, B::right);
    add(S::dot, B::left);
    add(S::faintDot, B::right);
    add(S::faintDot, B::left);
    add(S::replaceDot, B::none);
    add(S::disabled, B::none);
    add(S::empty, B::none, false, QStringLiteral("busy"));
    add(S::empty, B::none, false, std::nullopt, B::left); // hot below: preview dot and bar
    QWidget box;
    UIScaleController::shared().addRoot(&box);
    box.setAutoFillBackground(true);
    auto* column = new QVBoxLayout(&box);
    column->addWidget(
        new QLabel(QStringLiteral("empty · dim · dot · bar → · ← bar · faint → · ← faint · replace · "
                                  "disabled · blocked · hot preview")));
    column->addWidget(new MatrixCellRow(1, cells, &hover));
    QList<MatrixCellSpec> blockedHot = cells;
    column->addWidget(new QLabel(QStringLiteral("hot blocked cell, column 9")));
    // The same cells again under row id 2, so that one hover object can address either row.
    column->addWidget(new MatrixCellRow(2, blockedHot, &hover));
    // Row 1, column 10 is the cell with the preview bar, which has to be hot to show it.
    hover.enterCell(1, 10);
    save(&box, QStringLiteral("audioio_cells") + suffix);
    // Moves the hover to the blocked cell of the second row for a second picture of the same box.
    hover.enterCell(2, 9);
    save(&box, QStringLiteral("audioio_cells_blocked_hot") + suffix);
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    g_folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    QDir().mkpath(g_folder);
    // Created before the first setting is written, so that the settings below go to the test
    // profile.
    TestProfile profile;
    UserDefaults::standard().set("set.userName", "Tech");
    Keychain::installSecretStore(std::make_shared<MemorySecretStore>());
    OfflineStation::testNoSave = true;
    UIScaleController::shared().install();
    ScopedManualClock clock;

    const AppAppearance looks[] = {AppAppearance(AppAppearance::light), AppAppearance(AppAppearance::dark)};
    for (const AppAppearance look : looks) {
        look.apply();
        // Set after the look is applied and before any shot, as save() and grabQuestion() read it
        // for the file name.
        g_look = QLatin1Char('-') + look.rawValue();
        for (const double scale : {1.0, 1.5}) {
            UIScaleController::shared().setFactor(scale);
            for (const char* language : {"en", "et"}) {
                UserDefaults::standard().set("language", QString::fromLatin1(language));
                // The scale mark comes before the language mark. English at 100 % adds neither,
                // and Estonian at 150 % gives "_150_et".
                QString suffix = scale > 1 ? QStringLiteral("_150") : QString();
                if (QLatin1String(language) == QLatin1String("et"))
                    suffix += QStringLiteral("_et");
                pageShots(suffix);
            }
            // Outside the language loop, since the labels of the cell samples are fixed text. With
            // two looks and two scales this runs four times, and pageShots() eight times.
            cellShots(scale > 1 ? QStringLiteral("_150") : QString());
        }
        // Goes back to 100 % so that the next look is applied at the normal scale.
        UIScaleController::shared().setFactor(1.0);
    }
    return 0;
}
