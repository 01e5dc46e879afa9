#pragma once

#include "links/shure/common/PSMFound.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

/// The add-transmitters sheet's state and rules: which found rows are
/// ticked, added from this sheet or were added before it opened, what each
/// row shows, and what the add buttons and the typed address do. The
/// manager's lists are handed in at each call; the adds go through the
/// callbacks the sheet gives (the manager's addHost and addManual).
class PSMAddDevicesModel
{
public:
    /// What one found entry shows.
    struct Row
    {
        PSMFound found;
        bool isAdded = false;   ///< in the manager's hosts now
        bool wasBefore = false; ///< added before the sheet opened (drawn at 55 %)
        bool removed = false;   ///< not added and removed by the user earlier
        bool checked = false;
        QString source;   ///< "SLP · TCP 2202 ✓"
        QString trailing; ///< "✓ Already added" / "✓ Added"; empty: an Add button
    };

    /// The sheet appeared with these hosts added.
    void appeared(const QStringList& hosts);
    void setChecked(const QString& host, bool checked);
    [[nodiscard]] const QSet<QString>& checked() const { return m_checked; }
    [[nodiscard]] const QSet<QString>& addedHere() const { return m_addedHere; }

    [[nodiscard]] QList<Row> rows(const QList<PSMFound>& visible, const QStringList& hosts,
                                  const QSet<QString>& removed) const;
    /// The ticked entries not added yet, in found order.
    [[nodiscard]] QStringList checkedAddable(const QList<PSMFound>& visible, const QStringList& hosts) const;
    /// The entries not added yet that the user did not remove earlier.
    [[nodiscard]] static QStringList addableAll(const QList<PSMFound>& visible, const QStringList& hosts,
                                                const QSet<QString>& removed);

    /// Adds the hosts in order; an added one leaves the ticks. Returns the
    /// toast for two or more ("Added 2 transmitters").
    std::optional<QString> add(const QStringList& hosts, const std::function<bool(const QString&)>& addHost);

    /// What the typed address did.
    enum class Manual : quint8 {
        nothing,      ///< blank: nothing happens
        beep,         ///< refused: beep, the text stays
        alreadyAdded, ///< toast "<host> is already added", the field empties
        added,        ///< the field empties
    };
    struct ManualResult
    {
        Manual kind = Manual::nothing;
        QString host; ///< the trimmed text
        [[nodiscard]] std::optional<QString> toast() const;
    };
    /// The address field's Return or "Add IP": trimmed; a text that is no
    /// dotted IPv4 address and has a space inside beeps; an added host
    /// toasts; otherwise `addManual` decides (false beeps).
    ManualResult addTyped(const QString& text, const QStringList& hosts,
                          const std::function<bool(const QString&)>& addManual);

    /// "Checking TCP 2202…", "TCP 2202 ✓", "TCP 2202 not answering".
    [[nodiscard]] static QString checkText(PSMFoundCheck check);

private:
    QSet<QString> m_checked;
    QSet<QString> m_addedHere;
    QSet<QString> m_existing;
};
