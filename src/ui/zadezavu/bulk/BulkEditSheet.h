#pragma once

#include "ui/zadezavu/bulk/BulkEditView.h"
#include "zadezavu/store/StationFaces.h"

#include <QDialog>
#include <QPointer>
#include <QSet>

class QAbstractButton;
class QLabel;
class QListWidget;
class QPushButton;
class QStackedWidget;
class StationRead;
class StationWrites;

/// The sheet in which the user picks devices of a station and edits their
/// settings together: the station's devices with a selection of their own
/// (it starts from the opener's ids and is never handed back) and quick
/// picks, beside the bulk editor of the picked devices in station order, or
/// "Select devices" while none is picked. Close (and Escape) sends nothing.
/// Window-modal. GUI thread.
class BulkEditSheet : public QDialog
{
    Q_OBJECT
public:
    /// writes: not owned.
    BulkEditSheet(StationWrites* writes, const QSet<qint64>& selection, QWidget* parent = nullptr);
    /// Shows a sheet starting from the ids over the window, deleted when
    /// closed; nothing while `open` still holds one.
    static void present(StationWrites* writes, const QSet<qint64>& selection, QWidget* window,
                        QPointer<BulkEditSheet>& open);

    [[nodiscard]] QSet<qint64> selection() const { return m_selection; }
    void setSelection(const QSet<qint64>& ids);
    [[nodiscard]] QString countText() const;
    /// The editor, or nullptr while nothing is picked.
    [[nodiscard]] BulkEditView* editor() const { return m_editor; }
    [[nodiscard]] QListWidget* list() const { return m_list; }
    [[nodiscard]] QAbstractButton* quickPick(int index) const { return m_quick.value(index); }
    [[nodiscard]] QPushButton* closeButton() const { return m_close; }
    [[nodiscard]] bool showsHint() const;
    /// 920 × 640 points at the sheet's scale.
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void changeEvent(QEvent* event) override;

private:
    void applyTexts();
    void rebuildList();
    void takeListSelection();
    void refresh();

    WeakStationRead m_store;
    /// Of the same tab as m_store, alive as long as it is.
    QPointer<StationWrites> m_writes;
    QSet<qint64> m_selection;
    QLabel* m_count = nullptr;
    QListWidget* m_list = nullptr;
    QList<QAbstractButton*> m_quick;
    QStackedWidget* m_right = nullptr;
    QWidget* m_hint = nullptr;
    QLabel* m_hintTitle = nullptr;
    QLabel* m_hintText = nullptr;
    QPointer<BulkEditView> m_editor;
    QPushButton* m_close = nullptr;
    bool m_syncing = false;
};
