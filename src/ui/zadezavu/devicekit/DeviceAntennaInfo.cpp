#include "ui/zadezavu/devicekit/DeviceAntennaInfo.h"

#include "ui/kit/scale/KitPoints.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

QLabel* plainLabel(QWidget* parent)
{
    auto* l = new QLabel(parent);
    l->setTextFormat(Qt::PlainText);
    return l;
}

} // namespace

DeviceAntennaInfo::DeviceAntennaInfo(QWidget* parent)
    : QWidget(parent)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(KitPoints::px(this, 3));

    m_antennaLine = new QWidget(this);
    auto* top = new QHBoxLayout(m_antennaLine);
    top->setContentsMargins(0, 0, 0, 0);
    top->setSpacing(KitPoints::px(this, 5));
    m_antennaIcon = plainLabel(m_antennaLine);
    m_antennaIcon->setText(QStringLiteral("\u25CE")); // antenna mark
    m_antenna = plainLabel(m_antennaLine);
    QFont bold = m_antenna->font();
    bold.setBold(true);
    m_antenna->setFont(bold);
    m_state = plainLabel(m_antennaLine);
    QFont caption = m_state->font();
    caption.setPointSizeF(caption.pointSizeF() * 0.85);
    m_state->setFont(caption);
    top->addWidget(m_antennaIcon);
    top->addWidget(m_antenna);
    top->addWidget(m_state);
    top->addStretch();
    column->addWidget(m_antennaLine);

    m_interferenceLine = new QWidget(this);
    auto* mid = new QHBoxLayout(m_interferenceLine);
    mid->setContentsMargins(0, 0, 0, 0);
    mid->setSpacing(KitPoints::px(this, 5));
    m_levelIcon = plainLabel(m_interferenceLine);
    m_levelIcon->setText(QStringLiteral("\u224B")); // wave mark
    m_level = plainLabel(m_interferenceLine);
    QFont captionBold = caption;
    captionBold.setBold(true);
    m_level->setFont(captionBold);
    mid->addWidget(m_levelIcon);
    mid->addWidget(m_level);
    mid->addStretch();
    column->addWidget(m_interferenceLine);

    m_detail = plainLabel(this);
    QFont caption2 = caption;
    caption2.setPointSizeF(caption.pointSizeF() * 0.9);
    m_detail->setFont(caption2);
    m_detail->setWordWrap(true);
    m_detail->setMaximumWidth(KitPoints::px(this, 240));
    column->addWidget(m_detail);

    setData({}, {}, std::nullopt);
}

void DeviceAntennaInfo::setData(const MobileDevice& device, const QList<Antenna>& antennas,
                                const std::optional<InterferenceSummary>& interference)
{
    const QColor secondary = KitPoints::secondary(this);
    const auto matched = DeviceTexts::matchedAntenna(device, antennas);
    m_antenna->setText(DeviceTexts::antennaLabel(device));
    KitPoints::setSignalColor(m_antennaIcon, secondary);
    KitPoints::setSignalColor(m_state, secondary);
    m_state->setVisible(matched.has_value());
    if (matched)
        m_state->setText(DeviceTexts::antennaStateLine(*matched));
    KitPoints::setTip(m_antennaLine, DeviceTexts::antennaTip(device, matched));

    QColor iconColor;
    QColor textColor;
    if (!interference) {
        iconColor = secondary;
        iconColor.setAlphaF(0.4f);
        textColor = secondary;
    } else if (interference->level == 0) {
        iconColor = KitPoints::accent(this);
        textColor = secondary;
    } else if (interference->level == 1) {
        iconColor = textColor = KitPoints::kYellow;
    } else if (interference->level == 2) {
        iconColor = textColor = KitPoints::kOrange;
    } else {
        iconColor = textColor = KitPoints::kRed;
    }
    KitPoints::setSignalColor(m_levelIcon, iconColor);
    KitPoints::setSignalColor(m_level, textColor);
    m_level->setText(DeviceTexts::interferenceLevelText(interference));
    KitPoints::setTip(m_interferenceLine, DeviceTexts::interferenceTip(interference));

    const bool detail = interference && interference->level > 0;
    m_detail->setVisible(detail);
    m_detail->setText(detail ? interference->text : QString());
    KitPoints::setSignalColor(m_detail, secondary);
}
