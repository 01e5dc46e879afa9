#include "ui/kit/glyphs/StatusDot.h"

#include "foundation/settings/AppLanguage.h"
#include "ui/kit/chrome/WarningTip.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/UIScale.h"

#include <QPainter>

StatusDot::StatusDot(QWidget* parent)
    : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_warning = WarningTip::attach(this, QString());
    setConnected(false);
}

void StatusDot::setConnected(bool connected)
{
    m_connected = connected;
    if (connected) {
        m_warning->setText(QString());
        KitLook::setTip(this, connectedTip());
    } else {
        setToolTip(QString());
        // A warning shows whatever the tooltip setting says.
        m_warning->setText(notConnectedWarning());
    }
    update();
}

QColor StatusDot::fillColor() const
{
    if (m_connected)
        return KitLook::kGreen;
    QColor c = KitLook::secondary(this);
    c.setAlphaF(c.alphaF() * 0.5f);
    return c;
}

QString StatusDot::warningText() const
{
    return m_warning->text();
}

QSize StatusDot::sizeHint() const
{
    const int side = UIScale::px(this, 9);
    return {side, side};
}

void StatusDot::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(fillColor());
    const double side = UIScale::factorFor(this) * 9;
    p.drawEllipse(QRectF((width() - side) / 2, (height() - side) / 2, side, side));
}

QString StatusDot::connectedTip()
{
    return L("Seade on ühendatud ja baasjaamaga raadiosides",
             "Device is connected and in radio contact with the base station");
}

QString StatusDot::notConnectedWarning()
{
    return L(
        "Pole ühendatud – seade on väljas, levist väljas või aku on tühi (täpne põhjus pole teada).\n"
        "Lülita seade sisse, too see antennidele lähemale või vaheta aku.",
        "Not connected – the device is off, out of range or its battery is empty (exact reason unknown).\n"
        "Switch it on, bring it closer to the antennas or replace the battery.");
}
