/*
 * Binds a thermometer, a name label and a value text to one computed Shown record. setInfo stores
 * the charger and calls refresh, which recomputes the record and derives texts, colour, tips and
 * dimming from it. The result also depends on the clock, so refresh has to be called as time
 * passes, even without new data. Mouse events go through handleClick, where a timer separates
 * opening from renaming.
 */
#include "ui/families/l6000/ChargerTemperatureItem.h"

#include "foundation/kit/ThermometerScale.h"
#include "links/sennheiser/l6000/ChargerManager.h"
#include "platform/Clock.h"
#include "ui/families/l6000/ChargerNameLabel.h"
#include "ui/kit/chrome/WarningTip.h"
#include "ui/kit/meters/ThermometerView.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/KitText.h"
#include "ui/kit/scale/UIScale.h"

#include <QGraphicsOpacityEffect>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QStyleHints>
#include <QTimer>
#include <QVBoxLayout>

ChargerTemperatureItem::ChargerTemperatureItem(const ChargerInfo& info, double warnAt,
                                               std::function<void()> open, QWidget* parent)
    : QWidget(parent)
    , m_info(info)
    , m_warnAt(warnAt)
    , m_open(std::move(open))
{
    setObjectName(QStringLiteral("chargerTempItem"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    m_thermometer = new ThermometerView(0.6, this);
    row->addWidget(m_thermometer, 0, Qt::AlignVCenter);
    auto* texts = new QVBoxLayout;
    // The label's own double-click handling stays off, so clicks on the name reach this item and
    // follow the same rules as clicks beside it.
    m_name = new ChargerNameLabel(info, UIScale::textFont(this, UIScale::kCaption), 130, this);
    KitLook::followSecondary(m_name->label());
    m_value = new QLabel(this);
    m_value->setObjectName(QStringLiteral("tempValue"));
    // The item outlives the strip's refreshes: its sizes follow a scale change themselves.
    UIScale::track(this, [this, row, texts] {
        row->setSpacing(UIScale::px(this, 5));
        texts->setSpacing(UIScale::px(this, 1));
        m_name->setNameFont(UIScale::textFont(this, UIScale::kCaption));
        m_value->setFont(KitText::steadyDigits(UIScale::textFont(this, 12.0 / 13.0, QFont::DemiBold)));
    });
    texts->addWidget(m_name);
    texts->addWidget(m_value);
    row->addLayout(texts);
    setCursor(Qt::PointingHandCursor);
    m_pending = new QTimer(this);
    m_pending->setSingleShot(true);
    connect(m_pending, &QTimer::timeout, this, [this] {
        if (m_open)
            m_open();
    });
    refresh();
}

void ChargerTemperatureItem::setInfo(const ChargerInfo& info)
{
    m_info = info;
    m_name->setInfo(info);
    refresh();
}

void ChargerTemperatureItem::refresh()
{
    // Must come first: valueColor and everything below read m_shown.
    m_shown = ChargerTemperature::shown(ChargerManager::shared(), m_info, m_warnAt, Clock::shared().now());
    m_thermometer->setReading(m_shown.celsius, m_warnAt);
    m_value->setText(m_shown.value);
    QPalette pal = m_value->palette();
    pal.setColor(QPalette::WindowText, valueColor());
    m_value->setPalette(pal);
    if (!m_warning)
        m_warning = WarningTip::attach(this, QString());
    // The tip text goes to one of two places, the warning tip on an alert or the ordinary hover
    // tip otherwise. The other is emptied, so the two never show together.
    m_warning->setText(m_shown.alert ? m_shown.tip : QString());
    // The tip carries the charger's name: plain text, never markup.
    KitLook::setTip(this, m_shown.alert ? QString() : m_shown.tip);
    // The presence of an effect records whether the item is dimmed now, so repeated refreshes do
    // not replace it. The widget owns the effect, and setting nullptr deletes it.
    if (m_shown.dimmed && !graphicsEffect()) {
        auto* fade = new QGraphicsOpacityEffect(this);
        fade->setOpacity(0.55);
        setGraphicsEffect(fade);
    } else if (!m_shown.dimmed && graphicsEffect()) {
        setGraphicsEffect(nullptr);
    }
    QWidget::update();
}

QString ChargerTemperatureItem::title() const
{
    return m_name->text();
}

bool ChargerTemperatureItem::isEditing() const
{
    return m_name->isEditing();
}

bool ChargerTemperatureItem::clickPending() const
{
    return m_pending->isActive();
}

QColor ChargerTemperatureItem::valueColor() const
{
    if (!m_shown.heatColoured)
        return KitLook::secondary(this);
    switch (ThermometerScale::heat(m_shown.celsius, m_warnAt)) {
    case ThermometerScale::Heat::hot: return KitColors::red();
    case ThermometerScale::Heat::warm: return KitColors::orange();
    case ThermometerScale::Heat::ok: return KitColors::green();
    case ThermometerScale::Heat::none: break;
    }
    return KitLook::secondary(this);
}

void ChargerTemperatureItem::handleClick(bool second)
{
    // While the name is being edited, clicks neither open the charger nor start another rename.
    if (isEditing())
        return;
    m_pending->stop();
    if (second) {
        beginRename();
        return;
    }
    // The first press arrives before anyone knows whether a second follows, so opening waits. With
    // an interval of 400 ms, a second click at 250 ms stops the timer and renames; without one the
    // charger opens at 400 ms.
    m_pending->start(QGuiApplication::styleHints()->mouseDoubleClickInterval());
}

void ChargerTemperatureItem::beginRename()
{
    m_name->beginEdit();
}

void ChargerTemperatureItem::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        handleClick(false);
    QWidget::mousePressEvent(event);
}

void ChargerTemperatureItem::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Qt delivers the second press of a pair as this event instead of a press, so the timer is not
    // started again by it.
    if (event->button() == Qt::LeftButton) {
        handleClick(true);
        event->accept();
        return;
    }
    QWidget::mouseDoubleClickEvent(event);
}
