#pragma once

#include "foundation/data/JSONValue.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <optional>

/// What is put back on its own when a known device is paired again, kept
/// under "set.restoreMode" as its raw text.
class DeviceRestoreMode
{
public:
    enum Value : quint8 { nameOnly, nameAndSettings, nothing };

    constexpr DeviceRestoreMode(Value v)
        : m_value(v)
    {
    }
    constexpr operator Value() const { return m_value; }

    /// "nameOnly", "nameAndSettings", "nothing".
    [[nodiscard]] QString rawValue() const;
    /// Nothing for any other text.
    [[nodiscard]] static std::optional<DeviceRestoreMode> fromRaw(QStringView raw);
    /// In the order a choice lists them.
    [[nodiscard]] static QList<DeviceRestoreMode> allCases() { return {nameOnly, nameAndSettings, nothing}; }
    /// "ainult nimi" / "name only", … in the current language.
    [[nodiscard]] QString label() const;

private:
    Value m_value;
};

/// One Zadezavu mobile device as the device memory keeps it, by serial: its
/// name, settings, connections, group and place at the station it was last
/// seen on. A plain value; the memory file holds one JSON object per device
/// with the field names as keys:
///
///     {"iemStereo": false, "micOutputs": [0, 1], "name": "Vox", "serial": "1234567",
///      "settings": {"micPreampGain": 12}, "type": "SKM", "updatedAt": "2026-01-01T12:00:00Z"}
///
/// The optional fields are written only when present.
struct RememberedDevice
{
    QString serial; ///< never empty in the memory
    QString type;   ///< "SEK", "SKM"; "?" when the station gave none
    QString name;   ///< empty when the station gave none
    /// The remembered setting keys the device held with a value other than null.
    JSONValue::Object settings;
    std::optional<qint64> rfChannelId;
    std::optional<QString> ledColor; ///< the record's "connectedStateColor"
    std::optional<QString> groupName;
    std::optional<QString> groupColor;
    /// The station key of that group; nothing when the device was in none.
    std::optional<QString> groupsKey;
    std::optional<qint64> orderIndex; ///< zero-based place in the station's list
    std::optional<QString> stationName;
    std::optional<qint64> plannedMode; ///< the planned MIC link mode of the serial
    QList<qint64> micOutputs;          ///< outputs fed by the MIC link, ascending
    std::optional<qint64> micModeId;
    std::optional<qint64> iemInputId; ///< the lowest input feeding the IEM link
    std::optional<qint64> iemModeId;
    bool iemStereo = false;
    QDateTime updatedAt; ///< UTC, whole seconds

    /// "output 1, 2, IEM ← 3–4": the remembered connections, one-based; empty
    /// without any.
    [[nodiscard]] QString routingText() const;

    /// The file's object for this entry (sorted keys when encoded).
    [[nodiscard]] JSONValue toJSON() const;
    /// The entry of a file object; nothing when a required key is missing or
    /// any key holds a value of the wrong kind (a number that is no whole
    /// number where an integer belongs, a date that is not ISO 8601 with a zone).
    [[nodiscard]] static std::optional<RememberedDevice> fromJSON(const JSONValue& value);

    friend bool operator==(const RememberedDevice&, const RememberedDevice&) = default;
};

/// A note about a known device that was paired again, shown until dismissed.
/// The restore fills its result fields.
struct DeviceRestoreNote
{
    QUuid id;      ///< new for each note
    QUuid storeId; ///< the station's store the device was paired to
    qint64 mtUid = 0;
    QString serial;
    RememberedDevice remembered; ///< the entry as it was when the pairing was noticed
    /// A restore ran (automatically or on request), also one that wrote
    /// nothing or whose writes failed.
    bool applied = false;
    bool nameRestored = false;
    int settingsCount = 0;
    QStringList failed; ///< setting keys whose write failed
    /// The values the restore wrote over, by key, for the keys it wrote.
    JSONValue::Object revert;
    bool groupAdded = false;
    bool reverted = false;
    bool routesRestored = false;
    std::optional<QString> message;

    /// A fresh note: new id, nothing applied.
    [[nodiscard]] static DeviceRestoreNote make(const QUuid& storeId, qint64 mtUid,
                                                const RememberedDevice& remembered);

    friend bool operator==(const DeviceRestoreNote&, const DeviceRestoreNote&) = default;
};
