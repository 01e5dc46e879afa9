#include "ui/kit/controls/ValueSlider.h"

#include "ui/kit/controls/Fader.h"
#include "ui/kit/controls/FieldControlLogic.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/UIScale.h"

#include <QHBoxLayout>

ValueSlider::ValueSlider(double lower, double upper, double step, const QString& unit, double widthPoints,
                         QWidget* parent)
    : QWidget(parent)
    , m_lower(lower)
    , m_upper(upper)
    , m_unit(unit)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    m_fader = new Fader(this);
    const auto settings = FieldControlLogic::sliderSettings(lower, upper, step, unit);
    m_fader->setRange(lower, upper);
    m_fader->setStep(settings.step);
    m_fader->setFillFrom(settings.fillFrom);
    m_fader->setTicks(settings.ticks);
    m_fader->setDefaultValue(settings.defaultValue);
    m_fader->setValueWidth(70);
    m_fader->setFormat(FaderStyle::format(lower, upper, unit));
    m_fader->setTickLabel(FaderStyle::tickLabel(lower, upper, unit));
    row->addWidget(m_fader);
    UIScale::track(this, "width",
                   [this, widthPoints] { setFixedWidth(UIScale::px(this, widthPoints + 78)); });
    connect(m_fader, &Fader::committed, this, [this](double v) {
        setValue(v);
        Q_EMIT valueEdited(v);
    });
    setValue(lower);
}

void ValueSlider::setValue(double value)
{
    m_value = value;
    m_fader->setValue(value);
    refreshTip();
}

void ValueSlider::refreshTip()
{
    KitLook::setTip(this,
                    FieldControlLogic::sliderTip(FaderStyle::format(m_lower, m_upper, m_unit)(m_value)));
}
