/*
 * Paints the RF capsules of one device and carries out a change of its channel. tap() either
 * starts a move at once or, when the plan touches more than the device, marks the target as
 * pending and raises the bar; confirm() then turns the pending target into a running move. While a
 * move runs, m_busy disables the capsules, and the coroutine clears it at the end. refresh()
 * derives every look from the device, the store and these two states, so it has to follow each
 * change of them. setDevice() must have supplied the device before a tap means anything.
 */
#include "ui/zadezavu/audioio/rows/RFChannelPairButtons.h"

#include "foundation/kit/ToastCenter.h"
#include "foundation/settings/AppLanguage.h"
#include "ui/kit/chrome/ActivitySpinner.h"
#include "ui/kit/glyphs/SymbolGlyph.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/UIScale.h"
#include "zadezavu/rules/RFChannelMove.h"
#include "zadezavu/shell/rf/RFChannelMoveTexts.h"
#include "zadezavu/store/StationFaces.h"
#include "zadezavu/store/StationRouting.h"
#include "zadezavu/store/StationWrites.h"
#include "zadezavu/store/operations/RFMoves.h"

#include <QAbstractButton>
#include <QColor>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>

namespace {

QColor rfChannelColor(qint64 rf, const QPalette& palette)
{
    return KitColors::named(rf == 0 ? "teal" : "indigo", palette);
}

} // namespace

/// One capsule: "RF1" or "RF2", filled when current, tinted when pending,
/// outlined otherwise; a lock before the text for a locked target.
class RFChannelCapsule : public QAbstractButton
{
public:
    RFChannelCapsule(qint64 rf, bool compact, QWidget* parent)
        : QAbstractButton(parent)
        , m_rf(rf)
        , m_compact(compact)
    {
        // Channels count from 0 in the data and from 1 on screen: rf 0 is named "rf1" and reads
        // "RF1".
        setObjectName(QStringLiteral("rf%1").arg(rf + 1));
        setText(QStringLiteral("RF") + QString::number(rf + 1));
        setFocusPolicy(Qt::NoFocus);
        setCursor(Qt::PointingHandCursor);
    }
    void setLook(bool current, bool pending, bool blocked, bool locked)
    {
        m_current = current;
        m_pending = pending;
        m_blocked = blocked;
        m_locked = locked;
        // The lock is part of the width, so a changed look can need new space in the layout as
        // well as a repaint.
        updateGeometry();
        update();
    }
    [[nodiscard]] bool isCurrent() const { return m_current; }
    QSize sizeHint() const override
    {
        const QFontMetrics metrics(textFont());
        const double s = UIScale::factorFor(this);
        // The same condition as in paintEvent(); the two have to agree or the lock would push the
        // text out of the capsule.
        const int lock = m_locked && !m_current ? int(8 * s) : 0;
        const int padX = int((m_compact ? 1 : 4) * s) * 2;
        const int padY = int((m_compact ? 1 : 3) * s) * 2;
        // In the compact form at scale 1, a text 14 pixels wide needs 14 + 2 + 4 = 20, so the
        // minimum of 22 wins; with a lock it needs 28 and the capsule grows.
        return {std::max(UIScale::px(this, m_compact ? 22 : 30),
                         metrics.horizontalAdvance(text()) + lock + padX + 4),
                metrics.height() + padY};
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Its channel's colour dims with the page beneath a sheet, as the labels do.
        KitLook::dimWhenDisabled(p, this);
        const double s = UIScale::factorFor(this);
        const QColor colour = rfChannelColor(m_rf, palette());
        const QColor secondary = KitLook::secondary(this);
        const QRectF shape = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        const double radius = shape.height() / 2;
        // The ink for an outlined or tinted capsule; the filled one replaces it below with a
        // colour readable on its own fill.
        QColor ink = m_blocked ? secondary : KitColors::ink(colour, palette());
        if (m_current) {
            p.setPen(Qt::NoPen);
            p.setBrush(colour);
            p.drawRoundedRect(shape, radius, radius);
            ink = KitColors::readable(Qt::white, colour);
        } else if (m_pending) {
            p.setPen(Qt::NoPen);
            p.setBrush(KitColors::withAlpha(colour, 0.25));
            p.drawRoundedRect(shape, radius, radius);
        } else {
            p.setPen(QPen(
                m_blocked ? KitColors::withAlpha(secondary, 0.4) : KitColors::withAlpha(colour, 0.7), s));
            p.setBrush(Qt::NoBrush);
            // A stroke lies half on each side of its path, so the outline is drawn in by half the
            // pen width: at scale 2 the pen is 2 pixels wide and the inset 1.
            p.drawRoundedRect(shape.adjusted(0.5 * s, 0.5 * s, -0.5 * s, -0.5 * s), radius, radius);
        }
        const QFont font = textFont();
        const QFontMetricsF metrics(font);
        const double lock = m_locked && !m_current ? 8 * s : 0;
        const double width = metrics.horizontalAdvance(text()) + lock;
        // Lock and text are centred as one group: in a capsule 40 wide, a text of 16 and a lock of
        // 8 make 24, so the lock starts at 8 and the text at 16.
        double x = (this->width() - width) / 2;
        if (lock > 0) {
            // A small padlock: shackle over a body.
            const QRectF body(x, height() / 2.0 - 1 * s, 6 * s, 4.5 * s);
            p.setPen(QPen(ink, 1 * s));
            p.setBrush(Qt::NoBrush);
            // Qt counts arc angles in sixteenths of a degree from three o'clock, so this is the
            // upper half of the ellipse.
            p.drawArc(QRectF(body.left() + 1.2 * s, body.top() - 3.5 * s, 3.6 * s, 6 * s), 0, 180 * 16);
            p.setPen(Qt::NoPen);
            p.setBrush(ink);
            p.drawRoundedRect(body, 1 * s, 1 * s);
            x += lock;
        }
        p.setFont(font);
        p.setPen(ink);
        p.drawText(QRectF(x, 0, width, height()), Qt::AlignLeft | Qt::AlignVCenter, this->text());
    }

private:
    [[nodiscard]] QFont textFont() const { return UIScale::font(this, m_compact ? 8 : 10, QFont::Bold); }

    qint64 m_rf;
    bool m_compact;
    bool m_current = false;
    bool m_pending = false;
    bool m_blocked = false;
    bool m_locked = false;
};

// Without writes there is no store either, and refresh() and tap() then return at once, leaving
// the capsules in their first look.
RFChannelPairButtons::RFChannelPairButtons(StationWrites* writes, bool compact, QWidget* parent)
    : QWidget(parent)
    , m_store(writes ? &writes->read() : nullptr)
    , m_writes(writes)
    , m_compact(compact)
{
    setObjectName(QStringLiteral("rfChannelButtons"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    // button() and refresh() use the channel as an index into m_buttons, so the targets have to
    // run 0, 1 in that order.
    for (const qint64 rf : RFChannelMoveTexts::kTargets) {
        auto* button = new RFChannelCapsule(rf, compact, this);
        connect(button, &QAbstractButton::clicked, this, [this, rf] { tap(rf); });
        m_buttons.append(button);
        row->addWidget(button);
    }
    // The spinner comes with the first move: a table's rows seldom move.
    row->addStretch(1);
    followScale();
}

void RFChannelPairButtons::followScale()
{
    layout()->setSpacing(UIScale::px(this, m_compact ? 2 : 4));
    if (m_compact)
        setFixedWidth(UIScale::px(this, 54));
}

RFChannelPairButtons::~RFChannelPairButtons()
{
    // The bar is a child of its host and would outlive these buttons, with its Move and Cancel
    // leading nowhere. If the host went first, the QPointer is already empty.
    if (m_bar)
        m_bar->deleteLater();
}

QSize RFChannelPairButtons::sizeHint() const
{
    return QWidget::sizeHint();
}

QAbstractButton* RFChannelPairButtons::button(qint64 rf) const
{
    return rf >= 0 && rf < m_buttons.size() ? m_buttons[rf] : nullptr;
}

void RFChannelPairButtons::setDevice(const MobileDevice& device)
{
    // The first device shown is no move. Later, a changed channel makes a waiting target
    // meaningless, because its question was asked about the old channel.
    const bool moved = m_shown && device.rfChannel() != m_device.rfChannel();
    m_device = device;
    m_shown = true;
    if (moved && !m_busy)
        setPending(std::nullopt);
    refresh();
}

void RFChannelPairButtons::refresh()
{
    if (!m_store)
        return;
    for (const qint64 rf : RFChannelMoveTexts::kTargets) {
        auto* button = static_cast<RFChannelCapsule*>(m_buttons[rf]);
        const bool current = m_device.rfChannel() == rf;
        const RFChannelMoveTexts::ButtonLook look =
            RFChannelMoveTexts::buttonLook(*m_store, m_device, rf, current, m_busy);
        button->setLook(current, m_pending == rf, look.state.reason.has_value(), look.state.locked);
        // The current channel stays enabled even when a reason is given, because a tap on it
        // withdraws a pending target.
        button->setEnabled(!m_busy && (current || !look.state.reason));
        KitLook::setTip(button, look.tip);
    }
    if (m_busy && !m_spinner) {
        m_spinner = new ActivitySpinner(10, this);
        // The index just after the last capsule, which puts the spinner in front of the stretch.
        static_cast<QHBoxLayout*>(layout())->insertWidget(int(m_buttons.size()), m_spinner);
    }
    if (m_spinner)
        m_spinner->setVisible(m_busy);
    // Links may have changed while the bar waits, so its text is planned anew on each refresh.
    if (m_bar && m_pending)
        m_barText->setText(confirmText());
}

QString RFChannelPairButtons::confirmText() const
{
    if (!m_store || !m_pending)
        return QString();
    return RFChannelMoveTexts::moveText(StationRouting::rfMovePlan(*m_store, m_device.id, *m_pending),
                                        *m_pending);
}

void RFChannelPairButtons::tap(qint64 rf)
{
    if (!m_store)
        return;
    // With the device on channel 0 and links to move, a tap on 1 makes 1 pending, and a second tap
    // on 1 or a tap on 0 withdraws it.
    if (m_busy || m_device.rfChannel() == rf) {
        setPending(std::nullopt);
        return;
    }
    // Asked again rather than read from the capsule, whose look is only as fresh as the last
    // refresh.
    if (RFChannelMoveTexts::targetState(*m_store, m_device, rf).reason)
        return;
    if (RFChannelMoveTexts::movesAlone(StationRouting::rfMovePlan(*m_store, m_device.id, rf))) {
        // Set before the coroutine starts: it could finish without suspending, and setting the
        // flag afterwards would leave the capsules disabled for good.
        m_busy = true;
        refresh();
        moveAlone(rf);
        return;
    }
    setPending(m_pending == rf ? std::nullopt : std::optional(rf));
}

void RFChannelPairButtons::confirm()
{
    if (m_busy || !m_pending)
        return;
    // Copied first, because setPending() below empties m_pending. The name is kept for the toast,
    // which may be shown after these buttons are gone.
    const qint64 rf = *m_pending;
    const QString name = m_device.name();
    setPending(std::nullopt);
    m_busy = true;
    refresh();
    moveWithLinks(rf, name);
}

void RFChannelPairButtons::cancel()
{
    setPending(std::nullopt);
}

void RFChannelPairButtons::setPending(std::optional<qint64> rf)
{
    m_pending = rf;
    if (!rf) {
        if (m_bar) {
            m_bar->hide();
            m_bar->deleteLater(); // its own button may be the caller
        }
        // The old bar lives until the event loop deletes it, so the pointer is cleared by hand.
        // The next target then builds a new bar, and refresh() does not write to m_barText, which
        // is valid only while m_bar is set.
        m_bar.clear();
        refresh();
        return;
    }
    // With neither a host nor a parent no bar is made; the target is still pending and its capsule
    // tinted.
    QWidget* host = m_barHost ? m_barHost.data() : parentWidget();
    if (!m_bar && host) {
        // Over the row, right of the buttons: a child of the row, raised.
        auto* bar = new QFrame(host);
        bar->setObjectName(QStringLiteral("rfMoveBar"));
        bar->setAutoFillBackground(true);
        UIScale::track(bar, "look", [bar] {
            bar->setStyleSheet(
                QStringLiteral("#rfMoveBar { border: 1px solid rgba(255,149,0,153); border-radius: %1px; }")
                    .arg(UIScale::px(bar, 6)));
        });
        auto* line = new QHBoxLayout(bar);
        UIScale::trackLayout(bar, line, 6, QMarginsF(8, 3, 8, 3));
        auto* warning = new QLabel(bar);
        UIScale::track(warning, [warning] {
            const int side = UIScale::px(warning, 12);
            warning->setPixmap(SymbolGlyph::icon(QStringLiteral("exclamationmark.triangle.fill"),
                                                 KitColors::orange(), side, warning->devicePixelRatioF())
                                   .pixmap(side, side));
        });
        line->addWidget(warning);
        m_barText = new QLabel(bar);
        m_barText->setTextFormat(Qt::PlainText);
        UIScale::track(m_barText, "font", [text = m_barText] { text->setFont(UIScale::font(text, 10)); });
        line->addWidget(m_barText);
        auto* move = new QPushButton(L("Liiguta", "Move"), bar);
        move->setObjectName(QStringLiteral("move"));
        move->setDefault(true);
        KitLook::setTip(move, RFChannelMoveTexts::moveTip(*rf));
        connect(move, &QPushButton::clicked, this, &RFChannelPairButtons::confirm);
        line->addWidget(move);
        auto* cancelButton = new QPushButton(L("Tühista", "Cancel"), bar);
        cancelButton->setObjectName(QStringLiteral("cancel"));
        KitLook::setTip(cancelButton, RFChannelMoveTexts::cancelTip());
        connect(cancelButton, &QPushButton::clicked, this, &RFChannelPairButtons::cancel);
        line->addWidget(cancelButton);
        // A shortcut works throughout its window, so Return and Escape need no focus in the bar.
        // As children of the bar, both end with it.
        auto* enter = new QShortcut(QKeySequence(Qt::Key_Return), bar);
        connect(enter, &QShortcut::activated, this, &RFChannelPairButtons::confirm);
        auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), bar);
        connect(escape, &QShortcut::activated, this, &RFChannelPairButtons::cancel);
        m_bar = bar;
        // Floating, the bar is sized by no layout: it is fitted again once its
        // parts have taken a new scale.
        UIScale::track(bar, "place",
                       [this] { QTimer::singleShot(0, this, &RFChannelPairButtons::placeBar); });
    }
    if (m_bar) {
        // A bar that is already up is kept for a new call, so the tips that depend on the target
        // and the plan are set each time.
        if (auto* move = m_bar->findChild<QPushButton*>(QStringLiteral("move")))
            KitLook::setTip(move, RFChannelMoveTexts::moveTip(*rf));
        if (m_store)
            KitLook::setTip(m_bar, StationRouting::rfMovePlan(*m_store, m_device.id, *rf).summary());
    }
    // Before placeBar(), because refresh() writes the text by which the bar is measured.
    refresh();
    placeBar();
    if (m_bar) {
        m_bar->show();
        m_bar->raise();
    }
}

void RFChannelPairButtons::placeBar()
{
    if (!m_bar)
        return;
    m_bar->adjustSize();
    // mapTo() requires the bar's parent to be an ancestor of these buttons, which is what limits
    // the choice of bar host.
    const QPoint at = mapTo(m_bar->parentWidget(), QPoint(0, 0));
    // The compact form counts from its nominal 54 points, not its real width, as a row may give it
    // a wider column: at scale 1 and x 200 the bar starts at 258, leaving a gap of 4.
    const int x = m_compact ? at.x() + UIScale::px(this, 58) : at.x() + width() + UIScale::px(this, 8);
    // Centres the bar on the buttons, also when it is taller: buttons 20 high and a bar of 30 put
    // it 5 pixels above their top.
    m_bar->move(x, at.y() + (height() - m_bar->height()) / 2);
}

void RFChannelPairButtons::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    // No layout moves the bar along, so it is placed again whenever the buttons shift within their
    // parent.
    placeBar();
}

void RFChannelPairButtons::changeEvent(QEvent* event)
{
    // The scale, heard without a tracker of its own: the device table has
    // one such widget in every row.
    if (event->type() == QEvent::FontChange)
        followScale();
    QWidget::changeEvent(event);
}

QCoro::Task<> RFChannelPairButtons::moveAlone(qint64 rf)
{
    // The row can be rebuilt while the write is under way. What is needed afterwards is therefore
    // held in locals, and no member is touched until self has been tested.
    QPointer<RFChannelPairButtons> self(this);
    const WeakStationRead store = m_store;
    const QPointer<StationWrites> writes = m_writes;
    const MobileDevice device = m_device;
    JSONValue::Object fields;
    fields.insert(QStringLiteral("rfChannelId"), JSONValue(rf));
    const StationWrites::Outcome written = co_await writes->setDevice(device, fields);
    // Comes before the test of self, so a successful move is announced even when these buttons no
    // longer exist. A failed one shows no toast here and merely frees the capsules.
    if (written)
        ToastCenter::shared().show(RFChannelMoveTexts::movedAloneToast(device.name(), rf));
    if (!self)
        co_return;
    m_busy = false;
    refresh();
}

// The name is taken by value because it must last across the suspension; a reference could outlive
// the caller's string.
QCoro::Task<> RFChannelPairButtons::moveWithLinks(qint64 rf, QString name)
{
    QPointer<RFChannelPairButtons> self(this);
    const WeakStationRead store = m_store;
    const QPointer<StationWrites> writes = m_writes;
    // The id is read from the member before the coroutine suspends, while the buttons surely
    // exist.
    const StationWrites::Outcome moved = co_await writes->moves().moveDeviceToRFChannel(m_device.id, rf);
    if (moved)
        ToastCenter::shared().show(RFChannelMoveTexts::movedToast(name, rf));
    if (!self)
        co_return;
    m_busy = false;
    refresh();
}
