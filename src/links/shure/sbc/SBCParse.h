#pragma once

#include "links/shure/sbc/SBCRecords.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

/// What one batch of a charger's messages told besides the record it changed.
struct SBCBatch
{
    /// The "REP" and "REPORT" messages as "<" text ">", for the command log.
    QStringList logged;
    /// A "REP ERR" came: the charger refused a command.
    bool refused = false;
    /// The DEVICE_ID the charger reported (the last one of the batch).
    std::optional<QString> name;
    /// A MODEL that differed from the record's (the last one of the batch).
    std::optional<QString> model;

    friend bool operator==(const SBCBatch&, const SBCBatch&) = default;
};

/// The Shure chargers' replies read into their records. Pure: a value of
/// another shape leaves a field absent, an unknown key or a bay out of
/// reach changes nothing, and nothing here fails or overflows.
///
///     SBCCharger c(u"10.0.0.5"_s, 8);
///     SBCParse::read({u" REP 3 BATT_TEMP_C 065 "_s}, c, now);   // c.bays[2].tempC == 25
namespace SBCParse {

/// One bay reply (key upper-cased, value as received) onto the bay:
/// numbers read with PSMParse::intValue; 254 and 255 (percent, bars,
/// health, temperature) and 65534 and 65535 (counts and capacities) stand
/// for unknown; the temperature travels as °C + 40; the time-to-full codes
/// become SBCBay's codes; a "NO_BATT" state clears `detected`.
void applyBay(const QString& key, const QString& value, SBCBay& bay);

/// Reads the inner texts of a batch of "< … >" messages, in arrival order,
/// into the charger's record: `lastSeen` = now (any batch is a sign of
/// life); only "REP" and "REPORT" count. For the charger (no index, or one
/// below 1) DEVICE_ID, MODEL (a model with fewer bays cuts the list, never
/// grows it), FW_VER and STORAGE_MODE; module types per position; any
/// other key with an index n of 1 or more is a bay's, the list growing to
/// n blank bays when n ≤ SBCProtocol::kMaxBays.
SBCBatch read(const QStringList& lines, SBCCharger& charger, const QDateTime& now);

} // namespace SBCParse
