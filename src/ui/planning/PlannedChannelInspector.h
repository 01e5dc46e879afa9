#pragma once

#include "session/planning/PlannedChannelSelection.h"

#include <QHash>
#include <QPointer>
#include <QStringList>
#include <QWidget>

class CommitTextField;
class QDialog;
class QLabel;
class QPushButton;
class QVBoxLayout;

/// The inspector of a family page while every selected channel belongs to
/// a planned device that is not live (PlanningAwareInspector decides): one
/// block per selected channel (PlannedChannelSelection) whose name and
/// frequency go into the work session's plan only, so it edits alike in
/// every access mode; then the binding sheet for the offline devices among
/// them and their deletion after the shared confirmation. Follows the
/// session's plan of its family, updating the blocks in place so that an
/// entry keeps its focus. Made anew for each selection. GUI thread.
class PlannedChannelInspector final : public QWidget
{
    Q_OBJECT
public:
    PlannedChannelInspector(OtherSystemKind kind, const QSet<QString>& channelIds, QWidget* parent = nullptr);

    [[nodiscard]] const PlannedChannelSelection& selection() const { return m_selection; }

    // What tests and the self-checks reach.
    /// "Vox · RX 1", in row order.
    [[nodiscard]] QStringList blockTitles() const;
    /// By the channel's key; null when no block shows it.
    [[nodiscard]] CommitTextField* nameField(const QString& key) const;
    [[nodiscard]] CommitTextField* frequencyField(const QString& key) const;
    [[nodiscard]] QPushButton* bindButton() const { return m_bind; }
    /// Hidden without offline devices.
    [[nodiscard]] QPushButton* deleteButton() const { return m_delete; }
    /// The binding sheet or the removal confirmation while it is open.
    [[nodiscard]] QDialog* bindSheet() const { return m_bindSheet; }
    [[nodiscard]] QDialog* removalSheet() const { return m_removalSheet; }

public Q_SLOTS:
    void refresh();

private:
    struct Block
    {
        QWidget* box = nullptr;
        QLabel* title = nullptr;
        CommitTextField* name = nullptr;
        CommitTextField* frequency = nullptr;
    };

    QWidget* buildHeader();
    Block makeBlock(const QString& key);
    void openBind();
    void openRemoval();

    PlannedChannelSelection m_selection;
    QList<PlannedChannelRow> m_rows;
    QStringList m_keys;
    QHash<QString, Block> m_blocks;
    QVBoxLayout* m_blockColumn = nullptr;
    QPushButton* m_bind = nullptr;
    QPushButton* m_delete = nullptr;
    QPointer<QDialog> m_bindSheet;
    QPointer<QDialog> m_removalSheet;
};
