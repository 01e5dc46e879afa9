#pragma once

#include <QtGlobal>
#include <optional>

/// The far end of a connected TCP socket, where it is on this machine.
namespace PeerSocket {

/// What the far end of the connected socket `fd` holds received and not
/// yet read by its owner, when that end is on this machine (the kernel's
/// socket table tells, as `ss` reads it); none for a peer elsewhere, a
/// descriptor that is no connected TCP socket, or a table that does not
/// answer. Any thread.
[[nodiscard]] std::optional<qint64> unread(int fd);

} // namespace PeerSocket
