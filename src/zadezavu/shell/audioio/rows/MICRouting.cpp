/*
 * Turns one snapshot of a station's routing into the looks, tooltips and refusals of the MIC rows.
 * MICRoutingState::of() reads the store and hands over to make(), which adds the look-up maps; the
 * functions in MICRouting take that state and do not read the station store again. deviceCell()
 * and interfaceCell() sit on top: they compare the output's link with the device's own, collect
 * the reasons against a click and pick the style. modeFor() feeds both the capacity check and the
 * tooltip, so the two speak of the same link mode. Its planned mode comes from the preferences,
 * not from the snapshot.
 */
#include "zadezavu/shell/audioio/rows/MICRouting.h"

#include "foundation/settings/AppLanguage.h"
#include "records/zadezavu/LinkMode.h"
#include "zadezavu/rules/RoutingRecords.h"
#include "zadezavu/store/NetworkPorts.h"
#include "zadezavu/store/StationLinks.h"
#include "zadezavu/store/StationLookups.h"
#include "zadezavu/store/StationNotices.h"
#include "zadezavu/store/StationPreferences.h"

#include <algorithm>

namespace {

const QString& micLinkKey()
{
    static const QString key = QStringLiteral("micAudiolinkId");
    return key;
}

// Output ids count from 0 and people count from 1: id 4 is shown as "5".
QString outputNumber(qint64 outputId)
{
    return QString::number(outputId + 1);
}

} // namespace

MICRoutingState MICRoutingState::make(RoutingRecords records, std::optional<QString> readOnly,
                                      qint64 defaultMode, std::array<bool, 3> present)
{
    MICRoutingState state;
    // The maps have to be built before the next line, which moves the records away and leaves the
    // parameter without its content.
    state.maps = RoutingMaps::build(records);
    state.records = std::move(records);
    state.readOnly = std::move(readOnly);
    state.defaultMode = defaultMode;
    state.present = present;
    return state;
}

// The flags in present follow the order of interfaces(), since interfaceCell() uses one index for
// both.
MICRoutingState MICRoutingState::of(const StationRead& store, qint64 defaultMode)
{
    std::array<bool, 3> present{};
    for (int i = 0; i < 3; ++i)
        present[size_t(i)] =
            NetworkPorts::interfacePresent(store, MICRouting::interfaces()[size_t(i)].source);
    return make(StationLookups::routingRecords(store), StationNotices::readOnlyReason(store), defaultMode,
                present);
}

std::optional<qint64> MICRoutingState::outputLink(qint64 outputId) const
{
    // One look-up in the prepared map, so asking for every cell of the matrix does not walk the
    // records.
    const auto it = maps.outputLink.constFind(outputId);
    return it == maps.outputLink.cend() ? std::nullopt : std::optional<qint64>(*it);
}

bool MICRoutingState::outputExists(qint64 outputId) const
{
    return std::any_of(records.outputs.cbegin(), records.outputs.cend(),
                       [outputId](const AudioPort& o) { return o.id == outputId; });
}

namespace MICRouting {

// The order is a contract: of() fills present by these positions and interfaceCell() receives them
// as its index. Reordering the rows moves their card flags along, but callers passing a fixed
// index would get another row.
const std::array<InterfaceRow, 3>& interfaces()
{
    static const std::array<InterfaceRow, 3> rows{
        InterfaceRow{QStringLiteral("aoIpEnableIfCommandIsDisabled"), QStringLiteral("Dante"),
                     QStringLiteral("AoIp")},
        InterfaceRow{QStringLiteral("madi1EnableIfCommandIsDisabled"), QStringLiteral("MADI 1"),
                     QStringLiteral("Madi1")},
        InterfaceRow{QStringLiteral("madi2EnableIfCommandIsDisabled"), QStringLiteral("MADI 2"),
                     QStringLiteral("Madi2")}};
    return rows;
}

qint64 modeFor(const MICRoutingState& state, const MobileDevice& device)
{
    // A link whose record is not listed, or whose modeId is no integer, does not end the search;
    // the plan and then the default are tried. A modeId that is an integer is returned even when
    // the mode table does not know it.
    if (const std::optional<qint64> link = device.micLink()) {
        if (const std::optional<AudioLink> record = state.records.link(*link)) {
            const std::optional<JSONValue> mode = record->json[QStringLiteral("modeId")];
            if (const std::optional<qint64> id = mode ? mode->intValue() : std::nullopt)
                return *id;
        }
    }
    const std::optional<LinkMode> planned = LinkMode::byId(StationPreferences::plannedMode(device.serial()));
    // The plan is stored per serial and may name a mode that is no MIC mode or takes no slots.
    // Such a plan is passed over and the page's default is used.
    if (planned && planned->mic && planned->slots > 0)
        return planned->id;
    return state.defaultMode;
}

qint64 slotsFor(const MICRoutingState& state, const MobileDevice& device)
{
    const std::optional<LinkMode> mode = LinkMode::byId(modeFor(state, device));
    return mode ? mode->slots : 0;
}

// Checks run from the widest reason to the narrowest: a read-only station blocks routed cells too,
// then a missing RF channel, then missing capacity. With a mode of 2 slots and 1 free slot on the
// channel the capacity text is returned; with 2 free the result is empty.
std::optional<QString> blockedReason(const MICRoutingState& state, const MobileDevice& device, bool routed)
{
    if (state.readOnly)
        return state.readOnly;
    // A device that already has a MIC link holds its slots, so neither the channel nor the
    // capacity is checked for it.
    if (routed || device.micLink())
        return std::nullopt;
    const std::optional<qint64> rf = device.rfChannel();
    if (!rf)
        return device.name() + L(": RF Channel puudub", ": no RF Channel");
    const std::optional<LinkMode> mode = LinkMode::byId(modeFor(state, device));
    // Without a table entry the number of slots is unknown, so no capacity reason can be given.
    if (!mode)
        return std::nullopt;
    const qint64 free = state.maps.freeSlots(*rf);
    if (free < mode->slots)
        return StationLinks::capacityText(*rf, mode->slots, free);
    return std::nullopt;
}

std::optional<QString> occupiedReason(const MICRoutingState& state, const MobileDevice& device,
                                      qint64 outputId, std::optional<qint64> link, bool routed)
{
    Q_UNUSED(device);
    if (!link || routed)
        return std::nullopt;
    // One link can belong to several devices, and each one still listed is named. When none is
    // found the text speaks of another link instead of showing an empty name.
    QStringList names;
    for (const qint64 id : state.maps.micDevices.value(*link))
        if (const std::optional<MobileDevice> owner = state.records.device(id))
            names << owner->name();
    const QString who = names.isEmpty() ? L("teise lingi", "another link") : names.join(QStringLiteral(", "));
    return L("Väljund " + outputNumber(outputId) + " on " + who +
                 " käes – eemalda see enne sealt (klõps tema "
                 "täpil).",
             "Output " + outputNumber(outputId) + " is used by " + who +
                 " – remove it there first (click its dot).");
}

QString micHelp(const MICRoutingState& state, const MobileDevice& device, qint64 outputId, bool routed)
{
    const QString name = device.name();
    const QString n = outputNumber(outputId);
    if (routed)
        return L("Klõps: eemalda ühendus " + name + " → väljund " + n,
                 "Click: remove the connection " + name + " → output " + n);
    // For a mode outside the table the name stays empty and the tooltip ends in "()".
    const std::optional<LinkMode> mode = LinkMode::byId(modeFor(state, device));
    const QString modeName = mode ? mode->name : QString();
    return L("Klõps: " + name + " → väljund " + n + " (" + modeName + ")",
             "Click: " + name + " → output " + n + " (" + modeName + ")");
}

QString interfaceHelp(qint64 outputId, const QString& label, bool on, bool hasLink)
{
    const QString n = outputNumber(outputId);
    if (on && !hasLink)
        return L("Väljund " + n + " → " + label +
                     " on sees, kuid väljundile pole MIC-i suunatud. Klõps: lülita välja.",
                 "Output " + n + " → " + label +
                     " is on, but no MIC is routed to the output. Click: turn off.");
    if (on)
        return L("Väljund " + n + " → " + label + " on sees. Klõps: lülita välja.",
                 "Output " + n + " → " + label + " is on. Click: turn off.");
    return L("Klõps: väljund " + n + " → " + label, "Click: output " + n + " → " + label);
}

// Combines two independent reasons. Say output 4 carries link 7 and the device has link 9: the
// cell is not routed, it is blocked by the owner of link 7, and yet it can start a drag as long as
// blockedReason() has nothing against the device itself.
DeviceCell deviceCell(const MICRoutingState& state, const MobileDevice& device, const AudioPort& output,
                      const std::optional<MICChainMap>& chain)
{
    DeviceCell cell;
    const std::optional<qint64> link = state.outputLink(output.id);
    const std::optional<qint64> own = device.micLink();
    // Both links must exist; an unlinked device on an unused output would otherwise compare equal.
    cell.routed = link && own && *link == *own;
    const std::optional<QString> occupied = occupiedReason(state, device, output.id, link, cell.routed);
    const std::optional<QString> ownBlock = blockedReason(state, device, cell.routed);
    // The occupied text wins because it tells which connection to remove first.
    cell.blocked = occupied ? occupied : ownBlock;
    // The default -1 stands for a device outside the chain, and contains() keeps it from matching
    // an output with that id.
    const bool inChain = chain && chain->value(device.id, -1) == output.id && chain->contains(device.id);
    if (cell.routed)
        cell.style = MatrixCell::Style::dot;
    else if (inChain)
        cell.style = link ? MatrixCell::Style::replaceDot : MatrixCell::Style::faintDot;
    // A drag may pass an output another link holds, which a click may not take.
    cell.canDrag = !cell.routed && (!cell.blocked || (occupied && !blockedReason(state, device, false)));
    cell.help = micHelp(state, device, output.id, cell.routed);
    return cell;
}

InterfaceCell interfaceCell(const MICRoutingState& state, const AudioPort& output, int index)
{
    const InterfaceRow& row = interfaces()[size_t(index)];
    InterfaceCell cell;
    const std::optional<JSONValue> value = output.json[row.key];
    // A missing member, or one that is no text, counts as off, as does any text other than exactly
    // "On".
    cell.on = value && value->stringValue() == QLatin1String("On");
    const bool hasMic = RoutingRecords::linkRef(output.json, micLinkKey()).has_value();
    if (cell.on)
        cell.style = hasMic ? MatrixCell::Style::dot : MatrixCell::Style::faintDot;
    // A missing card blocks only switching on. A cell that is already on can still be switched
    // off, unless the station is read-only.
    if (state.readOnly)
        cell.blocked = state.readOnly;
    else if (!cell.on && !state.present[size_t(index)])
        cell.blocked = L(row.label + " kaarti pole", "No " + row.label + " card");
    cell.help = interfaceHelp(output.id, row.label, cell.on, hasMic);
    return cell;
}

} // namespace MICRouting
