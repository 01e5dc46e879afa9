#pragma once

#include <QList>
#include <QPalette>
#include <QString>
#include <QStringView>
#include <optional>

/// The look of the windows: following the desktop, or always light or dark.
///
///     AppAppearance(AppAppearance::dark).apply();   // every window redraws dark
class AppAppearance
{
public:
    enum Value : quint8 { system, light, dark };

    constexpr AppAppearance(Value v)
        : m_value(v)
    {
    }
    constexpr operator Value() const { return m_value; }

    [[nodiscard]] QString rawValue() const;
    /// Exactly "system", "light" or "dark"; nothing for any other text.
    [[nodiscard]] static std::optional<AppAppearance> fromRaw(QStringView raw);
    [[nodiscard]] static QList<AppAppearance> allCases() { return {system, light, dark}; }

    /// The case's name in the current language.
    [[nodiscard]] QString label() const;

    /// Makes this the application's look at once: our light or dark palette,
    /// or for `system` the palette the platform and style give. Does nothing
    /// while no GUI application object exists. GUI thread only.
    void apply() const;

    [[nodiscard]] static QPalette lightPalette();
    [[nodiscard]] static QPalette darkPalette();

private:
    Value m_value;
};
