#include "ui/zadezavu/tiles/TileSignalBlock.h"

#include "foundation/settings/AppSettings.h"
#include "ui/kit/meters/LevelMeters.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/KitText.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/zadezavu/devicekit/DeviceTexts.h"
#include "ui/zadezavu/tiles/TileParts.h"
#include "zadezavu/records/InterferenceInfo.h"
#include "zadezavu/shell/devices/DeviceRowTexts.h"
#include "zadezavu/shell/tiles/TileLayout.h"
#include "zadezavu/store/StationFacts.h"

#include <QColor>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {

// A row with its spacing in points at the owner's scale.
QHBoxLayout* signalRow(QWidget* owner, double spacingPt)
{
    auto* row = new QHBoxLayout(owner);
    row->setContentsMargins(0, 0, 0, 0);
    UIScale::trackLayout(owner, row, spacingPt);
    return row;
}

} // namespace

RSSIBarsIcon::RSSIBarsIcon(double heightPt, QWidget* parent)
    : QWidget(parent)
    , m_heightPt(heightPt)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void RSSIBarsIcon::setRssi(std::optional<qint64> rssi)
{
    if (rssi == m_rssi)
        return;
    m_rssi = rssi;
    update();
}

void RSSIBarsIcon::setHeightPt(double heightPt)
{
    if (heightPt == m_heightPt)
        return;
    m_heightPt = heightPt;
    updateGeometry();
    update();
}

QSize RSSIBarsIcon::sizeHint() const
{
    const double barW = std::max(0.25 * m_heightPt, 3.0);
    return {UIScale::px(this, 4 * barW + 3 * 1.5), UIScale::px(this, m_heightPt)};
}

void RSSIBarsIcon::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const double s = UIScale::factorFor(this);
    const double h = m_heightPt * s;
    const double barW = std::max(0.25 * m_heightPt, 3.0) * s;
    const double bottom = height();
    const TileTexts::RSSIBars b = bars();
    const QColor lit = tileToneColor(b.tone, this);
    const QColor off = KitColors::withAlpha(KitLook::secondary(this), 0.22);
    double x = 0;
    for (int i = 0; i < 4; ++i) {
        const double bh = (i + 1) * 0.25 * h;
        p.setBrush(i < b.lit ? lit : off);
        p.drawRoundedRect(QRectF(x, bottom - bh, barW, bh), s, s);
        x += barW + 1.5 * s;
    }
}

TileSignalBlock::TileSignalBlock(StationRead* store, const AppSettings& settings, QWidget* parent)
    : QWidget(parent)
    , m_store(store)
    , m_s(settings)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    UIScale::trackLayout(this, column, 4);

    m_row1 = new QWidget(this);
    QHBoxLayout* row1 = signalRow(m_row1, 6);
    m_rssiGroup = new QWidget(m_row1);
    QHBoxLayout* rssi = signalRow(m_rssiGroup, 4);
    m_bars = new RSSIBarsIcon(14, m_rssiGroup);
    m_dbm = new QLabel(m_rssiGroup);
    rssi->addWidget(m_bars, 0, Qt::AlignVCenter);
    rssi->addWidget(m_dbm, 0, Qt::AlignVCenter);
    m_dominant = new QLabel(m_row1);
    m_dominant->setAlignment(Qt::AlignCenter);
    m_interference = new QWidget(m_row1);
    QHBoxLayout* interference = signalRow(m_interference, 3);
    m_wave = new TileSymbol(QStringLiteral("wave.3.right"), 11, m_interference);
    m_level = new QLabel(m_interference);
    interference->addWidget(m_wave, 0, Qt::AlignVCenter);
    interference->addWidget(m_level, 0, Qt::AlignVCenter);
    row1->addWidget(m_rssiGroup);
    row1->addWidget(m_dominant);
    row1->addStretch(1);
    auto* gap = new QSpacerItem(0, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
    row1->addSpacerItem(gap);
    UIScale::track(row1, m_row1, [this, row1, gap] {
        gap->changeSize(UIScale::px(m_row1, 2), 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
        row1->invalidate();
    });
    row1->addWidget(m_interference);

    m_row2 = new QWidget(this);
    QHBoxLayout* row2 = signalRow(m_row2, 10);
    const auto lqiGroup = [this](QWidget*& group, QLabel*& label, LQIBars*& bars, QLabel*& value,
                                 const QString& name) {
        group = new QWidget(m_row2);
        QHBoxLayout* g = signalRow(group, 3);
        label = new QLabel(name, group);
        bars = new LQIBars(4, group);
        value = new QLabel(group);
        g->addWidget(label, 0, Qt::AlignBottom);
        g->addWidget(bars, 0, Qt::AlignBottom);
        g->addWidget(value, 0, Qt::AlignBottom);
    };
    lqiGroup(m_micGroup, m_micLabel, m_micBars, m_micValue, QStringLiteral("MIC"));
    lqiGroup(m_iemGroup, m_iemLabel, m_iemBars, m_iemValue, QStringLiteral("IEM"));
    // Beside the MIC group of a narrow tile the note gives up a little of its
    // size rather than its last letters.
    m_skmNote = new ShrinkLabel(0.85, m_row2);
    row2->addWidget(m_micGroup);
    row2->addWidget(m_iemGroup);
    row2->addWidget(m_skmNote);
    row2->addStretch(1);

    column->addWidget(m_row1);
    column->addWidget(m_row2);
}

bool TileSignalBlock::anyOn(const AppSettings& s)
{
    return s.tileRSSIBars() || s.tileRSSIdBm() || s.tileDominant() || s.tileInterference() ||
           s.tileMicLQI() || s.tileIemLQI();
}

void TileSignalBlock::update(const MobileDevice& device, qint64 size)
{
    const TileLayout layout(size, m_s);
    const double fs = layout.signalFont();
    const bool online = device.hasRadioContact();
    const QColor secondary = KitLook::secondary(this);

    // Row 1: strength, main antenna, interference.
    const bool rssiOn = m_s.tileRSSIBars() || m_s.tileRSSIdBm();
    m_row1->setVisible(rssiOn || m_s.tileDominant() || m_s.tileInterference());
    m_rssiGroup->setVisible(rssiOn);
    const std::optional<qint64> rssi = online ? device.rssi() : std::nullopt;
    KitLook::setTip(m_rssiGroup, DeviceTexts::deviceRSSITip(rssi));
    m_bars->setVisible(m_s.tileRSSIBars());
    m_bars->setHeightPt(fs + 2);
    m_bars->setRssi(rssi);
    m_dbm->setVisible(m_s.tileRSSIdBm());
    m_dbm->setFont(KitText::steadyDigits(UIScale::font(this, fs, QFont::DemiBold)));
    m_dbm->setText(TileTexts::rssiText(rssi));
    KitLook::setSignalColor(m_dbm, tileToneColor(TileTexts::rssiTone(rssi), this));

    m_dominant->setVisible(m_s.tileDominant());
    const QString letter = DeviceTexts::dominantAntenna(device).toUpper();
    const bool shown = !letter.isEmpty() && online;
    m_dominant->setText(shown ? letter : QStringLiteral("–"));
    m_dominant->setFont(UIScale::font(this, fs - 1, QFont::Bold));
    const int box = UIScale::px(this, fs + 4);
    m_dominant->setMinimumSize(box, box);
    const QColor badgeText = shown ? QColor(Qt::black) : secondary;
    const QColor badgeFill = shown ? KitColors::green() : KitColors::withAlpha(secondary, 0.15);
    const QString css =
        QStringLiteral("QLabel { color: %1; background: %2; border-radius: %3px; padding: 0 %4px; }")
            .arg(badgeText.name(QColor::HexArgb), badgeFill.name(QColor::HexArgb))
            .arg(UIScale::px(this, 3))
            .arg(UIScale::px(this, 2));
    if (m_dominant->styleSheet() != css)
        m_dominant->setStyleSheet(css);
    KitLook::setTip(m_dominant, TileTexts::mainAntennaTip(letter, online));

    m_interference->setVisible(m_s.tileInterference());
    const std::optional<InterferenceInfo> info =
        m_store ? StationFacts::interferenceInfo(*m_store, device) : std::nullopt;
    KitLook::setTip(m_interference, DeviceTexts::interferenceTip(info));
    m_wave->setSizePt(fs - 1);
    m_wave->setColor(tileToneColor(TileTexts::interferenceSymbolTone(info), this));
    m_level->setText(TileTexts::levelText(info));
    m_level->setFont(UIScale::font(this, fs - 2, QFont::DemiBold));
    KitLook::setSignalColor(m_level, tileToneColor(TileTexts::interferenceTextTone(info), this));

    // Row 2: link quality.
    m_row2->setVisible(m_s.tileMicLQI() || m_s.tileIemLQI());
    const double barScale = size == 0 ? 0.8 : (size == 2 ? 1.15 : 1.0);
    const auto lqi = [&](QWidget* group, QLabel* label, LQIBars* bars, QLabel* value, const QString& name,
                         std::optional<qint64> q) {
        KitLook::setTip(group, DeviceTexts::deviceLQITip(name, q, 4));
        label->setFont(UIScale::font(this, fs - 2, QFont::Bold));
        KitLook::followSecondary(label);
        bars->setBarScale(barScale);
        bars->setValue(q);
        value->setFont(KitText::steadyDigits(UIScale::font(this, fs - 2)));
        value->setText(TileTexts::lqiText(q));
        KitLook::setSignalColor(value, tileToneColor(TileTexts::lqiTone(q), this));
    };
    m_micGroup->setVisible(m_s.tileMicLQI());
    lqi(m_micGroup, m_micLabel, m_micBars, m_micValue, QStringLiteral("MIC"),
        DeviceRowTexts::micLqiValue(device));
    const QString type = device.type();
    m_iemGroup->setVisible(m_s.tileIemLQI() && type == u"SEK");
    lqi(m_iemGroup, m_iemLabel, m_iemBars, m_iemValue, QStringLiteral("IEM"),
        DeviceRowTexts::iemLqiValue(device));
    m_skmNote->setVisible(m_s.tileIemLQI() && type == u"SKM");
    m_skmNote->setText(TileTexts::skmNoIEM());
    m_skmNote->setFont(UIScale::font(this, fs - 2));
    KitLook::followSecondary(m_skmNote);
    KitLook::setTip(m_skmNote, DeviceRowTexts::noIEMTip());
}
