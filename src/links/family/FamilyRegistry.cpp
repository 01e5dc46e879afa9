/*
 * Keeps one entry per family kind: its descriptor, the provider in use and the provider it was
 * registered with. Lists by order or spectrum switch read only descriptors, while family() runs
 * the provider in use and so may create the object. Access changes arrive through the notifier the
 * constructor hands to OtherSystems and go on to the family's access role. ScopedFamilyProvider
 * swaps the provider in use and puts the previous one back when it ends.
 */
#include "links/family/FamilyRegistry.h"

#include "foundation/families/OtherSystems.h"

#include <algorithm>

FamilyRegistry& FamilyRegistry::shared()
{
    static FamilyRegistry registry;
    return registry;
}

FamilyRegistry::FamilyRegistry()
{
    // The switchboard reaches the families here without knowing them.
    OtherSystems::setFamilyNotifier([this](OtherSystemKind kind) { accessChanged(kind); });
}

FamilyRegistry::~FamilyRegistry()
{
    // The notifier captures this, so it is cleared here; a later change would otherwise call into
    // a destroyed registry.
    OtherSystems::setFamilyNotifier({});
}

void FamilyRegistry::add(std::unique_ptr<const FamilyDescriptor> descriptor, Provider provider)
{
    if (!descriptor)
        return;
    const quint8 key = quint8(OtherSystemKind::Value(descriptor->kind()));
    OtherSystemKind::describe(descriptor->kind(), descriptor->facts());
    // The descriptor is moved last because the key and the facts are read from it above. The
    // provider is stored twice: setProvider changes the first copy, and restoreProvider copies the
    // second over it.
    m_entries[key] = Entry{std::move(descriptor), provider, provider};
}

void FamilyRegistry::remove(OtherSystemKind kind)
{
    m_entries.erase(quint8(OtherSystemKind::Value(kind)));
    OtherSystemKind::forget(kind);
}

FamilyRegistry::Provider FamilyRegistry::setProvider(OtherSystemKind kind, Provider provider)
{
    const auto it = m_entries.find(quint8(OtherSystemKind::Value(kind)));
    if (it == m_entries.end())
        return {};
    return std::exchange(it->second.provider, std::move(provider));
}

void FamilyRegistry::restoreProvider(OtherSystemKind kind)
{
    const auto it = m_entries.find(quint8(OtherSystemKind::Value(kind)));
    if (it != m_entries.end())
        it->second.provider = it->second.registered;
}

QList<OtherSystemKind> FamilyRegistry::kinds() const
{
    QList<OtherSystemKind> out;
    for (const OtherSystemKind kind : OtherSystemKind::allCases()) {
        if (m_entries.contains(quint8(OtherSystemKind::Value(kind))))
            out.append(kind);
    }
    return out;
}

QList<OtherSystemKind> FamilyRegistry::ordered(FamilyOrder order) const
{
    QList<std::pair<int, OtherSystemKind>> ranked;
    for (const OtherSystemKind kind : kinds()) {
        // The descriptor needs no null check: kinds() yields only registered kinds, and add()
        // refuses a null descriptor.
        if (const std::optional<int> rank = descriptor(kind)->rank(order))
            ranked.append({*rank, kind});
    }
    // Stable, so kinds of equal rank keep their kinds() order: A, B, C with ranks 2, 1, 2 come out
    // as B, A, C.
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    QList<OtherSystemKind> out;
    for (const auto& [rank, kind] : ranked)
        out.append(kind);
    return out;
}

QList<OtherSystemKind> FamilyRegistry::spectrumKinds() const
{
    QList<OtherSystemKind> out;
    for (const OtherSystemKind kind : kinds()) {
        if (!descriptor(kind)->spectrumSwitchKey().isEmpty())
            out.append(kind);
    }
    return out;
}

const FamilyDescriptor* FamilyRegistry::descriptor(OtherSystemKind kind) const
{
    const auto it = m_entries.find(quint8(OtherSystemKind::Value(kind)));
    return it == m_entries.end() ? nullptr : it->second.descriptor.get();
}

Family* FamilyRegistry::family(OtherSystemKind kind) const
{
    const auto it = m_entries.find(quint8(OtherSystemKind::Value(kind)));
    if (it == m_entries.end() || !it->second.provider)
        return nullptr;
    // A copy: creating the object may register or replace providers.
    const Provider provider = it->second.provider;
    return &provider();
}

void FamilyRegistry::accessChanged(OtherSystemKind kind) const
{
    // Asking for the role creates the family's object: only for a family that wants to hear.
    const FamilyDescriptor* rules = descriptor(kind);
    // Checked before role(), which would run the provider.
    if (!rules || !rules->hearsAccessChanges())
        return;
    if (FamilyAccessRole* access = role<FamilyAccessRole>(kind))
        access->accessChanged();
}

ScopedFamilyProvider::ScopedFamilyProvider(OtherSystemKind kind, FamilyRegistry::Provider provider)
    : m_kind(kind)
    , m_previous(FamilyRegistry::shared().setProvider(kind, std::move(provider)))
{
}

ScopedFamilyProvider::ScopedFamilyProvider(OtherSystemKind kind, Family& object)
    : ScopedFamilyProvider(kind, [&object]() -> Family& { return object; })
{
}

ScopedFamilyProvider::~ScopedFamilyProvider()
{
    FamilyRegistry::shared().setProvider(m_kind, std::move(m_previous));
}
