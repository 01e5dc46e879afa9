#include "ui/zadezavu/groups/GroupEditorSheet.h"

#include "foundation/settings/AppLanguage.h"
#include "ui/kit/chrome/DeviceGroupHeader.h"
#include "ui/kit/chrome/SheetOverlay.h"
#include "ui/kit/controls/GroupColorRow.h"
#include "ui/kit/controls/LimitedNameField.h"
#include "ui/kit/controls/SheetButtons.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/UIScale.h"
#include "zadezavu/store/StationRead.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kNameLimit = 16;

} // namespace

GroupEditorSheet::GroupEditorSheet(StationRead* store, GroupEditorRequest request, QWidget* parent)
    : QDialog(parent)
    , m_store(store)
    , m_request(std::move(request))
{
    setObjectName(QStringLiteral("groupEditorSheet"));
    // Scaled before its sizes are taken, which read the interface scale.
    UIScaleController::shared().addRoot(this, true);
    setWindowModality(Qt::WindowModal);
    setFixedWidth(UIScale::px(this, 360));
    auto* column = new QVBoxLayout(this);
    const int pad = UIScale::px(this, 20);
    column->setContentsMargins(pad, pad, pad, pad);
    column->setSpacing(UIScale::px(this, 14));
    const bool isNew = !m_request.groupId;

    m_title = new QLabel(isNew ? L("Uus grupp", "New group") : L("Grupi seaded", "Group settings"), this);
    m_title->setObjectName(QStringLiteral("title"));
    m_title->setFont(UIScale::font(this, 15, QFont::Bold));
    column->addWidget(m_title);

    if (isNew) {
        m_count = new QLabel(QString::number(m_request.serials.size()) +
                                 L(" seadet lisatakse gruppi.", " devices will be added to the group."),
                             this);
        m_count->setObjectName(QStringLiteral("count"));
        m_count->setFont(UIScale::font(this, 12));
        KitLook::followSecondary(m_count);
        column->addWidget(m_count);
    }

    m_name = new LimitedNameField(LimitedNameField::Mode::form, this);
    m_name->setObjectName(QStringLiteral("name"));
    m_name->setAllowsAllCharacters(true);
    m_name->setAutoFocus(true);
    m_name->setPlaceholderText(L("Nimi", "Name"));
    m_name->setName(m_request.name.left(kNameLimit));
    KitLook::setTip(m_name, L("Grupi nimi (max 16 märki) – hoitakse ainult selles programmis, baasjaama ei "
                              "salvestu. Enter salvestab, Esc tühistab.",
                              "Group name (max 16 characters) – kept only in this app, not saved on the base "
                              "station. Return saves, Esc cancels."));
    connect(m_name, &LimitedNameField::nameChanged, this, &GroupEditorSheet::refreshSave);
    connect(m_name, &LimitedNameField::committed, this, &GroupEditorSheet::save);
    connect(m_name, &LimitedNameField::cancelled, this, &GroupEditorSheet::reject);
    column->addWidget(m_name);

    m_colors = new GroupColorRow(DeviceGroup::colorNames(), this);
    m_swatches = m_colors->swatches();
    connect(m_colors, &GroupColorRow::picked, this, &GroupEditorSheet::choose);
    column->addWidget(m_colors);

    const SheetButtons foot = SheetButtons::make(
        this, {L("Tühista", "Cancel"), isNew ? L("Loo grupp", "Create group") : L("Salvesta", "Save"),
               L("Sulgeb akna midagi muutmata (Esc)", "Closes the window without changing anything (Esc)"),
               QString(), QStringLiteral("cancel"), QStringLiteral("save")});
    m_cancel = foot.cancel;
    m_save = foot.action;
    connect(m_save, &QPushButton::clicked, this, &GroupEditorSheet::save);
    column->addLayout(foot.row);

    choose(m_request.colorName);
    refreshSave();
}

QString GroupEditorSheet::title() const
{
    return m_title->text();
}

void GroupEditorSheet::choose(const QString& colorName)
{
    m_colorName = colorName;
    m_colors->setChosen(colorName);
    for (GroupColorSwatch* swatch : m_swatches) {
        const bool chosen = swatch->isChosen();
        const QString label = DeviceGroup::colorLabel(swatch->colorName());
        const QString tip =
            chosen ? QString(L("Grupi värv: ", "Group color: ") + label + L(" (valitud)", " (selected)"))
                   : QString(L("Vali grupi värviks ", "Set the group color to ") + label);
        KitLook::setTip(swatch, tip);
    }
}

void GroupEditorSheet::refreshSave()
{
    const bool ready = !DeviceGroupStore::trimmedName(m_name->name()).isEmpty();
    m_save->setEnabled(ready);
    KitLook::setTip(
        m_save, ready
                    ? L("Salvestab grupi nime ja värvi (Enter)", "Saves the group name and color (Return)")
                    : L("Pole saadaval – sisesta enne grupi nimi", "Unavailable – enter a group name first"));
}

void GroupEditorSheet::save()
{
    const QString name = DeviceGroupStore::trimmedName(m_name->name());
    if (name.isEmpty() || !m_store)
        return;
    DeviceGroupStore& groups = DeviceGroupStore::shared();
    const QString key = m_store->groupsKey();
    if (!m_request.groupId) {
        groups.create(name, m_colorName, m_request.serials, key);
    } else {
        // Both on every save, changed or not.
        groups.rename(*m_request.groupId, name, key);
        groups.recolor(*m_request.groupId, m_colorName, key);
    }
    accept();
}

void GroupEditorSheet::present(StationRead* store, const GroupEditorRequest& request, QWidget* window,
                               QPointer<GroupEditorSheet>& open)
{
    if (!store || open)
        return;
    auto* sheet = new GroupEditorSheet(store, request, window);
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    open = sheet;
    SheetOverlay::present(sheet, window);
}
