/*
 * Drives one zoom state from buttons, scroll bar, keys, wheel, pinches and mouse drags, and
 * redraws the chart from it. A handler changes *m_zoom and then calls rebuild(), which updates the
 * bar, asks the builder for the visible range's input and places the hover again. Mouse input
 * arrives through an event filter on the chart: press, move and release share the press, drag and
 * pan fields, and endDrag() applies and clears them. The zoom works in chart pixels too, so its
 * width and plot margins have to follow the chart's size and the UI scale.
 */
#include "ui/frequency/scans/ZoomableSpectrum.h"

#include "foundation/kit/ChartKeyZoomer.h"
#include "foundation/kit/KeyNames.h"
#include "foundation/settings/AppLanguage.h"
#include "ui/frequency/scans/ScanScrollBar.h"
#include "ui/kit/charts/ChartZoomKit.h"
#include "ui/kit/glyphs/SymbolGlyph.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/KitText.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/shell/ShellTip.h"

#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <cmath>

namespace {

// Cuts to whole kHz toward zero: 470.1257 MHz becomes 470125 kHz.
KHzRange spectrumKHz(const MHzRange& range)
{
    return {static_cast<qint64>(std::trunc(range.lowMHz * 1000.0)),
            static_cast<qint64>(std::trunc(range.highMHz * 1000.0))};
}

QToolButton* spectrumArrow(QWidget* parent)
{
    auto* b = new QToolButton(parent);
    b->setAutoRaise(false);
    return b;
}

} // namespace

// ---- selection -------------------------------------------------------------------------------------------

ScanSelectionOverlay::ScanSelectionOverlay(ScanChart* chart)
    : QWidget(chart)
    , m_chart(chart)
{
    // The overlay covers the whole chart as its child, so without this it would take the mouse
    // events that eventFilter() needs from the chart.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Leaves the area unfilled, so the chart shows through around the band.
    setAttribute(Qt::WA_NoSystemBackground);
}

void ScanSelectionOverlay::set(std::optional<std::pair<double, double>> xs, bool selectMode)
{
    // A drag held beyond the plot edge is clamped to the same pair on each move; those moves cost
    // no repaint.
    if (xs == m_xs && selectMode == m_selectMode)
        return;
    m_xs = xs;
    m_selectMode = selectMode;
    update();
}

QString ScanSelectionOverlay::label(double mhz)
{
    // asprintf writes a decimal point whatever the system locale, so one replace is enough:
    // 470.125 gives "470,125 MHz" in Estonian.
    QString s = QString::asprintf("%.3f", mhz);
    if (AppLanguage::current() == AppLanguage::et)
        s.replace(QLatin1Char('.'), QLatin1Char(','));
    return s + QStringLiteral(" MHz");
}

QString ScanSelectionOverlay::lowLabel() const
{
    // The pair holds the drag's start and end, not left and right: dragging leftwards from 300 to
    // 200 still takes the low label from 200.
    return m_xs ? label(m_chart->mhzAt(std::min(m_xs->first, m_xs->second))) : QString();
}

QString ScanSelectionOverlay::highLabel() const
{
    return m_xs ? label(m_chart->mhzAt(std::max(m_xs->first, m_xs->second))) : QString();
}

void ScanSelectionOverlay::paintEvent(QPaintEvent*)
{
    if (!m_xs)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, true);
    const double s = UIScale::factorFor(this);
    const QRectF plot = m_chart->plot();
    const double x1 = std::min(m_xs->first, m_xs->second);
    const double x2 = std::max(m_xs->first, m_xs->second);
    const QColor colour = m_selectMode ? KitColors::orange() : palette().color(QPalette::Highlight);
    // At least one scaled pixel wide, so a drag brought back to its start still shows a line.
    const QRectF band(x1, plot.top(), std::max(1.0 * s, x2 - x1), plot.height());
    p.fillRect(band, KitColors::withAlpha(colour, 0.18));
    p.setPen(QPen(KitColors::withAlpha(colour, 0.8), 1 * s));
    p.drawRect(band);
    p.setFont(ScanChart::readoutFont(this));
    const QFontMetricsF fm(p.font());
    // Centres a box on the given point, sized to the text plus padding. It sets pen and brush
    // itself, as the calls share the painter with the band.
    const auto tag = [&](double x, double y, const QString& text) {
        const QSizeF size(fm.horizontalAdvance(text) + 8 * s, fm.height() + 2 * s);
        const QRectF box(x - size.width() / 2, y - size.height() / 2, size.width(), size.height());
        p.setPen(Qt::NoPen);
        p.setBrush(KitColors::withAlpha(palette().color(QPalette::ToolTipBase), 0.95));
        p.drawRoundedRect(box, 4 * s, 4 * s);
        p.setPen(palette().color(QPalette::ToolTipText));
        p.drawText(box, Qt::AlignCenter, text);
    };
    // The two labels sit 20 scaled pixels apart in height, so on a narrow band they stand one
    // below the other and not on the same spot.
    tag(x1, plot.top() + 12 * s, lowLabel());
    tag(x2, plot.top() + 32 * s, highLabel());
}

// ---- container -----------------------------------------------------------------------------------------

ZoomableSpectrum::ZoomableSpectrum(QString gateId, QWidget* parent)
    : ZoomableSpectrum(std::move(gateId), nullptr, parent)
{
}

ZoomableSpectrum::ZoomableSpectrum(QString gateId, SpectrumZoom& zoom, QWidget* parent)
    : ZoomableSpectrum(std::move(gateId), &zoom, parent)
{
}

// Both public constructors end here; a null zoom selects the member m_ownZoom. A zoom passed in is
// held by pointer and used by the handlers, so it has to outlive this widget.
ZoomableSpectrum::ZoomableSpectrum(QString gateId, SpectrumZoom* zoom, QWidget* parent)
    : QWidget(parent)
    , m_gateId(std::move(gateId))
    , m_zoom(zoom ? zoom : &m_ownZoom)
{
    // Sets up the widget's own zoom only; one passed in keeps the history settings its owner gave
    // it.
    m_ownZoom.historyDepth = kHistoryDepth;
    m_ownZoom.collapseRepeats = true;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    auto* bar = new QHBoxLayout;
    m_zoomButtons = new ChartZoomButtons(this);
    // Fixed help, which syncBar() replaces as soon as setTips() has supplied a function.
    m_zoomButtons->setTips(L("Vähenda 2× (klahv G)", "Zoom out 2× (key G)"),
                           L("Suurenda 2× (klahv H; graafikul ka lohistades vahemikku valides)",
                             "Zoom in 2× (key H; or drag a range on the chart)"));
    connect(m_zoomButtons, &ChartZoomButtons::zoomIn, this, [this] {
        m_zoom->zoomBy(0.5);
        rebuild();
    });
    connect(m_zoomButtons, &ChartZoomButtons::zoomOut, this, [this] {
        m_zoom->zoomBy(2);
        rebuild();
    });
    bar->addWidget(m_zoomButtons);
    m_lower = spectrumArrow(this);
    ShellTip::set(m_lower, L("Nihuta madalamate sageduste poole", "Move to lower frequencies"));
    connect(m_lower, &QToolButton::clicked, this, [this] {
        m_zoom->panBy(-0.25);
        rebuild();
    });
    m_higher = spectrumArrow(this);
    ShellTip::set(m_higher, L("Nihuta kõrgemate sageduste poole", "Move to higher frequencies"));
    connect(m_higher, &QToolButton::clicked, this, [this] {
        m_zoom->panBy(0.25);
        rebuild();
    });
    m_back = new QToolButton(this);
    m_back->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_back->setText(L("Tagasi", "Back"));
    ShellTip::set(m_back, L("Eelmine suumi vaade", "Previous zoom view"));
    connect(m_back, &QToolButton::clicked, this, [this] {
        m_zoom->back();
        rebuild();
    });
    m_default = new QPushButton(QStringLiteral("Default"), this);
    const QString reset = QKeySequence(Qt::CTRL | Qt::Key_0).toString(QKeySequence::NativeText);
    ShellTip::set(m_default,
                  L(QStringLiteral("Kogu vahemik (ka topeltklõps graafikul või ") + reset + u')',
                    QStringLiteral("Full range (also double-click on the chart or ") + reset + u')'));
    connect(m_default, &QPushButton::clicked, this, [this] {
        m_zoom->reset();
        rebuild();
    });
    for (QWidget* w : {static_cast<QWidget*>(m_lower), static_cast<QWidget*>(m_higher),
                       static_cast<QWidget*>(m_back), static_cast<QWidget*>(m_default)})
        bar->addWidget(w);
    m_rangeText = new QLabel(this);
    m_rangeText->setTextFormat(Qt::PlainText);
    m_rangeText->setForegroundRole(QPalette::PlaceholderText);
    // On a narrow page it takes two lines rather than widening it; it takes
    // the row's spare width first, or it would wrap with room beside it.
    m_rangeText->setWordWrap(true);
    bar->addWidget(m_rangeText, 1);
    layout->addLayout(bar);

    m_chart = new ScanChart(this);
    layout->addWidget(m_chart, 1);
    // Chart events pass through eventFilter() first; returning true there keeps them from the
    // chart.
    m_chart->installEventFilter(this);
    m_chart->setAttribute(Qt::WA_AcceptTouchEvents);
    const QString alt = KeyNames::alt();
    const QString ctrl = KeyNames::control();
    ShellTip::set(m_chart,
                  L(QStringLiteral("Lohista = suumi vahemikku · ") + alt +
                        QStringLiteral(" + lohista või keskmise nupuga lohistamine = nihuta · ") + ctrl +
                        QStringLiteral(" + kerimine või näpistus = suumi · G / H · topeltklõps = kõik"),
                    QStringLiteral("Drag = zoom into a range · ") + alt +
                        QStringLiteral(" + drag or middle-button drag = pan · ") + ctrl +
                        QStringLiteral(" + scroll or pinch = zoom · G / H · double-click = all")));
    m_selection = new ScanSelectionOverlay(m_chart);

    m_scroll = new ScanScrollBar(this);
    m_scroll->setOnMove([this](double lowMHz) {
        // Converting a double outside the integer's range is undefined, so the value is clamped
        // first: 1e12 MHz times 1000 is 1e15 kHz, which still fits a qint64.
        m_zoom->moveLowerTo(static_cast<qint64>(std::trunc(std::clamp(lowMHz, -1e12, 1e12) * 1000.0)));
        rebuild();
    });
    layout->addWidget(m_scroll);

    m_keys = new ChartKeyZoomMonitor(m_chart);
    ChartKeyZoomer& keys = m_keys->zoomer();
    keys.onBegin = [this] { m_zoom->pushHistory(); };
    // The zoom is anchored at the last pointer position, which is empty once the pointer has left
    // the chart. The chart is built again only if zoomAround() reports true.
    keys.onZoom = [this](double factor) {
        if (m_zoom->zoomAround(factor, m_hoverX))
            rebuild();
    };
    // Rebuilds in either case, but passes on reset()'s answer so the key zoomer learns whether the
    // key was used.
    keys.onReset = [this] {
        const bool handled = m_zoom->reset();
        rebuild();
        return handled;
    };
    UIScale::track(this, [this, layout, bar] {
        const double s = UIScale::factorFor(this);
        layout->setSpacing(UIScale::px(this, 6));
        bar->setSpacing(UIScale::px(this, 6));
        // These margins must equal the ones the chart draws with, or pixels and frequencies drift
        // apart. The key zoomer's width is read after they are set.
        m_zoom->plotLeft = ScanChart::kLeft * s;
        m_zoom->plotRight = ScanChart::kRight * s;
        m_keys->zoomer().chartWidth = m_zoom->plotWidth();
        drawArrows();
        m_rangeText->setFont(KitText::steadyDigits(UIScale::textFont(this, 12.0 / 13.0)));
    });
    // The icons are drawn in a fixed colour taken from the palette, so a change of look needs new
    // ones.
    KitLook::followPalette(this, [this] { drawArrows(); });
    // No builder is set yet, so only the bar can be brought up to date here.
    syncBar();
}

void ZoomableSpectrum::drawArrows()
{
    // In the text colour of the look in force, at the size of the scale in force.
    const QColor text = palette().color(QPalette::WindowText);
    const int icon = UIScale::px(this, 14);
    m_lower->setIcon(SymbolGlyph::icon(QStringLiteral("chevron.left"), text, icon, devicePixelRatioF()));
    m_higher->setIcon(SymbolGlyph::icon(QStringLiteral("chevron.right"), text, icon, devicePixelRatioF()));
    m_back->setIcon(
        SymbolGlyph::icon(QStringLiteral("arrow.uturn.backward"), text, icon, devicePixelRatioF()));
}

ZoomableSpectrum::~ZoomableSpectrum()
{
    // The hovering set outlives the widget, so an id left behind would go on claiming the pointer
    // for a chart that no longer exists.
    ChartInputGate::hovering().remove(m_gateId);
}

void ZoomableSpectrum::setFullRange(const MHzRange& range)
{
    const KHzRange bounds = spectrumKHz(range);
    // Callers may pass the same range again without losing the user's zoom. The comparison is in
    // whole kHz, so 470.0001 and 470.0004 MHz count as equal.
    if (bounds == m_zoom->bounds)
        return;
    m_zoom->resetTo(bounds);
    rebuild();
}

void ZoomableSpectrum::setMarkers(const QList<double>& mhz)
{
    m_markers = mhz;
    // Markers appear on the scroll bar alone, so the chart need not be built again.
    syncBar();
}

void ZoomableSpectrum::setBuilder(Builder builder)
{
    m_builder = std::move(builder);
    rebuild();
}

MHzRange ZoomableSpectrum::visible() const
{
    const KHzRange shown = m_zoom->shown();
    return {double(shown.lowKHz) / 1000.0, double(shown.highKHz) / 1000.0};
}

QString ZoomableSpectrum::viewText() const
{
    return SpectrumZoom::rangeText(m_zoom->shown());
}

void ZoomableSpectrum::syncBar()
{
    // An empty zoom means the whole range is shown; zooming out, Default and the scroll bar have
    // no use then.
    const bool zoomed = m_zoom->zoom().has_value();
    m_zoomButtons->setCanZoom(zoomed, m_zoom->canZoomIn());
    m_lower->setEnabled(m_zoom->canPanLower());
    m_higher->setEnabled(m_zoom->canPanHigher());
    m_back->setEnabled(!m_zoom->history().isEmpty());
    m_default->setEnabled(zoomed);
    // Asked again at each sync because the texts depend on the zoom's current state.
    if (m_tips) {
        const SpectrumZoomTips tips = m_tips(*m_zoom);
        m_zoomButtons->setTips(tips.out, tips.in);
        ShellTip::set(m_lower, tips.lower);
        ShellTip::set(m_higher, tips.higher);
        ShellTip::set(m_back, tips.back);
        ShellTip::set(m_default, tips.whole);
    }
    m_rangeText->setText(viewText());
    const KHzRange b = m_zoom->bounds;
    m_scroll->setRanges({double(b.lowKHz) / 1000.0, double(b.highKHz) / 1000.0}, visible(), m_markers);
    // Hiding the bar hands its height to the chart, which then gets a Resize event.
    m_scroll->setVisible(zoomed);
}

void ZoomableSpectrum::rebuild()
{
    // Refreshes the width before anything is read from the zoom, as a zoom kept by an owner may
    // carry another value.
    m_zoom->chartWidth = m_chart->width();
    syncBar();
    // Without a builder the bar is still correct; the chart keeps the input it has.
    if (!m_builder)
        return;
    const MHzRange r = visible();
    m_chart->setInput(m_builder(r.lowMHz, r.highMHz));
    // The same pixel now stands for another frequency, so the read-out has to be worked out again.
    if (m_hoverX)
        hoverAt(m_hoverX);
}

void ZoomableSpectrum::setGate(bool on)
{
    if (on)
        ChartInputGate::hovering().insert(m_gateId);
    else
        ChartInputGate::hovering().remove(m_gateId);
}

void ZoomableSpectrum::setTips(std::function<SpectrumZoomTips(const SpectrumZoom&)> tips)
{
    m_tips = std::move(tips);
    syncBar();
}

void ZoomableSpectrum::hoverAt(QPointF at)
{
    // The overload below reads the height from m_hoverY, so it is stored first.
    m_hoverY = at.y();
    hoverAt(std::optional<double>(at.x()));
}

void ZoomableSpectrum::hoverAt(std::optional<double> x)
{
    // Stored even where no read-out appears, since key, wheel and pinch zooming take it as their
    // anchor.
    m_hoverX = x;
    const QRectF plot = m_chart->plot();
    if (!x || !m_info || *x < plot.left() || *x > plot.right() || m_selection->active()) {
        m_chart->setHover(std::nullopt, {});
        return;
    }
    const MHzRange r = visible();
    // Four scaled pixels expressed in MHz: 230 MHz over a 920-pixel plot at scale 1 gives 1 MHz.
    // The lower bound of 1 avoids dividing by zero on a plot without width.
    const double tolerance =
        (r.highMHz - r.lowMHz) / std::max(1.0, plot.width()) * 4.0 * UIScale::factorFor(this);
    m_chart->setHover(QPointF(*x, m_hoverY), m_info(m_chart->mhzAt(*x), tolerance));
    // The ToolTip case in eventFilter() stops new tips; this removes one that was already open
    // when the read-out appeared.
    if (!m_chart->hoverText().isEmpty() && QToolTip::isVisible())
        QToolTip::hideText();
}

void ZoomableSpectrum::endDrag()
{
    const double s = UIScale::factorFor(this);
    // A pan has moved the view during the drag and needs nothing more here. A plain click has no
    // drag ends and only clears the press.
    if (!m_panStart && m_dragFrom && m_dragTo) {
        const double x1 = std::min(*m_dragFrom, *m_dragTo);
        const double x2 = std::max(*m_dragFrom, *m_dragTo);
        const double lo = m_chart->mhzAt(x1);
        const double hi = m_chart->mhzAt(x2);
        // Selecting takes 3 scaled pixels, zooming 6 and the minimum span as well. With 2 MHz
        // across 920 pixels, a minimum of 200 kHz needs a drag of about 92 pixels; a shorter one
        // leaves the view as it was.
        if (m_selectMode) {
            if (x2 - x1 >= 3 * s && m_onSelect)
                m_onSelect(lo, hi);
        } else if (x2 - x1 >= 6 * s && hi - lo >= double(SpectrumZoom::kMinSpanKHz) / 1000.0) {
            // Stored before the new range is applied, so Back returns to the view the drag started
            // from.
            m_zoom->pushHistory();
            m_zoom->applyRange(spectrumKHz({lo, hi}));
        }
    }
    m_dragFrom.reset();
    m_dragTo.reset();
    m_panStart.reset();
    m_pressX.reset();
    m_pressButton = Qt::NoButton;
    // Must come before rebuild(): hoverAt() shows no read-out while the selection is active.
    m_selection->set(std::nullopt, m_selectMode);
    rebuild();
}

bool ZoomableSpectrum::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_chart)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Resize:
        // The zoom's width goes first, as the key zoomer's plot width is read from the zoom.
        // Returning false lets the chart handle its own resize.
        m_zoom->chartWidth = m_chart->width();
        m_keys->zoomer().chartWidth = m_zoom->plotWidth();
        m_selection->setGeometry(m_chart->rect());
        return false;
    case QEvent::Enter: setGate(true); return false;
    case QEvent::ToolTip:
        // Over the plot the read-out stands by the pointer: the gesture hint
        // shows only where there is none, never on top of it.
        if (!m_chart->hoverText().isEmpty()) {
            QToolTip::hideText();
            return true;
        }
        return false;
    case QEvent::Leave:
        setGate(false);
        hoverAt(std::nullopt);
        return false;
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton && mouse->button() != Qt::MiddleButton)
            return false;
        // Only notes the press; whether it becomes a selection, a pan or a click is decided by the
        // moves that follow.
        m_pressX = mouse->position().x();
        m_pressModifiers = mouse->modifiers();
        m_pressButton = mouse->button();
        return true;
    }
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const double x = mouse->position().x();
        m_hoverY = mouse->position().y();
        // Repeats what Enter does, so the id returns after hideEvent() has removed it even if no
        // new Enter comes.
        setGate(true);
        if (!m_pressX) {
            hoverAt(x);
            return false;
        }
        const double s = UIScale::factorFor(this);
        if (!m_dragFrom && !m_panStart) {
            // Keeps a shaky click from becoming a drag: at scale 1, a press at 100 does nothing at
            // 103 and starts at 104.
            if (std::abs(x - *m_pressX) < 4 * s)
                return true;
            // Alt-drag pans; Shift-drag and a middle-button drag too, as some
            // desktops keep Alt-drag for moving windows. Never in select mode.
            const bool pan = m_pressButton == Qt::MiddleButton || ((mouse->modifiers() | m_pressModifiers) &
                                                                   (Qt::AltModifier | Qt::ShiftModifier));
            if (!m_selectMode && pan) {
                // Set even when the whole range is shown: the drag then moves nothing, but it does
                // not turn into a zoom selection either.
                m_panStart = m_zoom->shown();
                if (m_zoom->zoom())
                    m_zoom->pushHistory();
            } else if (m_pressButton == Qt::LeftButton) {
                // Starts at the press point and not where the threshold was crossed, so the first
                // pixels belong to the selection.
                m_dragFrom = *m_pressX;
            } else {
                return true;
            }
        }
        if (m_panStart) {
            if (m_zoom->zoom()) {
                // Pans from the range at the start by the total distance, so rounding does not add
                // up from move to move.
                m_zoom->pan(*m_panStart, x - *m_pressX);
                rebuild();
            }
        } else {
            const QRectF plot = m_chart->plot();
            // A drag may begin or end in the margins, where there is no frequency; both ends are
            // held to the plot's edges.
            m_dragFrom = std::clamp(*m_dragFrom, plot.left(), plot.right());
            m_dragTo = std::clamp(x, plot.left(), plot.right());
            m_selection->set(std::pair{*m_dragFrom, *m_dragTo}, m_selectMode);
            m_chart->setHover(std::nullopt, {});
        }
        return true;
    }
    case QEvent::MouseButtonRelease: {
        const Qt::MouseButton button = static_cast<QMouseEvent*>(event)->button();
        // A right-button release during a left drag goes to the chart and the drag continues.
        if (button != m_pressButton)
            return false;
        endDrag();
        return true;
    }
    case QEvent::MouseButtonDblClick:
        // Qt sends the second press of a double-click as this event, not as a press. No drag
        // begins from it, and the release that follows matches no noted button and is passed on.
        m_zoom->showWhole();
        rebuild();
        return true;
    case QEvent::Wheel:
    case QEvent::NativeGesture:
        // An ignored event goes on to the chart, a taken one stops here without a redraw, and a
        // changed one redraws.
        switch (m_gestures.handle(event, *m_zoom, m_hoverX)) {
        case CoordZoomGestures::Outcome::ignored: return false;
        case CoordZoomGestures::Outcome::taken: return true;
        case CoordZoomGestures::Outcome::changed: rebuild(); return true;
        }
        return true;
    default: return false;
    }
}

void ZoomableSpectrum::showEvent(QShowEvent* event)
{
    // The key monitor is installed only while the widget is shown, so a hidden chart does not
    // react to G and H.
    m_keys->install();
    QWidget::showEvent(event);
    rebuild();
}

void ZoomableSpectrum::hideEvent(QHideEvent* event)
{
    m_keys->uninstall();
    // Hiding need not bring a Leave event, so the gate and the hover position are cleared here as
    // well.
    setGate(false);
    m_hoverX.reset();
    QWidget::hideEvent(event);
}
