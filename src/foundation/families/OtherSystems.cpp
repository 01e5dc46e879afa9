/*
 * Holds each family's switch, mode and start-up choice in three maps, filled once from the user
 * defaults by the constructor. Setters update the map first, then the defaults, and then tell
 * listeners, so whoever hears of a change already reads the new state. A read-only family's online
 * mode is turned into view only both when stored and when read.
 */
#include "foundation/families/OtherSystems.h"

#include "platform/SharedInstance.h"
#include "platform/UserDefaults.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcFamilies, "cvair.families")

namespace {

SystemAccess storable(SystemAccess access, OtherSystemKind kind)
{
    // A read-only family never runs online.
    return kind.facts().readOnly && access == SystemAccess::online ? SystemAccess(SystemAccess::viewOnly)
                                                                   : access;
}

} // namespace

// Covers the families registered at this moment. One described later has no entry in the maps and
// reads as switched off and view only until it is set.
OtherSystems::OtherSystems(QObject* parent)
    : QObject(parent)
{
    auto& d = UserDefaults::standard();
    const bool onboarded = d.boolValue(QString::fromLatin1(kOnboardedKey));
    for (const OtherSystemKind kind : OtherSystemKind::allCases()) {
        // A missing choice and an unknown text both end as view only.
        const auto startup = StartupAccess::fromRaw(d.string(startupKey(kind)).value_or(QString()))
                                 .value_or(StartupAccess::viewOnly);
        SystemAccess access = SystemAccess::viewOnly;
        if (startup == StartupAccess::last) {
            const auto last = SystemAccess::fromRaw(d.string(lastKey(kind)).value_or(QString()));
            // With a start-up choice of last and a stored mode of online, the family opens online,
            // or view only if it is read-only.
            access = last.value_or(SystemAccess::viewOnly);
        } else {
            // access() is empty for last alone, which the branch above has taken, so the
            // dereference is valid.
            access = *startup.access();
        }
        // Only the mode of a read-only family is bent here; a stored start-up
        // choice of online stays as written.
        m_access.insert(kind, storable(access, kind));
        m_startup.insert(kind, startup);

        if (d.contains(enabledKey(kind))) {
            m_enabled.insert(kind, d.boolValue(enabledKey(kind)));
        } else if (onboarded) {
            const bool on = kind.facts().onByDefault;
            m_enabled.insert(kind, on);
            // Written back so that the family keeps this state even if its default changes later.
            d.set(enabledKey(kind), on);
        } else {
            // First launch: nothing is written until the welcome decides.
            m_enabled.insert(kind, false);
        }
    }
}

OtherSystems& OtherSystems::shared()
{
    return SharedInstance<OtherSystems>::get();
}

QString OtherSystems::enabledKey(OtherSystemKind kind)
{
    return QStringLiteral("other.enabled.") + kind.rawValue();
}

QString OtherSystems::startupKey(OtherSystemKind kind)
{
    return QStringLiteral("other.startupAccess.") + kind.rawValue();
}

QString OtherSystems::lastKey(OtherSystemKind kind)
{
    return QStringLiteral("other.lastAccess.") + kind.rawValue();
}

bool OtherSystems::isEnabled(OtherSystemKind kind) const
{
    return m_enabled.value(kind, false);
}

void OtherSystems::setEnabled(bool enabled, OtherSystemKind kind)
{
    if (isEnabled(kind) == enabled)
        return;
    m_enabled.insert(kind, enabled);
    UserDefaults::standard().set(enabledKey(kind), enabled);
    notify(kind);
}

SystemAccess OtherSystems::access(OtherSystemKind kind) const
{
    // Checked again on reading, because a family may be described anew as read-only after its mode
    // was stored.
    return storable(m_access.value(kind, SystemAccess::viewOnly), kind);
}

void OtherSystems::setAccess(SystemAccess access, OtherSystemKind kind)
{
    // Compared after the conversion: asking online of a read-only family already in view only
    // counts as unchanged and neither writes nor notifies.
    const SystemAccess stored = storable(access, kind);
    const auto it = m_access.constFind(kind);
    // A kind without an entry is not treated as unchanged, so setting it to view only is still
    // written and announced, although access() already reported that mode.
    if (it != m_access.cend() && it.value() == stored)
        return;
    m_access.insert(kind, stored);
    // Written whatever the start-up choice is, so a later choice of last finds a mode. The mode
    // taken at launch is not written here, so last means the last change, not the mode of the last
    // run.
    UserDefaults::standard().set(lastKey(kind), stored.rawValue());
    notify(kind);
}

StartupAccess OtherSystems::startupAccess(OtherSystemKind kind) const
{
    return m_startup.value(kind, StartupAccess::viewOnly);
}

void OtherSystems::setStartupAccess(StartupAccess startup, OtherSystemKind kind)
{
    const StartupAccess stored = kind.facts().readOnly && startup == StartupAccess::online
                                     ? StartupAccess(StartupAccess::viewOnly)
                                     : startup;
    m_startup.insert(kind, stored);
    UserDefaults::standard().set(startupKey(kind), stored.rawValue());
    Q_EMIT startupAccessChanged(kind.rawValue());
}

void OtherSystems::resetDefaults()
{
    for (const OtherSystemKind kind : OtherSystemKind::allCases()) {
        setStartupAccess(StartupAccess::viewOnly, kind);
        // Each family that was on is announced on its own, after its start-up choice has been
        // reset.
        if (isEnabled(kind))
            setEnabled(false, kind);
    }
}

namespace {

OtherSystems::FamilyNotifier& familyNotifier()
{
    static OtherSystems::FamilyNotifier notifier;
    return notifier;
}

} // namespace

void OtherSystems::setFamilyNotifier(FamilyNotifier notifier)
{
    familyNotifier() = std::move(notifier);
}

// The signal carries the raw value and not the new state. If the notifier changes the same family
// again, the inner change is announced first, and receivers of both signals read the final state.
void OtherSystems::notify(OtherSystemKind kind)
{
    qCDebug(lcFamilies) << kind.rawValue() << "on:" << isEnabled(kind) << "mode:" << access(kind).rawValue();
    // A copy: a family may set another notifier while it hears this one.
    if (const FamilyNotifier notifier = familyNotifier())
        notifier(kind);
    Q_EMIT accessChanged(kind.rawValue());
}
