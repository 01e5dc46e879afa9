/*
 * Compares the planned channels of the session with what the linked devices report, and moves
 * values in either direction. diffs() yields one entry per differing field; send() writes the
 * planned side of such entries through the family roles, while adopt() hands the live side to
 * SessionManager. processBindIntents() joins the three: once a device with a recorded intent
 * reports a frequency, it picks that device's entries, runs one direction and drops the intent.
 * The SyncDiff members turn an entry into an id and into texts for display.
 */
#include "foundation/families/OtherSystems.h"
#include "foundation/families/SystemAccess.h"
#include "foundation/kit/ToastCenter.h"
#include "foundation/settings/AppLanguage.h"
#include "links/family/FamilyRegistry.h"
#include "session/SessionManager.h"
#include "session/SessionSync.h"

// ---- SyncDiff --------------------------------------------------------------------------------

QString SyncDiff::fieldRaw(Field field)
{
    return field == Field::name ? QStringLiteral("name") : QStringLiteral("frequency");
}

QString SyncDiff::id() const
{
    // The last part is the untranslated word from fieldRaw(), so the id stays the same when the
    // app language changes.
    return system.rawValue() + QLatin1Char('|') + channelKey + QLatin1Char('|') + fieldRaw(field);
}

QString SyncDiff::fieldLabel() const
{
    return field == Field::name ? L("Nimi", "Name") : L("Sagedus", "Frequency");
}

namespace {

QString diffValueText(SyncDiff::Field field, const std::optional<QString>& name,
                      const std::optional<qint64>& kHz)
{
    if (field == SyncDiff::Field::name)
        return name.value_or(QString());
    if (!kHz)
        return QStringLiteral("–");
    // Three decimals keep every whole kHz: 470200 becomes 470200 / 1000.0 and reads "470.200 MHz".
    return QString::asprintf("%.3f MHz", double(*kHz) / 1000.0);
}

// send() uses this only to learn whether the link still lists the channel before it writes to it.
std::optional<FamilyChannel> diffLinkChannel(const FamilyDevicesRole& devices, const QString& key)
{
    for (const FamilyDevice& device : devices.familyDevices()) {
        for (const FamilyChannel& channel : device.channels) {
            if (channel.id == key)
                return channel;
        }
    }
    return std::nullopt;
}

/// "<family>|<device id>" split at its first bar, empty pieces left out;
/// nothing unless exactly a family and an id remain.
std::optional<std::pair<OtherSystemKind, QString>> diffIntentParts(const QString& key)
{
    // Bars before the family and right after it are skipped, but bars inside the id stay:
    // "|fam|a|b" gives from 1, bar 4 and rest 5, so family "fam" and id "a|b".
    qsizetype from = 0;
    while (from < key.size() && key.at(from) == QLatin1Char('|'))
        ++from;
    const qsizetype bar = key.indexOf(QLatin1Char('|'), from);
    if (bar < 0)
        return std::nullopt;
    qsizetype rest = bar + 1;
    while (rest < key.size() && key.at(rest) == QLatin1Char('|'))
        ++rest;
    // "fam|" ends here: rest is 4, the size of the key, so there is no device id.
    if (rest >= key.size())
        return std::nullopt;
    const std::optional<OtherSystemKind> kind =
        OtherSystemKind::fromRaw(QStringView(key).mid(from, bar - from));
    if (!kind)
        return std::nullopt;
    return std::pair{*kind, key.mid(rest)};
}

} // namespace

QString SyncDiff::plannedText() const
{
    return diffValueText(field, plannedName, plannedKHz);
}

QString SyncDiff::liveText() const
{
    return diffValueText(field, liveName, liveKHz);
}

// ---- differences, send, adopt ----------------------------------------------------------------

namespace SessionSync {

QList<SyncDiff> diffs()
{
    QList<SyncDiff> out;
    const OtherSystems& switches = OtherSystems::shared();
    for (const OtherSystemKind kind : systems()) {
        if (!switches.isEnabled(kind))
            continue;
        for (const SessionDevice& device : SessionManager::shared().planned().value(kind.rawValue())) {
            // A device without a live list cannot be compared, so it gives no entries at all
            // instead of one for each planned value.
            const std::optional<QList<LiveChannel>> live = liveChannels(kind, device.id);
            if (!live)
                continue;
            const QString name = deviceName(kind, device.id);
            for (const SessionChannel& planned : device.channels) {
                // Channels are paired by key, not by position; a planned channel with no live
                // counterpart is passed over.
                const auto counterpart = std::ranges::find_if(
                    *live, [&planned](const LiveChannel& c) { return c.key == planned.key; });
                if (counterpart == live->cend())
                    continue;
                // The part both kinds of entry share. Field and values are set on copies, so a
                // name entry never carries a frequency; send() relies on this, as it writes
                // whichever planned values are set.
                SyncDiff diff{kind, device.id, name, planned.key, counterpart->label};
                // An empty planned name means that no name is planned, so a live name alone is no
                // difference.
                if (!planned.name.isEmpty() && planned.name != counterpart->name) {
                    SyncDiff nameDiff = diff;
                    nameDiff.field = SyncDiff::Field::name;
                    nameDiff.plannedName = planned.name;
                    nameDiff.liveName = counterpart->name;
                    out.append(nameDiff);
                }
                // Optionals are compared here: a planned 600000 against a channel that reports no
                // frequency counts as a difference and leaves liveKHz empty.
                if (planned.frequencyKHz && planned.frequencyKHz != counterpart->kHz) {
                    SyncDiff kHzDiff = diff;
                    kHzDiff.field = SyncDiff::Field::frequency;
                    kHzDiff.plannedKHz = planned.frequencyKHz;
                    kHzDiff.liveKHz = counterpart->kHz;
                    out.append(kHzDiff);
                }
            }
        }
    }
    return out;
}

QList<OtherSystemKind> send(const QList<SyncDiff>& differences)
{
    QSet<OtherSystemKind> leftOut;
    for (const SyncDiff& diff : differences) {
        if (OtherSystems::shared().access(diff.system) != SystemAccess::online) {
            leftOut.insert(diff.system);
            continue;
        }
        const FamilyRegistry& families = FamilyRegistry::shared();
        FamilyPlanningRole* link = families.role<FamilyPlanningRole>(diff.system);
        const FamilyDevicesRole* devices = families.role<FamilyDevicesRole>(diff.system);
        // Entries dropped here do not show in the result, which names only families left out
        // because their access is not online.
        if (!link || !devices || !diffLinkChannel(*devices, diff.channelKey))
            continue;
        if (diff.plannedName)
            link->writeChannelName(diff.channelKey, *diff.plannedName);
        if (diff.plannedKHz)
            link->writeChannelFrequency(diff.channelKey, *diff.plannedKHz);
    }
    QList<OtherSystemKind> out;
    // Walks systems() instead of the set, because a QSet has no defined order.
    for (const OtherSystemKind kind : systems()) {
        if (leftOut.contains(kind))
            out.append(kind);
    }
    return out;
}

void adopt(const QList<SyncDiff>& differences)
{
    SessionManager& sessions = SessionManager::shared();
    for (const SyncDiff& diff : differences) {
        // The field an entry is not about goes in as nullopt, so each call concerns one value of
        // the channel.
        if (diff.field == SyncDiff::Field::name)
            sessions.adoptLive(diff.system, diff.deviceId, diff.channelKey, diff.liveName.value_or(QString()),
                               std::nullopt);
        else
            sessions.adoptLive(diff.system, diff.deviceId, diff.channelKey, std::nullopt, diff.liveKHz);
    }
}

void processBindIntents()
{
    SessionManager& sessions = SessionManager::shared();
    // Held as a separate hash, because removeBindIntent() is called while the loop still runs over
    // it.
    const QHash<QString, SessionManager::BindIntent> intents = sessions.bindIntents();
    for (auto it = intents.cbegin(); it != intents.cend(); ++it) {
        const auto parts = diffIntentParts(it.key());
        if (!parts)
            continue;
        const auto& [kind, deviceId] = *parts;
        const std::optional<QList<LiveChannel>> live = liveChannels(kind, deviceId);
        // Until the device is listed and at least one channel has a frequency, the intent stays
        // for a later call. Acting sooner would compare the plan with values that have not
        // arrived.
        if (!live || std::ranges::none_of(*live, [](const LiveChannel& c) { return c.kHz.has_value(); }))
            continue;
        QList<SyncDiff> mine;
        // Computed anew for each intent, since an adopt() earlier in the loop may have changed the
        // plan.
        for (const SyncDiff& diff : diffs()) {
            if (diff.system == kind && diff.deviceId == deviceId)
                mine.append(diff);
        }
        if (it.value() == SessionManager::BindIntent::adopt) {
            adopt(mine);
        } else if (!send(mine).isEmpty()) {
            // All entries belong to one family, so a non-empty result means it was not online. The
            // intent is still removed below, which is why the toast points to the sync window.
            ToastCenter::shared().show(
                kind.title() + L(": sidutud – saatmiseks lülita Muutmine ja vaata sünkroniseerimise akent",
                                 ": bound – switch to Online and see the sync window to send"));
        }
        sessions.removeBindIntent(it.key());
    }
}

} // namespace SessionSync
