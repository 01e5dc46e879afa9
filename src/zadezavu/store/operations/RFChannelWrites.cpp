/*
 * Builds the PUT requests that change one setting of an RF channel, sends them through the tab's
 * StationAccess and reduces the answer to success or its failure. The path and body helpers are
 * plain functions shared by both coroutines, and switchOn() differs from setMember() in that it
 * may also re-read the channels.
 */
#include "zadezavu/store/operations/RFChannelWrites.h"

#include "zadezavu/records/ResourcePaths.h"
#include "zadezavu/store/StationAccess.h"

namespace RFChannelWrites {

QString path(qint64 channelId)
{
    return ResourcePaths::kChannels + u'/' + QString::number(channelId);
}

JSONValue body(qint64 channelId, const QString& key, const JSONValue& value)
{
    return JSONValue::object({{QStringLiteral("rfChannelId"), JSONValue(channelId)}, {key, value}});
}

JSONValue switchOnBody(qint64 channelId)
{
    return body(channelId, QStringLiteral("rfState"), JSONValue(QStringLiteral("RfActive")));
}

QCoro::Task<StoreOutcome> setMember(StationAccess& station, qint64 channelId, QString key, JSONValue value)
{
    const StoreReply answer =
        co_await station.write(QStringLiteral("PUT"), path(channelId), body(channelId, key, value));
    if (!answer)
        co_return std::unexpected(answer.error());
    co_return {};
}

QCoro::Task<StoreOutcome> switchOn(StationAccess& station, qint64 channelId)
{
    const StoreAlive alive = station.lifetime();
    const StoreReply answer =
        co_await station.write(QStringLiteral("PUT"), path(channelId), switchOnBody(channelId));
    // station is a reference and is not touched once the store is gone, hence alive comes first in
    // the test. The answer is a local, so its failure can still be returned after the re-read.
    if (alive && !station.liveUpdates())
        co_await station.refresh(ResourcePaths::kChannels);
    if (!answer)
        co_return std::unexpected(answer.error());
    co_return {};
}

} // namespace RFChannelWrites
