#pragma once

#include "foundation/data/JSONValue.h"
#include "foundation/net/APIResponse.h"
#include "records/zadezavu/LinkMode.h"

#include <QDateTime>
#include <QList>
#include <QLoggingCategory>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <functional>
#include <memory>
#include <optional>

Q_DECLARE_LOGGING_CATEGORY(lcOffline)

class ClockTimer;
class QRandomGenerator;
class SetupFile;

/// One change a station pushes on its state stream: the new document of a
/// path, or null for a removed item.
struct OfflineEvent
{
    QString path;
    JSONValue value;
    friend bool operator==(const OfflineEvent&, const OfflineEvent&) = default;
};

/// The answer of an offline station to one request: what a real station would
/// send back, plus the stream events it would push for that change, in order.
struct OfflineResult
{
    APIResponse response;
    QList<OfflineEvent> events;
};

/// A Zadezavu base station that exists only inside the application. It keeps
/// the station's REST resources as JSON documents keyed by path, answers the
/// REST API in-process with the statuses, texts and change events of a real
/// station, refuses what a real station refuses, and lives on disk as one
/// file per station.
///
///     auto r = station->handle("POST", "/api/mts/paired/all", JSONValue::object({{"type", "skm"}}));
///     // r.response.status == 201, body {"mtUid":1,"name":"SKM 1","serial":"OFF0412345",...}
///     // r.events == [{"/api/mts/paired/all/1", <the device>}]
///
/// Main thread only. Shared by reference (std::shared_ptr); a pending
/// debounced save dies with the object.
class OfflineStation final : public QObject
{
    Q_OBJECT
public:
    using Items = QMap<QString, JSONValue>; ///< item id text → item document

    OfflineStation(QUuid uuid, QString name, const QString& colorName);
    ~OfflineStation() override;

    // ---- constant tables ------------------------------------------------
    /// Collection path → name of the id member of its items (seven paths).
    [[nodiscard]] static const QMap<QString, QString>& collectionIdKeys();
    [[nodiscard]] static const QStringList& colorNames();
    /// Members of a device document that only a real device reports.
    [[nodiscard]] static const QSet<QString>& liveDeviceKeys();
    /// The six interface switches of an audio output, in order.
    [[nodiscard]] static const QStringList& outputInterfaceKeys();

    // ---- identity and user-facing fields ----------------------------------
    [[nodiscard]] QUuid uuid() const { return m_uuid; }
    /// The canonical upper-case UUID text with hyphens; names the file.
    [[nodiscard]] QString uuidText() const;
    /// What an offline store shows as its host, and what keys the station's
    /// preferences: kHostPrefix followed by uuidText().
    static constexpr auto kHostPrefix = "offline:";
    [[nodiscard]] QString host() const { return hostFor(m_uuid); }
    [[nodiscard]] static QString hostFor(const QUuid& uuid);
    /// The host of the station a record was written from (its "id"); none
    /// when the record names no UUID.
    [[nodiscard]] static std::optional<QString> recordHost(const JSONValue& record);
    [[nodiscard]] QString name() const { return m_name; }
    void setName(const QString& name) { m_name = name; }
    [[nodiscard]] QString colorName() const { return m_colorName; }
    /// A name outside colorNames() becomes "purple".
    void setColorName(const QString& colorName);
    /// Changed since the station was last exported to a setup file.
    [[nodiscard]] bool changedSinceFileSave() const { return m_changedSinceFileSave; }
    /// Tells fileSaveStateChanged() when the flag flips.
    void setChangedSinceFileSave(bool changed);
    [[nodiscard]] QList<qint64> deviceOrder() const { return m_deviceOrder; }
    void setDeviceOrder(QList<qint64> order) { m_deviceOrder = std::move(order); }
    /// The store's defaults for new links ("inputSource", "outputInterfaces").
    [[nodiscard]] JSONValue::Object defaults() const { return m_defaults; }
    void setDefaults(JSONValue::Object defaults) { m_defaults = std::move(defaults); }
    [[nodiscard]] QDateTime createdAt() const { return m_createdAt; }

    // ---- resources ----------------------------------------------------------
    [[nodiscard]] const QMap<QString, JSONValue>& singles() const { return m_singles; }
    [[nodiscard]] const QMap<QString, Items>& collections() const { return m_collections; }
    /// Whether the MADI module of slot 1 or 2 is fitted.
    [[nodiscard]] bool madiPresent(int slot) const;
    /// "OFF" and seven random digits, never a serial of a paired device nor one of avoiding.
    [[nodiscard]] QString generateSerial(const QSet<QString>& avoiding) const;
    /// What the serials' digits are drawn from: the system's generator
    /// unless a test gives one of its own (seeded, so that it knows the
    /// draws); not owned.
    static QRandomGenerator* serialRandom;
    /// A collection's items ordered by id: whole-number ids numerically first,
    /// then text ids in character order. Empty for a path that is no collection.
    [[nodiscard]] QList<JSONValue> sortedItems(const QString& collectionPath) const;
    /// The whole station as events: every single resource, then every collection as an array.
    [[nodiscard]] QList<OfflineEvent> snapshot() const;

    [[nodiscard]] static JSONValue::Object defaultDevice(qint64 mtUid, const QString& type,
                                                         const QString& serial, const QString& name);
    [[nodiscard]] static JSONValue defaultNetwork();
    [[nodiscard]] static JSONValue defaultOutput(qint64 outputId);

    /// Orders two item id texts; a strict weak order over all texts.
    [[nodiscard]] static bool idLess(const QString& a, const QString& b);

    // ---- requests -----------------------------------------------------------
    /// Answers one REST request synchronously. A refusal changes nothing and
    /// carries no events.
    [[nodiscard]] OfflineResult handle(const QString& method, const QString& path,
                                       const std::optional<JSONValue>& body = std::nullopt);

    // ---- building ----------------------------------------------------------
    /// Fills the station's maps from a setup file; no events, no save.
    void load(const SetupFile& file);
    /// Completes stereo input pairs that are half set; true when an input changed.
    bool normalizeStereoInputs();

    // ---- files ----------------------------------------------------------------
    /// The file record ("ZadezavuOfflineStation", version 1).
    [[nodiscard]] JSONValue toJSON() const;
    /// Writes the file 0.4 s after the last call (clock-driven).
    void scheduleSave();
    [[nodiscard]] bool savePending() const;
    void saveNow();
    void deleteFile();
    [[nodiscard]] QString filePath() const;

    /// The folder "offline" below the application-support folder.
    [[nodiscard]] static QString folder();
    /// Every station file of the folder, in the given order of UUID texts,
    /// stations not listed after those listed, oldest first.
    [[nodiscard]] static QList<std::shared_ptr<OfflineStation>> loadAll(const QStringList& order);
    [[nodiscard]] static std::shared_ptr<OfflineStation> from(const JSONValue& json);
    /// A record from a session or an opened file as a new station (new id, now).
    [[nodiscard]] static std::shared_ptr<OfflineStation> importSession(const JSONValue& json,
                                                                       const std::optional<QString>& name);
    [[nodiscard]] static std::shared_ptr<OfflineStation> create(const QString& name, const QString& colorName,
                                                                bool madi1, bool madi2,
                                                                const SetupFile* file = nullptr,
                                                                const QMap<QString, JSONValue>& extra = {});
    [[nodiscard]] static bool fileUsesMadi(const SetupFile& file, int slot);
    [[nodiscard]] static QString colorLabel(const QString& colorName);

    /// While on, no station file is created, changed or removed (page-scroll self-check).
    static bool testNoSave;

    /// Four dot-separated whole numbers 0 to 255, each 1 to 3 characters (a sign is allowed).
    [[nodiscard]] static bool validIPv4(const QString& text);

    // ---- routing and capacity queries ------------------------------------
    [[nodiscard]] std::optional<JSONValue::Object> linkItem(qint64 linkId) const;
    [[nodiscard]] bool linkExists(qint64 linkId) const;
    [[nodiscard]] std::optional<LinkMode> linkMode(qint64 linkId) const;
    [[nodiscard]] bool isStereoLink(qint64 linkId) const;
    [[nodiscard]] bool inputExists(qint64 inputId) const;
    [[nodiscard]] qint64 inputLinkId(qint64 inputId) const;
    [[nodiscard]] QList<qint64> inputsWithLink(qint64 linkId) const;
    [[nodiscard]] QList<qint64> linkOnOutputs(qint64 linkId) const;
    [[nodiscard]] bool linkIsDeviceIEM(qint64 linkId) const;
    [[nodiscard]] bool linkIsDeviceMIC(qint64 linkId) const;
    [[nodiscard]] QStringList micUsers(qint64 linkId, std::optional<qint64> exceptDevice) const;
    /// Slots used on an RF channel by all links but the one filed under excludingId.
    [[nodiscard]] qint64 usedSlots(qint64 rf, const std::optional<QString>& excludingId) const;
    [[nodiscard]] QString busyText(qint64 input, qint64 link) const;
    [[nodiscard]] std::optional<QString> stereoPairProblem(qint64 left, qint64 link) const;

Q_SIGNALS:
    /// changedSinceFileSave() flipped.
    void fileSaveStateChanged();

private:
    struct ItemRef
    {
        QString coll;
        QString id;
    };

    void buildBase(bool madi1, bool madi2);
    /// generateSerial's draw: "OFF" and seven random digits, drawn again while `taken` holds.
    [[nodiscard]] static QString drawSerial(const std::function<bool(const QString&)>& taken);
    void recordChange();

    // dispatch
    OfflineResult get(const QString& path) const;
    OfflineResult post(const QString& path, const std::optional<JSONValue>& body);
    OfflineResult put(const QString& path, const std::optional<JSONValue>& body);
    OfflineResult deleteItem(const QString& path);
    OfflineResult postLink(const std::optional<JSONValue>& body);
    OfflineResult postDevice(const std::optional<JSONValue>& body);
    OfflineResult putItem(const QString& path, const ItemRef& ref, const JSONValue::Object& body);
    OfflineResult putSingle(const QString& path, const JSONValue::Object& body);

    // resource writers: change `item` in place; a refusal when a member is refused
    static QString normalize(const QString& path);
    static std::optional<ItemRef> splitItem(const QString& path);
    static OfflineResult fail(int status, const QString& text);
    static OfflineResult answer(int status, const JSONValue& value, QList<OfflineEvent> events);
    static OfflineResult emptyAnswer(int status, QList<OfflineEvent> events);
    std::optional<OfflineResult> applyDevice(JSONValue::Object& item, const JSONValue::Object& body) const;
    std::optional<OfflineResult> applyChannel(JSONValue::Object& item, const JSONValue::Object& body) const;
    std::optional<OfflineResult> applyAntenna(JSONValue::Object& item, const JSONValue::Object& body) const;
    std::optional<OfflineResult> applyLink(JSONValue::Object& item, const JSONValue::Object& body,
                                           const QString& id) const;
    std::optional<OfflineResult> applyPort(JSONValue::Object& item, const JSONValue::Object& body,
                                           const QString& linkKey, const QString& idKey) const;
    OfflineResult putNetwork(const QString& path, const std::optional<JSONValue>& body);

    // routing rules and their follow-on changes
    bool linkOnDevices(qint64 linkId, const QString& field) const;
    std::optional<OfflineResult> routingRuleError(const QString& coll, const JSONValue::Object& newItem,
                                                  const JSONValue::Object& oldItem) const;
    std::optional<OfflineResult> deviceRuleError(const JSONValue::Object& newItem,
                                                 const JSONValue::Object& oldItem) const;
    std::optional<OfflineResult> stereoPrecheck(const QString& coll, const QString& id,
                                                const JSONValue::Object& body) const;
    static OfflineResult capacityError(qint64 rf, qint64 used, qint64 adding);
    std::optional<OfflineEvent> setInputLink(qint64 input, qint64 link);
    QList<OfflineEvent> reconcileInput(qint64 input, qint64 oldLink);
    QList<OfflineEvent> reconcileLink(qint64 linkId);
    QList<OfflineEvent> clearReferences(qint64 linkId);

    QUuid m_uuid;
    /// Made once: the tab list names every offline station by it at each save.
    QString m_uuidText;
    QString m_name;
    QString m_colorName;
    bool m_changedSinceFileSave = false;
    QList<qint64> m_deviceOrder;
    JSONValue::Object m_defaults;
    QDateTime m_createdAt;
    QMap<QString, JSONValue> m_singles;
    QMap<QString, Items> m_collections;
    QPointer<ClockTimer> m_saveTimer;
};
