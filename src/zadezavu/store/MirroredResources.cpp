/*
 * Defines the fixed set of resource paths mirrored from a station. collections() and singlePaths()
 * each build their list on the first call and hand out a reference to that same list afterwards,
 * while subscribedPaths() puts a new list together from both on every call.
 */
#include "zadezavu/store/MirroredResources.h"

#include "zadezavu/records/ResourcePaths.h"

const QList<MirrorCollection>& MirroredResources::collections()
{
    // Initialised once, so the returned reference stays valid for the rest of the program. Each
    // entry pairs a path with the keys to try for an item's id.
    static const QList<MirrorCollection> list{
        {QStringLiteral("/api/mts/paired/all"), {QStringLiteral("mtUid")}},
        {QStringLiteral("/api/mts/pairable"), {QStringLiteral("mtUid")}},
        {QStringLiteral("/api/rf/channels"), {QStringLiteral("rfChannelId")}},
        {QStringLiteral("/api/rf/antennas"), {QStringLiteral("antennaPortId")}},
        {QStringLiteral("/api/audio/links"), {QStringLiteral("audiolinkId")}},
        {QStringLiteral("/api/audio/inputs"), {QStringLiteral("inputId")}},
        {QStringLiteral("/api/audio/outputs"), {QStringLiteral("outputId")}},
    };
    return list;
}

const QStringList& MirroredResources::singlePaths()
{
    // The order here carries over into subscribedPaths(), so moving an entry moves it there too.
    static const QStringList list{
        QStringLiteral("/api/ssc/version"),
        QStringLiteral("/api/device/identity"),
        QStringLiteral("/api/device/site"),
        QStringLiteral("/api/firmware/update/state"),
        QStringLiteral("/api/mts/pairing"),
        QStringLiteral("/api/ssc/usagemark"),
        QStringLiteral("/api/audio/pendingactions"),
        QStringLiteral("/api/rf/restrictions"),
        QStringLiteral("/api/device/state"),
        QStringLiteral("/api/health/psu"),
        QStringLiteral("/api/health/tempstateoverall"),
        QStringLiteral("/api/audio/interface/aoip/status"),
        QStringLiteral("/api/audio/interface/madi1/status"),
        QStringLiteral("/api/audio/interface/madi2/status"),
        QStringLiteral("/api/audio/interface/wordclock/status"),
        QStringLiteral("/api/audio/interface/madi1/output"),
        QStringLiteral("/api/audio/interface/madi2/output"),
        QStringLiteral("/api/audio/interface/wordclock/output"),
        QStringLiteral("/api/audio/metering"),
        QStringLiteral("/api/audio/interface/aoip/clock/input/status"),
        QStringLiteral("/api/interfaces/network"),
    };
    return list;
}

QStringList MirroredResources::subscribedPaths()
{
    QStringList paths;
    for (const MirrorCollection& c : collections())
        paths << c.path;
    for (const QString& path : singlePaths()) {
        // 7 collections and 21 single paths less these two make 26. A path added to either list is
        // therefore subscribed as well, unless it is excluded here.
        if (path != ResourcePaths::kSscVersion && path != ResourcePaths::kIdentity)
            paths << path;
    }
    return paths;
}
