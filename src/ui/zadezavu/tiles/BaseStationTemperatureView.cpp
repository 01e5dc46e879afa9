/*
 * Lays a thermometer, a value label and a state label in one row and fills them from a
 * TemperatureReading that refresh() takes anew each time. The constructor fills them once; later
 * calls come from the temperature resource and from changeEvent(). Without a store the reading is
 * an empty one, so the parts are still written.
 */
#include "ui/zadezavu/tiles/BaseStationTemperatureView.h"

#include "ui/kit/chrome/WarningTip.h"
#include "ui/kit/meters/ThermometerView.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/UIScale.h"
#include "zadezavu/records/ResourcePaths.h"
#include "zadezavu/shell/tiles/TemperatureReading.h"
#include "zadezavu/store/StationChanges.h"

#include <QColor>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>

BaseStationTemperatureView::BaseStationTemperatureView(StationRead* store, QWidget* parent)
    : QWidget(parent)
    , m_store(store)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    UIScale::trackLayout(this, row, 6);
    m_thermometer = new ThermometerView(0.5, this);
    m_value = new QLabel(this);
    m_value->setObjectName(QStringLiteral("temperatureValue"));
    QFont f = m_value->font();
    f.setWeight(QFont::Medium);
    m_value->setFont(f);
    m_state = new QLabel(this);
    m_state->setObjectName(QStringLiteral("temperatureState"));
    row->addWidget(m_thermometer, 0, Qt::AlignVCenter);
    row->addWidget(m_value, 0, Qt::AlignVCenter);
    row->addWidget(m_state, 0, Qt::AlignVCenter);
    row->addStretch(1);
    // Made before the first refresh(), which writes the tip's text without a null check.
    m_tip = WarningTip::attach(this, QString());
    if (m_store)
        StationChanges::hear(*m_store, {ResourcePaths::kTemperature}, this, [this] { refresh(); });
    refresh();
}

QString BaseStationTemperatureView::warningText() const
{
    return m_tip->text();
}

void BaseStationTemperatureView::refresh()
{
    const TemperatureReading r = m_store ? TemperatureReading::baseStation(*m_store) : TemperatureReading{};
    m_thermometer->setReading(r.celsius, TemperatureReading::kStationLimit);
    QColor color = parentWidget() ? parentWidget()->palette().color(QPalette::WindowText)
                                  : palette().color(QPalette::WindowText);
    // A number wins over a warning: the thermometer then picks the colour, which is why
    // setReading() comes first. Red is left for a warning without a number.
    if (r.celsius)
        color = m_thermometer->stateColor();
    else if (r.warning)
        color = KitColors::red();
    m_value->setText(r.compactValue());
    KitLook::setSignalColor(m_value, color);
    m_state->setVisible(r.celsius && r.state);
    m_state->setText(r.state.value_or(QString()));
    KitLook::followSecondary(m_state);
    const QString tip = r.compactTip();
    // One text, two places: the bubble gets it when the reading warns, the plain hover text
    // otherwise. The other is emptied, so no old text stays behind.
    m_tip->setText(r.compactWarns() ? tip : QString());
    KitLook::setTip(this, r.compactWarns() ? QString() : tip);
}

void BaseStationTemperatureView::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (KitLook::takesColoursAnew(this, event))
        refresh();
}
