#pragma once

#include "foundation/data/JSONValue.h"

#include <QString>
#include <optional>

/// A mobile device (microphone, bodypack, in-ear receiver) paired with a base
/// station, as "/api/mts/paired/all" lists it under "mtUid". The object stays
/// exactly as the station sent it; the accessors read the members the
/// application interprets and never fail. A short-lived snapshot.
///
///     MobileDevice d{12, *JSONValue::parse(R"({"name":"","type":"SKM","serial":"1234567"})")};
///     d.name();   // "SKM 1234567"
struct MobileDevice
{
    qint64 id = 0;
    JSONValue json;

    /// "serial"; "" when absent.
    [[nodiscard]] QString serial() const;
    /// "name" when it is a non-empty text, else type() + " " + serial().
    [[nodiscard]] QString name() const;
    /// The device type, for example "SEK" or "SKM"; "?" when absent.
    [[nodiscard]] QString type() const;
    /// "?" when absent.
    [[nodiscard]] QString state() const;
    /// In radio contact: the state is exactly "Connected", "Updating" or "Syncing".
    [[nodiscard]] bool hasRadioContact() const;
    [[nodiscard]] std::optional<qint64> rfChannel() const;
    /// The MIC link id; nothing when absent or negative (no link). 0 is a link.
    [[nodiscard]] std::optional<qint64> micLink() const;
    /// The IEM link id; nothing when absent or negative.
    [[nodiscard]] std::optional<qint64> iemLink() const;
    /// Battery fill level in percent.
    [[nodiscard]] std::optional<qint64> battery() const;
    /// Remaining battery time in minutes; 65535 and above mean "unknown".
    [[nodiscard]] std::optional<qint64> batteryRuntimeMinutes() const;
    /// "59 min", "2 h 05 min"; nothing when the minutes are unknown.
    [[nodiscard]] std::optional<QString> batteryRuntimeText() const;
    [[nodiscard]] std::optional<qint64> rssi() const;
    /// Microphone link quality.
    [[nodiscard]] std::optional<qint64> micLqi() const;
    /// In-ear link quality.
    [[nodiscard]] std::optional<qint64> iemLqi() const;
    /// Display text of the first member (in key order) whose lower-cased key
    /// contains "pin"; nothing when there is none.
    [[nodiscard]] std::optional<QString> pairingPin() const;

    /// Same id and an equal object: a device whose object changed is another value.
    friend bool operator==(const MobileDevice& a, const MobileDevice& b) = default;
};
CVAIR_QT_GENERIC_LIST_INSTANCES(CVAIR_BASE_EXTERN, MobileDevice);

[[nodiscard]] inline size_t qHash(const MobileDevice& d, size_t seed = 0)
{
    return qHash(d.json, qHash(d.id, seed));
}
