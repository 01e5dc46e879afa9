/*
 * Answers lookups over one snapshot of devices, ports and links: which record has an id, which
 * records name a link, and how many time slots a channel has left. linkRef() decides what counts
 * as a link reference, for the grouping as well as for the walks. The groups built by the two of()
 * functions are a shortcut: a query reads them while they still belong to the current list and
 * otherwise walks that list, with the same result and order.
 */
#include "zadezavu/rules/RoutingRecords.h"
#include "zadezavu/records/ResourcePaths.h"

#include "foundation/params/Params.h"
#include "records/zadezavu/LinkMode.h"

#include <QHash>
#include <algorithm>

using namespace ResourcePaths;

namespace {

template<class T> std::optional<T> byId(const QList<T>& list, qint64 id)
{
    // A linear search, so the first item wins if an id occurs twice, and the caller gets a copy.
    const auto it = std::find_if(list.cbegin(), list.cend(), [&](const T& item) { return item.id == id; });
    if (it == list.cend())
        return std::nullopt;
    return *it;
}

} // namespace

LinkDevices LinkDevices::of(const QList<MobileDevice>& devices)
{
    LinkDevices grouped;
    // Keeping the list shares its buffer rather than copying the items. sameList() relies on this:
    // while the group holds the buffer, its address cannot be reused and a change to another
    // holder's list detaches that list.
    grouped.devices = devices;
    for (const MobileDevice& d : devices) {
        if (const std::optional<qint64> link = RoutingRecords::linkRef(d.json, kMic))
            grouped.mic[*link].append(d);
        if (const std::optional<qint64> link = RoutingRecords::linkRef(d.json, kIem))
            grouped.iem[*link].append(d);
    }
    return grouped;
}

LinkPorts LinkPorts::of(const QList<AudioPort>& outputs, const QList<AudioPort>& inputs)
{
    LinkPorts grouped;
    grouped.outputList = outputs;
    grouped.inputList = inputs;
    for (const AudioPort& output : outputs)
        if (const std::optional<qint64> link = RoutingRecords::linkRef(output.json, kMic))
            grouped.outputs[*link].append(output);
    for (const AudioPort& input : inputs)
        if (const std::optional<qint64> link = RoutingRecords::linkRef(input.json, kIem))
            grouped.inputs[*link].append(input);
    // Only the inputs are sorted, because iemInputs() sorts when it walks while outputsFor() keeps
    // the list's order. Both routes must agree.
    for (QList<AudioPort>& list : grouped.inputs)
        std::stable_sort(list.begin(), list.end(),
                         [](const AudioPort& a, const AudioPort& b) { return a.id < b.id; });
    return grouped;
}

namespace {

/// The list was grouped as it is: the same shared items, not an equal copy.
template<class T> bool sameList(const QList<T>& a, const QList<T>& b)
{
    // Comparing the addresses costs the same for a list of any length. An equal list in another
    // buffer is refused, which merely leads to the slower walk.
    return a.size() == b.size() && a.constData() == b.constData();
}

} // namespace

std::optional<MobileDevice> RoutingRecords::device(qint64 mtUid) const
{
    return byId(devices, mtUid);
}

std::optional<AudioPort> RoutingRecords::input(qint64 id) const
{
    return byId(inputs, id);
}

std::optional<AudioPort> RoutingRecords::output(qint64 id) const
{
    return byId(outputs, id);
}

std::optional<AudioLink> RoutingRecords::link(qint64 id) const
{
    return byId(links, id);
}

std::optional<qint64> RoutingRecords::linkRef(const JSONValue& record, const QString& key)
{
    // Read in place: every row's plans and outputs ask this of every record.
    const JSONValue* value = record.member(key);
    const std::optional<qint64> id = value ? value->intValue() : std::nullopt;
    // A negative number means no link: 0 is a valid reference, -1 gives nothing.
    if (!id || *id < 0)
        return std::nullopt;
    return id;
}

QList<AudioPort> RoutingRecords::iemInputs(const MobileDevice& device) const
{
    QList<AudioPort> list;
    const std::optional<qint64> link = device.iemLink();
    if (!link)
        return list;
    // A link without inputs has no entry in the hash, and value() then gives an empty list, as the
    // walk would.
    if (linkPorts && sameList(linkPorts->inputList, inputs))
        return linkPorts->inputs.value(*link);
    for (const AudioPort& input : inputs) {
        // link holds a value here, so an input without a reference can never compare equal.
        if (linkRef(input.json, kIem) == link)
            list.append(input);
    }
    std::stable_sort(list.begin(), list.end(),
                     [](const AudioPort& a, const AudioPort& b) { return a.id < b.id; });
    return list;
}

QList<AudioPort> RoutingRecords::outputsFor(const MobileDevice& device) const
{
    QList<AudioPort> list;
    const std::optional<qint64> link = device.micLink();
    if (!link)
        return list;
    if (linkPorts && sameList(linkPorts->outputList, outputs))
        return linkPorts->outputs.value(*link);
    for (const AudioPort& output : outputs) {
        if (linkRef(output.json, kMic) == link)
            list.append(output);
    }
    return list;
}

QStringList RoutingRecords::otherDevicesOn(qint64 link, const QString& key, std::optional<qint64> mtUid) const
{
    QStringList names;
    // Every row's move plans ask this: read from the kept groups where they fit.
    const bool grouped =
        linkDevices && sameList(linkDevices->devices, devices) && (key == kMic || key == kIem);
    const QList<MobileDevice> on =
        grouped ? (key == kMic ? linkDevices->mic : linkDevices->iem).value(link) : devices;
    for (const MobileDevice& d : on) {
        if (mtUid && d.id == *mtUid)
            continue;
        // A grouped list already holds just the devices naming this link, so the reference is not
        // read again.
        if (grouped || linkRef(d.json, key) == link)
            names.append(d.name());
    }
    return names;
}

qint64 RoutingRecords::usedSlots(qint64 rfChannelId, std::optional<qint64> excludingLinkId) const
{
    qint64 used = 0;
    for (const AudioLink& l : links) {
        if (excludingLinkId && l.id == *excludingLinkId)
            continue;
        const std::optional<JSONValue> rf = l.json["rfChannelId"];
        // A channel that is not a whole number reads as nothing, which differs from every channel
        // id, so the link is skipped.
        if (!rf || rf->intValue() != rfChannelId)
            continue;
        const std::optional<JSONValue> mode = l.json["modeId"];
        used += modeSlots(mode ? mode->intValue() : std::nullopt);
    }
    return used;
}

qint64 RoutingRecords::freeSlots(qint64 rfChannelId, std::optional<qint64> excludingLinkId) const
{
    return slotsLeft(usedSlots(rfChannelId, excludingLinkId));
}

qint64 RoutingRecords::slotsLeft(qint64 used)
{
    // Links may take more than the channel offers; the result then stays at 0. With 128 slots, 100
    // used leaves 28 and 140 used leaves 0, not -12.
    return std::max<qint64>(0, LinkMode::kSlotsPerRFChannel - used);
}

qint64 RoutingRecords::modeSlots(std::optional<qint64> modeId)
{
    // Asked for every link of a channel by every plan and check: the slots
    // are read once (they are the same in every language).
    static const QHash<qint64, qint64> slotsById = [] {
        QHash<qint64, qint64> table;
        for (const LinkMode& mode : LinkMode::all())
            if (!table.contains(mode.id)) // the first of an id counts, as LinkMode::byId finds it
                table.insert(mode.id, mode.slots);
        return table;
    }();
    return modeId ? slotsById.value(*modeId, 0) : 0;
}

std::optional<QString> RoutingRecords::inputSource(const JSONValue& input)
{
    const std::optional<JSONValue> value = input["inputSource"];
    return value ? value->stringValue() : std::nullopt;
}

QString RoutingRecords::sourceLabel(const JSONValue& source)
{
    // The stored values are matched, not the labels: "Madi1" becomes "MADI 1".
    static const QList<Choice> choices{{QStringLiteral("Dante"), JSONValue("AoIp")},
                                       {QStringLiteral("MADI 1"), JSONValue("Madi1")},
                                       {QStringLiteral("MADI 2"), JSONValue("Madi2")}};
    return Params::choiceLabel(choices, source);
}
