#pragma once

#include "foundation/data/JSONValue.h"
#include "ui/kit/controls/FieldControlLogic.h"

#include <QWidget>

/// The editing control of one field (API key) of a record, chosen from the
/// parameter vocabulary, else from the kind of the current value: slider,
/// choice list, switch, device name, frequency, colour, text or number
/// field; plain selectable text when read only. It never writes anything
/// itself: edited() carries each new value for the owner to keep or send,
/// and the owner hands the field's value back through setData(). GUI thread.
class FieldControl : public QWidget
{
    Q_OBJECT
public:
    FieldControl(const QString& key, QWidget* parent = nullptr);

    /// The value shown, whether it is read only, and the whole record.
    void setData(const JSONValue& value, bool readOnly, const JSONValue::Object& context);
    [[nodiscard]] QString key() const { return m_key; }
    [[nodiscard]] JSONValue value() const { return m_value; }
    [[nodiscard]] FieldControlLogic::Control control() const { return m_plan.control; }
    /// The control widget (a ValueSlider, ChoicePicker, QCheckBox, …).
    [[nodiscard]] QWidget* editor() const { return m_editor; }
    /// Whether edited() is being delivered right now: an owner that rebuilds
    /// from what the edit caused (an in-process station answers at once)
    /// must not delete the control under it.
    [[nodiscard]] bool isEmitting() const { return m_emitting > 0; }
    /// Takes widget out of sight, its layout and its signals, and deletes it
    /// once control returns to the event loop.
    static void retire(QWidget* widget);

Q_SIGNALS:
    void edited(const JSONValue& value);

private:
    void rebuild();
    void showValue();
    void emitEdit(const JSONValue& value);

    QString m_key;
    JSONValue m_value;
    bool m_readOnly = false;
    JSONValue::Object m_context;
    FieldControlLogic::Plan m_plan;
    bool m_built = false;
    QWidget* m_editor = nullptr;
    int m_emitting = 0;
};
