/*
 * Asks for confirmation before a list of devices is removed, showing a row for each with its name,
 * type and serial, a warning where audio would stop, and a button that makes the device identify
 * itself. The removal itself is done by m_run, which gets the ids from startRemoval and reports
 * back through workingChanged and finished. Those signals and the station's read-only state lead
 * to refreshRemove, which sets the remove button, its tip and the spinner together. The sheet ends
 * either through finished or through reject, and m_done makes sure that done() is emitted once
 * whichever comes first.
 */
#include "ui/zadezavu/bulk/RemoveDevicesSheet.h"

#include "foundation/settings/AppLanguage.h"
#include "ui/kit/chrome/ActivitySpinner.h"
#include "ui/kit/chrome/ElidedLabel.h"
#include "ui/kit/chrome/PeerName.h"
#include "ui/kit/chrome/RemovalSheetLayout.h"
#include "ui/kit/controls/SheetButtons.h"
#include "ui/kit/glyphs/SymbolGlyph.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/UIScale.h"
#include "zadezavu/shell/devices/DeviceActionTexts.h"
#include "zadezavu/shell/devices/DeviceRemovalRun.h"
#include "zadezavu/store/StationChanges.h"
#include "zadezavu/store/StationNotices.h"
#include "zadezavu/store/StationWrites.h"

#include <QColor>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Both parameters are taken by value so that they live in the coroutine's own frame: the click
// handler returns at the first suspension, and references to its captures could dangle. The
// QPointer reads as null once the writes object is destroyed, and then nothing is sent.
QCoro::Task<> removeSheetIdentify(QPointer<StationWrites> writes, MobileDevice device)
{
    if (writes)
        co_await writes->identify(std::move(device));
}

/// One line that gives up width first, then shortens with an ellipsis: the
/// sheet is fixed in width, and its texts grow faster than it with the scale.
ElidedLabel* removeSheetDetail(const QString& text, QWidget* parent, double points)
{
    auto* label = new ElidedLabel(text, parent);
    UIScale::track(label, "font", [label, points] { label->setFont(UIScale::font(label, points)); });
    return label;
}

} // namespace

// writes may be null: m_store is then null too, so no row gets a warning and no read-only reason
// is looked up. The device list is copied, so the rows and the ids sent later come from the same
// selection even if the caller's list changes.
RemoveDevicesSheet::RemoveDevicesSheet(StationWrites* writes, const QList<MobileDevice>& devices,
                                       QWidget* parent)
    : QDialog(parent)
    , m_store(writes ? &writes->read() : nullptr)
    , m_writes(writes)
    , m_devices(devices)
    , m_run(new DeviceRemovalRun(writes, this))
{
    setObjectName(QStringLiteral("removeDevicesSheet"));
    // Scaled before its sizes are taken, which read the interface scale.
    UIScaleController::shared().addRoot(this, true);
    setWindowModality(Qt::WindowModal);
    const RemovalSheetLayout top =
        RemovalSheetLayout::begin(this, {QStringLiteral("exclamationmark.triangle.fill"),
                                         KitColors::red(),
                                         DeviceActionTexts::removeSheetTitle(devices.size()),
                                         {}});
    m_title = top.title;
    m_list = top.list;
    QWidget* rows = top.rowHolder;
    for (const MobileDevice& device : devices) {
        // Made without a parent; addLayout at the end of the loop body gives the row and its place
        // to the sheet.
        auto* row = new QHBoxLayout;
        // The name takes the row's width first, up to the widest a name is shown, cut with "…" beyond.
        ElidedLabel* name = PeerName::label(rows);
        name->setFullText(device.name());
        UIScale::track(name, "font", [name] { name->setFont(UIScale::font(name, 13, QFont::Medium)); });
        row->addWidget(name);
        // The details give way before the identify button leaves the row.
        ElidedLabel* kind = removeSheetDetail(DeviceActionTexts::typeAndSerial(device), rows, 13);
        KitLook::followSecondary(kind);
        row->addWidget(kind, 1);
        const std::optional<QString> warning =
            m_store ? DeviceActionTexts::audioStopWarning(*m_store, device) : std::nullopt;
        // An entry is added for every device, empty where there is no warning, so the indexes
        // match m_devices: if only the second of three devices warns, the list is empty, text,
        // empty. The warning is worked out here once and is not renewed when the store changes.
        m_warnings.append(warning.value_or(QString()));
        if (warning) {
            ElidedLabel* stops = removeSheetDetail(*warning, rows, 11);
            KitLook::setSignalColor(stops, KitColors::orange());
            row->addWidget(stops);
        }
        auto* identify = new QToolButton(rows);
        identify->setAutoRaise(true);
        identify->setIcon(SymbolGlyph::icon(QStringLiteral("eye"), QPalette::WindowText));
        UIScale::track(identify, "icon", [identify] {
            const int eye = UIScale::px(identify, 15);
            identify->setIconSize(QSize(eye, eye));
        });
        KitLook::setTip(identify, L("Identifitseeri – paneb seadme LED-i vilkuma",
                                    "Identify – makes the device’s LED blink"));
        // The lambda holds its own copy of the device, since the loop variable refers to the
        // caller's list, which may be gone by the time of the click.
        connect(identify, &QToolButton::clicked, this,
                [this, device] { removeSheetIdentify(m_writes, device); });
        m_identify.append(identify);
        row->addWidget(identify);
        top.rows->addLayout(row);
    }
    top.end(L("Seadme audio lingid vabastatakse ja väljundid tühjendatakse. Kui "
              "seade on parajasti kasutusel, heli "
              "katkeb kohe. Uuesti kasutamiseks tuleb seade uuesti siduda.",
              "The device’s audio links are released and its outputs cleared. If "
              "the device is in use, audio stops "
              "immediately. To use it again, pair it again."));

    auto* buttons = new QHBoxLayout;
    m_spinner = new ActivitySpinner(12, this);
    m_spinner->hide();
    buttons->addWidget(m_spinner);
    const SheetButtons foot = SheetButtons::make(
        this,
        {L("Tühista", "Cancel"), L("Eemalda", "Remove"),
         L("Sulgeb akna midagi eemaldamata (Esc)", "Closes without removing anything (Esc)"), QString(),
         QStringLiteral("cancel"), QStringLiteral("remove"), false}, // destructive: no key presses it
        buttons);
    m_cancel = foot.cancel;
    m_remove = foot.action;
    KitLook::setSignalColor(m_remove, KitColors::red(), QPalette::ButtonText);
    connect(m_remove, &QPushButton::clicked, this, &RemoveDevicesSheet::startRemoval);
    top.column->addLayout(buttons);

    connect(m_run, &DeviceRemovalRun::workingChanged, this, &RemoveDevicesSheet::refreshRemove);
    // m_done is set before done() is emitted, so a slot that closes the sheet in response finds it
    // set, and reject() neither cancels the run nor emits a second time.
    connect(m_run, &DeviceRemovalRun::finished, this, [this] {
        if (m_done)
            return; // cancelled: reject() ended the sheet
        m_done = true;
        Q_EMIT done();
        QDialog::accept();
    });
    // The station can become read-only, or writable again, while the sheet is open; the button
    // follows without being touched.
    if (m_store)
        StationChanges::hear(*m_store, StationFact::ReadOnlyReason, this, [this] { refreshRemove(); });
    // Sets the first state of button, tip and spinner, as no signal has come yet.
    refreshRemove();
}

RemoveDevicesSheet::~RemoveDevicesSheet() = default;

QString RemoveDevicesSheet::title() const
{
    return m_title->text();
}

QStringList RemoveDevicesSheet::warnings() const
{
    return m_warnings;
}

bool RemoveDevicesSheet::working() const
{
    return m_run->working();
}

bool RemoveDevicesSheet::spinnerShown() const
{
    // Asks for the spinner's own hidden flag. isVisible() would also be false whenever the sheet
    // itself is not on screen, even with a run under way.
    return !m_spinner->isHidden();
}

void RemoveDevicesSheet::refreshRemove()
{
    const std::optional<QString> readOnly = m_store ? StationNotices::readOnlyReason(*m_store) : std::nullopt;
    const bool working = m_run->working();
    // The button works only before a run, on a writable station. The isFinished() part keeps it
    // off once the run has ended, when working() alone would enable it again.
    m_remove->setEnabled(!working && !readOnly && !m_run->isFinished());
    m_spinner->setVisible(working);
    KitLook::setTip(m_remove, DeviceActionTexts::removeConfirmTip(working, readOnly, true));
}

void RemoveDevicesSheet::startRemoval()
{
    // Checked again at the moment of the call, because the button's state is only as fresh as the
    // last refreshRemove. A second start during a run is dropped here.
    if (m_run->working() || (m_store && StationNotices::readOnlyReason(*m_store)))
        return;
    QList<qint64> ids;
    for (const MobileDevice& device : std::as_const(m_devices))
        ids.append(device.id);
    m_run->start(ids);
}

// Escape and the window's own close button arrive here as well, so closing the sheet in the middle
// of a run also stops it.
void RemoveDevicesSheet::reject()
{
    if (!m_done) {
        // Set before cancel(), so that if the run reports finished afterwards, the handler in the
        // constructor returns at once and the sheet is not accepted after being rejected.
        m_done = true;
        // No further device is unpaired; the request under way finishes.
        m_run->cancel();
        Q_EMIT done();
    }
    QDialog::reject();
}
