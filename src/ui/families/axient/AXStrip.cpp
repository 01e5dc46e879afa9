#include "ui/families/axient/AXStrip.h"

#include "foundation/kit/StripHeightMemory.h"
#include "platform/Clock.h"
#include "ui/families/shure/ShureStripFooter.h"
#include "ui/families/shure/ShureStripParts.h"
#include "ui/kit/meters/StripBadge.h"
#include "ui/kit/meters/StripMeter.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/UIScale.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr MeterRange kRF{-100, -40};
constexpr MeterRange kQuality{0, 5};
constexpr MeterRange kAudio{-60, 0};
const QColor kShowLinkBlue{0, 122, 255};

} // namespace

AXStrip::AXStrip(StripSize size, QWidget* parent)
    : ChannelStripFrame(QString(), size, parent)
{
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    m_frequency = new QLabel;
    m_frequency->setTextFormat(Qt::PlainText);
    m_frequency->setAlignment(Qt::AlignCenter);
    column->addWidget(m_frequency);
    m_meterRow = new QHBoxLayout;
    m_meterRow->setSpacing(0);
    m_meterRow->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    column->addLayout(m_meterRow);
    m_footer = new ShureStripFooter(size);
    m_showLink = m_footer->addBadge(QStringLiteral("SL"), kShowLinkBlue, AxientStripState::showLinkTip());
    m_mute = m_footer->addBadge(QStringLiteral("MUTE"), KitLook::kRed);
    column->addWidget(m_footer);
    setContent(content);
    buildMeters(2);
    setHeightKey(AxientStatus::heightKey(size));
    UIScale::track(content, [this, column] {
        column->setSpacing(UIScale::px(this, this->size() == StripSize::compact ? 4 : 6));
        applySize();
    });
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
    // The new meters know no value yet.
    m_shown = false;
}

void AXStrip::applySize()
{
    m_frequency->setFont(UIScale::font(this, size().bodyFontPt(), QFont::Bold));
    m_footer->setSize(size());
}

void AXStrip::setStripSize(StripSize size)
{
    if (size == this->size())
        return;
    setSize(size);
    setHeightKey(AxientStatus::heightKey(size));
    buildMeters(m_antennas.size());
    applySize();
    if (m_state.accessory)
        setTitleAccessory(ShureStripParts::accessoryLabel(*m_state.accessory, size, this));
    if (m_hasState) {
        const AxientStripState state = m_state;
        m_state = {};
        showState(state);
    }
}

void AXStrip::setChannel(const AXChannel& channel, const std::optional<AXDevice>& receiver)
{
    m_channelId = channel.id;
    showState(AxientStripState::of(channel, receiver, Clock::shared().now()));
}

void AXStrip::showState(const AxientStripState& state)
{
    if (m_shown && state == m_state)
        return;
    const bool first = !m_shown;
    const AxientStripState before = m_state;
    if (state.antennas.size() != m_antennas.size())
        buildMeters(state.antennas.size());
    const bool fresh = !m_shown;
    m_shown = true;
    m_hasState = true;
    m_state = state;

    ShureStripParts::showHead(*this, m_frequency, state, first ? nullptr : &before);

    for (qsizetype i = 0; i < m_antennas.size(); ++i)
        ShureStripParts::showMeter(m_antennas.at(i), state.antennas.at(i),
                                   fresh ? nullptr : &before.antennas.at(i));
    ShureStripParts::showMeter(m_quality, state.quality, fresh ? nullptr : &before.quality);
    ShureStripParts::showMeter(m_audio, state.audio, fresh ? nullptr : &before.audio);
    m_audio->setPeak(state.audioPeak);
    m_audio->setClip(state.clip);

    ShureStripParts::showTransmitter(m_footer, state, first ? nullptr : &before);
    m_showLink->setVisible(state.showLink);
    m_mute->setVisible(state.mute);
}
