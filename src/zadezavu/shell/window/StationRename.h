#pragma once

#include "zadezavu/store/WriteTab.h"

#include <QCoroTask>
#include <QString>

/// Saving the name typed into a station row's rename field.
///
/// An offline station takes the trimmed text as its name (blank text changes
/// nothing). A live station that is connected and writable gets the name
/// written to it (StationWrites::renameBaseStation); when
/// that fails, or writing is not possible now, the typed text becomes the
/// tab's local nickname. A text that is blank never becomes a nickname, so a
/// refused rename cannot leave the tab without a name. GUI thread.
namespace StationRename {

/// tab: the faces of the tab renamed, held while the save runs.
QCoro::Task<> save(WriteTab tab, QString text);

} // namespace StationRename
