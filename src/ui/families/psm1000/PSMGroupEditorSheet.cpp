#include "ui/families/psm1000/PSMGroupEditorSheet.h"

#include "devices/DeviceGroupStore.h"
#include "foundation/settings/AppLanguage.h"
#include "links/shure/psm1000/PSM1000Manager.h"
#include "ui/families/psm1000/PSMViewKit.h"
#include "ui/kit/controls/GroupColorRow.h"
#include "ui/kit/controls/LimitedNameField.h"
#include "ui/kit/controls/SheetButtons.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/shell/ShellTip.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

PSMGroupEditorSheet::PSMGroupEditorSheet(PSMGroupEditRequest request, QWidget* parent)
    : QDialog(parent)
    , m_request(std::move(request))
{
    setObjectName(QStringLiteral("psmGroupEditorSheet"));
    setWindowTitle(m_request.sheetTitle());
    auto* column = new QVBoxLayout(this);
    UIScale::track(this, [this, column] {
        const int pad = UIScale::px(this, 20);
        column->setContentsMargins(pad, pad, pad, pad);
        column->setSpacing(UIScale::px(this, 14));
        setFixedWidth(UIScale::px(this, 360));
    });

    m_title = new QLabel(m_request.sheetTitle(), this);
    m_title->setObjectName(QStringLiteral("psmGroupEditorTitle"));
    UIScale::followText(m_title, 15.0 / 13.0, QFont::Bold);
    column->addWidget(m_title);

    if (m_request.creates()) {
        m_count = new QLabel(m_request.countLine(), this);
        m_count->setObjectName(QStringLiteral("psmGroupEditorCount"));
        UIScale::followText(m_count, 12.0 / 13.0);
        PSMViewKit::setSecondary(m_count);
        column->addWidget(m_count);
    }

    m_name = new LimitedNameField(LimitedNameField::Mode::form, this);
    m_name->setObjectName(QStringLiteral("psmGroupEditorName"));
    m_name->setAllowsAllCharacters(true);
    // Focused one turn after the sheet appears, once the values are in.
    m_name->setAutoFocus(true);
    m_name->setPlaceholderText(L("Nimi", "Name"));
    m_name->setName(m_request.name);
    ShellTip::set(m_name, L("Grupi nimi – hoitakse ainult selles programmis. Enter salvestab.",
                            "Group name – kept only in this app. Return saves."));
    connect(m_name, &LimitedNameField::nameChanged, this, &PSMGroupEditorSheet::refreshConfirm);
    connect(m_name, &LimitedNameField::committed, this, &PSMGroupEditorSheet::save);
    connect(m_name, &LimitedNameField::cancelled, this, &QDialog::reject);
    column->addWidget(m_name);

    m_colors = new GroupColorRow(DeviceGroup::colorNames(), this);
    m_swatches = m_colors->swatches();
    for (GroupColorSwatch* swatch : m_swatches)
        ShellTip::set(swatch,
                      L("Grupi värv: ", "Group color: ") + DeviceGroup::colorLabel(swatch->colorName()));
    connect(m_colors, &GroupColorRow::picked, this, &PSMGroupEditorSheet::choose);
    column->addWidget(m_colors);

    const SheetButtons foot = SheetButtons::make(
        this, {L("Tühista", "Cancel"), m_request.confirmText(),
               L("Sulgeb akna midagi muutmata (Esc)", "Closes the window without changing anything (Esc)"),
               L("Salvestab grupi nime ja värvi (Enter)", "Saves the group name and color (Return)"),
               QStringLiteral("psmGroupEditorCancel"), QStringLiteral("psmGroupEditorConfirm")});
    m_cancel = foot.cancel;
    m_confirm = foot.action;
    connect(m_confirm, &QPushButton::clicked, this, &PSMGroupEditorSheet::save);
    column->addLayout(foot.row);

    // A colour outside the palette rings no swatch and is stored as it came.
    choose(m_request.colorName);
    refreshConfirm();
}

void PSMGroupEditorSheet::choose(const QString& colorName)
{
    m_colorName = colorName;
    m_colors->setChosen(colorName);
}

void PSMGroupEditorSheet::refreshConfirm()
{
    m_confirm->setEnabled(!PSMGroupEditRequest::trimmedName(m_name->name()).isEmpty());
}

void PSMGroupEditorSheet::save()
{
    if (m_request.save(PSM1000Manager::shared(), m_name->name(), m_colorName))
        accept();
}
