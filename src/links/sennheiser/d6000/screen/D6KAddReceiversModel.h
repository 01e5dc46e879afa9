#pragma once

#include "links/sennheiser/d6000/D6KRecords.h"

#include <QList>
#include <QSet>
#include <QStringList>

class D6000Manager;

/// The add receivers sheet's state and rules, without widgets: the rows in
/// the order first seen (new ones last, none leaving a gap), which can be
/// added, ticked or are missing, each row's state, and taking receivers
/// into use. Everything is matched by the candidate id. GUI thread.
class D6KAddReceiversModel
{
public:
    enum class RowState : quint8 {
        alreadyAdded, ///< in use since before the sheet opened
        added,        ///< taken into use while the sheet is open
        unusable,     ///< found with an error
        addable,
    };

    explicit D6KAddReceiversModel(D6000Manager& manager);

    /// The sheet came on screen: the receivers in use now count as old.
    void appear();
    /// Appends ids not seen before, in the given order.
    void syncOrder(const QStringList& candidateIds);
    [[nodiscard]] const QStringList& order() const { return m_order; }

    /// Candidates in the order seen, then the ones not seen yet.
    [[nodiscard]] QList<D6KCandidate> rows() const;
    /// Rows without an error that are not in use.
    [[nodiscard]] QList<D6KCandidate> addable() const;
    /// Addable rows the user did not remove.
    [[nodiscard]] QList<D6KCandidate> addableAll() const;
    /// Addable rows that are ticked (removed ones too).
    [[nodiscard]] QList<D6KCandidate> checkedAddable() const;
    /// Receivers in use that no candidate carries, in use order.
    [[nodiscard]] QStringList missing() const;
    [[nodiscard]] RowState state(const D6KCandidate& candidate) const;
    /// The "removed" badge: not in use and removed by the user.
    [[nodiscard]] bool removedBadge(const D6KCandidate& candidate) const;
    /// The missing row's text: the manager's name of the receiver, else its id.
    [[nodiscard]] QString missingName(const QString& id) const;

    [[nodiscard]] bool isChecked(const QString& id) const { return m_checked.contains(id); }
    void setChecked(const QString& id, bool checked);
    /// Takes the receivers into use in the given order.
    void add(const QStringList& ids);

    /// The family is on and not offline.
    [[nodiscard]] static bool discoveryAvailable();
    [[nodiscard]] static QStringList ids(const QList<D6KCandidate>& candidates);

private:
    D6000Manager& m_manager;
    QStringList m_order;
    QSet<QString> m_checked;
    QSet<QString> m_addedNow;
    QSet<QString> m_preexisting;
};
