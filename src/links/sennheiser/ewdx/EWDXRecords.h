#pragma once

#include "foundation/data/JSONValue.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <optional>

/// One tunable frequency range of a receiver, both ends included, in kHz.
struct EWDXRange
{
    qint64 startKHz = 0;
    qint64 endKHz = 0;

    [[nodiscard]] bool contains(qint64 kHz) const { return kHz >= startKHz && kHz <= endKHz; }
    friend bool operator==(const EWDXRange&, const EWDXRange&) = default;
};

/// One EW-DX receiver as the link mirrors it. Identified by `host`: the
/// address as entered or found, or the "offline-…" id of a planned receiver.
/// Written only through EWDXManager::update, which publishes real changes.
struct EWDXDevice
{
    QString host;
    QString name;
    QString product; ///< as the receiver reports it ("EWDX2CHS")
    QString serial;
    QString firmware;
    QString danteVersion; ///< empty without a Dante module
    QString band;
    QList<EWDXRange> ranges;
    std::optional<bool> encryption;
    std::optional<bool> linkDensity;
    std::optional<qint64> presetSpacingKHz;
    QString state; ///< the receiver's own state text
    bool online = false;
    QString protocolVersion; ///< empty over SSCv1 and until reported
    std::optional<QString> error;
    bool needsPassword = false;
    bool legacy = false; ///< driven over SSCv1
    std::optional<bool> legacyMode;

    /// "EW-DX EM 2", "EW-DX EM 2 Dante", "EW-DX EM 4 Dante", another product
    /// unchanged, "EW-DX" while none is known.
    [[nodiscard]] QString model() const;
    /// 4 for the four-channel products, 2 otherwise.
    [[nodiscard]] int channelCount() const;

    friend bool operator==(const EWDXDevice&, const EWDXDevice&) = default;
};

/// One receiver channel. `id` is the host, "/" and `index` (counted from 0,
/// as in the REST paths). Written only through EWDXManager::chan.
struct EWDXChannel
{
    QString id;
    QString deviceId;
    qint64 index = 0;
    QString name;
    bool mute = false;
    std::optional<qint64> gain;
    std::optional<qint64> outputLevel;
    std::optional<qint64> frequencyKHz;
    QString presetType = QStringLiteral("None");
    std::optional<qint64> presetChannel;
    QStringList warnings;
    std::optional<double> rssi; ///< dBm, the stronger antenna
    std::optional<qint64> lqi;
    std::optional<qint64> diversity; ///< 1 antenna A, 2 antenna B
    std::optional<double> level;     ///< dBFS
    JSONObject sync;                 ///< what the next SYNC writes into the transmitter
    QMap<QString, bool> syncIgnore;  ///< true: that setting is left out of the sync
    std::optional<JSONObject> tx;    ///< the linked transmitter's values; none without one
    std::optional<qint64> batteryGauge;
    std::optional<qint64> batteryMinutes;
    std::optional<QString> batteryType;
    QStringList txWarnings;

    [[nodiscard]] static QString makeId(const QString& host, qint64 index);
    [[nodiscard]] static EWDXChannel fresh(const QString& host, qint64 index);
    /// The name, or "CH " and the number counted from 1.
    [[nodiscard]] QString displayName() const;
    /// The labels of the sync settings on which the linked transmitter differs
    /// from the receiver: "Trim", "Low cut", "Cable emulation", "Lock", "LED",
    /// then the name ("Name" / "Nimi"). Empty without a transmitter.
    [[nodiscard]] QStringList syncMismatches() const;

    friend bool operator==(const EWDXChannel&, const EWDXChannel&) = default;
};

/// One line of the EW-DX connection log (Estonian technical text).
struct EWDXLogEntry
{
    QUuid id;
    QDateTime time;
    QString host;
    QString text;
};

/// Firmware versions and the update advice of the EW-DX views.
namespace EWDXFirmware {

/// Below it a receiver speaks only the unsecured SSCv1.
inline const QString kSecureFirmware = QStringLiteral("4.0.0");
/// The newest firmware the advice names.
inline const QString kNewestFirmware = QStringLiteral("4.1.1");

/// -1, 0 or 1 as a is lower than, equal to or higher than b, comparing the
/// runs of digits in order (a missing one counts as 0).
[[nodiscard]] int compare(const QString& a, const QString& b);
/// The advice for the receiver's firmware, or none.
[[nodiscard]] std::optional<QString> advice(const EWDXDevice& device);

} // namespace EWDXFirmware
