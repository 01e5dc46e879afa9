/*
 * Draws one charger bay as a clickable square and shows its battery's full reading in a popup.
 * setSlot() stores a reading, and paintEvent() draws it from the geometry, font and ink that
 * face() works out afresh each time. Squares that are visible and charging join SlotPulse, whose
 * single timer asks them to repaint; they leave it when hidden, destroyed or no longer charging.
 * openDetails() hands the current reading to a new SlotDetails, which builds its rows once from
 * it.
 */
#include "ui/families/l6000/SlotSquare.h"

#include "foundation/kit/BatteryLevel.h"
#include "foundation/settings/AppLanguage.h"
#include "platform/Clock.h"
#include "ui/kit/chrome/InfoRow.h"
#include "ui/kit/chrome/PopoverOpener.h"
#include "ui/kit/chrome/PopoverPlacement.h"
#include "ui/kit/glyphs/BatteryIcon.h"
#include "ui/kit/glyphs/SymbolGlyph.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/KitText.h"
#include "ui/kit/scale/UIScale.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>
#include <numbers>

namespace {

/// The one pulse of every charging bay on screen; its timer lives only while one is.
struct SlotPulse
{
    // Plain pointers, so a square has to leave before it dies; its destructor sees to that. The
    // timer exists exactly while this set has members.
    QSet<SlotSquare*> squares;
    QPointer<ClockTimer> timer;

    static SlotPulse& get()
    {
        static SlotPulse pulse;
        return pulse;
    }
    // Joining twice is harmless: the set keeps one entry and the running timer is left alone.
    void join(SlotSquare* square)
    {
        squares.insert(square);
        if (timer)
            return;
        // Has no parent, so leave() is what deletes it. The timer is also the context of its own
        // connection, which therefore ends with it.
        timer = Clock::shared().createTimer(nullptr);
        QObject::connect(timer, &ClockTimer::timeout, timer, [] {
            // as_const keeps the loop from detaching the shared set. update() only schedules a
            // paint, so the set does not change during the loop.
            for (SlotSquare* s : std::as_const(get().squares))
                s->update();
        });
        timer->start(kStepMs);
    }
    void leave(SlotSquare* square)
    {
        // remove() is false for a square that never joined or has already left, so leave() may be
        // called at any time. Only the last member to go gets past this line.
        if (!squares.remove(square) || !squares.isEmpty())
            return;
        // The QPointer turns null by itself, which lets the next join() start a new timer.
        delete timer.data();
    }
    /// The bolt's opacity now: 0.35…1 over a second.
    static double opacity()
    {
        // Taken from the clock and not counted per square, so the bolts stay in step whenever
        // their squares joined. At 12250 ms the phase is 0.25 and the opacity 0.675; at 12500 ms
        // it is 0.5 and the opacity 0.35.
        const double phase = double(Clock::shared().monotonicMs() % kPeriodMs) / kPeriodMs;
        return 0.675 + 0.325 * std::cos(phase * 2 * std::numbers::pi);
    }

    static constexpr qint64 kStepMs = 50;
    static constexpr qint64 kPeriodMs = 1000;
};

QString slotPrefix(const ChargerSlot& slot)
{
    return L("Pesa ", "Slot ") + slot.id;
}

QString slotDash()
{
    return QStringLiteral("–");
}

} // namespace

SlotSquare::SlotSquare(const ChargerSlot& slot, double side, QWidget* parent)
    : QAbstractButton(parent)
    , m_slot(slot)
    , m_side(side)
{
    setObjectName(QStringLiteral("slotSquare"));
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(this, &QAbstractButton::clicked, this, &SlotSquare::openDetails);
    PopoverOpener::mark(this, [this] { openDetails(); });
    UIScale::track(this, [this] { updateGeometry(); });
    // Sets the tip as well. The square is not visible yet, so it joins the pulse only at its
    // showEvent().
    setSlot(slot);
}

SlotSquare::~SlotSquare()
{
    // SlotPulse would otherwise keep a dangling pointer and call update() on it at the next tick.
    SlotPulse::get().leave(this);
}

void SlotSquare::setSlot(const ChargerSlot& slot)
{
    // Stored first, because refreshPulse() and the next paint read m_slot. A popover that is
    // already open keeps the reading it was opened with.
    m_slot = slot;
    KitLook::setTip(this, tipText(slot));
    refreshPulse();
    update();
}

void SlotSquare::setSide(double side)
{
    // Also moves the charge text's starting size, as chargePoints() gives 9 below a side of 36 and
    // 12 from there on.
    m_side = side;
    updateGeometry();
    update();
}

// A bay with 85 %, charging and 40 minutes to go reads "85 % · charging · full in 40 min" after
// its slot name. An empty bay gets no hint about clicking, since openDetails() ignores it.
QString SlotSquare::tipText(const ChargerSlot& slot)
{
    if (!slot.present)
        return slotPrefix(slot) + L(": tühi – akut pole sees", ": empty – no battery inserted");
    QString text = slotPrefix(slot) + QStringLiteral(": ");
    text += slot.percent ? QString::number(*slot.percent) + QStringLiteral(" %") : slotDash();
    if (slot.charging)
        text += L(" · laeb", " · charging");
    // A time of zero or less is left out, as is an absent one.
    if (slot.timeToFullMin && *slot.timeToFullMin > 0) {
        const QString n = QString::number(*slot.timeToFullMin);
        text += L(" · täis ", " · full in ") + n + L(" min pärast", " min");
    }
    return text + L(" — klõps näitab kogu infot", " — click for all details");
}

std::optional<QColor> SlotSquare::fillColor() const
{
    // No colour at all is how paintEvent() tells an empty bay and picks the dashed outline.
    if (!m_slot.present)
        return std::nullopt;
    // Comes before the charge class, so a nearly empty battery on charge is blue and not red.
    if (m_slot.charging)
        return KitColors::blue();
    switch (BatteryLevel::of(m_slot.percent)) {
    case BatteryLevel::good: return KitColors::green();
    case BatteryLevel::mid: return KitColors::yellow();
    case BatteryLevel::low: return KitColors::red();
    case BatteryLevel::unknown: break;
    }
    return KitLook::secondary(this);
}

QString SlotSquare::chargeText() const
{
    if (!m_slot.present)
        return {};
    return m_slot.percent ? QString::number(*m_slot.percent) + u'%' : slotDash();
}

int SlotSquare::pulsingCount()
{
    return int(SlotPulse::get().squares.size());
}

bool SlotSquare::pulseRunning()
{
    return SlotPulse::get().timer && SlotPulse::get().timer->isActive();
}

QSize SlotSquare::sizeHint() const
{
    const int side = UIScale::px(this, m_side);
    return {side, side};
}

void SlotSquare::refreshPulse()
{
    // All three conditions can change on their own, so this runs after each new reading and on
    // each show. A square already in the right state is not disturbed.
    if (isVisible() && m_slot.present && m_slot.charging)
        SlotPulse::get().join(this);
    else
        SlotPulse::get().leave(this);
}

void SlotSquare::showEvent(QShowEvent* event)
{
    QAbstractButton::showEvent(event);
    refreshPulse();
}

void SlotSquare::hideEvent(QHideEvent* event)
{
    QAbstractButton::hideEvent(event);
    // Leaves without asking isVisible(), which Qt keeps true for a minimised window.
    SlotPulse::get().leave(this);
}

SlotSquare::Face SlotSquare::face() const
{
    Face f;
    const double side = std::min(width(), height());
    // The largest centred square: a widget 50 wide and 44 high gets a box of 44 that starts at x =
    // 3.
    f.box = QRectF((width() - side) / 2, (height() - side) / 2, side, side);
    const double pad = UIScale::pt(this, 2);
    f.inside = f.box.adjusted(pad, pad, -pad, -pad);
    // Fixed-pitch: a charge that counts up keeps its digits in place.
    f.font = KitText::steadyDigits(UIScale::font(this, chargePoints(), QFont::Bold));
    // Bolt and gap are zero when not charging, so the same sums below centre the text alone.
    const double bolt = m_slot.charging ? UIScale::pt(this, 10) : 0;
    const double gap = m_slot.charging ? UIScale::pt(this, 1) : 0;
    // One size for every charge a bay can show: fitted to the widest, across
    // and, under the bolt, down (the proportional guess first; hinting may
    // leave it a little wide).
    const QString widest = QStringLiteral("100%");
    // The ratio of room to need, the tighter of width and height; below 1 the font is too large.
    const auto fit = [&](const QFont& font) {
        const QFontMetricsF m(font);
        return std::min(f.inside.width() / m.horizontalAdvance(widest),
                        (f.inside.height() - bolt - gap) / m.height());
    };
    if (const double first = fit(f.font); first < 1) {
        // Rounded down to a quarter point: 12 points at a ratio of 0.8 give 9.6, hence 9.5. The
        // loop then takes off quarter points until the text fits or the size is down to 1.
        double points = std::floor(f.font.pointSizeF() * first * 4) / 4;
        f.font.setPointSizeF(points);
        while (points > 1 && fit(f.font) < 1) {
            points -= 0.25;
            f.font.setPointSizeF(points);
        }
    }
    const QFontMetricsF metrics(f.font);
    // Centres bolt, gap and text as one stack. In a box 44 high, a bolt of 10, a gap of 1 and a
    // text of 15 make 26, so the bolt starts at 9 and the text at 20.
    double y = f.box.center().y() - (bolt + gap + metrics.height()) / 2;
    if (m_slot.charging) {
        f.bolt = QRectF(f.box.center().x() - bolt / 2, y, bolt, bolt);
        y += bolt + gap;
    }
    // The font was fitted to the widest charge, but the position uses the actual text, so a
    // shorter one is still centred.
    const double w = metrics.horizontalAdvance(chargeText());
    f.charge = QRectF(f.box.center().x() - w / 2, y, w, metrics.height());
    // Drawn opaque: the tile's colour showing through would lower the contrast.
    const QColor fill = fillColor().value_or(palette().color(QPalette::Window));
    // Black wins a tie.
    f.ink = KitColors::contrast(Qt::black, fill) >= KitColors::contrast(Qt::white, fill) ? QColor(Qt::black)
                                                                                         : QColor(Qt::white);
    return f;
}

void SlotSquare::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double radius = UIScale::pt(this, 6);
    const std::optional<QColor> fill = fillColor();
    const Face f = face();
    if (!fill) {
        QPen pen(KitColors::withAlpha(KitLook::secondary(this), 0.5), 1);
        pen.setDashPattern({3, 3});
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        // A pen one pixel wide straddles its path; the half-pixel inset keeps the whole line
        // inside the box.
        p.drawRoundedRect(f.box.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
        return;
    }
    p.setPen(Qt::NoPen);
    p.setBrush(*fill);
    p.drawRoundedRect(f.box, radius, radius);
    if (m_slot.charging) {
        p.setOpacity(SlotPulse::opacity());
        SymbolGlyph::paint(p, QStringLiteral("bolt.fill"), f.bolt, f.ink);
        // Only the bolt pulses; the charge text must be drawn at full strength.
        p.setOpacity(1);
    }
    p.setFont(f.font);
    p.setPen(f.ink);
    // One pixel of slack on either side, so that rounding cannot clip the text; centring keeps it
    // in place.
    p.drawText(f.charge.adjusted(-1, 0, 1, 0), Qt::AlignCenter, chargeText());
}

void SlotSquare::openDetails()
{
    // One popover at a time. It is deleted on closing, which clears m_details and lets the next
    // click open a new one.
    if (!m_slot.present || m_details)
        return;
    auto* frame = new QFrame(this, Qt::Popup);
    frame->setObjectName(QStringLiteral("slotDetailsPopover"));
    frame->setAttribute(Qt::WA_DeleteOnClose);
    frame->setFrameShape(QFrame::StyledPanel);
    // A popup is a window of its own and does not inherit its parent's font, so the square's font
    // is copied over.
    UIScale::track(frame, "font", [this, frame] { frame->setFont(font()); });
    auto* column = new QVBoxLayout(frame);
    UIScale::trackLayout(this, column, -1, QMarginsF(14, 14, 14, 14));
    column->addWidget(new SlotDetails(m_slot, frame));
    m_details = frame;
    // The size has to be settled before the popover is placed.
    frame->adjustSize();
    // A bay at the window's edge opens its details inward.
    PopoverPlacement::moveBy(frame, this, true);
    frame->show();
}

// ---- details ---------------------------------------------------------------------------------------

SlotDetails::SlotDetails(const ChargerSlot& slot, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("slotDetails"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);

    auto* title = new QLabel(L("Aku pesas ", "Battery in slot ") + slot.id, this);
    title->setObjectName(QStringLiteral("title"));
    // The slot's id is shown literally, even if it contains markup.
    title->setTextFormat(Qt::PlainText);
    UIScale::followText(title, 1.0, QFont::DemiBold);
    column->addWidget(title);

    auto* grid = new QGridLayout;
    auto* chargeLabel = new QLabel(L("Laetus", "Charge"), this);
    KitLook::followSecondary(chargeLabel);
    auto* battery = new BatteryIcon(slot.percent, std::nullopt, true, 10, this);
    battery->setObjectName(QStringLiteral("charge"));
    battery->setTextFont(11, QFont::Normal);
    grid->addWidget(chargeLabel, 0, 0, Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(battery, 0, 1, Qt::AlignLeft | Qt::AlignVCenter);
    const auto number = [](std::optional<qint64> v, const char* unit) {
        return v ? QString::number(*v) + QString::fromUtf8(unit) : slotDash();
    };
    const auto real = [](std::optional<double> v, const char* unit) {
        return v ? JSONValue::format(*v) + QString::fromUtf8(unit) : slotDash();
    };
    // The order here is the order of values(). The charge is not among them, as it is drawn by the
    // battery icon in row 0. An empty type counts as unknown.
    const QList<std::pair<QString, QString>> rows{
        {L("Olek", "State"), slot.charging ? L("Laeb", "Charging") : L("Ei lae", "Not charging")},
        {L("Täis", "Full in"), minutes(slot.timeToFullMin)},
        {L("Tööaeg", "Operating time"), minutes(slot.operatingTimeMin)},
        {L("Tervis", "Health"), number(slot.health, " %")},
        {L("Laadimistsüklid", "Charge cycles"), number(slot.cycles, "")},
        {L("Pinge", "Voltage"), real(slot.voltage, " V")},
        {L("Temperatuur", "Temperature"), real(slot.temperature, " °C")},
        {L("Vool", "Current"), number(slot.currentMA, " mA")},
        {L("Mahtuvus", "Capacity"), number(slot.capacityMAh, " mAh")},
        {L("Tüüp", "Type"), slot.type && !slot.type->isEmpty() ? *slot.type : slotDash()},
    };
    for (const auto& [label, value] : rows)
        m_values.append(InfoRow::add(grid, label, value));
    grid->setColumnStretch(1, 1);
    column->addLayout(grid);

    m_rawToggle = new QToolButton(this);
    m_rawToggle->setObjectName(QStringLiteral("rawToggle"));
    m_rawToggle->setText(L("Toorandmed", "Raw data"));
    m_rawToggle->setCheckable(true);
    m_rawToggle->setAutoRaise(true);
    m_rawToggle->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_rawToggle->setArrowType(Qt::RightArrow);
    column->addWidget(m_rawToggle);
    m_raw = new QPlainTextEdit(this);
    m_raw->setObjectName(QStringLiteral("rawText"));
    m_raw->setReadOnly(true);
    m_raw->setPlainText(slot.raw.encoded(true));
    m_raw->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_raw->hide();
    column->addWidget(m_raw);
    // Sizes follow the scale: the popover may reach its scaled window only after it is made.
    UIScale::track(this, [this, column, grid, battery] {
        column->setSpacing(UIScale::px(this, 8));
        setFixedWidth(UIScale::px(this, 320));
        grid->setHorizontalSpacing(UIScale::px(this, 12));
        grid->setVerticalSpacing(UIScale::px(this, 4));
        m_raw->setFixedHeight(UIScale::px(this, 160));
        m_raw->setFont(KitText::steadyDigits(UIScale::textFont(this, UIScale::kCaption2)));
        battery->updateGeometry();
    });
    connect(m_rawToggle, &QToolButton::toggled, this, [this](bool open) {
        m_rawToggle->setArrowType(open ? Qt::DownArrow : Qt::RightArrow);
        m_raw->setVisible(open);
        // Lets the popover grow and shrink with the raw text. When the details are themselves the
        // window, there is no surrounding popover to resize.
        if (QWidget* popover = window(); popover != this)
            popover->adjustSize();
    });
}

QString SlotDetails::minutes(std::optional<qint64> minutes)
{
    // Zero is a valid time and gives "0 min". From 60 on hours are split off and the rest is
    // padded to two digits, so 60 gives "1 h 00 min".
    if (!minutes || *minutes < 0)
        return slotDash();
    if (*minutes < 60)
        return QString::number(*minutes) + QStringLiteral(" min");
    return QString::number(*minutes / 60) + QStringLiteral(" h ") +
           QStringLiteral("%1").arg(*minutes % 60, 2, 10, QLatin1Char('0')) + QStringLiteral(" min");
}

QStringList SlotDetails::values() const
{
    QStringList out;
    for (const QLabel* value : m_values)
        out.append(value->text());
    return out;
}
