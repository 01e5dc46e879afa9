/*
 * Stores each section's folded flag in the user defaults, while the shared instance carries the
 * fold-all signal. setAll() only emits and writes no flag itself; storing happens in
 * setCollapsed().
 */
#include "foundation/kit/TileSectionState.h"

#include "platform/SharedInstance.h"
#include "platform/UserDefaults.h"

TileSectionState::TileSectionState(QObject* parent)
    : QObject(parent)
{
}

TileSectionState& TileSectionState::shared()
{
    return SharedInstance<TileSectionState>::get();
}

void TileSectionState::setAll(bool collapsed)
{
    Q_EMIT shared().tileSectionsSetAll(collapsed);
}

QString TileSectionState::collapsedKey(const QString& sectionId)
{
    return QStringLiteral("tileSection.collapsed.") + sectionId;
}

bool TileSectionState::isCollapsed(const QString& sectionId)
{
    return UserDefaults::standard().boolValue(collapsedKey(sectionId));
}

void TileSectionState::setCollapsed(const QString& sectionId, bool collapsed)
{
    UserDefaults& defaults = UserDefaults::standard();
    const QString key = collapsedKey(sectionId);
    // An absent key reads as open, so contains() is what lets a first explicit "open" be stored;
    // an unchanged stored value is not written again.
    if (defaults.contains(key) && defaults.boolValue(key) == collapsed)
        return;
    defaults.set(key, collapsed);
}
