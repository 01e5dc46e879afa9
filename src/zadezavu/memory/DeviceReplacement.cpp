#include "zadezavu/memory/DeviceReplacement.h"

#include "devices/DeviceGroupSections.h"
#include "devices/DeviceGroupStore.h"
#include "foundation/settings/AppLanguage.h"
#include "zadezavu/memory/DeviceRestore.h"
#include "zadezavu/records/ResourcePaths.h"
#include "zadezavu/store/StationPreferences.h"
#include "zadezavu/store/StationRead.h"
#include "zadezavu/store/StationWrites.h"

#include <QPointer>
#include <algorithm>

// Named, not anonymous: a coroutine frame holds these.
namespace DeviceReplacementDetail {

const QString kMic = QStringLiteral("micAudiolinkId");
const QString kIEM = QStringLiteral("iemAudiolinkId");

JSONValue::Object linkField(const QString& key, qint64 link)
{
    JSONValue::Object fields;
    fields.insert(key, JSONValue(link));
    return fields;
}

QString serialOf(const MobileDevice& device)
{
    const std::optional<JSONValue> serial = device.json[QStringLiteral("serial")];
    return serial ? serial->stringValue().value_or(QString()) : QString();
}

/// The old device's name and remembered settings, as far as they are set.
JSONValue::Object carriedValues(const MobileDevice& old)
{
    JSONValue::Object values;
    const std::optional<JSONValue::Object> record = old.json.objectValue();
    if (!record)
        return values;
    for (const QString& key : DeviceRestore::settingKeys()) {
        if (record->contains(key) && !record->value(key).isNull())
            values.insert(key, record->value(key));
    }
    const QString name = record->value(QStringLiteral("name")).stringValue().value_or(QString());
    if (!name.isEmpty())
        values.insert(QStringLiteral("name"), JSONValue(name));
    return values;
}

/// The order with the new device placed right before the old one (or where
/// the old one stood, when it is gone).
QList<qint64> orderWithNewBeforeOld(const QList<MobileDevice>& devices, qint64 oldId, qint64 newId,
                                    qsizetype oldPosition)
{
    QList<qint64> ids;
    for (const MobileDevice& device : devices) {
        if (device.id != newId)
            ids.append(device.id);
    }
    const qsizetype at = ids.indexOf(oldId);
    ids.insert(at >= 0 ? at : std::min(oldPosition, ids.size()), newId);
    return ids;
}

QString devicePath(qint64 mtUid)
{
    return ResourcePaths::kPaired + u'/' + QString::number(mtUid);
}

QString withDetail(const QString& note, const std::optional<QString>& detail)
{
    return detail && !detail->isEmpty() ? note + QStringLiteral(" (") + *detail + u')' : note;
}

/// What is read again at the end while the station sends no live updates.
QStringList finalPaths()
{
    return {ResourcePaths::kPaired, ResourcePaths::kOutputs, ResourcePaths::kInputs};
}

ReplaceOutcome refused(StationWrites& writes, const QString& text)
{
    writes.setLastError(text);
    return ReplaceOutcome{{}, text, false, false};
}

} // namespace DeviceReplacementDetail

namespace DeviceReplacement {

QCoro::Task<ReplaceOutcome> replace(StationWrites& writes, qint64 oldMtUid, qint64 newMtUid, bool unpairOld)
{
    using namespace DeviceReplacementDetail;
    StationRead& store = writes.read();
    if (const std::optional<QString> reason = store.readOnlyReason())
        co_return refused(writes, L("Muutmine on lukus: ", "Editing is locked: ") + *reason);
    const std::optional<MobileDevice> oldAtStart = store.device(oldMtUid);
    std::optional<MobileDevice> fresh = store.device(newMtUid);
    if (oldMtUid == newMtUid || !oldAtStart || !fresh)
        co_return refused(writes, L("Asendamiseks vali kaks erinevat seotud seadet.",
                                    "Choose two different paired devices to replace."));

    const QPointer<StationRead> alive(&store);
    const MobileDevice old = *oldAtStart;
    MobileDevice target = *fresh;
    const std::optional<qint64> oldMic = old.micLink();
    const std::optional<qint64> oldIEM = old.iemLink();
    const QString groupsKey = store.groupsKey();
    const std::optional<DeviceGroup> oldGroup =
        DeviceGroupStore::shared().group(groupMemberKey(old), groupsKey);
    std::optional<qsizetype> oldPosition;
    {
        const QList<MobileDevice> listed = store.devices();
        const auto at = std::find_if(listed.cbegin(), listed.cend(),
                                     [oldMtUid](const MobileDevice& d) { return d.id == oldMtUid; });
        if (at != listed.cend())
            oldPosition = at - listed.cbegin();
    }
    const std::optional<qint64> plannedMic = StationPreferences::plannedMode(serialOf(old));
    const std::optional<qint64> plannedIEM = StationPreferences::plannedIEMMode(serialOf(old));
    ReplaceOutcome outcome;
    outcome.ran = true;
    bool micHandedOver = !oldMic;

    const auto reread = [&]() -> QCoro::Task<bool> {
        co_await store.refresh(devicePath(newMtUid));
        if (!alive)
            co_return false;
        if (const std::optional<MobileDevice> now = store.device(newMtUid))
            target = *now;
        co_return true;
    };

    // The new device starts free of links of its own.
    if (target.micLink() || target.iemLink()) {
        co_await writes.releaseDeviceLinks(target);
        if (!alive || !co_await reread())
            co_return outcome;
    }

    const JSONValue::Object values = DeviceRestore::applicable(carriedValues(old), target);
    const QStringList failedKeys = co_await DeviceRestore::write(values, target, writes);
    if (!alive)
        co_return outcome;
    if (!failedKeys.isEmpty())
        outcome.notes.append(L("seaded ei rakendunud: ", "settings not applied: ") +
                             failedKeys.join(QStringLiteral(", ")));
    if (!co_await reread())
        co_return outcome;

    // MIC: off the old device first, then onto the new one (and back when
    // the new one refuses it).
    if (oldMic) {
        bool offOld = true;
        if (const std::optional<MobileDevice> now = store.device(oldMtUid))
            offOld = bool(co_await writes.setDevice(*now, linkField(kMic, -1)));
        if (!alive)
            co_return outcome;
        const StationWrites::Outcome given = co_await writes.setDevice(target, linkField(kMic, *oldMic));
        if (!alive)
            co_return outcome;
        if (given) {
            micHandedOver = true;
            if (!offOld)
                outcome.notes.append(
                    L("MIC link on ka vanal seadmel alles", "the MIC link is still on the old device too"));
        } else {
            const std::optional<QString> error =
                given.error().text.isEmpty() ? store.lastError() : std::optional(given.error().text);
            bool back = true;
            const std::optional<MobileDevice> now = store.device(oldMtUid);
            if (now && offOld)
                back = bool(co_await writes.setDevice(*now, linkField(kMic, *oldMic)));
            if (!alive)
                co_return outcome;
            outcome.notes.append(
                withDetail(L("MIC linki ei saanud üle kanda", "could not hand over the MIC link"), error));
            if (!back)
                outcome.notes.append(
                    L("MIC link pole kummalgi seadmel", "the MIC link is on neither device"));
            micHandedOver = false;
        }
    }

    // IEM: onto the new device first, then off the old one.
    if (oldIEM) {
        if (target.type() != u"SEK") {
            outcome.notes.append(L("IEM jäi vanale seadmele (SKM ei saa IEM-i)",
                                   "IEM stayed on the old device (an SKM cannot take IEM)"));
        } else if (co_await writes.setDevice(target, linkField(kIEM, *oldIEM))) {
            if (!alive)
                co_return outcome;
            bool offOld = true;
            if (const std::optional<MobileDevice> now = store.device(oldMtUid))
                offOld = bool(co_await writes.setDevice(*now, linkField(kIEM, -1)));
            if (!alive)
                co_return outcome;
            if (!offOld)
                outcome.notes.append(
                    L("IEM link on ka vanal seadmel alles", "the IEM link is still on the old device too"));
        } else {
            if (!alive)
                co_return outcome;
            outcome.notes.append(L("IEM linki ei saanud üle kanda", "could not hand over the IEM link"));
        }
    }

    if (oldGroup) {
        DeviceGroupStore& groups = DeviceGroupStore::shared();
        groups.add(QStringList(groupMemberKey(target)), oldGroup->id, groupsKey);
        if (unpairOld)
            groups.remove(QStringList(groupMemberKey(old)), groupsKey);
    }
    if (oldPosition)
        writes.setDeviceOrder(orderWithNewBeforeOld(store.devices(), oldMtUid, newMtUid, *oldPosition));
    if (plannedMic)
        writes.setPlannedMode(plannedMic, serialOf(target));
    if (plannedIEM)
        writes.setPlannedIEMMode(plannedIEM, serialOf(target));

    if (unpairOld) {
        co_await store.refresh(ResourcePaths::kPaired);
        if (!alive)
            co_return outcome;
        bool unpair = !oldMic;
        if (oldMic) {
            const std::optional<MobileDevice> now = store.device(oldMtUid);
            unpair = micHandedOver && (!now || !now->micLink() || *now->micLink() != *oldMic);
        }
        if (!unpair) {
            outcome.notes.append(L("vana seadme sidumist ei eemaldatud, sest MIC link on veel selle küljes",
                                   "the old device was not unpaired because the MIC link is still on it"));
        } else if (store.device(oldMtUid)) {
            const StationWrites::Outcome unpaired = co_await writes.unpair(oldMtUid);
            if (!alive)
                co_return outcome;
            if (!unpaired)
                outcome.notes.append(
                    L("vana seadme sidumist ei saanud eemaldada", "the old device could not be unpaired"));
        }
    }

    if (!store.liveUpdates()) {
        for (const QString& path : finalPaths()) {
            co_await store.refresh(path);
            if (!alive)
                co_return outcome;
        }
    }

    outcome.finished = true;
    if (!outcome.notes.isEmpty()) {
        outcome.text = L("Asendamine: ", "Replacement: ") + outcome.notes.join(QStringLiteral("; "));
        writes.setLastError(outcome.text);
    }
    co_return outcome;
}

} // namespace DeviceReplacement
