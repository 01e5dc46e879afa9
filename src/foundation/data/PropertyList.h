#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <optional>

/// Property lists as other desktop platforms write them (binary "bplist00" and
/// XML), in the value kinds the user defaults hold: bool, 64-bit integer,
/// double, text, bytes, date, list and text-keyed map.
///
///     PropertyList::binary({{"set.uiScale", 1.1}});   // "bplist00…"
///     PropertyList::parse(bytes)->toMap();
///
/// Pure functions; any thread.
namespace PropertyList {

/// The map as a binary property list (format version 1.0). Values of any
/// other kind are left out and their keys named in skippedKeys (top level
/// only; nested ones are dropped with their container's entry kept).
[[nodiscard]] std::optional<QByteArray> binary(const QVariantMap& root, QStringList* skippedKeys = nullptr);

/// The root value of a binary or XML property list; nothing when the bytes
/// are neither or nest deeper than any settings file does. Unique ids and
/// other kinds without a counterpart become invalid QVariants.
[[nodiscard]] std::optional<QVariant> parse(const QByteArray& bytes);
/// Why property lists can be neither read nor written here (the system
/// library for them is missing); nothing when they can. binary() and parse()
/// give nothing then, whatever the input.
[[nodiscard]] std::optional<QString> unavailable();

} // namespace PropertyList
