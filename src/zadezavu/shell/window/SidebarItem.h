#pragma once

#include "foundation/families/AppSection.h"
#include "foundation/families/OtherSystemKind.h"

#include <QHash>
#include <QUuid>
#include <optional>

/// One selectable entry of the main window's sidebar: a page of the active
/// base station, a device family, a frequency page, a hub page or a station
/// tab. Equal when of the same case with equal payloads.
class SidebarItem
{
public:
    enum class Kind : quint8 { section, other, freq, hub, station };

    [[nodiscard]] static SidebarItem section(AppSection s)
    {
        return {Kind::section, quint8(AppSection::Value(s))};
    }
    [[nodiscard]] static SidebarItem other(OtherSystemKind k)
    {
        return {Kind::other, quint8(OtherSystemKind::Value(k))};
    }
    [[nodiscard]] static SidebarItem freq(FreqPage p) { return {Kind::freq, quint8(FreqPage::Value(p))}; }
    [[nodiscard]] static SidebarItem hub(HubPage p) { return {Kind::hub, quint8(HubPage::Value(p))}; }
    [[nodiscard]] static SidebarItem station(const QUuid& id)
    {
        SidebarItem item{Kind::station, 0};
        item.m_station = id;
        return item;
    }

    [[nodiscard]] Kind kind() const { return m_kind; }
    [[nodiscard]] std::optional<AppSection> sectionValue() const
    {
        return m_kind == Kind::section ? std::optional<AppSection>(AppSection::Value(m_code)) : std::nullopt;
    }
    [[nodiscard]] std::optional<OtherSystemKind> otherValue() const
    {
        return m_kind == Kind::other ? std::optional<OtherSystemKind>(OtherSystemKind::Value(m_code))
                                     : std::nullopt;
    }
    [[nodiscard]] std::optional<FreqPage> freqValue() const
    {
        return m_kind == Kind::freq ? std::optional<FreqPage>(FreqPage::Value(m_code)) : std::nullopt;
    }
    [[nodiscard]] std::optional<HubPage> hubValue() const
    {
        return m_kind == Kind::hub ? std::optional<HubPage>(HubPage::Value(m_code)) : std::nullopt;
    }
    [[nodiscard]] std::optional<QUuid> stationValue() const
    {
        return m_kind == Kind::station ? std::optional<QUuid>(m_station) : std::nullopt;
    }

    /// The payload's raw text ("rf", "ewdx", "spectrum", "home") or the tab's UUID text.
    [[nodiscard]] QString payloadText() const;

    friend bool operator==(const SidebarItem&, const SidebarItem&) = default;

private:
    SidebarItem(Kind kind, quint8 code)
        : m_kind(kind)
        , m_code(code)
    {
    }

    Kind m_kind;
    quint8 m_code;
    QUuid m_station;
};

/// The case ordinal first, then the payload's raw text (a tab: its UUID).
[[nodiscard]] inline size_t qHash(const SidebarItem& item, size_t seed = 0) noexcept
{
    const size_t base = ::qHash(int(item.kind()), seed);
    if (const std::optional<QUuid> id = item.stationValue())
        return ::qHash(*id, base);
    return ::qHash(item.payloadText(), base);
}
