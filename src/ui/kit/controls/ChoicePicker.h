#pragma once

#include "foundation/params/ParamKind.h"

#include <QComboBox>

/// A pop-up list over choices; a current value outside the list is offered
/// as a last entry so it still shows and stays selected. chosen() carries
/// the value of a row the user picks. GUI thread.
class ChoicePicker : public QComboBox
{
    Q_OBJECT
public:
    ChoicePicker(QList<Choice> choices, double widthPoints = 220, QWidget* parent = nullptr);
    void setValue(const JSONValue& value);
    [[nodiscard]] JSONValue value() const { return m_value; }
    [[nodiscard]] const QList<Choice>& entries() const { return m_entries; }

Q_SIGNALS:
    void chosen(const JSONValue& value);

private:
    QList<Choice> m_choices;
    QList<Choice> m_entries;
    JSONValue m_value;
};
