#pragma once

#include "foundation/families/OtherSystemKind.h"
#include "links/family/Family.h"
#include "links/family/FamilyDescriptor.h"

#include <QList>
#include <functional>
#include <map>
#include <memory>

/// Where the application finds its device families: each family registers
/// its descriptor and a way to reach its object under its kind, once, from
/// the composition root; everything above the links asks here by kind or
/// visits the registered families, and names no family.
///
///     FamilyRegistry& families = FamilyRegistry::shared();
///     for (const OtherSystemKind kind : families.ordered(FamilyOrder::coordination))
///         if (auto* coordination = families.role<FamilyCoordinationRole>(kind))
///             channels += coordination->coordinationChannels();
///
/// Family objects are created on first use (the provider's business) and
/// may be replaced between tests; the registry keeps only the providers.
/// GUI thread.
class FamilyRegistry
{
public:
    /// Returns the family's object, creating it if needed.
    using Provider = std::function<Family&()>;

    /// The process-wide registry (never reset; tests swap providers).
    static FamilyRegistry& shared();

    FamilyRegistry();
    ~FamilyRegistry();
    FamilyRegistry(const FamilyRegistry&) = delete;
    FamilyRegistry& operator=(const FamilyRegistry&) = delete;

    /// Registers a family under its descriptor's kind, with the facts its
    /// descriptor gives (OtherSystemKind::describe); a later registration of
    /// the kind replaces the earlier one.
    void add(std::unique_ptr<const FamilyDescriptor> descriptor, Provider provider);
    /// Takes a family out again, its facts with it (a test's family).
    void remove(OtherSystemKind kind);
    /// Puts another object in place of a registered family's (a test's
    /// fake), keeping its descriptor; an empty provider leaves the kind
    /// without an object. Returns the provider it replaced. Does nothing
    /// (and returns none) for a kind never registered.
    Provider setProvider(OtherSystemKind kind, Provider provider);
    /// Puts back the object the family was registered with.
    void restoreProvider(OtherSystemKind kind);

    /// The kinds registered, in OtherSystemKind::allCases() order.
    [[nodiscard]] QList<OtherSystemKind> kinds() const;
    /// The kinds whose descriptor ranks them in `order`, by rank.
    [[nodiscard]] QList<OtherSystemKind> ordered(FamilyOrder order) const;
    /// The kinds whose carriers the spectrum views mark and let the user
    /// hide (their descriptor names a switch for them), in kinds() order:
    /// the families' rows of every spectrum legend.
    [[nodiscard]] QList<OtherSystemKind> spectrumKinds() const;
    [[nodiscard]] const FamilyDescriptor* descriptor(OtherSystemKind kind) const;
    /// The family's object; nullptr when none is registered.
    [[nodiscard]] Family* family(OtherSystemKind kind) const;
    /// The family's role, or nullptr when it has no object or takes no such part.
    template<class Role> [[nodiscard]] Role* role(OtherSystemKind kind) const
    {
        Family* object = family(kind);
        return object ? object->as<Role>() : nullptr;
    }
    /// The registered kinds whose object takes the role, in kinds() order
    /// (creates every family's object: prefer a descriptor's order).
    template<class Role> [[nodiscard]] QList<OtherSystemKind> kindsWith() const
    {
        QList<OtherSystemKind> out;
        for (const OtherSystemKind kind : kinds()) {
            if (role<Role>(kind))
                out.append(kind);
        }
        return out;
    }

    /// A family's switch or mode changed: its access role hears it. Called
    /// by OtherSystems before it announces the change.
    void accessChanged(OtherSystemKind kind) const;

private:
    struct Entry
    {
        std::unique_ptr<const FamilyDescriptor> descriptor;
        Provider provider;
        Provider registered;
    };
    std::map<quint8, Entry> m_entries;
};

/// Puts a stand-in object in place of a registered family's for its
/// lifetime, and the family's own back after (tests).
class ScopedFamilyProvider
{
public:
    ScopedFamilyProvider(OtherSystemKind kind, FamilyRegistry::Provider provider);
    /// Stands `object` in for the family.
    ScopedFamilyProvider(OtherSystemKind kind, Family& object);
    ~ScopedFamilyProvider();
    ScopedFamilyProvider(const ScopedFamilyProvider&) = delete;
    ScopedFamilyProvider& operator=(const ScopedFamilyProvider&) = delete;

private:
    OtherSystemKind m_kind;
    FamilyRegistry::Provider m_previous;
};
