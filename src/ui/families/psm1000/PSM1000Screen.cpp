/*
 * Builds the PSM 1000 page: header, banner, strip grid with an inspector beside it, and message
 * bar. The constructor makes the widgets once; after that refresh reads the manager, the access
 * setting and the stored preferences and brings the widgets up to date. User actions change the
 * selection, a preference or the manager, and the display follows through refresh. Sheets,
 * confirmations, removals and the group editor are first stored as a request with an id, then
 * presented, and the id keeps a closing dialog from clearing a newer request. Work asked for
 * inside a menu, popover or editor waits for the next event loop turn.
 */
#include "ui/families/psm1000/PSM1000Screen.h"

#include "foundation/families/OtherSystemKind.h"
#include "ui/kit/scale/KitText.h"

#include "ui/kit/chrome/PopoverOpener.h"
#include "ui/kit/chrome/PopoverPlacement.h"
#include "ui/shell/SheetRenewal.h"
#include "ui/shell/ShellSlots.h"

#include "foundation/families/OtherSystems.h"
#include "foundation/kit/KitSettings.h"
#include "foundation/kit/ToastCenter.h"
#include "foundation/settings/AppLanguage.h"
#include "links/shure/psm1000/PSM1000Manager.h"
#include "links/shure/psm1000/screen/PSMScreenRules.h"
#include "links/shure/psm1000/screen/PSMStripMenu.h"
#include "platform/Clock.h"
#include "platform/UserDefaults.h"
#include "ui/families/TileManagerKeepAlive.h"
#include "ui/families/psm1000/PSM1000Inspector.h"
#include "ui/families/psm1000/PSMAddDevicesSheet.h"
#include "ui/families/psm1000/PSMCommonSettingsSheet.h"
#include "ui/families/psm1000/PSMConnectionLogSheet.h"
#include "ui/families/psm1000/PSMDeviceChip.h"
#include "ui/families/psm1000/PSMFrequencySheet.h"
#include "ui/families/psm1000/PSMGroupEditorSheet.h"
#include "ui/families/psm1000/PSMMeterCalibrationSheet.h"
#include "ui/families/psm1000/PSMStrip.h"
#include "ui/families/psm1000/PSMStripGrid.h"
#include "ui/families/psm1000/PSMViewKit.h"
#include "ui/kit/chrome/ActivitySpinner.h"
#include "ui/kit/chrome/AdaptiveHeader.h"
#include "ui/kit/chrome/BannerGap.h"
#include "ui/kit/chrome/SheetOverlay.h"
#include "ui/kit/controls/ConfirmPrompt.h"
#include "ui/kit/controls/SymbolButton.h"
#include "ui/kit/controls/SystemAccessPicker.h"
#include "ui/kit/input/DeleteKeyCatcher.h"
#include "ui/kit/input/RubberBandSelection.h"
#include "ui/kit/meters/ChannelStripKit.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/shell/KeptWork.h"
#include "ui/shell/ShellTip.h"

#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr OtherSystemKind::Value kPSMKind = OtherSystemKind::psm1000;

QString psmOfflineTip()
{
    return L("Pole saadaval – PSM 1000 on Offline", "Unavailable – PSM 1000 is offline");
}

// An empty text gives an icon-only button, as the log, refresh and inspector buttons have; with a
// text the symbol stands beside it. Both styles come from the text alone, so a button that should
// show words must get them here.
QToolButton* psmSymbolButton(const QString& symbol, const QString& text, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setText(text);
    button->setToolButtonStyle(text.isEmpty() ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextBesideIcon);
    SymbolButton::set(button, symbol);
    return button;
}

QFrame* psmDivider(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    PSMViewKit::setLineColor(line, KitColors::withAlpha(KitColors::grey(), 0.35));
    return line;
}

/// A row on a tinted background (banner, message bar).
class PSMTintedRow : public QWidget
{
public:
    using QWidget::QWidget;
    /// The fill, from the palette it is painted with: a switch of the look repaints it in the new one.
    std::function<QColor(const QPalette&)> tint;

protected:
    // Without a tint, or with one that returns an invalid colour, the row paints nothing and its
    // parent shows through. The tint is asked at each paint, so a new function takes effect at the
    // next repaint; the caller has to ask for that with update() if nothing else causes one.
    void paintEvent(QPaintEvent*) override
    {
        const QColor fill = tint ? tint(palette()) : QColor();
        if (!fill.isValid())
            return;
        QPainter p(this);
        p.fillRect(rect(), fill);
    }
};

/// The 9 pt wide grip between the grid and the inspector, a 1 pt line in its middle.
class PSMInspectorHandle : public QWidget
{
public:
    // The grip works on the screen it is given and keeps no width of its own: it turns mouse
    // movement into points and hands it to dragInspector, which decides and stores the width.
    PSMInspectorHandle(PSM1000Screen* screen, QWidget* parent)
        : QWidget(parent)
        , m_screen(screen)
    {
        setObjectName(QStringLiteral("psmInspectorHandle"));
        setCursor(Qt::SizeHorCursor);
        UIScale::track(this, [this] { setFixedWidth(UIScale::px(this, 9)); });
        ShellTip::set(this, L("Lohista inspektori laiuse muutmiseks", "Drag to change the inspector width"));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        const double w = UIScale::pt(this, 1);
        p.fillRect(QRectF((width() - w) / 2, 0, w, height()),
                   KitColors::withAlpha(KitColors::secondary(palette()), 0.3));
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        // Global coordinates are needed here: the grip itself moves as the inspector changes
        // width, so a position relative to the grip would shift under the pointer during the drag.
        m_startX = event->globalPosition().x();
        m_dragging = false;
        event->accept();
    }
    void mouseMoveEvent(QMouseEvent* event) override
    {
        // This is the whole distance since the press, not the step since the last event, and it is
        // in unscaled points: 30 pixels at a factor of 1.5 are 20 points. dragInspector relies on
        // both.
        const double moved = (event->globalPosition().x() - m_startX) / UIScale::factorFor(this);
        // Movement under one point does not start a drag, so a plain click on the grip leaves the
        // stored width alone. Once a drag has begun the test no longer applies, and the pointer
        // can come back to its starting place.
        if (!m_dragging && std::abs(moved) < 1)
            return;
        m_dragging = true;
        m_screen->dragInspector(moved, false);
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // The release sends the final distance with done set, which is what stores the width and
        // ends the drag in dragInspector. Without it the temporary width would stay in force there
        // and the next drag would begin from the old start.
        if (m_dragging)
            m_screen->dragInspector((event->globalPosition().x() - m_startX) / UIScale::factorFor(this),
                                    true);
        m_dragging = false;
    }

private:
    PSM1000Screen* m_screen;
    double m_startX = 0;
    bool m_dragging = false;
};

} // namespace

// The order matters at two points. The stack must exist before buildFirstUse and buildMain, which
// parent their widgets to it, and the first-use page must be added first because refresh finds it
// as index 0. refresh runs after the build methods since it writes to widgets made in each of
// them.
PSM1000Screen::PSM1000Screen(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("psm1000Screen"));
    new TileManagerKeepAlive(kPSMKind, this);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(buildHeader());
    column->addWidget(psmDivider(this));
    column->addWidget(buildBanner());
    m_content = new QStackedWidget(this);
    m_content->addWidget(buildFirstUse());
    m_content->addWidget(buildMain());
    column->addWidget(m_content, 1);
    column->addWidget(buildMessageBar());
    watchSources();
    refresh();
    keepWork();
}

// Called last in the constructor, because the callbacks given here lead into setSelection, refresh
// and requestSheet, and those need the finished widgets.
void PSM1000Screen::keepWork()
{
    // A switch that makes the window anew keeps the selection, and opens the
    // sheet open over the old page again, in the new words, with what was
    // typed into it.
    KeptWork::keepPage(
        this, {KeptWork::Page::familyPage, OtherSystemKind(kPSMKind).rawValue()},
        {.selected = [this] { return m_selection.ids(); },
         .select = [this](const QSet<QString>& ids) { setSelection(ids); },
         .sheets = {{QStringLiteral("sheet"), [this] { return m_sheet ? m_sheetDialog.data() : nullptr; },
                     [this] {
                         // The saved state is a list of two: the sheet's kind as an int, then its
                         // channel ids. The callback below reads them back by the same positions,
                         // so both must change together. m_sheet has to be set here; the callback
                         // before this one returns a dialog only in that case.
                         return QVariant(
                             QVariantList{int(m_sheet->kind), QStringList(m_sheet->channelIds.cbegin(),
                                                                          m_sheet->channelIds.cend())});
                     },
                     [this](const QVariant& opened) {
                         const QVariantList with = opened.toList();
                         const QStringList channels = with.value(1).toStringList();
                         requestSheet(
                             PSMSheetRequest::make(PSMSheetRequest::Kind(with.value(0).toInt()),
                                                   QSet<QString>(channels.cbegin(), channels.cend())));
                         // requestSheet presents at once rather than on a later turn, so the
                         // dialog already exists when it is returned here. Deferring the
                         // presentation would make this return the previous dialog or null.
                         return m_sheetDialog.data();
                     }}}});
}

// Only the frame is made here; refreshBanner fills in the symbol, text and tint and decides
// whether the row is seen. It casts m_banner back to PSMTintedRow, so this widget must stay of
// that type.
QWidget* PSM1000Screen::buildBanner()
{
    auto* banner = new PSMTintedRow(this);
    m_banner = banner;
    m_banner->setObjectName(QStringLiteral("psmBanner"));
    auto* bannerRow = new QHBoxLayout(m_banner);
    UIScale::track(m_banner, [this, bannerRow] {
        bannerRow->setContentsMargins(UIScale::px(this, 20), UIScale::px(this, 6), UIScale::px(this, 20),
                                      UIScale::px(this, 6));
        bannerRow->setSpacing(UIScale::px(this, 8));
    });
    m_bannerSymbol = new QToolButton(m_banner);
    m_bannerSymbol->setAutoRaise(true);
    // The button serves as a picture: disabled, it takes no clicks, while SymbolButton can still
    // draw the symbol on it.
    m_bannerSymbol->setEnabled(false);
    m_bannerText = new QLabel(m_banner);
    UIScale::followText(m_bannerText, 12.0 / 13.0);
    m_bannerText->setWordWrap(true);
    PSMViewKit::setSecondary(m_bannerText);
    bannerRow->addWidget(m_bannerSymbol);
    bannerRow->addWidget(m_bannerText, 1);
    return m_banner;
}

// Returns the scroll area, not m_firstUse, which is the widget inside it. That is why refresh
// switches to this page by index instead of by the member. The panel here calls requestRemoval
// directly, without the detour of removeFromPanel, because there is no popover to close first.
QWidget* PSM1000Screen::buildFirstUse()
{
    // First use: no transmitter added.
    auto* firstScroll = new QScrollArea(m_content);
    firstScroll->setWidgetResizable(true);
    firstScroll->setFrameShape(QFrame::NoFrame);
    m_firstUse = new QWidget;
    m_firstUse->setObjectName(QStringLiteral("psmFirstUse"));
    auto* firstColumn = new QVBoxLayout(m_firstUse);
    auto* intro = new QLabel(L("Lisa P10T saatjad IP-aadressi järgi või otsi neid võrgust.",
                               "Add P10T transmitters by IP address or search the network for them."),
                             m_firstUse);
    UIScale::followText(intro, 1.0, QFont::DemiBold);
    intro->setWordWrap(true);
    firstColumn->addWidget(intro);
    auto* firstPanel =
        new PSMDevicePanel([this] { openAddDevices(); },
                           [this](const QStringList& hosts) { requestRemoval(hosts); }, m_firstUse);
    firstColumn->addWidget(firstPanel);
    UIScale::track(m_firstUse, [this, firstColumn, intro, firstPanel] {
        const int pad = UIScale::px(this, 20);
        firstColumn->setContentsMargins(pad, pad, pad, pad);
        firstColumn->setSpacing(UIScale::px(this, 12));
        intro->setMaximumWidth(UIScale::px(this, 640));
        firstPanel->setMaximumWidth(UIScale::px(this, 640));
    });
    firstColumn->addStretch(1);
    firstScroll->setWidget(m_firstUse);
    return firstScroll;
}

// Lays out, from top to bottom, the devices bar and then a row with the grid and its summary on
// the left and the inspector area on the right. The grid column has the stretch, so it gives or
// takes the space when the inspector is dragged, shown or hidden.
QWidget* PSM1000Screen::buildMain()
{
    // Transmitters added.
    m_main = new QWidget(m_content);
    m_main->setObjectName(QStringLiteral("psmMain"));
    auto* mainColumn = new QVBoxLayout(m_main);
    mainColumn->setContentsMargins(0, 0, 0, 0);
    mainColumn->setSpacing(0);
    auto* barScroll = new QScrollArea(m_main);
    barScroll->setFrameShape(QFrame::NoFrame);
    barScroll->setWidgetResizable(true);
    barScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    barScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_devicesBar = new QWidget;
    m_devicesBar->setObjectName(QStringLiteral("psmDevicesBar"));
    m_chips = new QHBoxLayout(m_devicesBar);
    // This stretch stays the last item of the layout: refreshDevicesBar inserts the chips from
    // index 0 upwards, in front of it, which keeps them packed to the left.
    m_chips->addStretch(1);
    barScroll->setWidget(m_devicesBar);
    UIScale::track(m_devicesBar, [this, barScroll] {
        const int edge = UIScale::px(this, 6);
        m_chips->setContentsMargins(UIScale::px(this, 16), edge, UIScale::px(this, 16), edge);
        m_chips->setSpacing(UIScale::px(this, 8));
        // Room for one row of chips, whether or not any is shown yet.
        barScroll->setFixedHeight(2 * edge + UIScale::px(this, 22));
    });
    mainColumn->addWidget(barScroll);
    mainColumn->addWidget(psmDivider(m_main));
    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    auto* gridColumn = new QVBoxLayout;
    gridColumn->setSpacing(0);
    m_gridScroll = new QScrollArea(m_main);
    m_gridScroll->setObjectName(QStringLiteral("psmGridScroll"));
    m_gridScroll->setFrameShape(QFrame::NoFrame);
    m_gridScroll->setWidgetResizable(true);
    m_grid = buildGrid();
    m_grid->setAutoFillBackground(true);
    StripColorScheme::apply(m_gridScroll);
    // The rubber band holds no selection of its own. It reads and writes the page's through these
    // two functions, so a drag goes the same way as other changes and ends in refresh by way of
    // setSelection.
    m_grid->rubberBand()->getSelection = [this] { return m_selection.ids(); };
    m_grid->rubberBand()->setSelection = [this](const StripIdSet& ids) { setSelection(ids); };
    m_grid->rubberBand()->setStartArea(m_gridScroll->viewport());
    m_gridScroll->setWidget(m_grid);
    gridColumn->addWidget(m_gridScroll, 1);
    m_summary = new StripSummaryBar(m_main);
    gridColumn->addWidget(m_summary);
    row->addLayout(gridColumn, 1);
    row->addWidget(buildInspectorArea(m_main));
    mainColumn->addLayout(row, 1);
    return m_main;
}

// The strips know nothing of the page: what happens on them comes back through these hooks, with
// the channel id as the link. The grid is made without a parent and gets one when buildMain gives
// it to the scroll area.
PSMStripGrid* PSM1000Screen::buildGrid()
{
    PSMStripGrid::Hooks hooks;
    hooks.click = [this](const QString& id, Qt::KeyboardModifiers modifiers) { click(id, modifiers); };
    hooks.doubleClick = [this](const QString& id) { startRenaming(id); };
    hooks.frequency = [this](const QString& id) { openFrequency(id); };
    hooks.calibrate = [this](const QString& id) { openCalibration(id); };
    hooks.endEdit = [this](const QString& id) {
        // The end of an edit counts only for the strip still being renamed. When renameStep has
        // moved on from A to B, m_renamingId is already B as A's editor closes, and without this
        // test A's late signal would cancel the rename of B.
        if (m_renamingId != id)
            return;
        m_renamingId.reset();
        // Next turn: closing the editor rebuilds its strip, and the editor is still in its own signal.
        QTimer::singleShot(0, this, &PSM1000Screen::refresh);
    };
    hooks.renameStep = [this](const QString& id, int by) { renameStep(id, by); };
    // The channel is looked up again by id, since it may have left the manager since the strip was
    // drawn; then no menu opens. popup returns at once, so the menu has to delete itself on
    // closing.
    hooks.contextMenu = [this](const QString& id, const QPoint& at) {
        const std::optional<PSMChannel> channel = PSM1000Manager::shared().channel(id);
        if (!channel)
            return;
        QMenu* menu = stripMenu(*channel, !blockReason(id), this);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(at);
    };
    hooks.confirm = [this](const PSMConfirm& confirm) { requestConfirm(confirm); };
    hooks.editGroup = [this](const PSMGroupEditRequest& request) { requestGroupEditor(request); };
    // A click beside the strips clears the selection. With nothing selected it stops early and
    // spares the refresh.
    hooks.backgroundClick = [this] {
        if (m_selection.isEmpty())
            return;
        m_selection.clear();
        refresh();
    };
    return new PSMStripGrid(std::move(hooks));
}

// The row is made once and stays in the layout; refreshMessage shows it while the manager holds a
// message. The close button clears the message in the manager instead of hiding the row, so the
// page and the manager cannot disagree.
QWidget* PSM1000Screen::buildMessageBar()
{
    auto* message = new PSMTintedRow(this);
    m_messageBar = message;
    m_messageBar->setObjectName(QStringLiteral("psmMessageBar"));
    auto* messageRow = new QHBoxLayout(m_messageBar);
    UIScale::track(m_messageBar, [this, messageRow] {
        messageRow->setContentsMargins(UIScale::px(this, 16), UIScale::px(this, 8), UIScale::px(this, 16),
                                       UIScale::px(this, 8));
    });
    auto* info = new QToolButton(m_messageBar);
    info->setAutoRaise(true);
    info->setEnabled(false);
    SymbolButton::set(info, QStringLiteral("info.circle"));
    m_messageText = PSMViewKit::plainLabel(QString(), m_messageBar);
    m_messageText->setObjectName(QStringLiteral("psmMessageText"));
    m_messageText->setWordWrap(true);
    m_messageText->setTextInteractionFlags(Qt::TextSelectableByMouse);
    UIScale::followText(m_messageText, 12.0 / 13.0);
    auto* close = new QToolButton(m_messageBar);
    close->setObjectName(QStringLiteral("psmMessageClose"));
    close->setAutoRaise(true);
    SymbolButton::set(close, QStringLiteral("xmark"));
    ShellTip::set(close, L("Peida teade", "Hide message"));
    connect(close, &QToolButton::clicked, this, [] { PSM1000Manager::shared().clearMessage(); });
    messageRow->addWidget(info);
    messageRow->addWidget(m_messageText, 1);
    messageRow->addWidget(close);
    return m_messageBar;
}

// Ties the page to the things that can change under it: keys, the manager, the access setting and
// the stored preferences. The connections name the page as their receiver, so Qt drops them when
// it is destroyed.
void PSM1000Screen::watchSources()
{
    new DeleteKeyCatcher(this, [this] { return removeSelected(); });
    auto* shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_I), this);
    connect(shortcut, &QShortcut::activated, this, [this] {
        // The shortcut follows the same rule as the toggle button, which refreshHeader disables
        // without transmitters. Otherwise the key could change the stored preference while there
        // is no inspector to see.
        if (!PSM1000Manager::shared().hosts().isEmpty())
            toggleInspector();
    });

    PSM1000Manager& psm = PSM1000Manager::shared();
    // Taken before the first refresh, so that refresh compares against the real list and prunes
    // only after a later change of hosts.
    m_knownHosts = psm.hosts();
    connect(&psm, &PSM1000Manager::changed, this, &PSM1000Screen::refresh);
    connect(&OtherSystems::shared(), &OtherSystems::accessChanged, this, &PSM1000Screen::refresh);
    // Only the keys that alter what refresh draws are let through; other preferences change
    // without a redraw. The general strip size is among them because stripSize passes it on beside
    // the page's own choice. The inspector width is left out, as dragInspector updates the
    // inspector itself.
    connect(&UserDefaults::standard(), &UserDefaults::changed, this, [this](const QString& key) {
        if (key == kStripSizeKey || key == kShowRawKey || key == kInspectorShownKey ||
            key == QLatin1String("set.stripSize"))
            refresh();
    });
}

PSM1000Screen::~PSM1000Screen() = default;

// Builds the title part and the controls, then hands both to an AdaptiveHeader. Texts, tips and
// enabled states that depend on the current state are left to refreshHeader. The devices popover
// is made here too, once, and is shown and hidden by showDevices.
QWidget* PSM1000Screen::buildHeader()
{
    auto* holder = new QWidget(this);
    holder->setObjectName(QStringLiteral("psmHeader"));
    auto* holderLayout = new QVBoxLayout(holder);

    m_titlePart = new QWidget;
    auto* title = new QHBoxLayout(m_titlePart);
    title->setContentsMargins(0, 0, 0, 0);
    auto* name = new QLabel(QStringLiteral("Shure PSM 1000"), m_titlePart);
    UIScale::followText(name, 17.0 / 13.0, QFont::Bold);
    title->addWidget(name);
    title->addWidget(new SystemAccessPicker(kPSMKind, OtherSystems::shared(), m_titlePart));
    m_online = new QLabel(m_titlePart);
    m_online->setObjectName(QStringLiteral("psmOnline"));
    PSMViewKit::setSecondary(m_online);
    title->addWidget(m_online);
    m_spinner = new ActivitySpinner(12, m_titlePart);
    title->addWidget(m_spinner);

    auto* controls = new QWidget;
    auto* row = new QHBoxLayout(controls);
    row->setContentsMargins(0, 0, 0, 0);
    m_common = new QPushButton(controls);
    m_common->setObjectName(QStringLiteral("psmCommon"));
    ShellTip::set(m_common, L("Muuda valitud kanalite ühiseid seadeid korraga",
                              "Change the shared settings of the selected channels at once"));
    connect(m_common, &QPushButton::clicked, this, [this] {
        requestSheet(PSMSheetRequest::make(PSMSheetRequest::Kind::common, m_selection.ids()));
    });
    row->addWidget(m_common);

    auto* sizes = new QWidget(controls);
    sizes->setObjectName(QStringLiteral("psmSizePicker"));
    auto* sizeRow = new QHBoxLayout(sizes);
    sizeRow->setContentsMargins(0, 0, 0, 0);
    sizeRow->setSpacing(0);
    auto* group = new QButtonGroup(sizes);
    for (const StripSize size : StripSize::allCases()) {
        auto* segment = new QToolButton(sizes);
        segment->setText(size.label());
        segment->setCheckable(true);
        segment->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // The raw value of the size is the button's id in the group, so the click handler can
        // store the id directly as the preference. The segment's look then follows from
        // refreshHeader, which runs on the change of that key.
        group->addButton(segment, size.rawValue());
        sizeRow->addWidget(segment);
        m_sizeSegments.append(segment);
    }
    ShellTip::set(sizes, L("Kanaliribade suurus (vaikesuurus: Settings → Teised süsteemid)",
                           "Channel strip size (default: Settings → Other systems)"));
    connect(group, &QButtonGroup::idClicked, this,
            [](int id) { UserDefaults::standard().set(kStripSizeKey, qint64(id)); });
    row->addWidget(sizes);

    m_devicesButton =
        psmSymbolButton(QStringLiteral("list.bullet.rectangle"), L("Saatjad…", "Transmitters…"), controls);
    m_devicesButton->setObjectName(QStringLiteral("psmDevicesButton"));
    ShellTip::set(m_devicesButton, L("Lisatud P10T saatjad: olek, hoiatused ja eemaldamine",
                                     "Added P10T transmitters: status, warnings and removal"));
    connect(m_devicesButton, &QToolButton::clicked, this, [this] { showDevices(true); });
    PopoverOpener::mark(m_devicesButton, [this] { showDevices(true); });
    row->addWidget(m_devicesButton);

    m_add = psmSymbolButton(QStringLiteral("plus.magnifyingglass"), L("Lisa võrgust…", "Add from network…"),
                            controls);
    m_add->setObjectName(QStringLiteral("psmAddButton"));
    connect(m_add, &QToolButton::clicked, this, &PSM1000Screen::openAddDevices);
    row->addWidget(m_add);

    m_log = psmSymbolButton(QStringLiteral("stethoscope"), QString(), controls);
    m_log->setObjectName(QStringLiteral("psmLogButton"));
    ShellTip::set(m_log, L("Ühenduse test ja logi: TCP 2202 ühenduse tulemus iga saatja kohta ja viimased "
                           "saadetud/saadud read",
                           "Connection test and log: TCP 2202 result for each transmitter and the latest "
                           "sent/received lines"));
    connect(m_log, &QToolButton::clicked, this,
            [this] { requestSheet(PSMSheetRequest::make(PSMSheetRequest::Kind::log)); });
    row->addWidget(m_log);

    m_refresh = psmSymbolButton(QStringLiteral("arrow.clockwise"), QString(), controls);
    m_refresh->setObjectName(QStringLiteral("psmRefreshButton"));
    connect(m_refresh, &QToolButton::clicked, this, [] { PSM1000Manager::shared().refresh(); });
    row->addWidget(m_refresh);

    m_inspectorToggle = psmSymbolButton(QStringLiteral("sidebar.right"), QString(), controls);
    m_inspectorToggle->setObjectName(QStringLiteral("psmInspectorButton"));
    connect(m_inspectorToggle, &QToolButton::clicked, this, &PSM1000Screen::toggleInspector);
    row->addWidget(m_inspectorToggle);

    // A Qt::Popup is a window of its own although the page is its parent: the parent gives it its
    // lifetime, not its place in the layout. Sizes inside it are therefore measured against
    // m_popover rather than the page.
    m_popover = new QFrame(this, Qt::Popup);
    m_popover->setObjectName(QStringLiteral("psmDevicesPopover"));
    m_popover->setFrameShape(QFrame::StyledPanel);
    auto* popoverColumn = new QVBoxLayout(m_popover);
    auto* panel = new PSMDevicePanel([this] { openAddDevices(); },
                                     [this](const QStringList& hosts) { removeFromPanel(hosts); }, m_popover);
    popoverColumn->addWidget(panel);
    UIScale::track(m_popover, [this, popoverColumn, panel] {
        const int pad = UIScale::px(m_popover, 14);
        popoverColumn->setContentsMargins(pad, pad, pad, pad);
        panel->setFixedWidth(UIScale::px(m_popover, 520));
        // An open popover has to be fitted again after a change of scale, since no layout outside
        // it does so. A hidden one is skipped here.
        if (m_popover->isVisible())
            m_popover->adjustSize();
    });
    UIScale::track(holder, [this, holderLayout, title, row, sizes] {
        holderLayout->setContentsMargins(UIScale::px(this, 20), UIScale::px(this, 12), UIScale::px(this, 20),
                                         UIScale::px(this, 12));
        title->setSpacing(UIScale::px(this, 10));
        row->setSpacing(UIScale::px(this, 8));
        sizes->setFixedWidth(UIScale::px(this, 210));
    });

    holderLayout->addWidget(new AdaptiveHeader(m_titlePart, controls, holder));
    return holder;
}

// Puts the grip and the inspector's fixed-width holder side by side in one area. refreshInspector
// hides the area as a whole, so the grip disappears along with the inspector. The holder stays for
// the life of the page, while its content is replaced with each new selection.
QWidget* PSM1000Screen::buildInspectorArea(QWidget* parent)
{
    auto* area = new QWidget(parent);
    area->setObjectName(QStringLiteral("psmInspectorArea"));
    auto* row = new QHBoxLayout(area);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    m_handle = new PSMInspectorHandle(this, area);
    row->addWidget(m_handle);
    m_inspector = new QWidget(area);
    m_inspector->setObjectName(QStringLiteral("psmInspector"));
    UIScale::track(m_inspector, [this] { applyInspectorWidth(); });
    auto* column = new QVBoxLayout(m_inspector);
    column->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_inspector);
    return area;
}

// ---- view state ----------------------------------------------------------------------------------

QStringList PSM1000Screen::order() const
{
    QStringList ids;
    for (const PSMChannel& channel : PSM1000Manager::shared().channelOrder().ordered())
        ids.append(channel.id);
    return ids;
}

// The common way in for the rubber band and for restored work. An unchanged set returns early, so
// reporting the same strips again during a drag costs no refresh.
void PSM1000Screen::setSelection(const QSet<QString>& ids)
{
    if (ids == m_selection.ids())
        return;
    m_selection.set(ids);
    refresh();
}

// Ctrl and Meta both count as the command key. The current channel order is passed along because a
// Shift click needs to know which strips lie between two others.
void PSM1000Screen::click(const QString& channelId, Qt::KeyboardModifiers modifiers)
{
    m_selection.click(
        channelId,
        {.command = modifiers.testFlag(Qt::ControlModifier) || modifiers.testFlag(Qt::MetaModifier),
         .shift = modifiers.testFlag(Qt::ShiftModifier)},
        order());
    refresh();
}

QStringList PSM1000Screen::targetIds(const QString& channelId) const
{
    return m_selection.targetIds(channelId, order());
}

// Starts nothing, and says nothing, if the channel is unknown or writing to it is blocked.
// Otherwise it only records the id; the refresh passes it to the grid as part of the view, and the
// grid shows the editor.
void PSM1000Screen::startRenaming(const QString& channelId)
{
    const PSM1000Manager& psm = PSM1000Manager::shared();
    const std::optional<PSMChannel> channel = psm.channel(channelId);
    if (!channel || PSMScreenRules::blockReason(PSM1000Manager::writeBlockReason(),
                                                psm.device(channel->deviceId), Clock::shared().now()))
        return;
    m_renamingId = channelId;
    refresh();
}

QStringList PSM1000Screen::summary() const
{
    const PSM1000Manager& psm = PSM1000Manager::shared();
    return PSMScreenRules::summary(psm.channelOrder().ordered(), psm.devices(), Clock::shared().now());
}

// A preference that was never stored counts as shown, so the inspector is open until the user
// hides it. After that the stored value decides.
bool PSM1000Screen::inspectorShown() const
{
    const UserDefaults& d = UserDefaults::standard();
    return !d.contains(kInspectorShownKey) || d.boolValue(kInspectorShownKey);
}

// A size not chosen on this page is passed as nullopt rather than as a number, because 0 could
// also be a stored choice. The general default goes along as the second argument for that case.
StripSize PSM1000Screen::stripSize() const
{
    const UserDefaults& d = UserDefaults::standard();
    return PSMScreenRules::stripSize(
        d.contains(kStripSizeKey) ? std::optional<qint64>(d.integer(kStripSizeKey)) : std::nullopt,
        KitSettings::stripSize());
}

bool PSM1000Screen::networkAvailable() const
{
    const OtherSystems& systems = OtherSystems::shared();
    return PSMScreenRules::networkAvailable(systems.isEnabled(kPSMKind), systems.access(kPSMKind));
}

// During a drag the temporary width wins over the stored one. Readers of the width, such as a
// change of scale in the middle of a drag, should come through here to get the width that is
// really on show.
double PSM1000Screen::inspectorWidth() const
{
    return m_dragWidth.value_or(
        PSMScreenRules::inspectorWidth(UserDefaults::standard().object(kInspectorWidthKey)));
}

void PSM1000Screen::applyInspectorWidth()
{
    m_inspector->setFixedWidth(UIScale::px(this, inspectorWidth()));
}

// The translation is the distance since the press, in points. The temporary width is applied while
// the mouse moves, and the preference is written once, on release.
void PSM1000Screen::dragInspector(double translation, bool done)
{
    // The starting width is held for the whole drag, since each translation is counted from the
    // press. With a start of 300 and translations of 10 and then 25, both are applied to 300;
    // using the current width instead would add the first 10 a second time.
    if (!m_dragStart)
        m_dragStart = PSMScreenRules::inspectorWidth(UserDefaults::standard().object(kInspectorWidthKey));
    m_dragWidth = PSMScreenRules::dragWidth(*m_dragStart, translation);
    if (done) {
        // The width is stored before the temporary one is dropped, so inspectorWidth gives the
        // same value before and after and the inspector does not jump on release.
        UserDefaults::standard().set(kInspectorWidthKey, *m_dragWidth);
        m_dragWidth.reset();
        m_dragStart.reset();
    }
    refreshInspector();
}

// Only the preference is written. The change signal of UserDefaults then calls refresh, which
// shows or hides the inspector, so the button and the shortcut need no update of their own.
void PSM1000Screen::toggleInspector()
{
    UserDefaults::standard().set(kInspectorShownKey, !inspectorShown());
}

// ---- requests ------------------------------------------------------------------------------------

void PSM1000Screen::openAddDevices()
{
    // The request can come from the panel inside the popover, so the popover is closed first and
    // the sheet waits for the next turn. From the header button the popover is normally closed
    // already, and hiding it again does nothing.
    showDevices(false);
    QTimer::singleShot(0, this,
                       [this] { requestSheet(PSMSheetRequest::make(PSMSheetRequest::Kind::addDevices)); });
}

void PSM1000Screen::openCalibration(const QString& channelId)
{
    requestSheet(PSMSheetRequest::make(PSMSheetRequest::Kind::calibrate, {channelId}));
}

// The sheet opens only while the system is enabled and online. In other cases the manager's reason
// for refusing writes is shown as a toast, and if it gives none, nothing happens.
void PSM1000Screen::openFrequency(const QString& channelId)
{
    const OtherSystems& systems = OtherSystems::shared();
    if (systems.isEnabled(kPSMKind) && systems.access(kPSMKind) == SystemAccess::online) {
        requestSheet(PSMSheetRequest::make(PSMSheetRequest::Kind::frequency, {channelId}));
        return;
    }
    if (const std::optional<QString> reason = PSM1000Manager::writeBlockReason())
        ToastCenter::shared().show(*reason);
}

// Null means that the channel may be written to. An id the manager does not know is passed on
// without a device, leaving the answer for it to the rules. The grid hooks and renameStep read the
// result as a plain yes or no.
std::optional<QString> PSM1000Screen::blockReason(const QString& channelId) const
{
    const PSM1000Manager& psm = PSM1000Manager::shared();
    const std::optional<PSMChannel> channel = psm.channel(channelId);
    return PSMScreenRules::blockReason(PSM1000Manager::writeBlockReason(),
                                       channel ? psm.device(channel->deviceId) : std::nullopt,
                                       Clock::shared().now());
}

// Collects the facts about the clicked strip and the channels it stands for, lets PSMStripMenu
// choose the entries, and turns these into actions. The targets are fixed when the menu is made: a
// selection that changes later does not alter what an entry acts on. The caller shows the menu and
// sees to its deletion.
QMenu* PSM1000Screen::stripMenu(const PSMChannel& channel, bool canWrite, QWidget* parent)
{
    PSM1000Manager& psm = PSM1000Manager::shared();
    const QStringList ids = targetIds(channel.id);
    // Removal works on transmitters, not on channels, so the hosts behind the targets are worked
    // out separately. Removing a host therefore takes its other channels with it, even those that
    // were not selected.
    const QStringList hosts =
        PSMScreenRules::deviceHosts(ids, [&psm](const QString& id) { return psm.channel(id); });
    PSMStripMenu::Target target;
    target.clicked = channel;
    target.canWrite = canWrite;
    target.channels = ids.size();
    target.hosts = hosts.size();
    target.anyGrouped = std::ranges::any_of(
        ids, [&psm](const QString& id) { return psm.channelGroups().group(id).has_value(); });
    target.showRaw = UserDefaults::standard().boolValue(kShowRawKey);

    auto* menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("psmStripMenu"));
    const QString id = channel.id;
    // A std::function rather than auto, because the lambda calls itself for the group submenu. It
    // captures by reference, which holds because it runs to its end before stripMenu returns; the
    // actions run later and so copy what they need.
    const std::function<void(QMenu*, const QList<PSMMenuEntry>&)> fill =
        [&](QMenu* into, const QList<PSMMenuEntry>& entries) {
            using A = PSMMenuEntry::Action;
            for (const PSMMenuEntry& entry : entries) {
                if (entry.action == A::separator) {
                    into->addSeparator();
                    continue;
                }
                if (entry.action == A::addToGroupMenu) {
                    QMenu* sub = into->addMenu(KitText::buttonText(entry.title));
                    sub->setObjectName(QStringLiteral("psmGroupSubmenu"));
                    fill(sub, entry.children);
                    continue;
                }
                QAction* action = into->addAction(KitText::buttonText(entry.title));
                action->setEnabled(entry.enabled);
                action->setCheckable(entry.action == A::showRaw);
                action->setChecked(entry.checked);
                const QUuid groupId = entry.groupId;
                // Every action runs on the next turn: the menu is still in its own signal.
                const auto later = [this](std::function<void()> run) {
                    // The timer belongs to the page and not to the menu, which may be deleted by
                    // the time the action runs. If the page goes first, the action is dropped.
                    QTimer::singleShot(0, this, std::move(run));
                };
                std::function<void()> run;
                switch (entry.action) {
                case A::settings:
                    // With two or more targets the sheet gets them all; with fewer it gets just
                    // the clicked channel.
                    run = [this, id, ids] {
                        requestSheet(PSMSheetRequest::make(
                            PSMSheetRequest::Kind::common,
                            ids.size() >= 2 ? QSet<QString>(ids.cbegin(), ids.cend()) : QSet<QString>{id}));
                    };
                    break;
                case A::rename: run = [this, id] { startRenaming(id); }; break;
                case A::frequency: run = [this, id] { openFrequency(id); }; break;
                case A::unmute:
                case A::mute: {
                    const bool mute = entry.action == A::mute;
                    run = [this, id, mute] {
                        // The channel is read again when the entry is chosen, as it may have
                        // changed or gone while the menu stood open. The confirmation then speaks
                        // of its present state, and a channel that is gone asks nothing.
                        if (const std::optional<PSMChannel> now = PSM1000Manager::shared().channel(id))
                            requestConfirm(PSMConfirm::mute(*now, mute));
                    };
                    break;
                }
                case A::addToGroup:
                    run = [ids, groupId] { PSM1000Manager::shared().channelGroups().setGroup(groupId, ids); };
                    break;
                case A::newGroup: run = [this, ids] { newGroup(ids); }; break;
                case A::removeFromGroup:
                    run = [ids] { PSM1000Manager::shared().channelGroups().setGroup(std::nullopt, ids); };
                    break;
                case A::calibrate: run = [this, id] { openCalibration(id); }; break;
                case A::showRaw:
                    // The new value is the opposite of the one the menu was opened with, fixed
                    // here in the capture. Storing it brings on a refresh, as this key is watched.
                    run = [on = !entry.checked] { UserDefaults::standard().set(kShowRawKey, on); };
                    break;
                case A::copySamples:
                    run = [this, id] {
                        if (const std::optional<PSMChannel> now = PSM1000Manager::shared().channel(id))
                            copySamples(*now);
                    };
                    break;
                case A::remove: run = [this, hosts] { requestRemoval(hosts); }; break;
                case A::separator:
                case A::addToGroupMenu: break;
                }
                connect(action, &QAction::triggered, this, [later, run] { later(run); });
            }
        };
    fill(menu, PSMStripMenu::entries(target, psm.channelGroups().groups()));
    return menu;
}

void PSM1000Screen::newGroup(const QStringList& ids)
{
    const PSM1000Manager& psm = PSM1000Manager::shared();
    requestGroupEditor(
        PSMGroupEditRequest::create(ids, PSMStripMenu::newGroupName(psm.channelGroups().groups().size()),
                                    psm.channelGroups().nextColor()));
}

// With no samples the clipboard keeps its content, but the toast still appears and is given the
// count of 0, so the user gets an answer either way.
void PSM1000Screen::copySamples(const PSMChannel& channel)
{
    const PSM1000Manager& psm = PSM1000Manager::shared();
    const int samples = psm.meters().samplesCount(channel.id);
    if (samples >= 1) {
        QClipboard* clipboard = QGuiApplication::clipboard();
        clipboard->clear();
        clipboard->setText(psm.meters().samplesText(channel.id));
    }
    ToastCenter::shared().show(PSMStripMenu::copiedToast(samples));
}

// Moves the editor from one strip to another, by steps in the given direction, with strips that
// cannot be written to ruled out by the test passed along. The list follows the group sections,
// which may run in another order than order() gives, so the two must not be swapped.
void PSM1000Screen::renameStep(const QString& from, int by)
{
    QStringList order;
    for (const PSMStripSection& section : PSM1000Manager::shared().channelGroups().sections())
        for (const PSMChannel& channel : section.channels)
            order.append(channel.id);
    // Set at once, not on the next turn: the old strip's editor ends after this, and the endEdit
    // hook must already find the new id to leave it alone.
    m_renamingId = PSMStripMenu::renameTarget(
        order, [this](const QString& id) { return !blockReason(id); }, from, by);
    // Next turn: the editor that asked is still in its own key event.
    QTimer::singleShot(0, this, &PSM1000Screen::refresh);
}

namespace {

/// A group editor over `host`. It lies over the window and outlives the
/// page a switch of the language makes anew: it is made again in the new
/// words, with the name typed and the colour chosen, and stores the group as
/// the first would.
QDialog* psmGroupEditor(const PSMGroupEditRequest& request, QPointer<QWidget> host)
{
    auto* sheet = new PSMGroupEditorSheet(request);
    sheet->setObjectName(QStringLiteral("psmSheet"));
    // The first function makes the replacement from the sheet's current contents, the second shows
    // it. Because it calls psmGroupEditor again, the replacement follows the next switch as well.
    // The host is a QPointer, and once that window is gone no new sheet is made.
    SheetRenewal::follow(
        sheet,
        [sheet, host]() -> QDialog* {
            if (!host)
                return nullptr;
            PSMGroupEditRequest kept = sheet->request();
            kept.name = sheet->nameLine()->text();
            kept.colorName = sheet->colorName();
            return psmGroupEditor(kept, host);
        },
        [host](QDialog* next) { SheetOverlay::present(next, host); });
    return sheet;
}

} // namespace

// Replaces whatever request was there and presents the new one at once. Callers that are still
// inside a popover or menu signal have to defer the call themselves, as openAddDevices and the
// strip menu do.
void PSM1000Screen::requestSheet(const PSMSheetRequest& request)
{
    m_sheet = request;
    presentSheet();
}

void PSM1000Screen::requestGroupEditor(const PSMGroupEditRequest& request)
{
    m_groupEditor = request;
    // Next turn: the request may come from inside a menu's own signal.
    const QUuid id = request.id;
    QTimer::singleShot(0, this, [this, id] {
        // Only the latest request opens. If A and then B are asked for within one turn, A's timer
        // finds B's id and returns, and B's timer opens the editor.
        if (!m_groupEditor || m_groupEditor->id != id)
            return;
        QDialog* sheet = psmGroupEditor(*m_groupEditor, window());
        SheetOverlay::present(sheet, window());
        connect(sheet, &QDialog::finished, this, [this, id] {
            if (m_groupEditor && m_groupEditor->id == id)
                m_groupEditor.reset();
        });
    });
}

void PSM1000Screen::requestConfirm(const PSMConfirm& confirm)
{
    m_confirm = confirm;
    // Asked on the next turn: the request may come from inside a menu's own signal.
    const QUuid id = confirm.id;
    // The id is compared on the later turn, so a confirmation replaced or dropped in the meantime
    // is not asked.
    QTimer::singleShot(0, this, [this, id] {
        if (m_confirm && m_confirm->id == id)
            presentConfirm();
    });
}

void PSM1000Screen::requestRemoval(const QStringList& hosts)
{
    std::optional<OtherDeviceRemoval> request = OtherDeviceRemoval::build(kPSMKind, hosts);
    if (!request)
        return;
    m_removal = std::move(request);
    presentRemoval();
}

// Puts the transmitters behind the selected channels forward for removal and returns true; false
// means the key did nothing here. It declines while a strip is being renamed or a sheet,
// confirmation or removal is pending, which is why those members must be cleared when their
// dialogs end.
bool PSM1000Screen::removeSelected()
{
    if (m_selection.isEmpty() || m_renamingId || m_sheet || m_confirm || m_removal)
        return false;
    const PSM1000Manager& psm = PSM1000Manager::shared();
    const QStringList hosts = PSMScreenRules::deviceHosts(
        m_selection.ordered(order()), [&psm](const QString& id) { return psm.channel(id); });
    std::optional<OtherDeviceRemoval> request = OtherDeviceRemoval::build(kPSMKind, hosts);
    if (!request)
        return false;
    m_removal = std::move(request);
    presentRemoval();
    return true;
}

// Closes the popover before the removal sheet is asked for on the next turn, since the call comes
// from a button inside that popover. The hosts are copied into the timer for the same reason.
void PSM1000Screen::removeFromPanel(const QStringList& hosts)
{
    showDevices(false);
    QTimer::singleShot(0, this, [this, hosts] { requestRemoval(hosts); });
}

void PSM1000Screen::showDevices(bool shown)
{
    if (!shown) {
        m_popover->hide();
        return;
    }
    // A window of its own inherits no font from the page: a scaled root of its
    // own (kept on the screen) as the kit's popovers are, once the page is in
    // its window and so has the factor it is shown at.
    UIScaleController::shared().addRoot(m_popover, true);
    PopoverPlacement::show(m_popover, m_devicesButton, true);
}

// Turns the stored request into the dialog of its kind and shows it over the window. The request
// stays in m_sheet while the dialog is open, where removeSelected and keepWork look for it.
void PSM1000Screen::presentSheet()
{
    if (!m_sheet)
        return;
    QDialog* dialog = nullptr;
    switch (m_sheet->kind) {
    case PSMSheetRequest::Kind::addDevices: dialog = new PSMAddDevicesSheet(this); break;
    case PSMSheetRequest::Kind::log: dialog = new PSMConnectionLogSheet(this); break;
    case PSMSheetRequest::Kind::frequency: dialog = new PSMFrequencySheet(m_sheet->channelId(), this); break;
    case PSMSheetRequest::Kind::calibrate:
        dialog = new PSMMeterCalibrationSheet(m_sheet->channelId(), this);
        break;
    case PSMSheetRequest::Kind::common: dialog = new PSMCommonSettingsSheet(m_sheet->channelIds, this); break;
    }
    if (!dialog) {
        // Not built yet: the request stays the page's state and opens nothing.
        return;
    }
    dialog->setObjectName(QStringLiteral("psmSheet"));
    // Fitted to the window it is shown in: at a large scale a fixed-size sheet would run past its edge.
    UIScaleController::shared().addRoot(dialog, true);
    const QUuid id = m_sheet->id;
    connect(dialog, &QDialog::finished, this, [this, id] {
        // Compared by id, so that an older dialog finishing late does not clear the request of one
        // opened after it.
        if (m_sheet && m_sheet->id == id)
            m_sheet.reset();
    });
    m_sheetDialog = dialog;
    SheetOverlay::present(dialog, window());
}

void PSM1000Screen::presentConfirm()
{
    if (!m_confirm)
        return;
    // The prompt works on a copy, because m_confirm can be replaced or reset while the prompt is
    // open. The words are fetched through worded() when the prompt is built, not when the request
    // was made.
    const PSMConfirm confirm = *m_confirm;
    ConfirmPrompt::open(
        this,
        [confirm](const PSM1000Screen&) {
            const PSMConfirm now = confirm.worded();
            ConfirmPrompt prompt{now.title, now.message, L("Tühista", "Cancel"), now.button};
            prompt.destructive = true; // Return cancels: radio changes need a click.
            return prompt;
        },
        [confirm](PSM1000Screen& screen, bool yes) {
            // The request is cleared before the action runs, so an action that asks for a
            // confirmation of its own does not have it wiped afterwards. Cancelling clears it too,
            // without running anything.
            if (screen.m_confirm && screen.m_confirm->id == confirm.id)
                screen.m_confirm.reset();
            if (yes && confirm.action)
                confirm.action();
        });
}

// The removal sheet comes from the shell through a slot that may be empty or return null. In both
// cases the request is dropped straight away; left standing, it would make removeSelected refuse
// from then on.
void PSM1000Screen::presentRemoval()
{
    if (!m_removal)
        return;
    const QUuid id = m_removal->id;
    QDialog* sheet =
        ShellSlots::shared().removalSheet ? ShellSlots::shared().removalSheet(*m_removal, this) : nullptr;
    const auto clear = [this, id] {
        if (m_removal && m_removal->id == id)
            m_removal.reset();
    };
    if (!sheet) {
        clear();
        return;
    }
    // Both signals are needed: a sheet destroyed without having been finished sends only the
    // second. When both arrive, the id test makes the second call do nothing.
    connect(sheet, &QDialog::finished, this, clear);
    connect(sheet, &QObject::destroyed, this, clear);
}

// ---- refresh -------------------------------------------------------------------------------------

void PSM1000Screen::refresh()
{
    PSM1000Manager& psm = PSM1000Manager::shared();
    // Selection and rename are checked against the manager only when the list of hosts has
    // changed. If three channels are selected and two belonged to a removed host, one stays
    // selected, and refreshInspector below then sees a different selection and builds new content.
    // This must come before the parts are refreshed, or they would still be given the missing ids.
    if (psm.hosts() != m_knownHosts) {
        m_knownHosts = psm.hosts();
        m_selection.prune([&psm](const QString& id) { return psm.channel(id).has_value(); });
        if (m_renamingId && !psm.channel(*m_renamingId))
            m_renamingId.reset();
    }
    const bool any = !psm.hosts().isEmpty();
    // Index 0 is the first-use page, the one the constructor added first.
    m_content->setCurrentWidget(any ? m_main : m_content->widget(0));
    refreshHeader();
    refreshBanner();
    if (any) {
        refreshDevicesBar();
        refreshGrid();
        m_summary->setItems(summary());
    }
    refreshInspector();
    refreshMessage();
}

// Runs on each change of the manager, so it sets states from scratch instead of tracking what
// changed. Adding and reconnecting depend on the network being available, while the log and the
// inspector toggle depend on there being a transmitter.
void PSM1000Screen::refreshHeader()
{
    const PSM1000Manager& psm = PSM1000Manager::shared();
    const bool any = !psm.hosts().isEmpty();
    m_online->setText(PSMScreenRules::onlineText(psm.devices(), Clock::shared().now()));
    m_spinner->setVisible(psm.subnetScan().scanning());
    const qsizetype selected = m_selection.ids().size();
    // The button appears from two selected channels upwards; a single one is edited in the
    // inspector or through its menu.
    m_common->setVisible(selected >= 2);
    m_common->setText(L("Ühised seaded… (", "Common settings… (") + QString::number(selected) + u')');
    const StripSize size = stripSize();
    for (QAbstractButton* segment : std::as_const(m_sizeSegments))
        segment->setChecked(m_sizeSegments.indexOf(segment) == size.rawValue());
    const bool network = networkAvailable();
    m_add->setEnabled(network);
    ShellTip::set(
        m_add, network ? L("Otsib P10T saatjaid võrgust (Shure SLP, varuna TCP 2202 skann) ja lisab "
                           "valitud; IP-aadressi saab sisestada ka käsitsi",
                           "Searches the network for P10T transmitters (Shure SLP, TCP 2202 scan as "
                           "fallback) and adds the chosen ones; an IP address can also be entered manually")
                       : psmOfflineTip());
    m_refresh->setEnabled(network);
    ShellTip::set(m_refresh, network
                                 ? L("Ühenda uuesti ja loe kõik väärtused", "Reconnect and read all values")
                                 : psmOfflineTip());
    m_log->setEnabled(any);
    m_inspectorToggle->setEnabled(any);
    const bool shown = inspectorShown();
    // In the palette, not a style sheet: a widget styled by a sheet keeps the
    // font it had when a new scale comes. The symbol follows the palette.
    QPalette toggle = palette();
    if (shown)
        toggle.setColor(QPalette::ButtonText, palette().color(QPalette::Highlight));
    // Setting a palette sends change events and causes a repaint, and refresh runs often, so it is
    // set only when the symbol's colour differs. With the inspector hidden the page's own colour
    // is put back.
    if (m_inspectorToggle->palette().color(QPalette::ButtonText) != toggle.color(QPalette::ButtonText))
        m_inspectorToggle->setPalette(toggle);
    ShellTip::set(m_inspectorToggle,
                  shown ? L("Peida inspektor (Ctrl+Alt+I)", "Hide the inspector (Ctrl+Alt+I)")
                        : L("Näita inspektorit: valitud kanali(te) omadused (Ctrl+Alt+I)",
                            "Show the inspector: properties of the selected channel(s) (Ctrl+Alt+I)"));
}

void PSM1000Screen::refreshBanner()
{
    const OtherSystems& systems = OtherSystems::shared();
    const PSMScreenRules::Banner banner =
        PSMScreenRules::banner(systems.isEnabled(kPSMKind), systems.access(kPSMKind));
    using Kind = PSMScreenRules::Banner::Kind;
    BannerGap::setShown(m_banner, banner.kind != Kind::none);
    if (banner.kind == Kind::none)
        return;
    const bool viewOnly = banner.kind == Kind::viewOnly;
    // The cast relies on buildBanner having made a PSMTintedRow; qobject_cast is not available,
    // since that class has no Q_OBJECT. The colour is worked out now and captured, so the palette
    // passed at paint time is not used.
    static_cast<PSMTintedRow*>(m_banner)->tint =
        [fill = KitColors::withAlpha(viewOnly ? KitColors::blue() : KitColors::grey(), 0.1)](
            const QPalette&) { return fill; };
    m_bannerSymbol->setStyleSheet(QStringLiteral("border:none; color:%1;")
                                      .arg((viewOnly ? KitColors::blue() : KitColors::grey()).name()));
    SymbolButton::set(m_bannerSymbol, viewOnly ? QStringLiteral("eye") : QStringLiteral("powersleep"));
    m_bannerSymbol->setObjectName(viewOnly ? QStringLiteral("eye") : QStringLiteral("powersleep"));
    m_bannerText->setText(banner.text);
    m_banner->update();
}

// Updates the chips in place while they show the same transmitters in the same order, and
// otherwise makes the whole row anew. With two chips and two unchanged ids each chip just gets its
// new data; a third transmitter makes the counts differ, and all three chips are built.
void PSM1000Screen::refreshDevicesBar()
{
    const QList<PSMDevice>& devices = PSM1000Manager::shared().devices();
    QList<PSMDeviceChip*> chips = m_devicesBar->findChildren<PSMDeviceChip*>(Qt::FindDirectChildrenOnly);
    bool same = chips.size() == devices.size();
    // Checks the layout position as well as the id, because findChildren also returns old chips
    // that wait for deletion and are no longer in the layout.
    for (qsizetype i = 0; same && i < chips.size(); ++i)
        same = m_chips->itemAt(int(i))->widget() == chips.value(i) && chips[i]->device().id == devices[i].id;
    if (same) {
        for (qsizetype i = 0; i < chips.size(); ++i)
            chips[i]->setDevice(devices[i]);
        return;
    }
    for (PSMDeviceChip* chip : chips) {
        m_chips->removeWidget(chip);
        // deleteLater leaves the chip alive until the event loop runs again, so it is hidden now
        // and does not show through beside its successors.
        chip->hide();
        chip->deleteLater();
    }
    int at = 0;
    for (const PSMDevice& device : devices) {
        const QString host = device.id;
        m_chips->insertWidget(at++, new PSMDeviceChip(
                                        device, [this, host] { requestRemoval({host}); }, m_devicesBar));
    }
}

void PSM1000Screen::refreshGrid()
{
    PSMStripGrid::View view;
    view.selection = m_selection.ids();
    view.renamingId = m_renamingId;
    view.size = stripSize();
    m_grid->refresh(view);
}

void PSM1000Screen::refreshInspector()
{
    const bool shown = inspectorShown() && !PSM1000Manager::shared().hosts().isEmpty();
    QWidget* area = m_inspector->parentWidget();
    // Hiding the area keeps its content, so pending edits are still there when the inspector is
    // shown again for the same selection.
    area->setVisible(shown);
    applyInspectorWidth();
    if (!shown)
        return;
    // The separate flag covers the first call: an empty selection equals the initial empty
    // m_inspectorSelection, and without the flag the inspector for no selection would never be
    // built. An unchanged selection keeps its content and with it the edits in progress.
    if (m_inspectorBuilt && m_inspectorSelection == m_selection.ids())
        return;
    // The content is made anew for each selection, so edits never outlive it.
    m_inspectorBuilt = true;
    m_inspectorSelection = m_selection.ids();
    if (m_inspectorContent) {
        m_inspectorContent->hide();
        // Deleted later, not at once, because the change of selection may have started from a
        // signal of a widget inside the old content.
        m_inspectorContent->deleteLater();
    }
    m_inspectorContent = new PSM1000Inspector(
        m_selection.ids(), [this](const QString& channelId) { openCalibration(channelId); }, m_inspector);
    m_inspector->layout()->addWidget(m_inspectorContent);
}

// Without a message the row is hidden and its old text left in place, unseen. The tint takes its
// colour from the palette at paint time, so it follows a change of look without another refresh.
void PSM1000Screen::refreshMessage()
{
    const std::optional<QString>& message = PSM1000Manager::shared().lastMessage();
    m_messageBar->setVisible(message.has_value());
    if (!message)
        return;
    static_cast<PSMTintedRow*>(m_messageBar)->tint = [](const QPalette& palette) {
        return palette.color(QPalette::AlternateBase);
    };
    m_messageText->setText(*message);
}
