#include "ui/session/OtherDevicesRemoveSheet.h"

#include "foundation/kit/ToastCenter.h"
#include "foundation/settings/AppLanguage.h"
#include "ui/kit/chrome/ElidedLabel.h"
#include "ui/kit/chrome/PeerName.h"
#include "ui/kit/chrome/RemovalSheetLayout.h"
#include "ui/kit/chrome/SheetOverlay.h"
#include "ui/kit/controls/SheetButtons.h"
#include "ui/kit/glyphs/SymbolGlyph.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/shell/SheetRenewal.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

OtherDevicesRemoveSheet::OtherDevicesRemoveSheet(OtherDeviceRemoval request, QWidget* parent)
    : QDialog(parent)
    , m_request(std::move(request))
{
    setObjectName(QStringLiteral("otherDevicesRemoveSheet"));
    // Scaled before its sizes are taken, which read the interface scale.
    UIScaleController::shared().addRoot(this, true);
    setWindowModality(Qt::WindowModal);
    const RemovalSheetLayout top = RemovalSheetLayout::begin(
        this, {QStringLiteral("minus.circle"), QColor(), m_request.title(), m_request.kind.title()});
    m_title = top.title;
    m_list = top.list;
    QWidget* rows = top.rowHolder;
    QWidget* lastRow = nullptr;
    for (const OtherRemovalItem& item : std::as_const(m_request.items)) {
        auto* row = new QHBoxLayout;
        UIScale::trackLayout(this, row, 8);
        // One line each: the name takes the row's width first, up to the widest a name is shown, and
        // the detail what is left; either is cut with "…" where it is longer.
        ElidedLabel* name = PeerName::label(rows);
        name->setFullText(item.name);
        UIScale::track(name, "font", [name] { name->setFont(UIScale::font(name, 13, QFont::Medium)); });
        row->addWidget(name);
        auto* detail = new ElidedLabel(item.detail, rows);
        UIScale::track(detail, "font", [detail] { detail->setFont(UIScale::font(detail, 13)); });
        KitLook::followSecondary(detail);
        row->addWidget(detail, 1);
        top.rows->addLayout(row);
        lastRow = detail;
    }
    m_explanation = top.end(m_request.explanation());
    // The list is as tall as its rows, up to 220 points: measured again once the last row has its font
    // at a new scale (and once the sheet is fitted to the screen), as a sheet made at that scale is.
    if (lastRow) {
        QScrollArea* list = m_list;
        UIScale::track(list, lastRow, [list, rows] {
            const int most = UIScale::px(list, 220);
            list->setMaximumHeight(most);
            list->setMinimumHeight(std::min(rows->sizeHint().height(), most));
        });
    }

    // Only the devices' entries in this application go: Return confirms.
    const SheetButtons foot = SheetButtons::make(
        this, {L("Tühista", "Cancel"), L("Eemalda", "Remove"),
               L("Sulgeb akna midagi eemaldamata (Esc)", "Closes without removing anything (Esc)"),
               L("Eemaldab loetletud seadmed programmi nimekirjast; seadet ennast ei muudeta (Enter)",
                 "Removes the listed devices from the app’s list; the device itself is not changed (Return)"),
               QStringLiteral("cancel"), QStringLiteral("remove")});
    m_cancel = foot.cancel;
    m_remove = foot.action;
    // The default button is framed in the accent colour, on which red text is
    // barely legible: this destructive default is red with white text instead.
    QPushButton* remove = m_remove;
    KitLook::followPalette(remove, [remove] {
        QPalette danger = remove->palette();
        danger.setColor(QPalette::Button, KitColors::red());
        danger.setColor(QPalette::ButtonText, Qt::white);
        remove->setPalette(danger);
    });
    connect(m_remove, &QPushButton::clicked, this, &OtherDevicesRemoveSheet::remove);
    top.column->addLayout(foot.row);
}

OtherDevicesRemoveSheet::~OtherDevicesRemoveSheet() = default;

OtherDevicesRemoveSheet* OtherDevicesRemoveSheet::present(const OtherDeviceRemoval& request, QWidget* host,
                                                          std::function<void()> onDone)
{
    if (!host)
        return nullptr;
    QWidget* window = host->window();
    auto* sheet = new OtherDevicesRemoveSheet(request, window);
    if (onDone)
        connect(sheet, &OtherDevicesRemoveSheet::done, window, onDone);
    SheetOverlay::present(sheet, window);
    // It lies over the window and outlives the page a switch of the language
    // makes anew: the same devices come back in the new words, their rows
    // made again by the family's rules, and the same answer follows.
    SheetRenewal::follow(
        sheet,
        [sheet, window = QPointer<QWidget>(window), onDone]() -> QDialog* {
            return window ? present(sheet->renewedRequest(), window, onDone) : nullptr;
        },
        [](QDialog*) {});
    return sheet;
}

OtherDeviceRemoval OtherDevicesRemoveSheet::renewedRequest() const
{
    // The rows as the family words them now; a device gone meanwhile keeps its row as it was.
    std::optional<OtherDeviceRemoval> renewed = OtherDeviceRemoval::build(m_request.kind, m_request.ids());
    if (!renewed || renewed->ids() != m_request.ids())
        return m_request;
    renewed->id = m_request.id;
    return *renewed;
}

void OtherDevicesRemoveSheet::remove()
{
    if (m_done)
        return;
    OtherDeviceRemoval::perform(m_request.kind, m_request.ids());
    ToastCenter::shared().show(m_request.doneText());
    finish();
    QDialog::accept();
}

void OtherDevicesRemoveSheet::reject()
{
    finish();
    QDialog::reject();
}

void OtherDevicesRemoveSheet::finish()
{
    if (std::exchange(m_done, true))
        return;
    Q_EMIT done();
}
