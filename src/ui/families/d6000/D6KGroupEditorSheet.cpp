#include "ui/families/d6000/D6KGroupEditorSheet.h"

#include "devices/DeviceGroupStore.h"
#include "foundation/settings/AppLanguage.h"
#include "ui/kit/controls/GroupColorRow.h"
#include "ui/kit/controls/SheetButtons.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/shell/ShellTip.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

D6KGroupEditorSheet::D6KGroupEditorSheet(D6KGroupEditRequest request, QWidget* parent)
    : QDialog(parent)
    , m_request(std::move(request))
    , m_colorName(m_request.colorName)
{
    setObjectName(QStringLiteral("d6kGroupEditor"));
    const bool isNew = !m_request.groupId;
    auto* column = new QVBoxLayout(this);
    column->setSpacing(14);
    m_title = new QLabel(isNew ? L("Uus grupp", "New group") : L("Grupi seaded", "Group settings"), this);
    m_title->setTextFormat(Qt::PlainText);
    UIScale::track(m_title, [this] { m_title->setFont(UIScale::font(m_title, 15, QFont::Bold)); });
    column->addWidget(m_title);
    m_note = new QLabel(QString::number(m_request.channelIds.size()) +
                            L(" kanalit lisatakse gruppi.", " channels will be added to the group."),
                        this);
    m_note->setTextFormat(Qt::PlainText);
    QPalette secondary = m_note->palette();
    secondary.setColor(QPalette::WindowText, KitColors::secondary(secondary));
    m_note->setPalette(secondary);
    m_note->setVisible(isNew);
    column->addWidget(m_note);
    m_name = new QLineEdit(m_request.name, this);
    m_name->setPlaceholderText(L("Nimi", "Name"));
    ShellTip::set(m_name, L("Grupi nimi – hoitakse ainult selles programmis. Enter salvestab.",
                            "Group name – kept only in this app. Return saves."));
    connect(m_name, &QLineEdit::returnPressed, this, &D6KGroupEditorSheet::save);
    column->addWidget(m_name);
    m_colors = new GroupColorRow(DeviceGroup::colorNames(), this);
    m_swatches = m_colors->swatches();
    for (GroupColorSwatch* swatch : m_swatches)
        ShellTip::set(swatch,
                      L("Grupi värv: ", "Group color: ") + DeviceGroup::colorLabel(swatch->colorName()));
    connect(m_colors, &GroupColorRow::picked, this, &D6KGroupEditorSheet::choose);
    column->addWidget(m_colors);
    const SheetButtons foot = SheetButtons::make(
        this, {L("Tühista", "Cancel"), isNew ? L("Loo grupp", "Create group") : L("Salvesta", "Save"),
               L("Sulgeb akna midagi muutmata (Esc)", "Closes the window without changing anything (Esc)"),
               L("Salvestab grupi nime ja värvi (Enter)", "Saves the group name and color (Return)")});
    m_cancel = foot.cancel;
    m_confirm = foot.action;
    connect(m_confirm, &QPushButton::clicked, this, &D6KGroupEditorSheet::save);
    column->addLayout(foot.row);
    const auto refreshConfirm = [this] {
        m_confirm->setEnabled(!DeviceGroupStore::trimmedName(m_name->text()).isEmpty());
    };
    connect(m_name, &QLineEdit::textChanged, this, refreshConfirm);
    refreshConfirm();
    choose(m_colorName);
    UIScale::track(this, [this, column] {
        const int margin = UIScale::px(this, 20);
        column->setContentsMargins(margin, margin, margin, margin);
        setFixedWidth(UIScale::px(this, 360));
    });
}

void D6KGroupEditorSheet::choose(const QString& colorName)
{
    m_colorName = colorName;
    // A colour outside the palette rings no swatch; it is kept until one is chosen.
    m_colors->setChosen(colorName);
}

void D6KGroupEditorSheet::save()
{
    const QString name = DeviceGroupStore::trimmedName(m_name->text());
    if (name.isEmpty())
        return;
    DeviceGroupStore& store = DeviceGroupStore::shared();
    if (!m_request.groupId) {
        store.create(name, m_colorName, m_request.channelIds, D6000PageModel::kGroupKey);
    } else {
        store.rename(*m_request.groupId, name, D6000PageModel::kGroupKey);
        store.recolor(*m_request.groupId, m_colorName, D6000PageModel::kGroupKey);
    }
    accept();
}
