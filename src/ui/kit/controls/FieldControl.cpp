#include "ui/kit/controls/FieldControl.h"

#include "ui/kit/controls/ChoicePicker.h"
#include "ui/kit/controls/ColorControl.h"
#include "ui/kit/controls/DeviceNameField.h"
#include "ui/kit/controls/FrequencyField.h"
#include "ui/kit/controls/ValueSlider.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/KitText.h"
#include "ui/kit/scale/UIScale.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <cmath>

using FieldControlLogic::Control;

namespace {

bool samePlan(const FieldControlLogic::Plan& a, const FieldControlLogic::Plan& b)
{
    return a.control == b.control && a.spec == b.spec && a.choices == b.choices;
}

} // namespace

FieldControl::FieldControl(const QString& key, QWidget* parent)
    : QWidget(parent)
    , m_key(key)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
}

void FieldControl::setData(const JSONValue& value, bool readOnly, const JSONValue::Object& context)
{
    m_value = value;
    m_readOnly = readOnly;
    m_context = context;
    const auto plan = FieldControlLogic::plan(m_key, value, readOnly, context);
    if (!m_built || !samePlan(plan, m_plan)) {
        m_plan = plan;
        rebuild();
    }
    showValue();
}

void FieldControl::emitEdit(const JSONValue& value)
{
    m_value = value;
    const QPointer<FieldControl> self(this);
    ++m_emitting;
    Q_EMIT edited(value);
    if (self)
        --m_emitting;
}

void FieldControl::retire(QWidget* widget)
{
    if (!widget)
        return;
    widget->hide();
    widget->disconnect();
    if (QWidget* parent = widget->parentWidget(); parent && parent->layout())
        parent->layout()->removeWidget(widget);
    widget->deleteLater();
}

void FieldControl::rebuild()
{
    // The editor's own signal may be on the stack (see isEmitting()).
    if (m_emitting > 0)
        retire(m_editor);
    else
        delete m_editor;
    m_editor = nullptr;
    m_built = true;
    const QString label = FieldControlLogic::label(m_key, m_context);
    switch (m_plan.control) {
    case Control::readOnlyText:
    case Control::jsonText: {
        auto* text = new QLabel(this);
        text->setTextFormat(Qt::PlainText);
        text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        text->setWordWrap(true);
        UIScale::track(text, "width", [this, text] { text->setMaximumWidth(UIScale::px(this, 360)); });
        if (m_plan.control == Control::jsonText) {
            text->setFont(KitText::steadyDigits(text->font()));
            KitLook::followSecondary(text);
            text->setMaximumHeight(QFontMetrics(text->font()).lineSpacing() * 3 + 2);
        }
        m_editor = text;
        break;
    }
    case Control::slider: {
        const auto range = *m_plan.spec->kind.sliderRange();
        auto* slider = new ValueSlider(range.min, range.max, range.step, range.unit, 220, this);
        connect(slider, &ValueSlider::valueEdited, this, [this](double v) { emitEdit(JSONValue(v)); });
        m_editor = slider;
        break;
    }
    case Control::choice: {
        auto* picker = new ChoicePicker(m_plan.choices, 220, this);
        connect(picker, &ChoicePicker::chosen, this, &FieldControl::emitEdit);
        m_editor = picker;
        break;
    }
    case Control::toggle: {
        auto* toggle = new QCheckBox(this);
        connect(toggle, &QCheckBox::toggled, this, [this, toggle, label](bool on) {
            KitLook::setTip(toggle, FieldControlLogic::toggleTip(label, on));
            emitEdit(JSONValue(on));
        });
        m_editor = toggle;
        break;
    }
    case Control::deviceName: {
        auto* name = new DeviceNameField(220, this);
        connect(name, &LimitedNameField::nameChanged, this,
                [this](const QString& n) { emitEdit(JSONValue(n)); });
        m_editor = name;
        break;
    }
    case Control::frequency: {
        auto* frequency = new FrequencyField(this);
        connect(frequency, &FrequencyField::kHzEdited, this,
                [this](double kHz) { emitEdit(JSONValue(kHz)); });
        m_editor = frequency;
        break;
    }
    case Control::color: {
        auto* color = new ColorControl(label, this);
        connect(color, &ColorControl::colorPicked, this,
                [this](const QString& hex) { emitEdit(JSONValue(hex)); });
        m_editor = color;
        break;
    }
    case Control::text: {
        auto* edit = new QLineEdit(this);
        UIScale::track(edit, "width", [this, edit] { edit->setMaximumWidth(UIScale::px(this, 260)); });
        KitLook::setTip(edit, FieldControlLogic::textTip(label));
        connect(edit, &QLineEdit::textEdited, this, [this](const QString& t) { emitEdit(JSONValue(t)); });
        m_editor = edit;
        break;
    }
    case Control::number: {
        auto* edit = new QLineEdit(this);
        UIScale::track(edit, "width", [this, edit] { edit->setFixedWidth(UIScale::px(this, 120)); });
        edit->setFont(KitText::steadyDigits(edit->font()));
        KitLook::setTip(edit, FieldControlLogic::numberTip(label));
        connect(edit, &QLineEdit::editingFinished, this, [this, edit] {
            bool ok = false;
            const double v = edit->locale().toDouble(edit->text().trimmed(), &ok);
            if (ok && std::isfinite(v) && !(m_value.isNumber() && m_value.doubleValue() == v))
                emitEdit(JSONValue(v));
            else
                showValue();
        });
        m_editor = edit;
        break;
    }
    }
    layout()->addWidget(m_editor);
}

void FieldControl::showValue()
{
    const QSignalBlocker block(m_editor);
    switch (m_plan.control) {
    case Control::readOnlyText:
        static_cast<QLabel*>(m_editor)->setText(FieldControlLogic::readOnlyText(m_key, m_value, m_context));
        break;
    case Control::jsonText: static_cast<QLabel*>(m_editor)->setText(m_value.displayString()); break;
    case Control::slider:
        static_cast<ValueSlider*>(m_editor)->setValue(
            FieldControlLogic::readNumber(m_value, m_plan.spec->kind.sliderRange()->min));
        break;
    case Control::choice: static_cast<ChoicePicker*>(m_editor)->setValue(m_value); break;
    case Control::toggle: {
        auto* toggle = static_cast<QCheckBox*>(m_editor);
        const bool on = FieldControlLogic::readToggle(m_value);
        toggle->setChecked(on);
        KitLook::setTip(toggle, FieldControlLogic::toggleTip(FieldControlLogic::label(m_key, m_context), on));
        break;
    }
    case Control::deviceName:
        static_cast<DeviceNameField*>(m_editor)->setName(FieldControlLogic::readText(m_value));
        break;
    case Control::frequency:
        static_cast<FrequencyField*>(m_editor)->setKHz(FieldControlLogic::readNumber(m_value, 0));
        break;
    case Control::color:
        static_cast<ColorControl*>(m_editor)->setHex(
            m_value.stringValue().value_or(QStringLiteral("#FFFFFF")));
        break;
    case Control::text: {
        auto* edit = static_cast<QLineEdit*>(m_editor);
        const QString t = FieldControlLogic::readText(m_value);
        if (edit->text() != t)
            edit->setText(t);
        break;
    }
    case Control::number: {
        auto* edit = static_cast<QLineEdit*>(m_editor);
        if (!edit->hasFocus() || !edit->isModified()) {
            const double v = FieldControlLogic::readNumber(m_value, 0);
            edit->setText(edit->locale().toString(v, 'g', 12));
            edit->setModified(false);
        }
        break;
    }
    }
}
