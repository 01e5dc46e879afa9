/*
 * Shows how full the radio is as rows of labels and painted bars built from an RFUsageModel. The
 * summary asks for a new model on each rebuild, throws away its old rows and makes fresh ones, so
 * no row is updated in place. A routing change in the store, a language change and a colour change
 * all end in the same rebuild. The bars hold their own copy of their model row and paint from it,
 * working in points or in pixels depending on the bar.
 */
#include "ui/zadezavu/audioio/RFUsageSummary.h"

#include "foundation/settings/AppSettings.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/zadezavu/audioio/AudioIOLook.h"
#include "zadezavu/store/StationChanges.h"
#include "zadezavu/store/StationRouting.h"

#include <QColor>
#include <QEvent>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>
#include <QVBoxLayout>

namespace {

constexpr double kBarHeight = 14;
constexpr double kPortBarHeight = 10;

/// `color`: a signal colour; none: the palette's text.
QLabel* usageLabel(const QString& text, QWidget* parent, double relative, QFont::Weight weight,
                   const std::optional<QColor>& color, double widthPt, Qt::Alignment align)
{
    // Plain text keeps Qt from reading markup into a title or value that happens to contain angle
    // brackets. A widthPt of 0 leaves the label at its natural width, which the free-slots and
    // empty texts use; the title and value columns pass a width so that the bars line up from row
    // to row.
    auto* label = new QLabel(text, parent);
    label->setObjectName(QStringLiteral("usageText"));
    label->setTextFormat(Qt::PlainText);
    AudioIOLook::fixFont(label, relative, weight);
    KitLook::setSignalColor(label, color);
    label->setAlignment(align | Qt::AlignVCenter);
    if (widthPt > 0)
        AudioIOLook::fixWidth(label, widthPt);
    return label;
}

} // namespace

// ---- RFUsageBar ------------------------------------------------------------------------

RFUsageBar::RFUsageBar(RFUsageModel::ChannelRow row, double barWidth, QWidget* parent)
    : QWidget(parent)
    , m_row(std::move(row))
    , m_barWidth(barWidth)
{
    setObjectName(QStringLiteral("rfUsageBar"));
    AudioIOLook::fixSize(this, barWidth, kBarHeight);
}

// Painting and tooltip lookup both take their geometry from here, so what is hovered matches what
// is drawn. One span is appended per segment, which lets callers use the same index for spans and
// m_row.segments. A gap of 1 point follows each segment: widths of 40 and 60 give the spans (0,
// 40) and (41, 60).
QList<std::pair<double, double>> RFUsageBar::segmentSpans() const
{
    QList<std::pair<double, double>> spans;
    double x = 0;
    for (const RFUsageModel::Segment& segment : m_row.segments) {
        const double w = RFUsageModel::segmentWidth(segment.slots, m_barWidth);
        spans.append({x, w});
        x += w + 1;
    }
    return spans;
}

void RFUsageBar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Beneath a sheet it dims as the labels beside it do.
    KitLook::dimWhenDisabled(p, this);
    // From here on the painter works in points, the unit of m_barWidth, kBarHeight and the spans.
    // At a factor of 1.5 the 14-point height covers 21 pixels.
    const double factor = UIScale::factorFor(this);
    p.scale(factor, factor);
    const QRectF track(0, 0, m_barWidth, kBarHeight);
    QPainterPath clip;
    clip.addRoundedRect(track, 3, 3);
    // The clip rounds the outer corners of the track and of the segments touching its ends, which
    // are filled as plain rectangles.
    p.setClipPath(clip);
    p.fillRect(track, KitColors::withAlpha(KitLook::secondary(this), 0.15));
    const QList<std::pair<double, double>> spans = segmentSpans();
    for (int i = 0; i < spans.size(); ++i) {
        const std::optional<LinkMode>& mode = m_row.segments[i].mode;
        // A segment without a known mode is still drawn, in grey, so its slots don't look free.
        p.fillRect(QRectF(spans[i].first, 0, spans[i].second, kBarHeight),
                   mode ? mode->color() : KitColors::grey());
    }
    // The clip has to go before the border is stroked, or it would cut into the outline at the
    // corners. The 1.5-point pen is centred on its path, so the path is inset by 0.75 to keep the
    // whole stroke inside the widget.
    p.setClipping(false);
    if (m_row.border) {
        p.setPen(QPen(AudioIOLook::usageText(this, m_row.level), 1.5));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(track.adjusted(0.75, 0.75, -0.75, -0.75), 3, 3);
    }
}

bool RFUsageBar::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        // The mouse position comes in pixels while the spans are in points, hence the division.
        const double x = help->pos().x() / UIScale::factorFor(this);
        QString text = m_row.tip;
        const QList<std::pair<double, double>> spans = segmentSpans();
        // The row's tip stands unless a segment is hit. A segment also owns the 1-point gap to its
        // right: with the spans (0, 40) and (41, 60), x = 40.5 still gives the first segment's tip
        // and x = 41 the second's.
        for (int i = 0; i < spans.size(); ++i)
            if (x >= spans[i].first && x < spans[i].first + spans[i].second + 1)
                text = m_row.segments[i].tip;
        if (text.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), KitLook::plainTip(text), this);
        // Reporting the event as handled stops Qt from passing it up to the row widget, whose own
        // tooltip would replace the segment's.
        return true;
    }
    return QWidget::event(event);
}

// ---- RFUsagePortBar --------------------------------------------------------------------

RFUsagePortBar::RFUsagePortBar(RFUsageModel::PortRow row, double barWidth, QWidget* parent)
    : QWidget(parent)
    , m_row(std::move(row))
{
    setObjectName(QStringLiteral("portUsageBar"));
    AudioIOLook::fixSize(this, barWidth, kPortBarHeight);
}

void RFUsagePortBar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    KitLook::dimWhenDisabled(p, this);
    p.setPen(Qt::NoPen);
    // Unlike RFUsageBar this painter isn't scaled: rect(), width() and height() are already
    // pixels, so only the radius needs converting.
    const double radius = UIScale::pt(this, 3);
    p.setBrush(KitColors::withAlpha(KitLook::secondary(this), 0.15));
    p.drawRoundedRect(QRectF(rect()), radius, radius);
    // At zero nothing is filled and the bare track remains. A fraction of 0.25 on a bar 200 pixels
    // wide fills 50 pixels.
    if (m_row.fraction > 0) {
        p.setBrush(KitColors::withAlpha(AudioIOLook::usageBar(this, m_row.level), 0.75));
        p.drawRoundedRect(QRectF(0, 0, m_row.fraction * width(), height()), radius, radius);
    }
}

// ---- RFUsageSummary --------------------------------------------------------------------

RFUsageSummary::RFUsageSummary(StationRead* store, bool showPorts, double barWidth, double titleWidth,
                               double valueWidth, QWidget* parent)
    : QWidget(parent)
    , m_store(store)
    , m_showPorts(showPorts)
    , m_barWidth(barWidth)
    , m_titleWidth(titleWidth)
    , m_valueWidth(valueWidth)
{
    setObjectName(QStringLiteral("rfUsageSummary"));
    m_rows = new QVBoxLayout(this);
    AudioIOLook::fixLayout(this, m_rows, 0, 0, 0, 0, 8);
    // Without a store there is nothing to follow, but the rebuild() below still runs and lays out
    // the default model.
    if (m_store)
        StationChanges::hear(*m_store, StationRouting::routingKinds(), this, [this] { rebuild(); });
    rebuild();
}

QWidget* RFUsageSummary::channelRow(const RFUsageModel::ChannelRow& row)
{
    auto* line = new QWidget(this);
    auto* layout = new QHBoxLayout(line);
    AudioIOLook::fixLayout(line, layout, 0, 0, 0, 0, 10);
    layout->addWidget(usageLabel(row.title, line, AudioIOLook::kCallout, QFont::Medium, std::nullopt,
                                 m_titleWidth, Qt::AlignLeft));
    layout->addWidget(usageLabel(row.valueText, line, AudioIOLook::kTitle3, QFont::Bold,
                                 AudioIOLook::usageText(this, row.level), m_valueWidth, Qt::AlignRight));
    // The bar takes its row by value. That matters in rebuild(), which replaces m_model while the
    // old bars are still waiting to be deleted.
    auto* bar = new RFUsageBar(row, m_barWidth, line);
    m_bars.append(bar);
    layout->addWidget(bar);
    layout->addWidget(usageLabel(row.freeText, line, UIScale::kCaption, QFont::Normal,
                                 KitLook::secondary(this), 0, Qt::AlignLeft));
    layout->addStretch(1);
    line->setToolTip(KitLook::plainTip(row.tip));
    return line;
}

QWidget* RFUsageSummary::portRow(const RFUsageModel::PortRow& row)
{
    auto* line = new QWidget(this);
    auto* layout = new QHBoxLayout(line);
    AudioIOLook::fixLayout(line, layout, 0, 0, 0, 0, 10);
    layout->addWidget(usageLabel(row.title, line, AudioIOLook::kCallout, QFont::Medium, std::nullopt,
                                 m_titleWidth, Qt::AlignLeft));
    layout->addWidget(usageLabel(row.valueText, line, AudioIOLook::kCallout, QFont::Bold,
                                 AudioIOLook::usageText(this, row.level), m_valueWidth, Qt::AlignRight));
    auto* bar = new RFUsagePortBar(row, m_barWidth, line);
    m_bars.append(bar);
    layout->addWidget(bar);
    layout->addStretch(1);
    // RFUsagePortBar has no tooltip handling, so hovering it falls through to this tip, as
    // hovering the labels does.
    line->setToolTip(KitLook::plainTip(row.tip));
    return line;
}

void RFUsageSummary::rebuild()
{
    m_model = m_store ? RFUsageModel::build(*m_store, AppSettings::tooltipsOn()) : RFUsageModel{};
    // Deleting a layout item doesn't delete its widget, so the two are released separately. The
    // widgets go through deleteLater() and remain children of this one until the event loop runs.
    while (QLayoutItem* item = m_rows->takeAt(0)) {
        if (QWidget* w = item->widget())
            w->deleteLater();
        delete item;
    }
    // The old bars are about to be deleted; keeping their pointers would leave bars() dangling.
    // channelRow() and portRow() refill the list in display order.
    m_bars.clear();
    for (const RFUsageModel::ChannelRow& row : std::as_const(m_model.channels))
        m_rows->addWidget(channelRow(row));
    if (!m_model.emptyText.isEmpty())
        m_rows->addWidget(usageLabel(m_model.emptyText, this, UIScale::kCaption, QFont::Normal,
                                     KitLook::secondary(this), 0, Qt::AlignLeft));
    if (m_showPorts) {
        m_rows->addWidget(portRow(m_model.inputs));
        m_rows->addWidget(portRow(m_model.outputs));
    }
}

// Walks the layout and not the child widgets, because rows dropped by rebuild() stay children for
// a while and would be listed again. The empty text is a label placed directly in the layout; the
// other entries are row widgets whose direct child labels come back in creation order, which is
// left to right.
QStringList RFUsageSummary::texts() const
{
    QStringList list;
    for (int i = 0; i < m_rows->count(); ++i) {
        QWidget* w = m_rows->itemAt(i)->widget();
        if (!w)
            continue;
        if (auto* label = qobject_cast<QLabel*>(w)) {
            list << label->text();
            continue;
        }
        for (QLabel* label : w->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly))
            list << label->text();
    }
    return list;
}

void RFUsageSummary::changeEvent(QEvent* event)
{
    // Its rows take their words and inks when made.
    if (event->type() == QEvent::LanguageChange || KitLook::takesColoursAnew(this, event))
        rebuild();
    QWidget::changeEvent(event);
}
