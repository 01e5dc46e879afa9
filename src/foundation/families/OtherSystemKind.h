#pragma once

#include <QList>
#include <QString>
#include <QStringView>
#include <optional>

class StartupAccess;
class SystemAccess;

/// The device families besides Zadezavu. allCases() is the fixed order in
/// which OtherSystems visits them.
class OtherSystemKind
{
public:
    enum Value : quint8 { d6000, psm1000, ewdx, l6000, axient, ulxd, sbc, dante };

    /// The first family of allCases(): what a record holds before it is told.
    constexpr OtherSystemKind() = default;
    constexpr OtherSystemKind(Value v)
        : m_value(v)
    {
    }
    constexpr operator Value() const { return m_value; }

    [[nodiscard]] QString rawValue() const;
    /// Exactly one of the eight raw values; nothing for any other text.
    [[nodiscard]] static std::optional<OtherSystemKind> fromRaw(QStringView raw);
    [[nodiscard]] static QList<OtherSystemKind> allCases()
    {
        return {d6000, psm1000, ewdx, l6000, axient, ulxd, sbc, dante};
    }

    /// The family's name in the current language.
    [[nodiscard]] QString title() const;
    /// The tile page of a planned (offline) base station leaves the family out.
    [[nodiscard]] bool hiddenOnOfflineStation() const;
    /// The modes a user may pick, in the order shown; Dante is read only.
    [[nodiscard]] QList<SystemAccess> accessChoices() const;
    /// The modes a family may start in, in the order shown; Dante has no
    /// online start.
    [[nodiscard]] QList<StartupAccess> startupChoices() const;
    /// One line on the devices the family covers, in the current language.
    [[nodiscard]] QString welcomeHint() const;

private:
    Value m_value = d6000;
};

[[nodiscard]] inline size_t qHash(OtherSystemKind kind, size_t seed = 0) noexcept
{
    return ::qHash(static_cast<quint8>(OtherSystemKind::Value(kind)), seed);
}
