#pragma once

#include <QList>
#include <QString>
#include <QStringView>
#include <optional>

/// Optional functions of the Digital 6000 and L 6000 charger links that the
/// user switches on or off. Each is one bool under "feature.<raw value>";
/// links and views ask isOn() when they decide, so a change applies at the
/// next read without any notification.
///
///     if (SystemFeature(SystemFeature::d6kNetwork).isOn()) pollNetworkSettings();
class SystemFeature
{
public:
    enum Value : quint8 {
        d6kBanks,
        d6kSyncSettings,
        d6kSyncToast,
        d6kBooster,
        d6kBrightness,
        d6kNetwork,
        d6kDante,
        d6kTestTone,
        chgIdentify,
        chgStorageMode,
        chgSubscribe,
    };

    constexpr SystemFeature(Value v)
        : m_value(v)
    {
    }
    constexpr operator Value() const { return m_value; }

    [[nodiscard]] QString rawValue() const;
    [[nodiscard]] QString id() const { return rawValue(); }
    /// Exactly one of the eleven raw values; nothing for any other text.
    [[nodiscard]] static std::optional<SystemFeature> fromRaw(QStringView raw);
    [[nodiscard]] static QList<SystemFeature> allCases();

    /// The switch's label in the current language.
    [[nodiscard]] QString title() const;
    /// "feature." followed by the raw value.
    [[nodiscard]] QString key() const;
    /// On unless the feature is risky or rarely needed.
    [[nodiscard]] bool isOnByDefault() const;
    /// The stored switch, or the default when nothing is stored. Read anew on
    /// every call from the standard user defaults; any thread.
    [[nodiscard]] bool isOn() const;

private:
    Value m_value;
};
