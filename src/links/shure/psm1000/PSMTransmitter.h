#pragma once

#include "links/shure/common/ShureLineUnit.h"
#include "links/shure/psm1000/PSMChannel.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <optional>

/// What the views read of one P10T transmitter with its two channels,
/// identified by its host (a planned one by an id beginning with
/// "offline-"): its PSMTransmitter's record, published by the manager.
struct PSMDevice
{
    QString id;         ///< the host; the manager keeps one transmitter per host
    QString deviceName; ///< DEVICE_NAME, empty until known
    bool connected = false;
    std::optional<QDateTime> lastSeen; ///< last batch of replies
    std::optional<QString> error;      ///< the problem shown with the transmitter
    std::optional<QString> reportedBand;
    QList<PSMChannel> channels; ///< in channel-number order

    PSMDevice() = default;
    /// Not connected, nothing read, one empty channel per channel number.
    explicit PSMDevice(const QString& host);

    friend bool operator==(const PSMDevice&, const PSMDevice&) = default;

    /// The trimmed device name, else "P10T <host>".
    [[nodiscard]] QString displayName() const;
};

/// One P10T transmitter of the PSM 1000 manager: its record (what the
/// views read once it is published), its line, poll routine and meter
/// stream (ShureLineDevice), the writes it has not answered yet, and when
/// each channel last reported its frequency or expects the application's
/// own change of it.
///
///     PSMTransmitter& tx = …;
///     tx.issueWrite(1, u"CHAN_NAME"_s, u"Vox"_s);
///     tx.issueWrite(1, u"CHAN_NAME"_s, u"Keys"_s);
///     tx.holdsBack(1, u"CHAN_NAME"_s, u"Vox"_s);   // true: "Keys" waits, "Vox" must not land after it
///     tx.holdsBack(1, u"CHAN_NAME"_s, u"Keys"_s);  // false: it lands, and answers both writes
///
/// Written values are kept as PSM1000Codec::comparable() gives them. A
/// planned transmitter ("offline-…") is one too; it never connects. Owned
/// by the manager; GUI thread.
class PSMTransmitter final : public ShureLineDevice<PSMDevice, QString, QString>
{
public:
    /// A transmitter at `host` with no value read yet and no link.
    explicit PSMTransmitter(const QString& host);

    [[nodiscard]] const QString& host() const { return target().host; }

    /// The key of a write of one channel's value (none: device-wide).
    [[nodiscard]] static QString writeKey(std::optional<int> channel, const QString& key);
    /// Issues a write of the key's value (compared as the codec compares it);
    /// its id. The values written to the key before it are overtaken until
    /// it is answered.
    quint64 issueWrite(std::optional<int> channel, const QString& key, const QString& value);
    /// A reported value of a key: whether it must not land because it is an
    /// overtaken value (an older write's echo or read-back) while the newer
    /// write waits for its answer. Any other value lands, the device's own
    /// included. Every report is taken as the read-back of the writes it
    /// answers.
    [[nodiscard]] bool holdsBack(std::optional<int> channel, const QString& key, const QString& value);
    /// Forgets every write not answered (the line went, the engine stopped).
    void forgetWrites();

    /// The channel with this number; nullptr for none.
    [[nodiscard]] PSMChannel* channel(int index);
    /// Blanks the channel's meter values (`meterAt` stays); true when one was set.
    static bool blankMeters(PSMChannel& channel);

    /// When the channel last reported FREQUENCY.
    [[nodiscard]] std::optional<QDateTime> frequencyReportedAt(const QString& channelId) const;
    void noteFrequencyReport(const QString& channelId, const QDateTime& at);
    /// A frequency change of the channel until `until` is the application's own.
    void expectOwnFrequency(const QString& channelId, const QDateTime& until);
    [[nodiscard]] bool ownFrequencyChange(const QString& channelId, const QDateTime& at) const;

private:
    /// By write key: the value written last, and the earlier ones still overtaken.
    QHash<QString, QString> m_lastWritten;
    QHash<QString, QSet<QString>> m_overtaken;
    QHash<QString, QDateTime> m_frequencyReportAt;
    QHash<QString, QDateTime> m_ownFrequencyUntil;
};
