/*
 * Draws the recorded levels of the chosen tracks as a scrollable chart with a toolbar and an
 * overview strip, and exports them as CSV or PNG. The viewport holds the time window, pause, zoom,
 * hover and selection; the input layer, toolbar and keys alter it and then call changed(), which
 * brings the controls, strip, timers and chart into line. Two timers advance the picture while the
 * view is visible and has tracks. A PNG export copies its data on the GUI thread, draws and
 * encodes on a worker, and returns through a future watcher to ask for a file name.
 */
#include "ui/metering/LevelHistoryView.h"

#include "devices/LevelHistoryExport.h"
#include "foundation/kit/ChartKeyZoomer.h"
#include "foundation/kit/ToastCenter.h"
#include "foundation/settings/AppAppearance.h"
#include "foundation/settings/AppLanguage.h"
#include "foundation/settings/AppSettings.h"
#include "platform/Clock.h"
#include "platform/OnWorker.h"
#include "platform/SafeSave.h"
#include "ui/kit/charts/ChartZoomKit.h"
#include "ui/kit/controls/FilePanel.h"
#include "ui/kit/glyphs/SymbolGlyph.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/metering/LevelHistoryInputView.h"
#include "ui/metering/LevelHistoryOverview.h"
#include "ui/shell/ShellTip.h"

#include <QBuffer>
#include <QButtonGroup>
#include <QFrame>
#include <QFutureWatcher>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QProgressBar>
#include <QProgressDialog>
#include <QScrollArea>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>
#include <cmath>
#include <memory>

namespace {

// Left edge of the plot in unscaled points, shared by the chart on screen, the overview strip and
// the exported picture so that they line up.
constexpr double kPlotLeft = LevelHistoryDrawing::kLabelWidth + LevelHistoryView::kGap;

QString levelHistoryTitle()
{
    return L("Tasemete ajalugu", "Level history");
}

QString levelHistoryLegend()
{
    return L("Hele = Peak, tume = RMS (dBFS) · punane = lõikumine · hall = ühendus katkes",
             "Light = Peak, dark = RMS (dBFS) · red = clipping · grey = connection lost");
}

} // namespace

/// The block backgrounds across the whole width, the label column and the
/// plot, all in points; the input layer lies over the plot.
class LevelHistoryView::ChartArea : public QWidget
{
public:
    // Built while the view is still assigning m_area, so the tracker's first run finds it null and
    // the view calls fitArea() once more afterwards. The view's layout and viewport are read at
    // each paint and not copied here.
    explicit ChartArea(LevelHistoryView* view)
        : QWidget(view)
        , m_view(view)
    {
        // The background picture covers every pixel a repaint shows.
        setAttribute(Qt::WA_OpaquePaintEvent);
        UIScale::track(this, [this] { m_view->fitArea(); });
    }
    [[nodiscard]] double scale() const
    {
        // Pixel positions are divided by this value, so a factor of zero or less falls back to 1.
        const double f = UIScale::factorFor(this);
        return f > 0 ? f : 1;
    }
    // Width left for the plot in points. An area narrower than the label column gives 0 instead of
    // a negative width, and paintEvent() then stops after the background.
    [[nodiscard]] double plotWidth() const { return std::max(0.0, width() / scale() - kPlotLeft); }
    void placeInput()
    {
        // Converts the plot's rectangle from points to whole pixels. The layer begins at the
        // plot's edge, so the x values it reports count from there, and the label column stays
        // free for the area's own tooltips.
        const double f = scale();
        m_view->m_input->setGeometry(QRectF(kPlotLeft * f, 0, plotWidth() * f, height()).toRect());
    }

protected:
    bool event(QEvent* event) override
    {
        if (event->type() != QEvent::ToolTip)
            return QWidget::event(event);
        // The clip count of a row label explains itself while tooltips are on.
        auto* help = static_cast<QHelpEvent*>(event);
        // Rows and columns are laid out in points, so the pointer is converted before it is
        // compared with them.
        const QPointF at = help->pos() / scale();
        const int n = AppSettings::tooltipsOn() ? clipsAt(at) : 0;
        // Moving off a count also takes down a tip that is still open. The event is marked as
        // ignored, yet true is returned because it has been dealt with here.
        if (n < 1) {
            QToolTip::hideText();
            event->ignore();
            return true;
        }
        QToolTip::showText(help->globalPos(),
                           L("Nähtavas vahemikus oli Peak ", "Peak was near 0 dBFS ") + QString::number(n) +
                               L(" korda 0 dBFS lähedal (lõikumine / ülekoormus)",
                                 " times in the visible span (clipping / overload)"),
                           this);
        return true;
    }
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        placeInput();
    }
    void paintEvent(QPaintEvent* event) override
    {
        QPainter p(this);
        const double f = scale();
        const LevelHistoryInk ink = LevelHistoryInk::of(palette(), font());
        const double h = m_view->m_layout.height;
        // Only the part in sight is drawn and kept: a chart of many tracks is
        // much taller than its scroll area.
        const QRect shown = event->rect() & rect();
        // Drawn before the painter is scaled, since the stored background is placed in widget
        // pixels.
        drawBackground(p, shown, f, ink);
        // The visible strip in points. QRect::bottom() is the last pixel inside, hence the added
        // 1: pixels 0 to 99 at scale 2 give 0 to 50 points, where 49.5 would cut the last pixel
        // off.
        const double shownTop = shown.top() / f;
        const double shownBottom = (shown.bottom() + 1) / f;
        // Told before drawing, so the row pictures kept between repaints are limited to the rows
        // in sight.
        m_pictures.setShown(shownTop, shownBottom);
        p.scale(f, f);
        const double w = plotWidth();
        if (w <= 0)
            return;
        p.translate(kPlotLeft, 0);
        // Keeps the curves from running into the label column on the left or past the plot on the
        // right.
        p.setClipRect(QRectF(0, 0, w, h));
        LevelHistoryDrawing::draw(
            p, QSizeF(w, h),
            m_view->m_viewport.frame(m_view->m_tracks, m_view->m_layout, w, shownTop, shownBottom), ink, {},
            &m_pictures);
    }

private:
    /// What the block backgrounds and the label column were drawn with.
    struct BackgroundKey
    {
        // Part of the key because the picture covers just this rectangle; scrolling or a partial
        // repaint with another rectangle draws a new one.
        QRect shown;
        double scale = 0;
        // Moving the window to a screen of another density needs new pixels even when the size in
        // points is the same.
        double dpr = 0;
        // Plain colour values instead of the palette, so palette changes that do not touch these
        // four colours keep the picture.
        QList<QRgb> colors;
        QFont font;
        // Stands for the layout as well, which is built from the same tracks whenever they change.
        QList<LevelHistoryTrack> tracks;
        // The counts printed in the labels. They change as the window moves over clipped passages,
        // and the background is then drawn again.
        QHash<QString, int> clips;
        bool operator==(const BackgroundKey&) const = default;
    };

    /// The window's ground with the blocks and labels laid over it, drawn
    /// again only when what they show changed. An opaque picture is copied,
    /// where a translucent one of a tall chart was blended over the ground at
    /// every repaint.
    void drawBackground(QPainter& p, const QRect& shown, double f, const LevelHistoryInk& ink)
    {
        // An empty rectangle would give an image of no size, which cannot be painted on.
        if (shown.isEmpty())
            return;
        // Taken together with the scale: one turns points into widget pixels, the other widget
        // pixels into screen pixels.
        const double dpr = devicePixelRatioF();
        const QBrush ground = palette().brush(QPalette::Window);
        BackgroundKey key{
            shown,
            f,
            dpr,
            {ink.primary.rgba(), ink.secondary.rgba(), ink.window.rgba(), ground.color().rgba()},
            ink.font,
            m_view->m_tracks,
            m_view->m_viewport.clipCounts(m_view->m_tracks)};
        if (!(key == m_backgroundKey) || m_background.isNull()) {
            // Rounded up so that a fractional density leaves no uncovered edge: 101 pixels at 1.5
            // need 151.5, so 152 are made.
            const QSize pixels(int(std::ceil(shown.width() * dpr)), int(std::ceil(shown.height() * dpr)));
            // The blocks' tints are laid on a clear layer first and that layer
            // on the ground, in the order the window composed them before.
            QImage layer(pixels, QImage::Format_ARGB32_Premultiplied);
            layer.setDevicePixelRatio(dpr);
            layer.fill(Qt::transparent);
            {
                // Painters here live in their own braces, because each must have ended before its
                // image is read by the next step.
                QPainter b(&layer);
                // Points are scaled first and then shifted, so the image's corner matches the
                // corner of the visible rectangle. Swapping the two calls would scale the offset
                // as well.
                b.translate(-shown.topLeft());
                b.scale(f, f);
                LevelHistoryDrawing::drawBlocks(b, QSizeF(width() / f, m_view->m_layout.height),
                                                m_view->m_layout, ink);
                LevelHistoryDrawing::drawLabels(b, m_view->m_layout, key.clips, ink);
            }
            // A format without transparency: painting it later replaces what lies below, as an
            // opaque widget requires.
            m_background = QImage(pixels, QImage::Format_RGB32);
            m_background.setDevicePixelRatio(dpr);
            {
                QPainter b(&m_background);
                b.translate(-shown.topLeft());
                b.fillRect(shown, ground);
                b.drawImage(QPointF(shown.topLeft()), layer);
            }
            // Stored last, because the labels above still read the counts from it. From here on
            // the key describes exactly what the image holds.
            m_backgroundKey = std::move(key);
        }
        p.drawImage(QPointF(shown.topLeft()), m_background);
    }

    // Clip count of the row label under a point given in points, or 0 outside the band where it
    // answers. Both ranges include their start and exclude their end, so a point on the border of
    // two adjoining rows belongs to the lower one. A track without an entry also gives 0.
    [[nodiscard]] int clipsAt(QPointF at) const
    {
        if (at.x() < 136 || at.x() >= LevelHistoryDrawing::kLabelWidth)
            return 0;
        for (const LevelHistoryLayout::RowInfo& row : m_view->m_layout.rows) {
            if (at.y() >= row.top && at.y() < row.top + LevelHistoryLayout::kRowHeight)
                return m_view->m_viewport.clipCounts(m_view->m_tracks).value(row.trackId);
        }
        return 0;
    }

    LevelHistoryView* m_view;
    QImage m_background;
    BackgroundKey m_backgroundKey;
    // Kept between repaints so that rows already drawn can be reused. Exports draw without it,
    // since they run on another thread and at another scale.
    LevelHistoryRowPictures m_pictures;
};

// The layout is built from the member, not from the parameter, which has been moved from by then;
// m_tracks must therefore stay declared before m_layout. The body creates the toolbar, chart,
// strip, keys and timers first, because the closing showTracks() call reaches nearly all of them
// through changed().
LevelHistoryView::LevelHistoryView(QList<LevelHistoryTrack> tracks, QWidget* parent)
    : QWidget(parent)
    , m_tracks(std::move(tracks))
    , m_layout(m_tracks)
    , m_viewport(LevelHistory::shared())
{
    setObjectName(QStringLiteral("levelHistoryView"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto* bar = new QWidget(this);
    buildToolbar(bar);
    column->addWidget(bar);

    {
        // The hint and the scroll area share the same place in the column; showTracks() makes one
        // of them visible and hides the other.
        m_hint = new QLabel(L("Vali vasakult seadmed, mille tasemete ajalugu näidata.",
                              "Choose the devices on the left whose level history to show."),
                            this);
        m_hint->setObjectName(QStringLiteral("levelHistoryHint"));
        m_hint->setAlignment(Qt::AlignCenter);
        m_hint->setWordWrap(true);
        KitLook::followSecondary(m_hint);
        column->addWidget(m_hint, 1);
    }
    {
        m_scroll = new QScrollArea(this);
        m_scroll->setFrameShape(QFrame::NoFrame);
        // The holder takes the width of the scroll area, so the plot follows the window's width
        // and scrolling is needed only for height.
        m_scroll->setWidgetResizable(true);
        m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        auto* holder = new QWidget(m_scroll);
        auto* inner = new QVBoxLayout(holder);
        inner->setContentsMargins(0, 0, 0, 0);
        m_area = new ChartArea(this);
        // Sets the height that the area's own tracker could not set while m_area was still null.
        fitArea();
        m_area->setParent(holder);
        inner->addWidget(m_area);
        // Takes up the spare height when there are few tracks, so the fixed-height chart stays at
        // the top.
        inner->addStretch(1);
        m_scroll->setWidget(holder);
        column->addWidget(m_scroll, 1);

        m_input = new LevelHistoryInputView(m_area);
        ShellTip::set(m_input,
                      L("Hele = Peak, tume = RMS (dBFS); punane serv = lõikumine; hall = ühendus katkes. "
                        "Lohista = suumi valitud vahemikku; pinch, Ctrl + kerimine või G / H = suum; "
                        "kerimine küljele = liigu ajas; topeltklõps või Ctrl+0 = algne skaala; "
                        "tühik = peata / jätka.",
                        "Light = Peak, dark = RMS (dBFS); red edge = clipping; grey = connection lost. "
                        "Drag = zoom into the selected span; pinch, Ctrl + scroll or G / H = zoom; "
                        "sideways scroll = move in time; double-click or Ctrl+0 = original scale; "
                        "Space = pause / resume."));
        // The viewport and the key zoomer each turn positions into time, so both must learn the
        // same width. m_keys is assigned further down, so the input layer must not report a width
        // before then.
        m_input->onWidth = [this](double w) {
            m_viewport.chartWidth = w;
            m_keys->zoomer().chartWidth = w;
        };
        // A pointer move affects the drawing alone, so it asks for a repaint and skips the work of
        // changed(). Leaving the plot passes no position and clears the hover line.
        m_input->onHover = [this](std::optional<QPointF> at) {
            m_viewport.setHoverX(at ? std::optional<double>(at->x()) : std::nullopt);
            redraw();
        };
        // Called while the drag goes on as well as at its end; the flag tells the viewport which
        // of the two it is.
        m_input->onSelect = [this](double x0, double x1, bool finished) {
            m_viewport.select(x0, x1, finished);
            changed();
        };
        m_input->onDoubleClick = [this] {
            m_viewport.restoreScale();
            changed();
        };
        m_input->onScrollX = [this](double dx, double w) {
            m_viewport.scrollX(dx, w);
            changed();
        };
        m_input->onMagnify = [this](double m, double x) {
            m_viewport.magnify(m, x);
            changed();
        };
        m_input->onCommandScroll = [this](double delta, bool precise, double x) {
            m_viewport.commandScroll(delta, precise, x);
            changed();
        };

        m_overview = new LevelHistoryOverview(LevelHistory::shared(), this);
        m_overview->setTracks(m_tracks);
        // A move on the strip goes through the same viewport as the chart, so changed() then sends
        // the resulting window back to the strip.
        m_overview->onMove = [this](double end) {
            m_viewport.moveEnd(end, true);
            changed();
        };
        auto* stripRow = new QHBoxLayout;
        stripRow->addWidget(m_overview, 1);
        column->addLayout(stripRow);
        // The left margin equals the label column and gap, which puts the strip exactly under the
        // plot, so a time lies below the part of the chart it belongs to.
        UIScale::track(this, [this, stripRow, inner] {
            stripRow->setContentsMargins(UIScale::px(this, kPlotLeft), 0, 0, 0);
            inner->setContentsMargins(0, 0, 0, UIScale::px(this, 8));
        });
    }

    m_keys = new ChartKeyZoomMonitor(m_area);
    configureKeys();
    m_plotTimer = Clock::shared().createTimer(this);
    connect(m_plotTimer, &ClockTimer::timeout, this, &LevelHistoryView::redraw);
    m_stripTimer = Clock::shared().createTimer(this);
    // The strip needs its own tick because the live window moves on without any input, and
    // changed() does not run then. A slower pace is enough for it than for the chart.
    connect(m_stripTimer, &ClockTimer::timeout, this, [this] {
        m_overview->setWindow(LevelHistoryViewport::now(), m_viewport.pausedEnd(), m_viewport.duration());
    });
    showTracks();
}

void LevelHistoryView::setTracks(QList<LevelHistoryTrack> tracks)
{
    // Callers may pass their list after every small change. An equal one returns here, before
    // layout, strip and toolbar are worked out again.
    if (tracks == m_tracks)
        return;
    m_tracks = std::move(tracks);
    // The layout must be renewed together with the tracks: heights, label positions and hit tests
    // all read it, and the background key relies on the two matching.
    m_layout = LevelHistoryLayout(m_tracks);
    showTracks();
}

// Brings the widgets into line with m_tracks, including the empty list, where the hint takes the
// place of chart and strip and changed() stops the timers.
void LevelHistoryView::showTracks()
{
    const bool empty = m_tracks.isEmpty();
    m_hint->setVisible(empty);
    m_scroll->setVisible(!empty);
    m_overview->setVisible(!empty);
    m_overview->setTracks(m_tracks);
    fitArea();
    changed();
}

void LevelHistoryView::fitArea()
{
    // The area's tracker first runs while the area is being made, before it is known here.
    if (m_area)
        m_area->setFixedHeight(UIScale::px(m_area, m_layout.height));
}

LevelHistoryView::~LevelHistoryView()
{
    // An export's drawing stops; its end reaches no one.
    if (m_export)
        m_export->cancel();
}

void LevelHistoryView::buildToolbar(QWidget* bar)
{
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    // The group is exclusive by default and uses the scale's integer value as the button id, so a
    // click gives the viewport its raw scale without a lookup.
    m_scales = new QButtonGroup(bar);
    auto* scales = new QWidget(bar);
    auto* scaleRow = new QHBoxLayout(scales);
    scaleRow->setContentsMargins(0, 0, 0, 0);
    scaleRow->setSpacing(0);
    for (const LevelHistoryScale scale : LevelHistoryScales::kAll) {
        auto* button = new QToolButton(scales);
        button->setText(LevelHistoryScales::label(scale));
        button->setCheckable(true);
        button->setObjectName(QStringLiteral("levelHistoryScale%1").arg(int(scale)));
        ShellTip::set(button,
                      L("Vaikimisi ajavahemik. Suumida saab ka: G / H klahv, pinch, Ctrl + kerimine, "
                        "lohistamine graafikul (kast); topeltklõps või Ctrl+0 taastab selle skaala.",
                        "Default time span. You can also zoom: G / H keys, pinch, Ctrl + scroll, dragging "
                        "on the chart (box); double-click or Ctrl+0 restores this scale."));
        m_scales->addButton(button, int(scale));
        scaleRow->addWidget(button);
    }
    connect(m_scales, &QButtonGroup::idClicked, this, [this](int id) {
        // Pressing the scale already chosen changes nothing, so a zoomed span stays as it is.
        // idClicked comes from clicks and not from setChecked(), so the update in changed() cannot
        // lead back here.
        if (id == m_viewport.scaleRaw())
            return;
        m_viewport.setScaleRaw(id);
        changed();
    });
    row->addWidget(scales);

    m_pause = new QToolButton(bar);
    m_pause->setObjectName(QStringLiteral("levelHistoryPause"));
    connect(m_pause, &QToolButton::clicked, this, [this] {
        m_viewport.togglePause();
        changed();
    });
    row->addWidget(m_pause);
    m_live = new QToolButton(bar);
    m_live->setObjectName(QStringLiteral("levelHistoryLive"));
    m_live->setText(QStringLiteral("Live"));
    m_live->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_live->setIcon(SymbolGlyph::icon(QStringLiteral("dot.radiowaves.left.and.right"), QPalette::ButtonText));
    connect(m_live, &QToolButton::clicked, this, [this] {
        m_viewport.goLive();
        changed();
    });
    row->addWidget(m_live);
    m_paused = new QLabel(bar);
    m_paused->setObjectName(QStringLiteral("levelHistoryPaused"));
    KitLook::setSignalColor(m_paused, KitColors::orange());
    UIScale::followText(m_paused, UIScale::kCallout, QFont::Bold);
    row->addWidget(m_paused);
    auto* divider = new QFrame(bar);
    divider->setFrameShape(QFrame::VLine);
    row->addWidget(divider);

    m_zoom = new ChartZoomButtons(bar);
    m_zoom->setTips(L("Suumi välja – pikem ajavahemik (klahv G, all hoides sujuvalt)",
                      "Zoom out – longer time span (key G, hold for smooth zoom)"),
                    L("Suumi sisse – lühem ajavahemik (klahv H, all hoides sujuvalt)",
                      "Zoom in – shorter time span (key H, hold for smooth zoom)"));
    connect(m_zoom, &ChartZoomButtons::zoomOut, this, [this] {
        // This factor and the one for zooming in are reciprocals: a span of 60 s becomes 90 s, and
        // 90 × 2/3 is 60 again, as long as no zoom limit is met in between.
        m_viewport.zoom(1.5);
        changed();
    });
    connect(m_zoom, &ChartZoomButtons::zoomIn, this, [this] {
        m_viewport.zoom(2.0 / 3.0);
        changed();
    });
    row->addWidget(m_zoom);
    m_span = new QLabel(bar);
    m_span->setObjectName(QStringLiteral("levelHistorySpan"));
    UIScale::followText(m_span, UIScale::kCallout);
    UIScale::track(m_span, [this] { m_span->setMinimumWidth(UIScale::px(m_span, 70)); });
    // inkSpan() writes an explicit colour into the label, which would go stale after a switch
    // between light and dark, so it runs again whenever the palette changes.
    KitLook::followPalette(m_span, [this] { inkSpan(); });
    row->addWidget(m_span);
    row->addStretch(1);

    m_csv = new QToolButton(bar);
    m_csv->setObjectName(QStringLiteral("levelHistoryCSV"));
    m_csv->setText(QStringLiteral("CSV"));
    ShellTip::set(m_csv,
                  L("Salvesta nähtava ajavahemiku tasemed CSV-failina (aeg, Peak ja RMS iga raja kohta)",
                    "Save the levels of the visible time span as a CSV file (time, Peak and RMS per track)"));
    connect(m_csv, &QToolButton::clicked, this, &LevelHistoryView::exportCSV);
    row->addWidget(m_csv);
    m_png = new QToolButton(bar);
    m_png->setObjectName(QStringLiteral("levelHistoryPNG"));
    m_png->setText(QStringLiteral("PNG"));
    ShellTip::set(m_png,
                  L("Salvesta praegune vaade pildina (PNG)", "Save the current view as an image (PNG)"));
    connect(m_png, &QToolButton::clicked, this, &LevelHistoryView::exportPNG);
    row->addWidget(m_png);
}

// Connects the keyboard to the viewport. It runs in the constructor and again at each show; the
// handlers are simply assigned, so repeating it does not stack them up.
void LevelHistoryView::configureKeys()
{
    ChartKeyZoomer& keys = m_keys->zoomer();
    keys.onZoom = [this](double factor) {
        // Keys zoom about the time under the pointer when it is over the plot, while the toolbar
        // buttons pass no position.
        m_viewport.zoom(factor, m_viewport.hoverX());
        changed();
    };
    keys.onBegin = nullptr;
    keys.onSpace = [this] {
        m_viewport.togglePause();
        changed();
        // Reports the key as handled, whether the press paused or resumed the view.
        return true;
    };
    keys.onReset = [this] {
        // The result is passed on, so the key counts as used only when there was something to
        // reset; otherwise nothing is refreshed either.
        const bool handled = m_viewport.reset();
        if (handled)
            changed();
        return handled;
    };
}

void LevelHistoryView::inkSpan()
{
    // The ink role alone: the rest follows the window's look.
    QPalette ink;
    // At the chosen scale the text takes the quieter secondary colour. When zoomed the palette
    // keeps no role of its own, so setting it below removes an earlier colour and the label
    // returns to the inherited text colour.
    if (!m_viewport.isZoomed())
        ink.setColor(QPalette::WindowText, KitLook::secondary(m_span));
    m_span->setPalette(ink);
}

// The common end of every change to the time window: rewrites the toolbar from the viewport, moves
// the strip's window, adapts the redraw pace and asks for a repaint. It reads the viewport without
// altering it, so it can be called at any time once the constructor has made the widgets.
void LevelHistoryView::changed()
{
    const bool live = m_viewport.isLive();
    m_pause->setIcon(SymbolGlyph::icon(live ? QStringLiteral("pause.fill") : QStringLiteral("play.fill"),
                                       QPalette::ButtonText));
    ShellTip::set(m_pause, live ? L("Peata vaade (tühik). Salvestamine jätkub taustal.",
                                    "Pause the view (Space). Recording continues in the background.")
                                : L("Jätka reaalajas (tühik)", "Resume live (Space)"));
    m_live->setEnabled(!live);
    ShellTip::set(m_live, live
                              ? L("Reaalajas: uued tasemed tulevad paremalt. Kerimine puuteplaadil "
                                  "vasakule/paremale peatab ja liigub ajas tagasi.",
                                  "Live: new levels enter from the right. Scrolling sideways on the trackpad "
                                  "pauses and moves back in time.")
                              : L("Tagasi reaalajas vaatesse", "Return to the live view"));
    m_paused->setVisible(!live);
    if (!live) {
        // Relies on the rule that a view which is not live has a paused end; it is dereferenced
        // without a further check.
        const QString at = LevelHistoryDrawing::timeText(*m_viewport.pausedEnd());
        m_paused->setText(L("Peatatud ", "Paused ") + at);
        ShellTip::set(m_paused, L("Vaade on peatatud (parem serv ", "The view is paused (right edge ") + at +
                                    L("). Salvestamine jätkub taustal; Live või tühik jätkab.",
                                      "). Recording continues in the background; Live or Space resumes."));
    }
    // The stored raw scale may match none of the buttons. Then the one still checked must be
    // released, so that the bar does not show a scale that is not in use.
    if (auto* button = m_scales->button(int(m_viewport.scaleRaw())))
        button->setChecked(true);
    else if (auto* fallback = m_scales->checkedButton()) {
        // An exclusive group does not let its checked button be unchecked, so the rule is lifted
        // for this one step and put back right after.
        m_scales->setExclusive(false);
        fallback->setChecked(false);
        m_scales->setExclusive(true);
    }
    m_zoom->setCanZoom(m_viewport.canZoomOut(), m_viewport.canZoomIn());
    m_span->setText(LevelHistoryTicks::spanText(m_viewport.duration()));
    inkSpan();
    ShellTip::set(m_span,
                  m_viewport.isZoomed()
                      ? L("Suumitud ajavahemik – topeltklõps graafikul või Ctrl+0 taastab valitud skaala (",
                          "Zoomed time span – double-click the chart or Ctrl+0 restores the selected "
                          "scale (") +
                            LevelHistoryScales::labelOfRaw(m_viewport.scaleRaw()) + QLatin1Char(')')
                      : L("Nähtav ajavahemik", "Visible time span"));
    // An export without tracks would have nothing to write; the export methods make the same check
    // themselves.
    m_csv->setEnabled(!m_tracks.isEmpty());
    m_png->setEnabled(!m_tracks.isEmpty());
    // Sent at once, so the strip follows a drag or scroll without waiting up to a second for its
    // timer.
    m_overview->setWindow(LevelHistoryViewport::now(), m_viewport.pausedEnd(), m_viewport.duration());
    // The interval depends on the visible span, so a zoom may need another pace, and an empty
    // track list stops both timers.
    restartRedraw();
    redraw();
}

void LevelHistoryView::redraw()
{
    // Only schedules a repaint; several calls before the next paint event are merged into one.
    m_area->update();
}

void LevelHistoryView::restartRedraw()
{
    // Nothing is to be kept moving in a hidden or empty view. Callers need not check this:
    // showEvent() and showTracks() call here again once it changes.
    if (!isVisible() || m_tracks.isEmpty()) {
        m_plotTimer->stop();
        m_stripTimer->stop();
        return;
    }
    // Seconds to whole milliseconds, rounded: an interval of 0.04 becomes 40.
    auto ms = qint64(std::lround(m_viewport.redrawInterval() * 1000));
    // An export draws on another thread, but a loaded machine makes each
    // live repaint beside it wait for a core several times: fewer of them
    // keep the window answering.
    if (m_exporting)
        ms = std::max(ms, kExportRedrawMs);
    // changed() runs for every step of a drag or scroll. Restarting the timer each time would push
    // its next tick ahead again and again, so a running timer with the right interval is left
    // alone.
    if (ms != m_plotIntervalMs || !m_plotTimer->isActive()) {
        m_plotIntervalMs = ms;
        m_plotTimer->start(ms);
    }
    if (!m_stripTimer->isActive())
        m_stripTimer->start(1000);
}

void LevelHistoryView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The handlers are put in place before the monitor starts to receive keys.
    configureKeys();
    m_keys->install();
    restartRedraw();
}

void LevelHistoryView::hideEvent(QHideEvent* event)
{
    // A hidden view must not go on taking G, H or Space from the page that is now in front.
    m_keys->uninstall();
    m_plotTimer->stop();
    m_stripTimer->stop();
    // Forgets the old pace, so the next show starts the timer afresh.
    m_plotIntervalMs = 0;
    QWidget::hideEvent(event);
}

// Builds the whole text before asking for a file, so the CSV holds the window as it was when the
// button was pressed, however long the panel stays open in a live view.
void LevelHistoryView::exportCSV()
{
    if (m_tracks.isEmpty())
        return;
    const double now = LevelHistoryViewport::now();
    const QString text = LevelHistoryExport::csv(LevelHistory::shared(), m_tracks, m_viewport.windowEnd(),
                                                 m_viewport.duration(), now);
    const QString proposed = LevelHistoryExport::csvFileName(Clock::shared().now());
    saveExport(
        [proposed] {
            return FilePanel{
                FilePanel::Kind::save,
                L("Salvesta tasemete ajalugu CSV-failina", "Save the level history as a CSV file"),
                {L("CSV-fail (*.csv)", "CSV file (*.csv)")},
                QStringLiteral("csv"),
                proposed};
        },
        text.toUtf8());
}

// Shared last step of both exports. The bytes are captured by value because the caller returns
// while the panel is still open; QByteArray shares its data, so this does not duplicate a large
// picture.
void LevelHistoryView::saveExport(std::function<FilePanel()> panel, QByteArray bytes)
{
    // Asked without waiting; the file is written as the panel closes, and
    // nothing is with a view that went meanwhile.
    FilePanel::open(this, std::move(panel), [bytes](LevelHistoryView&, const QStringList& files) {
        if (files.isEmpty() || files.first().isEmpty())
            return;
        // Success is silent; a failure shows the writer's own message as a toast.
        if (const auto written = SafeSave::write(files.first(), bytes); !written)
            ToastCenter::shared().show(L("Salvestamine ebaõnnestus: ", "Saving failed: ") + written.error());
    });
}

/// What an export picture is drawn from, all taken on the GUI thread: the
/// drawing then needs nothing else and runs on another thread.
struct LevelHistoryPicture
{
    // Colours and fonts are fixed in advance, because palettes and widgets may be read on the GUI
    // thread only.
    LevelHistoryInk ink;
    LevelHistoryLayout layout;
    /// Without rows: they are read from `recorded` where the picture is drawn.
    LevelHistoryFrame frame;
    /// A copy of each track's levels (none: never recorded), taken in one
    /// go: reading hundreds of columns of every track took the GUI thread
    /// longer than a frame.
    std::vector<std::optional<LevelHistory::Track>> recorded;
    // Counted together with the copy, so the labels agree with the moment the export began.
    QHash<QString, int> clips;
    QString title;
    QString legend;

    /// The frame with its rows read.
    [[nodiscard]] LevelHistoryFrame filled() const
    {
        // The pointers lead into `recorded` and are used only within this call. A track without
        // data keeps its place as null, so the later ones still match their rows in the layout.
        QList<const LevelHistory::Track*> tracks;
        tracks.reserve(qsizetype(recorded.size()));
        for (const std::optional<LevelHistory::Track>& track : recorded)
            tracks.append(track ? &*track : nullptr);
        LevelHistoryFrame f = frame;
        // Read with the frame's own start, column span and `now`, so the rows match the axis even
        // when the drawing starts late on a busy worker.
        f.rows = levelHistoryColumns(tracks, f.start, f.columnSpan, f.columns, f.now);
        return f;
    }
};

namespace {

/// Pixels per point of the picture: two, fewer where that would pass
/// LevelHistoryView::kPngMaxPixels (many tracks make it very tall).
double picturePixels(const QSizeF& points)
{
    // Two pixels per point mean four per square point, hence the test with 4. Beyond it the root
    // spreads the bound over both sides: an area equal to the bound gives 1, four times the bound
    // 0.5, sixteen times 0.25. That is the floor, so a still larger area does pass the bound. The
    // inner max keeps the divisor from reaching zero.
    const double area = points.width() * points.height();
    const double bound = LevelHistoryView::kPngMaxPixels;
    return area * 4 <= bound ? 2.0 : std::max(0.25, std::sqrt(bound / std::max(area, 1.0)));
}

/// The picture, or a null image once `proceed` (told the rows drawn so far
/// out of all) says to stop.
QImage drawPicture(const LevelHistoryPicture& picture,
                   const std::function<bool(qsizetype, qsizetype)>& proceed)
{
    const LevelHistoryInk& ink = picture.ink;
    const QFont headline = ink.sized(13, QFont::DemiBold);
    const QFont caption = ink.sized(10);
    const double titleHeight = QFontMetricsF(headline).height();
    const double legendHeight = QFontMetricsF(caption).height();
    const double margin = 16;
    // The picture has a fixed width in points, independent of the window; its height grows with
    // the number of rows.
    const double chartWidth = LevelHistoryView::kPngWidth + kPlotLeft;
    const double height = picture.layout.height;
    const LevelHistoryFrame frame = picture.filled();
    // Title, chart and legend stand below each other with one gap after the title and one before
    // the legend, and a margin on all four sides.
    const QSizeF size(chartWidth + 2 * margin,
                      height + titleHeight + legendHeight + 2 * LevelHistoryView::kGap + 2 * margin);
    const double pixels = picturePixels(size);
    QImage image((size * pixels).toSize(), QImage::Format_ARGB32_Premultiplied);
    // An image too large to allocate comes back null, and a painter could not start on it. The
    // export reports this as a failure.
    if (image.isNull())
        return image;
    // Set before the painter is made, so everything below is placed in points at any resolution.
    image.setDevicePixelRatio(pixels);
    image.fill(Qt::white);

    QPainter p(&image);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(headline);
    p.setPen(ink.primary);
    const QFontMetricsF title(headline);
    // Text is placed by its baseline, so the ascent is added to bring its top to the margin.
    p.drawText(QPointF(margin, margin + title.ascent()), picture.title);
    // From here the origin is the chart's top left corner, the same as on screen, so blocks and
    // labels use the same drawing code unchanged.
    p.translate(margin, margin + titleHeight + LevelHistoryView::kGap);
    LevelHistoryDrawing::drawBlocks(p, QSizeF(chartWidth, height), picture.layout, ink);
    LevelHistoryDrawing::drawLabels(p, picture.layout, picture.clips, ink);
    // The shift to the plot and its clip must not outlast the curves: the legend starts at the
    // label column and lies below the clipped area.
    p.save();
    p.translate(kPlotLeft, 0);
    p.setClipRect(QRectF(0, 0, LevelHistoryView::kPngWidth, height));
    // False means that `proceed` stopped the drawing. A half-drawn picture is then dropped and a
    // null image returned.
    const bool whole =
        LevelHistoryDrawing::draw(p, QSizeF(LevelHistoryView::kPngWidth, height), frame, ink, proceed);
    p.restore();
    if (!whole)
        return {};
    p.setFont(caption);
    p.setPen(ink.secondary);
    p.drawText(QPointF(0, height + LevelHistoryView::kGap + QFontMetricsF(caption).ascent()), picture.legend);
    // The painter has to let go of the image before it is handed back.
    p.end();
    return image;
}

/// An export's outcome: the PNG's bytes, or that drawing or encoding failed.
struct PictureExport
{
    // Stays false after a cancel, which is no failure; the caller then drops the whole result
    // without a message.
    bool failed = false;
    QByteArray png;
};

} // namespace

LevelHistoryPicture LevelHistoryView::picture() const
{
    // The picture has a white ground whatever the application's theme is, so its inks come from
    // the light palette; the dark theme's light text would hardly show.
    LevelHistoryInk ink = LevelHistoryInk::of(AppAppearance::lightPalette(), font());
    ink.window = Qt::white;
    // Worked on as a copy: the hover line and a selection being dragged are left out of the
    // picture without vanishing from the screen.
    LevelHistoryViewport window = m_viewport;
    window.setHoverX(std::nullopt);
    window.clearSelection();
    // Only the frame's outline is made here. Reading the rows is the slow part and is left to the
    // thread that draws.
    LevelHistoryFrame frame = window.outline(m_tracks, m_layout, kPngWidth);
    std::vector<std::optional<LevelHistory::Track>> recorded;
    recorded.reserve(std::size_t(m_tracks.size()));
    for (const LevelHistoryTrack& track : m_tracks) {
        // The recorder keeps changing its tracks on this thread, so the level data is copied and
        // the pointer is not kept. Null marks a track with no recording, and its empty entry holds
        // the place.
        const LevelHistory::Track* t = LevelHistory::shared().track(track.id);
        recorded.push_back(t ? std::optional<LevelHistory::Track>(*t) : std::nullopt);
    }
    // Composed while the frame is still whole; it is moved into the result just below.
    QString title = levelHistoryTitle() + QStringLiteral("  ") + LevelHistoryDrawing::timeText(frame.start) +
                    QStringLiteral(" – ") + LevelHistoryDrawing::timeText(frame.end) + QStringLiteral("  (") +
                    LevelHistoryTicks::spanText(m_viewport.duration()) + QLatin1Char(')');
    return LevelHistoryPicture{std::move(ink),
                               m_layout,
                               std::move(frame),
                               std::move(recorded),
                               m_viewport.clipCounts(m_tracks),
                               std::move(title),
                               levelHistoryLegend()};
}

// Draws the same picture as the export, but on the calling thread and without a way to cancel, so
// it returns when the image is finished.
QImage LevelHistoryView::snapshot() const
{
    return drawPicture(picture(), {});
}

// Copies the picture's data here and starts the worker, then returns at once. m_exporting is true
// from that moment until the finished handler clears it, whether the export succeeded, failed or
// was cancelled; it blocks a second export and slows the live redraw.
void LevelHistoryView::exportPNG()
{
    // A second press while a picture is drawn starts no other export: one
    // picture, one question where to save it.
    if (m_tracks.isEmpty() || m_exporting)
        return;
    // Drawn and encoded on a worker while the window goes on; a long one
    // shows its progress (0…1000) and can be cancelled.
    QFuture<PictureExport> pending = onWorkerWithProgress<PictureExport>(
        [drawn = picture()](WorkerProgress<PictureExport>& progress) {
            PictureExport out;
            // Drawing fills the first 900 of 1000 steps and encoding the rest: 300 of 1200 rows
            // give 300 × 900 / 1200 = 225. Multiplying first matters, as 300 / 1200 would be 0 in
            // whole numbers. The return value tells the drawing whether to go on.
            const QImage image = drawPicture(drawn, [&progress](qsizetype done, qsizetype total) {
                return progress.report(int(total > 0 ? done * 900 / total : 900));
            });
            // Tested before the image is looked at, since a cancelled drawing also returns a null
            // image and would otherwise count as a failure.
            if (progress.cancelled())
                return out;
            QBuffer buffer(&out.png);
            // Stops at the first step that fails, so a null image is not encoded. An image that
            // could not be allocated, a buffer that did not open and a failed encoding all end in
            // the same flag.
            out.failed = image.isNull() || !buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG");
            progress.report(1000);
            return out;
        },
        1000, m_exportPool);
    // Must be set before restartRedraw(), which picks the slower pace from it.
    m_exporting = true;
    m_png->setEnabled(false);
    restartRedraw();
    auto* progress =
        new QProgressDialog(L("Tasemete ajaloo pilti luuakse…", "Creating the level history image…"),
                            L("Katkesta", "Cancel"), 0, 1000, this);
    progress->setWindowModality(Qt::WindowModal);
    progress->setMinimumDuration(kPngProgressAfterMs);
    // By default the dialog would reset and hide itself on reaching its maximum. It stays under
    // the control of the finished handler, which deletes it.
    progress->setAutoClose(false);
    progress->setAutoReset(false);
    // The worker's progress goes to the bar itself: a modal dialog's
    // setValue() runs the event loop once shown, and the end of the export
    // (which deletes the dialog) would then run inside it.
    auto* bar = new QProgressBar(progress);
    bar->setRange(0, 1000);
    // The dialog takes the bar over, so deleting the dialog removes the bar too.
    progress->setBar(bar);
    progress->setValue(0); // shown kPngProgressAfterMs from now unless done before
    // The rest runs once the worker is done, bound to this view: the watcher
    // is its child and the view the context, so with the view gone nothing of
    // it runs (the destructor cancels the drawing).
    auto* watcher = new QFutureWatcher<PictureExport>(this);
    // Kept so that the destructor can cancel a drawing that is still running.
    m_export = watcher;
    // All connections are made before setFuture() at the end, so even a very quick export cannot
    // finish unnoticed.
    connect(watcher, &QFutureWatcherBase::progressValueChanged, bar, &QProgressBar::setValue);
    // Cancelling only raises the request; the worker notices it at its next progress report. The
    // finished signal still arrives and does the clearing up.
    connect(progress, &QProgressDialog::canceled, watcher, &QFutureWatcherBase::cancel);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, progress] {
        // Both sides are asked, because Cancel can be pressed when the worker is already done but
        // this handler has not run yet.
        const bool cancelled = watcher->isCanceled() || progress->wasCanceled();
        // A cancelled future may hold no result, and result() must not be called on it then.
        const PictureExport state = cancelled ? PictureExport{} : watcher->result();
        // Deleted later because the watcher is the sender of the signal being handled. The dialog
        // is not, so it goes at once, before the save panel opens.
        watcher->deleteLater();
        delete progress;
        m_exporting = false;
        m_png->setEnabled(!m_tracks.isEmpty());
        // With m_exporting cleared this brings back the normal redraw pace.
        restartRedraw();
        if (!cancelled)
            savePicture(state.failed, state.png);
    });
    watcher->setFuture(pending);
}

// Last step of an export that was not cancelled. A failure ends in a toast, and no file name is
// asked for when there is nothing to save. The proposed name takes the time at which the picture
// was ready, not that of the button press.
void LevelHistoryView::savePicture(bool failed, const QByteArray& png)
{
    if (failed) {
        ToastCenter::shared().show(L("Pildi loomine ebaõnnestus", "Creating the image failed"));
        return;
    }
    const QString proposed = LevelHistoryExport::pngFileName(Clock::shared().now());
    saveExport(
        [proposed] {
            return FilePanel{FilePanel::Kind::save,
                             L("Salvesta tasemete ajalugu pildina", "Save the level history as an image"),
                             {L("PNG-pilt (*.png)", "PNG image (*.png)")},
                             QStringLiteral("png"),
                             proposed};
        },
        png);
}
