#include "ui/families/d6000/D6KGroupEditorSheet.h"

#include "devices/DeviceGroupStore.h"
#include "foundation/settings/AppLanguage.h"
#include "ui/kit/scale/UIScale.h"

D6KGroupEditorSheet::D6KGroupEditorSheet(D6KGroupEditRequest request, QWidget* parent)
    : KitGroupEditor(parent)
    , m_request(std::move(request))
{
    setObjectName(QStringLiteral("d6kGroupEditor"));
    const bool isNew = !m_request.groupId;
    Spec spec;
    spec.title = isNew ? L("Uus grupp", "New group") : L("Grupi seaded", "Group settings");
    spec.note = QString::number(m_request.channelIds.size()) +
                L(" kanalit lisatakse gruppi.", " channels will be added to the group.");
    spec.noteShown = isNew;
    spec.name = m_request.name;
    spec.colorName = m_request.colorName;
    spec.colorNames = DeviceGroup::colorNames();
    spec.colorLabel = &DeviceGroup::colorLabel;
    spec.limitedField = false;
    spec.confirmText = isNew ? L("Loo grupp", "Create group") : L("Salvesta", "Save");
    spec.storedName = &DeviceGroupStore::trimmedName;
    spec.store = [this](const QString& typed, const QString& colorName) {
        const QString name = DeviceGroupStore::trimmedName(typed);
        if (name.isEmpty())
            return false;
        DeviceGroupStore& store = DeviceGroupStore::shared();
        if (!m_request.groupId) {
            store.create(name, colorName, m_request.channelIds, D6000PageModel::kGroupKey);
        } else {
            store.rename(*m_request.groupId, name, D6000PageModel::kGroupKey);
            store.recolor(*m_request.groupId, colorName, D6000PageModel::kGroupKey);
        }
        return true;
    };
    spec.titleFont = [](const QWidget* w) { return UIScale::font(w, 15, QFont::Bold); };
    spec.plainTexts = true;
    build(std::move(spec));
}
