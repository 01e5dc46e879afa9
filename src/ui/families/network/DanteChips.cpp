/*
 * Shows the Dante devices as a grid of chips with name, maker and model, and opens the Dante view
 * on a double-click. DanteManager's devicesChanged signal leads to refresh(), which throws the
 * chips away and builds new ones from the current list. The chips handle no clicks themselves:
 * DanteChips installs itself as their event filter and switches the AppModel.
 */
#include "ui/families/network/DanteChips.h"

#include "foundation/settings/AppLanguage.h"
#include "links/dante/network/DanteManager.h"
#include "shell/AppModel.h"
#include "ui/kit/chrome/AdaptiveGridLayout.h"
#include "ui/kit/chrome/ElidedLabel.h"
#include "ui/kit/chrome/TextFit.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/shell/ShellTip.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// Its texts are set once from the device and never updated, because a change in the device list
// replaces the whole chip.
class DanteChip : public QWidget
{
public:
    DanteChip(const DanteDevice& device, QWidget* parent)
        : QWidget(parent)
    {
        setObjectName(QStringLiteral("danteChip"));
        auto* column = new QVBoxLayout(this);
        UIScale::track(this, [this, column] {
            const int pad = UIScale::px(this, 8);
            column->setContentsMargins(pad, pad, pad, pad);
            column->setSpacing(UIScale::px(this, 2));
        });
        // The device's own texts, of any length: cut with "…" to the chip.
        auto* name = new ElidedLabel(device.id, this);
        name->setObjectName(QStringLiteral("chipName"));
        UIScale::followText(name, 12.0 / 13.0, QFont::DemiBold);
        auto* detail = new ElidedLabel(DanteChips::detailLine(device.manufacturer, device.model), this);
        detail->setObjectName(QStringLiteral("chipDetail"));
        UIScale::followText(detail, UIScale::kCaption);
        KitLook::followInk(detail, KitColors::secondary);
        for (ElidedLabel* label : {name, detail}) {
            TextFit::allowShortening(label);
            label->setTipWhileShortened(true);
            column->addWidget(label);
        }
        ShellTip::set(this, DanteChips::tip(device.ips));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const double radius = UIScale::pt(this, 8);
        p.setPen(Qt::NoPen);
        // A faint tint of the text colour, so the chip stands out on light and dark backgrounds
        // alike.
        p.setBrush(KitColors::withAlpha(palette().color(QPalette::WindowText), 0.05));
        p.drawRoundedRect(QRectF(rect()), radius, radius);
    }
};

} // namespace

DanteChips::DanteChips(AppModel* app, QWidget* parent)
    : QWidget(parent)
    , m_app(app)
{
    setObjectName(QStringLiteral("danteChips"));
    m_grid = new AdaptiveGridLayout(this);
    m_grid->setColumns(200, std::nullopt, 8, 8);
    connect(&DanteManager::shared(), &DanteManager::devicesChanged, this, &DanteChips::refresh);
    // The signal only reports later changes, so the devices already known are fetched here.
    refresh();
}

QString DanteChips::detailLine(const QString& manufacturer, const QString& model)
{
    QStringList parts;
    for (const QString& part : {manufacturer, model}) {
        // Skipping empty parts avoids a stray separator: with only a model the line is just the
        // model, with neither it is empty.
        if (!part.isEmpty())
            parts.append(part);
    }
    return parts.join(QStringLiteral(" · "));
}

QString DanteChips::tip(const QStringList& ips)
{
    // value(0) gives an empty string when the device has no address, where indexing would be out
    // of range.
    return ips.value(0) + L(" — topeltklõps avab Dante vaate", " — double-click opens the Dante view");
}

void DanteChips::refresh()
{
    // takeAt() hands over the layout item, and deleting that item does not delete its widget, so
    // both are deleted. It returns null once the grid is empty, which ends the loop.
    while (QLayoutItem* item = m_grid->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (const DanteDevice& device : DanteManager::shared().devices()) {
        auto* chip = new DanteChip(device, this);
        // Without the filter a double-click on the chip would not reach eventFilter().
        chip->installEventFilter(this);
        m_grid->addWidget(chip);
    }
}

bool DanteChips::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (m_app)
            m_app->setOtherSystem(OtherSystemKind::dante);
        // The double-click counts as handled even when there is no AppModel to switch.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
