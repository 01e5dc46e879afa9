#pragma once

#include <QHash>
#include <QString>

/// Where each base station's audio metering page was scrolled to: by the
/// station's host, the scroll identity at the top of the page ("top" or an
/// interface's source). Shared by all station tabs, in memory only. GUI thread.
namespace MeteringScrollMemory {

[[nodiscard]] QHash<QString, QString>& positions();

} // namespace MeteringScrollMemory
