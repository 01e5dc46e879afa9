#pragma once

#include "foundation/data/JSONValue.h"

#include <QDateTime>
#include <QList>
#include <QSet>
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

/// Where one charger's subscription stands; held while its subscription
/// link is open. When the last batch went is the renewal step of the
/// charger's schedule.
struct ChargerSubState
{
    /// The last answer that confirmed the subscription (a subscribe answer
    /// or a notification).
    std::optional<QDateTime> lastReply;
    /// When the oldest batch still unanswered went; cleared by a confirming answer.
    std::optional<QDateTime> awaitingSince;
    /// Answered, and not gone quiet since.
    bool confirmed = false;
    /// The end of a refusal pause: no batch goes before it.
    std::optional<QDateTime> refusedUntil;
    /// Leaves the charger does not know ("/"-joined), left out of every
    /// later batch and cancel.
    QSet<QString> unsupported;

    friend bool operator==(const ChargerSubState&, const ChargerSubState&) = default;
};

/// How a charger took a new name.
enum class ChargerNameWrite : quint8 {
    accepted, ///< it reports the new name
    refused,  ///< it answered with an error or reports another name
    noReply,  ///< it did not answer the write or the read-back
};
