#pragma once

#include "session/SyncDiff.h"
#include "session/planning/SyncReview.h"
#include "zadezavu/store/StationFaces.h"

#include <QDialog>
#include <QHash>
#include <QList>
#include <QPointer>
#include <memory>

class QCheckBox;
class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;
class StationRead;
class StationTabs;

/// "Sync session and devices": every difference between the session's plan
/// and the bound devices, per family with its access mode, a checkbox per
/// row; "Keep device value" takes the ticked device values into the session,
/// "Send to devices" writes the ticked session values to the families that
/// are online and names the others in a toast. For every connected real
/// base station the session holds a setup for, it offers the load-setup
/// sheet over itself. Asks SessionSync::diffs() again on every change of
/// the plan, of a planning family (its publications, switch and mode) or of
/// the station tabs, once per event-loop turn; its choice starts with every
/// row ticked and lives as long as the sheet. Window-modal. GUI thread.
class SessionSyncSheet : public QDialog
{
    Q_OBJECT
public:
    /// tabs: the open tabs, not owned; they outlive the sheet.
    explicit SessionSyncSheet(StationTabs& tabs, QWidget* parent = nullptr);
    ~SessionSyncSheet() override;

    [[nodiscard]] const SyncReview& review() const { return m_review; }
    /// The differences shown now, in list order.
    [[nodiscard]] const QList<SyncDiff>& shown() const { return m_shown; }
    /// The row's checkbox (null when the row is not shown).
    [[nodiscard]] QCheckBox* checkBox(const QString& diffId) const { return m_checks.value(diffId); }
    /// Hidden while there is no difference.
    [[nodiscard]] QPushButton* selectionButton() const { return m_selection; }
    [[nodiscard]] QPushButton* keepButton() const { return m_keep; }
    [[nodiscard]] QPushButton* sendButton() const { return m_send; }
    [[nodiscard]] QPushButton* closeButton() const { return m_close; }
    /// "Everything is in sync" (visible only without differences).
    [[nodiscard]] QWidget* emptyState() const { return m_empty; }
    /// The load buttons of the Zadezavu section, in tab order (none without the section).
    [[nodiscard]] QList<QPushButton*> loadButtons() const;

    void refresh();

protected:
    void showEvent(QShowEvent* event) override;

private:
    [[nodiscard]] QWidget* header();
    void rebuildBody();
    void rebuildStations();
    [[nodiscard]] QWidget* familyBlock(const SyncFamilyBlock& block, QWidget* parent);
    [[nodiscard]] QWidget* diffRow(const SyncDiff& diff, QWidget* parent);
    void updateControls();
    void loadSetup(const ReadTab& tab);

    StationTabs& m_tabs;
    SyncReview m_review;
    QList<SyncDiff> m_shown;
    /// The family headers' access labels the body was built with.
    QStringList m_shownAccess;
    QList<ReadTab> m_stations;
    QStringList m_stationNames;
    QHash<QString, QCheckBox*> m_checks;
    QVBoxLayout* m_column = nullptr;
    QWidget* m_stationSection = nullptr;
    QScrollArea* m_scroll = nullptr;
    QWidget* m_empty = nullptr;
    QPushButton* m_selection = nullptr;
    QPushButton* m_close = nullptr;
    QPushButton* m_keep = nullptr;
    QPushButton* m_send = nullptr;
    /// The load-setup sheet over this one, while it is open.
    QPointer<QDialog> m_setupSheet;
    bool m_built = false;
};
