#pragma once

#include <QList>
#include <QString>
#include <QStringView>
#include <optional>

/// The pages of a base station: the identity the navigation state and the
/// page zoom keys are built from, and the title, symbol and hint the sidebar
/// and the menus show.
class AppSection
{
public:
    enum Value : quint8 {
        overview,
        deviceView,
        devices,
        pairing,
        audioIO,
        metering,
        rf,
        scan,
        links,
        firmware,
        chargers,
        explorer,
        manual,
    };

    constexpr AppSection(Value v)
        : m_value(v)
    {
    }
    constexpr operator Value() const { return m_value; }

    [[nodiscard]] QString rawValue() const;
    /// The section whose raw value is exactly the text.
    [[nodiscard]] static std::optional<AppSection> fromRaw(QStringView raw);
    [[nodiscard]] static QList<AppSection> allCases();
    /// The sections the sidebar lists, read anew each time: the technical
    /// pages only while "set.showTechnical" is on; never pairing or chargers.
    [[nodiscard]] static QList<AppSection> sidebar();

    /// Title and hint in the current language, read anew at every call.
    [[nodiscard]] QString title() const;
    [[nodiscard]] QString hint() const;
    /// The symbol name (the same in both languages).
    [[nodiscard]] QString icon() const;

private:
    Value m_value;
};

/// The pages of the frequency tools.
class FreqPage
{
public:
    enum Value : quint8 { spectrum, coordination };
    constexpr FreqPage(Value v)
        : m_value(v)
    {
    }
    constexpr operator Value() const { return m_value; }
    [[nodiscard]] QString rawValue() const;
    [[nodiscard]] static std::optional<FreqPage> fromRaw(QStringView raw);
    /// spectrum, then coordination.
    [[nodiscard]] static QList<FreqPage> allCases() { return {spectrum, coordination}; }
    [[nodiscard]] QString title() const;
    [[nodiscard]] QString hint() const;

private:
    Value m_value;
};

/// The pages of the hub.
class HubPage
{
public:
    enum Value : quint8 { home, allDevices, sennheiser };
    constexpr HubPage(Value v)
        : m_value(v)
    {
    }
    constexpr operator Value() const { return m_value; }
    [[nodiscard]] QString rawValue() const;
    [[nodiscard]] static std::optional<HubPage> fromRaw(QStringView raw);
    [[nodiscard]] QString title() const;
    [[nodiscard]] QString hint() const;

private:
    Value m_value;
};
