#pragma once

#include <QHashFunctions>
#include <QList>
#include <QString>
#include <optional>

/// One tuning range of a band and the RF powers allowed in it.
struct PSMBandRange
{
    int minKHz = 0;    ///< inclusive
    int maxKHz = 0;    ///< inclusive
    QList<int> powers; ///< mW, ascending

    friend bool operator==(const PSMBandRange&, const PSMBandRange&) = default;
};

[[nodiscard]] size_t qHash(const PSMBandRange& range, size_t seed = 0) noexcept;

/// A P10T frequency band: its code as the transmitter reports it ("G10",
/// "J8A", …) and its ranges in ascending frequency. A band limits the
/// tuning range and, sometimes differently on parts of it, the RF powers.
struct PSMBand
{
    QString code;
    QList<PSMBandRange> ranges;

    friend bool operator==(const PSMBand&, const PSMBand&) = default;

    /// The 29 known bands, in fixed order.
    [[nodiscard]] static const QList<PSMBand>& all();
    /// The band of a code (blanks and tabs trimmed, any case): the exact
    /// code, else the longest table code the text begins with (table order
    /// among equal lengths); nothing for no, empty or unknown codes.
    [[nodiscard]] static std::optional<PSMBand> find(const std::optional<QString>& code);

    /// Lowest range start; 470000 for a band without ranges.
    [[nodiscard]] int minKHz() const;
    /// Highest range end; 960000 for a band without ranges.
    [[nodiscard]] int maxKHz() const;
    /// "470–542 MHz" for one span (ranges joining end to end count as one),
    /// else every range: "554–608, 614–616 MHz".
    [[nodiscard]] QString rangeText() const;
    /// Every power any range allows, once each, ascending.
    [[nodiscard]] QList<int> powers() const;
    /// The powers every range holding the frequency allows (edges count for
    /// both neighbours; may be empty); all powers() when no range holds it
    /// or there is no frequency.
    [[nodiscard]] QList<int> powers(std::optional<int> atKHz) const;
    /// "10/50/100 mW", with a note on the ranges that allow less:
    /// "10/50/100 mW (614–616 MHz: 10 mW only)".
    [[nodiscard]] QString powerText() const;
};

[[nodiscard]] size_t qHash(const PSMBand& band, size_t seed = 0) noexcept;
