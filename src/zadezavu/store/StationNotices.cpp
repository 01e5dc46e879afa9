/*
 * Derives the texts and lists a view shows about writing to the station. The read-only reason is
 * worked out anew on each call from the gate, the usage mark and the mirrored resources, while the
 * last error and the log are read straight from the gate. Nothing is cached here, so a caller that
 * wants to know when the reason moves has to compare it itself.
 */
#include "zadezavu/store/StationNotices.h"

#include "foundation/settings/AppLanguage.h"
#include "zadezavu/records/ResourcePaths.h"
#include "zadezavu/store/StationChanges.h"
#include "zadezavu/store/StationRead.h"
#include "zadezavu/store/StoreNotices.h"
#include "zadezavu/store/UsageMark.h"
#include "zadezavu/store/WriteGate.h"

// The first reason that applies is the only one told, so the order of the tests is their priority:
// with the user's lock set, a running firmware update goes unmentioned.
std::optional<QString> StationNotices::readOnlyReason(const StationRead& station)
{
    const StoreNotices& s = station.notices();
    // What holds writes back is the shared station's: its users, its state.
    if (!s.sharedStation())
        return std::nullopt;
    if (s.gate().userLock())
        return L("Lukustatud ainult vaatamiseks (sinu lukk)", "Locked to view-only (your lock)");
    if (const std::optional<QString> name = s.mark().otherUser(station.resource(ResourcePaths::kUsagemark));
        name && !s.mark().overrideUsagemark())
        return L("Baasjaama juhib praegu ", "The base station is currently controlled by ") + *name;
    // A resource not yet read, or a state that is not text, holds nothing back; only a text other
    // than "Normal" does.
    if (const std::optional<JSONValue> device = station.resource(QStringLiteral("/api/device/state"))) {
        const std::optional<JSONValue> state = (*device)["state"];
        if (const std::optional<QString> text = state ? state->stringValue() : std::nullopt;
            text && *text != QLatin1String("Normal"))
            return L("Baasjaam pole töövalmis (", "Base station is not ready (") + *text + u')';
    }
    if (const std::optional<JSONValue> firmware =
            station.resource(QStringLiteral("/api/firmware/update/state"))) {
        const std::optional<JSONValue> state = (*firmware)["state"];
        if (const std::optional<QString> text = state ? state->stringValue() : std::nullopt;
            text && *text != QLatin1String("Idle"))
            return L("Püsivara uuendus käib", "Firmware update in progress");
    }
    // Asked last, so that a reason read from the station's state is preferred to the bare refusal.
    if (s.forbiddenSeen)
        return L("Baasjaam keelas muutmise (HTTP 403)", "The base station denied changes (HTTP 403)");
    return std::nullopt;
}

std::optional<QString> StationNotices::lastError(const StationRead& station)
{
    return station.notices().gate().lastError();
}

const QList<LogEntry>& StationNotices::log(const StationRead& station)
{
    return station.notices().gate().log();
}

bool StationNotices::liveUpdates(const StationRead& station)
{
    return station.notices().liveUpdates();
}

// Built on the first call and kept for the whole run, so the reference stays valid.
const QList<StationFact>& StationNotices::statusFacts()
{
    static const QList<StationFact> list{
        StationFact::State,   StationFact::Reachable, StationFact::ReadOnlyReason, StationFact::LiveUpdates,
        StationFact::Control, StationFact::UserLock,  StationFact::Offline};
    return list;
}
