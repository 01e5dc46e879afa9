#pragma once

#include <QSet>
#include <QString>

/// Members a base station reports about a mobile device but that are never
/// written back: status, identity and measurements. Every place that picks
/// device members to edit or to write (settings blocks, reset defaults,
/// setup files, the offline simulator) leaves these out.
namespace DeviceKeys {

/// The read-only keys, compared exactly and case-sensitively. Built once, on
/// first use (thread safe), and shared read-only afterwards.
[[nodiscard]] const QSet<QString>& readOnly();

} // namespace DeviceKeys
