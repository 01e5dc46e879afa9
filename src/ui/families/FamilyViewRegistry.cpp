#include "ui/families/FamilyViewRegistry.h"

#include "ui/shell/ShellSlots.h"

#include <algorithm>

FamilyViewRegistry& FamilyViewRegistry::shared()
{
    static FamilyViewRegistry registry;
    return registry;
}

FamilyViewRegistry::FamilyViewRegistry() = default;
FamilyViewRegistry::~FamilyViewRegistry() = default;

std::optional<FamilyViews> FamilyViewRegistry::add(OtherSystemKind kind, FamilyViews views)
{
    std::optional<FamilyViews> previous = remove(kind);
    m_views.emplace(quint8(OtherSystemKind::Value(kind)), std::move(views));
    return previous;
}

std::optional<FamilyViews> FamilyViewRegistry::remove(OtherSystemKind kind)
{
    const auto it = m_views.find(quint8(OtherSystemKind::Value(kind)));
    if (it == m_views.end())
        return std::nullopt;
    std::optional<FamilyViews> out(std::move(it->second));
    m_views.erase(it);
    return out;
}

const FamilyViews* FamilyViewRegistry::views(OtherSystemKind kind) const
{
    const auto it = m_views.find(quint8(OtherSystemKind::Value(kind)));
    return it == m_views.end() ? nullptr : &it->second;
}

QList<OtherSystemKind> FamilyViewRegistry::kinds() const
{
    QList<OtherSystemKind> out;
    for (const OtherSystemKind kind : OtherSystemKind::allCases()) {
        if (views(kind))
            out.append(kind);
    }
    return out;
}

QList<OtherSystemKind> FamilyViewRegistry::tileSectionKinds() const
{
    QList<OtherSystemKind> out;
    for (const OtherSystemKind kind : kinds()) {
        if (views(kind)->tileSection)
            out.append(kind);
    }
    std::stable_sort(out.begin(), out.end(), [this](OtherSystemKind a, OtherSystemKind b) {
        return views(a)->tileSection->rank < views(b)->tileSection->rank;
    });
    return out;
}

const FamilyStripViews* FamilyViewRegistry::strips(OtherSystemKind kind) const
{
    const FamilyViews* found = views(kind);
    return found && found->strips ? &*found->strips : nullptr;
}

void FamilyViewRegistry::installPages(ShellSlots& slots) const
{
    for (const auto& [value, views] : m_views) {
        if (views.page)
            slots.familyPages.insert(OtherSystemKind::Value(value), views.page);
    }
}

QList<OtherSystemKind> FamilyViewRegistry::hubSectionKinds() const
{
    QList<OtherSystemKind> out;
    for (const OtherSystemKind kind : kinds()) {
        if (views(kind)->hubSection)
            out.append(kind);
    }
    std::stable_sort(out.begin(), out.end(), [this](OtherSystemKind a, OtherSystemKind b) {
        return views(a)->hubSection->rank < views(b)->hubSection->rank;
    });
    return out;
}

QList<OtherSystemKind> FamilyViewRegistry::scanKinds() const
{
    QList<OtherSystemKind> out;
    for (const OtherSystemKind kind : kinds()) {
        if (views(kind)->scans)
            out.append(kind);
    }
    return out;
}

QList<OtherSystemKind> FamilyViewRegistry::temperatureKinds() const
{
    QList<OtherSystemKind> out;
    for (const OtherSystemKind kind : kinds()) {
        if (views(kind)->temperatures)
            out.append(kind);
    }
    return out;
}

ScopedFamilyViews::ScopedFamilyViews(OtherSystemKind kind, FamilyViews views)
    : m_kind(kind)
    , m_previous(FamilyViewRegistry::shared().add(kind, std::move(views)))
{
}

ScopedFamilyViews::~ScopedFamilyViews()
{
    if (m_previous)
        FamilyViewRegistry::shared().add(m_kind, std::move(*m_previous));
    else
        FamilyViewRegistry::shared().remove(m_kind);
}
