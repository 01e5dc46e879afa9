#pragma once

#include "foundation/data/JSONValue.h"
#include "foundation/net/SSC.h"
#include "foundation/net/SSCLimits.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

/// What an EM 6000 receiver reports of its network settings
/// (device/network/ipv4 and device/network/ipv4_dante). Texts start empty,
/// flags absent.
struct D6KNetwork
{
    std::optional<bool> autoAddress; ///< ipv4/auto: DHCP (true) or static
    std::optional<bool> mdns;
    QString staticIP;
    QString staticMask;
    QString staticGateway;
    QString netmask; ///< in use
    QString gateway; ///< in use
    std::optional<bool> danteAuto;
    QString danteIP;
    QString danteMask;
    QString danteGateway;

    friend bool operator==(const D6KNetwork&, const D6KNetwork&) = default;
};

/// One difference between the transmitter settings a receiver channel keeps
/// for its next IR sync and what the transmitter reports now.
struct D6KSyncMismatch
{
    QString id;     ///< the sync setting's leaf: "gain", "low_cut_frequency", …
    QString label;  ///< "Gain", "Low Cut", … (one text in both languages)
    QString staged; ///< as kept on the receiver
    QString live;   ///< as the transmitter reports it

    friend bool operator==(const D6KSyncMismatch&, const D6KSyncMismatch&) = default;
};

/// One receiver channel with the transmitter linked to it. Fields the
/// receiver has not reported are absent (texts empty, flags false). Paths in
/// comments are below the channel's branch "rx1" or "rx2".
struct D6KChannel
{
    QString id; ///< receiver id + "/rx1" or "/rx2"; keys the plan, strip order and RF zones
    QString receiverId;
    int index = 1;                     ///< 1 or 2
    QString name;                      ///< name
    std::optional<qint64> carrierKHz;  ///< carrier
    std::optional<QString> bank;       ///< active_bank_channel[0]; "--" is a manual frequency
    std::optional<qint64> bankChannel; ///< active_bank_channel[1]
    std::optional<bool> mute;          ///< audio_mute
    std::optional<bool> encryption;
    std::optional<qint64> testtone;
    QStringList warnings; ///< active_warnings
    QStringList status;   ///< active_status

    // The linked transmitter as the receiver words it (skx/…).
    QString txType;
    QString txName;
    QString txLowcut;
    QString txGain;
    QString txDisplay;
    QString txCapsule;
    QString txCableEmulation;
    QString txAutolock;
    std::optional<QString> txBattery; ///< skx/battery[0]: "70%", "30" or "low"
    std::optional<QString> txRuntime; ///< skx/battery[1]

    // Kept on the receiver for the next IR sync (sync_settings/…).
    std::optional<qint64> syncGain;           ///< dB
    std::optional<qint64> syncLowCut;         ///< index into syncLowCutHz
    std::optional<qint64> syncDisplay;        ///< 0 frequency, 1 name
    std::optional<qint64> syncCableEmulation; ///< 0 line, 1–3 type 1–3
    std::optional<qint64> syncAutoLock;       ///< 0 off, 1 on
    std::optional<bool> syncIgnoreGain;
    std::optional<bool> syncIgnoreLowCut;
    std::optional<bool> syncIgnoreDisplay;
    std::optional<bool> syncIgnoreCableEmulation;
    std::optional<bool> syncIgnoreAutoLock;

    std::optional<qint64> afOutDb; ///< audio/out<index>/level_db

    // From the meter messages.
    std::optional<double> rf1Dbm;
    std::optional<double> rf2Dbm;
    bool rf1Peak = false;
    bool rf2Peak = false;
    bool div1 = false;
    bool div2 = false;
    std::optional<qint64> lqi;
    std::optional<double> afDbfs;
    bool afPeak = false;

    /// The low cut frequencies in Hz a sync setting's index selects.
    static constexpr std::array<qint64, 5> syncLowCutHz{30, 60, 80, 100, 120};

    /// The name without blanks around it, else "RX <index>".
    [[nodiscard]] QString displayName() const;
    [[nodiscard]] bool hasTransmitter() const;
    /// The battery gauge in percent: 5 for "low", the number of "70%"; not
    /// clamped; nothing when absent or no whole number.
    [[nodiscard]] std::optional<qint64> batteryPercent() const;
    /// "–" when unknown, "Low" for "low", else the text as reported.
    [[nodiscard]] QString batteryText() const;
    /// "" without a bank, "manual" for "--", "U1" or "U1.05".
    [[nodiscard]] QString bankText() const;

    /// The leading signed whole number of a text ("−6 dB" gives -6); nothing
    /// when the text does not start with one.
    [[nodiscard]] static std::optional<qint64> leadingInt(const QString& text);
    /// Gain, low cut, display, cable emulation and auto lock, each at most
    /// once, where the staged setting and the transmitter disagree; empty
    /// without a transmitter.
    [[nodiscard]] QList<D6KSyncMismatch> syncMismatches() const;
    /// One line per mismatch, the last ending in the advice to sync; "" when
    /// in sync. In the interface language.
    [[nodiscard]] QString syncMismatchText() const;

    friend bool operator==(const D6KChannel&, const D6KChannel&) = default;
};

/// One EM 6000 receiver with its two channels. Equality covers every field,
/// channels and times included: the manager republishes only a list that
/// differs.
struct D6KReceiver
{
    QString id;
    QString name;
    QString host; ///< as reported (device/network/ipv4/ipaddr), shown only
    QString product;
    QString firmware;
    std::optional<QDateTime> lastSeen;  ///< the last reply of any kind
    std::optional<QDateTime> lastMeter; ///< the last meter message
    std::optional<QString> error;       ///< the connection state shown on the receiver
    std::optional<QString> protocolError;
    std::optional<qint64> clock; ///< sys/clock option value
    std::optional<QString> clockMeasured;
    std::optional<qint64> brightness; ///< percent
    D6KNetwork net;
    std::optional<QString> danteVersion;
    std::optional<QString> danteName;
    std::optional<bool> booster;
    QList<D6KChannel> channels; ///< always two, channel 1 first

    D6KReceiver() = default;
    /// Everything empty or absent, and the two channels "<id>/rx1" and "<id>/rx2".
    D6KReceiver(const QString& id, const QString& name);

    /// "EM 6000 Dante" for a product naming Dante, else "EM 6000".
    [[nodiscard]] QString productLabel() const;

    friend bool operator==(const D6KReceiver&, const D6KReceiver&) = default;
};

/// A receiver found on the network or typed in, as the add sheet lists it.
struct D6KCandidate
{
    QString id; ///< the probed id, or "ip:<host>" for a typed address that did not answer
    QString name;
    QString host;
    QString product;
    QString firmware;
    bool manual = false;
    QString targetKey;
    std::optional<QString> error; ///< why it cannot be used

    friend bool operator==(const D6KCandidate&, const D6KCandidate&) = default;
};

/// The limits a receiver reports for one settable parameter.
using D6KLimit = SSCLimit;

/// The values of one edit over several channels; an absent value leaves
/// that setting as it is.
struct D6KCommonValues
{
    std::optional<bool> mute;
    std::optional<qint64> afOutDb;
    std::optional<qint64> syncGain;
    std::optional<qint64> syncLowCut; ///< index into the low-cut table
};

/// One channel strip of the pages.
struct D6KStripItem
{
    D6KReceiver receiver;
    D6KChannel channel;

    [[nodiscard]] const QString& id() const { return channel.id; }
};

/// Readers of SSC reply values shared by every Digital 6000 reply handler.
namespace D6KParse {

/// The member under key; when the receiver wrote the key with blanks (spaces,
/// tabs) around it, the first member whose trimmed name matches. Nothing for
/// no value, a value that is no object or no such member.
[[nodiscard]] std::optional<JSONValue> field(const std::optional<JSONValue>& value, const QString& key);
/// The display text of a reported value: texts as they are, numbers in the
/// JSON number form, flags as "jah"/"ei", objects as compact JSON, arrays as
/// their texts and numbers joined with " · ", null as "".
[[nodiscard]] QString text(const JSONValue& value);

} // namespace D6KParse
