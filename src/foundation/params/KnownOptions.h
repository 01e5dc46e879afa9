#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

/// The fixed values of the text members of a mobile device or RF channel
/// that take one of a few values, so that a generic editor can offer a
/// choice instead of free text. Keys compare exactly and case-sensitively.
namespace KnownOptions {

/// Key → its values in the order offered. Built once, on first use (thread
/// safe), and shared read-only afterwards.
[[nodiscard]] const QHash<QString, QStringList>& values();

} // namespace KnownOptions
