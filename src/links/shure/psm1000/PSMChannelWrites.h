#pragma once

#include "links/shure/psm1000/PSMChannel.h"

#include <QString>
#include <QStringList>
#include <optional>

class PSM1000Manager;

/// The PSM 1000 writes: every change is a SET followed by a GET of the
/// same key, and the record changes only with the transmitter's answer (a
/// pending write of the transmitter keeps an older write's echo from
/// landing after it). Group/channel and RF power are looked at again after
/// kReadBackMs; a name or frequency of a transmitter that is only planned
/// goes to the work's plan (PSMPlan). Owned by the manager. GUI thread.
class PSMChannelWrites
{
public:
    static constexpr int kMaxNameLength = 8;
    static constexpr qint64 kReadBackMs = 3000;
    /// A frequency this application sends is expected this long: its report
    /// raises no changed-elsewhere notice.
    static constexpr qint64 kOwnFrequencyWindowMs = 5000;

    explicit PSMChannelWrites(PSM1000Manager& psm);

    /// Writes `value` to the key of a channel (none: device-wide) and reads
    /// it back; false when the write was refused (nothing sent).
    bool write(const QString& host, std::optional<int> channel, const QString& key, const QString& value,
               const QStringList& readBackKeys);

    /// Channel name: braces and angle brackets removed, at most 8 characters
    /// (a toast says so); a planned-only transmitter's name goes to the plan.
    void setName(const PSMChannel& channel, const QString& name);
    /// The transmitter's DEVICE_NAME, cleaned and cut like a channel name, silently.
    void setDeviceName(const QString& host, const QString& name);
    void setFrequency(const PSMChannel& channel, int kHz);
    /// Group and channel 1…99 each; 3 s later checks that the transmitter took them.
    void setGroupChannel(const PSMChannel& channel, int group, int channelNumber);
    /// A power the band allows; 3 s later a transmitter still at another
    /// power is marked as refusing RF power writes.
    void setRFPower(const PSMChannel& channel, int mW);
    void setRFMute(const PSMChannel& channel, bool on);
    /// Modes 1, 2 and 3 only; others are ignored.
    void setTxMode(const PSMChannel& channel, int mode);
    /// Levels 0 and 1 only; others are ignored.
    void setLineLevel(const PSMChannel& channel, int level);
    /// Clamped to −67…0 dB.
    void setInputLevel(const PSMChannel& channel, int dB);

    /// A frequency this application sends to the channel is expected for
    /// kOwnFrequencyWindowMs: a report of it raises no changed-elsewhere notice.
    void expectOwnFrequencyChange(const QString& channelId);
    /// Clears a channel's frequency-change notice and publishes at once.
    void dismissFrequencyChange(const QString& channelId);

private:
    void groupChannelReadBack(const QString& channelId, const QString& name, int group, int channelNumber);
    void rfPowerReadBack(const QString& channelId, const QString& name, int requested);
    /// Shows a write's refusal: lastMessage() and a toast.
    void refuse(const QString& text);

    PSM1000Manager& m_psm;
};
