#pragma once

#include "foundation/families/OtherSystemKind.h"
#include "records/session/SessionRecords.h"

#include <QString>

/// The edits the planning views make to one planned channel as the user
/// commits a field: the name, and the frequency typed in MHz (MHzEntry).
/// They change only the work session's plan (SessionManager), whatever the
/// family's access mode. An edit for a device that left the plan meanwhile
/// is dropped rather than creating the device again; a channel the device
/// lacks yet is created with the given index. GUI thread.
///
///     connect(field, &CommitTextField::committed, this, [=](const QString& text) {
///         PlannedChannelEdits::setFrequency(kind, device, channel, text);
///     });
namespace PlannedChannelEdits {

enum class Outcome : quint8 {
    stored,
    /// Nothing to store: an empty entry, or a device no longer planned.
    ignored,
    /// Not a frequency between 50 and 3000 MHz: toasted, nothing stored.
    refused,
};

/// The channel label of the family ("RX 2", "CH 1").
[[nodiscard]] QString channelLabel(OtherSystemKind kind, qint64 index);
/// The frequency as the field shows it: "556.125", or empty without one.
[[nodiscard]] QString frequencyText(const SessionChannel& channel);
/// Stores the name (an empty one too); the frequency stays.
Outcome setName(OtherSystemKind kind, const SessionDevice& device, const SessionChannel& channel,
                const QString& name);
/// Stores the frequency of a valid entry; the name stays. Anything else
/// but blanks toasts "Frequency in megahertz, e.g. 556.125"; an emptied
/// entry keeps the stored frequency and says nothing.
Outcome setFrequency(OtherSystemKind kind, const SessionDevice& device, const SessionChannel& channel,
                     const QString& text);

} // namespace PlannedChannelEdits
