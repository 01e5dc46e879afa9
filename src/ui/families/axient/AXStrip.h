#pragma once

#include "ui/families/axient/AxientStripState.h"
#include "ui/families/shure/ShureStrip.h"

#include <QList>

class QHBoxLayout;
class StripBadge;
class StripMeter;

/// The strip of one Axient Digital channel (ShureStrip): one RF meter per
/// antenna, the quality and audio meters, and the "SL" badge before
/// "MUTE"; height groups "axient.<size>". GUI thread.
class AXStrip final : public ShureStrip<AxientStripState, AXDevice>
{
    Q_OBJECT
public:
    explicit AXStrip(StripSize size = StripSize::normal, QWidget* parent = nullptr);

    [[nodiscard]] QList<StripMeter*> antennaMeters() const { return m_antennas; }
    [[nodiscard]] StripMeter* qualityMeter() const { return m_quality; }
    [[nodiscard]] StripMeter* audioMeter() const { return m_audio; }
    [[nodiscard]] StripBadge* showLinkBadge() const { return m_showLink; }
    /// The symbol beside the title; none without a transmitter.
    [[nodiscard]] std::optional<QString> accessory() const { return state().accessory; }

private:
    void showOwn(const AxientStripState& state, const AxientStripState* before) override;
    void resized() override { buildMeters(m_antennas.size()); }
    void buildMeters(qsizetype antennas);

    QHBoxLayout* m_meterRow = nullptr;
    QList<StripMeter*> m_antennas;
    StripMeter* m_quality = nullptr;
    StripMeter* m_audio = nullptr;
    StripBadge* m_showLink = nullptr;
};
