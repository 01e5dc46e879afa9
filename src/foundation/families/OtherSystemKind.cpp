/*
 * Keeps what each family says of itself in one process-wide map and answers the questions about a
 * kind from it. A family has to be described before the kinds are listed or parsed, because
 * allCases() and fromRaw() see registered kinds only.
 */
#include "foundation/families/OtherSystemKind.h"

#include "foundation/families/StartupAccess.h"
#include "foundation/families/SystemAccess.h"
#include "foundation/settings/AppLanguage.h"

#include <map>

namespace {

// Written while the families register, at start-up, and read after.
std::map<quint8, FamilyFacts>& described()
{
    // The map sorts by the kind's number, which gives allCases() its order whatever the order of
    // registration.
    static std::map<quint8, FamilyFacts> facts;
    return facts;
}

} // namespace

QString FamilyText::shown() const
{
    return L(et, en);
}

void OtherSystemKind::describe(OtherSystemKind kind, FamilyFacts facts)
{
    described().insert_or_assign(quint8(kind.m_value), std::move(facts));
}

void OtherSystemKind::forget(OtherSystemKind kind)
{
    // Ends the life of the entry, so a reference taken earlier from facts() must not be used after
    // this.
    described().erase(quint8(kind.m_value));
}

const FamilyFacts& OtherSystemKind::facts() const
{
    // Static, so that the returned reference outlives the call.
    static const FamilyFacts none;
    const auto it = described().find(quint8(m_value));
    return it == described().end() ? none : it->second;
}

QList<OtherSystemKind> OtherSystemKind::allCases()
{
    QList<OtherSystemKind> out;
    for (const auto& [value, facts] : described())
        out.append(OtherSystemKind(Value(value)));
    return out;
}

QString OtherSystemKind::rawValue() const
{
    return facts().raw;
}

std::optional<OtherSystemKind> OtherSystemKind::fromRaw(QStringView raw)
{
    // A kind described without a raw form has an empty raw value, which empty text would otherwise
    // match.
    if (raw.isEmpty())
        return std::nullopt;
    for (const OtherSystemKind kind : allCases()) {
        if (raw == kind.rawValue())
            return kind;
    }
    return std::nullopt;
}

QString OtherSystemKind::title() const
{
    return facts().title.shown();
}

bool OtherSystemKind::hiddenOnOfflineStation() const
{
    return facts().hiddenOnOfflineStation;
}

QList<SystemAccess> OtherSystemKind::accessChoices() const
{
    if (facts().readOnly)
        return {SystemAccess::offline, SystemAccess::viewOnly};
    return SystemAccess::allCases();
}

QList<StartupAccess> OtherSystemKind::startupChoices() const
{
    if (facts().readOnly)
        return {StartupAccess::offline, StartupAccess::viewOnly, StartupAccess::last};
    return StartupAccess::allCases();
}

QString OtherSystemKind::welcomeHint() const
{
    return facts().welcomeHint.shown();
}
