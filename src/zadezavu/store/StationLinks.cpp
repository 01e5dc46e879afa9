/*
 * Joins records that do not point at each other but carry the same link number: outputs and
 * devices under kMic, inputs and devices under kIem. Most joins go through linkReference(), which
 * drops unusable and negative numbers before comparing; ports() compares the plain integer
 * instead. Where a rule already exists in RoutingRecords, a function fills a record set from the
 * station and asks that. Nothing is cached here, so each answer reflects the mirror at the time of
 * the call.
 */
#include "zadezavu/store/StationLinks.h"

// The lookups over the mirror that tie devices, ports and links together.

#include "foundation/settings/AppLanguage.h"
#include "zadezavu/records/PortLabel.h"
#include "zadezavu/records/ResourcePaths.h"
#include "zadezavu/rules/RoutingRecords.h"
#include "zadezavu/rules/StereoPairs.h"
#include "zadezavu/store/StationLookups.h"
#include "zadezavu/store/StationMirror.h"
#include "zadezavu/store/StationRead.h"
#include "zadezavu/store/StoreResources.h"
#include "zadezavu/store/ZadezavuStore.h"

#include <algorithm>

using namespace StoreResources;

namespace {

// Moves devices that have only an input behind those with an output: output id 3 sorts as 3, input
// id 3 as 1003. This holds while output ids stay below 1000.
constexpr qint64 kInputKeyOffset = 1000;
// Sorts devices without any port last, as long as input ids plus the offset stay below it.
constexpr qint64 kNoAudioKey = 9999;

/// The items of `list` whose `key` names the same link as `source` does.
template<class Item>
QList<Item> sameLink(const JSONValue& source, const QString& key, const QList<Item>& list)
{
    QList<Item> result;
    const std::optional<qint64> link = RoutingRecords::linkRef(source, key);
    // Needed because two empty optionals compare equal: without this return, a port with no link
    // would match every item that has none either.
    if (!link)
        return result;
    for (const Item& item : list) {
        if (RoutingRecords::linkRef(item.json, key) == link)
            result.append(item);
    }
    return result;
}

} // namespace

// ---- lookups ----------------------------------------------------------------------

namespace StationLinks {

std::optional<qint64> linkReference(const JSONValue& record, const QString& key)
{
    return RoutingRecords::linkRef(record, key);
}

std::optional<qint64> outputLink(const AudioPort& output)
{
    return StationLinks::linkReference(output.json, kMic);
}

std::optional<qint64> inputLink(const AudioPort& input)
{
    return StationLinks::linkReference(input.json, kIem);
}

// Uses the station's prepared index by link instead of walking the devices; a link no device names
// gives an empty list.
QList<MobileDevice> devicesOnIEMLink(const StationRead& station, qint64 link)
{
    return StationLookups::routingRecords(station).linkDevices->iem.value(link);
}

QList<MobileDevice> devicesOnOutput(const StationRead& station, const AudioPort& output)
{
    return sameLink(output.json, kMic, station.devices());
}

QList<MobileDevice> devicesOnInput(const StationRead& station, const AudioPort& input)
{
    return sameLink(input.json, kIem, station.devices());
}

// Lets a caller find out whether the link falls idle once this device leaves it. If devices 1 and
// 2 both name link 5, neither gets it back; if only device 1 names it, device 1 gets 5.
std::optional<qint64> releasableIEMLink(const StationRead& station, const MobileDevice& device)
{
    const std::optional<qint64> link = StationLinks::linkReference(device.json, kIem);
    if (!link)
        return std::nullopt;
    for (const MobileDevice& other : station.devices()) {
        // Devices are told apart by id, so the device's own entry in the list does not count as
        // another listener.
        if (other.id != device.id && StationLinks::linkReference(other.json, kIem) == link)
            return std::nullopt;
    }
    return link;
}

QStringList ports(const StationRead& station, qint64 linkId)
{
    // Any whole number counts here, negative ids included: the caller asks for one link.
    const auto carries = [linkId](const AudioPort& port, const QString& key) {
        const std::optional<JSONValue> member = port.json[key];
        return member && member->intValue() == linkId;
    };
    QStringList names;
    for (const AudioPort& input : station.audioInputs()) {
        // Port ids count from zero and labels from one: input id 0 becomes "Input 1".
        if (carries(input, kIem))
            names << L("Sisend ", "Input ") + QString::number(input.id + 1);
    }
    for (const AudioPort& output : station.audioOutputs()) {
        if (carries(output, kMic))
            names << outputLabel(output.id);
    }
    return names;
}

// Excluding a link treats its slots as available, which suits a check on whether that same link
// would fit with different settings.
qint64 freeSlots(const StationRead& station, qint64 rfChannelId, std::optional<qint64> excludingLinkId)
{
    RoutingRecords records;
    // Only the links are filled in, so the answer rests on them alone.
    records.links = station.audioLinks();
    return records.freeSlots(rfChannelId, excludingLinkId);
}

QString capacityText(qint64 rf, qint64 need, qint64 free)
{
    return StereoPairs::capacityText(rf, need, free);
}

std::optional<QString> shortReason(const std::optional<QString>& message)
{
    if (!message)
        return std::nullopt;
    const QString text = message->trimmed();
    if (text.isEmpty())
        return std::nullopt;
    // This marker identifies the text of a failed request, whose first line describes the request
    // and whose later lines may hold the answer. "PUT /x → HTTP 400", a line break and "Name too
    // long" shorten to "Name too long".
    if (!text.contains(QStringLiteral(" → HTTP ")))
        return text;
    const qsizetype lineBreak = text.indexOf(u'\n');
    if (lineBreak < 0)
        return text;
    const QString rest = text.mid(lineBreak + 1).trimmed();
    // A long answer, or one that starts like a JSON object or array, does not read well inside
    // another message, so the whole text is kept.
    if (!rest.isEmpty() && rest.size() <= 240 && !rest.startsWith(u'{') && !rest.startsWith(u'['))
        return rest;
    return text;
}

qint64 outputSortKey(const StationRead& station, const MobileDevice& device)
{
    RoutingRecords records;
    records.outputs = station.audioOutputs();
    records.inputs = station.audioInputs();
    // Outputs are tried first, so a device with both kinds of port sorts by its output. With
    // several ports the first one counts.
    if (const QList<AudioPort> outputs = records.outputsFor(device); !outputs.isEmpty())
        return outputs.first().id;
    if (const QList<AudioPort> inputs = records.iemInputs(device); !inputs.isEmpty())
        return inputs.first().id + kInputKeyOffset;
    return kNoAudioKey;
}

// Nothing can mean either that the link reports no mode or that its id is not a known one;
// linkModeLabel() tells the two apart.
std::optional<LinkMode> linkMode(const AudioLink& link)
{
    const std::optional<JSONValue> mode = link.json[ResourcePaths::kLinkMode];
    if (!mode)
        return std::nullopt;
    return LinkMode::byId(mode->intValue());
}

std::optional<qint64> linkRf(const AudioLink& link)
{
    const std::optional<JSONValue> rf = link.json[ResourcePaths::kLinkRf];
    return rf ? rf->intValue() : std::nullopt;
}

QString linkModeLabel(const AudioLink& link)
{
    if (const std::optional<LinkMode> mode = StationLinks::linkMode(link))
        return mode->displayName();
    // A mode id without a known name is shown as its raw value, so "?" is left for a link that
    // reports no mode at all.
    if (const std::optional<JSONValue> raw = link.json[ResourcePaths::kLinkMode])
        return raw->displayString();
    return QStringLiteral("?");
}

} // namespace StationLinks
