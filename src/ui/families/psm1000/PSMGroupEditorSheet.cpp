#include "ui/families/psm1000/PSMGroupEditorSheet.h"

#include "devices/DeviceGroupStore.h"
#include "foundation/settings/AppLanguage.h"
#include "links/shure/psm1000/PSM1000Manager.h"
#include "ui/kit/controls/LimitedNameField.h"
#include "ui/kit/scale/UIScale.h"

PSMGroupEditorSheet::PSMGroupEditorSheet(PSMGroupEditRequest request, QWidget* parent)
    : KitGroupEditor(parent)
    , m_request(std::move(request))
{
    setObjectName(QStringLiteral("psmGroupEditorSheet"));
    setWindowTitle(m_request.sheetTitle());
    Spec spec;
    spec.title = m_request.sheetTitle();
    if (m_request.creates())
        spec.note = m_request.countLine();
    spec.name = m_request.name;
    spec.colorName = m_request.colorName;
    spec.colorNames = DeviceGroup::colorNames();
    spec.colorLabel = &DeviceGroup::colorLabel;
    spec.confirmText = m_request.confirmText();
    spec.storedName = &PSMGroupEditRequest::trimmedName;
    spec.store = [this](const QString& name, const QString& colorName) {
        return m_request.save(PSM1000Manager::shared(), name, colorName);
    };
    spec.titleFont = [](const QWidget* w) { return UIScale::textFont(w, UIScale::kTitle3, QFont::Bold); };
    spec.noteFont = [](const QWidget* w) { return UIScale::textFont(w, UIScale::kCallout); };
    spec.names = {QStringLiteral("psmGroupEditorTitle"), QStringLiteral("psmGroupEditorCount"),
                  QStringLiteral("psmGroupEditorName"), QStringLiteral("psmGroupEditorCancel"),
                  QStringLiteral("psmGroupEditorConfirm")};
    build(std::move(spec));
}

LimitedNameField* PSMGroupEditorSheet::nameField() const
{
    return static_cast<LimitedNameField*>(nameLine());
}
