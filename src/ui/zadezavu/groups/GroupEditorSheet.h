#pragma once

#include "devices/GroupEditorRequest.h"
#include "ui/kit/controls/GroupColorRow.h"
#include "ui/kit/controls/KitGroupEditor.h"
#include "zadezavu/store/StationFaces.h"

#include <QPointer>

class LimitedNameField;
class StationRead;

/// The sheet that names and colours one of the application's device groups
/// of a station: a new group for the request's devices ("Create group"),
/// or an existing group ("Save", which writes both name and colour). The
/// groups stay in this application; nothing goes to the base station.
/// Return saves a non-blank name, Esc cancels; window-modal. GUI thread.
class GroupEditorSheet : public KitGroupEditor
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
    [[nodiscard]] QLabel* countLine() const { return noteLabel(); }
    [[nodiscard]] LimitedNameField* nameField() const;
    [[nodiscard]] QPushButton* saveButton() const { return confirmButton(); }

private:
    /// A sheet for the request over the window, made again in the new words
    /// by a switch of the language.
    static GroupEditorSheet* show(StationRead* store, const GroupEditorRequest& request, QWidget* window);

    WeakStationRead m_store;
    GroupEditorRequest m_request;
};
