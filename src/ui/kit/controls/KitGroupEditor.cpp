/*
 * Builds the sheet in which a group gets its name and colour, with what is specific to a family
 * supplied through Setup. build() creates the parts once; retext() later swaps their texts and
 * keeps what was typed and chosen. A changed name runs refreshConfirm(), and a picked swatch runs
 * choose(). save() leads to the store callback and accepts the sheet only if that reports success.
 */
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

// Fills only what the family left out, so it must run after m_setup holds the new values. Plain
// texts are fixed in the language of this moment, while the default tip functions look theirs up
// at each call.
void KitGroupEditor::fillSharedTexts()
{
    if (m_setup.namePlaceholder.isEmpty())
        m_setup.namePlaceholder = L("Nimi", "Name");
    if (m_setup.nameTip.isEmpty())
        m_setup.nameTip = L("Grupi nimi – hoitakse ainult selles programmis. Enter salvestab.",
                            "Group name – kept only in this app. Return saves.");
    if (m_setup.cancelText.isEmpty())
        m_setup.cancelText = L("Tühista", "Cancel");
    if (m_setup.cancelTip.isEmpty())
        m_setup.cancelTip =
            L("Sulgeb akna midagi muutmata (Esc)", "Closes the window without changing anything (Esc)");
    if (!m_setup.confirmTip)
        m_setup.confirmTip = [](bool) {
            return L("Salvestab grupi nime ja värvi (Enter)", "Saves the group name and color (Return)");
        };
    // The label function is copied into the tip, so colorLabel must be set before this runs, and a
    // new colorLabel needs a new tip; retext() replaces both.
    if (!m_setup.swatchTip)
        m_setup.swatchTip = [label = m_setup.colorLabel](const QString& colorName, bool) -> QString {
            return L("Grupi värv: ", "Group color: ") + label(colorName);
        };
}

void KitGroupEditor::build(Setup setup)
{
    m_setup = std::move(setup);
    fillSharedTexts();
    auto* column = new QVBoxLayout(this);
    UIScale::track(this, [this, column] {
        const int pad = UIScale::px(this, 20);
        column->setContentsMargins(pad, pad, pad, pad);
        column->setSpacing(UIScale::px(this, 14));
        setFixedWidth(UIScale::px(this, 360));
    });

    m_title = new QLabel(m_setup.title, this);
    m_title->setObjectName(m_setup.names.title);
    if (m_setup.plainTexts)
        m_title->setTextFormat(Qt::PlainText);
    UIScale::track(m_title, [this] { m_title->setFont(m_setup.titleFont(m_title)); });
    column->addWidget(m_title);

    if (m_setup.note) {
        m_note = new QLabel(*m_setup.note, this);
        m_note->setObjectName(m_setup.names.note);
        if (m_setup.plainTexts)
            m_note->setTextFormat(Qt::PlainText);
        if (m_setup.noteFont)
            UIScale::track(m_note, [this] { m_note->setFont(m_setup.noteFont(m_note)); });
        if (m_setup.noteInk == NoteInk::placeholder) {
            KitLook::followSecondary(m_note);
        } else {
            // Taken from the sheet's palette: the line's own already holds the blend.
            KitLook::followPalette(m_note, [this] { KitLook::followInk(m_note, KitColors::secondary); });
        }
        m_note->setVisible(m_setup.noteShown);
        column->addWidget(m_note);
    }

    const QString name = m_setup.nameLimit ? m_setup.name.left(*m_setup.nameLimit) : m_setup.name;
    if (m_setup.limitedField) {
        auto* field = new LimitedNameField(LimitedNameField::Mode::form, this);
        field->setAllowsAllCharacters(true);
        // Focused one turn after the sheet appears, once the values are in.
        field->setAutoFocus(true);
        field->setName(name);
        connect(field, &LimitedNameField::nameChanged, this, &KitGroupEditor::refreshConfirm);
        // In form mode the field does not end with a commit, so Return works again after a store
        // that failed.
        connect(field, &LimitedNameField::committed, this, &KitGroupEditor::save);
        connect(field, &LimitedNameField::cancelled, this, &QDialog::reject);
        m_name = field;
    } else {
        // The text is given before the signals are connected, since refreshConfirm() needs the
        // confirm button, which is made further down.
        m_name = new QLineEdit(name, this);
        connect(m_name, &QLineEdit::returnPressed, this, &KitGroupEditor::save);
        connect(m_name, &QLineEdit::textChanged, this, &KitGroupEditor::refreshConfirm);
    }
    m_name->setObjectName(m_setup.names.field);
    m_name->setPlaceholderText(m_setup.namePlaceholder);
    KitLook::setTip(m_name, m_setup.nameTip);
    column->addWidget(m_name);

    m_colors = new GroupColorRow(m_setup.colorNames, this);
    m_swatches = m_colors->swatches();
    connect(m_colors, &GroupColorRow::picked, this, &KitGroupEditor::choose);
    column->addWidget(m_colors);

    // The confirm tip is left empty here because refreshConfirm() sets it by the state of the
    // name.
    const SheetButtons foot =
        SheetButtons::make(this, {m_setup.cancelText, m_setup.confirmText, m_setup.cancelTip, QString(),
                                  m_setup.names.cancel, m_setup.names.confirm});
    m_cancel = foot.cancel;
    m_confirm = foot.action;
    connect(m_confirm, &QPushButton::clicked, this, &KitGroupEditor::save);
    column->addLayout(foot.row);

    // These come last because they use parts made above: choose() the colour row, refreshConfirm()
    // the confirm button.
    choose(m_setup.colorName);
    refreshConfirm();
}

// Before build() there are no parts to change and the call does nothing. Only the text members are
// taken over; the starting name, the colours and the store callbacks in `texts` are ignored.
void KitGroupEditor::retext(Setup texts)
{
    if (!m_title)
        return;
    m_setup.title = std::move(texts.title);
    m_setup.note = std::move(texts.note);
    m_setup.namePlaceholder = std::move(texts.namePlaceholder);
    m_setup.nameTip = std::move(texts.nameTip);
    m_setup.cancelText = std::move(texts.cancelText);
    m_setup.cancelTip = std::move(texts.cancelTip);
    m_setup.confirmText = std::move(texts.confirmText);
    m_setup.confirmTip = std::move(texts.confirmTip);
    m_setup.colorLabel = std::move(texts.colorLabel);
    m_setup.swatchTip = std::move(texts.swatchTip);
    // Texts left empty in `texts` have just overwritten the old ones, so the shared defaults are
    // taken afresh in the present language.
    fillSharedTexts();
    m_title->setText(m_setup.title);
    // The line is neither added nor removed here: without a built label or a new note, it stays as
    // it was.
    if (m_note && m_setup.note)
        m_note->setText(*m_setup.note);
    m_name->setPlaceholderText(m_setup.namePlaceholder);
    KitLook::setTip(m_name, m_setup.nameTip);
    m_cancel->setText(m_setup.cancelText);
    KitLook::setTip(m_cancel, m_setup.cancelTip);
    m_confirm->setText(m_setup.confirmText);
    choose(m_colorName);
    refreshConfirm();
}

QString KitGroupEditor::typedName() const
{
    if (const auto* field = qobject_cast<const LimitedNameField*>(m_name))
        return field->name();
    return m_name->text();
}

// The ring is set first, because each tip is asked for with the swatch's isChosen(). retext() also
// calls this with the colour unchanged, to renew the tips.
void KitGroupEditor::choose(const QString& colorName)
{
    m_colorName = colorName;
    m_colors->setChosen(colorName);
    for (GroupColorSwatch* swatch : std::as_const(m_swatches))
        KitLook::setTip(swatch, m_setup.swatchTip(swatch->colorName(), swatch->isChosen()));
}

void KitGroupEditor::refreshConfirm()
{
    const bool ready = !m_setup.storedName(typedName()).isEmpty();
    m_confirm->setEnabled(ready);
    KitLook::setTip(m_confirm, m_setup.confirmTip(ready));
}

// Return gets here even while the button is disabled, hence the second check of the name. With a
// rule that trims, three spaces become empty and store is not called; otherwise store receives the
// text as typed.
void KitGroupEditor::save()
{
    if (!m_setup.storedName(typedName()).isEmpty() && m_setup.store(typedName(), m_colorName))
        accept();
}
