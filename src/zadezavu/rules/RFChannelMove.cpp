#include "zadezavu/rules/RFChannelMove.h"
#include "zadezavu/records/ResourcePaths.h"

#include "foundation/settings/AppLanguage.h"
#include "records/zadezavu/LinkMode.h"

#include <algorithm>

using namespace ResourcePaths;

namespace {

std::optional<qint64> linkModeId(const RoutingRecords& records, qint64 linkId)
{
    const std::optional<AudioLink> link = records.link(linkId);
    if (!link)
        return std::nullopt;
    const std::optional<JSONValue> mode = link->json["modeId"];
    return mode ? mode->intValue() : std::nullopt;
}

QString numbers(const QList<qint64>& ids)
{
    QStringList list;
    for (qint64 id : ids)
        list.append(QString::number(id + 1));
    return list.join(QStringLiteral(", "));
}

} // namespace

const QStringList& RFChannelMovePlan::outputInterfaceKeys()
{
    static const QStringList keys{
        QStringLiteral("aoIpEnableIfCommandIsDisabled"),  QStringLiteral("madi1EnableIfCommandIsDisabled"),
        QStringLiteral("madi2EnableIfCommandIsDisabled"), QStringLiteral("aoIpEnableIfCommandIsEnabled"),
        QStringLiteral("madi1EnableIfCommandIsEnabled"),  QStringLiteral("madi2EnableIfCommandIsEnabled"),
    };
    return keys;
}

RFChannelMovePlan RFChannelMovePlan::make(const RoutingRecords& records, qint64 mtUid, qint64 target)
{
    return make(records, mtUid, target, records.usedSlots(target, std::nullopt));
}

RFChannelMovePlan RFChannelMovePlan::make(const RoutingRecords& records, qint64 mtUid, qint64 target,
                                          qint64 usedOnTarget)
{
    RFChannelMovePlan plan;
    plan.targetRF = target;
    plan.freeSlots = RoutingRecords::slotsLeft(usedOnTarget);
    const QString n = QString::number(target + 1);

    const std::optional<MobileDevice> device = records.device(mtUid);
    if (!device) {
        plan.problem = L("Seadet ei leitud.", "Device not found.");
        return plan;
    }
    if (!records.rfChannels.isEmpty() && std::none_of(records.rfChannels.cbegin(), records.rfChannels.cend(),
                                                      [&](const RFChannel& c) { return c.id == target; })) {
        plan.problem = L("RF Channel ", "RF Channel ") + n + L(" puudub.", " does not exist.");
        return plan;
    }

    if (const std::optional<qint64> mic = device->micLink()) {
        plan.micModeId = linkModeId(records, *mic);
        for (const AudioPort& output : records.outputsFor(*device))
            plan.outputIds.append(output.id);
        std::sort(plan.outputIds.begin(), plan.outputIds.end());
        const QStringList sharing = records.otherDevicesOn(*mic, kMic, mtUid);
        if (!sharing.isEmpty()) {
            plan.problem = L("MIC link on jagatud seadmetega: ", "The MIC link is shared with: ") +
                           sharing.join(QStringLiteral(", ")) + u'.';
        }
    }
    if (const std::optional<qint64> iem = device->iemLink()) {
        plan.iemModeId = linkModeId(records, *iem);
        for (const AudioPort& input : records.iemInputs(*device))
            plan.inputIds.append(input.id);
        const QStringList listening = records.otherDevicesOn(*iem, kIem, mtUid);
        if (!listening.isEmpty()) {
            const QString labels = listening.join(QStringLiteral(", "));
            plan.problem = L(
                "IEM sisendit kuulavad samal lingil ka: " + labels +
                    ". Sisend saab olla ainult ühel RF Channelil – teisalda need koos või eemalda enne IEM.",
                "Other SEKs listen to the same IEM link: " + labels +
                    ". An input can only be on one RF Channel – move them together or remove the IEM first.");
        }
    }
    plan.neededSlots = RoutingRecords::modeSlots(plan.micModeId) + RoutingRecords::modeSlots(plan.iemModeId);
    if (!plan.problem && plan.freeSlots < plan.neededSlots) {
        const QString needed = QString::number(plan.neededSlots);
        const QString free = QString::number(plan.freeSlots);
        plan.problem =
            L("RF Channel " + n + " mahtu ei jätku: vaja " + needed + " ajapilu, vaba " + free + ".",
              "Not enough capacity on RF Channel " + n + ": needs " + needed + " time slots, " + free +
                  " free.");
    }
    return plan;
}

QString RFChannelMovePlan::summary() const
{
    QStringList lines;
    if (const std::optional<LinkMode> mode = LinkMode::byId(micModeId)) {
        QString line = QStringLiteral("MIC: ") + mode->displayName();
        if (!outputIds.isEmpty())
            line += L(" → väljund ", " → output ") + numbers(outputIds);
        lines.append(line);
    }
    if (const std::optional<LinkMode> mode = LinkMode::byId(iemModeId)) {
        QString line = QStringLiteral("IEM: ") + mode->displayName();
        if (!inputIds.isEmpty())
            line += L(" ← sisend ", " ← input ") + numbers(inputIds);
        lines.append(line);
    }
    if (lines.isEmpty())
        return L("Seadmel pole Audio Linke – muudetakse ainult RF Channel.",
                 "The device has no Audio Links – only the RF Channel is changed.");
    const QString needed = QString::number(neededSlots);
    const QString rf = QString::number(targetRF + 1);
    const QString free = QString::number(freeSlots);
    lines.append(L("Vaja " + needed + " ajapilu, RF Channel " + rf + " vaba " + free + ".",
                   "Needs " + needed + " time slots, RF Channel " + rf + " has " + free + " free."));
    return lines.join(u'\n');
}
