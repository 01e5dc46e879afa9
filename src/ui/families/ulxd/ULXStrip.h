#pragma once

#include "ui/families/shure/ShureStrip.h"
#include "ui/families/ulxd/ULXStripState.h"

class QHBoxLayout;
class StripMeter;

/// The strip of one ULX-D channel (ShureStrip): the group and channel
/// under the frequency (not when compact), the RF meter with the antenna
/// in use and the audio meter; height groups "ulxd.<size>". GUI thread.
class ULXStrip final : public ShureStrip<ULXStripState, ULXDevice>
{
    Q_OBJECT
public:
    explicit ULXStrip(StripSize size = StripSize::normal, QWidget* parent = nullptr);

    [[nodiscard]] QLabel* groupChannelLabel() const { return m_groupChannel; }
    [[nodiscard]] StripMeter* rfMeter() const { return m_rf; }
    [[nodiscard]] StripMeter* audioMeter() const { return m_audio; }

private:
    void showOwn(const ULXStripState& state, const ULXStripState* before) override;
    void applyOwnSize() override;

    QLabel* m_groupChannel = nullptr;
    QHBoxLayout* m_meterRow = nullptr;
    StripMeter* m_rf = nullptr;
    StripMeter* m_audio = nullptr;
};
