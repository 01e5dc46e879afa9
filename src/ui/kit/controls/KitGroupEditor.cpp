#include "ui/kit/controls/KitGroupEditor.h"

#include "foundation/settings/AppLanguage.h"
#include "ui/kit/controls/GroupColorRow.h"
#include "ui/kit/controls/LimitedNameField.h"
#include "ui/kit/controls/SheetButtons.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/UIScale.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

KitGroupEditor::KitGroupEditor(QWidget* parent)
    : QDialog(parent)
{
}

void KitGroupEditor::build(Spec spec)
{
    m_spec = std::move(spec);
    if (m_spec.namePlaceholder.isEmpty())
        m_spec.namePlaceholder = L("Nimi", "Name");
    if (m_spec.nameTip.isEmpty())
        m_spec.nameTip = L("Grupi nimi – hoitakse ainult selles programmis. Enter salvestab.",
                           "Group name – kept only in this app. Return saves.");
    if (m_spec.cancelText.isEmpty())
        m_spec.cancelText = L("Tühista", "Cancel");
    if (m_spec.cancelTip.isEmpty())
        m_spec.cancelTip =
            L("Sulgeb akna midagi muutmata (Esc)", "Closes the window without changing anything (Esc)");
    if (!m_spec.confirmTip)
        m_spec.confirmTip = [](bool) {
            return L("Salvestab grupi nime ja värvi (Enter)", "Saves the group name and color (Return)");
        };
    if (!m_spec.swatchTip)
        m_spec.swatchTip = [label = m_spec.colorLabel](const QString& colorName, bool) -> QString {
            return L("Grupi värv: ", "Group color: ") + label(colorName);
        };
    auto* column = new QVBoxLayout(this);
    UIScale::track(this, [this, column] {
        const int pad = UIScale::px(this, 20);
        column->setContentsMargins(pad, pad, pad, pad);
        column->setSpacing(UIScale::px(this, 14));
        setFixedWidth(UIScale::px(this, 360));
    });

    m_title = new QLabel(m_spec.title, this);
    m_title->setObjectName(m_spec.names.title);
    if (m_spec.plainTexts)
        m_title->setTextFormat(Qt::PlainText);
    UIScale::track(m_title, [this] { m_title->setFont(m_spec.titleFont(m_title)); });
    column->addWidget(m_title);

    if (m_spec.note) {
        m_note = new QLabel(*m_spec.note, this);
        m_note->setObjectName(m_spec.names.note);
        if (m_spec.plainTexts)
            m_note->setTextFormat(Qt::PlainText);
        if (m_spec.noteFont)
            UIScale::track(m_note, [this] { m_note->setFont(m_spec.noteFont(m_note)); });
        if (m_spec.noteInk == NoteInk::placeholder) {
            KitLook::followSecondary(m_note);
        } else {
            // Taken from the sheet's palette: the line's own already holds the blend.
            KitLook::followPalette(m_note, [this] {
                QPalette palette = m_note->palette();
                palette.setColor(QPalette::WindowText, KitColors::secondary(this->palette()));
                m_note->setPalette(palette);
            });
        }
        m_note->setVisible(m_spec.noteShown);
        column->addWidget(m_note);
    }

    const QString name = m_spec.nameLimit ? m_spec.name.left(*m_spec.nameLimit) : m_spec.name;
    if (m_spec.limitedField) {
        auto* field = new LimitedNameField(LimitedNameField::Mode::form, this);
        field->setAllowsAllCharacters(true);
        // Focused one turn after the sheet appears, once the values are in.
        field->setAutoFocus(true);
        field->setName(name);
        connect(field, &LimitedNameField::nameChanged, this, &KitGroupEditor::refreshConfirm);
        connect(field, &LimitedNameField::committed, this, &KitGroupEditor::save);
        connect(field, &LimitedNameField::cancelled, this, &QDialog::reject);
        m_name = field;
    } else {
        m_name = new QLineEdit(name, this);
        connect(m_name, &QLineEdit::returnPressed, this, &KitGroupEditor::save);
        connect(m_name, &QLineEdit::textChanged, this, &KitGroupEditor::refreshConfirm);
    }
    m_name->setObjectName(m_spec.names.field);
    m_name->setPlaceholderText(m_spec.namePlaceholder);
    KitLook::setTip(m_name, m_spec.nameTip);
    column->addWidget(m_name);

    m_colors = new GroupColorRow(m_spec.colorNames, this);
    m_swatches = m_colors->swatches();
    connect(m_colors, &GroupColorRow::picked, this, &KitGroupEditor::choose);
    column->addWidget(m_colors);

    const SheetButtons foot =
        SheetButtons::make(this, {m_spec.cancelText, m_spec.confirmText, m_spec.cancelTip, QString(),
                                  m_spec.names.cancel, m_spec.names.confirm});
    m_cancel = foot.cancel;
    m_confirm = foot.action;
    connect(m_confirm, &QPushButton::clicked, this, &KitGroupEditor::save);
    column->addLayout(foot.row);

    choose(m_spec.colorName);
    refreshConfirm();
}

QString KitGroupEditor::typedName() const
{
    if (const auto* field = qobject_cast<const LimitedNameField*>(m_name))
        return field->name();
    return m_name->text();
}

void KitGroupEditor::choose(const QString& colorName)
{
    m_colorName = colorName;
    m_colors->setChosen(colorName);
    for (GroupColorSwatch* swatch : std::as_const(m_swatches))
        KitLook::setTip(swatch, m_spec.swatchTip(swatch->colorName(), swatch->isChosen()));
}

void KitGroupEditor::refreshConfirm()
{
    const bool ready = !m_spec.storedName(typedName()).isEmpty();
    m_confirm->setEnabled(ready);
    KitLook::setTip(m_confirm, m_spec.confirmTip(ready));
}

void KitGroupEditor::save()
{
    if (!m_spec.storedName(typedName()).isEmpty() && m_spec.store(typedName(), m_colorName))
        accept();
}
