#include "ui/families/shure/ShureStripFooter.h"

#include "foundation/settings/AppLanguage.h"
#include "ui/kit/glyphs/BatteryIcon.h"
#include "ui/kit/meters/StripBadge.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/UIScale.h"

#include <QHBoxLayout>
#include <QLabel>

namespace {

/// The battery symbol's height by strip size.
double batteryPoints(StripSize size)
{
    switch (size) {
    case StripSize::compact: return 11;
    case StripSize::normal: return 13;
    case StripSize::large: return 15;
    }
    return 13;
}

} // namespace

ShureStripFooter::ShureStripFooter(StripSize size, QWidget* parent)
    : QWidget(parent)
    , m_size(size)
{
    m_row = new QHBoxLayout(this);
    m_row->setContentsMargins(0, 0, 0, 0);
    m_battery = new BatteryIcon(std::nullopt, std::nullopt, true);
    m_none = new QLabel(L("Saatjat pole", "No transmitter"));
    m_none->setTextFormat(Qt::PlainText);
    KitLook::followSecondary(m_none);
    m_row->addWidget(m_battery);
    m_row->addWidget(m_none);
    m_row->addStretch(1);
    m_none->hide();
    UIScale::track(this, [this] { applySize(); });
}

void ShureStripFooter::applySize()
{
    m_row->setSpacing(UIScale::px(this, m_size == StripSize::compact ? 2 : 4));
    m_battery->setSymbolHeight(batteryPoints(m_size));
    m_battery->setTextFont(m_size.titleFontPt(), QFont::Normal);
    m_battery->setLeastTextScale(0.7);
    // Beside the badges of a narrow strip the figures give way ("…"), never the symbol.
    m_battery->setMinimumWidth(UIScale::px(this, 2.0 * batteryPoints(m_size)));
    m_none->setFont(UIScale::font(this, m_size.bodyFontPt()));
    for (StripBadge* badge : findChildren<StripBadge*>(Qt::FindDirectChildrenOnly))
        badge->setSize(m_size);
}

void ShureStripFooter::setSize(StripSize size)
{
    if (size == m_size)
        return;
    m_size = size;
    applySize();
}

void ShureStripFooter::setTransmitter(bool present, std::optional<int> percent,
                                      const std::optional<QString>& runtime)
{
    m_battery->setVisible(present);
    m_none->setVisible(!present);
    if (!present)
        return;
    m_battery->setPercent(percent ? std::optional<qint64>(*percent) : std::nullopt);
    m_battery->setRuntime(runtime);
}

StripBadge* ShureStripFooter::addBadge(const QString& text, const QColor& fill, const QString& tip)
{
    auto* badge = new StripBadge(text, fill, m_size, this);
    if (!tip.isEmpty())
        KitLook::setTip(badge, tip);
    badge->hide();
    m_row->addWidget(badge);
    return badge;
}
