#include "ui/main/banners/ShellBanner.h"

#include "ui/kit/scale/UIScale.h"
#include "ui/shell/ShellSymbol.h"

#include <QHBoxLayout>
#include <QPainter>

ShellBanner::ShellBanner(const QString& symbol, QColor symbolColor, QColor tint, double opacity,
                         double insetPt, QWidget* parent)
    : QWidget(parent)
    , m_tint(tint)
    , m_opacity(opacity)
    , m_insetH(insetPt)
    , m_insetV(insetPt)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    m_row = new QHBoxLayout(this);
    m_glyph = new ShellSymbol(symbol, symbolColor, 16, this);
    m_row->addWidget(m_glyph, 0, Qt::AlignVCenter);
    UIScale::track(this, [this] {
        m_row->setContentsMargins(UIScale::px(this, m_insetH), UIScale::px(this, m_insetV),
                                  UIScale::px(this, m_insetH), UIScale::px(this, m_insetV));
        m_row->setSpacing(UIScale::px(this, 8));
    });
}

void ShellBanner::setInsets(double horizontalPt, double verticalPt)
{
    m_insetH = horizontalPt;
    m_insetV = verticalPt;
    m_row->setContentsMargins(UIScale::px(this, m_insetH), UIScale::px(this, m_insetV),
                              UIScale::px(this, m_insetH), UIScale::px(this, m_insetV));
}

void ShellBanner::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    QColor c = m_tint;
    c.setAlphaF(float(m_opacity));
    p.fillRect(rect(), c);
}
