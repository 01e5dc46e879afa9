/*
 * Builds the EW-DX page once and then keeps it in line with shared objects: the receiver manager,
 * the search and the family's access setting. Manager signals are gathered by refreshSoon() into
 * one refresh(), which goes through devices, strips and access in that order; access and search
 * signals lead straight to refreshAccess(). Selections from clicks, the rubber band and a restored
 * page meet in setSelection(), which passes them on to strips and inspector. Gestures on the
 * strips arrive through eventFilter() and become selections, moves or sheets. Showing, hiding and
 * destruction drive startViewing() and stopViewing(), which m_viewing keeps in pairs.
 */
#include "ui/families/ewdx/EWDXView.h"

#include "foundation/families/OtherSystemKind.h"
#include "ui/kit/scale/KitText.h"

#include "foundation/families/OtherSystems.h"
#include "foundation/kit/StripStyle.h"
#include "foundation/settings/AppLanguage.h"
#include "links/sennheiser/ewdx/EWDXDiscovery.h"
#include "links/sennheiser/ewdx/EWDXManager.h"
#include "links/sennheiser/ewdx/screen/EWDXViewRules.h"
#include "platform/UserDefaults.h"
#include "session/FamilyViewers.h"
#include "session/OtherDeviceRemoval.h"
#include "ui/families/PlanningAwareInspector.h"
#include "ui/families/ewdx/EWDXBars.h"
#include "ui/families/ewdx/EWDXInspector.h"
#include "ui/families/ewdx/EWDXSheets.h"
#include "ui/families/ewdx/EWDXStrip.h"
#include "ui/kit/chrome/AdaptiveGridLayout.h"
#include "ui/kit/chrome/AdaptiveHeader.h"
#include "ui/kit/chrome/BannerGap.h"
#include "ui/kit/chrome/PlainLabel.h"
#include "ui/kit/chrome/SoftBackground.h"
#include "ui/kit/controls/SymbolButton.h"
#include "ui/kit/controls/SystemAccessPicker.h"
#include "ui/kit/input/DeleteKeyCatcher.h"
#include "ui/kit/input/RubberBandSelection.h"
#include "ui/kit/meters/ChannelStripKit.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/shell/KeptWork.h"
#include "ui/shell/ShellSlots.h"
#include "ui/shell/ShellSymbol.h"
#include "ui/shell/ShellTip.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

/// The shell's removal sheet, when the application has one.
QDialog* presentRemoval(const OtherDeviceRemoval& request, QWidget* host)
{
    // Null when no sheet is registered; m_removal then stays null and reads as no removal open.
    return ShellSlots::shared().removalSheet ? ShellSlots::shared().removalSheet(request, host) : nullptr;
}

// Wrapped as OtherSystemKind(kEwdxKind) where rawValue() is called on it.
constexpr auto kEwdxKind = OtherSystemKind::ewdx;

/// The strip grid's backdrop, in the strips' own appearance.
class EWDXGridArea : public QWidget
{
public:
    using QWidget::QWidget;

    /// One column wide at least, but no height of its own: the grid's least
    /// size is the height of all strips in one column, which the scroll area
    /// would keep as the grid's height (an empty stretch to scroll below one
    /// row of strips, as high as the strips were when it last looked).
    [[nodiscard]] QSize minimumSizeHint() const override { return {QWidget::minimumSizeHint().width(), 0}; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        // The colour is asked for at each paint, so a changed appearance shows with the next
        // repaint.
        p.fillRect(rect(), StripPalette::background(StripColorScheme::isDark(this)));
    }
};

/// The banner's tinted band: the accent at 8 %.
class EWDXBannerBand : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), KitColors::withAlpha(palette().color(QPalette::Highlight), 0.08));
    }
};

QFrame* ewdxDivider(QWidget* parent, bool vertical = false)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(vertical ? QFrame::VLine : QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

/// The banner's symbol is in the text colour of the look in force.
QColor ewdxViewText(const QPalette& palette)
{
    // Handed to ShellSymbol as a function, not as a fixed colour, so it can be asked again with
    // another palette.
    return palette.color(QPalette::WindowText);
}

QToolButton* ewdxIconButton(const QString& symbol, const QString& tip, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setAutoRaise(true);
    SymbolButton::set(button, symbol, 15);
    ShellTip::set(button, tip);
    return button;
}

} // namespace

// The order of the steps matters: buildHeader() and buildEmptyState() create the labels and
// buttons that refresh() writes to, and the strips need m_gridLayout and m_band. So the first
// refresh() comes near the end, when none of these members is null any more.
EWDXView::EWDXView(QWidget* parent)
    : QWidget(parent)
    , m_ew(EWDXManager::shared())
    , m_discovery(EWDXDiscovery::shared())
    , m_access(effectiveAccess())
{
    setObjectName(QStringLiteral("ewdxView"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(buildHeader());

    m_banner = new EWDXBannerBand(this);
    m_banner->setObjectName(QStringLiteral("ewdxBanner"));
    auto* bannerRow = new QHBoxLayout(m_banner);
    // The margins are set in a callback, not once, so they can be worked out again at another
    // scale.
    UIScale::track(m_banner, [this, bannerRow] {
        bannerRow->setContentsMargins(UIScale::px(this, 20), UIScale::px(this, 6), UIScale::px(this, 20),
                                      UIScale::px(this, 6));
        bannerRow->setSpacing(UIScale::px(this, 6));
    });
    m_bannerSymbol = new ShellSymbol(QStringLiteral("eye"), ewdxViewText, 13, m_banner);
    bannerRow->addWidget(m_bannerSymbol);
    m_bannerText = PlainLabel::make(QString(), m_banner, 12.0 / 13.0);
    m_bannerText->setWordWrap(true);
    bannerRow->addWidget(m_bannerText, 1);
    column->addWidget(m_banner);

    m_bars = new EWDXReceiverBars(m_ew, m_discovery, this);
    // The bars only ask; the page opens the sheets. Its guards against a second sheet of the same
    // kind therefore hold for requests from the bars as well.
    m_bars->onAskPassword = [this](const QString& host) { showPassword(host); };
    m_bars->onAddFound = [this](const EWDXFound& found) { showAdd(found); };
    m_bars->onRemove = [this](const QStringList& hosts) { showRemoval(hosts); };
    column->addWidget(m_bars);
    column->addWidget(ewdxDivider(this));

    m_body = new QStackedWidget(this);
    m_empty = buildEmptyState();
    m_body->addWidget(m_empty);
    m_content = new QWidget(m_body);
    auto* row = new QHBoxLayout(m_content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    m_scroll = new QScrollArea(m_content);
    m_scroll->setObjectName(QStringLiteral("ewdxGridScroll"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Made without a parent: setWidget() below hands it to the scroll area, which then owns it.
    m_grid = new EWDXGridArea;
    m_grid->setObjectName(QStringLiteral("ewdxGrid"));
    m_gridLayout = new AdaptiveGridLayout(m_grid);
    UIScale::track(m_grid, [this] {
        const int pad = UIScale::px(this, 12);
        m_gridLayout->setContentsMargins(pad, pad, pad, pad);
    });
    m_scroll->setWidget(m_grid);
    StripColorScheme::apply(m_scroll);
    // For clicks beside the strips; each strip gets the same filter in rebuildStrips().
    m_grid->installEventFilter(this);
    row->addWidget(m_scroll, 1);
    m_inspectorPane = new QWidget(m_content);
    auto* pane = new QHBoxLayout(m_inspectorPane);
    pane->setContentsMargins(0, 0, 0, 0);
    pane->setSpacing(0);
    pane->addWidget(ewdxDivider(m_inspectorPane, true));
    m_planning = new PlanningAwareInspector(kEwdxKind, new EWDXInspector(m_ew, m_selection, m_inspectorPane),
                                            m_inspectorPane);
    // The cast is unchecked: it relies on normal() being the EWDXInspector handed over just above.
    m_inspector = static_cast<EWDXInspector*>(m_planning->normal());
    UIScale::track(m_planning, [this] { m_planning->setFixedWidth(UIScale::px(this, 320)); });
    pane->addWidget(m_planning);
    row->addWidget(m_inspectorPane);
    m_body->addWidget(m_content);
    column->addWidget(m_body, 1);

    m_band = new RubberBandSelection(m_grid, QStringLiteral("ewdxGrid"));
    m_band->setStartArea(m_scroll->viewport());
    // The band reads and writes the page's own selection. Writing through setSelection() makes
    // strips and inspector follow a band just as they follow a click.
    m_band->getSelection = [this] { return m_selection; };
    m_band->setSelection = [this](const StripIdSet& s) { setSelection(s); };

    new DeleteKeyCatcher(this, [this] { return removeSelected(); });

    for (auto signal :
         {&EWDXManager::channelsChanged, &EWDXManager::channelOrderChanged, &EWDXManager::devicesChanged})
        connect(&m_ew, signal, this, &EWDXView::refreshSoon);
    connect(&m_discovery, &EWDXDiscovery::browsingChanged, this, &EWDXView::refreshAccess);
    connect(&OtherSystems::shared(), &OtherSystems::accessChanged, this, [this](const QString& raw) {
        // The signal names the family by its raw value; changes to other families are ignored.
        if (raw == OtherSystemKind(kEwdxKind).rawValue())
            refreshAccess();
    });
    m_inspectorPane->setVisible(inspectorShown());
    refresh();
    // Last, since a restored selection or sheet goes through setSelection() and the show methods,
    // which need the strips and the inspector to exist.
    keepWork();
}

EWDXView::~EWDXView()
{
    // What the stop makes the family announce reaches no page that goes.
    disconnect(&m_ew, nullptr, this, nullptr);
    disconnect(&m_discovery, nullptr, this, nullptr);
    // Needed when the page is deleted while shown: by the time the base class destructor hides it,
    // this class's hideEvent() is no longer reached. After an ordinary hide m_viewing is false and
    // the call does nothing.
    stopViewing();
}

void EWDXView::keepWork()
{
    // A switch that makes the window anew keeps the selection, and opens the
    // sheets open over the old page again, in the new words, with what was
    // typed into them.
    KeptWork::keepPage(
        this, {KeptWork::Page::familyPage, OtherSystemKind(kEwdxKind).rawValue()},
        {.selected = [this] { return m_selection; },
         .select = [this](const QSet<QString>& ids) { setSelection(ids); },
         .sheets = {{QStringLiteral("add"), [this] { return m_addSheet.data(); },
                     [this] { return m_addFound ? QVariant::fromValue(*m_addFound) : QVariant(); },
                     [this](const QVariant& found) -> QDialog* {
                         // An invalid variant stands for a sheet that was opened without a found
                         // receiver.
                         showAdd(found.isValid() ? std::optional(found.value<EWDXFound>()) : std::nullopt);
                         return m_addSheet;
                     }},
                    {QStringLiteral("password"), [this] { return m_passwordSheet.data(); },
                     [this] { return QVariant(m_passwordHost); },
                     [this](const QVariant& host) -> QDialog* {
                         showPassword(host.toString());
                         return m_passwordSheet;
                     }},
                    {QStringLiteral("log"),
                     [this] { return qobject_cast<QDialog*>(m_logSheet.data()); },
                     {},
                     [this](const QVariant&) {
                         // The log has no opening value to keep. m_logSheet is held as a plain
                         // QWidget, hence the casts to the dialog type.
                         showLog();
                         return qobject_cast<QDialog*>(m_logSheet.data());
                     }}}});
}

// Worked out anew at each call from the manager's check and the family's settings. m_access only
// keeps the last result, so that refreshAccess() can tell a change from a repeat.
SystemAccess EWDXView::effectiveAccess()
{
    const OtherSystems& systems = OtherSystems::shared();
    return EWDXPageRules::effectiveAccess(EWDXManager::connectionCheckRunning(), systems.isEnabled(kEwdxKind),
                                          systems.access(kEwdxKind));
}

QWidget* EWDXView::buildHeader()
{
    auto* title = new QWidget;
    auto* titleRow = new QHBoxLayout(title);
    titleRow->setContentsMargins(0, 0, 0, 0);
    titleRow->addWidget(PlainLabel::make(QStringLiteral("EW-DX"), title, 22.0 / 13.0, false, QFont::Bold));
    titleRow->addWidget(new SystemAccessPicker(kEwdxKind, OtherSystems::shared(), title));
    m_count = PlainLabel::make(QString(), title, 1.0, true);
    m_count->setObjectName(QStringLiteral("ewdxCount"));
    titleRow->addWidget(m_count);

    auto* controls = new QWidget;
    auto* controlRow = new QHBoxLayout(controls);
    controlRow->setContentsMargins(0, 0, 0, 0);
    auto* sizes = new QWidget(controls);
    auto* sizeRow = new QHBoxLayout(sizes);
    sizeRow->setContentsMargins(0, 0, 0, 0);
    sizeRow->setSpacing(0);
    auto* group = new QButtonGroup(sizes);
    // A segment's id in the group is the size's raw value, which idClicked hands back below.
    // m_sizes keeps the order of allCases(), and rebuildStrips() finds the segment to check by its
    // position there, so raw values and positions have to agree.
    for (const StripSize size : StripSize::allCases()) {
        auto* segment = new QToolButton(sizes);
        segment->setText(size.label());
        segment->setCheckable(true);
        segment->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        group->addButton(segment, size.rawValue());
        sizeRow->addWidget(segment);
        m_sizes.append(segment);
    }
    group->setExclusive(true);
    connect(group, &QButtonGroup::idClicked, this,
            [this](int raw) { setStripSize(EWDXPageRules::stripSize(raw)); });
    controlRow->addWidget(sizes);

    m_refresh = new QPushButton(QStringLiteral("Refresh"), controls);
    SymbolButton::set(m_refresh, QStringLiteral("arrow.clockwise"));
    ShellTip::set(m_refresh, L("Otsib võrgust EW-DX vastuvõtjaid uuesti ja loob ühendused uuesti",
                               "Searches the network for EW-DX receivers again and reconnects"));
    connect(m_refresh, &QPushButton::clicked, this, [this] {
        // forget() sits between stop() and start(), so the old finds are dropped before the new
        // search begins. The manager reconnects after that. refreshAccess() disables this button
        // while the access is offline.
        m_discovery.stop();
        m_discovery.forget();
        m_discovery.start(false);
        m_ew.reconnectAll();
    });
    controlRow->addWidget(m_refresh);
    auto* add = new QPushButton(L("Lisa võrgust…", "Add from network…"), controls);
    add->setObjectName(QStringLiteral("ewdxAddButton"));
    SymbolButton::set(add, QStringLiteral("plus.magnifyingglass"));
    // A lambda, because clicked() carries a checked flag and showAdd() wants a found receiver;
    // here there is none to begin with.
    connect(add, &QPushButton::clicked, this, [this] { showAdd(std::nullopt); });
    controlRow->addWidget(add);
    QToolButton* log =
        ewdxIconButton(QStringLiteral("list.bullet.rectangle"),
                       L("Ühenduse logi: ühendamise sammud, tellimused ja iga tee esimene vastus",
                         "Connection log: connection steps, subscriptions and the first reply of each path"),
                       controls);
    log->setObjectName(QStringLiteral("ewdxLogButton"));
    connect(log, &QToolButton::clicked, this, &EWDXView::showLog);
    controlRow->addWidget(log);
    m_inspectorToggle = ewdxIconButton(QStringLiteral("sidebar.left"),
                                       L("Näita/peida inspektor", "Show/hide the inspector"), controls);
    // Turns the stored setting round rather than asking the pane: isVisible() is also false while
    // the page around it is hidden.
    connect(m_inspectorToggle, &QToolButton::clicked, this, [this] { setInspectorShown(!inspectorShown()); });
    controlRow->addWidget(m_inspectorToggle);

    auto* header = new AdaptiveHeader(title, controls);
    auto* holder = new QWidget(this);
    auto* pad = new QVBoxLayout(holder);
    pad->addWidget(header);
    UIScale::track(holder, [this, titleRow, controlRow, sizes, pad] {
        titleRow->setSpacing(UIScale::px(this, 10));
        controlRow->setSpacing(UIScale::px(this, 8));
        sizes->setFixedWidth(UIScale::px(this, 210));
        pad->setContentsMargins(UIScale::px(this, 20), UIScale::px(this, 10), UIScale::px(this, 20),
                                UIScale::px(this, 10));
    });
    return holder;
}

QWidget* EWDXView::buildEmptyState()
{
    auto* empty = new QWidget(this);
    empty->setObjectName(QStringLiteral("ewdxEmpty"));
    auto* column = new QVBoxLayout(empty);
    column->addStretch(1);
    column->addWidget(
        new ShellSymbol(QStringLiteral("mic.and.signal.meter"), KitColors::secondary, 40, empty), 0,
        Qt::AlignHCenter);
    QLabel* headline = PlainLabel::make(L("EW-DX vastuvõtjaid pole lisatud", "No EW-DX receivers added"),
                                        empty, 1.0, false, QFont::Bold);
    column->addWidget(headline, 0, Qt::AlignHCenter);
    // Created empty; refreshAccess() gives it its text and decides whether it is shown.
    m_searchLine = PlainLabel::make(QString(), empty, 12.0 / 13.0, true);
    m_searchLine->setObjectName(QStringLiteral("ewdxSearchLine"));
    column->addWidget(m_searchLine, 0, Qt::AlignHCenter);
    QLabel* help =
        PlainLabel::make(L("Või lisa vastuvõtja IP-aadressi järgi. Püsivara 4.x puhul on vaja „3rd "
                           "Party Access“ parooli (Control "
                           "Cockpit → seade → Access → 3rd Party Access → Secure).",
                           "Add a receiver by IP address. Firmware 4.x needs the “3rd Party Access” "
                           "password (Control Cockpit → "
                           "device → Access → 3rd Party Access → Secure)."),
                         empty, 1.0, true);
    help->setWordWrap(true);
    help->setAlignment(Qt::AlignCenter);
    column->addWidget(help, 0, Qt::AlignHCenter);
    auto* add = new QPushButton(L("Lisa vastuvõtja…", "Add receiver…"), empty);
    add->setObjectName(QStringLiteral("ewdxEmptyAdd"));
    connect(add, &QPushButton::clicked, this, [this] { showAdd(std::nullopt); });
    column->addWidget(add, 0, Qt::AlignHCenter);
    column->addStretch(1);
    // After followText: the wrapped help's height is measured in its scaled font.
    UIScale::track(empty, [this, column, help] {
        column->setSpacing(UIScale::px(this, 10));
        // A wrapped label in a centred column asks for its height at the width it gets.
        help->setFixedWidth(UIScale::px(this, 460));
        // width() is already the new value here, as setFixedWidth() resizes at once. In the other
        // order the height would be measured for the old width.
        help->setMinimumHeight(help->heightForWidth(help->width()));
    });
    return empty;
}

// ---- state -------------------------------------------------------------------------------------

StripSize EWDXView::stripSize() const
{
    const UserDefaults& defaults = UserDefaults::standard();
    // A missing key counts as 1, the normal size, and not as 0, which would be small.
    return EWDXPageRules::stripSize(defaults.contains(kStripSizeKey) ? defaults.integer(kStripSizeKey) : 1);
}

void EWDXView::setStripSize(StripSize size)
{
    // The size already stored costs no rebuild. While no key is stored, even choosing the default
    // size is written down, so the choice is then explicit.
    if (UserDefaults::standard().contains(kStripSizeKey) && stripSize() == size)
        return;
    UserDefaults::standard().set(kStripSizeKey, size.rawValue());
    // A strip is given its size when it is made, so another size needs new strips and new column
    // widths, not just an update.
    rebuildStrips();
}

bool EWDXView::inspectorShown() const
{
    const UserDefaults& defaults = UserDefaults::standard();
    // A missing key means shown: the inspector stays visible until it has been switched off once.
    return !defaults.contains(kInspectorKey) || defaults.boolValue(kInspectorKey);
}

void EWDXView::setInspectorShown(bool shown)
{
    UserDefaults::standard().set(kInspectorKey, shown);
    m_inspectorPane->setVisible(shown);
}

// Asks the manager rather than m_stripIds, which can lag behind while a refresh is still queued.
QStringList EWDXView::orderedIds() const
{
    QStringList ids;
    for (const EWDXChannel& channel : m_ew.strips().orderedChannels())
        ids.append(channel.id);
    return ids;
}

void EWDXView::setSelection(const QSet<QString>& selection)
{
    // An equal set ends here, so callers such as the rubber band may send the same selection
    // repeatedly without work for the strips and the inspector.
    if (selection == m_selection)
        return;
    m_selection = selection;
    applySelection();
}

void EWDXView::applySelection()
{
    // Marked by channel id, not by position, so this also holds while the strips on screen are
    // still in the old order.
    for (EWDXStrip* strip : std::as_const(m_strips))
        strip->setSelected(m_selection.contains(strip->channel().id));
    // Both are told: the normal inspector and the planning wrapper that was built around it.
    m_inspector->setChannelIds(m_selection);
    m_planning->setChannelIds(m_selection);
}

void EWDXView::click(const QString& id, bool toggle)
{
    setSelection(EWDXPageRules::click(m_selection, id, toggle));
}

void EWDXView::dropOn(const QStringList& texts, const QString& id)
{
    // An empty list does nothing, and texts after the first are ignored. The strips are not moved
    // here; the page follows when the manager announces its new order.
    if (!texts.isEmpty())
        m_ew.strips().moveChannel(texts.first(), id);
}

// The actions hold copies of the channel, the host and the host list as they were when the menu
// was made, so a strip or channel that goes while the menu is open leaves nothing dangling. An id
// the manager does not know gives an empty list.
QList<std::pair<QString, std::function<void()>>> EWDXView::stripMenu(const QString& id)
{
    QList<std::pair<QString, std::function<void()>>> items;
    const std::optional<EWDXChannel> channel = m_ew.channel(id);
    if (!channel)
        return items;
    // Removal works on receivers, not channels: the channels the menu acts on are turned into the
    // hosts they belong to, and the number in the entry's text counts those hosts.
    const QStringList hosts =
        EWDXPageRules::deviceIds(EWDXPageRules::targetIds(m_selection, id, orderedIds()), m_ew.channels());
    items.append({QStringLiteral("Identify"), [this, c = *channel] { m_ew.writes().identify(c); }});
    // A device id beginning with this prefix is not used as a host to blink, so such a channel
    // offers only the channel's own Identify.
    if (!channel->deviceId.startsWith(QLatin1String("offline-")))
        items.append({L("Identify seade (vilgub)", "Identify device (blink)"),
                      [this, host = channel->deviceId] { m_ew.writes().identifyDevice(host); }});
    items.append({QString(), {}});
    items.append({EWDXPageRules::removeText(hosts.size()), [this, hosts] { showRemoval(hosts); }});
    return items;
}

bool EWDXView::removeSelected()
{
    // These are QPointers, so a sheet that has been closed and deleted reads as null and the key
    // works again without any reset.
    if (m_selection.isEmpty() || m_removal || m_addSheet || m_passwordSheet)
        return false;
    QStringList selected;
    // m_selection is a set without an order. Walking the grid order gives a stable one: with a, b,
    // c in the grid and c and a selected, the list is a, c.
    for (const QString& id : orderedIds()) {
        if (m_selection.contains(id))
            selected.append(id);
    }
    const QStringList hosts = EWDXPageRules::deviceIds(selected, m_ew.channels());
    const std::optional<OtherDeviceRemoval> request = OtherDeviceRemoval::build(kEwdxKind, hosts);
    if (!request)
        return false;
    m_removal = presentRemoval(*request, this);
    // True once a request was built, even if presentRemoval() had no sheet to show: the key counts
    // as used.
    return true;
}

QWidget* EWDXView::openSheet() const
{
    // With several sheets open the order here decides: add, password, log, removal. The casts
    // bring the pointers to the one type a braced list needs.
    for (QWidget* sheet :
         {static_cast<QWidget*>(m_addSheet.data()), static_cast<QWidget*>(m_passwordSheet.data()),
          m_logSheet.data(), static_cast<QWidget*>(m_removal.data())}) {
        if (sheet)
            return sheet;
    }
    return nullptr;
}

void EWDXView::showAdd(const std::optional<EWDXFound>& found)
{
    // One add sheet at a time: a request while it is open is dropped together with its found
    // receiver. m_addFound is therefore changed only when a sheet is made, and keepWork() saves
    // the value the open sheet began with.
    if (m_addSheet)
        return;
    m_addFound = found;
    m_addSheet = EWDXAddSheet::present(m_ew, std::nullopt, found, this);
}

void EWDXView::showPassword(const QString& host)
{
    if (m_passwordSheet)
        return;
    m_passwordHost = host;
    // The same sheet class as for adding, opened here for a known host instead of a found
    // receiver. m_passwordHost lets keepWork() open it again for that host.
    m_passwordSheet = EWDXAddSheet::present(m_ew, host, std::nullopt, this);
}

void EWDXView::showLog()
{
    if (!m_logSheet)
        m_logSheet = EWDXLogSheet::present(m_ew, this);
}

void EWDXView::showRemoval(const QStringList& hosts)
{
    if (m_removal)
        return;
    // If no request can be built for these hosts, nothing opens and m_removal stays null.
    if (const std::optional<OtherDeviceRemoval> request = OtherDeviceRemoval::build(kEwdxKind, hosts))
        m_removal = presentRemoval(*request, this);
}

// ---- refresh -----------------------------------------------------------------------------------

void EWDXView::refreshSoon()
{
    // The manager publishes meters many times a second: the strips follow once per turn.
    if (m_queued)
        return;
    m_queued = true;
    QTimer::singleShot(0, this, [this] {
        // Cleared before refresh(): a signal sent while it runs then queues one more turn instead
        // of being lost. Any number of signals before this point share the one run.
        m_queued = false;
        refresh();
    });
}

// Devices come first because refreshDevices() may prune the selection, and rebuildStrips() marks
// the new strips from it. The other way round, new strips would be marked from the old selection
// and then marked again.
void EWDXView::refresh()
{
    refreshDevices();
    refreshStrips();
    refreshAccess();
}

void EWDXView::refreshDevices()
{
    m_count->setText(EWDXPageRules::countText(m_ew.devices()));
    QStringList hosts;
    for (const EWDXDevice& device : m_ew.devices())
        hosts.append(device.host);
    // Hosts are compared in order, and the selection is pruned only when they differ. A meter
    // update comes through here too, finds equal lists and leaves the selection alone.
    if (hosts != m_hosts) {
        m_hosts = hosts;
        const QSet<QString> kept = EWDXPageRules::pruned(m_selection, m_ew.channels());
        if (kept.size() != m_selection.size())
            setSelection(kept);
    }
    // Set on each run, so the first receiver brings up the grid and the removal of the last one
    // brings back the empty state.
    m_body->setCurrentWidget(m_ew.devices().isEmpty() ? m_empty : m_content);
}

void EWDXView::refreshStrips()
{
    const QList<EWDXChannel> channels = m_ew.strips().orderedChannels();
    QStringList ids;
    for (const EWDXChannel& channel : channels)
        ids.append(channel.id);
    // The order counts too: going from a, b to b, a is a rebuild. Only with equal lists does index
    // i mean the same channel in channels, m_stripIds and m_strips, which the loop below relies
    // on.
    if (ids != m_stripIds) {
        rebuildStrips();
        return;
    }
    for (qsizetype i = 0; i < channels.size(); ++i)
        m_strips.at(i)->setChannel(channels.at(i), m_ew.device(channels.at(i).deviceId));
}

void EWDXView::rebuildStrips()
{
    // The band lets go of the old strips first, while m_stripIds still names them and before the
    // widgets are deleted.
    for (const QString& id : std::as_const(m_stripIds))
        m_band->removeStrip(id);
    while (QLayoutItem* item = m_gridLayout->takeAt(0)) {
        // Deleting a layout item leaves its widget alive, so the strip goes first, while the item
        // can still name it.
        delete item->widget();
        delete item;
    }
    m_strips.clear();
    m_stripIds.clear();
    const StripSize size = stripSize();
    // Checking the new segment unchecks the old one through the exclusive group; Qt ignores the
    // attempt to uncheck the one still checked, so the order of the loop does not matter.
    // setChecked() does not emit idClicked, so this never leads back into setStripSize().
    for (qsizetype i = 0; i < m_sizes.size(); ++i)
        m_sizes.at(i)->setChecked(i == size.rawValue());
    const int width = EWDXPageRules::columnWidth(size);
    m_gridLayout->setColumns(width, width, 6, 6);
    for (const EWDXChannel& channel : m_ew.strips().orderedChannels()) {
        auto* strip = new EWDXStrip(channel, m_ew.device(channel.deviceId), size, m_grid);
        strip->setSelected(m_selection.contains(channel.id));
        // Qt delivers drag enter and drop events only to a widget that accepts drops; the filter
        // installed next handles them for the strip.
        strip->setAcceptDrops(true);
        strip->installEventFilter(this);
        m_gridLayout->addWidget(strip);
        m_band->reportStrip(strip, channel.id);
        // Both lists grow side by side, as refreshStrips() uses one index for both.
        m_strips.append(strip);
        m_stripIds.append(channel.id);
    }
}

void EWDXView::refreshAccess()
{
    const SystemAccess access = effectiveAccess();
    if (access != m_access) {
        // Stored before the search is touched: stopping or starting it may emit browsingChanged,
        // which leads back into this method, and the inner run then finds no change. A page that
        // is not viewing only records the new access and leaves the search alone.
        m_access = access;
        // The manager connects and disconnects on its own; the page follows with the search.
        if (m_viewing) {
            if (access == SystemAccess::offline)
                m_discovery.stop();
            else
                m_discovery.start(false);
        }
    }
    const std::optional<EWDXPageRules::Banner> banner = EWDXPageRules::banner(access);
    BannerGap::setShown(m_banner, banner.has_value());
    // Without a banner the last symbol and text stay in the hidden band until the next one
    // replaces them.
    if (banner) {
        m_bannerSymbol->setSymbol(banner->symbol, ewdxViewText);
        m_bannerText->setText(banner->text);
    }
    m_refresh->setEnabled(access != SystemAccess::offline);
    const std::optional<QString> line = EWDXPageRules::searchLine(access, m_discovery.browsing());
    // No line means hidden and emptied, so no old wording is left in the label.
    m_searchLine->setVisible(line.has_value());
    m_searchLine->setText(line.value_or(QString()));
}

// ---- lifecycle ---------------------------------------------------------------------------------

void EWDXView::startViewing()
{
    // A second show event must not count the page twice as a viewer of the family.
    if (m_viewing)
        return;
    m_viewing = true;
    FamilyViewers::start(kEwdxKind);
    m_discovery.start(false);
}

void EWDXView::stopViewing()
{
    // hideEvent() and the destructor can both lead here. Only the first call passes, so each
    // FamilyViewers::start() is matched by one stop().
    if (!m_viewing)
        return;
    m_viewing = false;
    FamilyViewers::stop(kEwdxKind);
    m_discovery.stop();
}

void EWDXView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_access = effectiveAccess();
    startViewing();
    refreshAccess();
}

void EWDXView::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    stopViewing();
}

void EWDXView::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Fetches the banner and search texts again in the new language. The header and empty state
    // texts are set when the page is built.
    if (event->type() == QEvent::LanguageChange)
        refreshAccess();
}

bool EWDXView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_grid) {
        // A click on empty grid space (a strip keeps its own presses).
        if (event->type() == QEvent::MouseButtonRelease && !m_band->drewBand())
            setSelection({});
        // False lets the grid itself go on handling the event.
        return false;
    }
    auto* strip = qobject_cast<EWDXStrip*>(watched);
    if (!strip)
        return QWidget::eventFilter(watched, event);
    const QString id = strip->channel().id;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton)
            return false;
        // Nothing is selected on the press yet. The position is kept, and what follows decides:
        // enough movement makes it a drag, a release makes it a click. Returning true keeps the
        // press from the strip.
        m_pressAt = mouse->position().toPoint();
        return true;
    }
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // With no press recorded, as after a drag has begun, or with the left button up, the move
        // is left to the strip.
        if (!m_pressAt || !(mouse->buttons() & Qt::LeftButton))
            return false;
        // The distance is the sum of both axes. With a start distance of 10, a press at (20, 20)
        // moved to (24, 23) gives 4 + 3 = 7 and can still become a click; at (27, 25) it is 12 and
        // the drag begins.
        if ((mouse->position().toPoint() - *m_pressAt).manhattanLength() < QApplication::startDragDistance())
            return true;
        // Reset before exec(), which returns only when the drag is over: a release after it finds
        // no press and is not taken for a click.
        m_pressAt.reset();
        auto* drag = new QDrag(strip);
        auto* mime = new QMimeData;
        // The channel id travels as plain text; the Drop case below reads it back and dropOn()
        // passes it to the manager.
        mime->setText(id);
        drag->setMimeData(mime);
        drag->setPixmap(strip->grab());
        drag->exec(Qt::MoveAction);
        return true;
    }
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (!m_pressAt || mouse->button() != Qt::LeftButton)
            return false;
        m_pressAt.reset();
        // Shift, Ctrl or Meta alone is enough to make the masked value non-zero and the click a
        // toggle. Other modifiers, such as Alt, are masked out.
        click(id, mouse->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::MetaModifier));
        return true;
    }
    case QEvent::ContextMenu: {
        // Opened, not waited in: the page may be made anew while it is up, and take it along.
        auto* menu = new QMenu(this);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        // An empty text is the divider entry. The connections have the page as context, so no
        // action can run after the page is gone.
        for (const auto& [text, action] : stripMenu(id)) {
            if (text.isEmpty())
                menu->addSeparator();
            else
                connect(menu->addAction(KitText::buttonText(text)), &QAction::triggered, this, action);
        }
        menu->popup(static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
    }
    case QEvent::DragEnter: {
        auto* drag = static_cast<QDragEnterEvent*>(event);
        // Accepting here is what lets the drop arrive later. Any text is accepted at this point;
        // whether it names a channel is left to moveChannel().
        if (drag->mimeData()->hasText())
            drag->acceptProposedAction();
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        QStringList texts;
        // Empty lines are skipped: a, a blank line and b give a and b, of which dropOn() uses a.
        // Data without text leaves the list empty, and the drop then changes nothing.
        if (drop->mimeData()->hasText())
            texts = drop->mimeData()->text().split(u'\n', Qt::SkipEmptyParts);
        dropOn(texts, id);
        drop->acceptProposedAction();
        return true;
    }
    default: break;
    }
    return QWidget::eventFilter(watched, event);
}

// ---- screen ------------------------------------------------------------------------------------

namespace EWDXScreen {

QWidget* make(QWidget* parent)
{
    auto* view = new EWDXView(parent);
    // Applied here and not in the constructor, so an EWDXView made directly comes without this
    // background.
    SoftBackground::apply(view);
    return view;
}

} // namespace EWDXScreen
