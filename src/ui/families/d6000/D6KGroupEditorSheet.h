#pragma once

#include "links/sennheiser/d6000/screen/D6000PageModel.h"
#include "ui/kit/controls/KitGroupEditor.h"

/// Names and colours one of the page's own channel groups (kept in this
/// application only): a new one for the request's channels ("Create
/// group"), or an existing one ("Save", name and colour only). Return saves
/// a non-blank name, Esc cancels. The line under the title ("3 channels
/// will be added to the group.") is hidden for an existing group. Follows a
/// language change in place. GUI thread.
class D6KGroupEditorSheet : public KitGroupEditor
{
    Q_OBJECT
public:
    explicit D6KGroupEditorSheet(D6KGroupEditRequest request, QWidget* parent = nullptr);

    [[nodiscard]] QLineEdit* nameField() const { return nameLine(); }

protected:
    void changeEvent(QEvent* event) override;

private:
    /// The sheet's texts in the language now in force.
    [[nodiscard]] Setup texts() const;

    D6KGroupEditRequest m_request;
};
