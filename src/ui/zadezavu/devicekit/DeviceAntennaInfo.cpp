#include "ui/zadezavu/devicekit/DeviceAntennaInfo.h"

#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/UIScale.h"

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
    UIScale::trackLayout(this, column, 3);

    m_antennaLine = new QWidget(this);
    auto* top = new QHBoxLayout(m_antennaLine);
    top->setContentsMargins(0, 0, 0, 0);
    UIScale::trackLayout(m_antennaLine, top, 5);
    m_antennaIcon = plainLabel(m_antennaLine);
    m_antennaIcon->setText(QStringLiteral("\u25CE")); // antenna mark
    m_antenna = plainLabel(m_antennaLine);
    QFont bold = m_antenna->font();
    bold.setBold(true);
    m_antenna->setFont(bold);
    m_state = plainLabel(m_antennaLine);
    top->addWidget(m_antennaIcon);
    top->addWidget(m_antenna);
    top->addWidget(m_state);
    top->addStretch();
    column->addWidget(m_antennaLine);

    m_interferenceLine = new QWidget(this);
    auto* mid = new QHBoxLayout(m_interferenceLine);
    mid->setContentsMargins(0, 0, 0, 0);
    UIScale::trackLayout(m_interferenceLine, mid, 5);
    m_levelIcon = plainLabel(m_interferenceLine);
    m_levelIcon->setText(QStringLiteral("\u224B")); // wave mark
    m_level = plainLabel(m_interferenceLine);
    mid->addWidget(m_levelIcon);
    mid->addWidget(m_level);
    mid->addStretch();
    column->addWidget(m_interferenceLine);

    m_detail = plainLabel(this);
    m_detail->setWordWrap(true);
    // Shares of the text this sits in, so they grow with it.
    UIScale::track(this, [this] {
        QFont caption = font();
        caption.setPointSizeF(caption.pointSizeF() * 0.85);
        m_state->setFont(caption);
        QFont captionBold = caption;
        captionBold.setBold(true);
        m_level->setFont(captionBold);
        QFont caption2 = caption;
        caption2.setPointSizeF(caption.pointSizeF() * 0.9);
        m_detail->setFont(caption2);
        m_detail->setMaximumWidth(UIScale::px(this, 240));
    });
    column->addWidget(m_detail);

    setData({}, {}, std::nullopt);
}

void DeviceAntennaInfo::setData(const MobileDevice& device, const QList<Antenna>& antennas,
                                const std::optional<InterferenceSummary>& interference)
{
    const QColor secondary = KitLook::secondary(this);
    const auto matched = DeviceTexts::matchedAntenna(device, antennas);
    m_antenna->setText(DeviceTexts::antennaLabel(device));
    KitLook::followSecondary(m_antennaIcon);
    KitLook::followSecondary(m_state);
    m_state->setVisible(matched.has_value());
    if (matched)
        m_state->setText(DeviceTexts::antennaStateLine(*matched));
    KitLook::setTip(m_antennaLine, DeviceTexts::antennaTip(device, matched));

    QColor iconColor;
    QColor textColor;
    if (!interference) {
        iconColor = secondary;
        iconColor.setAlphaF(0.4f);
        textColor = secondary;
    } else if (interference->level == 0) {
        iconColor = KitLook::accent(this);
        textColor = secondary;
    } else if (interference->level == 1) {
        iconColor = textColor = KitLook::kYellow;
    } else if (interference->level == 2) {
        iconColor = textColor = KitLook::kOrange;
    } else {
        iconColor = textColor = KitLook::kRed;
    }
    KitLook::setSignalColor(m_levelIcon, iconColor);
    KitLook::setSignalColor(m_level, textColor);
    m_level->setText(DeviceTexts::interferenceLevelText(interference));
    KitLook::setTip(m_interferenceLine, DeviceTexts::interferenceTip(interference));

    const bool detail = interference && interference->level > 0;
    m_detail->setVisible(detail);
    m_detail->setText(detail ? interference->text : QString());
    KitLook::followSecondary(m_detail);
}
