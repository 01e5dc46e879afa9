/*
 * Answers naming and grouping questions from the facts each family registered, and keeps no state
 * of its own. The two lists filter OtherSystemKind::allCases() by group, so a family shows up in
 * them once it has been described. Titles and access labels are chosen when asked for, so a caller
 * that stores the string keeps the old language after a switch.
 */
#include "foundation/families/FamilyLabels.h"

#include "foundation/settings/AppLanguage.h"

namespace FamilyLabels {

namespace {

QList<OtherSystemKind> grouped(FamilyGroup group)
{
    QList<OtherSystemKind> out;
    for (const OtherSystemKind kind : OtherSystemKind::allCases()) {
        if (kind.facts().group == group)
            out.append(kind);
    }
    return out;
}

} // namespace

QList<OtherSystemKind> wsm()
{
    return grouped(FamilyGroup::sennheiser);
}

QList<OtherSystemKind> shure()
{
    return grouped(FamilyGroup::shure);
}

bool isWSM(OtherSystemKind kind)
{
    return kind.facts().group == FamilyGroup::sennheiser;
}

bool isShure(OtherSystemKind kind)
{
    return kind.facts().group == FamilyGroup::shure;
}

QString sidebarTitle(OtherSystemKind kind)
{
    const FamilyFacts& facts = kind.facts();
    // The fallback is decided on the whole text pair, before shown() picks a language.
    return (facts.sidebarTitle.isEmpty() ? facts.title : facts.sidebarTitle).shown();
}

QString fullTitle(OtherSystemKind kind)
{
    const FamilyFacts& facts = kind.facts();
    return (facts.fullTitle.isEmpty() ? facts.title : facts.fullTitle).shown();
}

QString icon(OtherSystemKind kind)
{
    return kind.facts().icon;
}

QString shortLabel(SystemAccess access)
{
    switch (access) {
    case SystemAccess::offline: return L("Ühenduseta", "Offline");
    case SystemAccess::viewOnly: return L("Ainult vaatamine", "View only");
    case SystemAccess::online: return L("Muutmine lubatud", "Editing allowed");
    }
    // Reached only by a value outside the enum.
    return {};
}

} // namespace FamilyLabels
