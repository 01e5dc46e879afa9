#pragma once

// The station's resource paths and the keys that tie its records together,
// named once for the store, the offline station and the routing rules.

#include <QString>

namespace ResourcePaths {

inline const QString kPaired = QStringLiteral("/api/mts/paired/all");
inline const QString kPairable = QStringLiteral("/api/mts/pairable");
inline const QString kPairing = QStringLiteral("/api/mts/pairing");
inline const QString kChannels = QStringLiteral("/api/rf/channels");
inline const QString kLinks = QStringLiteral("/api/audio/links");
inline const QString kInputs = QStringLiteral("/api/audio/inputs");
inline const QString kOutputs = QStringLiteral("/api/audio/outputs");
inline const QString kNetwork = QStringLiteral("/api/interfaces/network");
inline const QString kAntennas = QStringLiteral("/api/rf/antennas");
inline const QString kRestrictions = QStringLiteral("/api/rf/restrictions");
inline const QString kIdentity = QStringLiteral("/api/device/identity");
inline const QString kSite = QStringLiteral("/api/device/site");
inline const QString kFirmwareState = QStringLiteral("/api/firmware/update/state");
inline const QString kPendingActions = QStringLiteral("/api/audio/pendingactions");
inline const QString kTemperature = QStringLiteral("/api/health/tempstateoverall");
inline const QString kDeviceState = QStringLiteral("/api/device/state");
inline const QString kPsu = QStringLiteral("/api/health/psu");
/// "/api/audio/interface/<card>/status" of an audio interface card
/// ("aoip", "madi1", "madi2", "wordclock").
inline QString interfaceStatus(const QString& card)
{
    return QStringLiteral("/api/audio/interface/") + card + QStringLiteral("/status");
}
/// "/api/audio/interface/<card>/output": the card's output settings.
inline QString interfaceOutput(const QString& card)
{
    return QStringLiteral("/api/audio/interface/") + card + QStringLiteral("/output");
}
inline const QString kSscVersion = QStringLiteral("/api/ssc/version");
inline const QString kUsagemark = QStringLiteral("/api/ssc/usagemark");
inline const QString kMetering = QStringLiteral("/api/audio/metering");
inline const QString kAudioLevels = QStringLiteral("/api/audio/levels");
/// The mode and the RF channel of an audio link record.
inline const QString kLinkMode = QStringLiteral("modeId");
inline const QString kLinkRf = QStringLiteral("rfChannelId");
inline const QString kMic = QStringLiteral("micAudiolinkId");
inline const QString kIem = QStringLiteral("iemAudiolinkId");
inline const QString kSource = QStringLiteral("inputSource");

} // namespace ResourcePaths
