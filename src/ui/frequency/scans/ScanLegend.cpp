#include "ui/frequency/scans/ScanLegend.h"

#include "ui/kit/chrome/PeerName.h"

#include "coordination/rfplanning/RFPlanning.h"
#include "coordination/scans/FrequencyScanModel.h"
#include "coordination/scans/ScanOverlays.h"
#include "foundation/settings/AppLanguage.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/shell/ShellTip.h"
#include "zadezavu/store/StationFaces.h"
#include "zadezavu/store/StationIdentity.h"
#include "zadezavu/store/StationState.h"

#include <QColor>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QToolButton>

namespace {

/// A chip's swatch: a band (filled, outlined, dashed when asked) or a carrier line.
QPixmap swatch(const QWidget* w, const QColor& colour, bool dashed, bool line)
{
    const qreal dpr = w->devicePixelRatioF();
    const QSize size(UIScale::px(w, line ? 2 : 14), UIScale::px(w, line ? 12 : 10));
    QPixmap pixmap(size * dpr);
    pixmap.setDevicePixelRatio(dpr);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    if (line) {
        p.fillRect(QRectF(QPointF(0, 0), QSizeF(size)), colour);
        return pixmap;
    }
    QColor fill = colour;
    fill.setAlphaF(0.35f);
    QPen pen(colour, 1);
    if (dashed)
        pen.setDashPattern({3, 2});
    p.setPen(pen);
    p.setBrush(fill);
    const qreal r = UIScale::px(w, 2);
    p.drawRoundedRect(QRectF(0.5, 0.5, size.width() - 1, size.height() - 1), r, r);
    return pixmap;
}

} // namespace

ScanLegend::ScanLegend(FrequencyScanModel& model, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
    , m_row(new QHBoxLayout(this))
{
    m_row->setContentsMargins(0, 0, 0, 0);
    UIScale::track(this, [this] {
        m_row->setSpacing(UIScale::px(this, 8));
        rebuild();
    });
    connect(&m_model, &FrequencyScanModel::changed, this, &ScanLegend::rebuild);
    // The chips take their inks from the look when made.
    KitLook::followPalette(this, [this] { rebuild(); });
}

QToolButton* ScanLegend::chip(const QString& title, const QColor& colour, bool on, bool dashed, bool line)
{
    auto* b = new QToolButton(this);
    PeerName::show(b, title);
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    const QPixmap icon = swatch(this, colour, dashed, line);
    b->setIcon(QIcon(icon));
    b->setIconSize(icon.deviceIndependentSize().toSize());
    b->setFont(UIScale::textFont(this, UIScale::kCaption));
    QColor back = colour;
    back.setAlphaF(on ? 0.12f : 0.0f);
    QColor edge = on ? colour : palette().color(QPalette::PlaceholderText);
    edge.setAlphaF(on ? 0.6f : 0.3f);
    QColor text = palette().color(QPalette::WindowText);
    text.setAlphaF(on ? 1.0f : 0.5f);
    const int h = UIScale::px(this, 6);
    const int v = UIScale::px(this, 2);
    b->setStyleSheet(QStringLiteral("QToolButton { background: %1; border: 1px solid %2; border-radius: %3px;"
                                    " padding: %4px %5px; color: %6; }")
                         .arg(back.name(QColor::HexArgb), edge.name(QColor::HexArgb))
                         .arg(UIScale::px(this, 10))
                         .arg(v)
                         .arg(h)
                         .arg(text.name(QColor::HexArgb)));
    m_chips.append(b);
    m_built.append(b);
    m_row->addWidget(b);
    return b;
}

QString ScanLegend::signature() const
{
    QStringList parts;
    if (const StationRead* own = m_model.store())
        parts << StationIdentity::displayName(*own);
    const QSet<QString> hidden = m_model.hiddenStations();
    for (const ReadTab& tab : m_model.otherStations()) {
        const StationRead& station = *tab.read;
        parts << StationIdentity::displayName(station) + u'|' + RFPlanning::stationKey(station) + u'|' +
                     QString::number(int(tab.connection->state().kind())) + u'|' +
                     QString::number(RFPlanning::stationBands(station, *tab.connection).size()) + u'|' +
                     StationIdentity::offlineColor(station).name() + u'|' +
                     QString::number(hidden.contains(RFPlanning::stationKey(station)));
    }
    for (const FrequencyScanModel::LegendFamily& f : m_model.legendFamilies())
        parts << f.title + u'|' + QString::number(f.shown);
    parts << L("Kuva:", "Show:") << QString::number(UIScale::px(this, 100))
          << palette().color(QPalette::WindowText).name();
    return parts.join(u'\n');
}

void ScanLegend::rebuild()
{
    // The page changes with every sweep; the row only when what it shows does.
    const QString now = signature();
    if (now == m_signature && !m_built.isEmpty())
        return;
    m_signature = now;
    // Later: the row is rebuilt from a chip's own click.
    for (QWidget* w : std::as_const(m_built)) {
        w->hide();
        w->deleteLater();
    }
    m_built.clear();
    m_chips.clear();
    while (m_row->count() > 0)
        delete m_row->takeAt(0);

    auto* show = new QLabel(L("Kuva:", "Show:"), this);
    show->setFont(UIScale::textFont(this, UIScale::kCaption));
    show->setForegroundRole(QPalette::PlaceholderText);
    m_built.append(show);
    m_row->addWidget(show);

    StationRead* own = m_model.store();
    if (own) {
        QToolButton* mine = chip(StationIdentity::displayName(*own), palette().color(QPalette::Highlight),
                                 true, false, false);
        ShellTip::set(mine, L("See baasjaam – RF-kanalid on alati näha",
                              "This base station – its RF Channels are always shown"));
    }
    const QSet<QString> hidden = m_model.hiddenStations();
    const QList<ReadTab> others = m_model.otherStations();
    for (qsizetype i = 0; i < others.size(); ++i) {
        const StationRead& station = *others[i].read;
        const QString key = RFPlanning::stationKey(station);
        const bool on = !hidden.contains(key);
        // Drawn dashed as the chart draws its bands: offline, or live but not connected.
        const bool dashed = StationIdentity::isOffline(station) ||
                            others[i].connection->state().kind() != StationState::ConnectionState::connected;
        QToolButton* c = chip(StationIdentity::displayName(station),
                              ScanOverlays::stationColor(station, int(i)), on, dashed, false);
        ShellTip::set(c, ScanOverlays::stationChipTip(
                             StationIdentity::displayName(station),
                             RFPlanning::stationBands(station, *others[i].connection).size(), dashed, !on));
        connect(c, &QToolButton::clicked, this, [this, key, on] { m_model.setHidden(key, on); });
    }
    const QList<FrequencyScanModel::LegendFamily> families = m_model.legendFamilies();
    if (!families.isEmpty()) {
        auto* divider = new QFrame(this);
        divider->setFrameShape(QFrame::VLine);
        divider->setFixedHeight(UIScale::px(this, 16));
        m_built.append(divider);
        m_row->addWidget(divider);
    }
    for (const FrequencyScanModel::LegendFamily& f : families) {
        QToolButton* c = chip(f.title, f.color, f.shown, false, true);
        ShellTip::set(c, ScanOverlays::familyChipTip(f.title, f.shown));
        const QByteArray key = f.key.toLatin1();
        connect(c, &QToolButton::clicked, this,
                [this, key, shown = f.shown] { m_model.setShown(key.constData(), !shown); });
    }
    m_row->addStretch(1);
}
