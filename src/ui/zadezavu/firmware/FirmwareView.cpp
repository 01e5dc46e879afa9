/*
 * Builds the firmware page once in the constructor and afterwards only refills it. refresh() reads
 * badge, info rows, progress, tips and message from FirmwarePage and ends in refreshDevices(),
 * which makes the device table again row by row. The view keeps no firmware state of its own:
 * update and upload actions go to FirmwarePage, whose changed signal, together with the station
 * changes heard through StationChanges, leads back to refresh(). An upload takes three steps in
 * order: pick() stores the file in the page, confirmUpload() asks, and a yes calls upload(). The
 * store is held weakly, and refresh() does nothing once it is gone.
 */
#include "ui/zadezavu/firmware/FirmwareView.h"

#include "ui/kit/chrome/ElidedLabel.h"
#include "ui/kit/chrome/PeerName.h"

#include "foundation/settings/AppLanguage.h"
#include "ui/kit/chrome/ActivitySpinner.h"
#include "ui/kit/chrome/InfoRow.h"
#include "ui/kit/chrome/PageScroll.h"
#include "ui/kit/chrome/Pill.h"
#include "ui/kit/chrome/WarningTip.h"
#include "ui/kit/controls/ConfirmPrompt.h"
#include "ui/kit/controls/FilePanel.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/zadezavu/devices/FirmwareUpdateNote.h"
#include "zadezavu/records/ResourcePaths.h"
#include "zadezavu/store/StationChanges.h"
#include "zadezavu/store/StationFacts.h"
#include "zadezavu/store/StationRead.h"
#include "zadezavu/store/StationState.h"

#include <QApplication>
#include <QColor>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <cmath>

namespace {

// There is no default branch: secondary, and a tone without a case of its own, drops out of the
// switch to the last line, the one colour here that is taken from the palette.
QColor firmwareToneColor(FirmwarePage::Tone tone, const QPalette& palette)
{
    switch (tone) {
    case FirmwarePage::Tone::green: return KitColors::green();
    case FirmwarePage::Tone::blue: return KitColors::blue();
    case FirmwarePage::Tone::orange: return KitColors::orange();
    case FirmwarePage::Tone::red: return KitColors::red();
    case FirmwarePage::Tone::secondary: break;
    }
    return KitColors::secondary(palette);
}

/// Bold, `relative` times its parent's text size, taken again on every
/// scale change (a font of its own no longer follows the parent's).
void firmwareRelativeFont(QLabel* label, double relative)
{
    UIScale::track(label, [label, relative] {
        // Starts from the parent's font, not the label's own, so the factor does not pile up:
        // under a 10 pt parent a factor of 1.25 gives 12.5 pt on each run, where reading the label
        // back would give about 15.6 pt on the second.
        QFont font = label->parentWidget() ? label->parentWidget()->font() : QApplication::font(label);
        font.setBold(true);
        font.setPointSizeF(font.pointSizeF() * relative);
        label->setFont(font);
    });
}

QLabel* boxHeading(const QString& text, QWidget* parent)
{
    auto* heading = new QLabel(text, parent);
    heading->setTextFormat(Qt::PlainText);
    firmwareRelativeFont(heading, 1.25);
    return heading;
}

// takeAt() hands the item over to the caller, and deleting a layout item leaves its widget alive,
// so both are deleted here. The grid itself stays, with its spacing and column stretch, and is
// filled again from row 0.
void clearGrid(QGridLayout* grid)
{
    while (QLayoutItem* item = grid->takeAt(0)) {
        delete item->widget();
        delete item;
    }
}

// Plain text keeps a device type or page message with angle brackets in it from being read as
// markup, which QLabel would otherwise guess from the text.
QLabel* plainLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

FirmwareView::FirmwareView(StationRead* store, StationWrites& writes, StationState& connection,
                           StationManager* manager, QWidget* parent)
    : QWidget(parent)
    , m_store(store)
{
    // The store is dereferenced here, so it must not be null at construction, although m_store may
    // become empty later. As a child of the view the page lives as long as the handlers that use
    // m_page.
    m_page = new FirmwarePage(*store, writes, connection, this);
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    UIScale::trackLayout(this, column, 18, QMarginsF(20, 20, 20, 20));

    // ---- the base station
    auto* station = new QGroupBox(content);
    auto* stationColumn = new QVBoxLayout(station);
    UIScale::trackLayout(this, stationColumn, 10);
    auto* header = new QHBoxLayout;
    header->addWidget(boxHeading(QStringLiteral("Base Station"), station));
    header->addStretch();
    m_badge = new Pill(QString(), Qt::gray, station);
    header->addWidget(m_badge);
    m_badgeWarning = WarningTip::attach(m_badge, QString());
    stationColumn->addLayout(header);
    m_info = new QGridLayout;
    UIScale::track(m_info, this, [this] {
        m_info->setHorizontalSpacing(UIScale::px(this, 14));
        m_info->setVerticalSpacing(UIScale::px(this, 6));
    });
    m_info->setColumnStretch(2, 1);
    stationColumn->addLayout(m_info);
    stationColumn->addWidget(new FirmwareUpdateNote(store, manager, false, station));
    m_progress = new QProgressBar(station);
    // Counts tenths of a percent, so the bar can move in finer steps than whole percents;
    // refresh() multiplies by ten to match.
    m_progress->setRange(0, 1000);
    stationColumn->addWidget(m_progress);
    auto* actions = new QHBoxLayout;
    m_pick = new QPushButton(L("Vali püsivarafail…", "Choose firmware file…"), station);
    connect(m_pick, &QPushButton::clicked, this, &FirmwareView::pick);
    actions->addWidget(m_pick);
    // Spinner and text share one widget, so refresh() can show or hide both with a single call.
    m_uploading = new QWidget(station);
    auto* uploadingRow = new QHBoxLayout(m_uploading);
    uploadingRow->setContentsMargins(0, 0, 0, 0);
    auto* spinner = new ActivitySpinner(12, m_uploading);
    KitLook::setTip(spinner,
                    L("Püsivarafail laaditakse baasjaama – ära sulge programmi",
                      "The firmware file is being uploaded to the base station – do not quit the app"));
    uploadingRow->addWidget(spinner);
    uploadingRow->addWidget(plainLabel(L("Laadin üles…", "Uploading…"), m_uploading));
    actions->addWidget(m_uploading);
    actions->addStretch();
    auto* webUI = new QPushButton(L("Ava WebUI", "Open WebUI"), station);
    KitLook::setTip(webUI,
                    L("Avab baasjaama veebiliidese brauseris (seal saab püsivara ka uuendada)",
                      "Opens the base station web interface in the browser (firmware can also be updated "
                      "there)"));
    // The connection is held as a plain pointer and touched only while the store still answers, so
    // it has to live at least as long as the store.
    connect(webUI, &QPushButton::clicked, this, [this, state = &connection] {
        if (m_store)
            state->openWebUI();
    });
    actions->addWidget(webUI);
    stationColumn->addLayout(actions);
    column->addWidget(station);

    // ---- the mobile devices
    auto* devices = new QGroupBox(content);
    auto* devicesColumn = new QVBoxLayout(devices);
    UIScale::trackLayout(this, devicesColumn, 10);
    auto* devicesHeader = new QHBoxLayout;
    devicesHeader->addWidget(boxHeading(QStringLiteral("Mobile Devices"), devices));
    devicesHeader->addStretch();
    m_needCount = plainLabel(QString(), devices);
    KitLook::setSignalColor(m_needCount, KitColors::orange());
    devicesHeader->addWidget(m_needCount);
    m_needWarning = WarningTip::attach(m_needCount, QString());
    m_updateAll = new QPushButton(L("Uuenda kõik", "Update all"), devices);
    // The list is worked out at the click and not taken from the last redraw, so it holds the
    // devices that need the update at that moment.
    connect(m_updateAll, &QPushButton::clicked, this, [this] {
        if (m_store)
            (void)m_page->updateAll(StationFacts::devicesNeedingUpdate(*m_store));
    });
    devicesHeader->addWidget(m_updateAll);
    devicesColumn->addLayout(devicesHeader);
    m_devices = new QGridLayout;
    UIScale::track(m_devices, this, [this] {
        m_devices->setHorizontalSpacing(UIScale::px(this, 14));
        m_devices->setVerticalSpacing(UIScale::px(this, 6));
    });
    // The table fills columns 0 to 4; the empty column 5 takes the spare width and keeps them
    // packed to the left.
    m_devices->setColumnStretch(5, 1);
    devicesColumn->addLayout(m_devices);
    column->addWidget(devices);

    m_message = plainLabel(QString(), content);
    KitLook::followSecondary(m_message);
    m_message->setWordWrap(true);
    column->addWidget(m_message);
    column->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(PageScroll::vertical(content, this));

    connect(m_page, &FirmwarePage::changed, this, &FirmwareView::refresh);
    const QStringList kinds{ResourcePaths::kFirmwareState, ResourcePaths::kPaired,
                            ResourcePaths::kSscVersion};
    StationChanges::hear(*store, kinds, {StationFact::ReadOnlyReason}, this, [this] { refresh(); });
    // Badge, count and message were made with empty texts, so the first fill has to come from here
    // and not from a change that may be long in coming.
    refresh();
}

// An empty list ends the handler without touching the page, so a file picked earlier stays picked.
// The handler is given the view as an argument and captures nothing.
void FirmwareView::pick()
{
    FilePanel::open(
        this,
        [] {
            return FilePanel{FilePanel::Kind::open,
                             L("Vali baasjaama püsivara fail", "Choose the base station firmware file")};
        },
        [](FirmwareView& view, const QStringList& files) {
            if (files.isEmpty())
                return;
            // Has to come before the question: upload() takes no file argument and works with what
            // the page holds.
            view.m_page->setPickedFile(files.first());
            view.confirmUpload();
        });
}

// Title and text are read from the page inside the callback that makes the prompt. An answer other
// than yes changes nothing, and the picked file stays in the page.
void FirmwareView::confirmUpload()
{
    ConfirmPrompt::open(
        this,
        [](const FirmwareView& view) {
            ConfirmPrompt prompt{view.m_page->confirmationTitle(), view.m_page->confirmationText(),
                                 L("Tühista", "Cancel"), L("Laadi üles ja uuenda", "Upload and update")};
            prompt.destructive = true;
            return prompt;
        },
        [](FirmwareView& view, bool yes) {
            if (yes)
                (void)view.m_page->upload();
        });
}

void FirmwareView::refresh()
{
    if (!m_store)
        return;
    const FirmwarePage::Badge badge = m_page->badge();
    m_badge->setText(badge.text);
    m_badge->setColor(firmwareToneColor(badge.tone, palette()));
    // Red and orange explain themselves whatever the tooltip setting.
    m_badgeWarning->setText(badge.warning() ? badge.tip : QString());
    // The ordinary tip is emptied when the warning tip has the text, and the other way round, so
    // the same explanation does not appear twice.
    KitLook::setTip(m_badge, badge.warning() ? QString() : badge.tip);

    clearGrid(m_info);
    for (const FirmwarePage::InfoRow& row : m_page->infoRows())
        InfoRow::add(m_info, row.label, row.value);

    const std::optional<double> progress = m_page->progress();
    m_progress->setVisible(progress.has_value());
    if (progress) {
        // A value that is not finite counts as 0, since clamp() would let NaN through. 42.37
        // becomes lround(423.7) = 424 on the bar's 0 to 1000 scale, and 130 is held at 100 and
        // becomes 1000.
        const double shown = std::isfinite(*progress) ? std::clamp(*progress, 0.0, 100.0) : 0.0;
        m_progress->setValue(int(std::lround(shown * 10)));
        m_progress->setFormat(L("Uuendus käib…", "Updating…"));
        KitLook::setTip(m_progress, FirmwarePage::progressTip(*progress));
    }
    m_pick->setEnabled(m_page->canPick());
    KitLook::setTip(m_pick, m_page->pickTip());
    m_uploading->setVisible(m_page->uploading());
    m_message->setVisible(m_page->message().has_value());
    m_message->setText(m_page->message().value_or(QString()));
    refreshDevices();
}

// Called at the end of refresh(), which has already checked the store; it is dereferenced here
// without a check of its own, so another caller would have to check first.
void FirmwareView::refreshDevices()
{
    // At 0 the count and the button are hidden and keep their old texts, which the next call with
    // a need above 0 replaces.
    const qsizetype need = StationFacts::devicesNeedingUpdate(*m_store).size();
    m_needCount->setVisible(need > 0);
    m_updateAll->setVisible(need > 0);
    if (need > 0) {
        const QString n = QString::number(need);
        m_needCount->setText(n + L(" vajab uuendust", " need an update"));
        m_needWarning->setText(
            L("", "The firmware of ") + n +
            L(" mobiilseadme püsivara ei vasta baasjaamale – uuenda need, et kõik funktsioonid "
              "töötaksid",
              " mobile devices does not match the base station – update them so all features "
              "work"));
        KitLook::setTip(m_updateAll,
                        L("Alustab püsivara uuendust kõigil ", "Starts the firmware update on all ") + n +
                            L(" seadmel järjest; uuendamise ajal on nende heli katkenud",
                              " devices one after another; their audio stops while updating"));
    }

    clearGrid(m_devices);
    // parentWidget() of a nested layout gives the widget that the outermost layout sits on, here
    // the Mobile Devices box, so the new cells get their proper parent from the start.
    auto* box = m_devices->parentWidget();
    const QStringList headers{L("Seade", "Device"), L("Tüüp", "Type"), L("Versioon", "Version"),
                              L("Olek", "Status")};
    for (int c = 0; c < headers.size(); ++c) {
        QLabel* label = plainLabel(headers.at(c), box);
        firmwareRelativeFont(label, 0.85);
        KitLook::followSecondary(label);
        m_devices->addWidget(label, 0, c);
    }
    // Row 0 is taken by the captions, so the first device goes to row 1 and the third to row 3.
    int row = 1;
    for (const MobileDevice& device : m_store->devices()) {
        ElidedLabel* name = PeerName::label(box);
        name->setFullText(device.name());
        m_devices->addWidget(name, row, 0);
        QLabel* type = plainLabel(device.type(), box);
        KitLook::followSecondary(type);
        m_devices->addWidget(type, row, 1);
        m_devices->addWidget(plainLabel(FirmwarePage::versionText(device), box), row, 2);

        auto* cell = new QWidget(box);
        auto* cellRow = new QHBoxLayout(cell);
        cellRow->setContentsMargins(0, 0, 0, 0);
        const FirmwarePage::DeviceStatus status = m_page->status(device);
        const QString tip = m_page->statusTip(device);
        if (status == FirmwarePage::DeviceStatus::updating) {
            // The value is taken without a check: this relies on FirmwarePage reporting updating
            // only for a device that has a progress value.
            const qint64 p = *FirmwarePage::updateProgress(device);
            auto* bar = new QProgressBar(cell);
            bar->setRange(0, 100);
            bar->setValue(int(p));
            // The bar's own text is off because the label beside it writes the number, for example
            // "42 %".
            bar->setTextVisible(false);
            UIScale::track(bar, [bar] { bar->setFixedWidth(UIScale::px(bar, 80)); });
            cellRow->addWidget(bar);
            cellRow->addWidget(plainLabel(QString::number(p) + QStringLiteral(" %"), cell));
            KitLook::setTip(cell, tip);
        } else {
            // A status that is neither updating, upToDate nor cannotUpdate reads as needing an
            // update. Green gets an ordinary tip, while both orange texts get a WarningTip, the
            // same split as for the badge.
            const bool ok = status == FirmwarePage::DeviceStatus::upToDate;
            QLabel* text = plainLabel(ok ? L("Korras", "Up to date")
                                      : status == FirmwarePage::DeviceStatus::cannotUpdate
                                          ? L("Ei saa uuendada", "Cannot update")
                                          : L("Vajab uuendust", "Needs update"),
                                      cell);
            KitLook::setSignalColor(text, ok ? KitColors::green() : KitColors::orange());
            cellRow->addWidget(text);
            if (ok)
                KitLook::setTip(cell, tip);
            else
                WarningTip::attach(cell, tip);
        }
        cellRow->addStretch();
        m_devices->addWidget(cell, row, 3);

        // The firmware warning decides whether there is a button, and canUpdate() whether it can
        // be pressed, so a row can show a disabled button whose tip comes from updateTip().
        if (StationFacts::firmwareWarning(*m_store, device)) {
            auto* update = new QPushButton(L("Uuenda", "Update"), box);
            update->setEnabled(m_page->canUpdate(device));
            KitLook::setTip(update, m_page->updateTip(device));
            // Captures the device by value, because the loop's reference ends with the iteration;
            // the click passes on the device as it was at this redraw.
            connect(update, &QPushButton::clicked, this,
                    [this, device] { (void)m_page->updateDevice(device); });
            m_devices->addWidget(update, row, 4);
        }
        ++row;
    }
}
