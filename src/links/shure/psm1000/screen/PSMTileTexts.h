#pragma once

#include "foundation/kit/StripStyle.h"
#include "links/shure/psm1000/PSMChannel.h"
#include "links/shure/psm1000/PSMTransmitter.h"

#include <QDateTime>
#include <QList>
#include <QString>

/// What the dashboards show of the PSM 1000 channels: sizes, the online
/// count, the tile's lines and the menu's remove entry. Plain functions;
/// texts in the current language.
namespace PSMTileTexts {

/// 100, 128 or 160 points for the dashboard's tile size 0, 1 or 2.
[[nodiscard]] int stripWidth(qint64 tileSize);
[[nodiscard]] StripSize stripSize(qint64 tileSize);
/// "1 / 2 transmitters online".
[[nodiscard]] QString onlineText(const QList<PSMDevice>& devices, const QDateTime& now);
/// "RF 10 mW (Low) · Stereo", "–" for what is not reported.
[[nodiscard]] QString rfLine(const PSMChannel& channel);
/// "Remove transmitter <name> (CH1 + CH2)…".
[[nodiscard]] QString removeTitle(const QString& transmitterName);

} // namespace PSMTileTexts
