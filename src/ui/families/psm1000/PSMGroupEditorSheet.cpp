/*
 * Fills in the Setup that KitGroupEditor builds the dialog from, taking the texts, the starting
 * name and colour, and the save step from the edit request.
 */
#include "ui/families/psm1000/PSMGroupEditorSheet.h"

#include "devices/DeviceGroupStore.h"
#include "foundation/settings/AppLanguage.h"
#include "links/shure/psm1000/PSM1000Manager.h"
#include "ui/kit/controls/LimitedNameField.h"
#include "ui/kit/scale/UIScale.h"

// The parameter is moved into m_request before the body runs, so the body must read m_request and
// not request.
PSMGroupEditorSheet::PSMGroupEditorSheet(PSMGroupEditRequest request, QWidget* parent)
    : KitGroupEditor(parent)
    , m_request(std::move(request))
{
    setObjectName(QStringLiteral("psmGroupEditorSheet"));
    setWindowTitle(m_request.sheetTitle());
    Setup setup;
    setup.title = m_request.sheetTitle();
    if (m_request.creates())
        setup.note = m_request.countLine();
    setup.name = m_request.name;
    setup.colorName = m_request.colorName;
    setup.colorNames = DeviceGroup::colorNames();
    setup.colorLabel = &DeviceGroup::colorLabel;
    setup.confirmText = m_request.confirmText();
    setup.storedName = &PSMGroupEditRequest::trimmedName;
    // The lambda reaches the request through this, so the request has to stay a member for as long
    // as the editor can save.
    setup.store = [this](const QString& name, const QString& colorName) {
        return m_request.save(PSM1000Manager::shared(), name, colorName);
    };
    setup.titleFont = [](const QWidget* w) { return UIScale::textFont(w, UIScale::kTitle3, QFont::Bold); };
    setup.noteFont = [](const QWidget* w) { return UIScale::textFont(w, UIScale::kCallout); };
    setup.names = {QStringLiteral("psmGroupEditorTitle"), QStringLiteral("psmGroupEditorCount"),
                   QStringLiteral("psmGroupEditorName"), QStringLiteral("psmGroupEditorCancel"),
                   QStringLiteral("psmGroupEditorConfirm")};
    build(std::move(setup));
}

LimitedNameField* PSMGroupEditorSheet::nameField() const
{
    // The cast is unchecked: it holds only while the base class builds its name line as a
    // LimitedNameField.
    return static_cast<LimitedNameField*>(nameLine());
}
