#include "ui/hub/AllDevicesView.h"

#include "foundation/families/FamilyLabels.h"
#include "foundation/families/OtherSystemKind.h"
#include "foundation/settings/AppLanguage.h"
#include "foundation/settings/AppSettings.h"
#include "session/HubRules.h"
#include "session/HubWatch.h"
#include "shell/AppModel.h"
#include "ui/families/FamilyViewRegistry.h"
#include "ui/families/TileManagerKeepAlive.h"
#include "ui/hub/HubStyle.h"
#include "ui/kit/chrome/CentredText.h"
#include "ui/kit/chrome/CollapsibleTileSection.h"
#include "ui/kit/controls/SymbolButton.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/shell/ShellSlots.h"
#include "ui/shell/ShellSymbol.h"
#include "ui/shell/ShellTip.h"
#include "zadezavu/stations/StationTabs.h"
#include "zadezavu/store/StationFaces.h"
#include "zadezavu/store/StationIdentity.h"
#include "zadezavu/store/StationState.h"

#include <QButtonGroup>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const FamilyHubSection* hubSection(OtherSystemKind kind)
{
    const FamilyViews* views = FamilyViewRegistry::shared().views(kind);
    return views && views->hubSection ? &*views->hubSection : nullptr;
}

bool present(OtherSystemKind kind)
{
    const FamilyHubSection* section = hubSection(kind);
    if (!section)
        return false;
    return HubRules::familyShown(kind,
                                 section->hasDevices ? section->hasDevices() : HubRules::holdsDevices(kind));
}

} // namespace

EmptyHubState::EmptyHubState(AppModel& app, const QString& icon, const QString& title, const QString& text,
                             QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("emptyHubState"));
    auto* outer = new QVBoxLayout(this);
    outer->addStretch(1);
    auto* column = new QVBoxLayout;
    auto* symbol = new ShellSymbol(icon, KitColors::secondary, 40, this);
    column->addWidget(symbol, 0, Qt::AlignHCenter);
    QLabel* titleLabel = HubStyle::label(title, HubStyle::kTitle3, QFont::Bold, false, this);
    titleLabel->setObjectName(QStringLiteral("emptyTitle"));
    column->addWidget(titleLabel, 0, Qt::AlignHCenter);
    QLabel* textLabel = HubStyle::label(text, HubStyle::kBody, QFont::Normal, true, this);
    textLabel->setObjectName(QStringLiteral("emptyText"));
    CentredText::add(column, textLabel, 440);
    auto* buttons = new QHBoxLayout;
    UIScale::track(this, [this, outer, column, buttons] {
        const int pad = UIScale::px(this, 30);
        outer->setContentsMargins(pad, pad, pad, pad);
        column->setSpacing(UIScale::px(this, 14));
        buttons->setSpacing(UIScale::px(this, 10));
    });
    buttons->addStretch(1);
    auto* find = new QPushButton(L("Otsi võrgust…", "Find on network…"), this);
    find->setObjectName(QStringLiteral("findOnNetwork"));
    find->setDefault(true);
    AppModel* model = &app;
    connect(find, &QPushButton::clicked, this, [model] { model->setShowNetworkSearch(true); });
    auto* home = new QPushButton(L("Avaleht", "Home"), this);
    home->setObjectName(QStringLiteral("goHome"));
    connect(home, &QPushButton::clicked, this, [model] { model->setHubPage(HubPage::home); });
    buttons->addWidget(find);
    buttons->addWidget(home);
    buttons->addStretch(1);
    column->addLayout(buttons);
    outer->addLayout(column);
    outer->addStretch(1);
}

AllDevicesView::AllDevicesView(const ShellContext& context, QWidget* parent)
    : QWidget(parent)
    , m_context(context)
{
    setObjectName(QStringLiteral("allDevicesView"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* header = new QWidget(this);
    auto* row = new QHBoxLayout(header);
    row->addWidget(
        HubStyle::label(L("Kõik seadmed", "All devices"), HubStyle::kTitle2, QFont::Bold, false, header));
    row->addStretch(1);
    auto* sizes = new QWidget(header);
    sizes->setObjectName(QStringLiteral("tileSize"));
    UIScale::track(header, [this, row, sizes] {
        row->setContentsMargins(UIScale::px(this, 20), UIScale::px(this, 12), UIScale::px(this, 20),
                                UIScale::px(this, 12));
        row->setSpacing(UIScale::px(this, 14));
        sizes->setFixedWidth(UIScale::px(this, 120));
    });
    ShellTip::set(sizes, L("Kastide suurus: väike, keskmine või suur", "Tile size: small, medium or large"));
    auto* sizeRow = new QHBoxLayout(sizes);
    sizeRow->setContentsMargins(0, 0, 0, 0);
    sizeRow->setSpacing(0);
    auto* group = new QButtonGroup(sizes);
    const char* symbols[] = {"square.grid.4x3.fill", "square.grid.3x3.fill", "square.grid.2x2.fill"};
    for (int i = 0; i < 3; ++i) {
        auto* b = new QToolButton(sizes);
        b->setCheckable(true);
        b->setAutoRaise(true);
        SymbolButton::set(b, QString::fromLatin1(symbols[i]), 16);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        group->addButton(b, i);
        sizeRow->addWidget(b);
        m_sizeButtons.append(b);
    }
    connect(group, &QButtonGroup::idClicked, this, [](int id) { AppSettings::shared().setTileSize(id); });
    row->addWidget(sizes);
    column->addWidget(header);
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    column->addWidget(line);

    m_empty = new EmptyHubState(
        context.app(), QStringLiteral("square.grid.3x3"), L("Seadmeid pole veel", "No devices yet"),
        L("Otsi seadmed võrgust või ühenda mõni süsteem avalehelt. Siia ilmuvad kõigi "
          "süsteemide seadmed koos.",
          "Find devices on the network or connect a system from Home. Devices of all "
          "systems appear here together."),
        this);
    column->addWidget(m_empty, 1);

    m_scroll = new QScrollArea(this);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* content = new QWidget;
    auto* contentColumn = new QVBoxLayout(content);
    m_stationsLayout = new QVBoxLayout;
    m_sectionsLayout = new QVBoxLayout;
    UIScale::track(content, [this, contentColumn] {
        const int pad = UIScale::px(this, 16);
        contentColumn->setContentsMargins(pad, pad, pad, pad);
        contentColumn->setSpacing(UIScale::px(this, 18));
        m_stationsLayout->setSpacing(UIScale::px(this, 18));
        m_sectionsLayout->setSpacing(UIScale::px(this, 18));
    });
    contentColumn->addLayout(m_stationsLayout);
    contentColumn->addLayout(m_sectionsLayout);
    contentColumn->addStretch(1);
    m_scroll->setWidget(content);
    m_scroll->viewport()->setAutoFillBackground(false);
    content->setAutoFillBackground(false);
    column->addWidget(m_scroll, 1);

    // What is shown: switches, tabs and their connections, the tile size.
    auto* page = new HubWatch(this);
    page->watchFamilies({});
    page->watchStations(context.tabs());
    page->watchSettings({QStringLiteral("set.tileSize")});
    connect(page, &HubWatch::changed, this, &AllDevicesView::layOut);
    // Each family's own publications reach its section alone.
    for (const OtherSystemKind kind : FamilyViewRegistry::shared().hubSectionKinds()) {
        auto* family = new HubWatch(this);
        family->watchFamilies({kind}, false);
        connect(family, &HubWatch::changed, this, [this, kind] { familyChanged(kind); });
    }
    layOut();
}

AllDevicesView::~AllDevicesView() = default;

QList<OtherSystemKind> AllDevicesView::shownFamilies() const
{
    QList<OtherSystemKind> out;
    for (const OtherSystemKind kind : FamilyViewRegistry::shared().hubSectionKinds()) {
        if (present(kind))
            out.append(kind);
    }
    return out;
}

QList<StationRead*> AllDevicesView::shownStations() const
{
    QList<StationRead*> out;
    for (const ReadTab& tab : m_context.tabs().listedTabs()) {
        if (!StationIdentity::isOffline(*tab.read) &&
            tab.connection->state().kind() == StationState::ConnectionState::connected)
            out.append(tab.read.get());
    }
    return out;
}

void AllDevicesView::syncSizeButtons()
{
    const int index = HubRules::tileSizeIndex(AppSettings::shared().tileSize());
    for (int i = 0; i < m_sizeButtons.size(); ++i)
        m_sizeButtons[i]->setChecked(i == index);
}

void AllDevicesView::layOut()
{
    syncSizeButtons();
    const qint64 tileSize = AppSettings::shared().tileSize();
    const bool sizeChanged = tileSize != m_tileSize;
    m_tileSize = tileSize;

    // Station blocks, kept while their station stays shown.
    const QList<StationRead*> stations = shownStations();
    QList<StationRead*> kept;
    for (const WeakStationRead& key : m_stationKeys)
        kept.append(key.data());
    if (stations != kept) {
        qDeleteAll(m_stationBlocks);
        m_stationBlocks.clear();
        m_stationKeys.clear();
        const ShellSlots::Factory& tiles = ShellSlots::shared().stationTiles;
        for (StationRead* store : stations) {
            m_stationKeys.append(store);
            std::shared_ptr<StationRead> shared;
            for (const ReadTab& tab : m_context.tabs().listedTabs()) {
                if (tab.read.get() == store)
                    shared = tab.read;
            }
            QWidget* block = tiles ? tiles(m_context.over(shared), m_scroll->widget()) : nullptr;
            if (!block)
                block = HubStyle::label(StationIdentity::displayName(*store), HubStyle::kHeadline,
                                        QFont::DemiBold, false, m_scroll->widget());
            m_stationBlocks.append(block);
            m_stationsLayout->addWidget(block);
        }
    }

    // Family sections: made for a family that appears, dropped for one that goes,
    // made anew at another tile size.
    const QList<OtherSystemKind> families = shownFamilies();
    for (auto it = m_sections.begin(); it != m_sections.end();) {
        if (!families.contains(it.key()) || sizeChanged) {
            delete it.value().data();
            it = m_sections.erase(it);
        } else {
            ++it;
        }
    }
    const int tileWidth = HubRules::tileWidth(tileSize);
    for (const OtherSystemKind kind : families) {
        if (m_sections.contains(kind))
            continue;
        const FamilyHubSection* hub = hubSection(kind);
        auto content = hub->content;
        auto* section = new CollapsibleTileSection(
            QStringLiteral("all.") + hub->word, kind.title(),
            [content, tileWidth, tileSize, app = &m_context.app()] {
                return content(tileWidth, tileSize, app);
            },
            m_scroll->widget());
        section->setIcon(FamilyLabels::icon(kind));
        new TileManagerKeepAlive(kind, section);
        m_sections.insert(kind, section);
        refreshSection(kind);
    }
    for (const OtherSystemKind kind : families)
        m_sectionsLayout->addWidget(m_sections.value(kind));
    m_shownFamilies = families;

    const bool empty = stations.isEmpty() && families.isEmpty();
    m_empty->setVisible(empty);
    m_scroll->setVisible(!empty);
}

void AllDevicesView::familyChanged(OtherSystemKind kind)
{
    if (present(kind) != m_shownFamilies.contains(kind)) {
        layOut();
        return;
    }
    if (m_sections.contains(kind))
        refreshSection(kind);
}

void AllDevicesView::refreshSection(OtherSystemKind kind)
{
    CollapsibleTileSection* section = m_sections.value(kind);
    const FamilyHubSection* hub = hubSection(kind);
    if (!section || !hub)
        return;
    ++m_sectionRefreshes[kind];
    hub->refresh(*section);
}

QList<CollapsibleTileSection*> AllDevicesView::sections() const
{
    QList<CollapsibleTileSection*> out;
    for (const OtherSystemKind kind : m_shownFamilies)
        out.append(m_sections.value(kind));
    return out;
}

CollapsibleTileSection* AllDevicesView::section(OtherSystemKind kind) const
{
    return m_sections.value(kind);
}

QList<StationRead*> AllDevicesView::stations() const
{
    QList<StationRead*> out;
    for (const WeakStationRead& key : m_stationKeys)
        out.append(key.data());
    return out;
}

bool AllDevicesView::showsEmptyState() const
{
    return !m_empty->isHidden();
}
