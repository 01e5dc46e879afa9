#include "ui/metering/MeterBankView.h"

#include "foundation/data/JSONValue.h"
#include "foundation/kit/MeterScale.h"
#include "foundation/settings/AppLanguage.h"
#include "ui/kit/meters/LevelMeters.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/UIScale.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace {

constexpr double kTitleGapPt = 4;
constexpr double kColumnGapPt = 6;
constexpr double kNumberGapPt = 3;
constexpr double kNoteGapPt = 8;

} // namespace

MeterBankView::MeterBankView(QString title, std::optional<MeterBank> bank, int channels, bool absent,
                             QWidget* parent)
    : QWidget(parent)
    , m_title(std::move(title))
    , m_bank(std::move(bank))
    , m_channels(std::max(channels, 0))
    , m_absent(absent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    updateTip();
}

void MeterBankView::setBank(std::optional<MeterBank> bank)
{
    if (bank == m_bank)
        return;
    const bool had = m_bank.has_value();
    m_bank = std::move(bank);
    if (had != m_bank.has_value())
        updateTip();
    update();
}

double MeterBankView::opacity() const
{
    if (m_absent)
        return 0.4;
    return m_bank ? 1.0 : 0.5;
}

QStringList MeterBankView::channelNumbers() const
{
    QStringList numbers;
    for (int n = 1; n <= m_channels; ++n)
        numbers << QString::number(n);
    return numbers;
}

void MeterBankView::updateTip()
{
    if (m_bank)
        KitLook::setTip(
            this,
            m_title +
                L(": tulp = RMS, joon = Peak (dBFS) kõigil ", ": bar = RMS, line = Peak (dBFS) on all ") +
                QString::number(m_channels) +
                L(" kanalil; punane = lõikumise lähedal", " channels; red = close to clipping"));
    else
        KitLook::setTip(this, m_title + L(": andmed puuduvad – kaart puudub või liides pole kasutusel",
                                          ": no data – no card or the interface is not in use"));
}

QList<MeterBankView::Column> MeterBankView::columns(const std::optional<MeterBank>& bank, int channels,
                                                    QSizeF surface, const QColor& accent, double pointPx)
{
    QList<Column> out;
    if (!bank || channels <= 0)
        return out;
    const double w = surface.width();
    const double h = surface.height();
    const double c = w / channels;
    const qsizetype count = std::min<qsizetype>(channels, bank->peak.size());
    for (qsizetype i = 0; i < count; ++i) {
        const double v = bank->peak.at(i);
        const double u = i < bank->rms.size() ? bank->rms.at(i) : v;
        const double left = double(i) * c + 0.18 * c;
        const double barHeight = MeterScale::position(u) * h;
        Column column;
        if (barHeight > 0.5)
            column.bar = QRectF(left, h - barHeight, 0.64 * c, barHeight);
        const double y = std::min((1 - MeterScale::position(v)) * h, h - 2 * pointPx);
        column.peakLine = QRectF(left, y, 0.64 * c, 2 * pointPx);
        column.peakColor = v > -120 ? meterLevelColor(v) : accent;
        out.append(column);
    }
    return out;
}

void MeterBankView::draw(QPainter& p, QSizeF size) const
{
    const double w = size.width();
    const double h = size.height();
    const double pt = UIScale::factorFor(this);
    const QColor secondary = KitLook::secondary(this);
    for (const double tick : MeterScale::kTicks)
        p.fillRect(QRectF(0, (1 - MeterScale::position(tick)) * h, w, 0.5 * pt),
                   KitColors::withAlpha(secondary, 0.18));
    if (m_channels == 0)
        return;
    const double c = w / m_channels;
    for (int i = 0; i < m_channels; ++i)
        p.fillRect(QRectF(i * c, 0, 0.5 * pt, h), KitColors::withAlpha(secondary, 0.12));
    // One gradient over the whole height: a given height has the same colour in every bar.
    QLinearGradient gradient(0, h, 0, 0);
    gradient.setColorAt(0, meterLevelColor(-60));
    gradient.setColorAt(0.6, meterLevelColor(-60));
    gradient.setColorAt(0.8, meterLevelColor(-6));
    gradient.setColorAt(1.0, meterLevelColor(0));
    for (const Column& column : columns(m_bank, m_channels, size, KitLook::accent(this), pt)) {
        if (column.bar)
            p.fillRect(*column.bar, gradient);
        p.fillRect(column.peakLine, column.peakColor);
    }
}

void MeterBankView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(opacity());
    const double pt = UIScale::factorFor(this);
    const QColor secondary = KitLook::secondary(this);

    // The title row.
    const QFont headline = UIScale::textFont(this, 1.0, QFont::DemiBold);
    const QFont caption = UIScale::textFont(this, UIScale::kCaption);
    const QFont small = UIScale::textFont(this, UIScale::kCaption2);
    const QFontMetricsF headlineMetrics(headline);
    const double titleHeight = headlineMetrics.height();
    p.setFont(headline);
    p.setPen(palette().color(QPalette::WindowText));
    p.drawText(QRectF(0, 0, width(), titleHeight), Qt::AlignLeft | Qt::AlignVCenter, m_title);
    if (showsNoDataNote()) {
        p.setFont(caption);
        p.setPen(secondary);
        const double x = headlineMetrics.horizontalAdvance(m_title) + kNoteGapPt * pt;
        p.drawText(QRectF(x, 0, std::max(0.0, width() - x), titleHeight), Qt::AlignLeft | Qt::AlignVCenter,
                   L("andmed puuduvad (kaart puudub või liides pole kasutusel)",
                     "no data (no card or interface not in use)"));
    }

    // The scale column, its labels level with the tick lines.
    const double top = titleHeight + kTitleGapPt * pt;
    const double surfaceHeight = kSurfaceHeightPt * pt;
    const double scaleWidth = kScaleWidthPt * pt;
    p.setFont(small);
    p.setPen(secondary);
    const double labelHeight = QFontMetricsF(small).height();
    for (const double tick : MeterScale::kTicks) {
        const double y = top + (1 - MeterScale::position(tick)) * surfaceHeight;
        p.drawText(QRectF(0, y - labelHeight / 2, scaleWidth, labelHeight), Qt::AlignCenter,
                   JSONValue::format(tick));
    }

    // The drawing surface: its fill, the meters, its frame.
    const double left = scaleWidth + kColumnGapPt * pt;
    const QRectF surface(left, top, std::max(0.0, width() - left), surfaceHeight);
    p.fillRect(surface, KitColors::withAlpha(secondary, 0.05));
    p.save();
    p.translate(surface.topLeft());
    p.setClipRect(QRectF(QPointF(0, 0), surface.size()));
    draw(p, surface.size());
    p.restore();
    QPainterPath frame;
    frame.addRoundedRect(surface.adjusted(0.5 * pt, 0.5 * pt, -0.5 * pt, -0.5 * pt), 3 * pt, 3 * pt);
    p.setPen(QPen(KitColors::withAlpha(secondary, 0.2), pt));
    p.setBrush(Qt::NoBrush);
    p.drawPath(frame);

    // The channel numbers, number n under column n.
    if (m_channels > 0) {
        p.setPen(secondary);
        const double share = surface.width() / m_channels;
        const double y = surface.bottom() + kNumberGapPt * pt;
        for (int n = 1; n <= m_channels; ++n)
            p.drawText(QRectF(left + (n - 1) * share, y, share, labelHeight), Qt::AlignCenter,
                       QString::number(n));
    }
}

QSize MeterBankView::sizeHint() const
{
    const double pt = UIScale::factorFor(this);
    const double titleHeight = QFontMetricsF(UIScale::textFont(this, 1.0, QFont::DemiBold)).height();
    const double numbers = QFontMetricsF(UIScale::textFont(this, UIScale::kCaption2)).height();
    const double height =
        titleHeight + kTitleGapPt * pt + kSurfaceHeightPt * pt + kNumberGapPt * pt + numbers;
    const double width = (kScaleWidthPt + kColumnGapPt) * pt + std::max(m_channels, 1) * 18 * pt;
    return {int(std::ceil(width)), int(std::ceil(height))};
}

QSize MeterBankView::minimumSizeHint() const
{
    const QSize hint = sizeHint();
    return {int((kScaleWidthPt + kColumnGapPt) * UIScale::factorFor(this)) + std::max(m_channels, 1) * 8,
            hint.height()};
}

void MeterBankView::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        updateTip();
    QWidget::changeEvent(event);
}
