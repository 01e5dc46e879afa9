/*
 * Indexes the routing records in hashes and answers free-slot questions from them. build walks
 * devices, outputs, inputs and links in turn, and none of these loops needs the result of another.
 * The link loop fills linkRF, linkSlots and usedSlots together, and freeSlots relies on their
 * agreement.
 */
#include "zadezavu/shell/audioio/RoutingMaps.h"

#include "records/zadezavu/LinkMode.h"

#include <algorithm>

RoutingMaps RoutingMaps::build(const RoutingRecords& records)
{
    RoutingMaps maps;
    const QString micKey = QStringLiteral("micAudiolinkId");
    const QString iemKey = QStringLiteral("iemAudiolinkId");
    for (const MobileDevice& device : records.devices) {
        if (const std::optional<qint64> link = RoutingRecords::linkRef(device.json, micKey))
            maps.micDevices[*link].append(device.id);
        if (const std::optional<qint64> link = RoutingRecords::linkRef(device.json, iemKey))
            maps.iemDevices[*link].append(device.id);
    }
    for (const AudioPort& output : records.outputs) {
        if (const std::optional<qint64> link = RoutingRecords::linkRef(output.json, micKey)) {
            maps.outputLink.insert(output.id, *link);
            // Nothing is sorted here: the lists are ascending only when the records come in that
            // order.
            maps.linkOutputs[*link].append(output.id);
        }
    }
    for (const AudioPort& input : records.inputs) {
        if (const std::optional<qint64> link = RoutingRecords::linkRef(input.json, iemKey)) {
            maps.inputLink.insert(input.id, *link);
            maps.linkInputs[*link].append(input.id);
        }
    }
    const QString rfKey = QStringLiteral("rfChannelId");
    const QString modeKey = QStringLiteral("modeId");
    for (const AudioLink& link : records.links) {
        const std::optional<JSONValue> mode = link.json[modeKey];
        const qint64 slots = RoutingRecords::modeSlots(mode ? mode->intValue() : std::nullopt);
        // Entered even for a link that names no RF channel; such a link adds nothing to usedSlots.
        maps.linkSlots.insert(link.id, slots);
        const std::optional<JSONValue> rf = link.json[rfKey];
        if (const std::optional<qint64> channel = rf ? rf->intValue() : std::nullopt) {
            maps.linkRF.insert(link.id, *channel);
            // A channel seen for the first time starts at 0, so two links of 32 slots add up to
            // 64.
            maps.usedSlots[*channel] += slots;
        }
    }
    return maps;
}

qint64 RoutingMaps::freeSlots(qint64 rfChannelId, std::optional<qint64> excludingLinkId) const
{
    qint64 taken = used(rfChannelId);
    // The link's slots are given back only if it sits on this channel. The contains check keeps an
    // unknown link from matching through the default -1.
    if (excludingLinkId && linkRF.value(*excludingLinkId, -1) == rfChannelId &&
        linkRF.contains(*excludingLinkId))
        taken -= linkSlots.value(*excludingLinkId);
    // With 96 slots taken, 32 of them by the excluded link, 128 - 64 = 64 are free. An overbooked
    // channel gives 0.
    return std::clamp<qint64>(LinkMode::kSlotsPerRFChannel - taken, 0, LinkMode::kSlotsPerRFChannel);
}
