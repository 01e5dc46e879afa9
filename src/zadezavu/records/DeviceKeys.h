#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

/// Members a base station reports about a mobile device but that are never
/// written back: status, identity and measurements. Every place that picks
/// device members to edit or to write (settings blocks, reset defaults,
/// setup files, the offline simulator) leaves these out.
namespace DeviceKeys {

/// The read-only keys, compared exactly and case-sensitively. Built once, on
/// first use (thread safe), and shared read-only afterwards.
[[nodiscard]] const QSet<QString>& readOnly();

/// The device setting keys by group, in their fixed order; they hold a few
/// read-only keys and the "identify" action, which writers leave out.
[[nodiscard]] const QStringList& general();
[[nodiscard]] const QStringList& mic();
[[nodiscard]] const QStringList& iem();

/// The settings the bulk editor offers, in its order: written to many
/// devices at once, so nothing that names or identifies one device.
[[nodiscard]] const QStringList& bulk();

} // namespace DeviceKeys
