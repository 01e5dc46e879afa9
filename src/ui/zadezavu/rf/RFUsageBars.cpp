/*
 * Turns the station's RF channels and audio links into a row of columns, each with a header line
 * over a segmented bar. Nothing read from the store is cached: painting, sizing, hit testing and
 * tooltips each ask it again, so they follow its present state. channels() builds the model that
 * paintEvent() draws and hitAt() walks with the same geometry, so a layout change in one has to be
 * made in the other and in sizeHint(). The hovered link's id is the one piece of state kept
 * between events; pointer moves set it and painting darkens that segment. Sizes are held in points
 * and scaled at the point of use.
 */
#include "ui/zadezavu/rf/RFUsageBars.h"

#include "foundation/settings/AppLanguage.h"
#include "foundation/settings/AppSettings.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/UIScale.h"
#include "zadezavu/records/ResourcePaths.h"
#include "zadezavu/shell/links/LinkModeActions.h"
#include "zadezavu/store/StationChanges.h"
#include "zadezavu/store/StationLinks.h"
#include "zadezavu/store/StationLookups.h"
#include "zadezavu/store/StationRead.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>
#include <cmath>

namespace {

// These are unscaled points; they pass through UIScale::pt or, for the text size, UIScale::font
// before they meet pixel coordinates.
constexpr double kHeaderGap = 3;
constexpr double kRowGap = 4;
constexpr double kLegendSwatch = 9;
constexpr double kLegendSpacing = 8;
constexpr double kLegendTextGap = 3;
constexpr double kLegendTextPoints = 9;

/// The devices that hold the link under their MIC or IEM key, in device order.
QList<MobileDevice> usageLinkDevices(const StationRead& store, qint64 linkId, bool* iem)
{
    // iem may be null and is only ever set to true, so the caller has to start it at false. A
    // device that holds the link under both keys is listed once.
    QList<MobileDevice> out;
    for (const MobileDevice& device : store.devices()) {
        const bool onIem = StationLinks::linkReference(device.json, ResourcePaths::kIem) == linkId;
        if (onIem && iem)
            *iem = true;
        if (onIem || StationLinks::linkReference(device.json, ResourcePaths::kMic) == linkId)
            out.append(device);
    }
    return out;
}

// Lowers the HSV value by 0.15 and stops at 0: 0.90 becomes 0.75, 0.10 becomes 0. Hue, saturation
// and alpha stay; a grey has hue -1, which fromHsvF() accepts.
QColor dimmed(QColor color)
{
    float h = 0, s = 0, v = 0, a = 0;
    color.getHsvF(&h, &s, &v, &a);
    return QColor::fromHsvF(h, s, std::max(0.0f, v - 0.15f), a);
}

} // namespace

RFUsageBars::RFUsageBars(StationRead* store, double width, bool showLegend, QWidget* parent)
    : QWidget(parent)
    , m_store(store)
    , m_width(width)
    , m_showLegend(showLegend)
{
    setObjectName(QStringLiteral("rfUsageBars"));
    // Without tracking, Qt sends move events only while a button is held, and the hover highlight
    // would not follow the pointer.
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    UIScale::followText(this, UIScale::kCaption);
    // With no store the widget stays empty: channels() and usedModes() return empty lists and
    // nothing is subscribed.
    if (m_store) {
        StationChanges::hear(*m_store,
                             {ResourcePaths::kLinks, ResourcePaths::kChannels, ResourcePaths::kPaired,
                              ResourcePaths::kInputs, ResourcePaths::kOutputs},
                             this, [this] { refreshFromStore(); });
    }
}

// The number of channels and the legend's modes decide the size hint, so the layout is told as
// well; update() alone would repaint into the old size.
void RFUsageBars::refreshFromStore()
{
    updateGeometry();
    update();
}

// Segments keep the order of the store's link list, and that order fixes their place in the bar.
// The used count comes from StationLookups and not from adding up the segments, so header and bar
// are worked out separately.
QList<RFUsageBars::Channel> RFUsageBars::channels() const
{
    QList<Channel> out;
    if (!m_store)
        return out;
    const QList<AudioLink> links = m_store->audioLinks();
    for (const RFChannel& rf : m_store->rfChannels()) {
        Channel channel;
        channel.id = rf.id;
        channel.off = rf.rfState() != u"RfActive";
        channel.used = StationLookups::usedSlots(*m_store, rf.id);
        for (const AudioLink& link : links) {
            if (StationLinks::linkRf(link) != rf.id)
                continue;
            // A link without a known mode still gets a segment: it has the minimum width and is
            // painted grey.
            const std::optional<LinkMode> mode = StationLinks::linkMode(link);
            channel.segments.append({link, mode, segmentWidth(mode, m_width)});
        }
        out.append(channel);
    }
    return out;
}

QList<LinkMode> RFUsageBars::usedModes() const
{
    QList<LinkMode> out;
    if (!m_store)
        return out;
    QList<qint64> ids;
    for (const AudioLink& link : m_store->audioLinks()) {
        if (const std::optional<LinkMode> mode = StationLinks::linkMode(link))
            ids.append(mode->id);
    }
    // Walking the mode table instead of the links gives the fixed order and drops duplicates,
    // however often an id was collected.
    for (const LinkMode& mode : LinkMode::all()) {
        if (ids.contains(mode.id))
            out.append(mode);
    }
    return out;
}

// The division is done in double, since whole numbers would give 0 below a full channel. 16 slots
// are 12.5 and give 13; the result is not capped, so 130 slots give 102.
qint64 RFUsageBars::percent(qint64 used)
{
    return std::llround(double(used) / double(LinkMode::kSlotsPerRFChannel) * 100.0);
}

std::optional<QColor> RFUsageBars::percentColor(qint64 used)
{
    if (used >= LinkMode::kSlotsPerRFChannel)
        return KitColors::red();
    // 109 slots is where the rounded share reaches 85 %; 108 still shows 84 % in the text colour.
    if (used >= 109)
        return KitColors::orange();
    return std::nullopt;
}

// The result is in unscaled points. With a width of 256, 16 slots take 32 and leave 31 after the
// gap, so eight such links with their gaps fill the bar exactly. No mode gives -1, raised to 2 so
// that the link can still be seen and hovered.
double RFUsageBars::segmentWidth(const std::optional<LinkMode>& mode, double width)
{
    const double slots = mode ? double(mode->slots) : 0.0;
    return std::max(2.0, slots * width / double(LinkMode::kSlotsPerRFChannel) - kSegmentGap);
}

// Channel ids count from 0 and are shown from 1. Free slots stop at 0, so 130 used slots read as 0
// free. The 128 is written out in both texts and has to change together with
// LinkMode::kSlotsPerRFChannel.
QString RFUsageBars::channelTip(qint64 channelId, qint64 used)
{
    const QString n = QString::number(channelId + 1);
    const QString u = QString::number(used);
    const QString free = QString::number(std::max<qint64>(0, LinkMode::kSlotsPerRFChannel - used));
    return L("RF Channel " + n + ": " + u + " / 128 ajapilu kasutusel, vaba " + free +
                 ". Lõigu kohal näed lingi üksikasju.",
             "RF Channel " + n + ": " + u + " / 128 time slots in use, " + free +
                 " free. Hover a segment for link details.");
}

QString RFUsageBars::segmentTip(const AudioLink& link) const
{
    if (!m_store)
        return {};
    bool heldAsIem = false;
    const QList<MobileDevice> devices = usageLinkDevices(*m_store, link.id, &heldAsIem);
    const std::optional<LinkMode> mode = StationLinks::linkMode(link);
    // What a device does with the link outweighs its mode. Without an IEM device, only a mode that
    // is IEM and not MIC counts as IEM; a mode that allows both, or no mode, reads as MIC.
    const bool iem = heldAsIem || (mode && mode->iem && !mode->mic);
    QStringList lines{QStringLiteral("%1 Audio Link #%2").arg(iem ? u"IEM" : u"MIC").arg(link.id)};
    if (mode) {
        lines << LinkModeActions::infoText(*mode, StationLinks::linkRf(link)) + QStringLiteral(" · ") +
                     QString::number(mode->slots) + L(" ajapilu", " time slots");
    }
    if (devices.isEmpty()) {
        lines << L("Seadmeid pole", "No devices");
    } else {
        QStringList names;
        for (const MobileDevice& device : devices)
            names << device.name();
        lines << names.join(QStringLiteral(", "));
    }
    const QStringList ports = StationLinks::ports(*m_store, link.id);
    if (!ports.isEmpty())
        lines << ports.join(QStringLiteral(", "));
    return lines.join(u'\n');
}

// Painting, hit testing and the size hint all take the header's height from here, which keeps the
// bar's top the same for each.
double RFUsageBars::headerHeight() const
{
    return QFontMetricsF(UIScale::textFont(this, UIScale::kCaption)).height();
}

double RFUsageBars::legendHeight() const
{
    // Its line is kept while empty: the first link would otherwise push the
    // page under it down just as a click is on its way.
    if (!m_showLegend)
        return 0;
    const double text = QFontMetricsF(UIScale::font(this, kLegendTextPoints)).height();
    return UIScale::pt(this, kRowGap) + std::max(text, UIScale::pt(this, kLegendSwatch));
}

QSize RFUsageBars::sizeHint() const
{
    const qsizetype count = m_store ? m_store->rfChannels().size() : 0;
    // The spacing lies between columns only: three channels of 100 points need 3 × 100 + 2 × 16 =
    // 332. The check for 0 keeps an empty station from giving -16.
    const double bars = count > 0 ? count * m_width + (count - 1) * kChannelSpacing : 0;
    double legend = 0;
    if (m_showLegend) {
        const QFontMetricsF metrics(UIScale::font(this, kLegendTextPoints));
        for (const LinkMode& mode : usedModes()) {
            // The legend adds up lengths that are already scaled, while the bars' sum is still in
            // points and is scaled once below, before the two are compared.
            legend += (legend > 0 ? UIScale::pt(this, kLegendSpacing) : 0) +
                      UIScale::pt(this, kLegendSwatch) + UIScale::pt(this, kLegendTextGap) +
                      metrics.horizontalAdvance(mode.shortName());
        }
    }
    const double width = std::max(UIScale::pt(this, bars), legend);
    const double height = headerHeight() + UIScale::pt(this, kHeaderGap + kBarHeight) + legendHeight();
    return {int(std::ceil(width)), int(std::ceil(height))};
}

void RFUsageBars::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor text = palette().color(QPalette::WindowText);
    const QColor secondary = KitLook::secondary(this);
    const QFont caption = UIScale::textFont(this, UIScale::kCaption);
    const QFont caption2 = UIScale::textFont(this, UIScale::kCaption2);
    const double header = headerHeight();
    const double width = UIScale::pt(this, m_width);
    const double barTop = header + UIScale::pt(this, kHeaderGap);
    const double barHeight = UIScale::pt(this, kBarHeight);
    const double radius = UIScale::pt(this, 2);
    double x = 0;
    for (const Channel& channel : channels()) {
        const QRectF headerRect(x, 0, width, header);
        p.setFont(caption);
        p.setPen(text);
        const QString title = QStringLiteral("RF Channel ") + QString::number(channel.id + 1);
        p.drawText(headerRect, Qt::AlignLeft | Qt::AlignVCenter, title);
        // The mark shares the title's rectangle, so its left edge is moved past the measured title
        // by a small gap.
        if (channel.off) {
            const double after = QFontMetricsF(caption).horizontalAdvance(title) + UIScale::pt(this, 4);
            p.setFont(caption2);
            p.setPen(KitColors::orange());
            p.drawText(headerRect.adjusted(after, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                       L("väljas", "off"));
        }
        p.setFont(caption);
        p.setPen(percentColor(channel.used).value_or(text));
        p.drawText(headerRect, Qt::AlignRight | Qt::AlignVCenter,
                   QString::number(percent(channel.used)) + QStringLiteral(" %"));

        const QRectF bar(x, barTop, width, barHeight);
        QPainterPath clip;
        clip.addRoundedRect(bar, radius, radius);
        // The clip rounds the bar's corners and cuts off segments that run past its end, which the
        // 2-point minimum can cause when there are many small links. Restoring afterwards is
        // needed, or the next header and the legend would be clipped to this bar.
        p.save();
        p.setClipPath(clip);
        p.fillRect(bar, KitColors::withAlpha(secondary, 0.15));
        double at = x;
        for (const Segment& segment : channel.segments) {
            QColor fill = segment.mode ? segment.mode->color() : KitColors::grey();
            // An empty m_hovered equals no id, so nothing is darkened while the pointer is off the
            // segments.
            if (m_hovered == segment.link.id)
                fill = dimmed(fill);
            const double w = UIScale::pt(this, segment.widthPoints);
            p.fillRect(QRectF(at, barTop, w, barHeight), fill);
            at += w + UIScale::pt(this, kSegmentGap);
        }
        p.restore();
        x += width + UIScale::pt(this, kChannelSpacing);
    }

    const QList<LinkMode> modes = m_showLegend ? usedModes() : QList<LinkMode>{};
    // Only the drawing is skipped here; legendHeight() still reserves the line.
    if (modes.isEmpty())
        return;
    const QFont legendFont = UIScale::font(this, kLegendTextPoints);
    const QFontMetricsF metrics(legendFont);
    const double top = barTop + barHeight + UIScale::pt(this, kRowGap);
    const double rowHeight = std::max(metrics.height(), UIScale::pt(this, kLegendSwatch));
    const double swatch = UIScale::pt(this, kLegendSwatch);
    p.setFont(legendFont);
    double lx = 0;
    for (const LinkMode& mode : modes) {
        const QRectF square(lx, top + (rowHeight - swatch) / 2, swatch, swatch);
        QPainterPath path;
        path.addRoundedRect(square, radius, radius);
        p.fillPath(path, mode.color());
        lx += swatch + UIScale::pt(this, kLegendTextGap);
        const double textWidth = metrics.horizontalAdvance(mode.shortName());
        p.setPen(secondary);
        p.drawText(QRectF(lx, top, textWidth + 1, rowHeight), Qt::AlignLeft | Qt::AlignVCenter,
                   mode.shortName());
        lx += textWidth + UIScale::pt(this, kLegendSpacing);
    }
}

// Positions are in widget pixels. The result has three levels: nothing between columns or below
// the bars, the channel alone over a header, the space under it, a gap or the unfilled part of a
// bar, and channel and link over a segment.
RFUsageBars::Hit RFUsageBars::hitAt(QPointF pos) const
{
    Hit hit;
    const double width = UIScale::pt(this, m_width);
    const double spacing = UIScale::pt(this, kChannelSpacing);
    const double barTop = headerHeight() + UIScale::pt(this, kHeaderGap);
    const double barBottom = barTop + UIScale::pt(this, kBarHeight);
    if (pos.y() < 0 || pos.y() > barBottom)
        return hit;
    double x = 0;
    for (const Channel& channel : channels()) {
        if (pos.x() >= x && pos.x() < x + width) {
            hit.channelId = channel.id;
            hit.used = channel.used;
            if (pos.y() >= barTop) {
                double at = x;
                for (const Segment& segment : channel.segments) {
                    const double w = UIScale::pt(this, segment.widthPoints);
                    if (pos.x() >= at && pos.x() < at + w && at < x + width) {
                        hit.link = segment.link;
                        break;
                    }
                    // The step has to match the one in paintEvent(), or the hit areas would drift
                    // from the drawn segments, further with each one.
                    at += w + UIScale::pt(this, kSegmentGap);
                }
            }
            return hit;
        }
        x += width + spacing;
    }
    return hit;
}

bool RFUsageBars::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const Hit hit = hitAt(help->pos());
        QString tip;
        if (AppSettings::tooltipsOn() && hit.channelId)
            tip = hit.link ? segmentTip(*hit.link) : channelTip(*hit.channelId, hit.used);
        // An empty tip, from a miss, tooltips switched off or a store that is gone, hides the one
        // showing, so that it does not linger from the previous spot.
        if (tip.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), KitLook::plainTip(tip), this);
        return true;
    }
    return QWidget::event(event);
}

void RFUsageBars::mouseMoveEvent(QMouseEvent* event)
{
    const Hit hit = hitAt(event->position());
    const std::optional<qint64> now = hit.link ? std::optional<qint64>(hit.link->id) : std::nullopt;
    // Comparing ids limits repaints to moves that enter or leave a segment; moves within one cost
    // no repaint.
    if (now != m_hovered) {
        m_hovered = now;
        update();
    }
    QWidget::mouseMoveEvent(event);
}

void RFUsageBars::leaveEvent(QEvent* event)
{
    // No move event follows once the pointer is outside, so the highlight has to be cleared here
    // or it would stay.
    if (m_hovered) {
        m_hovered.reset();
        update();
    }
    QWidget::leaveEvent(event);
}
