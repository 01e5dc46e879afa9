#pragma once

#include "foundation/params/NumberEntryLogic.h"
#include "ui/kit/controls/NumberEntryField.h"

#include <QPointer>
#include <QWidget>
#include <optional>

class QLabel;
class QStackedLayout;

/// A number shown as text that turns into an in-place number field on a
/// double-click: typed values are read leniently, rounded to the step and
/// limited to the range (with a toast), unreadable text beeps and toasts.
/// The owner keeps the value: committed() asks it to set a value (relative
/// false) or to add a change to each edited device (relative true); the
/// widget shows what the owner gives back through setValue(). GUI thread.
class NumberEntryText : public QWidget
{
    Q_OBJECT
public:
    explicit NumberEntryText(QWidget* parent = nullptr);

    /// The shown text (it also supplies the unit of the limit toast).
    void setText(const QString& text);
    [[nodiscard]] QString text() const { return m_text; }
    /// Nothing means the edited devices differ; "—" is shown then.
    void setValue(std::optional<double> value);
    [[nodiscard]] std::optional<double> value() const { return m_logic.value; }
    void setRange(double lower, double upper);
    void setStep(double step);
    /// A reader tried before the built-in one (e.g. NumberEntryParse::balance).
    void setParse(NumberEntryParse::Reader parse);
    void setAllowsRelative(bool allows);
    void setDisabled(bool disabled, std::optional<QString> reason = std::nullopt);
    [[nodiscard]] bool isEntryDisabled() const { return m_disabled; }
    void setTextFont(const QFont& font);

    [[nodiscard]] bool isEditing() const { return m_field != nullptr; }
    /// The open field, for keyboard focus handling; null while not editing.
    [[nodiscard]] NumberEntryField* field() const { return m_field; }
    /// Opens the field as a double-click does (nothing while disabled).
    void startEditing();

Q_SIGNALS:
    void committed(double value, bool relative);
    /// An entry was refused with the alert sound.
    void beeped();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void finished(std::optional<QString> text, bool option);
    void refresh();

    NumberEntryLogic m_logic;
    QString m_text;
    bool m_disabled = false;
    std::optional<QString> m_disabledReason;
    QLabel* m_label = nullptr;
    QStackedLayout* m_stack = nullptr;
    QWidget* m_editorHost = nullptr;
    QPointer<NumberEntryField> m_field;
    /// What the hover help was last worked out from, and the help it gave.
    struct TipInputs
    {
        bool disabled = false;
        std::optional<QString> reason;
        bool allowsRelative = false;
        bool valueAbsent = false;
        int language = 0;
        bool tooltipsOn = false;
        bool operator==(const TipInputs&) const = default;
    };
    std::optional<TipInputs> m_tipInputs;
    QString m_tip;
};
