#include "ui/families/axient/AXStrip.h"

#include "ui/kit/meters/StripMeter.h"

#include <QHBoxLayout>

namespace {

constexpr MeterRange kRF{-100, -40};
constexpr MeterRange kQuality{0, 5};
constexpr MeterRange kAudio{-60, 0};
const QColor kShowLinkBlue{0, 122, 255};

} // namespace

AXStrip::AXStrip(StripSize size, QWidget* parent)
    : ShureStrip(QStringLiteral("axient"), size, parent)
{
    m_meterRow = new QHBoxLayout;
    m_meterRow->setSpacing(0);
    m_meterRow->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    column()->addLayout(m_meterRow);
    m_showLink = footer()->addBadge(QStringLiteral("SL"), kShowLinkBlue, AxientStripState::showLinkTip());
    finish();
    buildMeters(2);
}

void AXStrip::buildMeters(qsizetype antennas)
{
    while (QLayoutItem* item = m_meterRow->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    m_antennas.clear();
    const StripSize s = size();
    const bool compact = s == StripSize::compact;
    for (qsizetype i = 0; i < antennas; ++i) {
        if (i > 0)
            m_meterRow->addSpacing(UIScale::px(this, 3));
        auto* meter = new StripMeter(kRF, QString(), s, StripMeterStyle::levelZones(-90, -80));
        m_antennas.append(meter);
        m_meterRow->addWidget(meter);
    }
    m_meterRow->addSpacing(UIScale::px(this, compact ? 4 : 8));
    m_quality = new StripMeter(kQuality, QStringLiteral("Q"), s, StripMeterStyle::levelZones(1.5, 3));
    m_meterRow->addWidget(m_quality);
    m_meterRow->addSpacing(UIScale::px(this, compact ? 7 : 14));
    m_audio = new StripMeter(kAudio, QStringLiteral("AF"), s, StripMeterStyle::audioZones());
    m_meterRow->addWidget(m_audio);
}

void AXStrip::showOwn(const AxientStripState& state, const AxientStripState* before)
{
    // New meters know no value yet.
    if (state.antennas.size() != m_antennas.size()) {
        buildMeters(state.antennas.size());
        before = nullptr;
    }
    for (qsizetype i = 0; i < m_antennas.size(); ++i)
        ShureStripParts::showMeter(m_antennas.at(i), state.antennas.at(i),
                                   before ? &before->antennas.at(i) : nullptr);
    ShureStripParts::showMeter(m_quality, state.quality, before ? &before->quality : nullptr);
    ShureStripParts::showMeter(m_audio, state.audio, before ? &before->audio : nullptr);
    m_audio->setPeak(state.audioPeak);
    m_audio->setClip(state.clip);
    m_showLink->setVisible(state.showLink);
}
