#include "ui/kit/meters/ChannelStripKit.h"

#include "foundation/kit/KitSettings.h"
#include "foundation/kit/StripHeightMemory.h"
#include "foundation/settings/AppLanguage.h"
#include "platform/UserDefaults.h"
#include "ui/kit/chrome/TextFit.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/UIScale.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>
#include <cmath>

namespace {

constexpr const char* kSchemeProperty = "cvair.stripScheme";

class SchemeFollower final : public QObject
{
public:
    explicit SchemeFollower(QWidget* area)
        : QObject(area)
        , m_area(area)
    {
        connect(&UserDefaults::standard(), &UserDefaults::changed, this, [this](const QString& key) {
            if (key == QLatin1String("set.stripsAlwaysDark"))
                sync();
        });
        sync();
    }
    void sync()
    {
        const bool dark = KitSettings::stripsAlwaysDark();
        if (dark == m_forced && m_synced)
            return;
        m_synced = true;
        m_forced = dark;
        m_area->setPalette(dark ? StripColorScheme::darkPalette() : QPalette());
        m_area->update();
    }

private:
    QWidget* m_area;
    bool m_forced = false;
    bool m_synced = false;
};

/// Paints the strips' backdrop behind a strip area's view.
class BackdropPainter final : public QObject
{
public:
    explicit BackdropPainter(QWidget* view)
        : QObject(view)
    {
        view->setAutoFillBackground(false);
        view->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            auto* view = static_cast<QWidget*>(watched);
            QPainter p(view);
            p.fillRect(static_cast<QPaintEvent*>(event)->rect(),
                       StripPalette::background(StripColorScheme::isDark(view)));
        }
        return false;
    }
};

constexpr const char* kBackdropProperty = "cvair.stripBackdrop";

} // namespace

namespace StripColorScheme {

void paintBackdrop(QAbstractScrollArea* area)
{
    if (!area || area->viewport()->property(kBackdropProperty).toBool())
        return;
    area->viewport()->setProperty(kBackdropProperty, true);
    new BackdropPainter(area->viewport());
}

void apply(QWidget* area)
{
    if (!area || area->property(kSchemeProperty).toBool())
        return;
    area->setProperty(kSchemeProperty, true);
    new SchemeFollower(area);
}

bool isDark(const QWidget* widget)
{
    const QColor window =
        widget ? widget->palette().color(QPalette::Window) : QApplication::palette().color(QPalette::Window);
    return window.lightnessF() < 0.5;
}

QPalette darkPalette()
{
    QPalette p;
    const QColor body = StripPalette::body(true);
    const QColor text(235, 235, 235);
    const QColor secondary(160, 160, 165);
    for (auto group : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(group, QPalette::Window, body);
        p.setColor(group, QPalette::WindowText, text);
        p.setColor(group, QPalette::Base, QColor(30, 30, 30));
        p.setColor(group, QPalette::AlternateBase, QColor(45, 45, 45));
        p.setColor(group, QPalette::Text, text);
        p.setColor(group, QPalette::Button, QColor(60, 60, 62));
        p.setColor(group, QPalette::ButtonText, text);
        p.setColor(group, QPalette::PlaceholderText, secondary);
        p.setColor(group, QPalette::ToolTipBase, QColor(50, 50, 50));
        p.setColor(group, QPalette::ToolTipText, text);
        p.setColor(group, QPalette::Light, QColor(80, 80, 80));
        p.setColor(group, QPalette::Midlight, QColor(70, 70, 70));
        p.setColor(group, QPalette::Mid, QColor(50, 50, 50));
        p.setColor(group, QPalette::Dark, QColor(20, 20, 20));
        p.setColor(group, QPalette::Shadow, Qt::black);
        p.setColor(group, QPalette::Highlight, QApplication::palette().color(QPalette::Highlight));
        p.setColor(group, QPalette::HighlightedText, Qt::white);
    }
    p.setColor(QPalette::Disabled, QPalette::WindowText, secondary);
    p.setColor(QPalette::Disabled, QPalette::Text, secondary);
    p.setColor(QPalette::Disabled, QPalette::ButtonText, secondary);
    p.setColor(QPalette::Disabled, QPalette::Window, body);
    return p;
}

} // namespace StripColorScheme

namespace KitSymbols {

void warningTriangle(QPainter& p, const QRectF& box, const QColor& color)
{
    const double s = std::min(box.width(), box.height());
    const QRectF r(box.center().x() - s / 2, box.center().y() - s / 2, s, s);
    QPainterPath tri;
    tri.moveTo(r.center().x(), r.top() + s * 0.05);
    tri.lineTo(r.right(), r.bottom() - s * 0.08);
    tri.lineTo(r.left(), r.bottom() - s * 0.08);
    tri.closeSubpath();
    QPainterPath mark;
    mark.addRoundedRect(QRectF(r.center().x() - s * 0.06, r.top() + s * 0.32, s * 0.12, s * 0.32), s * 0.05,
                        s * 0.05);
    mark.addEllipse(QPointF(r.center().x(), r.top() + s * 0.76), s * 0.07, s * 0.07);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.fillPath(tri.subtracted(mark), color);
    p.restore();
}

void tortoise(QPainter& p, const QRectF& box, const QColor& color)
{
    const double s = std::min(box.width(), box.height());
    const QRectF r(box.center().x() - s / 2, box.center().y() - s / 2, s, s);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    QPainterPath shell;
    shell.moveTo(r.left() + s * 0.12, r.top() + s * 0.68);
    shell.cubicTo(r.left() + s * 0.12, r.top() + s * 0.18, r.left() + s * 0.78, r.top() + s * 0.18,
                  r.left() + s * 0.78, r.top() + s * 0.68);
    shell.closeSubpath();
    p.drawPath(shell);
    p.drawEllipse(QPointF(r.left() + s * 0.86, r.top() + s * 0.56), s * 0.11, s * 0.1); // head
    p.drawRect(QRectF(r.left() + s * 0.2, r.top() + s * 0.68, s * 0.12, s * 0.14));     // legs
    p.drawRect(QRectF(r.left() + s * 0.58, r.top() + s * 0.68, s * 0.12, s * 0.14));
    p.restore();
}

void lightbulb(QPainter& p, const QRectF& box, const QColor& color)
{
    const double s = std::min(box.width(), box.height());
    const QRectF r(box.center().x() - s / 2, box.center().y() - s / 2, s, s);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(color, std::max(1.0, s * 0.08)));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(r.left() + s * 0.22, r.top() + s * 0.05, s * 0.56, s * 0.56));
    p.drawLine(QPointF(r.left() + s * 0.38, r.top() + s * 0.74),
               QPointF(r.left() + s * 0.62, r.top() + s * 0.74));
    p.drawLine(QPointF(r.left() + s * 0.4, r.top() + s * 0.88),
               QPointF(r.left() + s * 0.6, r.top() + s * 0.88));
    p.restore();
}

} // namespace KitSymbols

/// The header of a strip: painted, with the title shrinking down to 0.7 of
/// its size before it is cut; its tooltip is the frame's header tip.
class StripHeaderWidget final : public QWidget
{
public:
    explicit StripHeaderWidget(ChannelStripFrame* frame)
        : QWidget(frame)
        , m_frame(frame)
    {
        setAttribute(Qt::WA_Hover);
    }

    QSize sizeHint() const override
    {
        const double pad = UIScale::pt(this, 4);
        const QFontMetricsF title(titleFont());
        double h = pad * 2 + std::max(title.height(), accessoryHeight());
        if (m_frame->m_subtitle)
            h += UIScale::pt(this, 1) + QFontMetricsF(bodyFont()).height();
        return {UIScale::px(this, m_frame->m_size.stripWidthPt()), int(std::ceil(h))};
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

    QWidget* accessory = nullptr;

protected:
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::ToolTip) {
            const QString tip = m_frame->headerTip();
            if (tip.isEmpty()) {
                QToolTip::hideText();
                e->ignore();
                return true;
            }
            QToolTip::showText(static_cast<QHelpEvent*>(e)->globalPos(), KitLook::plainTip(tip), this);
            return true;
        }
        return QWidget::event(e);
    }

    void resizeEvent(QResizeEvent*) override { placeAccessory(); }

    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const bool alert = m_frame->m_alert.has_value();
        const QColor fg = StripHeader::alertForeground(m_frame->m_alert, StripColorScheme::isDark(this))
                              .value_or(palette().color(QPalette::WindowText));
        QColor secondary = fg;
        secondary.setAlphaF(alert ? 0.8f : 0.6f);
        const double pad = UIScale::pt(this, 4);
        const double gap = UIScale::pt(this, 3);
        const QFont tf = titleFont();
        const QFont bf = bodyFont();
        const QFontMetricsF tfm(tf);
        const QFontMetricsF bfm(bf);
        const double lineH = std::max(tfm.height(), accessoryHeight());

        // First line, centred as a row: [!] [●] title [accessory] [tortoise]
        const double icon = bfm.height() * 0.9;
        const double dot = UIScale::pt(this, 7);
        double fixed = 0;
        int parts = 0;
        if (alert) {
            fixed += icon;
            ++parts;
        }
        if (m_frame->m_statusDot) {
            fixed += dot;
            ++parts;
        }
        if (accessory) {
            fixed += accessory->sizeHint().width();
            ++parts;
        }
        if (m_frame->m_note) {
            fixed += icon;
            ++parts;
        }
        const double avail = width() - 2 * pad - fixed - parts * gap;
        QFont fitted = tf;
        double titleW = tfm.horizontalAdvance(m_frame->m_title);
        if (titleW > avail && titleW > 0) {
            const double scale = std::max(0.7, avail / titleW);
            fitted.setPointSizeF(tf.pointSizeF() * scale);
            titleW =
                std::min(QFontMetricsF(fitted).horizontalAdvance(m_frame->m_title), std::max(avail, 0.0));
        }
        const double rowW = fixed + parts * gap + titleW;
        double x = (width() - rowW) / 2;
        const double midY = pad + lineH / 2;
        if (alert) {
            KitSymbols::warningTriangle(p, QRectF(x, midY - icon / 2, icon, icon), fg);
            x += icon + gap;
        }
        if (m_frame->m_statusDot) {
            p.setPen(Qt::NoPen);
            p.setBrush(*m_frame->m_statusDot);
            p.drawEllipse(QRectF(x, midY - dot / 2, dot, dot));
            x += dot + gap;
        }
        p.setFont(fitted);
        p.setPen(fg);
        const QString shown = TextFit::elided(this, 0, QFontMetricsF(fitted), m_frame->m_title, titleW + 0.5,
                                              TextFit::Shortening::allowed);
        p.drawText(QRectF(x, pad, titleW + 1, lineH), Qt::AlignLeft | Qt::AlignVCenter, shown);
        x += titleW + gap;
        m_accessoryX = x;
        if (accessory)
            x += accessory->sizeHint().width() + gap;
        if (m_frame->m_note) {
            QColor c = fg;
            c.setAlphaF(0.6f);
            KitSymbols::tortoise(p, QRectF(x, midY - icon / 2, icon, icon), c);
        }
        if (m_frame->m_subtitle) {
            p.setFont(bf);
            p.setPen(secondary);
            const QRectF sub(pad, pad + lineH + UIScale::pt(this, 1), width() - 2 * pad, bfm.height());
            // One line: a device name longer than the strip gives up its
            // middle, so that its start and the channel after it still show.
            p.drawText(sub, Qt::AlignCenter,
                       TextFit::elided(this, 1, bfm, *m_frame->m_subtitle, sub.width(),
                                       TextFit::Shortening::allowed, Qt::ElideMiddle));
        }
        placeAccessory();
    }

public:
    QFont titleFont() const { return UIScale::font(this, m_frame->m_size.titleFontPt(), QFont::Bold); }
    QFont bodyFont() const { return UIScale::font(this, m_frame->m_size.bodyFontPt()); }

    void placeAccessory() const
    {
        if (!accessory)
            return;
        const QSize s = accessory->sizeHint();
        const double pad = UIScale::pt(this, 4);
        const double lineH = std::max(QFontMetricsF(titleFont()).height(), accessoryHeight());
        const int x = m_accessoryX > 0 ? int(m_accessoryX) : width() / 2;
        accessory->setGeometry(x, int(pad + (lineH - s.height()) / 2), s.width(), s.height());
    }

private:
    double accessoryHeight() const { return accessory ? accessory->sizeHint().height() : 0.0; }

    ChannelStripFrame* m_frame;
    mutable double m_accessoryX = 0;
};

ChannelStripFrame::ChannelStripFrame(const QString& title, StripSize size, QWidget* parent)
    : QWidget(parent)
    , m_title(title)
    , m_size(size)
{
    setAttribute(Qt::WA_Hover);
    m_layout = new QVBoxLayout(this);
    m_layout->setSpacing(0);
    m_header = new StripHeaderWidget(this);
    m_contentBox = new QWidget(this);
    m_contentLayout = new QVBoxLayout(m_contentBox);
    m_layout->addWidget(m_header);
    m_layout->addWidget(m_contentBox);
    m_layout->addStretch(1); // a taller strip keeps its content at the top
    StripColorScheme::apply(this);
    UIScale::track(this, "metrics", [this] { applyMetrics(); });
}

ChannelStripFrame::~ChannelStripFrame() = default;

void ChannelStripFrame::applyMetrics()
{
    // 4 pt group bar above the header, 1 pt below for the shadow line.
    m_layout->setContentsMargins(0, UIScale::px(this, 4), 0, UIScale::px(this, 1));
    const int pad = UIScale::px(this, 6);
    m_contentLayout->setContentsMargins(pad, pad, pad, pad);
    setFixedWidth(UIScale::px(this, m_size.stripWidthPt()));
    m_header->updateGeometry();
    applyStoredHeight();
}

void ChannelStripFrame::setTitle(const QString& title)
{
    if (title == m_title)
        return;
    m_title = title;
    m_header->update();
}

void ChannelStripFrame::setSubtitle(const std::optional<QString>& subtitle)
{
    if (subtitle == m_subtitle)
        return;
    const bool lines = subtitle.has_value() != m_subtitle.has_value();
    m_subtitle = subtitle;
    if (lines)
        m_header->updateGeometry();
    m_header->update();
}

void ChannelStripFrame::setGroupColor(const std::optional<QColor>& color)
{
    if (color == m_groupColor)
        return;
    m_groupColor = color;
    update(QRect(0, 0, width(), UIScale::px(this, 4) + 1));
}

void ChannelStripFrame::setStripAlert(const std::optional<StripAlert>& alert)
{
    if (alert == m_alert)
        return;
    m_alert = alert;
    update(headerRect());
    m_header->update();
}

void ChannelStripFrame::setSelected(bool selected)
{
    if (selected == m_selected)
        return;
    m_selected = selected;
    update(); // the outline runs round the whole strip
}

void ChannelStripFrame::setSize(StripSize size)
{
    if (size == m_size)
        return;
    m_size = size;
    applyMetrics();
    update();
}

void ChannelStripFrame::setNote(const std::optional<QString>& note)
{
    if (note == m_note)
        return;
    m_note = note;
    m_header->update();
}

void ChannelStripFrame::setStatusDot(const std::optional<QColor>& color)
{
    if (color == m_statusDot)
        return;
    m_statusDot = color;
    m_header->update();
}

void ChannelStripFrame::setStatusTip(const std::optional<QString>& tip)
{
    m_statusTip = tip;
}

void ChannelStripFrame::setTitleAccessory(QWidget* accessory)
{
    if (m_header->accessory == accessory)
        return;
    delete m_header->accessory;
    m_header->accessory = accessory;
    if (accessory) {
        accessory->setParent(m_header);
        accessory->show();
    }
    m_header->updateGeometry();
    m_header->update();
}

void ChannelStripFrame::setDimmed(bool dimmed)
{
    if (dimmed == m_dimmed)
        return;
    m_dimmed = dimmed;
    if (!m_dimEffect) {
        m_dimEffect = new QGraphicsOpacityEffect(m_contentBox);
        m_contentBox->setGraphicsEffect(m_dimEffect);
    }
    m_dimEffect->setOpacity(dimmed ? 0.5 : 1.0);
    m_dimEffect->setEnabled(dimmed);
}

void ChannelStripFrame::setContent(QWidget* content)
{
    if (content == m_content)
        return;
    delete m_content;
    m_content = content;
    if (content) {
        m_contentLayout->addWidget(content);
        // Content built apart from the frame keeps the palettes its labels set
        // then; it follows the strips' forced-dark look like the frame.
        StripColorScheme::apply(content);
    }
}

void ChannelStripFrame::setHeightKey(const QString& key, StripHeightMemory* memory)
{
    if (m_memory)
        disconnect(m_memory, nullptr, this, nullptr);
    m_heightKey = key;
    m_memory = key.isEmpty() ? nullptr : (memory ? memory : &StripHeightMemory::shared());
    if (m_memory) {
        connect(m_memory, &StripHeightMemory::changed, this, [this](const QString& changed) {
            if (changed == m_heightKey)
                applyStoredHeight();
        });
    }
    reportHeight();
    applyStoredHeight();
}

QString ChannelStripFrame::headerTip() const
{
    return StripHeader::tip(m_title, m_alert, m_statusTip, m_note, KitSettings::tooltipsOn());
}

QRect ChannelStripFrame::headerRect() const
{
    return m_header->geometry();
}

double ChannelStripFrame::naturalHeightPt() const
{
    const double f = UIScale::factorFor(this);
    return m_layout->sizeHint().height() / (f > 0 ? f : 1.0);
}

void ChannelStripFrame::reportHeight()
{
    if (!m_memory || m_reporting)
        return;
    m_reporting = true;
    m_memory->report(naturalHeightPt(), m_heightKey);
    m_reporting = false;
}

void ChannelStripFrame::applyStoredHeight()
{
    if (!m_memory) {
        setMinimumHeight(0);
        setMaximumHeight(QWIDGETSIZE_MAX);
        return;
    }
    if (const auto h = m_memory->height(m_heightKey))
        setFixedHeight(int(std::ceil(*h * UIScale::factorFor(this))));
}

bool ChannelStripFrame::event(QEvent* e)
{
    if (e->type() == QEvent::LayoutRequest)
        reportHeight();
    return QWidget::event(e);
}

void ChannelStripFrame::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool dark = StripColorScheme::isDark(this);
    const double radius = UIScale::pt(this, 6);
    const double shadowDy = UIScale::pt(this, 1);
    const QRectF strip = QRectF(rect()).adjusted(0, 0, 0, -shadowDy);
    const double bar = UIScale::pt(this, 4);
    const QRectF header = QRectF(m_header->geometry());
    const QColor headerColor = StripHeader::alertColor(m_alert).value_or(StripPalette::header(dark));

    // A meter's repaint exposes a patch well inside the strip, away from the
    // rounded edge and its outline: there the picture is the opaque body and
    // the bars over it, without the shapes and their clip, which took a
    // metering page more time than the meters themselves.
    const double edge = radius + UIScale::pt(this, 2.5) + 1;
    if (strip.adjusted(edge, edge, -edge, -edge).contains(QRectF(event->rect()))) {
        p.fillRect(strip, StripPalette::body(dark));
        if (m_groupColor)
            p.fillRect(QRectF(0, 0, width(), bar), *m_groupColor);
        p.fillRect(header, headerColor);
        return;
    }

    // Shadow: black 12 %, 1 pt down.
    QPainterPath shadow;
    shadow.addRoundedRect(strip.translated(0, shadowDy), radius, radius);
    p.fillPath(shadow, QColor(0, 0, 0, int(255 * 0.12)));

    QPainterPath shape;
    shape.addRoundedRect(strip, radius, radius);
    p.save();
    p.setClipPath(shape);
    p.fillRect(strip, StripPalette::body(dark));
    if (m_groupColor)
        p.fillRect(QRectF(0, 0, width(), bar), *m_groupColor);
    p.fillRect(header, headerColor);
    p.restore();

    if (m_selected) {
        const double w = UIScale::pt(this, 2.5);
        p.setPen(QPen(palette().color(QPalette::Highlight), w));
        // Centred on the edge, the outer half falls outside and is clipped.
        p.drawRoundedRect(strip.adjusted(w / 4, w / 4, -w / 4, -w / 4), radius, radius);
    } else {
        p.setPen(QPen(StripPalette::border(dark), UIScale::pt(this, 1)));
        p.drawRoundedRect(strip.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    }
}

StripSummaryBar::StripSummaryBar(QWidget* parent)
    : QWidget(parent)
{
    auto* row = new QHBoxLayout(this);
    m_label = new QLabel(this);
    m_label->setTextFormat(Qt::PlainText);
    m_label->setForegroundRole(QPalette::PlaceholderText);
    m_identify = new QToolButton(this);
    m_identify->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_identify->setAutoRaise(false);
    m_identify->hide();
    connect(m_identify, &QToolButton::clicked, this, [this] {
        if (m_action)
            m_action();
    });
    row->addWidget(m_label);
    row->addStretch(1);
    row->addWidget(m_identify);
    UIScale::track(this, "metrics", [this] { applyMetrics(); });
}

void StripSummaryBar::applyMetrics()
{
    auto* row = static_cast<QHBoxLayout*>(layout());
    row->setSpacing(UIScale::px(this, 10));
    row->setContentsMargins(UIScale::px(this, 16), UIScale::px(this, 7), UIScale::px(this, 16),
                            UIScale::px(this, 7));
    // The identify button: bulb icon drawn at the current size.
    const int s = UIScale::px(this, 14);
    QPixmap pm(QSize(s, s) * devicePixelRatioF());
    pm.setDevicePixelRatio(devicePixelRatioF());
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    KitSymbols::lightbulb(p, QRectF(0, 0, s, s), palette().color(QPalette::ButtonText));
    p.end();
    m_identify->setIcon(QIcon(pm));
    m_identify->setIconSize(QSize(s, s));
    m_identify->setText(QStringLiteral("Identify all")); // the one text without an Estonian pair
    m_identify->setToolTip(KitSettings::tooltipsOn()
                               ? L("Kõik kanalid näitavad korraga „Identified“ ja vilgutavad LED-i",
                                   "All channels show “Identified” and blink their LED at once")
                               : QString());
}

void StripSummaryBar::setItems(const QStringList& items)
{
    const QString text = stripSummaryText(items);
    if (text != m_label->text())
        m_label->setText(text);
}

void StripSummaryBar::setOnIdentifyAll(std::function<void()> action)
{
    m_action = std::move(action);
    m_identify->setVisible(bool(m_action));
}

QString StripSummaryBar::text() const
{
    return m_label->text();
}

bool StripSummaryBar::event(QEvent* e)
{
    // The identify icon is drawn in the button text's colour: again after a switch of the look.
    if (e->type() == QEvent::LanguageChange || KitLook::takesColoursAnew(this, e))
        applyMetrics();
    return QWidget::event(e);
}

void StripSummaryBar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    QColor bar = palette().color(QPalette::Window);
    bar = StripColorScheme::isDark(this) ? bar.lighter(115) : bar.darker(103);
    p.fillRect(rect(), bar);
    p.setPen(palette().color(QPalette::Mid));
    p.drawLine(rect().bottomLeft(), rect().bottomRight());
}
