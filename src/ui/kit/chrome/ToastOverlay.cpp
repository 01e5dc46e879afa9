/*
 * Shows the message of a ToastCenter as a capsule that fades and slides in and out. A change of
 * the centre runs sync, which sets the text and starts the animation; each animation step writes
 * m_presence and asks for a repaint, and paintEvent draws from that value. The text outlives the
 * message: it is kept through the fade-out and dropped once that has finished. Painting and the
 * rectangle queries use the same cached layout, so they agree on lines and size.
 */
#include "ui/kit/chrome/ToastOverlay.h"

#include "ui/kit/chrome/WrappedLabel.h"

#include "foundation/kit/ToastCenter.h"
#include "ui/kit/scale/UIScale.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

ToastOverlay::ToastOverlay(QWidget* parent, ToastCenter& center)
    : QWidget(parent)
    , m_center(&center)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    m_anim = new QVariantAnimation(this);
    connect(m_anim, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        m_presence = v.toDouble();
        update();
    });
    // Runs at the end of a fade-in too, where presence is 1 and the text must stay. Only a
    // finished fade-out drops the text and its layout.
    connect(m_anim, &QVariantAnimation::finished, this, [this] {
        if (m_presence <= 0.0) {
            m_text.reset();
            m_laid.reset();
            update();
        }
    });
    connect(&center, &ToastCenter::changed, this, &ToastOverlay::sync);
    if (parent) {
        parent->installEventFilter(this);
        setGeometry(parent->rect());
    }
    raise();
    // Picks up a message the centre already holds. m_anim must exist by now, because sync starts
    // it.
    sync();
}

QFont ToastOverlay::toastFont() const
{
    // Callout text, medium weight.
    return UIScale::font(this, 12, QFont::Medium);
}

// The reference points into m_laid, so it holds only until a call with another text, width or font
// replaces the entry.
const ToastOverlay::Laid& ToastOverlay::laidOut(const QString& text) const
{
    // Lines of at most four fifths of the window: the whole text, a word no
    // line holds broken inside it, never past the window's edges. A long
    // text takes long to break, and a fade paints it many times over.
    const int room = std::max(1, width() * 4 / 5);
    const QFont font = toastFont();
    if (m_laid && m_laid->room == room && m_laid->font == font && m_laid->text == text)
        return *m_laid;
    Laid laid{text, room, font, WrappedLabel::linesOf(font, text, room), {}};
    ++m_layouts;
    const QFontMetrics fm(font);
    int widest = 0;
    for (const QString& line : laid.lines)
        widest = std::max(widest, fm.horizontalAdvance(line));
    // One text height plus a line spacing for each further line: 3 lines at height 16 and spacing
    // 18 take 16 + 2 * 18 = 52, plus the padding. An empty text still gives one line, so the count
    // less one never falls below 0.
    laid.capsule =
        QSize(widest + 2 * UIScale::px(this, 14),
              fm.height() + int(laid.lines.size() - 1) * fm.lineSpacing() + 2 * UIScale::px(this, 7));
    m_laid = std::move(laid);
    return *m_laid;
}

QStringList ToastOverlay::linesFor(const QString& text) const
{
    return laidOut(text).lines;
}

QRect ToastOverlay::capsuleRectFor(const QString& text) const
{
    const QSize size = laidOut(text).capsule;
    const int x = (width() - size.width()) / 2;
    const int y = height() - UIScale::px(this, 24) - size.height();
    return {QPoint(x, y), size};
}

QRect ToastOverlay::capsuleRect() const
{
    return m_text ? capsuleRectFor(*m_text) : QRect();
}

void ToastOverlay::sync()
{
    if (!m_center)
        return;
    const auto message = m_center->message();
    if (message) {
        // True when nothing is shown or the last animation was heading for 0. A message that
        // replaces one in place or still fading in only swaps the text, without a new fade.
        const bool entering = !m_text || m_anim->endValue().toDouble() < 1.0;
        m_text = message;
        if (entering)
            animateTo(1.0, 150);
        raise();
        update();
    } else if (m_text) {
        animateTo(0.0, 250);
    }
}

void ToastOverlay::animateTo(double target, int durationMs)
{
    m_anim->stop();
    // Starts from the presence reached so far, so turning round in mid-fade does not jump: a
    // message that comes while the old one is at 0.4 rises from 0.4 to 1.
    m_anim->setStartValue(m_presence);
    m_anim->setEndValue(target);
    m_anim->setDuration(durationMs);
    m_anim->setEasingCurve(target > 0 ? QEasingCurve::OutQuad : QEasingCurve::InQuad);
    m_anim->start();
}

void ToastOverlay::paintEvent(QPaintEvent* event)
{
    if (!m_text || m_presence <= 0.0)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(m_presence);
    QRect r = capsuleRectFor(*m_text);
    // Slides in from the bottom edge while it fades.
    r.translate(0, int((1.0 - m_presence) * (height() - r.top())));
    const double radius = r.height() / 2.0;

    // Soft shadow: black 25 %, blur about 6 pt, 2 pt down.
    const double blur = UIScale::pt(this, 6);
    const QRectF shadow = QRectF(r).translated(0, UIScale::pt(this, 2));
    // Four nested shapes, largest first, each with alpha 15 (255 * 0.25 / 4, cut down). They add
    // up where they overlap, so the shadow is darkest by the capsule and thins outwards.
    for (int i = 4; i >= 1; --i) {
        const double grow = blur * i / 4.0;
        QPainterPath path;
        path.addRoundedRect(shadow.adjusted(-grow / 2, -grow / 2, grow / 2, grow / 2), radius + grow / 2,
                            radius + grow / 2);
        p.fillPath(path, QColor(0, 0, 0, int(255 * 0.25 / 4)));
    }
    QPainterPath capsule;
    capsule.addRoundedRect(QRectF(r), radius, radius);
    p.fillPath(capsule, QColor(0, 0, 0, int(255 * 0.78)));
    const Laid& laid = laidOut(*m_text);
    p.setPen(Qt::white);
    p.setFont(laid.font);
    const QFontMetrics fm(laid.font);
    // Only the lines the paint reaches: a toast taller than the window has
    // most of them above its top.
    const int top = r.top() + UIScale::px(this, 7);
    const int step = std::max(1, fm.lineSpacing());
    const QRect reach = event->rect();
    const qsizetype first = std::max(0, (reach.top() - top - fm.height()) / step);
    const qsizetype last = std::min<qsizetype>(laid.lines.size() - 1, (reach.bottom() - top) / step);
    for (qsizetype i = first; i <= last; ++i)
        p.drawText(QRect(r.left(), top + int(i) * step, r.width(), fm.height()), Qt::AlignCenter,
                   laid.lines.at(i));
}

bool ToastOverlay::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() &&
        (event->type() == QEvent::Resize || event->type() == QEvent::ChildAdded)) {
        if (event->type() == QEvent::Resize)
            setGeometry(parentWidget()->rect());
        raise(); // stays above content added later
    }
    return false;
}

void ToastOverlay::changeEvent(QEvent* event)
{
    // A repaint is enough, since laidOut compares the font and breaks the lines again if it
    // differs.
    if (event->type() == QEvent::FontChange)
        update();
    QWidget::changeEvent(event);
}
