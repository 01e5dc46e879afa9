#pragma once

#include "foundation/data/JSONValue.h"
#include "support/TestStore.h"
#include "zadezavu/store/StationWrites.h"

#include <QStringList>
#include <memory>

class OfflineStation;
class StationRead;

/// A store in front of a fresh offline station (two RF channels, 32 inputs
/// and outputs, no devices) for tests of store operations. Setting up goes
/// through the store itself; mark() then starts the record that writes()
/// reads back from the request log.
///
///     OfflineStoreKit kit;
///     const qint64 mic = kit.addDevice("SKM", "Vox");
///     kit.mark();
///     QCoro::waitFor(TestStore::writes(kit.store).links().routeDeviceToOutput(mic, 0, 4));
///     QCOMPARE(kit.writes(), (QStringList{"POST /api/audio/links", ...}));
class OfflineStoreKit
{
public:
    /// With the MADI 1 module fitted when asked (its inputs can then take "Madi1").
    explicit OfflineStoreKit(bool madi1 = false);
    ~OfflineStoreKit();

    std::shared_ptr<OfflineStation> station;
    TestStore storeHolder;
    StationRead& store = *storeHolder;

    /// Sends a request through the store and fails the test's expectations
    /// loudly (qFatal) when the station refuses it: setting up must work.
    JSONValue request(const QString& method, const QString& path, const JSONValue& body = JSONValue());
    /// Adds a device on the RF channel; its mtUid.
    qint64 addDevice(const QString& type, const QString& name, qint64 rfChannelId = 0);
    /// Creates a link; its id.
    qint64 addLink(qint64 modeId, qint64 rfChannelId = 0);
    /// Writes one member of an item ("/api/audio/inputs/3", "iemAudiolinkId", 5).
    void put(const QString& path, const QString& key, const JSONValue& value);

    /// One member of one collection item changed behind the station's rules.
    struct Edit
    {
        QString collection; ///< "/api/audio/links"
        qint64 id = 0;
        QString key;
        JSONValue value;
    };
    /// Rebuilds the station from its own record with the edits applied and
    /// puts the store in front of it, for states a station refuses to reach
    /// through its API.
    void tamper(const QList<Edit>& edits);

    void mark();
    /// "METHOD path" of every request since mark(), oldest first.
    [[nodiscard]] QStringList writes() const;
    /// The bodies of those requests (null for none), oldest first.
    [[nodiscard]] QList<JSONValue> bodies() const;
    /// A member of a mirrored item; null when missing.
    [[nodiscard]] JSONValue member(const QString& path, const QString& key) const;

private:
    qsizetype m_mark = 0;
};
