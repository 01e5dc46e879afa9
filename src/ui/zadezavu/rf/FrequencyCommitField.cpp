/*
 * Couples a line edit in MHz to a value in kHz that the owner holds. Return runs commit(), which
 * reads the text strictly, emits committed() for a real change and then puts the held value back,
 * so a new figure stays only once the owner calls setKHz(). Typing, focus changes, new values and
 * palette switches lead to restyle(), which takes colour and tooltip from the frequency that
 * shownMHz() gives.
 */
#include "ui/zadezavu/rf/FrequencyCommitField.h"

#include "coordination/rfplanning/RFPlanning.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/KitText.h"
#include "ui/kit/scale/UIScale.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <cmath>

namespace {

/// The whole text as a number, as a strict text-to-number conversion reads it:
/// no blanks around it, no grouping, finite.
std::optional<double> strictNumber(const QString& text)
{
    if (text.isEmpty() || text.trimmed() != text)
        return std::nullopt;
    bool ok = false;
    const double value = QLocale::c().toDouble(text, &ok);
    // Words such as "inf" and "nan" convert without an error, so the value itself has to be tested
    // too.
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace

FrequencyCommitField::FrequencyCommitField(QWidget* parent)
    : QWidget(parent)
    , m_edit(new QLineEdit(this))
    , m_unit(new QLabel(QStringLiteral("MHz"), this))
{
    setObjectName(QStringLiteral("frequencyCommitField"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_edit);
    row->addWidget(m_unit);
    m_edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_edit->setFont(KitText::steadyDigits(m_edit->font()));
    m_edit->installEventFilter(this);
    UIScale::track(this, [this, row] {
        row->setSpacing(UIScale::px(this, 4));
        // The ideal width of 90 points, within the allowed 62 to 90.
        m_edit->setFixedWidth(UIScale::px(this, 90));
    });
    connect(m_edit, &QLineEdit::returnPressed, this, &FrequencyCommitField::commit);
    connect(m_edit, &QLineEdit::textEdited, this, &FrequencyCommitField::restyle);
    m_edit->setText(displayText(m_kHz));
    KitLook::followSecondary(m_unit);
    // The orange is made readable on the field's own background, so it is drawn anew after a switch.
    KitLook::followPalette(m_edit, [this] { restyle(); });
}

QString FrequencyCommitField::displayText(double kHz)
{
    return QString::number(kHz / 1000.0, 'f', 3);
}

void FrequencyCommitField::setKHz(double kHz)
{
    // This must be worked out before m_kHz is overwritten: with focus, "606.000" over a held
    // 606000 is not typing and is replaced, while "607.1" is kept.
    const bool typing = m_edit->hasFocus() && m_edit->text() != displayText(m_kHz);
    m_kHz = kHz;
    if (!typing)
        m_edit->setText(displayText(kHz));
    restyle();
}

void FrequencyCommitField::setBaseTip(const QString& tip)
{
    m_baseTip = tip;
    restyle();
}

std::optional<double> FrequencyCommitField::shownMHz() const
{
    // Half-typed text counts here only while the field has the focus, and blanks around it are
    // forgiven, unlike in commit(). Text that is no positive number falls through to the held
    // value.
    if (m_edit->hasFocus()) {
        QString typed = m_edit->text();
        typed.replace(u',', u'.');
        bool ok = false;
        const double mhz = QLocale::c().toDouble(typed.trimmed(), &ok);
        if (ok && std::isfinite(mhz) && mhz > 0)
            return mhz;
    }
    if (m_kHz > 0)
        return m_kHz / 1000.0;
    return std::nullopt;
}

bool FrequencyCommitField::offCentre() const
{
    const std::optional<double> mhz = shownMHz();
    return mhz && RFPlanning::offCenterText(*mhz).has_value();
}

QString FrequencyCommitField::tipText() const
{
    const std::optional<double> mhz = shownMHz();
    const std::optional<QString> off = mhz ? RFPlanning::offCenterText(*mhz) : std::nullopt;
    if (!off)
        return m_baseTip;
    return m_baseTip.isEmpty() ? *off : m_baseTip + u'\n' + *off;
}

void FrequencyCommitField::restyle()
{
    // Only the orange is the field's own: the plain text keeps following
    // the page's palette, also across a switch between light and dark.
    QPalette palette;
    if (offCentre())
        palette.setColor(QPalette::Text,
                         KitColors::ink(KitColors::orange(), m_edit->palette(), QPalette::Base));
    m_edit->setPalette(palette);
    const QString tip = KitLook::shownTip(tipText());
    setToolTip(tip);
    m_edit->setToolTip(tip);
    m_unit->setToolTip(tip);
}

void FrequencyCommitField::commit()
{
    QString text = m_edit->text();
    text.replace(u',', u'.');
    // "606,5" becomes 606.5 and then 606500 kHz, which is emitted over a held 606000. "606.0004"
    // is only 0.4 kHz away and is dropped. The upper bound keeps the rounded figure within what a
    // 64-bit integer and a double hold exactly.
    if (const std::optional<double> mhz = strictNumber(text)) {
        const double kHz = *mhz * 1000.0;
        if (std::abs(kHz - m_kHz) >= 1.0 && std::abs(kHz) < 9e15)
            Q_EMIT committed(double(std::llround(kHz)));
    }
    m_edit->setText(displayText(m_kHz));
    restyle();
}

bool FrequencyCommitField::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_edit) {
        // The held text is back before the focus goes, and returning true keeps Escape from the
        // line edit's own handling.
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            m_edit->setText(displayText(m_kHz));
            m_edit->clearFocus();
            restyle();
            return true;
        }
        // The focus decides whether shownMHz() reads the typed text, so the colour can change here
        // although the text does not.
        if (event->type() == QEvent::FocusOut || event->type() == QEvent::FocusIn)
            restyle();
    }
    return QWidget::eventFilter(watched, event);
}
