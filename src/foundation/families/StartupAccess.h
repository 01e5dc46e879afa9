#pragma once

#include "foundation/families/SystemAccess.h"

#include <QList>
#include <QString>
#include <QStringView>
#include <optional>

/// The mode a device family takes at launch: one of the three modes, or
/// `last`, the mode it had when it was last changed.
class StartupAccess
{
public:
    enum Value : quint8 { offline, viewOnly, online, last };

    constexpr StartupAccess(Value v)
        : m_value(v)
    {
    }
    constexpr operator Value() const { return m_value; }

    [[nodiscard]] QString rawValue() const;
    [[nodiscard]] static std::optional<StartupAccess> fromRaw(QStringView raw);
    [[nodiscard]] static QList<StartupAccess> allCases() { return {offline, viewOnly, online, last}; }

    /// The mode itself; nothing for `last`.
    [[nodiscard]] std::optional<SystemAccess> access() const;
    [[nodiscard]] QString label() const;

private:
    Value m_value;
};
