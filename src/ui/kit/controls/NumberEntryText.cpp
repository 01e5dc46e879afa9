/*
 * A stacked layout switches between the label and a host for the number field, and refresh() picks
 * the page. startEditing() gives a new field a copy of m_logic; the field's handler brings the
 * text back to finished(), which closes the field, applies the logic and emits the result. The
 * stored value is not changed by an entry, only by setValue(). Setters that change m_logic also
 * pass it to an open field, so its copy stays current.
 */
#include "ui/kit/controls/NumberEntryText.h"

#include "foundation/kit/ToastCenter.h"
#include "foundation/settings/AppLanguage.h"
#include "foundation/settings/AppSettings.h"
#include "ui/kit/controls/NumberEntryField.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/UIScale.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QStackedLayout>

NumberEntryText::NumberEntryText(QWidget* parent)
    : QWidget(parent)
{
    m_stack = new QStackedLayout(this);
    m_stack->setContentsMargins(0, 0, 0, 0);
    m_label = new QLabel(this);
    m_label->setTextFormat(Qt::PlainText);
    m_label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_label->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_stack->addWidget(m_label);
    // Until the owner sets a range, the limits are wide enough to leave ordinary values alone.
    m_logic.lower = -1e9;
    m_logic.upper = 1e9;
    refresh();
}

void NumberEntryText::setText(const QString& text)
{
    m_text = text;
    refresh();
}

void NumberEntryText::setValue(std::optional<double> value)
{
    // An open field gets the new logic for its next steps, but the text already typed in it stays.
    m_logic.value = value;
    if (m_field)
        m_field->setLogic(m_logic);
    refresh();
}

void NumberEntryText::setRange(double lower, double upper)
{
    // The bounds may come in either order: setRange(10, -60) gives lower -60 and upper 10.
    m_logic.lower = std::min(lower, upper);
    m_logic.upper = std::max(lower, upper);
    if (m_field)
        m_field->setLogic(m_logic);
}

void NumberEntryText::setStep(double step)
{
    m_logic.step = step;
    if (m_field)
        m_field->setLogic(m_logic);
}

void NumberEntryText::setParse(NumberEntryParse::Reader parse)
{
    m_logic.parse = std::move(parse);
    if (m_field)
        m_field->setLogic(m_logic);
}

void NumberEntryText::setAllowsRelative(bool allows)
{
    m_logic.allowsRelative = allows;
    if (m_field)
        m_field->setLogic(m_logic);
    refresh();
}

void NumberEntryText::setDisabled(bool disabled, std::optional<QString> reason)
{
    m_disabled = disabled;
    m_disabledReason = std::move(reason);
    // Cancelling runs finished() before this call returns, so m_disabled is set first and the
    // refresh in there already shows the disabled state.
    if (m_disabled && m_field)
        m_field->finish(false, false);
    refresh();
}

void NumberEntryText::setTextFont(const QFont& font)
{
    m_label->setFont(font);
}

void NumberEntryText::refresh()
{
    // m_text is kept while the dash is shown, and appears again once there is a value.
    m_label->setText(m_logic.value ? m_text : QStringLiteral("\u2014"));
    // Every setting of a fader ends here: the help is worked out again only
    // when what it says may have changed, or someone else replaced it.
    const TipInputs inputs{m_disabled,
                           m_disabledReason,
                           m_logic.allowsRelative,
                           !m_logic.value.has_value(),
                           AppLanguage::current(),
                           AppSettings::tooltipsOn()};
    if (inputs != m_tipInputs || toolTip() != m_tip) {
        KitLook::setTip(this, NumberEntryLogic::tipText(m_disabled, m_disabledReason, m_logic.allowsRelative,
                                                        !m_logic.value.has_value()));
        m_tipInputs = inputs;
        // Reads back what the widget now holds, so that the next comparison notices only a tip set
        // by someone else.
        m_tip = toolTip();
    }
    // The host exists whenever a field does, since startEditing() makes it first.
    m_stack->setCurrentWidget((m_field && !m_disabled) ? m_editorHost : static_cast<QWidget*>(m_label));
}

void NumberEntryText::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && !m_disabled) {
        startEditing();
        event->accept();
        return;
    }
    QWidget::mouseDoubleClickEvent(event);
}

void NumberEntryText::startEditing()
{
    // A second start while a field is open changes nothing, so the typed text is not lost.
    if (m_disabled || m_field)
        return;
    // The field's host is made at the first edit: most entries are never edited.
    if (!m_editorHost) {
        m_editorHost = new QWidget(this);
        auto* row = new QHBoxLayout(m_editorHost);
        row->setContentsMargins(0, 0, 0, 0);
        m_stack->addWidget(m_editorHost);
    }
    // The field opens with the logic's own text for the value, which may differ from the shown
    // m_text; the width below takes both into account.
    const QString initial = m_logic.initialText();
    QPointer<NumberEntryText> self(this);
    m_field = new NumberEntryField(
        initial, m_logic,
        [self](std::optional<QString> text, bool option) {
            if (self)
                self->finished(std::move(text), option);
        },
        m_editorHost);
    const double widthPt = NumberEntryLogic::editorWidth(initial, m_text);
    UIScale::track(m_field, "width",
                   [field = m_field, widthPt] { field->setFixedWidth(UIScale::px(field, widthPt)); });
    m_field->setFont(m_label->font());
    // In place: the field opens on the side where the text stood.
    const Qt::Alignment side = m_label->alignment() & Qt::AlignHorizontal_Mask;
    static_cast<QHBoxLayout*>(m_editorHost->layout())->addWidget(m_field, 0, side | Qt::AlignVCenter);
    // Brings the host to the front before the field is shown; inside a hidden page the field would
    // stay unseen.
    refresh();
    m_field->show();
    m_field->setFocus(Qt::MouseFocusReason);
    m_field->selectAll();
}

void NumberEntryText::finished(std::optional<QString> text, bool option)
{
    // The field closes before the value is applied.
    if (m_field) {
        m_field->hide();
        // This runs inside the field's own finish(), so the field may not be deleted yet. Hiding
        // it can take its focus, but it already counts as finished and does not commit again.
        m_field->deleteLater();
        // Cleared at once, not when the deletion happens, so that isEditing() is false and the
        // refresh below returns to the label.
        m_field = nullptr;
    }
    refresh();
    // No text means a cancelled entry: nothing is applied, and there is no beep or toast.
    if (!text)
        return;
    const auto outcome = m_logic.apply(*text, option, m_text);
    if (outcome.beep) {
        KitLook::beep();
        Q_EMIT beeped();
    }
    if (!outcome.toast.isEmpty())
        ToastCenter::shared().show(outcome.toast);
    // Emitted last, with the field already closed, so a slot may set a new value or start another
    // entry.
    if (outcome.commit)
        Q_EMIT committed(*outcome.commit, outcome.relative);
}
