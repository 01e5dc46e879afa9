#pragma once

#include "ui/families/ulxd/ULXStripState.h"
#include "ui/kit/meters/ChannelStripKit.h"

class QHBoxLayout;
class QLabel;
class QVBoxLayout;
class ShureStripFooter;
class StripBadge;
class StripMeter;

/// The strip of one ULX-D channel on the strip kit's frame: title, alert,
/// status dot and tip, the transmitter's symbol, dimmed while the receiver
/// is not online; then the frequency, group and channel (not when compact),
/// the RF meter with the antenna in use, the audio meter, the battery or
/// "No transmitter", and the "MUTE" badge. It edits and sends nothing: the
/// page and the tiles place it and hand it the channel. Updated in place; a
/// new meter value only repaints its meter. All strips of a size keep one
/// height ("ulxd.<size>"). GUI thread.
class ULXStrip final : public ChannelStripFrame
{
    Q_OBJECT
public:
    explicit ULXStrip(StripSize size = StripSize::normal, QWidget* parent = nullptr);

    /// Shows the channel with its receiver (none when no longer listed) as
    /// of the shared Clock's now.
    void setChannel(const ULXChannel& channel, const std::optional<ULXDevice>& receiver);
    void showState(const ULXStripState& state);
    void setStripSize(StripSize size);

    [[nodiscard]] const QString& channelId() const { return m_channelId; }
    [[nodiscard]] const ULXStripState& state() const { return m_state; }
    [[nodiscard]] QLabel* frequencyLabel() const { return m_frequency; }
    [[nodiscard]] QLabel* groupChannelLabel() const { return m_groupChannel; }
    [[nodiscard]] StripMeter* rfMeter() const { return m_rf; }
    [[nodiscard]] StripMeter* audioMeter() const { return m_audio; }
    [[nodiscard]] ShureStripFooter* footer() const { return m_footer; }
    [[nodiscard]] StripBadge* muteBadge() const { return m_mute; }

private:
    void applySize();

    QString m_channelId;
    ULXStripState m_state;
    /// A state was shown since the strip was made.
    bool m_shown = false;
    QVBoxLayout* m_column = nullptr;
    QLabel* m_frequency = nullptr;
    QLabel* m_groupChannel = nullptr;
    QHBoxLayout* m_meterRow = nullptr;
    StripMeter* m_rf = nullptr;
    StripMeter* m_audio = nullptr;
    ShureStripFooter* m_footer = nullptr;
    StripBadge* m_mute = nullptr;
};
