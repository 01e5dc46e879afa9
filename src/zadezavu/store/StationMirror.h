#pragma once

#include "foundation/data/JSONValue.h"
#include "records/zadezavu/AudioPort.h"
#include "records/zadezavu/MobileDevice.h"
#include "zadezavu/records/Antenna.h"
#include "zadezavu/records/AudioLink.h"
#include "zadezavu/records/RFChannel.h"
#include "zadezavu/store/MirrorCollection.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <utility>

class MirrorChanges;
struct LinkDevices;
struct LinkPorts;

/// The station's resources as last read or told, by REST path, and the
/// records read from them.
///
/// A single resource lies under its own path; each item of a mirrored
/// collection under the collection path, "/" and its id
/// ("/api/audio/links/12"); a collection path itself is never a key once its
/// array arrived. Every change marks its kind in changes() and drops the
/// records read from that kind, which are otherwise read once and kept.
/// GUI thread.
class StationMirror : public QObject
{
    Q_OBJECT
public:
    using Collection = MirrorCollection;

    StationMirror(QList<Collection> collections, QObject* parent = nullptr);
    ~StationMirror() override;

    /// Takes a value in: an array on a collection path replaces its items, an
    /// empty object never replaces an item, null removes the path and
    /// everything below it. The station's texts and keys are taken cleaned
    /// (PeerText). Whether the mirror changed.
    bool ingest(const QString& path, const JSONValue& value);
    /// Puts a value under the path as it is.
    void put(const QString& path, const JSONValue& value);
    /// Empties the mirror; every kind it held is marked. Whether it held anything.
    bool clear();

    [[nodiscard]] const QMap<QString, JSONValue>& resources() const { return m_resources; }
    [[nodiscard]] std::optional<JSONValue> resource(const QString& path) const;
    /// The items of a collection whose ids are whole numbers, ascending by id.
    [[nodiscard]] QList<std::pair<qint64, JSONValue>> items(const QString& collectionPath) const;
    /// The changes of the mirror by kind.
    [[nodiscard]] MirrorChanges& changes() const { return *m_changes; }

    // Records read from the mirror, kept until their kind changes.
    [[nodiscard]] QList<AudioLink> audioLinks() const;
    [[nodiscard]] QList<AudioPort> audioOutputs() const;
    [[nodiscard]] QList<AudioPort> audioInputs() const;
    [[nodiscard]] QList<RFChannel> rfChannels() const;
    /// By text id in code-point order ("10" before "9").
    [[nodiscard]] QList<Antenna> antennas() const;
    /// The paired devices with a real serial, ascending by id.
    [[nodiscard]] QList<MobileDevice> pairedDevices() const;
    /// The paired devices in the order given by id, those it does not name
    /// after them ascending by id; kept until the devices or the order change.
    [[nodiscard]] QList<MobileDevice> pairedDevicesIn(const QList<qint64>& order) const;
    /// Those devices grouped by the links they name, kept with them.
    [[nodiscard]] std::shared_ptr<const LinkDevices> linkDevicesIn(const QList<qint64>& order) const;
    /// Time slots the links take on an RF channel (RoutingRecords::usedSlots),
    /// counted once per channel until the links change.
    [[nodiscard]] qint64 usedSlots(qint64 rfChannelId) const;
    /// The outputs and inputs grouped by the links they carry, kept until either changes.
    [[nodiscard]] std::shared_ptr<const LinkPorts> linkPorts() const;

    /// The item's id: the first of the keys holding a whole number or a
    /// text, else the fallback.
    [[nodiscard]] static QString itemId(const JSONValue& item, const QStringList& keys, qint64 fallback);
    /// A decimal integer with an optional sign, nothing else (an item path's id, an API version's part).
    [[nodiscard]] static std::optional<qint64> decimalInteger(const QString& text);

private:
    [[nodiscard]] const Collection* collectionAt(const QString& path) const;
    [[nodiscard]] static bool isDirectItemOf(const QString& key, const QString& collectionPath);
    /// Marks the path's kind and drops the records read from it.
    void touched(const QString& path);

    QList<Collection> m_collections;
    QMap<QString, JSONValue> m_resources;
    /// Without a parent: the views it is handed to reach nothing of the store from it.
    std::unique_ptr<MirrorChanges> m_changes;
    mutable std::optional<QList<AudioLink>> m_links;
    mutable QHash<qint64, qint64> m_usedSlots;
    mutable std::optional<QList<AudioPort>> m_outputs;
    mutable std::shared_ptr<const LinkPorts> m_linkPorts;
    mutable std::optional<QList<AudioPort>> m_inputs;
    mutable std::optional<QList<RFChannel>> m_channels;
    mutable std::optional<QList<Antenna>> m_antennas;
    mutable std::optional<QList<MobileDevice>> m_paired;
    /// The order pairedDevicesIn() last sorted by, and what it gave.
    mutable std::optional<std::pair<QList<qint64>, QList<MobileDevice>>> m_ordered;
    mutable std::shared_ptr<const LinkDevices> m_linkDevices; ///< of m_ordered's devices
};
