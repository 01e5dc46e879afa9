#pragma once

#include <QString>

class QListWidget;
class QListWidgetItem;

/// A list of the steps a long run took, one line each: a check mark for a
/// step that went through, an orange warning sign and orange text for one that
/// did not, so the failures stand out in a long log.
namespace StepLog {

/// Appends the line to `log`.
QListWidgetItem* add(QListWidget* log, const QString& text, bool ok);

} // namespace StepLog
