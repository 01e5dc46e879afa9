/*
 * Shows a station's level meters as a column of cards in a scroll area, with a dot and a caption
 * telling whether levels still arrive. A change of card status, of two settings or of the language
 * deletes the cards and builds them again in rebuildGroups(), while new levels only pass through
 * refreshBanks() into the banks already there. New levels also run refreshFreshness(), which sets
 * a one-shot timer for the moment they grow stale. The scroll position is remembered per host as
 * the id of the card at the top, not in pixels, and restored once after the first layout. The
 * poller's watch is taken in showEvent() and dropped in hideEvent().
 */
#include "ui/metering/AudioMeteringView.h"

#include "devices/MeterStore.h"
#include "foundation/settings/AppLanguage.h"
#include "foundation/settings/AppSettings.h"
#include "platform/Clock.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/metering/MeterBankView.h"
#include "ui/metering/MeterGroupView.h"
#include "ui/metering/MeteringScrollMemory.h"
#include "zadezavu/records/ResourcePaths.h"
#include "zadezavu/store/NetworkPorts.h"
#include "zadezavu/store/StationChanges.h"
#include "zadezavu/store/StationIdentity.h"
#include "zadezavu/store/StationMeters.h"
#include "zadezavu/store/pollers/MeteringPoller.h"

#include <QColor>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// A change at one of these paths can alter which cards count as present, so the constructor
// answers it with a full rebuild and not just new levels.
const QStringList kStatusPaths{ResourcePaths::interfaceStatus(QStringLiteral("aoip")),
                               ResourcePaths::interfaceStatus(QStringLiteral("madi1")),
                               ResourcePaths::interfaceStatus(QStringLiteral("madi2"))};

/// The freshness dot: a filled circle of 8 points in its colour.
class FreshnessDot : public QWidget
{
public:
    explicit FreshnessDot(QWidget* parent)
        : QWidget(parent)
    {
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    void setColor(const QColor& color)
    {
        // refreshFreshness() sets the colour on each arrival of levels, so an unchanged colour
        // must not cost a repaint.
        if (color == m_color)
            return;
        m_color = color;
        update();
    }
    [[nodiscard]] QColor color() const { return m_color; }
    QSize sizeHint() const override { return {UIScale::px(this, 8), UIScale::px(this, 8)}; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(m_color);
        p.drawEllipse(QRectF(rect()));
    }

private:
    // Orange is the waiting colour, the same one refreshFreshness() sets when levels are not
    // fresh.
    QColor m_color = KitColors::orange();
};

} // namespace

AudioMeteringView::AudioMeteringView(StationRead* store, AppSettings& settings, QWidget* parent)
    : QWidget(parent)
    , m_store(store)
    , m_settings(settings)
{
    setObjectName(QStringLiteral("audioMeteringPage"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_scroll = new QScrollArea(this);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    outer->addWidget(m_scroll);
    m_content = new QWidget(m_scroll);
    auto* column = new QVBoxLayout(m_content);
    UIScale::trackLayout(this, column, 22, QMarginsF(20, 20, 20, 20));
    m_scroll->setWidget(m_content);

    m_header = new QWidget(m_content);
    auto* header = new QHBoxLayout(m_header);
    header->setContentsMargins(0, 0, 0, 0);
    m_title = new QLabel(QStringLiteral("Audio Metering"), m_header);
    UIScale::followText(m_title, 17.0 / 13.0, QFont::Bold);
    header->addWidget(m_title);
    header->addStretch(1);
    m_dot = new FreshnessDot(m_header);
    header->addWidget(m_dot, 0, Qt::AlignVCenter);
    m_freshness = new QLabel(m_header);
    UIScale::followText(m_freshness, UIScale::kCaption);
    KitLook::followSecondary(m_freshness);
    header->addWidget(m_freshness, 0, Qt::AlignVCenter);
    column->addWidget(m_header);
    // This stretch must stay the last item: rebuildGroups() inserts each card at count() - 1. With
    // only the header and the stretch the count is 2, so the first card goes to index 1 and the
    // next to index 2.
    column->addStretch(1);

    // The timer comes from the same clock that live() reads, so the age of the levels and the wait
    // for them to go stale are measured on one time source.
    m_staleTimer = Clock::shared().createTimer(this);
    m_staleTimer->setSingleShot(true);
    connect(m_staleTimer, &ClockTimer::timeout, this, &AudioMeteringView::refreshFreshness);
    connect(m_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, &AudioMeteringView::scrolled);
    connect(m_scroll->verticalScrollBar(), &QScrollBar::rangeChanged, this,
            &AudioMeteringView::applyPendingScroll);
    connect(&settings, &AppSettings::changed, this, [this](const QString& key) {
        // Both settings are applied while the cards are built, so a change needs new cards.
        if (key == u"set.meteringHideAbsent" || key == u"set.tooltips") {
            rebuildGroups();
            refreshFreshness();
        }
    });
    // Without a store the page still stands: visibleGroups() then gives all groups, marked absent,
    // or none while absent ones are hidden.
    if (m_store) {
        connect(&StationMeters::meters(*m_store), &MeterStore::changed, this, [this] {
            refreshBanks();
            refreshFreshness();
        });
        StationChanges::hear(*m_store, kStatusPaths, this, [this] { rebuildGroups(); });
    }
    rebuildGroups();
    refreshFreshness();
}

AudioMeteringView::~AudioMeteringView() = default;

QString AudioMeteringView::host() const
{
    return m_store ? StationIdentity::host(*m_store) : QString();
}

QList<MeterGroup> AudioMeteringView::visibleGroups() const
{
    if (!m_settings.meteringHideAbsent())
        return MeterGroup::all();
    // With no store nothing counts as present, so the list stays empty here.
    QList<MeterGroup> shown;
    for (const MeterGroup& group : MeterGroup::all()) {
        if (m_store && NetworkPorts::interfacePresent(*m_store, group.source))
            shown.append(group);
    }
    return shown;
}

QList<MeterBankView*> AudioMeteringView::bankViews() const
{
    QList<MeterBankView*> banks;
    // The lookup covers direct children only, so it relies on the group view being the parent of
    // its banks.
    for (MeterGroupView* group : m_groups)
        banks << group->findChildren<MeterBankView*>(QString(), Qt::FindDirectChildrenOnly);
    return banks;
}

void AudioMeteringView::rebuildGroups()
{
    auto* column = static_cast<QVBoxLayout*>(m_content->layout());
    // The views are deleted at once, which also takes them out of the layout, and the list is
    // cleared before anything can read the dangling pointers.
    qDeleteAll(m_groups);
    m_groups.clear();
    const QList<MeterGroup> groups = visibleGroups();
    const QMap<QString, MeterBank> banks =
        m_store ? StationMeters::meters(*m_store).banks() : QMap<QString, MeterBank>();
    for (const MeterGroup& group : groups) {
        const bool absent = !m_store || !NetworkPorts::interfacePresent(*m_store, group.source);
        QList<QWidget*> content;
        for (const QString& key : group.keys) {
            const auto bank = banks.constFind(key);
            // A key without a reading still gets its bank view, with nullopt in place of levels;
            // refreshBanks() can fill it later without a rebuild.
            content << new MeterBankView(
                MeterGroup::title(key), bank == banks.cend() ? std::nullopt : std::optional<MeterBank>(*bank),
                kChannels, absent);
        }
        auto* view =
            new MeterGroupView(group, absent, group.source == groups.first().source, content, m_content);
        view->setObjectName(group.source);
        // Before the closing stretch.
        column->insertWidget(column->count() - 1, view);
        m_groups.append(view);
    }
}

// Puts new levels into the existing views, so cards and scroll position stay as they are.
void AudioMeteringView::refreshBanks()
{
    if (!m_store)
        return;
    const QMap<QString, MeterBank>& banks = StationMeters::meters(*m_store).banks();
    const QList<MeterGroup> all = MeterGroup::all();
    for (MeterGroupView* group : std::as_const(m_groups)) {
        const QList<MeterBankView*> views =
            group->findChildren<MeterBankView*>(QString(), Qt::FindDirectChildrenOnly);
        // Views and keys are paired by position: the i-th bank child shows the i-th key, the order
        // in which rebuildGroups() made them. The double bound covers lists of unequal length.
        for (qsizetype i = 0; i < views.size() && i < group->group().keys.size(); ++i) {
            const auto bank = banks.constFind(group->group().keys.at(i));
            views.at(i)->setBank(bank == banks.cend() ? std::nullopt : std::optional<MeterBank>(*bank));
        }
    }
}

bool AudioMeteringView::live() const
{
    if (!m_store)
        return false;
    const qint64 age = StationMeters::meters(*m_store).lastUpdateAt().msecsTo(Clock::shared().now());
    // The limit itself is already stale: an age of 2999 ms is live, 3000 ms is not. This lets the
    // timer in refreshFreshness() fire at exactly kFreshMs and find the levels old.
    return age < kFreshMs;
}

QString AudioMeteringView::freshnessText() const
{
    return live() ? L("reaalajas", "live") : L("ootan andmeid…", "waiting for data…");
}

QColor AudioMeteringView::dotColor() const
{
    // m_dot is declared as a plain QWidget because FreshnessDot is local to this file; the cast
    // holds since the constructor puts nothing else there.
    return static_cast<FreshnessDot*>(m_dot)->color();
}

void AudioMeteringView::refreshFreshness()
{
    const bool fresh = live();
    static_cast<FreshnessDot*>(m_dot)->setColor(fresh ? KitColors::green() : KitColors::orange());
    m_freshness->setText(freshnessText());
    KitLook::setTip(m_dot,
                    fresh ? L("Tasemed uuenevad reaalajas", "Levels update in real time")
                          : L("Viimase 3 s jooksul pole tasemeid tulnud – kontrolli ühendust baasjaamaga",
                              "No levels in the last 3 s – check the connection to the base station"));
    // An earlier deadline no longer counts once newer levels are in, and stale levels need no
    // timer at all.
    m_staleTimer->stop();
    if (fresh) {
        const qint64 age = StationMeters::meters(*m_store).lastUpdateAt().msecsTo(Clock::shared().now());
        // Waits for the rest of the 3 s: levels 1200 ms old give 1800 ms. The clock is read again
        // after live(), so the age may have passed the limit in between, and the lower bound keeps
        // the wait from going negative.
        m_staleTimer->start(std::max<qint64>(kFreshMs - age, 0));
    }
}

QString AudioMeteringView::topIdentity() const
{
    const int value = m_scroll->verticalScrollBar()->value();
    // Stays "top" until a card reaches the upper edge. The cards are checked in page order and a
    // later match wins: with cards at 60, 400 and 800 and a scroll value of 450, the result is the
    // second. The + 1 allows one pixel of difference.
    QString id = kTopId;
    for (MeterGroupView* group : m_groups) {
        // Cards not laid out yet sit at the top, over the header: none of them is at the top.
        if (group->y() > m_header->geometry().bottom() && group->y() <= value + 1)
            id = group->group().source;
    }
    return id;
}

void AudioMeteringView::scrolled()
{
    const QString id = topIdentity();
    // Scrolling within one card ends here, so the memory is written only when another card reaches
    // the top. The first call passes, as m_scrollId is still unset.
    if (m_scrollId == id)
        return;
    m_scrollId = id;
    if (m_store)
        MeteringScrollMemory::positions().insert(host(), id);
}

void AudioMeteringView::restoreScroll()
{
    const QString stored = MeteringScrollMemory::positions().value(host());
    // A new page already stands at the top, so there is nothing to restore.
    if (stored.isEmpty() || stored == kTopId)
        return;
    m_pendingScroll = stored;
    // On the next turn, or once the cards are laid out and the page can scroll that far.
    QTimer::singleShot(0, this, &AudioMeteringView::applyPendingScroll);
}

void AudioMeteringView::applyPendingScroll()
{
    // Runs on every range change of the scroll bar, mostly with nothing pending.
    if (!m_pendingScroll)
        return;
    QScrollBar* bar = m_scroll->verticalScrollBar();
    for (MeterGroupView* group : std::as_const(m_groups)) {
        if (group->group().source != *m_pendingScroll)
            continue;
        if (group->y() <= m_header->geometry().bottom() || bar->maximum() == 0)
            return; // not laid out yet
        // Cleared before the bar moves, so a signal raised by setValue() cannot start the same
        // jump again.
        m_pendingScroll.reset();
        bar->setValue(group->y());
        return;
    }
    m_pendingScroll.reset(); // that card is not shown
}

void AudioMeteringView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (MeteringPoller* poller = MeteringPoller::of(m_store))
        m_watch = poller->watch();
    refreshFreshness();
    // Only the first show restores the remembered card; later shows keep the position the scroll
    // bar still has.
    if (!m_shownOnce) {
        m_shownOnce = true;
        restoreScroll();
    }
}

void AudioMeteringView::hideEvent(QHideEvent* event)
{
    // Gives up the watch taken in showEvent(); reading() is false from here on.
    m_watch.reset();
    QWidget::hideEvent(event);
}

void AudioMeteringView::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        // Texts are handed to the cards when they are built, so a new language needs new cards.
        rebuildGroups();
        refreshFreshness();
    }
    QWidget::changeEvent(event);
}
