#pragma once

#include "devices/RememberedDevice.h"

#include <QByteArray>
#include <QMap>
#include <QString>
#include <optional>

/// The bytes of "device-memory.json": a pretty-printed JSON array of
/// remembered devices (RememberedDevice::toJSON), ordered by serial, keys
/// sorted. No version marker. Pure functions, any thread.
namespace DeviceMemoryFile {

inline constexpr auto kFileName = "device-memory.json";

/// The array of the entries, in serial order (plain text order); nothing
/// when a setting holds what JSON cannot write (a NaN).
[[nodiscard]] std::optional<QByteArray> encode(const QMap<QString, RememberedDevice>& entries);
/// The entries by serial, in array order: an entry with an empty serial is
/// left out and a later one with the same serial replaces the earlier.
/// Nothing when the bytes are no JSON array or any element does not read
/// (RememberedDevice::fromJSON): the file is taken whole or not at all.
[[nodiscard]] std::optional<QMap<QString, RememberedDevice>> decode(const QByteArray& bytes);

} // namespace DeviceMemoryFile
