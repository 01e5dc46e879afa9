#pragma once

#include <QHashFunctions>
#include <QList>
#include <QString>
#include <optional>

/// One frequency band of a Shure receiver: the code it reports ("G55") and
/// the frequencies it tunes, in kHz. Each family keeps its own table of
/// bands (AXBandTable for Axient Digital) and looks codes up with find().
///
///     const std::optional<AXBand> k54 = AXBand::find(u" k54 "_s, AXBandTable::all());
///     k54->rangeText();   // "606.000–608.000, 614.000–616.000, 653.000–663.000 MHz"
struct AXBand
{
    /// Lower and upper bound, both tunable.
    struct Range
    {
        int lowKHz = 0;
        int highKHz = 0;
        friend bool operator==(const Range&, const Range&) = default;
    };

    /// Upper case, as the receiver reports it.
    QString code;
    /// Ascending.
    QList<Range> ranges;

    /// Lowest lower bound; 470000 for a band without ranges.
    [[nodiscard]] int minKHz() const;
    /// Highest upper bound; 1260000 for a band without ranges.
    [[nodiscard]] int maxKHz() const;
    /// The frequency lies in one of the ranges (bounds included).
    [[nodiscard]] bool contains(int kHz) const;
    /// Each range as "low–high" in MHz with three decimals (a decimal
    /// comma in Estonian), joined by ", ", then " MHz". In the current language.
    [[nodiscard]] QString rangeText() const;

    /// The first band of `table` whose code is `code` trimmed and
    /// upper-cased; nothing for no code, a blank one or one not in the table.
    [[nodiscard]] static std::optional<AXBand> find(const std::optional<QString>& code,
                                                    const QList<AXBand>& table);

    friend bool operator==(const AXBand&, const AXBand&) = default;
};

[[nodiscard]] size_t qHash(const AXBand& band, size_t seed = 0) noexcept;
