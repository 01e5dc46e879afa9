#pragma once

#include "links/shure/psm1000/screen/PSMRequests.h"
#include "ui/kit/controls/KitGroupEditor.h"

class LimitedNameField;

/// Names and colours one of the application's PSM 1000 channel groups: a
/// new group of the request's channels ("Create group"), or an existing
/// group's name and colour ("Save", members untouched). Nothing reaches the
/// manager before the save; Return saves a name that is not blank, Esc
/// cancels. The rules are PSMGroupEditRequest's. GUI thread.
class PSMGroupEditorSheet : public KitGroupEditor
{
    Q_OBJECT
public:
    explicit PSMGroupEditorSheet(PSMGroupEditRequest request, QWidget* parent = nullptr);

    [[nodiscard]] const PSMGroupEditRequest& request() const { return m_request; }
    /// The channel count line; null when editing a group.
    [[nodiscard]] QLabel* countLine() const { return noteLabel(); }
    [[nodiscard]] LimitedNameField* nameField() const;

private:
    PSMGroupEditRequest m_request;
};
