#pragma once

#include "zadezavu/store/WriteTab.h"

#include <QWidget>
#include <memory>

class ElidedLabel;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QMessageBox;
class StationManager;
class StationRead;
class StationWrites;

/// One station tab in the sidebar's Zadezavu group: status dot (or the
/// offline box), name, scanning and offline marks; a click activates the
/// tab, a right click offers rename, colour, copy, save, sync and removal.
/// Device-supplied names are shown as plain text. GUI thread.
class SidebarStationRow : public QWidget
{
    Q_OBJECT
public:
    /// selected: highlighted (the tab's connect form is on screen);
    /// current: the active tab (name in semibold); place: the tab's among
    /// the ordered tabs (StationManager::orderedStations(), from 0), whose
    /// shortcut the tip names.
    SidebarStationRow(StationManager& manager, WriteTab tab, bool selected, bool current, qsizetype place,
                      QWidget* parent = nullptr);

    [[nodiscard]] const WriteTab& tab() const { return m_tab; }
    void setSelected(bool selected);
    [[nodiscard]] bool isSelected() const { return m_selected; }
    /// The context menu's entries (a new menu, owned by parent).
    [[nodiscard]] QMenu* buildMenu(QWidget* parent);
    /// Opens the rename popover with the current name.
    void startRename();
    /// Saves the text of the rename field and closes the popover.
    void saveRename();
    /// What "Delete…" does: asks first when there are unsaved changes.
    void deleteStation();
    [[nodiscard]] QFrame* renamePopover() const { return m_popover; }
    [[nodiscard]] QLineEdit* renameField() const { return m_field; }
    [[nodiscard]] QMessageBox* deleteConfirmation() const { return m_confirm; }
    [[nodiscard]] QString nameText() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void build();
    void buildPopover();

    StationManager& m_manager;
    /// The tab's faces, handed where the row is made; what the row does to
    /// the tab itself (remove, copy, activate) goes through the manager.
    WriteTab m_tab;
    bool m_selected;
    bool m_current;
    qsizetype m_place;
    ElidedLabel* m_name = nullptr;
    QFrame* m_popover = nullptr;
    QLineEdit* m_field = nullptr;
    QMessageBox* m_confirm = nullptr;
};

/// The entries of the sidebar's add menu (connect, new offline station,
/// open a file as offline, offline copy of the active station).
namespace StationAddMenuItems {

void fill(QMenu& menu, StationManager& manager);

} // namespace StationAddMenuItems
