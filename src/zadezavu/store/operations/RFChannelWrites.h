#pragma once

#include "foundation/data/JSONValue.h"
#include "zadezavu/store/StoreOutcome.h"

#include <QCoroTask>
#include <QString>

class StationAccess;

/// Writes of one RF channel's settings: one member at a time, as the RF
/// configuration page, its licence fixes and the pairing checks send them.
namespace RFChannelWrites {

/// "/api/rf/channels/" + the channel id (counted from 0).
[[nodiscard]] QString path(qint64 channelId);
/// The body of a write of one member: {"rfChannelId": id, key: value}.
[[nodiscard]] JSONValue body(qint64 channelId, const QString& key, const JSONValue& value);
/// The body that switches a channel on: {"rfChannelId": id, "rfState": "RfActive"}.
[[nodiscard]] JSONValue switchOnBody(qint64 channelId);
/// PUTs one member of the channel; a refusal is the caller's failure and is
/// shown in lastError.
QCoro::Task<StoreOutcome> setMember(StationAccess& station, qint64 channelId, QString key, JSONValue value);
/// Switches the channel to Active ("rfState": "RfActive"). While live updates
/// are off the channels are read again afterwards, whatever the answer, so
/// the mirror shows the state the station kept.
QCoro::Task<StoreOutcome> switchOn(StationAccess& station, qint64 channelId);

} // namespace RFChannelWrites
