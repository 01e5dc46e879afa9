/*
 * Edits a frequency as MHz text while holding the value in kHz, so 14200 reads as 14.200 where the
 * locale uses a decimal point. The owner's values come in through setKHz(), which emits nothing;
 * typed ones pass through commit(), which emits kHzEdited on a change.
 */
#include "ui/kit/controls/FrequencyField.h"

#include "foundation/settings/AppLanguage.h"
#include "ui/kit/controls/FieldControlLogic.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/KitText.h"
#include "ui/kit/scale/UIScale.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <cmath>

FrequencyField::FrequencyField(QWidget* parent)
    : QWidget(parent)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    UIScale::trackLayout(this, row, 6);
    m_edit = new QLineEdit(this);
    UIScale::track(m_edit, "width", [this] { m_edit->setFixedWidth(UIScale::px(this, 110)); });
    m_edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_edit->setFont(KitText::steadyDigits(m_edit->font()));
    KitLook::setTip(m_edit, tipText());
    row->addWidget(m_edit);
    auto* unit = new QLabel(QStringLiteral("MHz"), this);
    KitLook::followSecondary(unit);
    row->addWidget(unit);
    row->addStretch();
    connect(m_edit, &QLineEdit::editingFinished, this, &FrequencyField::commit);
    showValue();
}

QString FrequencyField::tipText()
{
    return L("Sagedus MHz-des – sisesta uus väärtus ja vajuta Enter",
             "Frequency in MHz – enter a new value and press Return");
}

void FrequencyField::setKHz(double kHz)
{
    if (!std::isfinite(kHz))
        return;
    // Stored even while the user is typing: only the text waits, and commit() compares against
    // this newest value.
    m_kHz = kHz;
    if (!m_edit->hasFocus() || !m_edit->isModified())
        showValue();
}

void FrequencyField::showValue()
{
    m_edit->setText(locale().toString(m_kHz / 1000, 'f', 3));
    m_edit->setModified(false);
}

void FrequencyField::commit()
{
    bool ok = false;
    const double mHz = locale().toDouble(m_edit->text().trimmed(), &ok);
    const auto kHz = ok ? FieldControlLogic::kHzFromMHz(mHz) : std::nullopt;
    // 14.2 typed over 14000 becomes 14200 and is emitted. The member changes first, so a slot
    // reading kHz() sees the new value.
    if (kHz && *kHz != m_kHz) {
        m_kHz = *kHz;
        Q_EMIT kHzEdited(m_kHz);
    }
    // Runs for rejected text too, replacing it with the stored value.
    showValue();
}
