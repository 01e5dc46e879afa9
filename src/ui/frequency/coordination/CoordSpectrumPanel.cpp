/*
 * Builds the coordination chart's panel and turns mouse, wheel, pinch, key and legend input into
 * changes of one zoom model, m_zoom. Handlers alter the zoom and then call sync(), which updates
 * its bounds and width, puts together the chart's input from the stored inputs and the ticked
 * layers, and refreshes the buttons and the strip. Layer ticks go through the user defaults, whose
 * change signal leads back to sync(). The chart's events arrive through an event filter, so the
 * drag state lives in the panel and not in the chart. The chart, strip and buttons must exist
 * before the first sync(), which uses them unchecked.
 */
#include "ui/frequency/coordination/CoordSpectrumPanel.h"

#include "foundation/kit/ChartKeyZoomer.h"
#include "foundation/kit/KeyNames.h"
#include "foundation/settings/AppLanguage.h"
#include "links/family/FamilyRegistry.h"
#include "platform/UserDefaults.h"
#include "ui/kit/charts/ChartZoomKit.h"
#include "ui/kit/glyphs/SymbolGlyph.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/shell/ShellTip.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <cmath>

namespace {

// Applies only when live points are joined to the stored ones; stored points alone reach the chart
// at their full count.
constexpr qsizetype kChartPoints = 4000;
constexpr qsizetype kOverviewPoints = 600;
// The keys are both the saved settings and the ticks' object names. They must keep the
// "coord.show." prefix, or the change handler ignores them.
constexpr auto kScanKey = "coord.show.scan";
constexpr auto kExclusionsKey = "coord.show.zadezavu";
constexpr auto kProductsKey = "coord.show.imd";

/// The overview strip: the whole range, the scan and the zoomed window;
/// a press or drag centres the window there.
class CoordOverviewStrip : public QWidget
{
public:
    explicit CoordOverviewStrip(CoordSpectrumPanel& panel, QWidget* parent)
        : QWidget(parent)
        , m_panel(panel)
    {
        setObjectName(QStringLiteral("overviewStrip"));
        ShellTip::set(this, L("Ülevaade kogu vahemikust – lohista, et suumitud akent liigutada",
                              "Overview of the whole range – drag to move the zoomed window"));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const double scale = UIScale::factorFor(this);
        const double left = CoordSpectrumGeometry::kPlotLeft * scale;
        // Never below one pixel, so a strip narrower than its margins still has a usable width.
        const double w = std::max(
            1.0, width() - (CoordSpectrumGeometry::kPlotLeft + CoordSpectrumGeometry::kPlotRight) * scale);
        const double h = height();
        const KHzRange full = m_panel.inputs().fullRange;
        // At least 1 kHz, so a range with equal edges does not divide by zero below.
        const double span = std::max(1.0, double(full.highKHz) - double(full.lowKHz));
        p.fillRect(QRectF(left, 0, w, h), KitColors::withAlpha(KitColors::secondary(palette()), 0.12));
        QPolygonF line;
        for (const ScanPoint& pt : m_panel.overviewPoints()) {
            // Maps -120 dBm to the bottom and -20 dBm to the top: -85 dBm gives 35 / 100 = 0.35 of
            // the height. Infinite levels clamp to an edge; NaN passes through the clamp and is
            // put at the bottom by the isfinite test.
            const double v = std::clamp((pt.dBm + 120.0) / 100.0, 0.0, 1.0);
            line << QPointF(left + (double(pt.kHz) - double(full.lowKHz)) / span * w,
                            h - (std::isfinite(v) ? v : 0.0) * h);
        }
        p.setPen(QPen(KitColors::withAlpha(KitColors::blue(), 0.7), 1 * scale));
        p.drawPolyline(line);
        if (const std::optional<KHzRange>& zoom = m_panel.zoom().zoom()) {
            const double x0 = left + w * (double(zoom->lowKHz) - double(full.lowKHz)) / span;
            // At least two pixels wide, so a very narrow zoom window stays visible in the strip.
            const double x1 =
                std::max(x0 + 2, left + w * (double(zoom->highKHz) - double(full.lowKHz)) / span);
            const QColor accent = KitLook::accent(this);
            p.setBrush(KitColors::withAlpha(accent, 0.15));
            p.setPen(QPen(accent, 1.5 * scale));
            p.drawRect(QRectF(x0, 0.75, x1 - x0, h - 1.5));
        }
    }
    void mousePressEvent(QMouseEvent* event) override { moveTo(event->position().x()); }
    void mouseMoveEvent(QMouseEvent* event) override
    {
        if (event->buttons() & Qt::LeftButton)
            moveTo(event->position().x());
    }

private:
    // Lends the panel's zoom the strip's left plot edge for one call, as the zoom reads x relative
    // to plotLeft. The old edge is restored before sync(), so the chart's pointer positions keep
    // their own reference.
    void moveTo(double x)
    {
        const double scale = UIScale::factorFor(this);
        const double w = std::max(
            1.0, width() - (CoordSpectrumGeometry::kPlotLeft + CoordSpectrumGeometry::kPlotRight) * scale);
        CoordZoom& zoom = m_panel.zoom();
        // The strip's own plot edges, in the zoom's pixel terms.
        const double left = zoom.plotLeft;
        zoom.plotLeft = CoordSpectrumGeometry::kPlotLeft * scale;
        zoom.moveTo(x, w, m_panel.inputs().fullRange);
        zoom.plotLeft = left;
        m_panel.sync();
    }

    CoordSpectrumPanel& m_panel;
};

/// The rubber band over the chart.
class CoordSelectionBox : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        const QColor accent = KitLook::accent(this);
        p.fillRect(rect(), KitColors::withAlpha(accent, 0.15));
        p.setPen(accent);
        p.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    }
};

// The corner radius is a fifth of the side, so a 10 pixel square gets corners of 2 pixels.
QIcon legendSquare(const QColor& colour, int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawRoundedRect(QRectF(0, 0, size, size), size / 5.0, size / 5.0);
    return QIcon(pixmap);
}

/// The legend's colour key under the layer ticks: usable band, avoided TV
/// channel, interference.
void addLegendSwatches(QWidget* legend, QVBoxLayout* column)
{
    auto* divider = new QFrame(legend);
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Sunken);
    column->addWidget(divider);
    const struct
    {
        QColor colour;
        QString text;
    } swatches[] = {
        {KitColors::withAlpha(KitColors::green(), 0.35), L("Kasutatav ala", "Usable band")},
        {KitColors::withAlpha(KitColors::red(), 0.35), L("Välditav TV-kanal", "Avoided TV channel")},
        {KitColors::withAlpha(KitColors::red(), 0.7),
         L("Häire (üle läve)", "Interference (above threshold)")}};
    for (const auto& swatch : swatches) {
        auto* line = new QWidget(legend);
        auto* lineRow = new QHBoxLayout(line);
        lineRow->setContentsMargins(0, 0, 0, 0);
        auto* square = new QLabel(line);
        // Copied out of the local array, because the scale callback can run again after this
        // function has returned.
        const QColor colour = swatch.colour;
        UIScale::track(square, [square, colour] {
            const int size = UIScale::px(square, 10);
            square->setPixmap(legendSquare(colour, size).pixmap(size, size));
        });
        lineRow->addWidget(square);
        auto* text = new QLabel(swatch.text, line);
        text->setWordWrap(true);
        UIScale::followText(text, UIScale::kCaption);
        text->setForegroundRole(QPalette::PlaceholderText);
        lineRow->addWidget(text, 1);
        column->addWidget(line);
    }
    // Takes up the spare height, which keeps the zoom buttons and the help text added later at the
    // legend's lower end.
    column->addStretch(1);
}

} // namespace

// ---- zoom ------------------------------------------------------------------------------------

// ---- panel -----------------------------------------------------------------------------------

CoordSpectrumPanel::CoordSpectrumPanel(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("coordSpectrumPanel"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    // At least the height its screen asks for, and the spare height of a tall window.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    // Creates m_overview, m_chart and m_selection, which the key zoom, the scale callback and
    // sync() below rely on.
    QVBoxLayout* left = buildChartColumn();
    row->addLayout(left, 1);

    // The legend scrolls when the panel is too low for all of it (large scales).
    auto* legendScroll = new QScrollArea(this);
    legendScroll->setFrameShape(QFrame::NoFrame);
    legendScroll->setWidgetResizable(true);
    legendScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* legend = new QWidget(legendScroll);
    legend->setObjectName(QStringLiteral("legend"));
    auto* column = new QVBoxLayout(legend);
    column->setContentsMargins(0, 0, 0, 0);
    buildLayerTicks(legend, column);
    addLegendSwatches(legend, column);
    QHBoxLayout* controls = buildZoomControls(legend);
    column->addLayout(controls);
    auto* help = new QLabel(helpText(), legend);
    help->setObjectName(QStringLiteral("gestureHelp"));
    help->setWordWrap(true);
    UIScale::followText(help, UIScale::kCaption2);
    help->setForegroundRole(QPalette::PlaceholderText);
    column->addWidget(help);
    legendScroll->setWidget(legend);
    row->addWidget(legendScroll);

    // Needs m_chart from the chart column. followScale() comes after the zoom controls, as its
    // callback sets the icon of m_back, and before sync(), so that the plot edges are set when the
    // chart first gets its range.
    buildKeyZoom();
    followScale(row, left, column, controls, legendScroll);
    sync();
}

QVBoxLayout* CoordSpectrumPanel::buildChartColumn()
{
    auto* left = new QVBoxLayout;
    m_overview = new CoordOverviewStrip(*this, this);
    left->addWidget(m_overview);
    m_chart = new CoordSpectrumView(this);
    m_chart->setMouseTracking(true);
    // The chart's mouse, wheel and gesture events are handled in the panel's eventFilter(), which
    // sees them before the chart does.
    m_chart->installEventFilter(this);
    m_chart->setAttribute(Qt::WA_AcceptTouchEvents);
    left->addWidget(m_chart, 1);
    // A child of the chart, so its geometry uses the same coordinates as the mouse positions the
    // filter receives.
    m_selection = new CoordSelectionBox(m_chart);
    // The band lies under the pointer during a drag; mouse events must pass through it to the
    // chart.
    m_selection->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_selection->hide();
    return left;
}

void CoordSpectrumPanel::buildLayerTicks(QWidget* legend, QVBoxLayout* column)
{
    auto* title = new QLabel(L("Näita", "Show"), legend);
    UIScale::followText(title, UIScale::kCaption, QFont::Bold);
    title->setForegroundRole(QPalette::PlaceholderText);
    column->addWidget(title);
    QList<LayerTick> ticks{
        {QString::fromLatin1(kScanKey), {}, L("Skaneering", "Scan data"), KitColors::blue()}};
    // The families' ticks are appended here, which fixes their place between the scan and the
    // exclusions.
    ticks += familyTicks();
    ticks.append(
        {QString::fromLatin1(kExclusionsKey), {}, QStringLiteral("Zadezavu RF"), KitLook::accent(this)});
    ticks.append(
        {QString::fromLatin1(kProductsKey), {}, L("Intermodulatsioon", "Intermodulation"), KitColors::red()});
    for (const LayerTick& layer : std::as_const(ticks)) {
        auto* tick = new QCheckBox(layer.title, legend);
        const QString key = layer.key;
        // The change handler below finds each tick's setting through its object name, so the two
        // must stay equal.
        tick->setObjectName(key);
        // Set before toggled is connected, so building the legend writes no setting.
        tick->setChecked(isShown(key));
        UIScale::followText(tick, UIScale::kCaption);
        const QColor colour = layer.color;
        UIScale::track(tick, [tick, colour] {
            tick->setIcon(legendSquare(colour, UIScale::px(tick, 10)));
            tick->setIconSize(QSize(UIScale::px(tick, 10), UIScale::px(tick, 10)));
        });
        // Only stores the choice. The redraw follows from the defaults' changed signal, so a tick
        // set in another panel takes the same path as one set here.
        connect(tick, &QCheckBox::toggled, this, [key](bool on) { UserDefaults::standard().set(key, on); });
        column->addWidget(tick);
        m_ticks << tick;
    }
    connect(&UserDefaults::standard(), &UserDefaults::changed, this, [this](const QString& key) {
        if (!key.startsWith(QLatin1String("coord.show.")))
            return;
        // Rereads all ticks and not just the changed key, then redraws once.
        for (QCheckBox* tick : std::as_const(m_ticks)) {
            // Without the blocker setChecked() would emit toggled and write the setting again from
            // inside its own change handler.
            const QSignalBlocker block(tick);
            tick->setChecked(isShown(tick->objectName()));
        }
        sync();
    });
}

QHBoxLayout* CoordSpectrumPanel::buildZoomControls(QWidget* legend)
{
    auto* controls = new QHBoxLayout;
    m_zoomButtons = new ChartZoomButtons(legend);
    m_zoomButtons->setTips(L("Suumi välja (G)", "Zoom out (G)"), L("Suumi sisse (H)", "Zoom in (H)"));
    connect(m_zoomButtons, &ChartZoomButtons::zoomOut, this, [this] {
        // The factor multiplies the window's width, and 1.5 and 2/3 are reciprocal: away from the
        // range's limits, a 12 MHz window grows to 18 MHz and one step in brings it back to 12
        // MHz.
        m_zoom.zoomBy(1.5);
        sync();
    });
    connect(m_zoomButtons, &ChartZoomButtons::zoomIn, this, [this] {
        m_zoom.zoomBy(2.0 / 3.0);
        sync();
    });
    controls->addWidget(m_zoomButtons);
    m_back = new QToolButton(legend);
    m_back->setObjectName(QStringLiteral("previousZoom"));
    m_back->setAutoRaise(true);
    ShellTip::set(m_back, L("Eelmine suum", "Previous zoom"));
    connect(m_back, &QToolButton::clicked, this, [this] {
        m_zoom.back();
        sync();
    });
    controls->addWidget(m_back);
    m_default = new QToolButton(legend);
    m_default->setText(QStringLiteral("Default"));
    m_default->setObjectName(QStringLiteral("defaultZoom"));
    const QString resetKeys = QKeySequence(Qt::CTRL | Qt::Key_0).toString(QKeySequence::NativeText);
    ShellTip::set(m_default,
                  L(QStringLiteral("Kogu vahemik (") + resetKeys + QStringLiteral(" või topeltklõps)"),
                    QStringLiteral("Full range (") + resetKeys + QStringLiteral(" or double-click)")));
    connect(m_default, &QToolButton::clicked, this, [this] {
        m_zoom.reset();
        sync();
    });
    controls->addWidget(m_default);
    controls->addStretch(1);
    return controls;
}

void CoordSpectrumPanel::buildKeyZoom()
{
    m_keys = new ChartKeyZoomMonitor(m_chart);
    ChartKeyZoomer& keys = m_keys->zoomer();
    // History is pushed when a key zoom begins; the step handler below pushes none of its own.
    keys.onBegin = [this] { m_zoom.pushHistory(); };
    keys.onZoom = [this](double factor) {
        // Scales the window shown now around the last pointer position, which is empty when the
        // pointer is not over the chart.
        m_zoom.setZoom(m_zoom.scaled(m_zoom.shown(), factor, m_hoverX));
        sync();
    };
    keys.onReset = [this] {
        // The result is taken before sync() and handed back to the key zoomer; the redraw happens
        // in either case.
        const bool handled = m_zoom.reset();
        sync();
        return handled;
    };
}

void CoordSpectrumPanel::followScale(QHBoxLayout* row, QVBoxLayout* left, QVBoxLayout* column,
                                     QHBoxLayout* controls, QScrollArea* legendScroll)
{
    UIScale::track(this, [this, row, left, column, controls, legendScroll] {
        row->setSpacing(UIScale::px(this, 8));
        left->setSpacing(UIScale::px(this, 4));
        column->setSpacing(UIScale::px(this, 5));
        controls->setSpacing(UIScale::px(this, 4));
        // The scroll bar's width is added to the legend's 150 points, so its texts keep their room
        // when the bar appears.
        legendScroll->setFixedWidth(UIScale::px(this, 150) +
                                    legendScroll->verticalScrollBar()->sizeHint().width());
        m_overview->setFixedHeight(UIScale::px(this, 26));
        applyHeight();
        const int icon = UIScale::px(this, 14);
        m_back->setIconSize(QSize(icon, icon));
        m_back->setIcon(SymbolGlyph::icon(QStringLiteral("arrow.uturn.backward"), QPalette::WindowText));
        // The zoom turns pixels into frequencies with these edges, so they must equal the margins
        // the chart draws with. They depend on the scale and are set again each time it changes.
        m_zoom.plotLeft = CoordSpectrumGeometry::kPlotLeft * UIScale::factorFor(this);
        m_zoom.plotRight = CoordSpectrumGeometry::kPlotRight * UIScale::factorFor(this);
    });
}

CoordSpectrumPanel::~CoordSpectrumPanel()
{
    // The set of hovered charts is shared and holds names, not widgets, so the entry would outlive
    // the panel if it were not removed here.
    ChartInputGate::hovering().remove(QStringLiteral("coordination"));
}

QString CoordSpectrumPanel::helpText()
{
    const QString alt = KeyNames::alt();
    const QString shift = KeyNames::shift();
    const QString ctrl = KeyNames::control();
    const QString reset = QKeySequence(Qt::CTRL | Qt::Key_0).toString(QKeySequence::NativeText);
    return L(QStringLiteral("Lohista = vali vahemik · ") + alt + QStringLiteral(" (või ") + shift +
                 QStringLiteral(") + lohista või kahe sõrmega külgsuunas = nihuta · näpistus või ") + ctrl +
                 QStringLiteral(" + kerimine = suumi · G / H · topeltklõps või ") + reset +
                 QStringLiteral(" = Default"),
             QStringLiteral("Drag = select range · ") + alt + QStringLiteral(" (or ") + shift +
                 QStringLiteral(") + drag or two-finger sideways = pan · pinch or ") + ctrl +
                 QStringLiteral(" + scroll = zoom · G / H · double-click or ") + reset +
                 QStringLiteral(" = Default"));
}

void CoordSpectrumPanel::setInputs(const Inputs& inputs)
{
    // Equal inputs return early, so callers may pass the same state repeatedly without causing a
    // redraw.
    if (inputs == m_inputs)
        return;
    m_inputs = inputs;
    sync();
}

void CoordSpectrumPanel::setPanelHeight(double points)
{
    // Kept in unscaled points, so that the scale callback can work out the pixel height again
    // through applyHeight().
    m_height = points;
    applyHeight();
}

void CoordSpectrumPanel::applyHeight()
{
    setMinimumHeight(UIScale::px(this, m_height));
}

bool CoordSpectrumPanel::isShown(const QString& key)
{
    // A key that was never stored counts as shown, so layers start visible, including those of a
    // newly registered family.
    return !UserDefaults::standard().contains(key) || UserDefaults::standard().boolValue(key);
}

QList<CoordSpectrumPanel::LayerTick> CoordSpectrumPanel::familyTicks()
{
    QList<LayerTick> out;
    const FamilyRegistry& families = FamilyRegistry::shared();
    for (const OtherSystemKind kind : families.spectrumKinds()) {
        // Used without a null check: each kind the registry lists for the spectrum must have a
        // descriptor.
        const FamilyDescriptor* rules = families.descriptor(kind);
        // The raw kind serves twice: in the setting's key and, on its own, as the value that
        // shownCarriers() compares with a carrier's kind.
        out.append({QStringLiteral("coord.show.") + kind.rawValue(), kind.rawValue(), rules->chipName(),
                    rules->carrierColor()});
    }
    return out;
}

QList<ScanPoint> CoordSpectrumPanel::shownPoints() const
{
    if (!isShown(QString::fromLatin1(kScanKey)))
        return {};
    // Without live points the stored ones go out as they are, neither thinned nor sorted here.
    if (!m_inputs.live || m_inputs.live->points.isEmpty())
        return m_inputs.points;
    // Live points come first. The stable sort below keeps that order, so where both have the same
    // frequency the live one precedes the stored one.
    QList<ScanPoint> all = m_inputs.live->points + m_inputs.points;
    // Thinned before sorting, so the sort has only the reduced list to handle.
    all = CoordSpectrumView::downsample(all, kChartPoints);
    std::stable_sort(all.begin(), all.end(),
                     [](const ScanPoint& a, const ScanPoint& b) { return a.kHz < b.kHz; });
    return all;
}

QList<ScanPoint> CoordSpectrumPanel::overviewPoints() const
{
    // The scan tick is not asked here: the strip keeps its trace for orientation even when the
    // chart hides the scan.
    QList<ScanPoint> all = m_inputs.points;
    if (m_inputs.live && !m_inputs.live->points.isEmpty()) {
        all = m_inputs.live->points + m_inputs.points;
        std::stable_sort(all.begin(), all.end(),
                         [](const ScanPoint& a, const ScanPoint& b) { return a.kHz < b.kHz; });
    }
    return CoordSpectrumView::downsample(all, kOverviewPoints);
}

QList<CoordCarrierMark> CoordSpectrumPanel::shownCarriers() const
{
    // Collects the kinds that are ticked off, so a carrier whose kind has no tick can never be in
    // the set and passes.
    QSet<QString> hidden;
    for (const LayerTick& tick : familyTicks()) {
        if (!isShown(tick.key))
            hidden.insert(tick.kind);
    }
    QList<CoordCarrierMark> out;
    for (const CoordCarrierMark& carrier : m_inputs.carriers) {
        if (!hidden.contains(carrier.kind))
            out << carrier;
    }
    return out;
}

CoordSpectrumInput CoordSpectrumPanel::chartInput() const
{
    const std::optional<KHzRange> liveRange = m_inputs.live ? m_inputs.live->range : std::nullopt;
    CoordSpectrumInput in;
    in.points = shownPoints();
    in.thresholdDBm = m_inputs.thresholdDBm;
    // A layer that is ticked off keeps the list empty, as it was default constructed.
    if (isShown(QString::fromLatin1(kExclusionsKey)))
        in.exclusions = m_inputs.exclusions;
    in.carriers = shownCarriers();
    if (isShown(QString::fromLatin1(kProductsKey)))
        in.products = m_inputs.products;
    // Read from the zoom, whose bounds must be current; sync() sets them before it calls this
    // method.
    in.range = m_zoom.shown();
    in.scanRange = liveRange;
    in.sweepKHz = m_inputs.live ? m_inputs.live->position : std::nullopt;
    // The usable bands and avoided channels have no tick and go through unfiltered.
    in.usable = m_inputs.usable;
    in.avoidTV = m_inputs.avoidTV;
    return in;
}

void CoordSpectrumPanel::sync()
{
    // A live scan with a range of its own replaces the full range as the zoom's limits: with
    // 470–698 MHz in full and a live range of 500–520 MHz, the chart is bounded by 500–520 MHz.
    // This must come before chartInput(), which reads the shown window.
    m_zoom.bounds = m_inputs.live && m_inputs.live->range ? *m_inputs.live->range : m_inputs.fullRange;
    m_zoom.chartWidth = m_chart->width();
    m_chart->setInput(chartInput());
    m_zoomButtons->setCanZoom(m_zoom.zoom().has_value(), true);
    m_back->setEnabled(!m_zoom.history().isEmpty());
    // An empty zoom means the whole range is shown, so there is nothing to go back from.
    m_default->setEnabled(m_zoom.zoom().has_value());
    m_overview->update();
}

void CoordSpectrumPanel::setHover(std::optional<double> x)
{
    // Keeps the position as the centre for key, wheel and pinch zooming, and enters or removes
    // this chart in the shared set of hovered charts.
    m_hoverX = x;
    if (x)
        ChartInputGate::hovering().insert(QStringLiteral("coordination"));
    else
        ChartInputGate::hovering().remove(QStringLiteral("coordination"));
}

void CoordSpectrumPanel::endDrag()
{
    // Selects a window only after a rubber band. A plain click never passes the drag threshold, so
    // both ends are empty and the zoom stays as it was.
    if (!m_panStart && m_dragFrom && m_dragTo)
        m_zoom.select(*m_dragFrom, *m_dragTo);
    // The whole drag state is cleared after a pan as well; a leftover value would make the next
    // move continue the old drag.
    m_dragFrom.reset();
    m_dragTo.reset();
    m_panStart.reset();
    m_pressX.reset();
    m_selection->hide();
    sync();
}

bool CoordSpectrumPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_chart)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Resize:
        // Set before plotWidth() is read on the next line, so the key zoomer gets the width that
        // belongs to the new size.
        m_zoom.chartWidth = m_chart->width();
        m_keys->zoomer().chartWidth = m_zoom.plotWidth();
        return false;
    // An Enter marks the chart as hovered at once; 0 stands in for the position until the first
    // move supplies it.
    case QEvent::Enter: setHover(m_hoverX.value_or(0)); return false;
    case QEvent::Leave: setHover(std::nullopt); return false;
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton)
            return false;
        // The press only records where and how the drag began. Whether it becomes a band or a pan
        // is decided in MouseMove, once the pointer has travelled far enough.
        m_pressX = mouse->position().x();
        m_pressModifiers = mouse->modifiers();
        return true;
    }
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const double x = mouse->position().x();
        setHover(x);
        // Hovering without a pressed left button only updates the position and leaves the move to
        // the chart.
        if (!m_pressX)
            return false;
        if (!m_dragFrom && !m_panStart) {
            // Small jitters during a click must not start a drag. The threshold follows the scale:
            // 4 pixels at factor 1, 6 at factor 1.5.
            if (std::abs(x - *m_pressX) < 4 * UIScale::factorFor(this))
                return true;
            // Alt-drag pans; Shift-drag too, as some desktops keep Alt-drag for moving windows.
            if ((mouse->modifiers() | m_pressModifiers) & (Qt::AltModifier | Qt::ShiftModifier)) {
                // Remembers the window at the start of the pan and pushes history once, so one
                // step back undoes the whole drag. The modifiers from the press count too, so the
                // key may be let go before the threshold is reached.
                m_panStart = m_zoom.shown();
                m_zoom.pushHistory();
            } else {
                // Starts at the press and not where the threshold was passed, so the first pixels
                // of the drag belong to the selection.
                m_dragFrom = *m_pressX;
            }
        }
        if (m_panStart) {
            // Shifts the starting window by the whole distance from the press. Moves from 100 to
            // 130 and then 150 pan that window by 30 and then 50 pixels, so no rounding errors add
            // up.
            m_zoom.pan(*m_panStart, x - *m_pressX);
            sync();
        } else {
            m_dragTo = x;
            // The smaller end is the left edge, so a drag to the left works too: from 200 to 150
            // gives a band at 150, 50 pixels wide.
            const double from = std::min(*m_dragFrom, x);
            m_selection->setGeometry(QRectF(from, 0, std::abs(x - *m_dragFrom), m_chart->height()).toRect());
            m_selection->show();
        }
        return true;
    }
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton)
            return false;
        endDrag();
        return true;
    case QEvent::MouseButtonDblClick:
        // Qt sends this event in place of the second press, so m_pressX stays empty and the
        // release that follows selects nothing.
        m_zoom.reset();
        sync();
        return true;
    case QEvent::Wheel:
    case QEvent::NativeGesture:
        // An ignored gesture returns false, so the event can go on to the scrolling page; only a
        // changed zoom needs a redraw.
        switch (m_gestures.handle(event, m_zoom, m_hoverX)) {
        case CoordZoomGestures::Outcome::ignored: return false;
        case CoordZoomGestures::Outcome::taken: return true;
        case CoordZoomGestures::Outcome::changed: sync(); return true;
        }
        return true;
    default: return false;
    }
}

void CoordSpectrumPanel::showEvent(QShowEvent* event)
{
    // The key monitor is installed only while the panel is visible, so its keys do not act on a
    // hidden chart.
    m_keys->install();
    QWidget::showEvent(event);
    // Takes the chart's current width into the zoom after the time spent hidden.
    sync();
}

void CoordSpectrumPanel::hideEvent(QHideEvent* event)
{
    m_keys->uninstall();
    // Clears the hover state here too, without relying on a Leave event when the panel disappears
    // under the pointer.
    ChartInputGate::hovering().remove(QStringLiteral("coordination"));
    m_hoverX.reset();
    QWidget::hideEvent(event);
}

CoordZoomGestures::Outcome CoordZoomGestures::handle(QEvent* event, CoordZoom& zoom,
                                                     std::optional<double> hoverX)
{
    switch (event->type()) {
    case QEvent::Wheel: {
        auto* wheel = static_cast<QWheelEvent*>(event);
        const bool precise = !wheel->pixelDelta().isNull();
        // A touchpad reports pixels, which are used as they are. A wheel reports angle units of
        // 120 per usual notch, so one notch becomes 1.0; the precise flag tells the zoom which of
        // the two it gets.
        const QPointF delta = precise ? QPointF(wheel->pixelDelta()) : QPointF(wheel->angleDelta()) / 120.0;
        // Qt reports the Command key as ControlModifier on macOS, so one test serves all
        // platforms.
        const bool command = wheel->modifiers() & Qt::ControlModifier;
        if (!zoom.wheel(delta.x(), delta.y(), precise, command, hoverX))
            return Outcome::ignored; // the page scrolls
        return Outcome::changed;
    }
    case QEvent::NativeGesture: {
        auto* gesture = static_cast<QNativeGestureEvent*>(event);
        switch (gesture->gestureType()) {
        // Only the scale is reset here. The window is captured at the first zoom step, so a
        // gesture that never zooms leaves no history entry.
        case Qt::BeginNativeGesture: m_pinchScale = 1; return Outcome::taken;
        case Qt::ZoomNativeGesture:
            if (!m_pinchStart) {
                m_pinchStart = zoom.shown();
                zoom.pushHistory();
            }
            // Qt delivers each pinch step as an increment, so the steps are summed. The floor of
            // 0.01 keeps the division below away from zero and negative scales.
            m_pinchScale = std::max(0.01, m_pinchScale + gesture->value());
            // Scales from the window at the pinch's start, not from the last one shown. Two steps
            // of 0.25 make the scale 1.5, and a 60 MHz window becomes 60 / 1.5 = 40 MHz wide.
            zoom.setZoom(zoom.scaled(*m_pinchStart, 1.0 / m_pinchScale,
                                     zoom.pinchAroundMiddle ? std::nullopt : hoverX));
            return Outcome::changed;
        case Qt::EndNativeGesture:
            // Emptied so that the next pinch captures its own starting window and pushes its own
            // history entry.
            m_pinchStart.reset();
            m_pinchScale = 1;
            return Outcome::taken;
        default: return Outcome::ignored;
        }
    }
    default: return Outcome::ignored;
    }
}
