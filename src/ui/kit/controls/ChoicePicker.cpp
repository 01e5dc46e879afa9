/*
 * Offers choices in a combo box and holds the current one as a JSON value. A user's pick and a
 * value set from code both go through setValue, but only the pick emits chosen.
 */
#include "ui/kit/controls/ChoicePicker.h"

#include "ui/kit/controls/FieldControlLogic.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/UIScale.h"

ChoicePicker::ChoicePicker(QList<Choice> choices, double widthPoints, QWidget* parent)
    : QComboBox(parent)
    , m_choices(std::move(choices))
{
    UIScale::track(this, "width", [this, widthPoints] { setFixedWidth(UIScale::px(this, widthPoints)); });
    connect(this, &QComboBox::activated, this, [this](int index) {
        if (index < 0 || index >= m_entries.size())
            return;
        // A copy, because setValue may replace m_entries while the value is still needed.
        const JSONValue picked = m_entries.at(index).value;
        setValue(picked);
        Q_EMIT chosen(picked);
    });
    setValue(JSONValue());
}

void ChoicePicker::setValue(const JSONValue& value)
{
    m_value = value;
    const QList<Choice> entries = FieldControlLogic::choiceEntries(m_choices, value);
    // Clearing, filling and selecting would otherwise emit index changes nobody made.
    const QSignalBlocker block(this);
    if (entries != m_entries) {
        m_entries = entries;
        clear();
        for (const Choice& c : std::as_const(m_entries))
            addItem(c.label);
    }
    // Stays -1, an empty selection, when no entry equals the value; among equal entries the first
    // wins.
    int selected = -1;
    for (int i = 0; i < m_entries.size(); ++i) {
        if (m_entries.at(i).value == value) {
            selected = i;
            break;
        }
    }
    setCurrentIndex(selected);
    KitLook::setTip(this, FieldControlLogic::choiceTip(m_choices, value));
}
