#pragma once

#include <QtGlobal>
#include <optional>

/// The one classification of a battery charge shared by every device
/// family: green above the user's green threshold, red at or below the red
/// one, yellow between, grey when the charge is not known.
///
///     BatteryLevel::of(8) == BatteryLevel::low   // with the default thresholds
class BatteryLevel
{
public:
    enum Value : quint8 { good, mid, low, unknown };

    static constexpr qint64 kDefaultRedAtOrBelow = 10;
    static constexpr qint64 kDefaultGreenAbove = 50;

    constexpr BatteryLevel(Value v)
        : m_value(v)
    {
    }
    constexpr operator Value() const { return m_value; }

    /// Reads "set.batRed" and "set.batGreen" from the standard user defaults
    /// on every call (10 and 50 while a key holds nothing), so a changed
    /// setting applies at the next redraw. Values outside 0…100 are unknown;
    /// the red test comes first, so crossed thresholds favour low.
    [[nodiscard]] static BatteryLevel of(std::optional<qint64> percent);
    /// The same rules with the thresholds given.
    [[nodiscard]] static BatteryLevel of(std::optional<qint64> percent, qint64 redAtOrBelow,
                                         qint64 greenAbove);

    /// "set.batRed", or 10 while the key holds nothing.
    [[nodiscard]] static qint64 redThreshold();
    /// "set.batGreen", or 50 while the key holds nothing.
    [[nodiscard]] static qint64 greenThreshold();

private:
    Value m_value;
};
