#include "ui/shell/SidebarRow.h"

#include "ui/kit/glyphs/SymbolGlyph.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/shell/ClickProbe.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

SidebarRow::SidebarRow(const QString& icon, const QString& title, double indentPt, QWidget* parent)
    : QWidget(parent)
    , m_iconName(icon)
    , m_indentPt(indentPt)
{
    setAttribute(Qt::WA_Hover);
    setAccessibleName(title);
    m_layout = new QHBoxLayout(this);
    m_icon = new QLabel(this);
    m_icon->setAlignment(Qt::AlignCenter);
    m_title = new ElidedLabel(title, this);
    // A title too long for the row goes on in a second line rather than being cut.
    m_title->setMaxLines(2);
    m_layout->addWidget(m_icon);
    m_layout->addWidget(m_title, 1);
    UIScale::track(this, [this] { applyMetrics(); });
    ClickTest::probe(this, [this] { return this->title(); });
}

QString SidebarRow::title() const
{
    return m_title->fullText();
}

void SidebarRow::applyMetrics()
{
    // The rows' least height leaves one line its room; two lines get a little above and below.
    m_layout->setContentsMargins(UIScale::px(this, m_indentPt + 8), UIScale::px(this, 3),
                                 UIScale::px(this, 8), UIScale::px(this, 3));
    m_layout->setSpacing(UIScale::px(this, 6));
    const int width = UIScale::px(this, 20);
    const int side = UIScale::px(this, 14);
    m_icon->setFixedWidth(width);
    if (!m_iconName.isEmpty())
        SymbolGlyph::show(m_icon, m_iconName, QPalette::Highlight, side);
    m_title->setFont(
        UIScale::font(this, UIScale::baseFont().pointSizeF(), m_selected ? QFont::DemiBold : QFont::Normal));
    setMinimumHeight(UIScale::px(this, 26));
}

void SidebarRow::setSelected(bool selected)
{
    if (m_selected == selected)
        return;
    m_selected = selected;
    applyMetrics();
    update();
}

void SidebarRow::addTrailing(QWidget* widget)
{
    // The title keeps the stretch: it gives up width (eliding) before a mark does.
    m_layout->addWidget(widget);
}

QSize SidebarRow::sizeHint() const
{
    QSize size = QWidget::sizeHint();
    size.setHeight(std::max(size.height(), UIScale::px(this, 26)));
    return size;
}

void SidebarRow::paintEvent(QPaintEvent*)
{
    if (!m_selected)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area = QRectF(rect()).adjusted(UIScale::pt(this, m_indentPt), 0, 0, 0);
    const double radius = UIScale::pt(this, 6);
    painter.setPen(Qt::NoPen);
    painter.setBrush(KitColors::withAlpha(palette().color(QPalette::WindowText), 0.1));
    painter.drawRoundedRect(area, radius, radius);
}

void SidebarRow::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onClick) {
        // The click may rebuild the sidebar; run it once this event is over.
        QMetaObject::invokeMethod(
            this, [action = m_onClick] { action(); }, Qt::QueuedConnection);
    }
    QWidget::mouseReleaseEvent(event);
}

void SidebarRow::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::PaletteChange)
        applyMetrics();
    QWidget::changeEvent(event);
}

ElidedLabel::ElidedLabel(const QString& text, QWidget* parent)
    : QLabel(parent)
    , m_full(text)
{
    setTextFormat(Qt::PlainText);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    setText(m_full);
}

void ElidedLabel::setFullText(const QString& text)
{
    // Views hand their texts again at every publication: the same text
    // leaves the layout and the picture as they are.
    if (text == m_full)
        return;
    m_full = text;
    m_fullAdvance.reset();
    updateGeometry();
    elide();
}

void ElidedLabel::setMaxLines(int lines)
{
    m_maxLines = std::max(1, lines);
    m_linesWidth = -1;
    updateGeometry();
    elide();
}

void ElidedLabel::setNaturalWidthUpTo(int width)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    setMaximumWidth(std::max(0, width));
    updateGeometry();
}

bool ElidedLabel::isElided() const
{
    return QString(text()).replace(u'\n', u' ') != m_full;
}

QStringList ElidedLabel::linesFor(int width) const
{
    width = std::max(0, width);
    // Layouts ask for many widths, often the same ones again, and each
    // measurement shapes the text anew: the whole text is measured once per
    // font, the lines of a text too wide are laid out once per width.
    if (fullAdvance() <= width)
        return {m_full};
    if (width != m_linesWidth) {
        m_lines = layOutLines(width);
        m_linesWidth = width;
    }
    return m_lines;
}

int ElidedLabel::fullAdvance() const
{
    if (!m_fullAdvance || font() != m_measuredFont) {
        m_measuredFont = font();
        m_fullAdvance = fontMetrics().horizontalAdvance(m_full);
        m_linesWidth = -1;
    }
    return *m_fullAdvance;
}

QStringList ElidedLabel::layOutLines(int width) const
{
    const QFontMetrics metrics = fontMetrics();
    // Shortened only when its whole pixels do not fit: the layouts measure in
    // them, and eliding by the fractional width cut a text given exactly its
    // measured width.
    const auto fits = [&](const QString& line) { return metrics.horizontalAdvance(line) <= width; };
    const auto shortened = [&](const QString& line) {
        return metrics.elidedText(line, Qt::ElideRight, width);
    };
    // Only a text wider than `width` comes here (linesFor): the whole of it
    // is not measured again.
    if (m_maxLines <= 1)
        return {shortened(m_full)};
    QStringList lines;
    QString rest = m_full;
    bool restFits = false;
    while (lines.size() + 1 < m_maxLines && !restFits) {
        // The most whole words that fit; a first word wider than the line
        // leaves the text on one shortened line.
        qsizetype end = -1;
        for (qsizetype at = rest.indexOf(u' '); at > 0 && fits(rest.left(at));
             at = rest.indexOf(u' ', at + 1))
            end = at;
        if (end < 0)
            break;
        lines.append(rest.left(end));
        rest = rest.mid(end + 1);
        restFits = fits(rest);
    }
    lines.append(restFits ? rest : shortened(rest));
    return lines;
}

int ElidedLabel::linesHeight(int lines) const
{
    const QMargins m = contentsMargins();
    const QFontMetrics metrics = fontMetrics();
    return metrics.height() + (std::max(1, lines) - 1) * metrics.lineSpacing() + m.top() + m.bottom();
}

QSize ElidedLabel::minimumSizeHint() const
{
    const int height = m_maxLines > 1 ? linesHeight(1) : QLabel::minimumSizeHint().height();
    return {fontMetrics().horizontalAdvance(QStringLiteral("M…")), height};
}

QSize ElidedLabel::sizeHint() const
{
    const int height = m_maxLines > 1 ? linesHeight(1) : QLabel::sizeHint().height();
    return {fullAdvance() + 2, height};
}

bool ElidedLabel::hasHeightForWidth() const
{
    return m_maxLines > 1;
}

int ElidedLabel::heightForWidth(int width) const
{
    if (m_maxLines <= 1)
        return QLabel::heightForWidth(width);
    const QMargins m = contentsMargins();
    const int inside = width - m.left() - m.right();
    // The layouts ask for no width at all while they settle: there not even
    // a first word fits, so the text stays on one line, unmeasured.
    return linesHeight(inside <= 0 ? 1 : int(linesFor(inside).size()));
}

void ElidedLabel::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    elide();
}

void ElidedLabel::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        elide();
}

void ElidedLabel::showEvent(QShowEvent* event)
{
    QLabel::showEvent(event);
    elide();
}

void ElidedLabel::setTipWhileShortened(bool tips)
{
    m_tipWhileShortened = tips;
    elide();
}

void ElidedLabel::elide()
{
    // A hidden label has no width of its own yet: it keeps its whole text
    // and is laid out once shown.
    const QString shown =
        !isVisible() ? m_full : linesFor(m_maxLines > 1 ? contentsRect().width() : width()).join(u'\n');
    if (shown != text()) {
        const bool relines = shown.count(u'\n') != text().count(u'\n');
        setText(shown);
        // Another number of lines asks the layout for another height.
        if (relines && isVisible())
            updateGeometry();
    }
    if (m_tipWhileShortened) {
        const QString tip = isElided() ? m_full : QString();
        if (tip != m_tip) {
            m_tip = tip;
            KitLook::setTip(this, tip);
        }
    }
}

SidebarHeading::SidebarHeading(const QString& title, QWidget* parent)
    : MeasuredLabel(title, parent)
{
    setTextFormat(Qt::PlainText);
    KitLook::followInk(this, KitColors::secondary);
    UIScale::track(this, [this] {
        setFont(UIScale::textFont(this, 11.0 / 13.0, QFont::DemiBold));
        setContentsMargins(UIScale::px(this, 8), UIScale::px(this, 12), 0, UIScale::px(this, 3));
    });
}

CountCapsule::CountCapsule(int count, bool accent, QWidget* parent)
    : QWidget(parent)
    , m_count(count)
    , m_accent(accent)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize CountCapsule::sizeHint() const
{
    const QFontMetrics metrics(UIScale::textFont(this, 11.0 / 13.0, QFont::DemiBold));
    return {metrics.horizontalAdvance(QString::number(m_count)) + UIScale::px(this, 12),
            metrics.height() + UIScale::px(this, 2)};
}

void CountCapsule::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_accent ? palette().color(QPalette::Highlight)
                              : KitColors::withAlpha(palette().color(QPalette::WindowText), 0.1));
    painter.drawRoundedRect(area, area.height() / 2, area.height() / 2);
    QFont font = UIScale::textFont(this, 11.0 / 13.0, QFont::DemiBold);
    painter.setFont(font);
    painter.setPen(m_accent ? QColor(Qt::white) : KitColors::secondary(palette()));
    painter.drawText(area, Qt::AlignCenter, QString::number(m_count));
}
