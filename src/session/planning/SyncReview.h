#pragma once

#include "foundation/families/OtherSystemKind.h"
#include "session/SyncDiff.h"

#include <QList>
#include <QSet>
#include <QString>
#include <memory>
#include <optional>

class StationRead;
struct ReadTab;

/// When the session sync banner shows. It counts the differences (a channel
/// whose name and frequency both differ counts twice); once hidden at a
/// count it stays away while the count is that one, and returns at any
/// other. The remembered count lives as long as the rule (not stored).
class SyncBannerRule
{
public:
    [[nodiscard]] bool shows(int count) const { return count > 0 && m_hiddenAt != count; }
    void hide(int count) { m_hiddenAt = count; }
    [[nodiscard]] std::optional<int> hiddenAt() const { return m_hiddenAt; }

    /// "Session and device values differ (3) – …" in the current language.
    [[nodiscard]] static QString message(int count);

private:
    std::optional<int> m_hiddenAt;
};

/// One family's block of the sync sheet: its header and its rows.
struct SyncFamilyBlock
{
    OtherSystemKind kind;
    QString title;
    /// The family's symbol name.
    QString icon;
    /// The family's access mode ("View only", …).
    QString access;
    QList<SyncDiff> rows;
};

/// The sync sheet's choice among the differences it shows, and what its
/// buttons do with it. The differences are handed in at each call (the
/// sheet asks SessionSync::diffs() on every redraw); the choice is a set of
/// SyncDiff::id(). Widget-free, GUI thread.
///
///     SyncReview review;
///     review.appear(SessionSync::diffs()); // the first time: every row ticked
///     review.send(SessionSync::diffs());
class SyncReview
{
public:
    /// The differences per family, in planning order; families without a
    /// difference are left out.
    [[nodiscard]] static QList<SyncFamilyBlock> blocks(const QList<SyncDiff>& diffs);

    /// The sheet came on screen: the first time every shown difference is
    /// ticked, later times leave the choice alone.
    void appear(const QList<SyncDiff>& shown);
    [[nodiscard]] bool initialized() const { return m_initialized; }
    /// Forgets ticks of differences that are gone, so a row that turns up
    /// again starts unticked like every new one.
    void retain(const QList<SyncDiff>& diffs);

    [[nodiscard]] const QSet<QString>& selected() const { return m_selected; }
    [[nodiscard]] bool isTicked(const QString& id) const { return m_selected.contains(id); }
    void setTicked(const QString& id, bool on);

    /// True while every difference is ticked: the selection button then
    /// reads "Select none" and empties the choice, else "Select all".
    [[nodiscard]] bool allTicked(const QList<SyncDiff>& diffs) const;
    [[nodiscard]] static QString selectionText(bool allTicked);
    void toggleAll(const QList<SyncDiff>& diffs);

    /// The ticked differences in list order.
    [[nodiscard]] QList<SyncDiff> chosen(const QList<SyncDiff>& diffs) const;
    /// "Keep device value": the session takes the device values of the
    /// ticked rows; nothing is sent. Empties the choice.
    void keep(const QList<SyncDiff>& diffs);
    /// "Send to devices": writes the ticked rows of online families and
    /// toasts the families left out ("Switch to Online to send: …"), none
    /// when every row's family was online. Empties the choice, skipped rows
    /// included, unless the send was refused as a whole (no ticked row's
    /// family online, or nothing ticked): then the choice stays. Returns the
    /// families left out.
    QList<OtherSystemKind> send(const QList<SyncDiff>& diffs);
    /// The toast after a send that left these families out.
    [[nodiscard]] static QString skippedText(const QList<OtherSystemKind>& skipped);

    /// The stations of the Zadezavu section: those of `connectedReal` (the
    /// connected real tabs, in tab order) the session holds a setup for.
    [[nodiscard]] static QList<ReadTab> setupStations(const QList<ReadTab>& connectedReal);

private:
    QSet<QString> m_selected;
    bool m_initialized = false;
};
