#include "ui/main/window/DetailColumn.h"

#include "foundation/families/OtherSystemKind.h"
#include "foundation/families/OtherSystems.h"
#include "foundation/settings/AppLanguage.h"
#include "platform/Teardown.h"
#include "session/planning/PlanningBarModel.h"
#include "ui/kit/chrome/SheetOverlay.h"
#include "ui/kit/chrome/SoftBackground.h"
#include "ui/kit/glyphs/SymbolGlyph.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/main/banners/OfflineReturnBar.h"
#include "ui/main/sidebar/SidebarToggleButton.h"
#include "ui/shell/PagePlaceholder.h"
#include "ui/shell/ShellColors.h"
#include "ui/shell/ShellSlots.h"
#include "ui/shell/ShellTip.h"
#include "ui/shell/SystemPlanningSlot.h"
#include "zadezavu/stations/StationManager.h"
#include "zadezavu/store/StationChanges.h"
#include "zadezavu/store/StationFaces.h"
#include "zadezavu/store/StationIdentity.h"
#include "zadezavu/store/StationState.h"
#include "zadezavu/store/WriteTab.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

/// The offline station's 2 pt border over its page; takes no clicks.
class OfflineBorder : public QWidget
{
public:
    OfflineBorder(std::weak_ptr<ZadezavuStore> store, QWidget* parent)
        : QWidget(parent)
        , m_store(std::move(store))
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setObjectName(QStringLiteral("offlineBorder"));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const std::shared_ptr<ZadezavuStore> store = m_store.lock();
        if (!store)
            return;
        QPainter painter(this);
        const double w = UIScale::pt(this, 2);
        QPen pen(ShellColors::offline(*StationFaces::read(store)), w);
        pen.setJoinStyle(Qt::MiterJoin);
        painter.setPen(pen);
        painter.drawRect(QRectF(rect()).adjusted(w / 2, w / 2, -w / 2, -w / 2));
    }

private:
    std::weak_ptr<ZadezavuStore> m_store;
};

QWidget* factoryOrPlaceholder(const ShellSlots::Factory& factory, const ShellContext& context,
                              const QString& title, QWidget* parent)
{
    if (factory) {
        if (QWidget* page = factory(context, parent))
            return page;
    }
    return new PagePlaceholder(title, parent);
}

/// The bar's tool buttons show their words only while the bar has room for
/// all it holds at full width; when it has not, they go down to their symbol
/// one by one from the first (their tips keep the words), so the bar's title
/// and marks are never cut short. The words never count in the bar's least
/// width, so the bar gives them up before the sidebar gives up its width.
class CompactWhenShort final : public QObject
{
public:
    explicit CompactWhenShort(QWidget* bar)
        : QObject(bar)
        , m_bar(bar)
    {
        for (QToolButton* button : bar->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly)) {
            if (button->toolButtonStyle() == Qt::ToolButtonTextBesideIcon && !button->text().isEmpty())
                m_buttons.append(button);
        }
        bar->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_bar && (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest))
            apply();
        return false;
    }

private:
    /// What a button's words add to its width, as QToolButton measures them
    /// beside its symbol: a guess that is off lets the words come and go on
    /// every pass once the bar's room lies between the two sums.
    [[nodiscard]] static int words(const QToolButton* button)
    {
        const QFontMetrics metrics = button->fontMetrics();
        return metrics.size(Qt::TextShowMnemonic, button->text()).width() +
               2 * metrics.horizontalAdvance(u' ') + 4;
    }

    void apply()
    {
        if (!m_bar->layout())
            return;
        // The bar's wish with every button's words shown, whichever way each is now.
        int wanted = m_bar->layout()->sizeHint().width();
        for (const QToolButton* button : std::as_const(m_buttons)) {
            if (button && button->toolButtonStyle() == Qt::ToolButtonIconOnly)
                wanted += words(button);
        }
        int missing = wanted - m_bar->width();
        for (QToolButton* button : std::as_const(m_buttons)) {
            if (!button)
                continue;
            const Qt::ToolButtonStyle style =
                missing > 0 ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextBesideIcon;
            if (style == Qt::ToolButtonIconOnly)
                missing -= words(button);
            if (style != button->toolButtonStyle())
                button->setToolButtonStyle(style);
            // Never less room than its symbol needs, and never more: a button
            // whose words count in the bar's least width takes that room from
            // the sidebar beside it (after a live scale change, for good)
            // rather than going down to its symbol.
            button->setMinimumWidth(
                style == Qt::ToolButtonIconOnly ? 0 : button->sizeHint().width() - words(button));
        }
    }

    QWidget* m_bar;
    QList<QPointer<QToolButton>> m_buttons;
};

} // namespace

DetailColumn::DetailColumn(StationManager& manager, std::shared_ptr<ZadezavuStore> store, QWidget* parent)
    : QWidget(parent)
    , m_manager(manager)
    , m_store(std::move(store))
{
    setObjectName(QStringLiteral("detailColumn"));
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    connect(&m_manager.app(), &AppModel::navigationChanged, this, &DetailColumn::refresh);
    if (m_store)
        StationChanges::hear(*StationFaces::read(m_store), StationFact::State, this, [this] { refresh(); });
    refresh();
}

QString DetailColumn::computeKey() const
{
    const AppModel& app = m_manager.app();
    switch (ShellNavigation::detail(app, WriteTab::of(m_store).connection)) {
    case ShellNavigation::Detail::hub: return QStringLiteral("hub.") + app.hubPage()->rawValue();
    case ShellNavigation::Detail::freq: return QStringLiteral("freq.") + app.freqPage()->rawValue();
    case ShellNavigation::Detail::other: return QStringLiteral("other.") + app.otherSystem()->rawValue();
    case ShellNavigation::Detail::station: return QStringLiteral("station.") + app.section().rawValue();
    case ShellNavigation::Detail::manual: return QStringLiteral("manual");
    case ShellNavigation::Detail::connect: return QStringLiteral("connect");
    }
    return {};
}

QString DetailColumn::navigationTitle() const
{
    const AppModel& app = m_manager.app();
    switch (ShellNavigation::detail(app, WriteTab::of(m_store).connection)) {
    case ShellNavigation::Detail::hub:
        return *app.hubPage() == HubPage::home ? QStringLiteral("Corvaneth Air") : app.hubPage()->title();
    case ShellNavigation::Detail::freq: return app.freqPage()->title();
    case ShellNavigation::Detail::other: return app.otherSystem()->title();
    case ShellNavigation::Detail::station: return app.section().title();
    case ShellNavigation::Detail::manual: return AppSection(AppSection::manual).title();
    case ShellNavigation::Detail::connect: return QStringLiteral("Zadezavu");
    }
    return {};
}

void DetailColumn::refresh()
{
    const QString key = computeKey();
    if (key == m_pageKey && m_body)
        return;
    m_pageKey = key;
    rebuild();
}

void DetailColumn::rebuild()
{
    if (m_body) {
        m_layout->removeWidget(m_body);
        // Taken out of the layout it would stay painted at its last geometry
        // until the deferred delete runs, over the new page's toolbar.
        m_body->hide();
        m_body->deleteLater();
    }
    const ShellNavigation::Detail detail =
        ShellNavigation::detail(m_manager.app(), WriteTab::of(m_store).connection);
    auto* body = new QWidget(this);
    body->setObjectName(QStringLiteral("detailBody"));
    // What its parts stop as the page goes tells no page: the one going is half gone.
    Teardown::watch(body);
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    const bool stationPageShown = detail == ShellNavigation::Detail::station;
    layout->addWidget(buildToolbar(stationPageShown));
    auto* line = new QFrame(body);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    line->setStyleSheet(QStringLiteral("color: rgba(128,128,128,90);"));
    layout->addWidget(line);
    if (stationPageShown)
        layout->addWidget(stationPage(body), 1);
    else
        layout->addWidget(makePage(detail, body), 1);
    m_body = body;
    m_layout->addWidget(body);
    if (m_title)
        m_title->setText(navigationTitle());
}

QWidget* DetailColumn::buildToolbar(bool stationPage)
{
    auto* bar = new QWidget;
    bar->setObjectName(QStringLiteral("detailToolbar"));
    SheetOverlay::markHeader(bar);
    auto* layout = new QHBoxLayout(bar);
    UIScale::track(bar, [bar, layout] {
        layout->setContentsMargins(UIScale::px(bar, 12), UIScale::px(bar, 6), UIScale::px(bar, 8),
                                   UIScale::px(bar, 6));
        layout->setSpacing(UIScale::px(bar, 8));
    });
    m_title = new QLabel(navigationTitle(), bar);
    m_title->setObjectName(QStringLiteral("navigationTitle"));
    m_title->setTextFormat(Qt::PlainText);
    UIScale::track(m_title, [title = m_title] {
        title->setFont(UIScale::textFont(title, 15.0 / 13.0, QFont::DemiBold));
    });
    layout->addWidget(m_title);
    const ShellContext context{m_manager, StationFaces::shared(m_store)};
    ShellSlots& slots = ShellSlots::shared();
    if (stationPage && m_store) {
        if (QWidget* status =
                slotOrNothing(StationIdentity::isOffline(*StationFaces::read(m_store)) ? slots.offlineBadge
                                                                                       : slots.statusPill,
                              bar))
            layout->addWidget(status);
        if (QWidget* scanning = slotOrNothing(slots.scanningPill, bar))
            layout->addWidget(scanning);
    }
    layout->addStretch(1);
    if (stationPage && m_store) {
        auto* refresh = new QToolButton(bar);
        refresh->setObjectName(QStringLiteral("refreshButton"));
        refresh->setAutoRaise(true);
        refresh->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        refresh->setText(L("Värskenda", "Refresh"));
        const int side = UIScale::px(bar, 14);
        refresh->setIconSize(QSize(side, side));
        refresh->setIcon(SymbolGlyph::icon(QStringLiteral("arrow.clockwise"), QPalette::ButtonText));
        const QString keys = QKeySequence(Qt::CTRL | Qt::Key_R).toString(QKeySequence::NativeText);
        ShellTip::set(refresh, StationIdentity::isOffline(*StationFaces::read(m_store))
                                   ? L("Loe kõik andmed offline baasjaamast uuesti (%1)",
                                       "Reload all data from the offline base station (%1)")
                                         .arg(keys)
                                   : L("Loe kõik andmed baasjaamast uuesti (%1)",
                                       "Reload all data from the base station (%1)")
                                         .arg(keys));
        const std::weak_ptr<ZadezavuStore> weak = m_store;
        connect(refresh, &QToolButton::clicked, this, [weak] {
            if (const std::shared_ptr<ZadezavuStore> store = weak.lock())
                WriteTab::of(store).connection->refreshAll();
        });
        layout->addWidget(refresh);
    }
    if (QWidget* help = slotOrNothing(slots.manualHelpButton, bar))
        layout->addWidget(help);
    layout->addWidget(new SidebarToggleButton(m_manager, bar));
    new CompactWhenShort(bar);
    return bar;
}

QWidget* DetailColumn::slotOrNothing(const ShellSlots::Factory& factory, QWidget* parent)
{
    if (!factory)
        return nullptr;
    return factory(ShellContext{m_manager, StationFaces::shared(m_store)}, parent);
}

QWidget* DetailColumn::zoomed(QWidget* page, const QString& zoomKey, QWidget* parent)
{
    m_page = page;
    if (const ShellSlots::ZoomFactory& zoom = ShellSlots::shared().zoomContainer) {
        if (QWidget* container =
                zoom(page, zoomKey, ShellContext{m_manager, StationFaces::shared(m_store)}, parent))
            return container;
    }
    page->setParent(parent);
    return page;
}

QWidget* DetailColumn::makePage(ShellNavigation::Detail detail, QWidget* parent)
{
    const ShellContext context{m_manager, StationFaces::shared(m_store)};
    ShellSlots& slots = ShellSlots::shared();
    switch (detail) {
    case ShellNavigation::Detail::hub: {
        const HubPage page = *m_manager.app().hubPage();
        QWidget* content = factoryOrPlaceholder(slots.hubPages.value(page), context, page.title(), nullptr);
        SoftBackground::apply(content);
        return zoomed(content, QStringLiteral("hub.") + page.rawValue(), parent);
    }
    case ShellNavigation::Detail::freq: {
        const FreqPage page = *m_manager.app().freqPage();
        QWidget* content = factoryOrPlaceholder(slots.freqPages.value(page), context, page.title(), nullptr);
        SoftBackground::apply(content);
        return zoomed(content, QStringLiteral("freq.") + page.rawValue(), parent);
    }
    case ShellNavigation::Detail::other: {
        const OtherSystemKind kind = *m_manager.app().otherSystem();
        auto* holder = new QWidget(parent);
        auto* layout = new QVBoxLayout(holder);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        if (QWidget* bar = slotOrNothing(slots.familyNoticeBar, holder))
            layout->addWidget(bar);
        // The one place that knows which family is shown decides whether it
        // gets a planning bar; switching the family on or off shows or drops it.
        auto* planning = new SystemPlanningSlot(holder);
        planning->setKind(PlanningBarModel::planningKind(kind));
        connect(&OtherSystems::shared(), &OtherSystems::accessChanged, planning,
                [planning, kind] { planning->setKind(PlanningBarModel::planningKind(kind)); });
        layout->addWidget(planning);
        QWidget* content =
            factoryOrPlaceholder(slots.familyPages.value(kind), context, kind.title(), nullptr);
        SoftBackground::apply(content);
        layout->addWidget(zoomed(content, QStringLiteral("other.") + kind.rawValue(), holder), 1);
        return holder;
    }
    case ShellNavigation::Detail::manual: {
        QWidget* content =
            factoryOrPlaceholder(slots.manualPage, context, AppSection(AppSection::manual).title(), parent);
        SoftBackground::apply(content);
        m_page = content;
        return content;
    }
    case ShellNavigation::Detail::connect: {
        QWidget* content =
            factoryOrPlaceholder(slots.connectForm, context, QStringLiteral("Zadezavu"), parent);
        m_page = content;
        return content;
    }
    case ShellNavigation::Detail::station: return stationPage(parent);
    }
    return new QWidget(parent);
}

QWidget* DetailColumn::stationPage(QWidget* parent)
{
    auto* holder = new QWidget(parent);
    holder->setObjectName(QStringLiteral("stationPage"));
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    ShellSlots& slots = ShellSlots::shared();
    for (const ShellSlots::Factory* factory :
         {&slots.controlBanner, &slots.versionBanner, &slots.routingBar}) {
        if (QWidget* banner = slotOrNothing(*factory, holder))
            layout->addWidget(banner);
    }
    if (StationIdentity::isOffline(*StationFaces::read(m_store)))
        layout->addWidget(new OfflineReturnBar(m_manager, StationFaces::shared(m_store), holder));

    const AppSection section = m_manager.app().section();
    const AppSection pageSection =
        section == AppSection::chargers ? AppSection(AppSection::deviceView) : section;
    const ShellContext context{m_manager, StationFaces::shared(m_store)};
    QWidget* content =
        section == AppSection::manual && slots.manualPage
            ? slots.manualPage(context, nullptr)
            : factoryOrPlaceholder(slots.sectionPages.value(pageSection), context, section.title(), nullptr);
    SoftBackground::apply(content);
    if (section == AppSection::scan) {
        m_page = content;
        content->setParent(holder);
        layout->addWidget(content, 1);
    } else {
        layout->addWidget(zoomed(content, m_manager.app().zoomKey(section), holder), 1);
    }
    if (QWidget* banner = slotOrNothing(slots.errorBanner, holder))
        layout->addWidget(banner);
    SoftBackground::apply(holder);

    if (StationIdentity::isOffline(*StationFaces::read(m_store))) {
        m_border = new OfflineBorder(m_store, holder);
        m_border->setGeometry(holder->rect());
        m_border->raise();
        holder->installEventFilter(this);
        StationChanges::hear(*StationFaces::read(m_store), {}, {StationFact::Offline}, m_border,
                             [border = m_border] { border->update(); });
    }
    return holder;
}

bool DetailColumn::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize && m_border && watched == m_border->parentWidget()) {
        m_border->setGeometry(m_border->parentWidget()->rect());
        m_border->raise();
    }
    return QWidget::eventFilter(watched, event);
}
