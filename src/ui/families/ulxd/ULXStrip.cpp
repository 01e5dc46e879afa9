#include "ui/families/ulxd/ULXStrip.h"

#include "platform/Clock.h"
#include "ui/families/shure/ShureStripFooter.h"
#include "ui/kit/meters/StripBadge.h"
#include "ui/kit/meters/StripMeter.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/UIScale.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr MeterRange kULXRF{-100, -40};
constexpr MeterRange kULXAudio{-50, 0};

} // namespace

ULXStrip::ULXStrip(StripSize size, QWidget* parent)
    : ChannelStripFrame(QString(), size, parent)
{
    auto* content = new QWidget;
    m_column = new QVBoxLayout(content);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_frequency = new QLabel;
    m_frequency->setTextFormat(Qt::PlainText);
    m_frequency->setAlignment(Qt::AlignCenter);
    m_column->addWidget(m_frequency);
    m_groupChannel = new QLabel;
    m_groupChannel->setTextFormat(Qt::PlainText);
    m_groupChannel->setAlignment(Qt::AlignCenter);
    KitLook::followSecondary(m_groupChannel);
    m_groupChannel->hide();
    m_column->addWidget(m_groupChannel);
    m_meterRow = new QHBoxLayout;
    m_meterRow->setSpacing(0);
    m_meterRow->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_rf = new StripMeter(kULXRF, QStringLiteral("RF"), size, StripMeterStyle::levelZones(-90, -80));
    m_audio = new StripMeter(kULXAudio, QStringLiteral("AF"), size, StripMeterStyle::audioZones());
    m_meterRow->addWidget(m_rf);
    m_meterRow->addSpacing(0);
    m_meterRow->addWidget(m_audio);
    m_column->addLayout(m_meterRow);
    m_footer = new ShureStripFooter(size);
    m_mute = m_footer->addBadge(QStringLiteral("MUTE"), KitLook::kRed);
    m_column->addWidget(m_footer);
    setContent(content);
    setHeightKey(ULXStripState::heightKey(size));
    UIScale::track(content, [this] { applySize(); });
}

void ULXStrip::applySize()
{
    const bool compact = size() == StripSize::compact;
    m_column->setSpacing(UIScale::px(this, compact ? 4 : 6));
    // The gap between the meters is the audio meter's leading padding.
    if (auto* gap = m_meterRow->itemAt(1)->spacerItem())
        gap->changeSize(UIScale::px(this, compact ? 7 : 14), 0);
    m_meterRow->invalidate();
    m_frequency->setFont(UIScale::font(this, size().bodyFontPt(), QFont::Bold));
    m_groupChannel->setFont(UIScale::font(this, size().bodyFontPt()));
    m_rf->setSize(size());
    m_audio->setSize(size());
    m_footer->setSize(size());
}

void ULXStrip::setStripSize(StripSize size)
{
    if (size == this->size())
        return;
    setSize(size);
    setHeightKey(ULXStripState::heightKey(size));
    applySize();
    if (m_shown) {
        const ULXStripState state = m_state;
        m_shown = false;
        showState(state);
    }
}

void ULXStrip::setChannel(const ULXChannel& channel, const std::optional<ULXDevice>& receiver)
{
    m_channelId = channel.id;
    showState(ULXStripState::of(channel, receiver, Clock::shared().now()));
}

void ULXStrip::showState(const ULXStripState& state)
{
    if (m_shown && state == m_state)
        return;
    const bool first = !m_shown;
    const ULXStripState before = m_state;
    m_shown = true;
    m_state = state;

    ShureStripParts::showHead(*this, m_frequency, state, first ? nullptr : &before);
    const bool groupShown = state.groupChannel && size() != StripSize::compact;
    if (groupShown && *state.groupChannel != m_groupChannel->text())
        m_groupChannel->setText(*state.groupChannel);
    m_groupChannel->setVisible(groupShown);

    ShureStripParts::showMeter(m_rf, state.rf, first ? nullptr : &before.rf);
    ShureStripParts::showMeter(m_audio, state.audio, first ? nullptr : &before.audio);
    m_audio->setClip(state.clip);

    ShureStripParts::showTransmitter(m_footer, state, first ? nullptr : &before);
    m_mute->setVisible(state.mute);
}
