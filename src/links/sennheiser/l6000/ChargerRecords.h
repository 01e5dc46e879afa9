#pragma once

#include "foundation/data/JSONValue.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

/// One battery bay of an L 6000 charger: module 1…4, bay 1 or 2 within it.
/// A bay without a battery has no measured values and never charges; its
/// LED, module type and raw data are kept all the same.
struct ChargerSlot
{
    QString id; ///< "<module>-<bay>", e.g. "2-1"; unique within one charger
    int module = 0;
    int subslot = 0;
    std::optional<qint64> moduleType;
    bool present = false;
    bool charging = false;
    std::optional<qint64> percent; ///< always within 0…100
    std::optional<qint64> timeToFullMin;
    std::optional<qint64> operatingTimeMin;
    std::optional<qint64> health;
    std::optional<qint64> cycles;
    std::optional<double> voltage;     ///< V
    std::optional<double> temperature; ///< °C
    std::optional<qint64> currentMA;
    std::optional<qint64> capacityMAh;
    std::optional<qint64> energyMWh;
    std::optional<QString> led;  ///< as the charger reports it, e.g. "YELLOW_FLASHING"
    std::optional<QString> type; ///< the module type's name; present exactly with moduleType
    JSONValue raw;               ///< "accu_detection", "accu_parameter", "led", "module_type" as known

    friend bool operator==(const ChargerSlot&, const ChargerSlot&) = default;
};

/// One L 6000 charger as the charger manager keeps and shows it.
struct ChargerInfo
{
    /// Serial number, else the host it answered from, else the target key.
    QString id;
    QString name;
    QString host;
    QString product;
    QString serial;
    QString firmware;
    QList<ChargerSlot> bays; ///< module order, bay 1 before bay 2
    std::optional<QDateTime> lastSeen;
    std::optional<QString> error; ///< while it does not answer
    std::optional<bool> storageMode;
    std::optional<QString> warnings;
    bool manual = false; ///< reached through a typed address
    QString targetKey;

    friend bool operator==(const ChargerInfo&, const ChargerInfo&) = default;
};

/// One full read of a charger. The unreachable result has every text empty
/// and no bays.
struct SSCFetchResult
{
    bool reachable = false;
    bool isCharger = false;
    QString host;
    QString name;
    QString product;
    QString serial;
    QString firmware;
    std::optional<bool> storageMode;
    std::optional<QString> warnings;
    QList<ChargerSlot> slots;

    friend bool operator==(const SSCFetchResult&, const SSCFetchResult&) = default;
};

/// How a charger took a new name.
enum class ChargerNameWrite : quint8 {
    accepted, ///< it reports the new name
    refused,  ///< it answered with an error or reports another name
    noReply,  ///< it did not answer the write or the read-back
};
