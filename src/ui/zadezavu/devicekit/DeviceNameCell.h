#pragma once

#include "records/zadezavu/MobileDevice.h"
#include "ui/kit/controls/LimitedNameField.h"
#include "zadezavu/store/StationFaces.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

class DeviceTypeIcon;
class ElidedLabel;
class QLabel;
class StationRead;
class StationWrites;

/// A device's name in its table row, renamed in place: a double click opens
/// an inline name field (Return saves, Esc cancels, Tab and Shift-Tab save
/// and hand the rename on); a single click waits out the double-click
/// interval and is then the table's row click. The saved name is cleaned
/// (device-name characters, 16 at most, no outer spaces); an empty or
/// unchanged one sends nothing, and nothing is renamed while the station is
/// read-only. GUI thread.
class DeviceNameCell : public QWidget
{
    Q_OBJECT
public:
    /// writes: not owned.
    explicit DeviceNameCell(StationWrites* writes, QWidget* parent = nullptr);
    ~DeviceNameCell() override;

    void setDevice(const MobileDevice& device);
    /// A check mark before the name.
    void setSelected(bool selected);
    [[nodiscard]] bool isSelected() const { return m_selected; }

    /// The type icon before the name (shown unless switched off, as on a tile).
    void setShowsTypeIcon(bool shows);

    /// Edit mode, set by the table (rename chain) or a double click.
    void setEditing(bool editing);
    [[nodiscard]] bool isEditing() const { return m_field != nullptr; }
    /// The open name field, nothing in display mode.
    [[nodiscard]] LimitedNameField* field() const { return m_field.data(); }
    /// The name as shown: whole, or cut at its end with "…" where it does
    /// not fit.
    [[nodiscard]] QLabel* nameLabel() const;
    /// Saves text as a commit of the field does.
    void commit(const QString& text);

Q_SIGNALS:
    /// A single click (after the double-click interval).
    void singleTapped();
    void editingChanged(bool editing);
    /// The rename was confirmed with Tab / Shift-Tab (after the save).
    void tabbed();
    void backTabbed();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void refreshTip();

    WeakStationRead m_store;
    QPointer<StationWrites> m_writes;
    MobileDevice m_device;
    bool m_selected = false;
    QLabel* m_check = nullptr;
    DeviceTypeIcon* m_typeIcon = nullptr;
    ElidedLabel* m_name = nullptr;
    QPointer<LimitedNameField> m_field;
    QTimer m_singleTap;
    bool m_showsTypeIcon = true;
};
