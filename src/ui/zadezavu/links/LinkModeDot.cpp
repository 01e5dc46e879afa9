/*
 * Draws a small dot for a device's MIC or IEM link mode and, on a click, opens a popover listing
 * the modes that can be chosen. setDevice() is the one place that works out the live and the
 * planned mode; painting reads only those two results. open() builds a fresh popover on each call,
 * and its rows lead to pick(), its link to clearPlan(). Both close the list, write through the
 * station store and call setDevice() again so that the dot shows the outcome. Without a store the
 * dot still paints a plan, but opens and writes nothing.
 */
#include "ui/zadezavu/links/LinkModeDot.h"

#include "foundation/settings/AppLanguage.h"
#include "ui/kit/chrome/PopoverOpener.h"
#include "ui/kit/chrome/PopoverPlacement.h"
#include "ui/kit/chrome/TextFit.h"
#include "ui/kit/glyphs/SymbolGlyph.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/UIScale.h"
#include "zadezavu/shell/audioio/AudioIODefaults.h"
#include "zadezavu/shell/links/LinkModeActions.h"
#include "zadezavu/store/StationWrites.h"
#include "zadezavu/store/operations/PreferenceWrites.h"

#include <QAbstractButton>
#include <QColor>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QVBoxLayout>

/// One row of the dot's list: check mark, dot, name, latency, codec, range
/// and slot share; dimmed and inert when it cannot be chosen.
/// A text size of the list in points of a system whose standard text is 13,
/// as the link-mode list reads its sizes: the columns' widths hold its words.
QFont linkModeDotFont(const QWidget* widget, double points, QFont::Weight weight = QFont::Normal)
{
    // The factor is relative to the standard text: 12 points give 12 / 13, about 0.92 of it.
    return UIScale::textFont(widget, points / 13.0, weight);
}

// A row takes its state once, at construction, and has no setters: a changed lock or slot count
// shows only when the list is opened again. An unusable row stays an enabled button, so it is the
// click handler in open() that must test usable.
class LinkModeDotRow : public QAbstractButton
{
public:
    LinkModeDotRow(const LinkMode& mode, bool selected, bool usable, QWidget* parent)
        : QAbstractButton(parent)
        , m_mode(mode)
        , m_selected(selected)
        , m_usable(usable)
    {
        setObjectName(QStringLiteral("mode%1").arg(mode.id));
        setAttribute(Qt::WA_Hover);
        if (usable)
            setCursor(Qt::PointingHandCursor);
    }
    [[nodiscard]] bool usable() const { return m_usable; }
    QSize sizeHint() const override
    {
        const QFontMetrics metrics(linkModeDotFont(this, 12));
        // These are the advances of paintEvent in points: 6 side, 10 check, 8 gap, 10 dot, 8 gap,
        // then five columns with gaps of 8 and 6 at the end, 378 in all. A column changed here
        // must change in paintEvent too, or the last text leaves the row.
        return {UIScale::px(this, 6 + 10 + 8 + 10 + 8 + 92 + 8 + 52 + 8 + 46 + 8 + 64 + 8 + 44 + 6),
                metrics.height() + UIScale::px(this, 6)};
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const double s = UIScale::factorFor(this);
        // Set before anything is drawn, so it dims the mode's colour and the texts alike;
        // paintShape saves and restores the painter and therefore keeps it.
        if (!m_usable)
            p.setOpacity(0.35);
        if (m_usable && underMouse()) {
            p.setPen(Qt::NoPen);
            p.setBrush(KitColors::withAlpha(KitLook::accent(this), 0.2));
            p.drawRoundedRect(QRectF(rect()), 4 * s, 4 * s);
        }
        const QColor ink = palette().color(QPalette::WindowText);
        double x = 6 * s;
        const double mid = height() / 2.0;
        if (m_selected)
            SymbolGlyph::paint(p, QStringLiteral("checkmark"), QRectF(x, mid - 5 * s, 10 * s, 10 * s), ink);
        // Moves on even when no check mark is drawn, so the dots and names of all rows line up: 6
        // + 18 puts the dot at 24, another 18 the name at 42.
        x += 18 * s;
        LinkModeDot::paintShape(p, QPointF(x + 5 * s, mid), 10 * s, m_mode, std::nullopt,
                                KitLook::secondary(this));
        x += 18 * s;
        p.setFont(linkModeDotFont(this, 12));
        p.setPen(ink);
        int place = 0;
        // Draws one column and moves x past it and its gap of 8, so the calls below must stay in
        // column order. Each text also hands its own index, 0 to 4, to the shortening.
        const auto cell = [&](const QString& text, double widthPt, Qt::Alignment align) {
            const QRectF box(x, 0, widthPt * s, height());
            p.drawText(box, align | Qt::AlignVCenter | Qt::TextSingleLine,
                       TextFit::elided(this, place++, p.fontMetrics(), text, int(box.width())));
            x += (widthPt + 8) * s;
        };
        cell(LinkModeActions::compactName(m_mode) +
                 (m_mode.channels == 2 ? QStringLiteral(" st") : QString()),
             92, Qt::AlignLeft);
        cell(AudioIODefaults::latencyText(m_mode.latencyMs), 52, Qt::AlignRight);
        cell(m_mode.quality(), 46, Qt::AlignLeft);
        cell(LinkMode::rangeName(m_mode.range()), 64, Qt::AlignLeft);
        cell(AudioIODefaults::percentText(m_mode.slotSharePercent()), 44, Qt::AlignRight);
    }

private:
    LinkMode m_mode;
    bool m_selected;
    bool m_usable;
};

// A null writes leaves m_store null as well; open(), pick() and clearPlan() test m_store before
// they do anything with the store.
LinkModeDot::LinkModeDot(StationWrites* writes, bool iem, QWidget* parent)
    : QWidget(parent)
    , m_store(writes ? &writes->read() : nullptr)
    , m_writes(writes)
    , m_iem(iem)
{
    setObjectName(iem ? QStringLiteral("iemModeDot") : QStringLiteral("micModeDot"));
    PopoverOpener::mark(this, [this] { open(); });
    // Its size hint, in points: it follows a new interface scale.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
}

LinkModeDot::~LinkModeDot()
{
    // The popover deletes itself on closing, which clears this QPointer; only a list that is still
    // open gets here.
    if (m_popover)
        m_popover->deleteLater();
}

QSize LinkModeDot::sizeHint() const
{
    // Leaves room for the planned ring: at scale 1 the dot of 11 has a radius of 5.5 and the ring
    // reaches 2 further, 7.5 of the 8 available.
    return {UIScale::px(this, 16), UIScale::px(this, 16)};
}

// Keeps the device for open(), pick() and clearPlan(), which take no device of their own. A caller
// must pass it again when the link changes, as the dot watches nothing itself.
void LinkModeDot::setDevice(const MobileDevice& device)
{
    m_device = device;
    m_live = m_store ? LinkModeActions::liveMode(*m_store, device, m_iem) : std::nullopt;
    // The plan is looked up only without a live mode, so at most one of the two is ever set and a
    // live link hides its plan.
    m_planned = m_live ? std::nullopt : LinkModeActions::plannedMode(device, m_iem);
    if (m_store)
        KitLook::setTip(this, LinkModeActions::dotTip(*m_store, device, m_iem));
    update();
}

void LinkModeDot::paintShape(QPainter& p, QPointF centre, double size, const std::optional<LinkMode>& mode,
                             const std::optional<LinkMode>& planned, const QColor& secondary)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const double r = size / 2;
    const QRectF circle(centre.x() - r, centre.y() - r, size, size);
    if (mode) {
        p.setPen(Qt::NoPen);
        p.setBrush(mode->color());
        p.drawEllipse(circle);
        // A pen straddles its path, so the outline of 0.5 is inset by 0.25 to end at the circle's
        // edge.
        p.setPen(QPen(QColor(0, 0, 0, 64), 0.5));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(circle.adjusted(0.25, 0.25, -0.25, -0.25));
        if (mode->channels == 2) {
            // Stereo: the left half darker, a bar through the middle.
            QPainterPath left;
            left.moveTo(centre);
            // Qt counts angles counterclockwise from three o'clock: 90 starts at the top and a
            // sweep of 180 runs over the left side to the bottom.
            left.arcTo(circle, 90, 180);
            left.closeSubpath();
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0, 0, 0, 46));
            p.drawPath(left);
            p.setBrush(QColor(0, 0, 0, 115));
            p.drawRect(QRectF(centre.x() - 0.5, circle.top(), 1, size));
        }
    } else {
        p.setPen(QPen(KitColors::withAlpha(secondary, 0.6), 1.2));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(circle.adjusted(0.6, 0.6, -0.6, -0.6));
        if (planned) {
            QPen ring(planned->color(), 1.6);
            // QPen measures dashes in pen widths, hence the division by the ring's own 1.6.
            ring.setDashPattern({2 / 1.6, 1.6 / 1.6});
            p.setPen(ring);
            // Grows the radius by 1.2; with half the pen, 0.8, on either side the ring covers 0.4
            // to 2 outside the circle and leaves a thin gap around it.
            p.drawEllipse(circle.adjusted(-2 + 0.8, -2 + 0.8, 2 - 0.8, 2 - 0.8));
        }
    }
    p.restore();
}

void LinkModeDot::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    paintShape(p, QRectF(rect()).center(), 11 * UIScale::factorFor(this), m_live, m_planned,
               KitLook::secondary(this));
}

void LinkModeDot::mousePressEvent(QMouseEvent* event)
{
    // The dot is a button: its click is its own, not also one on the row
    // beneath (which opens or closes the row).
    event->accept();
}

void LinkModeDot::mouseReleaseEvent(QMouseEvent* event)
{
    // The accepted press makes this widget receive the release wherever it happens, so the
    // position is tested: letting go outside the dot opens nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        open();
    event->accept();
}

// Lock, free slots and modes are read from the store at this moment, while the live mode is the
// one setDevice() last found. The live mode takes the check mark; the plan gets it only without a
// link.
void LinkModeDot::open()
{
    if (!m_store)
        return;
    if (m_popover)
        m_popover->close();
    const StationRead& store = *m_store;
    const std::optional<LinkMode> planned = LinkModeActions::plannedMode(m_device, m_iem);
    const std::optional<QString> lock = LinkModeActions::lockReason(store, m_device, m_iem);
    const std::optional<qint64> free = LinkModeActions::freeSlots(store, m_device, m_iem);
    std::optional<qint64> selected;
    if (m_live)
        selected = m_live->id;
    else if (planned)
        selected = planned->id;

    auto* popover = new QFrame(this, Qt::Popup);
    popover->setAttribute(Qt::WA_DeleteOnClose);
    popover->setObjectName(QStringLiteral("linkModeList"));
    popover->setFrameShape(QFrame::StyledPanel);
    UIScaleController::shared().addRoot(popover, true);
    m_popover = popover;
    auto* column = new QVBoxLayout(popover);
    UIScale::trackLayout(popover, column, 4, QMarginsF(10, 10, 10, 10));
    UIScale::track(popover, [popover] { popover->setMinimumWidth(UIScale::px(popover, 380)); });

    auto* header = new QHBoxLayout;
    auto* title = new QLabel((m_iem ? QStringLiteral("IEM") : QStringLiteral("MIC")) +
                                 QStringLiteral(" Link Mode – ") + m_device.name(),
                             popover);
    // A device name is free text; as plain text, markup in it is shown rather than interpreted.
    title->setTextFormat(Qt::PlainText);
    UIScale::track(title, "font", [title] { title->setFont(linkModeDotFont(title, 13, QFont::DemiBold)); });
    header->addWidget(title);
    header->addStretch(1);
    if (const std::optional<qint64> rf = m_device.rfChannel(); rf && free) {
        auto* slots = new QLabel(LinkModeActions::freeSlotsText(*rf, *free), popover);
        slots->setObjectName(QStringLiteral("freeSlots"));
        UIScale::track(slots, "font", [slots] { slots->setFont(linkModeDotFont(slots, 11)); });
        slots->setForegroundRole(QPalette::PlaceholderText);
        header->addWidget(slots);
    }
    column->addLayout(header);
    const auto note = [&](const QString& text, const QString& name, const QColor& colour) {
        auto* label = new QLabel(text, popover);
        label->setObjectName(name);
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        UIScale::track(label, "font", [label] { label->setFont(linkModeDotFont(label, 11)); });
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, colour);
        label->setPalette(palette);
        column->addWidget(label);
    };
    if (!m_live)
        note(L("Linki pole – valik salvestatakse plaanina.", "No link – the choice is stored as a plan."),
             QStringLiteral("noLink"), KitLook::secondary(popover));
    if (lock)
        note(L("Muuta ei saa: ", "Can’t change: ") + *lock, QStringLiteral("lock"), KitColors::orange());
    for (const LinkMode& mode : LinkModeActions::modes(store, m_device, m_iem)) {
        const bool fitting = LinkModeActions::fits(mode, free, m_live.has_value());
        // A lock makes every row unusable, however many slots are free; without one, each mode is
        // judged on its own.
        const bool usable = !lock && fitting;
        auto* row = new LinkModeDotRow(mode, selected == mode.id, usable, popover);
        KitLook::setTip(row, LinkModeActions::rowTip(mode, fitting, free, m_live.has_value()));
        // Copied for the handler, which runs long after the loop's reference has gone.
        const qint64 id = mode.id;
        connect(row, &QAbstractButton::clicked, this, [this, id, usable] {
            if (usable)
                pick(id);
        });
        column->addWidget(row);
    }
    if (!m_live && planned) {
        auto* line = new QFrame(popover);
        line->setFrameShape(QFrame::HLine);
        column->addWidget(line);
        // The anchor only makes the label emit linkActivated; clearPlan() takes no argument, so
        // the target text is ignored.
        auto* button = new QLabel(QStringLiteral("<a href=\"clear\">") + L("Eemalda plaan", "Clear plan") +
                                      QStringLiteral("</a>"),
                                  popover);
        button->setObjectName(QStringLiteral("clearPlan"));
        KitLook::setTip(
            button, L("Unustab selle seadme planeeritud režiimi", "Forgets the planned mode of this device"));
        connect(button, &QLabel::linkActivated, this, &LinkModeDot::clearPlan);
        column->addWidget(button);
    }
    // Below the dot, moved along its bottom edge to stay inside the window.
    PopoverPlacement::show(popover, this, false);
    // The scale may change while it is open: fit the content and place it again then.
    QPointer<LinkModeDot> self(this);
    // The work is put off to the next turn of the event loop, when the new sizes are in place. The
    // popover as timer context drops the call if it is deleted first, and self covers a dot that
    // has gone.
    UIScale::track(popover, "fit", [popover, self] {
        if (popover->isVisible())
            QTimer::singleShot(0, popover, [popover, self] {
                popover->adjustSize();
                if (self)
                    PopoverPlacement::moveBy(popover, self, false);
            });
    });
}

void LinkModeDot::pick(qint64 modeId)
{
    // Closing deletes the popover only once control is back in the event loop, so the row whose
    // click is being handled still exists here.
    if (m_popover)
        m_popover->close();
    // Asked again because a lock may have appeared since the list was built.
    if (!m_store || LinkModeActions::lockReason(*m_store, m_device, m_iem))
        return;
    LinkModeActions::select(*m_writes, m_device, m_iem, modeId);
    setDevice(m_device); // a plan changes nothing in the mirror
}

void LinkModeDot::clearPlan()
{
    if (m_popover)
        m_popover->close();
    if (!m_store)
        return;
    // MIC and IEM plans are stored apart, each under the device's serial number, so clearing one
    // leaves the other.
    if (m_iem)
        m_writes->preferences().setPlannedIEMMode(std::nullopt, m_device.serial());
    else
        m_writes->preferences().setPlannedMode(std::nullopt, m_device.serial());
    setDevice(m_device);
}
