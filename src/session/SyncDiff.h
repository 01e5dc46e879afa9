#pragma once

#include "foundation/families/OtherSystemKind.h"

#include <QString>
#include <optional>

/// One planned-versus-live difference of one field (name or frequency) of
/// one planned channel of a bound device.
struct SyncDiff
{
    enum class Field : quint8 { name, frequency };

    OtherSystemKind system;
    /// The planned device's id, which after a bind is the live device's.
    QString deviceId;
    /// The live device's display name.
    QString deviceName;
    /// The planned channel key, equal to the live channel's.
    QString channelKey;
    /// The live channel's label ("RX 1", "CH 1").
    QString channelLabel;
    Field field = Field::name;
    /// Only in a name difference.
    std::optional<QString> plannedName;
    /// Only in a frequency difference.
    std::optional<qint64> plannedKHz;
    /// Only in a name difference.
    std::optional<QString> liveName;
    /// Only in a frequency difference; none when the device reports none.
    std::optional<qint64> liveKHz;

    [[nodiscard]] static QString fieldRaw(Field field);
    /// "<family>|<channel key>|<field>".
    [[nodiscard]] QString id() const;
    /// "Name" or "Frequency" in the current language.
    [[nodiscard]] QString fieldLabel() const;
    /// A name as it is ("" when none); a frequency as "556.125 MHz", or "–" when none.
    [[nodiscard]] QString plannedText() const;
    [[nodiscard]] QString liveText() const;

    friend bool operator==(const SyncDiff&, const SyncDiff&) = default;
};
