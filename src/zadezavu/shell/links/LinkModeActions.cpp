#include "zadezavu/shell/links/LinkModeActions.h"

#include "foundation/settings/AppLanguage.h"
#include "zadezavu/rules/RoutingRecords.h"
#include "zadezavu/shell/audioio/AudioIODefaults.h"
#include "zadezavu/store/StationLinks.h"
#include "zadezavu/store/StationLookups.h"
#include "zadezavu/store/StationNotices.h"
#include "zadezavu/store/StationPreferences.h"
#include "zadezavu/store/StationRead.h"
#include "zadezavu/store/StationWrites.h"
#include "zadezavu/store/operations/InEarRouting.h"
#include "zadezavu/store/operations/LinkRouting.h"
#include "zadezavu/store/operations/PreferenceWrites.h"

namespace LinkModeActions {

std::optional<qint64> linkId(const MobileDevice& device, bool iem)
{
    const std::optional<JSONValue> value = device.json[iem ? "iemAudiolinkId" : "micAudiolinkId"];
    const std::optional<qint64> id = value ? value->intValue() : std::nullopt;
    return id && *id >= 0 ? id : std::nullopt;
}

std::optional<LinkMode> liveMode(const StationRead& store, const MobileDevice& device, bool iem)
{
    const std::optional<qint64> id = linkId(device, iem);
    const std::optional<AudioLink> link = id ? StationLookups::audioLink(store, *id) : std::nullopt;
    return link ? StationLinks::linkMode(*link) : std::nullopt;
}

std::optional<LinkMode> plannedMode(const MobileDevice& device, bool iem)
{
    const QString serial = device.serial();
    return LinkMode::byId(iem ? StationPreferences::plannedIEMMode(serial)
                              : StationPreferences::plannedMode(serial));
}

std::optional<QString> lockReason(const StationRead& store, const MobileDevice& device, bool iem)
{
    if (linkId(device, iem))
        return StationNotices::readOnlyReason(store);
    if (!device.serial().isEmpty())
        return std::nullopt;
    return L("Seadmel pole seerianumbrit – plaani ei saa salvestada",
             "The device has no serial number – a plan can’t be stored");
}

qsizetype sharedIEMCount(const StationRead& store, const MobileDevice& device)
{
    const std::optional<qint64> own = linkId(device, true);
    if (!own)
        return 0;
    qsizetype count = 0;
    for (const MobileDevice& other : store.devices())
        if (other.id != device.id &&
            RoutingRecords::linkRef(other.json, QStringLiteral("iemAudiolinkId")) == own)
            ++count;
    return count;
}

QList<LinkMode> modes(const StationRead& store, const MobileDevice& device, bool iem)
{
    if (!iem)
        return LinkMode::micModes();
    const std::optional<LinkMode> current = liveMode(store, device, true);
    if (!current)
        return LinkMode::iemModes();
    if (sharedIEMCount(store, device) <= 0 && !StationLookups::iemInputs(store, device).isEmpty())
        return LinkMode::iemModes();
    QList<LinkMode> same;
    for (const LinkMode& mode : LinkMode::iemModes())
        if (mode.channels == current->channels)
            same.append(mode);
    return same;
}

void select(StationWrites& writes, const MobileDevice& device, bool iem, qint64 modeId)
{
    const StationRead& store = writes.read();
    const std::optional<qint64> link = linkId(device, iem);
    if (!link) {
        if (iem)
            writes.preferences().setPlannedIEMMode(modeId, device.serial());
        else
            writes.preferences().setPlannedMode(modeId, device.serial());
        return;
    }
    if (StationNotices::readOnlyReason(store))
        return;
    const std::optional<LinkMode> current = liveMode(store, device, iem);
    const std::optional<LinkMode> next = LinkMode::byId(modeId);
    if (iem && current && next && current->channels != next->channels) {
        const QList<AudioPort> inputs = StationLookups::iemInputs(store, device);
        if (inputs.isEmpty())
            return;
        // The store reports its own failures; the dot shows the mirror.
        if (next->channels == 2)
            writes.inEar().makeStereoIEM(device.id, inputs.first().id, modeId);
        else
            writes.inEar().makeMonoIEM(device.id, inputs.first().id, modeId);
        return;
    }
    writes.links().setLinkMode(*link, modeId);
}

QString compactName(const LinkMode& mode)
{
    QString name = mode.shortName();
    if (mode.isStereo() && name.endsWith(QLatin1String(" st")))
        name.chop(3);
    return name;
}

QString infoText(const LinkMode& mode, std::optional<qint64> rfChannelId)
{
    QString text = compactName(mode);
    if (mode.channels == 2)
        text += QStringLiteral(" stereo");
    text += QStringLiteral(" · ") + AudioIODefaults::latencyText(mode.latencyMs);
    if (!mode.quality().isEmpty())
        text += QStringLiteral(" · ") + mode.quality();
    text += QStringLiteral(" · ") + LinkMode::rangeName(mode.range());
    text += QStringLiteral(" · ") + AudioIODefaults::percentText(mode.slotSharePercent());
    if (rfChannelId)
        text += QStringLiteral(" RF") + QString::number(*rfChannelId + 1);
    return text;
}

QString dotTip(const StationRead& store, const MobileDevice& device, bool iem)
{
    const QString side = iem ? QStringLiteral("IEM") : QStringLiteral("MIC");
    const std::optional<LinkMode> live = liveMode(store, device, iem);
    const std::optional<LinkMode> planned = live ? std::nullopt : plannedMode(device, iem);
    QStringList lines;
    if (live)
        lines.append(side + QStringLiteral(" Audio Link Mode: ") + infoText(*live, device.rfChannel()));
    else if (planned)
        lines.append(side + L(" Audio Link puudub · plaan: ", " Audio Link missing · plan: ") +
                     infoText(*planned, device.rfChannel()));
    else
        lines.append(side +
                     L(" Audio Link puudub (režiim valimata)", " Audio Link missing (no mode chosen)"));
    if (iem && live)
        if (const qsizetype shared = sharedIEMCount(store, device); shared > 0)
            lines.append(L("Link on jagatud veel ", "The link is shared with ") + QString::number(shared) +
                         L(" SEK-iga – režiimi muutus mõjutab ka neid",
                           " more SEKs – a mode change affects them too"));
    if (const std::optional<QString> reason = lockReason(store, device, iem))
        lines.append(L("Muuta ei saa: ", "Can’t change: ") + *reason);
    else if (live)
        lines.append(L("Klõps: vali teine režiim (muudab linki kohe)",
                       "Click: choose another mode (changes the link immediately)"));
    else
        lines.append(L("Klõps: vali režiim plaaniks – seda kasutatakse lingi loomisel",
                       "Click: choose a mode as a plan – it is used when the link is created"));
    return lines.join(u'\n');
}

bool fits(const LinkMode& mode, std::optional<qint64> freeSlots, bool hasLiveMode)
{
    return !hasLiveMode || !freeSlots || *freeSlots >= mode.slots;
}

QString rowTip(const LinkMode& mode, bool fitting, std::optional<qint64> freeSlots, bool hasLiveMode)
{
    if (freeSlots && hasLiveMode && !fitting)
        return L("Ei mahu: RF Channelil on vaba ", "Does not fit: the RF Channel has ") +
               QString::number(*freeSlots) +
               L(" ajapilu, režiim vajab ", " time slots free, the mode needs ") +
               QString::number(mode.slots);
    return mode.name + (mode.channels == 2 ? QStringLiteral(" (stereo)") : QStringLiteral(" (mono)")) +
           QStringLiteral(" · ") + QString::number(mode.slots) + L(" ajapilu 128-st", " of 128 time slots");
}

QString freeSlotsText(qint64 rfChannelId, qint64 freeSlots)
{
    const QString rf = QStringLiteral("RF") + QString::number(rfChannelId + 1);
    return rf + L(": vaba ", ": ") + QString::number(freeSlots) + L(" / 128", " / 128 free");
}

std::optional<qint64> freeSlots(const StationRead& store, const MobileDevice& device, bool iem)
{
    const std::optional<qint64> rf = device.rfChannel();
    if (!rf)
        return std::nullopt;
    return StationLinks::freeSlots(store, *rf, linkId(device, iem));
}

} // namespace LinkModeActions
