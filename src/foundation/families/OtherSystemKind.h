#pragma once

#include "foundation/families/FamilyFacts.h"
#include "platform/QtInstances.h"

#include <QList>
#include <QString>
#include <QStringView>
#include <optional>

class StartupAccess;
class SystemAccess;

/// The device families besides Zadezavu. What is said of a kind (its
/// words, its stored form) is what its family registered (describe(), from
/// the family's descriptor); allCases() is the registered kinds in the order
/// of their values, the order in which OtherSystems visits them.
class OtherSystemKind
{
public:
    /// The families the application is built with; a family of a test takes
    /// a value after them.
    enum Value : quint8 { d6000, psm1000, ewdx, l6000, axient, ulxd, sbc, dante };

    /// The first family of allCases(): what a record holds before it is told.
    constexpr OtherSystemKind() = default;
    constexpr OtherSystemKind(Value v)
        : m_value(v)
    {
    }
    constexpr operator Value() const { return m_value; }

    /// What the kind's family says of itself from now on (a later call replaces it).
    static void describe(OtherSystemKind kind, FamilyFacts facts);
    /// The kind is no longer one the application knows (a test's family leaving).
    static void forget(OtherSystemKind kind);
    /// What the family said of itself; empty facts for a kind never described.
    [[nodiscard]] const FamilyFacts& facts() const;

    [[nodiscard]] QString rawValue() const;
    /// Exactly one of the raw values of allCases(); nothing for any other text.
    [[nodiscard]] static std::optional<OtherSystemKind> fromRaw(QStringView raw);
    [[nodiscard]] static QList<OtherSystemKind> allCases();

    /// The family's name in the current language.
    [[nodiscard]] QString title() const;
    /// The tile page of a planned (offline) base station leaves the family out.
    [[nodiscard]] bool hiddenOnOfflineStation() const;
    /// The modes a user may pick, in the order shown; a read-only family has
    /// no online mode.
    [[nodiscard]] QList<SystemAccess> accessChoices() const;
    /// The modes a family may start in, in the order shown; a read-only
    /// family has no online start.
    [[nodiscard]] QList<StartupAccess> startupChoices() const;
    /// One line on the devices the family covers, in the current language.
    [[nodiscard]] QString welcomeHint() const;

private:
    Value m_value = d6000;
};
CVAIR_QT_MOVABLE_LIST_INSTANCES(CVAIR_BASE_EXTERN, OtherSystemKind);

[[nodiscard]] inline size_t qHash(OtherSystemKind kind, size_t seed = 0) noexcept
{
    return ::qHash(static_cast<quint8>(OtherSystemKind::Value(kind)), seed);
}
