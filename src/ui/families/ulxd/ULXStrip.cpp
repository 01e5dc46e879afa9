/*
 * Adds a group label and two meters to the shared Shure strip and fills them from a ULXStripState.
 * Sizes are set apart from values: applyOwnSize() handles fonts and gaps, showOwn() what the
 * channel reports.
 */
#include "ui/families/ulxd/ULXStrip.h"

#include "ui/kit/meters/StripMeter.h"

#include <QHBoxLayout>

namespace {

// The RF zone limits passed below, -90 and -80, lie inside this range; keep them there when
// changing it.
constexpr MeterRange kULXRF{-100, -40};
constexpr MeterRange kULXAudio{-50, 0};

} // namespace

ULXStrip::ULXStrip(StripSize size, QWidget* parent)
    : ShureStrip(QStringLiteral("ulxd"), size, parent)
{
    m_groupChannel = new QLabel;
    m_groupChannel->setTextFormat(Qt::PlainText);
    m_groupChannel->setAlignment(Qt::AlignCenter);
    KitLook::followSecondary(m_groupChannel);
    m_groupChannel->hide();
    column()->addWidget(m_groupChannel);
    m_meterRow = new QHBoxLayout;
    m_meterRow->setSpacing(0);
    m_meterRow->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_rf = new StripMeter(kULXRF, QStringLiteral("RF"), size, StripMeterStyle::levelZones(-90, -80));
    m_audio = new StripMeter(kULXAudio, QStringLiteral("AF"), size, StripMeterStyle::audioZones());
    m_meterRow->addWidget(m_rf);
    // Only a placeholder: applyOwnSize() finds this spacer as item 1 of the row and gives it its
    // width, so it must stay between the meters.
    m_meterRow->addSpacing(0);
    m_meterRow->addWidget(m_audio);
    column()->addLayout(m_meterRow);
    finish();
}

void ULXStrip::applyOwnSize()
{
    const bool compact = size() == StripSize::compact;
    // The gap between the meters is the audio meter's leading padding.
    if (auto* gap = m_meterRow->itemAt(1)->spacerItem())
        gap->changeSize(UIScale::px(this, compact ? 7 : 14), 0);
    // A layout does not notice changeSize() on a spacer it already holds; without this the old gap
    // would remain.
    m_meterRow->invalidate();
    m_groupChannel->setFont(UIScale::font(this, size().bodyFontPt()));
    m_rf->setSize(size());
    m_audio->setSize(size());
}

// before is null when there is no earlier state to compare with. The label's text is replaced only
// when it differs, and a compact strip hides it even if a group is reported.
void ULXStrip::showOwn(const ULXStripState& state, const ULXStripState* before)
{
    const bool groupShown = state.groupChannel && size() != StripSize::compact;
    if (groupShown && *state.groupChannel != m_groupChannel->text())
        m_groupChannel->setText(*state.groupChannel);
    m_groupChannel->setVisible(groupShown);
    ShureStripParts::showMeter(m_rf, state.rf, before ? &before->rf : nullptr);
    ShureStripParts::showMeter(m_audio, state.audio, before ? &before->audio : nullptr);
    m_audio->setClip(state.clip);
}
