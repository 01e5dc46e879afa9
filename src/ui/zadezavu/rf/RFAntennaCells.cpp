/*
 * Builds what a channel row shows for one antenna: a switch and, beside or below it, the antenna's
 * interference. RFBindingCell::setChannel() sets the switch from the antenna's bindings and, for a
 * bound and connected antenna, hands it to AntennaInterferenceCell::setAntenna(). That reads the
 * report once and feeds the same data to the icon, the spectrum and the rows. Clicks go the other
 * way, through callbacks that are checked before use, and the switch gets its state from the next
 * setChannel() rather than from the click.
 */
#include "ui/zadezavu/rf/RFAntennaCells.h"

#include "coordination/rfconfig/RFAntennaModel.h"
#include "coordination/rfconfig/RFConfigModel.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/KitText.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/zadezavu/rf/RFGlyphs.h"
#include "zadezavu/store/StationNotices.h"
#include "zadezavu/store/operations/AntennaBindings.h"

#include <QBoxLayout>
#include <QColor>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <algorithm>

namespace {

QString cellTip(const QString& text)
{
    return KitLook::shownTip(text);
}

QColor interfererColor(const RFInterferer& interferer)
{
    // The limit itself belongs to the weaker side: −70 dBm is orange, −69.9 dBm is red. The
    // spectrum's bars and the row labels share this rule, so a row and its bar match.
    return interferer.powerDBm > -70 ? KitColors::red() : KitColors::orange();
}

QFont captionMono(const QWidget* widget)
{
    return KitText::steadyDigits(UIScale::textFont(widget, UIScale::kCaption2));
}

/// An interferer row: a plain button, its label without a frame or inset
/// so that it lines up with the N+I line above; in a narrow column the
/// label may take two lines, each starting at the same left edge.
class InterfererButton : public QToolButton
{
public:
    using QToolButton::QToolButton;

    // Measured without the single-line flag, so a line break in the label adds a line to the
    // height and only the longer line counts for the width. setAntenna() depends on this when it
    // compares the hint with the room.
    QSize sizeHint() const override { return fontMetrics().size(0, text()) + QSize(0, UIScale::px(this, 2)); }
    // The minimum equals the hint, so the layout does not squeeze a row until its text is cut.
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    // Replaces the style's painting, which would add a frame and inset. The pen takes ButtonText
    // because setAntenna() puts the interferer's colour into that palette role.
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setPen(palette().color(QPalette::ButtonText));
        painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter, text());
    }
};

} // namespace

// ---- InterferenceSeverityIcon ---------------------------------------------------------------------

InterferenceSeverityIcon::InterferenceSeverityIcon(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("severityIcon"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void InterferenceSeverityIcon::setData(const RFInterferenceData& data)
{
    m_data = data;
    setAccessibleName(RFAntennaModel::severityText(data));
    update();
}

QColor InterferenceSeverityIcon::levelColor() const
{
    // Any level other than 1, 2 or 3 is drawn green.
    switch (m_data.level()) {
    case 1: return QColor::fromRgbF(1.0f, 0.75f, 0.0f);
    case 2: return KitColors::orange();
    case 3: return KitColors::red();
    default: return KitColors::green();
    }
}

QSize InterferenceSeverityIcon::sizeHint() const
{
    return {UIScale::px(this, 26), UIScale::px(this, 24)};
}

void InterferenceSeverityIcon::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double s = UIScale::factorFor(this);
    RFGlyph::paint(p, QStringLiteral("wave.3.right"), QRectF(0, height() - 22 * s, 24 * s, 22 * s),
                   KitLook::accent(this));
    // The badge sits in the lower right corner and overlaps the waves, so it is painted after
    // them, with a rim in the window's colour to set it apart.
    const double badge = 11 * s;
    const QRectF disc(width() - badge, height() - badge, badge, badge);
    p.setPen(QPen(palette().color(QPalette::Window), 1.5 * s));
    p.setBrush(levelColor());
    // The inset of 0.75 is half of the 1.5 pen, which keeps the whole rim inside the badge's
    // square and so inside the widget.
    p.drawEllipse(disc.adjusted(0.75 * s, 0.75 * s, -0.75 * s, -0.75 * s));
    RFGlyph::paint(p, QStringLiteral("wave.3.right"), disc.adjusted(3 * s, 3 * s, -3 * s, -3 * s), Qt::white);
}

// ---- InterferenceMiniSpectrum ---------------------------------------------------------------------

InterferenceMiniSpectrum::InterferenceMiniSpectrum(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("miniSpectrum"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void InterferenceMiniSpectrum::setData(const RFInterferenceData& data, double centerMHz, double bandwidthMHz,
                                       double widthPoints)
{
    m_data = data;
    m_centerMHz = centerMHz;
    m_bandwidthMHz = bandwidthMHz;
    if (widthPoints != m_widthPoints) {
        m_widthPoints = widthPoints;
        updateGeometry();
    }
    // Set even if the width in points is the same, because the size in pixels also depends on the
    // scale.
    setFixedSize(sizeHint());
    update();
}

QSize InterferenceMiniSpectrum::sizeHint() const
{
    return {UIScale::px(this, m_widthPoints), UIScale::px(this, 24)};
}

// Maps the channel and a margin on both sides to the canvas width. For 606 MHz with 8 MHz the
// margin is 1.6, so the range runs from 600.4 to 611.6 MHz; on 60 pixels the band then reaches
// from about 8.6 to 51.4. A narrow channel still gets 0.5 MHz on each side.
QList<InterferenceMiniSpectrum::Bar> InterferenceMiniSpectrum::bars(const RFInterferenceData& data,
                                                                    double centerMHz, double bandwidthMHz,
                                                                    QSizeF size, double scale)
{
    QList<Bar> out;
    // setAntenna() passes 0 for a channel without a frequency. The list is then empty, not even
    // the band is drawn, and only the background remains. The negated test catches NaN as well.
    if (!(centerMHz > 0))
        return out;
    const double w = size.width();
    const double h = size.height();
    const double half = bandwidthMHz / 2;
    const double margin = std::max(0.5, 0.2 * bandwidthMHz);
    const double lo = centerMHz - half - margin;
    const double hi = centerMHz + half + margin;
    const double span = hi - lo > 0.001 ? hi - lo : 0.001;
    const auto x = [&](double f) { return w * (std::clamp(f, lo, hi) - lo) / span; };
    const double bandLeft = x(centerMHz - half);
    const double bandWidth = std::max(1.0 * scale, x(centerMHz + half) - bandLeft);
    // The band goes in first, since paintEvent() fills in list order and the interferers must lie
    // over it.
    out.append({QRectF(bandLeft, h - 4 * scale, bandWidth, 2 * scale), KitColors::green()});
    const double full = h - 5 * scale;
    for (const RFInterferer& interferer : data.interferers) {
        const double f = interferer.frequencyKHz / 1000.0;
        const double r = (interferer.powerDBm + 110) / 70;
        // Strength runs from −110 dBm (0) to −40 dBm (1): −75 dBm gives 0.5, or 9.5 of 19 points
        // on a canvas 24 high. At about −103 dBm and below a bar keeps a tenth of the height so
        // that it stays visible, and above −40 dBm it stops at the full height.
        const double height = r <= 0.1 ? full / 10 : (r > 1 ? full : r * full);
        QColor color = interfererColor(interferer);
        // x() has clamped such a bar to the nearest edge: in a range ending at 611.6 MHz, one at
        // 615 stands at the right edge. Fading tells it from an interferer that really is there.
        if (!(f >= lo && f <= hi))
            color.setAlphaF(0.45f);
        out.append({QRectF(x(f) - 1.5 * scale, h - 3 * scale - height, 3 * scale, height), color});
    }
    return out;
}

void InterferenceMiniSpectrum::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double s = UIScale::factorFor(this);
    QPainterPath background;
    background.addRoundedRect(QRectF(rect()), 3 * s, 3 * s);
    p.fillPath(background, KitColors::withAlpha(KitLook::secondary(this), 0.08));
    for (const Bar& bar : bars(m_data, m_centerMHz, m_bandwidthMHz, size(), s))
        p.fillRect(bar.rect, bar.color);
}

// ---- AntennaInterferenceCell ----------------------------------------------------------------------

AntennaInterferenceCell::AntennaInterferenceCell(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("interferenceCell"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto* line = new QHBoxLayout;
    m_icon = new InterferenceSeverityIcon(this);
    m_spectrum = new InterferenceMiniSpectrum(this);
    line->addWidget(m_icon, 0, Qt::AlignVCenter);
    line->addWidget(m_spectrum, 0, Qt::AlignVCenter);
    line->addStretch(1);
    column->addLayout(line);
    m_total = new QLabel(this);
    m_total->setObjectName(QStringLiteral("interferenceTotal"));
    m_total->setTextFormat(Qt::PlainText);
    KitLook::followSecondary(m_total);
    column->addWidget(m_total);
    // The three rows are made once and reused, so each click looks up the frequency that
    // setAntenna() last stored at its index. The size check covers a row that has no entry at
    // present.
    for (int k = 0; k < 3; ++k) {
        auto* row = new InterfererButton(this);
        row->setObjectName(QStringLiteral("interferer%1").arg(k + 1));
        row->setAutoRaise(true);
        row->setCursor(Qt::PointingHandCursor);
        connect(row, &QToolButton::clicked, this, [this, k] {
            if (m_onFocus && k < m_rowKHz.size())
                m_onFocus(m_rowKHz.at(k));
        });
        column->addWidget(row, 0, Qt::AlignLeft);
        m_rows.append(row);
    }
    UIScale::track(this, [this, column, line] {
        column->setSpacing(UIScale::px(this, 2));
        line->setSpacing(UIScale::px(this, 6));
        m_total->setFont(captionMono(this));
        for (QToolButton* row : std::as_const(m_rows))
            row->setFont(captionMono(this));
    });
}

QString AntennaInterferenceCell::totalText() const
{
    return m_total->text();
}

void AntennaInterferenceCell::setAntenna(const Antenna& antenna, const RFChannel& channel,
                                         double spectrumWidthPoints, double roomPoints)
{
    const RFInterferenceData data(antenna.json["interference"]);
    m_icon->setData(data);
    m_icon->setToolTip(cellTip(RFAntennaModel::severityTip(data, antenna.id)));
    // The icon takes 26 of the room given and its gap 6 more: a spectrum of
    // the room less 26 alone would reach 6 past the cell's edge.
    const double spectrumRoom = std::min(spectrumWidthPoints, roomPoints - 6);
    // With 130 for the spectrum and a room of 100, min(130, 94) less the icon's 26 leaves 68
    // points; a room of 60 would leave 28 and is raised to 60. A channel without a bandwidth is
    // drawn as 8 MHz wide.
    m_spectrum->setData(data, channel.frequencyMHz().value_or(0.0), channel.bandwidthMHz().value_or(8.0),
                        std::max(60.0, spectrumRoom - 26));
    m_spectrum->setToolTip(cellTip(RFAntennaModel::spectrumTip(data, channel)));
    m_total->setText(RFAntennaModel::totalText(data));
    m_total->setToolTip(cellTip(RFAntennaModel::totalTip(data, antenna.id)));
    // The list is rebuilt with the rows. Shown rows come first without gaps, so an index into
    // m_rowKHz is also the row's index.
    m_rowKHz.clear();
    for (int k = 0; k < m_rows.size(); ++k) {
        QToolButton* row = m_rows.at(k);
        // The loop goes on after hiding a row, so that later rows left from a longer report are
        // hidden too.
        if (k >= data.interferers.size()) {
            row->hide();
            continue;
        }
        const RFInterferer& interferer = data.interferers.at(k);
        m_rowKHz.append(interferer.frequencyKHz);
        // A row too long for the column puts its frequency on a second line
        // rather than losing characters at the cell's edge.
        const QString label = RFAntennaModel::interfererLabel(k + 1, interferer);
        row->setText(label);
        // The label must already be set on one line, because the hint measures the button's
        // current text. Only the last blank is swapped for a line break; a label with no blank
        // after its first character stays on one line.
        if (const qsizetype space = label.lastIndexOf(u' ');
            space > 0 && row->sizeHint().width() > UIScale::px(this, roomPoints)) {
            QString twoLines = label;
            twoLines[space] = u'\n';
            row->setText(twoLines);
        }
        QPalette palette;
        palette.setColor(QPalette::ButtonText, interfererColor(interferer));
        row->setPalette(palette);
        row->setToolTip(cellTip(RFAntennaModel::interfererTip(k + 1, interferer, antenna.id)));
        row->show();
    }
}

// ---- RFBindingCell --------------------------------------------------------------------------------

RFBindingCell::RFBindingCell(StationRead* store, QString antennaId, Actions actions, QWidget* parent)
    : QWidget(parent)
    , m_store(store)
    , m_antennaId(std::move(antennaId))
    , m_actions(std::move(actions))
{
    setObjectName(QStringLiteral("bindingCell_") + m_antennaId);
    m_layout = new QBoxLayout(QBoxLayout::LeftToRight, this);
    m_switch = new RFSwitch(this);
    m_switch->setObjectName(QStringLiteral("bindingSwitch"));
    // The handler uses the antenna and channel of the latest setChannel(), not those at
    // construction. Without an antenna the click is dropped.
    connect(m_switch, &RFSwitch::flipRequested, this, [this](bool on) {
        if (m_antenna && m_actions.requestChannel)
            m_actions.requestChannel(*m_antenna, AntennaBindings::channelBinding(m_channel.id), on);
    });
    m_interference = new AntennaInterferenceCell(this);
    m_interference->setOnFocus([this](double kHz) {
        if (m_actions.focusScan)
            m_actions.focusScan(m_antennaId, kHz);
    });
    m_layout->addWidget(m_switch, 0, Qt::AlignTop | Qt::AlignLeft);
    m_layout->addWidget(m_interference, 0, Qt::AlignTop | Qt::AlignLeft);
    m_layout->addStretch(1);
    m_interference->hide();
}

void RFBindingCell::setChannel(const std::optional<Antenna>& antenna, const RFChannel& channel,
                               double antennaColumn)
{
    m_antenna = antenna;
    m_channel = channel;
    // Below 200 points the switch and the interference stand one above the other; from 200 on they
    // stand side by side.
    const bool stacked = antennaColumn < 200;
    m_layout->setDirection(stacked ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    m_layout->setSpacing(UIScale::px(this, stacked ? 6 : 8));
    const int inset = UIScale::px(this, RFConfigModel::kCellInset);
    m_layout->setContentsMargins(inset, UIScale::px(this, 11), inset, 0);
    // Every part of the cell that depends on the antenna is reset here, because the cell is reused
    // and could still show an earlier antenna's state.
    if (!antenna) {
        m_switch->setOn(false);
        m_switch->setEnabled(false);
        m_switch->setToolTip(cellTip(RFAntennaModel::noAntennaTip()));
        m_interference->hide();
        return;
    }
    const bool on = antenna->bindings().contains(AntennaBindings::channelBinding(channel.id));
    const bool connected = AntennaBindings::connected(*antenna);
    const bool locked = m_store && StationNotices::readOnlyReason(*m_store);
    m_switch->setOn(on);
    // A bound antenna that is disconnected still shows its switch on, but it cannot be flipped,
    // and its interference stays hidden below.
    m_switch->setEnabled(connected && !locked);
    m_switch->setToolTip(m_store ? cellTip(RFAntennaModel::bindingTip(*m_store, *antenna, channel, on))
                                 : QString());
    if (on && connected) {
        // Beside the switch the cell has the column less the switch and the gap.
        const double inner = antennaColumn - 2 * RFConfigModel::kCellInset;
        // The 8 is the spacing set above for the side-by-side layout and has to change with it, or
        // the rows would be measured against the wrong room.
        const double room = stacked ? inner : inner - RFSwitch::kWidthPoints - 8;
        m_interference->setAntenna(*antenna, channel, std::min(inner, 130.0), room);
        m_interference->show();
    } else {
        m_interference->hide();
    }
}
