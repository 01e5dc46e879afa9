#pragma once

#include <QList>
#include <QString>
#include <QStringView>
#include <optional>

/// The access mode of a device family: no network work at all (offline),
/// reading only (viewOnly), or reading and writing (online).
class SystemAccess
{
public:
    enum Value : quint8 { offline, viewOnly, online };

    constexpr SystemAccess(Value v)
        : m_value(v)
    {
    }
    constexpr operator Value() const { return m_value; }

    [[nodiscard]] QString rawValue() const;
    [[nodiscard]] static std::optional<SystemAccess> fromRaw(QStringView raw);
    [[nodiscard]] static QList<SystemAccess> allCases() { return {offline, viewOnly, online}; }

    /// Short name of the mode, in the current language.
    [[nodiscard]] QString label() const;
    /// One sentence on what the mode does, in the current language.
    [[nodiscard]] QString explanation() const;

private:
    Value m_value;
};
