#pragma once

#include "ui/families/axient/AxientStripState.h"
#include "ui/kit/meters/ChannelStripKit.h"

#include <QList>

class QHBoxLayout;
class QLabel;
class ShureStripFooter;
class StripBadge;
class StripMeter;

/// The strip of one Axient Digital channel on the strip kit's frame: title,
/// alert, status dot and tip, the transmitter's symbol, dimmed while the
/// receiver is not online; then the frequency, one RF meter per antenna,
/// the quality and audio meters, the battery or "No transmitter", and the
/// "SL" and "MUTE" badges. It edits and sends nothing: the page and the
/// tiles place it and hand it the channel. Everything is updated in place;
/// a new meter value only repaints its meter. All strips of a size keep one
/// height ("axient.<size>"). GUI thread.
class AXStrip final : public ChannelStripFrame
{
    Q_OBJECT
public:
    explicit AXStrip(StripSize size = StripSize::normal, QWidget* parent = nullptr);

    /// Shows the channel with its receiver (none when no longer listed) as
    /// of the shared Clock's now.
    void setChannel(const AXChannel& channel, const std::optional<AXDevice>& receiver);
    void showState(const AxientStripState& state);
    void setStripSize(StripSize size);

    [[nodiscard]] const QString& channelId() const { return m_channelId; }
    [[nodiscard]] const AxientStripState& state() const { return m_state; }
    [[nodiscard]] QList<StripMeter*> antennaMeters() const { return m_antennas; }
    [[nodiscard]] StripMeter* qualityMeter() const { return m_quality; }
    [[nodiscard]] StripMeter* audioMeter() const { return m_audio; }
    [[nodiscard]] ShureStripFooter* footer() const { return m_footer; }
    [[nodiscard]] StripBadge* showLinkBadge() const { return m_showLink; }
    [[nodiscard]] StripBadge* muteBadge() const { return m_mute; }
    /// The symbol beside the title; none without a transmitter.
    [[nodiscard]] std::optional<QString> accessory() const { return m_state.accessory; }

private:
    void buildMeters(qsizetype antennas);
    void applySize();

    QString m_channelId;
    AxientStripState m_state;
    /// The meters show m_state.
    bool m_shown = false;
    /// A state was shown since the strip was made.
    bool m_hasState = false;
    QLabel* m_frequency = nullptr;
    QHBoxLayout* m_meterRow = nullptr;
    QList<StripMeter*> m_antennas;
    StripMeter* m_quality = nullptr;
    StripMeter* m_audio = nullptr;
    ShureStripFooter* m_footer = nullptr;
    StripBadge* m_showLink = nullptr;
    StripBadge* m_mute = nullptr;
};
