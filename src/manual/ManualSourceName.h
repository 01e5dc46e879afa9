#pragma once

#include <QString>

/// The label under which a chapter lists one of its outside pages: the fixed
/// label of links 1 to 7 of the manual's link table (by exact address) in
/// the interface language, else the address's host and path, else the entry
/// as it is.
namespace ManualSourceName {

[[nodiscard]] QString label(const QString& entry);

} // namespace ManualSourceName
