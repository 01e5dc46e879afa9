#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <optional>

/// The three channel-strip sizes. Every dimension is in points at 100 %;
/// the widgets multiply by the interface scale.
class StripSize
{
public:
    enum Value : quint8 { compact = 0, normal = 1, large = 2 };

    constexpr StripSize(Value v)
        : m_value(v)
    {
    }
    constexpr operator Value() const { return m_value; }

    [[nodiscard]] int rawValue() const { return m_value; }
    /// 0, 1 or 2; nothing for any other number.
    [[nodiscard]] static std::optional<StripSize> fromRaw(qint64 raw);
    [[nodiscard]] static QList<StripSize> allCases() { return {compact, normal, large}; }
    /// The case name used in height-memory keys ("compact", "normal", "large").
    [[nodiscard]] QString caseName() const;
    /// "Small"/"Väike", "Medium"/"Keskmine", "Large"/"Suur" in the current language.
    [[nodiscard]] QString label() const;

    [[nodiscard]] double bodyFontPt() const;
    [[nodiscard]] double titleFontPt() const;
    [[nodiscard]] double stripWidthPt() const;

    // Level meter geometry.
    [[nodiscard]] double meterWidthPt() const;
    [[nodiscard]] double columnWidthPt() const;
    [[nodiscard]] double columnHeightPt() const;
    [[nodiscard]] double ledWidthPt() const;

private:
    Value m_value;
};

/// The strip colours; each has a dark and a light variant and the caller
/// says which appearance it draws in.
namespace StripPalette {
[[nodiscard]] QColor body(bool dark);
[[nodiscard]] QColor header(bool dark);
[[nodiscard]] QColor well(bool dark);
[[nodiscard]] QColor background(bool dark);
[[nodiscard]] QColor border(bool dark);
[[nodiscard]] QColor dim(bool dark);
} // namespace StripPalette

/// A channel's most important problem: level below 2 is a warning (orange
/// header), 2 and above an error (red header).
struct StripAlert
{
    int level = 0;
    QString text;
    bool operator==(const StripAlert&) const = default;
};

namespace StripHeader {
/// The header fill for an alert: orange or red at 85 % opacity; nothing
/// without an alert (the palette's header colour applies).
[[nodiscard]] std::optional<QColor> alertColor(const std::optional<StripAlert>& alert);
/// The header text over an alert fill laid on the strip body: white where
/// it reads (at least 3:1, as for bold text), else near-black, so a light
/// orange header keeps readable text; nothing without an alert.
[[nodiscard]] std::optional<QColor> alertForeground(const std::optional<StripAlert>& alert, bool dark);
/// The header tooltip: alert text (or the title), then status tip and note,
/// one per line; empty when tooltips are off.
[[nodiscard]] QString tip(const QString& title, const std::optional<StripAlert>& alert,
                          const std::optional<QString>& statusTip, const std::optional<QString>& note,
                          bool tooltipsOn);
} // namespace StripHeader

/// The summary line above a strip grid: items joined by " · ".
[[nodiscard]] QString stripSummaryText(const QStringList& items);
