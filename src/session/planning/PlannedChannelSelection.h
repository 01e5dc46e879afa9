#pragma once

#include "foundation/families/OtherSystemKind.h"
#include "session/planning/PlannedChannelOrder.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

struct OtherDeviceRemoval;

/// The selected channel strips of a family page whose devices are planned
/// only, as the planned channel inspector edits them: one row per selected
/// id whose device the work session plans (the device is the part of the
/// id before the last "/"), with the session's channel of that key or, when
/// the device lacks it yet, a made-up empty one whose index comes from the
/// id ("…/rx3" gives 3). Ids of devices the session does not plan give no
/// row. Reads the session at each call and keeps only the selection.
/// GUI thread.
///
///     const PlannedChannelSelection selection(kind, ids);
///     for (const PlannedChannelRow& row : selection.rows()) ...
class PlannedChannelSelection
{
public:
    PlannedChannelSelection(OtherSystemKind kind, QSet<QString> channelIds);

    [[nodiscard]] OtherSystemKind kind() const { return m_kind; }
    [[nodiscard]] const QSet<QString>& channelIds() const { return m_ids; }

    /// In PlannedChannelOrder.
    [[nodiscard]] QList<PlannedChannelRow> rows() const;
    /// The "offline-" devices among the rows, each once, in row order.
    [[nodiscard]] QStringList offlineDeviceIds() const;

    /// The channel index an id names when the session has no such channel:
    /// its last non-empty piece between "/", without "rx", as a whole number
    /// (a sign allowed); 0 when that is no number.
    [[nodiscard]] static qint64 indexOfId(const QString& channelId);

    // ---- texts, in the interface language ----
    /// "Vox · RX 2".
    [[nodiscard]] QString rowTitle(const PlannedChannelRow& row) const;
    /// "Bind to real device…", or with two offline devices or more "Bind selected devices (2)…".
    [[nodiscard]] QString bindTitle() const;
    /// "Delete offline device…" or "Delete offline devices (2)…"; empty without offline devices.
    [[nodiscard]] QString deleteTitle() const;
    /// The request that deletes the offline devices; nothing without them
    /// or where the family removes no devices.
    [[nodiscard]] std::optional<OtherDeviceRemoval> removal() const;

private:
    OtherSystemKind m_kind;
    QSet<QString> m_ids;
};
