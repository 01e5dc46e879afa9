/*
 * Shows one row of scan controls, with a switch, a small trace preview and a running-time tag for
 * each antenna. The row's setState pushes the store's state and the column widths into the cells;
 * clicks go the other way, through the action callbacks, and leave the cells unchanged until the
 * next setState. A preview takes results from its poller only while it is both scanning and
 * visible. The tag is a child of the preview, floats over its corner and runs its own timer and
 * pulse while shown. Sizes are passed around in points and turned into pixels at the widget.
 */
#include "ui/zadezavu/rf/RFScanViews.h"
#include "ui/zadezavu/rf/RFColumnPixels.h"

#include "coordination/rfconfig/RFAntennaModel.h"
#include "coordination/rfconfig/RFConfigModel.h"
#include "platform/Clock.h"
#include "platform/UserDefaults.h"
#include "ui/kit/chrome/BigDisclosureHeader.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/KitText.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/zadezavu/rf/RFGlyphs.h"
#include "zadezavu/shell/status/ScanningPillText.h"
#include "zadezavu/store/StationNotices.h"
#include "zadezavu/store/StationPreferences.h"
#include "zadezavu/store/StationRead.h"
#include "zadezavu/store/operations/AntennaBindings.h"

#include <QColor>
#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>
#include <algorithm>

// ---- ScanFocus --------------------------------------------------------------------------------------

void ScanFocus::request(const QString& antennaId, double kHz)
{
    // The antenna is stored before the frequency, so code that reacts to the frequency key can
    // already read the antenna it belongs to.
    UserDefaults::standard().set(QString::fromLatin1(ScanningPillText::kScanAntennaKey), antennaId);
    UserDefaults::standard().set(QString::fromLatin1(kFocusKey), kHz);
}

// ---- MiniScanView -----------------------------------------------------------------------------------

MiniScanView::MiniScanView(StationRead* store, const StationState* connection, QString antennaId,
                           QWidget* parent)
    : QWidget(parent)
    , m_results(ScanResultsPoller::of(store, connection, antennaId))
    , m_antennaId(std::move(antennaId))
{
    setObjectName(QStringLiteral("miniScan_") + m_antennaId);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // There may be no poller. The view then keeps its empty picture, and the methods below check
    // for this case as well.
    if (m_results)
        connect(m_results, &StationPoller::changed, this, &MiniScanView::takeResults);
    UIScale::track(this, [this] { setFixedSize(sizeHint()); });
}

MiniScanView::~MiniScanView() = default;

QSize MiniScanView::sizeHint() const
{
    return {UIScale::px(this, m_widthPoints), UIScale::px(this, m_tall ? 260 : 26)};
}

void MiniScanView::setShape(bool tall, double widthPoints)
{
    // The row calls this on each state change, so an unchanged shape must not cause a new layout.
    // The comparison and the stored width are in points; sizeHint() reads both members, which is
    // why they are set before the size is fixed.
    if (tall == m_tall && widthPoints == m_widthPoints)
        return;
    m_tall = tall;
    m_widthPoints = widthPoints;
    setFixedSize(sizeHint());
    update();
}

void MiniScanView::setScanning(bool scanning)
{
    if (scanning == m_scanning)
        return;
    m_scanning = scanning;
    // Reads m_scanning, so the flag has to be stored first. The repaint afterwards is needed even
    // if no results come, because frame and trace colour depend on the flag.
    followScanning();
    update();
}

void MiniScanView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    followScanning();
}

void MiniScanView::hideEvent(QHideEvent* event)
{
    // Qt has already cleared isVisible() when an explicit hide delivers this event, so
    // followScanning() sees the new state and drops the watch.
    QWidget::hideEvent(event);
    followScanning();
}

// Brings the watch in line with the current state, whichever of the conditions changed. It can be
// called repeatedly: an existing watch is kept, and a missing condition releases it.
void MiniScanView::followScanning()
{
    if (!m_scanning || !isVisible() || !m_results) {
        m_watch.reset();
        return;
    }
    if (m_watch)
        return;
    m_watch = m_results->watch();
    // Another view of the antenna may have brought results already.
    takeResults();
}

void MiniScanView::takeResults()
{
    // Without a watch, signals from the poller are ignored. After a scan ends the last trace
    // therefore stays on screen, drawn paler, even if the poller still reports changes.
    if (!m_watch || !m_results || !m_results->latest())
        return;
    const std::optional<ScanResult> result = ScanResult::fromJson(*m_results->latest());
    // A result without values keeps the last picture.
    if (result && (!result->rms.isEmpty() || !result->peak.isEmpty()) && *result != m_result) {
        m_result = *result;
        update();
    }
}

void MiniScanView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF area = rect();
    const double corner = UIScale::pt(this, 3);
    QPainterPath clip;
    clip.addRoundedRect(area, corner, corner);
    p.setClipPath(clip);
    p.fillRect(area, KitColors::withAlpha(palette().color(QPalette::WindowText), 0.06));
    paintTrace(p, area);
    // The clip has to end before the frame is drawn, or its rounded edge would cut into the
    // stroke.
    p.setClipping(false);
    // The frame tells a scanning antenna at a glance.
    const double stroke = UIScale::pt(this, m_scanning ? 1.5 : 1.0);
    p.setPen(QPen(m_scanning ? KitColors::orange() : KitColors::withAlpha(KitLook::secondary(this), 0.25),
                  stroke));
    p.setBrush(Qt::NoBrush);
    // A pen is centred on its path, so half the stroke would fall outside the widget. With a
    // stroke of 1.5 pixels the path moves in by 0.75 and the whole line stays visible.
    const double inset = stroke / 2;
    p.drawRoundedRect(area.adjusted(inset, inset, -inset, -inset), UIScale::pt(this, 4),
                      UIScale::pt(this, 4));
}

void MiniScanView::paintTrace(QPainter& p, const QRectF& area) const
{
    const QList<double>& rms = m_result.rms;
    if (rms.isEmpty())
        return;
    const qsizetype n = rms.size();
    // The first value sits on the left edge and the last on the right: 5 values across 100 pixels
    // are 25 apart. The lower bound of 1 avoids dividing by zero when there is a single value.
    const double step = area.width() / double(std::max<qsizetype>(n - 1, 1));
    QPainterPath line;
    for (qsizetype i = 0; i < n; ++i) {
        // Maps -120 to the bottom and -20 to the top, and clamps what lies beyond. A value of -70
        // gives 0.5, the middle; the subtraction from 1 below is needed because y grows downwards.
        const double c = std::clamp((rms.at(i) + 120.0) / 100.0, 0.0, 1.0);
        const QPointF point(double(i) * step, area.height() * (1 - c));
        if (i == 0)
            line.moveTo(point);
        else
            line.lineTo(point);
    }
    QColor accent = KitLook::accent(this);
    accent.setAlphaF(m_scanning ? 1.0f : 0.4f);
    p.setPen(QPen(accent, UIScale::pt(this, 1)));
    p.drawPath(line);
}

void MiniScanView::mouseDoubleClickEvent(QMouseEvent* event)
{
    event->accept();
    Q_EMIT doubleClicked();
}

// ---- ScanningTag ------------------------------------------------------------------------------------

ScanningTag::ScanningTag(StationRead* store, QString antennaId, QWidget* parent)
    : QWidget(parent)
    , m_store(store)
    , m_antennaId(std::move(antennaId))
{
    setObjectName(QStringLiteral("scanningTag"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_grid = new QGridLayout(this);
    // The layout itself sets the tag's size from its visible contents, so rearranging the labels
    // also resizes the orange background.
    m_grid->setSizeConstraint(QLayout::SetFixedSize);
    m_symbol = new RFGlyph(QStringLiteral("dot.radiowaves.left.and.right"), Qt::white, 9, this);
    auto* effect = new QGraphicsOpacityEffect(m_symbol);
    m_symbol->setGraphicsEffect(effect);
    m_pulse = new QVariantAnimation(this);
    m_pulse->setStartValue(1.0);
    // Opacity falls from 1.0 to 0.3 at half a second and is back at 1.0 after one second. Start
    // and end are equal, so the endless loop has no jump.
    m_pulse->setKeyValueAt(0.5, 0.3);
    m_pulse->setEndValue(1.0);
    m_pulse->setDuration(1000);
    m_pulse->setEasingCurve(QEasingCurve::InOutSine);
    m_pulse->setLoopCount(-1);
    connect(m_pulse, &QVariantAnimation::valueChanged, effect,
            [effect](const QVariant& value) { effect->setOpacity(value.toDouble()); });
    m_word = new QLabel(QStringLiteral("SCANNING"), this);
    m_time = new QLabel(this);
    m_time->setObjectName(QStringLiteral("scanTime"));
    for (QLabel* label : {m_word, m_time}) {
        label->setTextFormat(Qt::PlainText);
        QPalette white = label->palette();
        white.setColor(QPalette::WindowText, Qt::white);
        label->setPalette(white);
    }
    m_grid->addWidget(m_symbol, 0, 0, Qt::AlignVCenter);
    m_grid->addWidget(m_word, 0, 1, Qt::AlignVCenter);
    UIScale::track(this, [this] {
        m_grid->setContentsMargins(UIScale::px(this, 6), UIScale::px(this, 2), UIScale::px(this, 6),
                                   UIScale::px(this, 2));
        m_grid->setHorizontalSpacing(UIScale::px(this, 4));
        m_grid->setVerticalSpacing(0);
        const QFont caption = UIScale::textFont(this, UIScale::kCaption2, QFont::Bold);
        m_word->setFont(caption);
        m_time->setFont(KitText::steadyDigits(caption));
        // Must come last: arrange() measures the labels and margins, so it needs the new fonts and
        // spacing.
        arrange();
    });
    // The timer comes from the same clock that timeText() reads, so ticks and elapsed time share
    // one time source.
    m_timer = Clock::shared().createTimer(this);
    connect(m_timer, &ClockTimer::timeout, this, &ScanningTag::refresh);
    refresh();
}

void ScanningTag::setRoom(double widthPoints, double heightPoints)
{
    if (widthPoints == m_room.width() && heightPoints == m_room.height())
        return;
    m_room = QSizeF(widthPoints, heightPoints);
    arrange();
}

void ScanningTag::arrange()
{
    // One line when it fits the room; else the time goes under the word;
    // where two lines do not fit either (over a preview strip) the time
    // stays beside the pulsing symbol without the word. Whatever is shown
    // is shown whole.
    const int spacing = m_grid->horizontalSpacing();
    const QMargins margins = m_grid->contentsMargins();
    const bool timed = !m_time->text().isEmpty();
    const QSize word = m_word->sizeHint();
    const QSize time = timed ? m_time->sizeHint() : QSize();
    const int lead = margins.left() + m_symbol->sizeHint().width() + spacing;
    // At one pixel per point the lead is 6 + 9 + 4 = 19. If the word is 54 wide and the time 24,
    // one line needs 19 + 54 + 4 + 24 + 6 = 107 and two lines need 79. A room 142 wide takes one
    // line. A room of 92 by 252 takes two lines; at 92 by 18 two lines of 11 each need a height of
    // 26, so only the time is left.
    const int oneLine = lead + word.width() + (timed ? spacing + time.width() : 0) + margins.right();
    const int twoWide = lead + std::max(word.width(), time.width()) + margins.right();
    const int twoHigh = margins.top() + word.height() + time.height() + margins.bottom();
    // A room of zero or less in a direction means no limit in that direction.
    const bool widthFree = m_room.width() <= 0;
    const bool heightFree = m_room.height() <= 0;
    Shape shape = Shape::oneLine;
    // Without a time there is nothing to move or drop, so the word stays on one line whatever the
    // width.
    if (!widthFree && oneLine > UIScale::px(this, m_room.width()) && timed) {
        const bool twoFit = twoWide <= UIScale::px(this, m_room.width()) &&
                            (heightFree || twoHigh <= UIScale::px(this, m_room.height()));
        shape = twoFit ? Shape::twoLines : Shape::timeOnly;
    }
    // The time label is not in the grid until this method first places it. The index check makes
    // the first call go through even when the shape equals the initial one.
    if (shape == m_shape && m_grid->indexOf(m_time) >= 0)
        return;
    m_shape = shape;
    // The label must leave its old cell before it is added to a new one. It remains a child of the
    // tag in between.
    m_grid->removeWidget(m_time);
    m_word->setVisible(shape != Shape::timeOnly);
    switch (shape) {
    case Shape::oneLine: m_grid->addWidget(m_time, 0, 2, Qt::AlignVCenter); break;
    case Shape::twoLines: m_grid->addWidget(m_time, 1, 1, Qt::AlignLeft | Qt::AlignVCenter); break;
    case Shape::timeOnly: m_grid->addWidget(m_time, 0, 2, Qt::AlignVCenter); break;
    }
    update();
}

QString ScanningTag::timeText() const
{
    // The elapsed time is worked out afresh from the stored start, so ticks missed while hidden
    // cause no drift. The result is empty when the store is gone or no start is known.
    const std::optional<QDateTime> started =
        m_store ? StationPreferences::scanStarted(*m_store, m_antennaId) : std::nullopt;
    if (!started)
        return {};
    return RFAntennaModel::scanningTime(started->msecsTo(Clock::shared().now()));
}

QString ScanningTag::text() const
{
    const QString time = timeText();
    // Joins word and time even when the word is hidden for lack of room, so the result does not
    // depend on the shape.
    return time.isEmpty() ? m_word->text() : m_word->text() + u' ' + time;
}

void ScanningTag::refresh()
{
    const QString time = timeText();
    // Has to be compared before setText() replaces the old text. Despite its name it is also true
    // when the text gets shorter; a tick that keeps the number of characters skips the measuring.
    const bool longer = time.size() != m_time->text().size();
    m_time->setText(time);
    m_time->setVisible(!time.isEmpty());
    if (longer)
        arrange();
    KitLook::setTip(this, RFAntennaModel::scanningTagTip(m_antennaId));
}

void ScanningTag::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The timer does not run while the tag is hidden, so the old time is replaced at once instead
    // of after the first second.
    refresh();
    // Redrawn every second only while shown.
    m_timer->start(1000);
    m_pulse->start();
}

void ScanningTag::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    m_timer->stop();
    m_pulse->stop();
}

void ScanningTag::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        refresh();
    QWidget::changeEvent(event);
}

void ScanningTag::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF area = rect();
    p.setPen(Qt::NoPen);
    p.setBrush(KitColors::orange());
    // A capsule on one line; on two its ends keep the one-line roundness.
    const double radius = std::min(area.height() / 2, UIScale::pt(this, 8.5));
    // At one pixel per point a tag 15 high gets a radius of 7.5, a full capsule, and one 26 high
    // gets 8.5 instead of 13.
    p.drawRoundedRect(area, radius, radius);
}

// ---- RFScanRow --------------------------------------------------------------------------------------

RFScanRow::RFScanRow(StationRead* store, const StationState* connection, Actions actions, QWidget* parent)
    : QWidget(parent)
    , m_store(store)
    , m_actions(std::move(actions))
{
    setObjectName(QStringLiteral("rfScanRow"));
    auto* strip = new QHBoxLayout(this);
    strip->setContentsMargins(0, 0, 0, 0);
    strip->setSpacing(0);
    m_headerCell = new QWidget(this);
    auto* headerLine = new QHBoxLayout(m_headerCell);
    headerLine->setContentsMargins(0, 0, 0, 0);
    auto* title = new QLabel(QStringLiteral("RF Scan"), m_headerCell);
    m_header = new BigDisclosureHeader(title, m_headerCell);
    m_header->setObjectName(QStringLiteral("scanHeader"));
    connect(m_header, &BigDisclosureHeader::expandedChanged, this, [this](bool on) {
        if (m_actions.setExpanded)
            m_actions.setExpanded(on);
    });
    m_header->setOnOptionClick([this] {
        if (m_actions.toggleAllRows)
            m_actions.toggleAllRows();
    });
    headerLine->addWidget(m_header, 0, Qt::AlignLeft | Qt::AlignTop);
    headerLine->addStretch(1);
    strip->addWidget(m_headerCell, 0, Qt::AlignTop);
    // Cells are appended in the order of kAntennaIds. The lookups by id and setState() rely on the
    // two lists sharing their indexes.
    for (const QString& id : RFConfigModel::kAntennaIds) {
        Cell cell;
        cell.widget = new QWidget(this);
        cell.widget->setObjectName(QStringLiteral("scanCell_") + id);
        cell.layout = new QBoxLayout(QBoxLayout::LeftToRight, cell.widget);
        cell.toggle = new RFSwitch(cell.widget);
        cell.toggle->setObjectName(QStringLiteral("scanSwitch"));
        connect(cell.toggle, &RFSwitch::flipRequested, this, [this, id](bool on) {
            // The antenna is looked up at the click and not captured, so the action gets the
            // store's current record. If the antenna has gone, the click does nothing.
            const std::optional<Antenna> found = antenna(id);
            if (!found)
                return;
            if (on && m_actions.requestScan)
                m_actions.requestScan(*found);
            else if (!on && m_actions.stopScan)
                m_actions.stopScan(*found);
        });
        cell.preview = new MiniScanView(store, connection, id, cell.widget);
        connect(cell.preview, &MiniScanView::doubleClicked, this, [this, id] {
            if (m_actions.openScan)
                m_actions.openScan(id);
        });
        // The preview is the parent and no layout holds the tag, so the tag lies over the trace
        // and disappears along with it. setState() positions it and decides whether it shows.
        cell.tag = new ScanningTag(store, id, cell.preview);
        cell.tag->hide();
        cell.layout->addWidget(cell.toggle, 0, Qt::AlignTop | Qt::AlignLeft);
        cell.layout->addWidget(cell.preview, 0, Qt::AlignTop | Qt::AlignLeft);
        cell.layout->addStretch(1);
        strip->addWidget(cell.widget, 0, Qt::AlignTop);
        m_cells.append(cell);
    }
    strip->addStretch(1);
    UIScale::track(this, [this, title] { title->setFont(UIScale::font(this, 15)); });
}

std::optional<Antenna> RFScanRow::antenna(const QString& id) const
{
    if (!m_store)
        return std::nullopt;
    for (const Antenna& a : m_store->antennas())
        if (a.id == id)
            return a;
    return std::nullopt;
}

RFSwitch* RFScanRow::scanSwitch(const QString& id) const
{
    const qsizetype i = RFConfigModel::kAntennaIds.indexOf(id);
    return i >= 0 ? m_cells.at(i).toggle : nullptr;
}

MiniScanView* RFScanRow::preview(const QString& id) const
{
    // An unknown id gives index -1 and so a null result, which callers have to expect.
    const qsizetype i = RFConfigModel::kAntennaIds.indexOf(id);
    return i >= 0 ? m_cells.at(i).preview : nullptr;
}

ScanningTag* RFScanRow::tag(const QString& id) const
{
    const qsizetype i = RFConfigModel::kAntennaIds.indexOf(id);
    return i >= 0 ? m_cells.at(i).tag : nullptr;
}

// Applies the whole state each time and may be repeated freely. Both column widths are in points.
void RFScanRow::setState(bool expanded, double channelColumn, double antennaColumn)
{
    m_antennaColumn = antennaColumn;
    const std::optional<QString> locked = m_store ? StationNotices::readOnlyReason(*m_store) : std::nullopt;
    m_header->setExpanded(expanded);
    m_header->setToolTip(KitLook::shownTip(RFAntennaModel::scanHeaderTip(expanded)));
    m_headerCell->setFixedWidth(rfColumnPixels(this, channelColumn));
    m_headerCell->setContentsMargins(0, 0, UIScale::px(this, 10), 0);
    const bool stacked = antennaColumn < 200;
    const int inset = UIScale::px(this, RFConfigModel::kCellInset);
    for (qsizetype i = 0; i < m_cells.size(); ++i) {
        const Cell& cell = m_cells.at(i);
        const QString& id = RFConfigModel::kAntennaIds.at(i);
        const std::optional<Antenna> found = antenna(id);
        const bool scanningNow = RFAntennaModel::scanning(found);
        cell.widget->setFixedWidth(rfColumnPixels(this, antennaColumn));
        cell.layout->setDirection(stacked ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
        cell.layout->setSpacing(UIScale::px(this, stacked ? 6 : 8));
        cell.layout->setContentsMargins(inset, 0, inset, 0);
        // setOn() emits no request, so showing the store's value here cannot start or stop a scan.
        cell.toggle->setOn(scanningNow);
        // The switch needs an antenna that exists and is connected, on a station that is not
        // read-only.
        cell.toggle->setEnabled(found && AntennaBindings::connected(*found) && !locked);
        KitLook::setTip(cell.toggle, RFAntennaModel::scanToggleTip(locked, found, id));
        // Beside the switch the preview is 150 points wide as long as the
        // column has room for both; in a column just over the stacking width
        // it gives up what would stick out of the card.
        const double inner = antennaColumn - 2 * RFConfigModel::kCellInset;
        // The switch takes 32 points and the gap 8. An inner width of 200 leaves 160, so the
        // preview gets its 150; an inner width of 180 leaves 140, and the preview takes that.
        const double previewWidth = stacked ? inner : std::min(150.0, inner - RFSwitch::kWidthPoints - 8);
        cell.preview->setShape(expanded, previewWidth);
        cell.tag->setRoom(previewWidth - 8, (expanded ? 260 : 26) - 8); // 4 points in from the edges
        cell.preview->setScanning(scanningNow);
        KitLook::setTip(cell.preview, RFAntennaModel::previewTip(id, scanningNow));
        // Comes after setRoom(), so the tag already has the right arrangement when it appears.
        // Showing and hiding it also starts and stops its timer and pulse.
        cell.tag->setVisible(scanningNow);
        if (scanningNow) {
            cell.tag->move(UIScale::px(this, 4), UIScale::px(this, 4));
            cell.tag->raise();
        }
    }
}
