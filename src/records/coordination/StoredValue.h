#pragma once

#include <QString>
#include <QVariant>
#include <functional>

namespace StoredValue {

/// Before a save replaces the value under `key`: when a value is stored there
/// that `readable` refuses, copies it to `asideKey` and logs a warning, so a
/// value the loader had to ignore is not lost to the next save.
void setAsideUnreadable(const QString& key, const QString& asideKey,
                        const std::function<bool(const QVariant&)>& readable);

} // namespace StoredValue
