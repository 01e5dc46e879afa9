/*
 * Copies a stored value that its reader refuses to a second key of the user defaults, leaving the
 * original in place for the caller to replace.
 */
#include "records/coordination/StoredValue.h"

#include "platform/UserDefaults.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcCoordStore, "cvair.coordination.store")

namespace StoredValue {

void setAsideUnreadable(const QString& key, const QString& asideKey,
                        const std::function<bool(const QVariant&)>& readable)
{
    UserDefaults& defaults = UserDefaults::standard();
    const QVariant stored = defaults.object(key);
    if (!stored.isValid() || readable(stored))
        return;
    // An equal copy is already there, so repeated saves neither write nor warn again.
    if (defaults.object(asideKey) == stored)
        return;
    qCWarning(lcCoordStore) << "the value under" << key << "could not be read; it is kept under" << asideKey;
    defaults.set(asideKey, stored);
}

} // namespace StoredValue
