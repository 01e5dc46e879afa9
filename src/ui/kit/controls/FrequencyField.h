#pragma once

#include <QWidget>

class QLineEdit;

/// A frequency entered in MHz and kept in kHz: the field shows kHz ÷ 1000
/// with three decimals in the user's locale and writes only on Return or
/// when it loses the focus; text that is not a number changes nothing.
/// GUI thread.
class FrequencyField : public QWidget
{
    Q_OBJECT
public:
    explicit FrequencyField(QWidget* parent = nullptr);
    /// The owner's value; the field shows it unless the user is typing.
    void setKHz(double kHz);
    [[nodiscard]] double kHz() const { return m_kHz; }
    [[nodiscard]] QLineEdit* lineEdit() const { return m_edit; }
    [[nodiscard]] static QString tipText();

Q_SIGNALS:
    /// The user committed a new frequency.
    void kHzEdited(double kHz);

private:
    void commit();
    void showValue();

    QLineEdit* m_edit = nullptr;
    double m_kHz = 0;
};
