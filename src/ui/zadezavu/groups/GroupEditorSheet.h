#pragma once

#include "devices/GroupEditorRequest.h"
#include "ui/kit/controls/GroupColorRow.h"

#include <QDialog>
#include <QPointer>

class LimitedNameField;
class QLabel;
class QPushButton;
class StationRead;

/// The sheet that names and colours one of the application's device groups
/// of a station: a new group for the request's devices ("Create group"),
/// or an existing group ("Save", which writes both name and colour). The
/// groups stay in this application; nothing goes to the base station.
/// Return saves a non-blank name, Esc cancels; window-modal. GUI thread.
class GroupEditorSheet : public QDialog
{
    Q_OBJECT
public:
    /// store: not owned; gives the groups key when saving.
    GroupEditorSheet(StationRead* store, GroupEditorRequest request, QWidget* parent = nullptr);
    /// Shows a sheet for the request over the window, deleted when closed;
    /// nothing while `open` still holds one, so a second request waits.
    static void present(StationRead* store, const GroupEditorRequest& request, QWidget* window,
                        QPointer<GroupEditorSheet>& open);

    [[nodiscard]] const GroupEditorRequest& request() const { return m_request; }
    [[nodiscard]] QString title() const;
    /// The "N devices will be added" line; nothing for an existing group.
    [[nodiscard]] QLabel* countLine() const { return m_count; }
    [[nodiscard]] LimitedNameField* nameField() const { return m_name; }
    [[nodiscard]] QList<GroupColorSwatch*> swatches() const { return m_swatches; }
    [[nodiscard]] QString colorName() const { return m_colorName; }
    [[nodiscard]] QPushButton* saveButton() const { return m_save; }
    [[nodiscard]] QPushButton* cancelButton() const { return m_cancel; }

    /// Stores a non-blank name with the colour and closes; a blank name
    /// stores nothing and leaves the sheet open.
    void save();

private:
    void choose(const QString& colorName);
    void refreshSave();

    QPointer<StationRead> m_store;
    GroupEditorRequest m_request;
    QString m_colorName;
    QLabel* m_title = nullptr;
    QLabel* m_count = nullptr;
    LimitedNameField* m_name = nullptr;
    GroupColorRow* m_colors = nullptr;
    QList<GroupColorSwatch*> m_swatches;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_save = nullptr;
};
