#pragma once

#include <QHash>
#include <QString>

/// Display labels of the members of mobile-device and RF-channel objects, by
/// their base-station keys, in the current interface language.
///
/// Keys compare exactly and case-sensitively ("micAudiolinkId" with a
/// lower-case l). Nothing is cached: every call builds its texts anew, so a
/// language switch shows at once. Any thread.
namespace FieldLabels {

/// Every known key with its label. Built on each call; a caller that labels
/// many rows in one pass may hold the result for that pass.
[[nodiscard]] QHash<QString, QString> map();

/// The label of key, or key itself, unchanged, when it is not a known key.
[[nodiscard]] QString label(const QString& key);

} // namespace FieldLabels
