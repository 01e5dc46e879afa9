#include "ui/main/status/StatusPill.h"

#include "ui/kit/chrome/PopoverOpener.h"
#include "ui/kit/chrome/PopoverPlacement.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/main/status/StatusDetails.h"
#include "ui/shell/ShellSymbol.h"
#include "zadezavu/records/ResourcePaths.h"
#include "zadezavu/shell/status/StatusPillText.h"
#include "zadezavu/store/StationChanges.h"
#include "zadezavu/store/StationFaces.h"
#include "zadezavu/store/StationNotices.h"
#include "zadezavu/store/StationState.h"
#include "zadezavu/store/StationUsage.h"

#include <QColor>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
/// The capsule behind the status: the kind's colour at 18 %.
class Capsule final : public QWidget
{
public:
    using QWidget::QWidget;
    QColor color;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QColor c = color;
        c.setAlphaF(0.18f);
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        p.drawRoundedRect(r, r.height() / 2, r.height() / 2);
    }
};
} // namespace

StatusPill::StatusPill(WriteTab tab, QWidget* parent)
    : QWidget(parent)
    , m_tab(std::move(tab))
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* capsule = new Capsule(this);
    m_capsule = capsule;
    m_capsule->setCursor(Qt::PointingHandCursor);
    m_capsule->installEventFilter(this);
    PopoverOpener::mark(m_capsule, [this] { toggleDetails(); });
    auto* row = new QHBoxLayout(m_capsule);
    m_dot = new ShellSymbol(QStringLiteral("circle.fill"), Qt::gray, 9, m_capsule);
    m_text = new QLabel(m_capsule);
    m_text->setTextFormat(Qt::PlainText);
    m_reason = new QLabel(m_capsule);
    m_reason->setTextFormat(Qt::PlainText);
    KitLook::followInk(m_reason, KitColors::secondary);
    row->addWidget(m_dot, 0, Qt::AlignVCenter);
    row->addWidget(m_text, 0, Qt::AlignVCenter);
    row->addWidget(m_reason, 0, Qt::AlignVCenter);
    layout->addWidget(m_capsule);

    m_lock = new QToolButton(this);
    m_lock->setAutoRaise(true);
    connect(m_lock, &QToolButton::clicked, this,
            [this] { m_tab.usage->setUserLock(!m_tab.usage->userLock()); });
    layout->addWidget(m_lock);

    UIScale::track(this, [this, layout, row] {
        layout->setSpacing(UIScale::px(this, 6));
        row->setSpacing(UIScale::px(this, 6));
        row->setContentsMargins(UIScale::px(this, 10), UIScale::px(this, 4), UIScale::px(this, 10),
                                UIScale::px(this, 4));
        m_text->setFont(UIScale::textFont(this, 12.0 / 13.0, QFont::Medium));
        m_reason->setFont(UIScale::textFont(this, 10.0 / 13.0));
        m_lock->setIconSize(QSize(UIScale::px(this, 14), UIScale::px(this, 14)));
    });
    StationChanges::hear(*m_tab.read, {ResourcePaths::kUsagemark}, StationNotices::statusFacts(), this,
                         [this] { refresh(); });
    refresh();
}

QColor StatusPill::kindColor(DisplayStatus::Kind kind)
{
    return StatusDetails::kindColor(kind);
}

void StatusPill::refresh()
{
    const StationRead& store = *m_tab.read;
    const StationState& connection = *m_tab.connection;
    const StationUsage& usage = *m_tab.usage;
    m_color = kindColor(DisplayStatus::kind(store, connection));
    static_cast<Capsule*>(m_capsule)->color = m_color;
    m_dot->setSymbol(QStringLiteral("circle.fill"), m_color);
    m_text->setText(DisplayStatus::text(store, connection, usage));
    const QString reason = StatusPillText::reasonSuffix(store, connection, usage);
    m_reason->setText(reason);
    m_reason->setVisible(!reason.isEmpty());
    KitLook::setTip(m_capsule, StatusPillText::statusTip(store, connection, usage));
    const bool locked = usage.userLock();
    m_lock->setIcon(ShellSymbol::icon(locked ? QStringLiteral("lock.fill") : QStringLiteral("lock.open"),
                                      locked ? KitColors::yellow() : KitColors::secondary(palette()), 16));
    KitLook::setTip(m_lock, StatusPillText::lockTip(locked));
    m_capsule->update();
    updateGeometry();
}

QString StatusPill::statusText() const
{
    return m_text->text();
}

QString StatusPill::reasonText() const
{
    return m_reason->isVisible() || !m_reason->text().isEmpty() ? m_reason->text() : QString();
}

StatusDetails* StatusPill::details() const
{
    return m_details;
}

bool StatusPill::detailsShown() const
{
    return m_popover && m_popover->isVisible();
}

void StatusPill::toggleDetails()
{
    if (detailsShown()) {
        m_popover->hide();
        return;
    }
    if (!m_popover) {
        m_popover = new QFrame(this, Qt::Popup);
        m_popover->setFrameShape(QFrame::StyledPanel);
        auto* layout = new QVBoxLayout(m_popover);
        m_details = new StatusDetails(m_tab, m_popover);
        layout->addWidget(m_details);
        UIScale::track(m_popover, [this, layout] {
            const int pad = UIScale::px(m_popover, 16);
            layout->setContentsMargins(pad, pad, pad, pad);
        });
        UIScaleController::shared().addRoot(m_popover, true);
    }
    m_details->refresh();
    m_popover->adjustSize();
    // Below the capsule, its arrow edge at the capsule's bottom, kept inside the window.
    QPoint at =
        m_capsule->mapToGlobal(QPoint(m_capsule->width() / 2 - m_popover->width() / 2, m_capsule->height()));
    if (const QRect room = PopoverPlacement::room(this, m_popover->size()); room.isValid()) {
        at.setX(std::clamp(at.x(), room.left(), std::max(room.left(), room.right() - m_popover->width())));
        at.setY(std::clamp(at.y(), room.top(), std::max(room.top(), room.bottom() - m_popover->height())));
    }
    m_popover->move(at);
    m_popover->show();
}

bool StatusPill::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_capsule && event->type() == QEvent::MouseButtonRelease) {
        auto* e = static_cast<QMouseEvent*>(event);
        if (e->button() == Qt::LeftButton && m_capsule->rect().contains(e->position().toPoint())) {
            toggleDetails();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
