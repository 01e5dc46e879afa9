/*
 * Fills a KitGroupEditor with the wording, starting values and store callback for one channel
 * group. A request without a groupId means creating a group; one with a groupId means editing it.
 * The constructor starts from texts() and adds the rest, while changeEvent() hands a fresh texts()
 * to retext().
 */
#include "ui/families/d6000/D6KGroupEditorSheet.h"

#include "devices/DeviceGroupStore.h"
#include "foundation/settings/AppLanguage.h"
#include "ui/kit/scale/UIScale.h"

#include <QEvent>

D6KGroupEditorSheet::D6KGroupEditorSheet(D6KGroupEditRequest request, QWidget* parent)
    : KitGroupEditor(parent)
    , m_request(std::move(request))
{
    setObjectName(QStringLiteral("d6kGroupEditor"));
    const bool isNew = !m_request.groupId;
    Setup setup = texts();
    setup.noteShown = isNew;
    setup.name = m_request.name;
    setup.colorName = m_request.colorName;
    setup.colorNames = DeviceGroup::colorNames();
    setup.limitedField = false;
    setup.storedName = &DeviceGroupStore::trimmedName;
    // A name that trims to nothing returns false before the store is touched. The callback reads
    // m_request through this when it runs, so the request has to stay as it was given.
    setup.store = [this](const QString& typed, const QString& colorName) {
        const QString name = DeviceGroupStore::trimmedName(typed);
        if (name.isEmpty())
            return false;
        DeviceGroupStore& store = DeviceGroupStore::shared();
        if (!m_request.groupId) {
            store.create(name, colorName, m_request.channelIds, D6000PageModel::kGroupKey);
        } else {
            // Only name and colour are passed on here; the request's channelIds are used solely
            // when creating.
            store.rename(*m_request.groupId, name, D6000PageModel::kGroupKey);
            store.recolor(*m_request.groupId, colorName, D6000PageModel::kGroupKey);
        }
        return true;
    };
    setup.titleFont = [](const QWidget* w) { return UIScale::textFont(w, UIScale::kTitle3, QFont::Bold); };
    setup.plainTexts = true;
    // setup is moved from here, so its fields must be filled in before this call.
    build(std::move(setup));
}

KitGroupEditor::Setup D6KGroupEditorSheet::texts() const
{
    const bool isNew = !m_request.groupId;
    Setup setup;
    setup.title = isNew ? L("Uus grupp", "New group") : L("Grupi seaded", "Group settings");
    setup.note = QString::number(m_request.channelIds.size()) +
                 L(" kanalit lisatakse gruppi.", " channels will be added to the group.");
    setup.colorLabel = &DeviceGroup::colorLabel;
    setup.confirmText = isNew ? L("Loo grupp", "Create group") : L("Salvesta", "Save");
    return setup;
}

void D6KGroupEditorSheet::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retext(texts());
    KitGroupEditor::changeEvent(event);
}
