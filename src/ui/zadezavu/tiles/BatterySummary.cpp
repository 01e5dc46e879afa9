/*
 * Shows battery counters in a painted capsule and manages the separate window that lists devices
 * on hover. All figures are derived again from m_devices through BatterySummaryModel; rebuild()
 * brings capsule, labels and an open list up to date after new devices, settings or palette.
 * Entering the capsule opens the list, and leaving either widget starts m_hide, whose timeout
 * looks at the pointer once more before hiding. A click on a row ends in openDevice(), which
 * stores the id, switches the section and hides the list.
 */
#include "ui/zadezavu/tiles/BatterySummary.h"

#include "ui/kit/chrome/PeerName.h"

#include "foundation/families/AppSection.h"
#include "foundation/settings/AppSettings.h"
#include "platform/Clock.h"
#include "platform/UserDefaults.h"
#include "shell/AppModel.h"
#include "ui/kit/glyphs/BatteryIcon.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/KitText.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/zadezavu/tiles/TileParts.h"
#include "zadezavu/shell/devices/MobileDevicesModel.h"
#include "zadezavu/shell/tiles/BatterySummaryModel.h"

#include <QCursor>
#include <QEnterEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

BatterySummary::BatterySummary(AppSettings& settings, AppModel* app, QWidget* parent)
    : QWidget(parent)
    , m_s(settings)
    , m_app(app)
{
    setObjectName(QStringLiteral("batterySummary"));
    // With a fixed policy sizeHint() alone decides the size, so a change of text has to be
    // followed by updateGeometry(), as rebuild() does.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Spacings, margins and texts follow a new interface scale where they stand.
    auto* row = new QHBoxLayout(this);
    UIScale::trackLayout(this, row, 8, QMarginsF(10, 4, 10, 4));
    m_symbol = new TileSymbol(QStringLiteral("battery.75percent"), 15, this);
    row->addWidget(m_symbol, 0, Qt::AlignVCenter);
    auto* counters = new QHBoxLayout();
    UIScale::trackLayout(this, counters, 6);
    // The pairs stand in the order good, mid, low. m_dots and m_counts share the index, so counter
    // 2 is the number beside dot 2.
    for (int i = 0; i < 3; ++i) {
        auto* pair = new QHBoxLayout();
        UIScale::trackLayout(this, pair, 3);
        auto* dot = new TileSymbol(QStringLiteral("circle.fill"), 8, this);
        auto* count = new QLabel(this);
        KitText::followDigits(count, 12.0 / 13.0);
        pair->addWidget(dot, 0, Qt::AlignVCenter);
        pair->addWidget(count, 0, Qt::AlignVCenter);
        counters->addLayout(pair);
        m_dots.append(dot);
        m_counts.append(count);
    }
    row->addLayout(counters);
    m_caption = new QLabel(this);
    KitText::followDigits(m_caption, 10.0 / 13.0);
    row->addWidget(m_caption, 0, Qt::AlignVCenter);

    m_hide = Clock::shared().createTimer(this);
    m_hide->setSingleShot(true);
    connect(m_hide, &ClockTimer::timeout, this, [this] {
        // The pointer may have moved between capsule and list during the delay, so its place is
        // checked when the timer fires. The list is a top-level window, so its geometry is in
        // screen coordinates like QCursor::pos().
        const bool overList = m_list && m_list->isVisible() && m_list->geometry().contains(QCursor::pos());
        if (!underMouse() && !overList)
            setListShown(false);
    });
    connect(&m_s, &AppSettings::changed, this, [this] { rebuild(); });
    // The open list is made at the summary's sizes each time it shows.
    UIScale::track(this, [this] {
        updateGeometry();
        if (m_list && m_list->isVisible())
            rebuildList();
    });
    // Its inks are the palette's: made again in a new look.
    KitLook::followPalette(this, [this] { rebuild(); });
}

BatterySummary::~BatterySummary()
{
    // The list window has no parent that would delete it. If it is already gone, the QPointer is
    // null and the delete does nothing.
    delete m_list.data();
}

void BatterySummary::setDevices(const QList<MobileDevice>& devices)
{
    m_devices = devices;
    rebuild();
}

QList<int> BatterySummary::counts() const
{
    // Counted from the devices, not read back from the labels.
    const BatterySummaryModel m = BatterySummaryModel::of(m_devices);
    return {m.count(BatteryLevel::good), m.count(BatteryLevel::mid), m.count(BatteryLevel::low)};
}

QColor BatterySummary::overallColor() const
{
    return BatteryIcon::color(BatterySummaryModel::of(m_devices).overall, palette());
}

QString BatterySummary::captionText() const
{
    // isHidden() reports only the caption's own state, so the text is also returned while the
    // whole summary is not on screen.
    return m_caption->isHidden() ? QString() : m_caption->text();
}

void BatterySummary::rebuild()
{
    const BatterySummaryModel m = BatterySummaryModel::of(m_devices);
    const QColor overall = BatteryIcon::color(m.overall, palette());
    m_symbol->setColor(overall);
    // The dots get their class by casting the index, the counters from the array below. Both name
    // the same class only while BatteryLevel::Value numbers good, mid and low as 0, 1 and 2.
    for (int i = 0; i < m_dots.size(); ++i)
        m_dots[i]->setColor(BatteryIcon::color(BatteryLevel(BatteryLevel::Value(i)), palette()));
    const BatteryLevel order[3] = {BatteryLevel::good, BatteryLevel::mid, BatteryLevel::low};
    for (int i = 0; i < 3; ++i)
        m_counts[i]->setText(QString::number(m.count(order[i])));
    // Without a lowest battery the caption is only hidden and keeps its old text, which is why
    // captionText() tests for hidden first.
    m_caption->setVisible(m.lowest.has_value());
    if (m.lowest) {
        m_caption->setText(m.caption());
        KitLook::setSignalColor(m_caption,
                                BatteryIcon::color(BatteryLevel::of(m.lowest->battery()), palette()));
    }
    KitLook::setTip(this, m.tip());
    // A hidden list is left stale here, because setListShown() rebuilds it before showing it.
    if (m_list && m_list->isVisible())
        rebuildList();
    updateGeometry();
    update();
}

QSize BatterySummary::sizeHint() const
{
    return layout()->sizeHint();
}

void BatterySummary::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(KitColors::withAlpha(overallColor(), 0.12));
    // Half the height as radius turns the ends into half circles: a capsule 30 pixels high gets a
    // radius of 15.
    const double r = height() / 2.0;
    p.drawRoundedRect(QRectF(rect()), r, r);
}

void BatterySummary::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    // Coming back within the delay must cancel the pending hide, or the list would be judged again
    // while in use.
    m_hide->stop();
    setListShown(true);
}

void BatterySummary::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    scheduleHide();
}

void BatterySummary::scheduleHide()
{
    m_hide->start(kHideDelayMs);
}

bool BatterySummary::eventFilter(QObject* watched, QEvent* event)
{
    // The list is a window of its own, so its enter and leave events do not reach the handlers
    // above. The filter only watches: the events go on to the list.
    if (watched == m_list) {
        if (event->type() == QEvent::Enter)
            m_hide->stop();
        else if (event->type() == QEvent::Leave)
            scheduleHide();
    }
    return QWidget::eventFilter(watched, event);
}

bool BatterySummary::isListShown() const
{
    return m_list && m_list->isVisible();
}

// The window is made on the first showing and then kept; hiding does not delete it. Its content is
// made again each time it is shown.
void BatterySummary::setListShown(bool shown)
{
    if (!shown) {
        if (m_list)
            m_list->hide();
        return;
    }
    if (!m_list) {
        // A tool window of its own: it takes clicks without taking the focus away.
        m_list = new QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
        m_list->setObjectName(QStringLiteral("batteryList"));
        m_list->setAttribute(Qt::WA_ShowWithoutActivating);
        m_list->installEventFilter(this);
        // It follows the interface scale like a popover.
        UIScaleController::shared().addRoot(m_list, true);
    }
    // Filled before it is moved and shown, so it appears at its final size.
    rebuildList();
    const QPoint below = mapToGlobal(QPoint(0, height() + UIScale::px(this, 4)));
    m_list->move(below);
    m_list->show();
}

void BatterySummary::rebuildList()
{
    QWidget* list = m_list.data();
    // The list follows the interface scale of the summary.
    list->setFont(font());
    // The old layout has to go first, since a widget takes no second one. Deleting it leaves the
    // widgets alive, so they are deleted next; only direct children are asked for, as each takes
    // its own children along and a deeper search would return pointers already deleted. The caller
    // must make sure that m_list exists.
    delete list->layout();
    for (QWidget* child : list->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        delete child;
    auto* column = new QVBoxLayout(list);
    const int pad = UIScale::px(this, 14);
    column->setContentsMargins(pad, pad, pad, pad);
    column->setSpacing(UIScale::px(this, 6));
    const qint64 below = m_s.batteryListBelow();
    auto* heading = new QLabel(BatterySummaryModel::listHeading(below), list);
    heading->setFont(UIScale::textFont(this, 1.0, QFont::Bold));
    column->addWidget(heading);
    const QList<MobileDevice> rows = BatterySummaryModel::of(m_devices).listed(below);
    if (rows.isEmpty()) {
        auto* none = new QLabel(BatterySummaryModel::allAboveText(below), list);
        KitLook::followSecondary(none);
        column->addWidget(none);
    }
    for (const MobileDevice& d : rows) {
        auto* button = new QPushButton(list);
        button->setFlat(true);
        button->setObjectName(QStringLiteral("batteryRow"));
        button->setProperty("mtUid", d.id);
        auto* line = new QHBoxLayout(button);
        line->setContentsMargins(0, 0, 0, 0);
        auto* name = new QLabel(button);
        PeerName::show(name, d.name());
        name->setFixedWidth(UIScale::px(this, 140));
        // Name and icon let the mouse through, so that a click or hover on them reaches the button
        // beneath.
        name->setAttribute(Qt::WA_TransparentForMouseEvents);
        auto* icon = new BatteryIcon(d.battery(), d.batteryRuntimeText(), true, 11, button);
        icon->setAttribute(Qt::WA_TransparentForMouseEvents);
        line->addWidget(name);
        line->addWidget(icon);
        line->addStretch(1);
        // A push button takes its size hint from its own text and icon, not from a layout inside
        // it, so the row's height is set by hand.
        button->setMinimumHeight(line->sizeHint().height());
        KitLook::setTip(button, BatterySummaryModel::openTip(d.name()));
        // The id is copied for the click handler, because d refers to a list that ends with this
        // method.
        const qint64 id = d.id;
        connect(button, &QPushButton::clicked, this, [this, id] { openDevice(id); });
        column->addWidget(button);
    }
    list->setMinimumWidth(UIScale::px(this, 300));
    // Last, so that the window is fitted to the new rows and the minimum width.
    list->adjustSize();
}

QList<QPushButton*> BatterySummary::listButtons() const
{
    if (!m_list)
        return {};
    // Found by the object name that rebuildList() gives the rows; heading and empty text are
    // labels and do not match.
    return m_list->findChildren<QPushButton*>(QStringLiteral("batteryRow"), Qt::FindDirectChildrenOnly);
}

void BatterySummary::openDevice(qint64 mtUid)
{
    // The id is stored before the section changes, so it is already there when the page opens.
    // Without an app model only the id is stored.
    UserDefaults::standard().set(QString::fromLatin1(MobileDevicesRules::kOpenDeviceKey), mtUid);
    if (m_app)
        m_app->setSection(AppSection::devices);
    setListShown(false);
}
