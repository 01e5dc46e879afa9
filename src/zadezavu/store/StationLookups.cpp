/*
 * Finds single records and the ports belonging to a device. Single records are read by path, built
 * from the collection and an id, and wrapped in their type. Ports come from the station's prepared
 * link tables, reached through the link the device names. routingRecords() bundles the lists and
 * those tables for the routing rules, so that they can work without the station.
 */
#include "zadezavu/store/StationLookups.h"

#include "zadezavu/rules/RoutingRecords.h"
#include "zadezavu/store/StationRead.h"
#include "zadezavu/store/StoreResources.h"
#include "zadezavu/store/operations/StationPairing.h"

using namespace StoreResources;

namespace {

// Id 7 gives the collection's path followed by "/7".
QString itemPath(const QString& collection, qint64 id)
{
    return collection + u'/' + QString::number(id);
}

// The record takes its id from the caller, not from the document, so it matches the path that was
// asked for. A path that is not mirrored gives nothing.
template<typename Record>
std::optional<Record> item(const StationRead& station, const QString& collection, qint64 id)
{
    const std::optional<JSONValue> json = station.resource(itemPath(collection, id));
    return json ? std::optional<Record>(Record{id, *json}) : std::nullopt;
}

} // namespace

std::optional<MobileDevice> StationLookups::device(const StationRead& station, qint64 mtUid)
{
    return item<MobileDevice>(station, kPaired, mtUid);
}

std::optional<AudioLink> StationLookups::audioLink(const StationRead& station, qint64 linkId)
{
    return item<AudioLink>(station, kLinks, linkId);
}

std::optional<AudioPort> StationLookups::audioOutput(const StationRead& station, qint64 outputId)
{
    return item<AudioPort>(station, kOutputs, outputId);
}

std::optional<AudioPort> StationLookups::audioInput(const StationRead& station, qint64 inputId)
{
    return item<AudioPort>(station, kInputs, inputId);
}

// A device without a MIC link gets an empty list, and so does one whose link no output plays.
QList<AudioPort> StationLookups::outputs(const StationRead& station, const MobileDevice& device)
{
    const std::optional<qint64> link = device.micLink();
    return link ? station.linkPorts()->outputs.value(*link) : QList<AudioPort>();
}

QList<AudioPort> StationLookups::iemInputs(const StationRead& station, const MobileDevice& device)
{
    const std::optional<qint64> link = device.iemLink();
    return link ? station.linkPorts()->inputs.value(*link) : QList<AudioPort>();
}

// Several inputs may feed the same link; this takes the first in the table's order and relies on
// the empty check before first().
std::optional<AudioPort> StationLookups::input(const StationRead& station, const MobileDevice& device)
{
    const QList<AudioPort> list = iemInputs(station, device);
    return list.isEmpty() ? std::nullopt : std::optional<AudioPort>(list.first());
}

// A link that is not mirrored is passed along as an empty optional, so it needs no branch of its
// own here.
std::optional<LinkMode> StationLookups::linkModeOf(const StationRead& station, qint64 linkId)
{
    return LinkMode::byId(rawModeId(audioLink(station, linkId)));
}

qint64 StationLookups::usedSlots(const StationRead& station, qint64 rfChannelId)
{
    return station.usedSlots(rfChannelId);
}

RoutingRecords StationLookups::routingRecords(const StationRead& station)
{
    // The values are matched by position, so their order must follow the members of
    // RoutingRecords. Inputs and outputs have the same type, and swapping them would still
    // compile.
    RoutingRecords records{station.devices(), station.audioInputs(), station.audioOutputs(),
                           station.audioLinks(), station.rfChannels()};
    // Both tables must be attached before the records are returned:
    // StationLinks::devicesOnIEMLink() dereferences linkDevices without a check.
    records.linkDevices = station.linkDevices();
    records.linkPorts = station.linkPorts();
    return records;
}

// Takes the items of the pairable collection, not the paired devices that device() looks up.
QList<MobileDevice> StationLookups::pairable(const StationRead& station)
{
    return StationPairing::pairable(station.items(kPairable));
}
