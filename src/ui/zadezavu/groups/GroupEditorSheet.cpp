/*
 * Fills a Setup for the base editor with the words, limits and callbacks for either creating or
 * editing a device group, then hands it to build(). The request decides the mode: without a group
 * id the sheet creates a group from the request's serials, with one it rewrites that group's name
 * and colour. Saving goes through the store callback into the application's DeviceGroupStore,
 * under the key of the station. present() lets one sheet open at a time, and show() registers how
 * the sheet is made again after a language switch.
 */
#include "ui/zadezavu/groups/GroupEditorSheet.h"

#include "foundation/settings/AppLanguage.h"
#include "ui/kit/chrome/SheetOverlay.h"
#include "ui/kit/controls/LimitedNameField.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/shell/SheetRenewal.h"
#include "zadezavu/store/StationIdentity.h"

#include <QLabel>

namespace {

// The name tip below spells out 16 in both languages, so the number and those texts have to change
// together.
constexpr int kNameLimit = 16;

} // namespace

GroupEditorSheet::GroupEditorSheet(StationRead* store, GroupEditorRequest request, QWidget* parent)
    : KitGroupEditor(parent)
    , m_store(store)
    , m_request(std::move(request))
{
    setObjectName(QStringLiteral("groupEditorSheet"));
    // Scaled before its sizes are taken, which read the interface scale.
    UIScaleController::shared().addRoot(this, true);
    setWindowModality(Qt::WindowModal);
    // The missing id is the sole mark of a new group; title, note, button text and the save path
    // all follow from it.
    const bool isNew = !m_request.groupId;
    Setup setup;
    setup.title = isNew ? L("Uus grupp", "New group") : L("Grupi seaded", "Group settings");
    if (isNew)
        setup.note = QString::number(m_request.serials.size()) +
                     L(" seadet lisatakse gruppi.", " devices will be added to the group.");
    setup.name = m_request.name;
    setup.nameLimit = kNameLimit;
    setup.colorName = m_request.colorName;
    setup.colorNames = DeviceGroup::colorNames();
    setup.nameTip = L("Grupi nimi (max 16 märki) – hoitakse ainult selles programmis, baasjaama ei "
                      "salvestu. Enter salvestab, Esc tühistab.",
                      "Group name (max 16 characters) – kept only in this app, not saved on the base "
                      "station. Return saves, Esc cancels.");
    setup.confirmText = isNew ? L("Loo grupp", "Create group") : L("Salvesta", "Save");
    setup.confirmTip = [](bool ready) {
        return ready ? L("Salvestab grupi nime ja värvi (Enter)", "Saves the group name and color (Return)")
                     : L("Pole saadaval – sisesta enne grupi nimi", "Unavailable – enter a group name first");
    };
    setup.swatchTip = [](const QString& colorName, bool chosen) {
        const QString label = DeviceGroup::colorLabel(colorName);
        return chosen ? QString(L("Grupi värv: ", "Group color: ") + label + L(" (valitud)", " (selected)"))
                      : QString(L("Vali grupi värviks ", "Set the group color to ") + label);
    };
    setup.storedName = &DeviceGroupStore::trimmedName;
    // Returns false, writing nothing, when the name is blank after trimming or the station has
    // gone meanwhile. The typed text is trimmed here again, so "  Choir " is stored as
    // trimmedName() gives it and not as typed.
    setup.store = [this](const QString& typed, const QString& colorName) {
        const QString name = DeviceGroupStore::trimmedName(typed);
        if (name.isEmpty() || !m_store)
            return false;
        DeviceGroupStore& groups = DeviceGroupStore::shared();
        // The key is worked out at the moment of saving, from the station as it is then.
        const QString key = StationIdentity::groupsKey(*m_store);
        if (!m_request.groupId) {
            groups.create(name, colorName, m_request.serials, key);
        } else {
            // Both on every save, changed or not.
            groups.rename(*m_request.groupId, name, key);
            groups.recolor(*m_request.groupId, colorName, key);
        }
        return true;
    };
    setup.titleFont = [](const QWidget* w) { return UIScale::font(w, 15, QFont::Bold); };
    setup.noteFont = [](const QWidget* w) { return UIScale::font(w, 12); };
    setup.noteInk = NoteInk::placeholder;
    setup.names = {QStringLiteral("title"), QStringLiteral("count"), QStringLiteral("name"),
                   QStringLiteral("cancel"), QStringLiteral("save")};
    build(std::move(setup));
}

QString GroupEditorSheet::title() const
{
    return titleLabel()->text();
}

LimitedNameField* GroupEditorSheet::nameField() const
{
    // The cast is unchecked: it holds as long as the base editor makes its name line a
    // LimitedNameField.
    return static_cast<LimitedNameField*>(nameLine());
}

void GroupEditorSheet::present(StationRead* store, const GroupEditorRequest& request, QWidget* window,
                               QPointer<GroupEditorSheet>& open)
{
    // `open` is a QPointer, so it becomes null by itself when the closed sheet is deleted, and the
    // next request is let through again.
    if (!store || open)
        return;
    open = show(store, request, window);
}

GroupEditorSheet* GroupEditorSheet::show(StationRead* store, const GroupEditorRequest& request,
                                         QWidget* window)
{
    auto* sheet = new GroupEditorSheet(store, request, window);
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    SheetOverlay::present(sheet, window);
    // It lies over the window and outlives the page a switch of the language
    // makes anew: it comes back in the new words with the name typed (or
    // proposed anew in them) and the colour chosen, for the same devices or group.
    SheetRenewal::follow(
        sheet,
        [sheet, window = QPointer<QWidget>(window)]() -> QDialog* {
            // The window is held weakly, since it may be gone by the time the language changes;
            // without it or the station no sheet is made.
            if (!window || !sheet->m_store)
                return nullptr;
            // Works on a copy of the request, so the serials and group id carry over while name
            // and colour are replaced by what the sheet shows now.
            GroupEditorRequest kept = sheet->m_request;
            // A new group's name as proposed, untouched, is proposed again in the new words.
            if (!kept.groupId && !sheet->nameLine()->isModified())
                kept.name = GroupEditorRequest::newGroup(kept.serials,
                                                         DeviceGroupStore::shared().groups(
                                                             StationIdentity::groupsKey(*sheet->m_store)))
                                .name;
            else
                kept.name = sheet->nameLine()->text();
            kept.colorName = sheet->colorName();
            // Going through show() registers the new sheet for renewal too, so a second language
            // switch works like the first.
            return show(sheet->m_store.data(), kept, window);
        },
        [](QDialog*) {});
    return sheet;
}
