#pragma once

#include "foundation/data/JSONValue.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>
#include <optional>

/// One channel of a planned or live device of a family other than Zadezavu.
struct SessionChannel
{
    QString key; ///< unique within its family (the family link's channel id)
    qint64 index = 0;
    QString name;
    std::optional<qint64> frequencyKHz;

    /// Leaves "frequencyKHz" out when there is none.
    [[nodiscard]] JSONValue toJSON() const;
    /// Nothing when a required member is missing or of the wrong kind; a null
    /// "frequencyKHz" reads as none.
    [[nodiscard]] static std::optional<SessionChannel> fromJSON(const JSONValue& value);
    friend bool operator==(const SessionChannel&, const SessionChannel&) = default;
};

/// One device of a family, planned (id "offline-…") or live.
struct SessionDevice
{
    QString id;
    QString host;
    QString name;
    QString product;
    QList<SessionChannel> channels; ///< compared in order

    [[nodiscard]] JSONValue toJSON() const;
    [[nodiscard]] static std::optional<SessionDevice> fromJSON(const JSONValue& value);
    friend bool operator==(const SessionDevice&, const SessionDevice&) = default;
};
CVAIR_QT_GENERIC_LIST_INSTANCES(CVAIR_BASE_EXTERN, SessionDevice);

/// Family raw value ("d6000", …) → its devices in order. Keys other than the
/// eight families are carried as they are.
using SessionDeviceMap = QMap<QString, QList<SessionDevice>>;

/// A base station that was open when the work was saved.
struct SessionStation
{
    QString host;
    QString name;
    std::optional<JSONValue> setup; ///< the station's setup document; null reads as none

    [[nodiscard]] JSONValue toJSON() const;
    [[nodiscard]] static std::optional<SessionStation> fromJSON(const JSONValue& value);
    friend bool operator==(const SessionStation&, const SessionStation&) = default;
};

/// The work file (".cvair"): every member is required when read, and a
/// document with any member missing or of the wrong kind does not decode at
/// all. The decoder checks neither the format marker nor the version; the
/// opener does.
struct SessionDocument
{
    static inline const QString kFormat = QStringLiteral("CorvanethAirSession");
    static inline const QString kAppName = QStringLiteral("Corvaneth Air");
    static inline const QString kExtension = QStringLiteral("cvair");
    static constexpr qint64 kVersion = 1;

    QString format = kFormat;
    qint64 version = kVersion;
    QString app = kAppName;
    QString name;
    QDateTime savedAt;
    QString user;
    QMap<QString, bool> enabled;
    QMap<QString, QString> access;
    QByteArray prefs; ///< a binary property list; travels as Base64
    QList<SessionStation> stations;
    QList<JSONValue> offlineStations;
    SessionDeviceMap devices;

    [[nodiscard]] JSONValue toJSON() const;
    /// The file's bytes: pretty JSON, keys sorted at every depth.
    [[nodiscard]] std::optional<QByteArray> encoded() const;
    [[nodiscard]] static std::optional<SessionDocument> fromJSON(const JSONValue& value);
    /// Parses and decodes the bytes of a file.
    [[nodiscard]] static std::optional<SessionDocument> fromData(const QByteArray& data);
    friend bool operator==(const SessionDocument&, const SessionDocument&) = default;
};

/// The copies kept in the user defaults: the same records as compact JSON.
namespace SessionRecords {

[[nodiscard]] JSONValue devicesJSON(const SessionDeviceMap& devices);
[[nodiscard]] std::optional<SessionDeviceMap> devicesFromJSON(const JSONValue& value);
[[nodiscard]] JSONValue stationsJSON(const QList<SessionStation>& stations);
[[nodiscard]] std::optional<QList<SessionStation>> stationsFromJSON(const JSONValue& value);

/// "2026-01-01T12:00:00Z" only; nothing for any other form.
[[nodiscard]] std::optional<QDateTime> parseDate(const QString& text);
[[nodiscard]] QString dateText(const QDateTime& time);

} // namespace SessionRecords
