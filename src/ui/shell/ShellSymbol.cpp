#include "ui/shell/ShellSymbol.h"

#include "ui/kit/glyphs/SymbolGlyph.h"
#include "ui/kit/scale/UIScale.h"

#include <QPainter>

ShellSymbol::ShellSymbol(const QString& name, QColor color, double sizePt, QWidget* parent)
    : QWidget(parent)
    , m_name(name)
    , m_color(color)
    , m_sizePt(sizePt)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

ShellSymbol::ShellSymbol(const QString& name, Ink ink, double sizePt, QWidget* parent)
    : ShellSymbol(name, QColor(), sizePt, parent)
{
    m_ink = std::move(ink);
}

void ShellSymbol::setSymbol(const QString& name, QColor color)
{
    if (name == m_name && color == m_color && !m_ink)
        return;
    m_name = name;
    m_color = color;
    m_ink = {};
    update();
}

void ShellSymbol::setSymbol(const QString& name, Ink ink)
{
    m_name = name;
    m_ink = std::move(ink);
    update();
}

QColor ShellSymbol::accent(const QPalette& palette)
{
    return palette.color(QPalette::Highlight);
}

QSize ShellSymbol::sizeHint() const
{
    const int side = UIScale::px(this, m_sizePt);
    return {side, side};
}

void ShellSymbol::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    paint(p, m_name, QRectF(rect()), m_ink ? m_ink(palette()) : m_color);
}

QIcon ShellSymbol::icon(const QString& name, const QColor& color, int size, double devicePixelRatio)
{
    return SymbolGlyph::icon(name, color, size, devicePixelRatio);
}

void ShellSymbol::paint(QPainter& p, const QString& name, const QRectF& rect, const QColor& c)
{
    SymbolGlyph::paint(p, name, rect, c);
}
