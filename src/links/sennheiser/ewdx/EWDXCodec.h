#pragma once

#include "foundation/data/JSONValue.h"
#include "links/sennheiser/ewdx/EWDXRecords.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

/// The SSCv2 events and replies of an EW-DX receiver read into its records.
/// Pure: no manager, no network. Every event names a REST path and carries
/// the JSON value now found there:
///
///     auto path = EWDXCodec::fullPath("/rf/channels/1");     // "/api/rf/channels/1"
///     if (auto row = EWDXCodec::channelRow(path))             // {RFChannel, 1}
///         EWDXCodec::applyChannel(row->row, value, channel);  // frequencyKHz, presets
///
/// Values of another shape than a path expects change nothing (or clear what
/// the path defines as cleared); nothing here fails.
namespace EWDXCodec {

/// The receiver-level paths, matched on the whole path.
enum class DeviceRow : quint8 { site, state, firmware, rf, transmission, encryption };
/// The channel-level paths, in the order they are tried.
enum class ChannelRow : quint8 {
    settings,
    warnings,
    signalStrength,
    signalQuality,
    diversity,
    level,
    rfChannel,
    syncIgnore,
    sync,
    transmitter,
    battery,
    txWarnings,
};
struct ChannelTarget
{
    ChannelRow row;
    qint64 index;
    friend bool operator==(const ChannelTarget&, const ChannelTarget&) = default;
};

/// The path with "/api" put in front when it does not start with it.
[[nodiscard]] QString fullPath(const QString& path);
[[nodiscard]] std::optional<DeviceRow> deviceRow(const QString& fullPath);
/// The channel row and index of a path that is no receiver-level one.
[[nodiscard]] std::optional<ChannelTarget> channelRow(const QString& fullPath);
void applyDevice(DeviceRow row, const JSONValue& value, EWDXDevice& device);
void applyChannel(ChannelRow row, const JSONValue& value, EWDXChannel& channel);
/// The ranges of a "ranges" list: objects whose "start" and "end" read as
/// whole kHz with start below end, in list order.
[[nodiscard]] QList<EWDXRange> ranges(const JSONValue& list);
/// The compact JSON of an event's value for the connection log, cut to 240 characters.
[[nodiscard]] QString logText(const QString& fullPath, const JSONValue& value);

// ---- subscriptions -------------------------------------------------------------------------
/// The state stream's paths: the receiver's seven, then five per channel
/// (settings, warnings, RF channel, sync settings and their exclusions).
[[nodiscard]] QStringList statePaths(int channels);
/// The meter stream's paths: five per channel (RF level, link quality,
/// antenna, audio level and the transmitter's warnings).
[[nodiscard]] QStringList meterPaths(int channels);

// ---- replies of the session's requests -----------------------------------------------------
/// "/api/ssc/version" answered 2xx with JSON: the reply; otherwise none
/// (the receiver does not speak SSCv2).
[[nodiscard]] std::optional<JSONValue> versionReply(int status, const QByteArray& body);
/// The "protocol" text of a version reply, empty when it is none.
[[nodiscard]] QString protocolOf(const JSONValue& reply);
/// "/api/device/identity": product and serial taken over when present as texts.
void applyIdentity(const QByteArray& body, EWDXDevice& device);
/// "/api/ssc/legacyMode": applied only for a 2xx JSON answer; "enabled" as a
/// Boolean, absent otherwise. False when the answer was not used.
bool applyLegacyMode(int status, const QByteArray& body, EWDXDevice& device);

} // namespace EWDXCodec
