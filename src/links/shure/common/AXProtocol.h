#pragma once

#include <QChar>
#include <QSet>
#include <QString>

/// The name rules of every Shure receiver and charger link (Axient Digital,
/// ULX-D, the chargers): which characters a name sent to a device may hold
/// and how a typed name is made fit to send.
///
///     AXProtocol::cleanName(u"Keys {Left} 1"_s)   // "Keys Lef"
namespace AXProtocol {

/// Longest name a Shure receiver takes.
inline constexpr qsizetype kNameLength = 8;

/// The 92 printable ASCII characters from the space to the tilde but "{",
/// "|" and "}"; built once.
[[nodiscard]] const QSet<QChar>& nameCharacters();

/// The characters of `name` that nameCharacters() holds, in their order,
/// without "<" and ">", cut to the first kNameLength. Tested per
/// user-perceived character, so a letter with a combining accent is left
/// out whole. Names travel inside "< … >" and the receiver ends a message at
/// the first ">", so a cleaned name can never break or extend a command.
[[nodiscard]] QString cleanName(const QString& name);

} // namespace AXProtocol
