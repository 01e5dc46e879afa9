/*
 * Runs the Digital 6000 page: header, banner, receiver chips, channel strips in groups, inspector,
 * message bar and the dialogs opened from them. Data comes in from D6000Manager, the group store
 * and the user defaults through the connections of watchSources(), which call the refresh methods;
 * these rebuild widgets only when the layout changes and otherwise update them in place. User
 * actions go to the page model or into the user defaults, and the page redraws from the signal
 * that follows. Dialogs work the same way: the model holds a request, presentRequests() shows it,
 * and closing the dialog clears it. The manager is started while the page is shown and stopped
 * when it is hidden or destroyed.
 */
#include "ui/families/d6000/D6000View.h"

#include "foundation/families/OtherSystemKind.h"
#include "ui/kit/scale/KitText.h"

#include "foundation/families/OtherSystems.h"
#include "foundation/settings/AppLanguage.h"
#include "foundation/settings/AppSettings.h"
#include "links/sennheiser/d6000/D6000Manager.h"
#include "platform/Clock.h"
#include "platform/UserDefaults.h"
#include "session/OtherDeviceRemoval.h"
#include "ui/families/PlanningAwareInspector.h"
#include "ui/families/d6000/D6000Inspector.h"
#include "ui/families/d6000/D6KAddReceiversSheet.h"
#include "ui/families/d6000/D6KChannelSettingsSheet.h"
#include "ui/families/d6000/D6KCommonSettingsSheet.h"
#include "ui/families/d6000/D6KGroupEditorSheet.h"
#include "ui/families/d6000/D6KReceiverChip.h"
#include "ui/families/d6000/D6KScanWindow.h"
#include "ui/families/d6000/D6KStrip.h"
#include "ui/families/d6000/D6KStripMeters.h"
#include "ui/kit/chrome/ActivitySpinner.h"
#include "ui/kit/chrome/AdaptiveHeader.h"
#include "ui/kit/chrome/BannerGap.h"
#include "ui/kit/chrome/DeviceGroupHeader.h"
#include "ui/kit/chrome/SheetOverlay.h"
#include "ui/kit/controls/SymbolButton.h"
#include "ui/kit/controls/SystemAccessPicker.h"
#include "ui/kit/glyphs/SymbolGlyph.h"
#include "ui/kit/input/DeleteKeyCatcher.h"
#include "ui/kit/input/RubberBandSelection.h"
#include "ui/kit/meters/ChannelStripKit.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/metering/LevelHistoryView.h"
#include "ui/shell/KeptWork.h"
#include "ui/shell/SheetRenewal.h"
#include "ui/shell/ShellSlots.h"
#include "ui/shell/ShellTip.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDrag>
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
#include <QShortcut>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

/// The strips of one section: fixed-width columns 6 pt apart, as many as
/// the width holds, rows as tall as their tallest strip.
class D6KStripFlow : public QLayout
{
public:
    // Starts with zero margins because place() does not take margins into account.
    explicit D6KStripFlow(QWidget* parent, double columnPt)
        : QLayout(parent)
        , m_columnPt(columnPt)
    {
        setContentsMargins(0, 0, 0, 0);
    }
    // A QLayout subclass has to delete its own items. The strips themselves are widgets owned by
    // their parent and are not touched here.
    ~D6KStripFlow() override { qDeleteAll(m_items); }
    void addItem(QLayoutItem* item) override { m_items.append(item); }
    int count() const override { return int(m_items.size()); }
    // value() gives null for an index out of range, which QLayout relies on when it walks the
    // items until none is left.
    QLayoutItem* itemAt(int i) const override { return m_items.value(i); }
    QLayoutItem* takeAt(int i) override { return i >= 0 && i < m_items.size() ? m_items.takeAt(i) : nullptr; }
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    // Measures with the same code that places the strips, so the height reported and the height
    // used cannot drift apart.
    int heightForWidth(int width) const override { return place(QRect(0, 0, width, 0), false); }
    QSize minimumSize() const override { return {column(), heightForWidth(column())}; }
    QSize sizeHint() const override
    {
        // Asks for four columns with three gaps: with 100-pixel strips and 6-pixel gaps that is
        // 418 pixels. The real number of columns comes from the width the layout is given.
        return {column() * 4 + gap() * 3, heightForWidth(column() * 4 + gap() * 3)};
    }
    void setGeometry(const QRect& rect) override
    {
        QLayout::setGeometry(rect);
        place(rect, true);
    }

private:
    int column() const { return UIScale::px(parentWidget(), m_columnPt); }
    int gap() const { return UIScale::px(parentWidget(), 6); }
    // Fills rows from the left and returns the total height; items are moved only with `apply`, so
    // measuring has no side effects. Two passes per row are needed because the height of the row
    // is known only after all its strips have been asked. A shorter strip keeps its own height and
    // sits at the top of its row.
    int place(const QRect& rect, bool apply) const
    {
        const int w = column();
        const int g = gap();
        // One gap is added to the width because the last column has none after it. With 100-pixel
        // strips and 6-pixel gaps, 312 pixels give 318 / 106 = 3 columns, while 311 give 2. A
        // width too small for one strip still gives one column, which also keeps the loop's step
        // above zero.
        const int perRow = std::max(1, (rect.width() + g) / (w + g));
        int y = rect.top();
        for (qsizetype start = 0; start < m_items.size(); start += perRow) {
            int rowHeight = 0;
            for (qsizetype i = start; i < std::min(m_items.size(), start + perRow); ++i)
                rowHeight = std::max(rowHeight, m_items.at(i)->sizeHint().height());
            for (qsizetype i = start; i < std::min(m_items.size(), start + perRow); ++i)
                if (apply)
                    m_items.at(i)->setGeometry(QRect(rect.left() + int(i - start) * (w + g), y, w,
                                                     m_items.at(i)->sizeHint().height()));
            y += rowHeight + g;
        }
        // The loop adds a gap after the last row too, and it is taken off here: two rows of 50
        // with a gap of 6 give 112 - 6 = 106. An empty layout must return 0 separately, or the
        // result would be negative.
        return m_items.isEmpty() ? 0 : y - g - rect.top();
    }
    QList<QLayoutItem*> m_items;
    double m_columnPt;
};

double d6kColumnPt(StripSize size)
{
    return size.stripWidthPt();
}

QFrame* d6kLine(QWidget* parent, Qt::Orientation orientation)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(orientation == Qt::Horizontal ? QFrame::HLine : QFrame::VLine);
    line->setFrameShadow(QFrame::Plain);
    return line;
}

/// A label `points` high on the 13-point type scale: a share of the desktop's body text, as on the other
/// family pages.
QLabel* d6kPageLabel(QWidget* parent, double points, QFont::Weight weight, bool secondary)
{
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    UIScale::followText(label, points / 13.0, weight);
    if (secondary) {
        KitLook::followInk(label, KitColors::secondary);
    }
    return label;
}

/// A dialog shown as a sheet of the page's window, scaled like the window and fitted to the screen.
void d6kPresent(QDialog* dialog, QWidget* host)
{
    // The dialog deletes itself once closed, so callers must not delete it. Registering it as a
    // scale root comes before showing it, so it first appears at the right size.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    UIScaleController::shared().addRoot(dialog, true);
    SheetOverlay::present(dialog, host);
}

/// One receiver's level history as a sheet over `host`. It outlives the page
/// a switch of the language makes anew and is made again in the new words.
QDialog* d6kHistory(const D6KHistoryRequest& request, QPointer<QWidget> host)
{
    // Made without a parent and not yet shown; the caller passes it to d6kPresent(). The close
    // button uses reject(), the same way out as Esc, so both raise finished().
    auto* dialog = new QDialog;
    dialog->setObjectName(QStringLiteral("d6kHistory"));
    auto* column = new QVBoxLayout(dialog);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* titleRow = new QHBoxLayout;
    auto* title = d6kPageLabel(dialog, 13, QFont::Bold, false);
    title->setText(request.title);
    auto* close = new QPushButton(L("Sulge", "Close"), dialog);
    ShellTip::set(close, L("Sulgeb taseme ajaloo (Esc)", "Closes the level history (Esc)"));
    QObject::connect(close, &QPushButton::clicked, dialog, &QDialog::reject);
    titleRow->addWidget(title);
    titleRow->addStretch(1);
    titleRow->addWidget(close);
    column->addLayout(titleRow);
    column->addWidget(d6kLine(dialog, Qt::Horizontal));
    column->addWidget(
        new LevelHistoryView({LevelHistoryTrack{request.id, request.title, KitColors::green(), {}, {}, {}}},
                             dialog),
        1);
    UIScale::track(dialog, [dialog, titleRow] {
        const int p = UIScale::px(dialog, 12);
        titleRow->setContentsMargins(p, p, p, p);
        dialog->setMinimumSize(UIScale::px(dialog, 720), UIScale::px(dialog, 420));
    });
    // The first function builds the replacement from a copy of the request, the second shows it.
    // Both hold the host through a QPointer, so when the host window is gone no new dialog is
    // made. The replacement goes through this same function and is therefore followed in turn.
    SheetRenewal::follow(
        dialog, [request, host]() -> QDialog* { return host ? d6kHistory(request, host) : nullptr; },
        [host](QDialog* next) { d6kPresent(next, host); });
    return dialog;
}

} // namespace

D6KRemovableIds D6000View::removableIds()
{
    // Lets the model ask which ids a removal would cover without depending on OtherDeviceRemoval
    // itself. No request means nothing to remove and gives an empty list.
    return [](const QStringList& receiverIds) {
        const std::optional<OtherDeviceRemoval> request =
            OtherDeviceRemoval::build(OtherSystemKind::d6000, receiverIds);
        return request ? request->ids() : QStringList();
    };
}

// Without a context, as when the page stands outside the shell, m_tabs and m_app are both null;
// the scan window is then not offered. The order in the body matters: the widgets are built first,
// then given their texts, then the sources are connected, and only then is everything filled.
D6000View::D6000View(const ShellContext* context, QWidget* parent)
    : QWidget(parent)
    , m_tabs(context ? &context->tabs() : nullptr)
    , m_app(context ? &context->app() : nullptr)
    , m_manager(D6000Manager::shared())
    , m_model(m_manager, DeviceGroupStore::shared(), removableIds())
{
    setObjectName(QStringLiteral("d6000View"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // The header exists before it is added to the column, and m_stack before the two pages that
    // take it as parent. The empty page has to be added first: refreshBars() finds it as widget 0
    // of the stack.
    buildHeader();
    column->addWidget(m_header);
    column->addWidget(d6kLine(this, Qt::Horizontal));
    buildBanner(column);
    m_stack = new QStackedWidget(this);
    column->addWidget(m_stack, 1);
    buildEmptyPage();
    buildMainPage();
    buildMessageBar(column);

    // These sizes and drawn icons are worked out in code, so no layout adjusts them when the scale
    // changes. The function uses widgets from several build steps and is therefore registered
    // after them.
    UIScale::track(this, [this] {
        m_chipScroll->setFixedHeight(m_chipBox->sizeHint().height());
        refreshBanner();
        refreshHeader();
        applyInspectorWidth();
    });
    // The banner's tint and symbol and the inspector toggle's icon are drawn
    // from the palette: again after each switch of the look.
    KitLook::followPalette(this, [this] {
        refreshBanner();
        refreshHeader();
    });

    new DeleteKeyCatcher(this, [this] { return m_model.removeSelected(); });
    // Needs all the build steps behind it, since it writes to buttons and labels of the header,
    // the empty page, the main page and the message bar without testing for null.
    applyTexts();
    watchSources();
    refreshAll();
    // A switch that makes the window anew keeps the selection.
    if (const QSet<QString> kept = KeptWork::keepSelection(
            this, {KeptWork::Page::familyPage, OtherSystemKind(OtherSystemKind::d6000).rawValue()},
            [this] { return m_model.selection(); });
        !kept.isEmpty())
        m_model.setSelection(kept);
}

void D6000View::buildBanner(QVBoxLayout* column)
{
    // The family's switch and access mode.
    m_banner = new QWidget(this);
    // refreshBanner() tints this widget through the Window colour of its palette, which is painted
    // only with the background fill switched on.
    m_banner->setAutoFillBackground(true);
    auto* bannerRow = new QHBoxLayout(m_banner);
    m_bannerSymbol = new QLabel(m_banner);
    m_bannerText = d6kPageLabel(m_banner, 12, QFont::Normal, true);
    m_bannerText->setWordWrap(true);
    bannerRow->addWidget(m_bannerSymbol);
    bannerRow->addWidget(m_bannerText, 1);
    column->addWidget(m_banner);
    UIScale::trackLayout(m_banner, bannerRow, 8, QMarginsF(20, 6, 20, 6));
}

void D6000View::buildEmptyPage()
{
    auto* emptyScroll = new QScrollArea(m_stack);
    emptyScroll->setWidgetResizable(true);
    emptyScroll->setFrameShape(QFrame::NoFrame);
    m_empty = new QWidget(emptyScroll);
    auto* emptyColumn = new QVBoxLayout(m_empty);
    auto* choose = d6kPageLabel(m_empty, 13, QFont::Bold, false);
    m_choose = choose;
    m_addReceivers = new QPushButton(m_empty);
    SymbolButton::set(m_addReceivers, QStringLiteral("plus.circle"), 15);
    // The button only raises the request in the model; presentRequests() opens the sheet when the
    // model reports it. The header's receivers button does the same, so both lead to one dialog.
    connect(m_addReceivers, &QPushButton::clicked, this, [this] { m_model.setShowPicker(true); });
    emptyColumn->addWidget(choose);
    emptyColumn->addWidget(m_addReceivers, 0, Qt::AlignLeft);
    emptyColumn->addStretch(1);
    emptyScroll->setWidget(m_empty);
    m_stack->addWidget(emptyScroll);
    UIScale::trackLayout(m_empty, emptyColumn, 12, QMarginsF(20, 20, 20, 20));
    UIScale::track(choose, "width", [choose] { choose->setMaximumWidth(UIScale::px(choose, 640)); });
}

void D6000View::buildMainPage()
{
    // Receivers bar, strips, inspector.
    m_main = new QWidget(m_stack);
    // The strips take all spare width and the inspector keeps a fixed one, set by
    // applyInspectorWidth(). The handle between them is a bare widget whose painting and dragging
    // are done in eventFilter().
    auto* mainColumn = new QVBoxLayout(m_main);
    mainColumn->setContentsMargins(0, 0, 0, 0);
    mainColumn->setSpacing(0);
    m_chipScroll = new QScrollArea(m_main);
    m_chipScroll->setFrameShape(QFrame::NoFrame);
    // Both scroll bars are off, so the area must be given the full height of the chips.
    // refreshBars(), the scale tracker and the layout requests caught in eventFilter() each set
    // it.
    m_chipScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_chipScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_chipScroll->setWidgetResizable(true);
    auto* chipBox = new QWidget(m_chipScroll);
    m_chipRow = new QHBoxLayout(chipBox);
    // The stretch stays the last item of the row and keeps the chips to the left. refreshBars()
    // inserts new chips just before it.
    m_chipRow->addStretch(1);
    m_chipScroll->setWidget(chipBox);
    m_chipBox = chipBox;
    chipBox->installEventFilter(this);
    mainColumn->addWidget(m_chipScroll);
    mainColumn->addWidget(d6kLine(m_main, Qt::Horizontal));
    auto* split = new QHBoxLayout;
    split->setSpacing(0);
    auto* stripColumn = new QVBoxLayout;
    stripColumn->setSpacing(0);
    m_stripScroll = new QScrollArea(m_main);
    m_stripScroll->setObjectName(QStringLiteral("d6kStripArea"));
    m_stripScroll->setWidgetResizable(true);
    m_stripScroll->setFrameShape(QFrame::NoFrame);
    StripColorScheme::apply(m_stripScroll);
    m_grid = new QWidget(m_stripScroll);
    m_grid->setAutoFillBackground(true);
    m_gridColumn = new QVBoxLayout(m_grid);
    m_stripScroll->setWidget(m_grid);
    m_grid->installEventFilter(this);
    m_band = new RubberBandSelection(m_grid, QStringLiteral("d6kGrid"));
    // The band keeps no selection of its own here: it reads the model's and writes back to it,
    // converting between the two set types. Strips are reported to it in rebuildGrid() and taken
    // off again before they are deleted.
    m_band->getSelection = [this] {
        return StripIdSet(m_model.selection().cbegin(), m_model.selection().cend());
    };
    m_band->setSelection = [this](const StripIdSet& s) {
        m_model.setSelection(QSet<QString>(s.cbegin(), s.cend()));
    };
    // Lets a band begin anywhere in the visible area, including the part that the strips do not
    // fill.
    m_band->setStartArea(m_stripScroll->viewport());
    m_summary = new StripSummaryBar(m_main);
    stripColumn->addWidget(m_stripScroll, 1);
    stripColumn->addWidget(m_summary);
    split->addLayout(stripColumn, 1);
    m_handle = new QWidget(m_main);
    m_handle->setObjectName(QStringLiteral("d6kInspectorHandle"));
    m_handle->setCursor(Qt::SizeHorCursor);
    m_handle->installEventFilter(this);
    split->addWidget(m_handle);
    m_inspector = new D6000Inspector({});
    // refreshSelection() casts m_pane back to PlanningAwareInspector without a check, so the two
    // places must change together.
    m_pane = new PlanningAwareInspector(OtherSystemKind::d6000, m_inspector, m_main);
    split->addWidget(m_pane);
    mainColumn->addLayout(split, 1);
    m_stack->addWidget(m_main);
    UIScale::trackLayout(chipBox, m_chipRow, 8, QMarginsF(16, 6, 16, 6));
    UIScale::trackLayout(m_grid, m_gridColumn, 14, QMarginsF(12, 12, 12, 12));
    UIScale::track(m_handle, "width", [this] { m_handle->setFixedWidth(UIScale::px(m_handle, 9)); });
}

void D6000View::buildMessageBar(QVBoxLayout* column)
{
    m_messageBar = new QWidget(this);
    m_messageBar->setAutoFillBackground(true);
    auto* messageRow = new QHBoxLayout(m_messageBar);
    auto* info = new QLabel(m_messageBar);
    // The symbol is drawn as a picture at a pixel size, so it has to be drawn again for each
    // scale.
    UIScale::track(info, [info] {
        SymbolGlyph::show(info, QStringLiteral("info.circle"), KitColors::secondary, UIScale::px(info, 14));
    });
    m_messageText = d6kPageLabel(m_messageBar, 12, QFont::Normal, false);
    m_messageText->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* hide = new QToolButton(m_messageBar);
    m_hideMessage = hide;
    hide->setAutoRaise(true);
    SymbolButton::set(hide, QStringLiteral("xmark"), 12);
    // The bar is not hidden here. Clearing the message in the manager raises lastMessageChanged,
    // and refreshMessage() then hides the bar.
    connect(hide, &QToolButton::clicked, this, [this] { m_manager.clearLastMessage(); });
    messageRow->addWidget(info);
    messageRow->addWidget(m_messageText, 1);
    messageRow->addWidget(hide);
    column->addWidget(m_messageBar);
    UIScale::trackLayout(m_messageBar, messageRow, -1, QMarginsF(16, 8, 16, 8));
}

// Connects each source to the narrowest refresh that covers it. Called once, before the first
// refreshAll(); a second call would double the connections and the work done per signal.
void D6000View::watchSources()
{
    for (auto signal : {&D6000Manager::receiversChanged, &D6000Manager::lockedIdsChanged,
                        &D6000Manager::meterFallbackIdsChanged, &D6000Manager::channelOrderChanged,
                        &D6000Manager::limitsChanged})
        connect(&m_manager, signal, this, [this] {
            refreshHeader();
            refreshBars();
            refreshStrips();
        });
    using Signal = void (D6000Manager::*)();
    for (Signal signal : std::initializer_list<Signal>{
             &D6000Manager::busyChanged, &D6000Manager::browsingChanged, &D6000Manager::candidatesChanged})
        connect(&m_manager, signal, this, &D6000View::refreshHeader);
    connect(&m_manager, &D6000Manager::lastMessageChanged, this, &D6000View::refreshMessage);
    // Channels that are no longer in use must leave the selection, or the common settings and the
    // inspector would go on counting them.
    connect(&m_manager, &D6000Manager::selectedIdsChanged, this, [this] { m_model.pruneSelection(); });
    connect(&m_manager, &D6000Manager::scanStateChanged, this, [this] {
        // The window opens only when the scanned receiver changes to a new one, so closing it
        // during a scan is respected while progress is still being published. From none to A opens
        // it, A again does not; after the scan ends and none is stored, another scan of A opens it
        // once more.
        const std::optional<QString> scanning = m_manager.scans().receiverId();
        if (scanning && scanning != m_lastScanning)
            m_model.setShowScanWindow(true);
        m_lastScanning = scanning;
    });
    // Records a scan that was already running when the page was made, so its next report does not
    // open the window by itself.
    m_lastScanning = m_manager.scans().receiverId();
    connect(&DeviceGroupStore::shared(), &DeviceGroupStore::groupsChanged, this, &D6000View::refreshStrips);
    connect(&OtherSystems::shared(), &OtherSystems::accessChanged, this, [this] {
        refreshBanner();
        refreshHeader();
        refreshStrips();
    });
    connect(&UserDefaults::standard(), &UserDefaults::changed, this, [this](const QString& key) {
        if (key == u"language") {
            // The strips, their sections and the chips are made again with the new texts.
            applyTexts();
            // An empty key never matches, since refreshStrips() always puts at least the strip
            // size and header flag into it, so the grid is rebuilt. The cleared chip order differs
            // from any list of receivers that is not empty; with no receivers there are no chips
            // to renew.
            m_layoutKey.clear();
            m_chipOrder.clear();
            // All controls that write these defaults, here or in another view, take effect through
            // this one call. This is why the size buttons, the name box and the inspector toggle
            // only store a value.
            refreshAll();
        } else if (key == D6000PageModel::kStripSizeKey || key == u"set.stripSize" ||
                   key == D6000PageModel::kShowReceiverNameKey || key == D6000PageModel::kInspectorShownKey ||
                   key == D6000PageModel::kInspectorWidthKey)
            refreshAll();
    });
    connect(&m_model, &D6000PageModel::selectionChanged, this, &D6000View::refreshSelection);
    connect(&m_model, &D6000PageModel::requestsChanged, this, &D6000View::presentRequests);
}

D6000View::~D6000View()
{
    // A page destroyed while shown still owes the manager one stop() for its start(). The call is
    // queued with the manager as its context and captures only the manager, because this object no
    // longer exists when it runs.
    if (m_viewing)
        QTimer::singleShot(0, &m_manager, [manager = &m_manager] { manager->stop(); });
}

// ---- header ---------------------------------------------------------------------------------------

void D6000View::buildHeader()
{
    auto* title = new QWidget;
    auto* titleRow = new QHBoxLayout(title);
    titleRow->setContentsMargins(0, 0, 0, 0);
    auto* name = d6kPageLabel(title, 17, QFont::Bold, false);
    name->setText(QStringLiteral("Digital 6000"));
    titleRow->addWidget(name);
    titleRow->addWidget(new SystemAccessPicker(OtherSystemKind::d6000, OtherSystems::shared(), title));
    m_count = d6kPageLabel(title, 12, QFont::Normal, true);
    titleRow->addWidget(m_count);
    m_spinner = new ActivitySpinner(12, title);
    titleRow->addWidget(m_spinner);

    auto* controls = new QWidget;
    auto* controlRow = new QHBoxLayout(controls);
    controlRow->setContentsMargins(0, 0, 0, 0);
    m_common = new QPushButton(controls);
    connect(m_common, &QPushButton::clicked, this, [this] { m_model.openCommon(); });
    controlRow->addWidget(m_common);
    auto* sizes = new QWidget(controls);
    m_sizes = sizes;
    auto* sizeRow = new QHBoxLayout(sizes);
    sizeRow->setContentsMargins(0, 0, 0, 0);
    sizeRow->setSpacing(0);
    auto* group = new QButtonGroup(sizes);
    for (const StripSize s : StripSize::allCases()) {
        auto* button = new QToolButton(sizes);
        button->setCheckable(true);
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // The raw value serves as the button's id and also as its index in m_sizeButtons, as
        // applyTexts() and refreshHeader() use it. The cases must therefore come in the order of
        // their raw values, starting at 0.
        group->addButton(button, s.rawValue());
        sizeRow->addWidget(button);
        m_sizeButtons.append(button);
    }
    // idClicked comes only from a user's click, so refreshHeader() can check a button without
    // storing a size.
    connect(group, &QButtonGroup::idClicked, this, &D6000View::setStripSizeRaw);
    controlRow->addWidget(sizes);
    m_receiverName = new QCheckBox(controls);
    // toggled() is raised by changes made in code as well, unlike the clicked signals used by the
    // other controls. refreshHeader() has to block the box's signals for this reason.
    connect(m_receiverName, &QCheckBox::toggled, this,
            [](bool on) { UserDefaults::standard().set(D6000PageModel::kShowReceiverNameKey, on); });
    controlRow->addWidget(m_receiverName);
    m_receivers = new QPushButton(controls);
    SymbolButton::set(m_receivers, QStringLiteral("list.bullet.rectangle"));
    connect(m_receivers, &QPushButton::clicked, this, [this] { m_model.setShowPicker(true); });
    controlRow->addWidget(m_receivers);
    m_searchAgain = new QToolButton(controls);
    SymbolButton::set(m_searchAgain, QStringLiteral("arrow.clockwise"));
    connect(m_searchAgain, &QToolButton::clicked, this, [this] { m_manager.refresh(); });
    controlRow->addWidget(m_searchAgain);
    m_inspectorButton = new QToolButton(controls);
    m_inspectorButton->setCheckable(true);
    // clicked carries the state after the click, which is the value to store. Changes made with
    // setChecked() do not raise it, so the refresh does not write back.
    connect(m_inspectorButton, &QToolButton::clicked, this,
            [](bool on) { UserDefaults::standard().set(D6000PageModel::kInspectorShownKey, on); });
    auto* toggle = new QShortcut(QKeySequence(Qt::ALT | Qt::CTRL | Qt::Key_I), this);
    // Clicks the button instead of writing the default, so the keyboard and the mouse take the
    // same path and the button's checked state flips along.
    connect(toggle, &QShortcut::activated, this, [this] {
        if (m_inspectorButton->isEnabled())
            m_inspectorButton->click();
    });
    controlRow->addWidget(m_inspectorButton);
    UIScale::track(controls, [=, this] {
        titleRow->setSpacing(UIScale::px(controls, 12));
        controlRow->setSpacing(UIScale::px(controls, 12));
        sizes->setFixedWidth(UIScale::px(controls, 210));
    });
    m_header = new AdaptiveHeader(title, controls, this);
    UIScale::track(m_header, [header = m_header] {
        header->setContentsMargins(UIScale::px(header, 20), UIScale::px(header, 12), UIScale::px(header, 20),
                                   UIScale::px(header, 12));
    });
}

// Holds the texts of widgets that live as long as the page, so they can be set again after a
// switch of the language. Texts that depend on state, such as the counter, the common settings
// button and the inspector's tip, belong to refreshHeader(); strips and chips are made anew
// instead.
void D6000View::applyTexts()
{
    m_choose->setText(L("Vali, milliseid EM 6000 vastuvõtjaid siin kasutatakse.",
                        "Choose which EM 6000 receivers are used here."));
    m_addReceivers->setText(L("Lisa vastuvõtjaid…", "Add receivers…"));
    ShellTip::set(m_addReceivers,
                  L("Otsi võrgust EM 6000 vastuvõtjaid ja lisa need (ka IP-aadressi järgi)",
                    "Search the network for EM 6000 receivers and add them (also by IP address)"));
    ShellTip::set(m_handle, L("Lohista inspektori laiuse muutmiseks", "Drag to change the inspector width"));
    ShellTip::set(m_hideMessage, L("Peida teade", "Hide message"));
    ShellTip::set(m_common, L("Muuda valitud kanalite ühiseid seadeid korraga",
                              "Change the shared settings of the selected channels at once"));
    for (const StripSize s : StripSize::allCases())
        m_sizeButtons.at(s.rawValue())->setText(s.label());
    ShellTip::set(m_sizes, L("Kanaliribade suurus (vaikesuurus: Settings → Teised süsteemid)",
                             "Channel strip size (default: Settings → Other systems)"));
    m_receiverName->setText(L("Vastuvõtja nimi", "Receiver name"));
    ShellTip::set(m_receiverName,
                  L("Näita kanalikastis nime all vastuvõtja nime ja RX numbrit (muidu ainult tooltipis)",
                    "Show the receiver name and RX number under the channel name (otherwise only in "
                    "the tooltip)"));
    m_receivers->setText(L("Vastuvõtjad…", "Receivers…"));
    ShellTip::set(m_receivers,
                  L("Otsi võrgust EM 6000 vastuvõtjaid, lisa IP järgi ja vali, milliseid kasutatakse",
                    "Search the network for EM 6000 receivers, add by IP and choose which are used"));
}

StripSize D6000View::size() const
{
    // The page's own choice comes first and the application's strip size is the fallback. A
    // missing key is passed on as -1, which cannot be mistaken for a stored 0.
    return D6000PageModel::stripSize(UserDefaults::standard().contains(D6000PageModel::kStripSizeKey)
                                         ? UserDefaults::standard().integer(D6000PageModel::kStripSizeKey)
                                         : -1,
                                     AppSettings::shared().stripSize());
}

void D6000View::setStripSizeRaw(int raw)
{
    UserDefaults::standard().set(D6000PageModel::kStripSizeKey, qint64(raw));
}

void D6000View::refreshAll()
{
    refreshHeader();
    refreshBanner();
    refreshBars();
    refreshStrips();
    refreshMessage();
    applyInspectorWidth();
}

// Brings every state-dependent part of the header up to date from its sources and keeps nothing
// itself, so it can be called at any time after the header is built. The icons are drawn from the
// palette and scale, which is why both trackers in the constructor call it too.
void D6000View::refreshHeader()
{
    const QList<D6KReceiver>& receivers = m_manager.receivers();
    m_count->setText(D6000PageModel::onlineText(receivers, Clock::shared().now()));
    // Browsing alone turns the spinner only until the first candidate is found; a busy manager
    // turns it in any case.
    m_spinner->setVisible(m_manager.busy() || (m_manager.browsing() && m_manager.candidates().isEmpty()));
    const qsizetype selected = m_model.selection().size();
    // Common settings make sense for two channels or more; a single one has its own sheet, opened
    // by a double click.
    m_common->setVisible(selected >= 2);
    m_common->setText(L("Ühised seaded… (", "Common settings… (") + QString::number(selected) + u')');
    const StripSize s = size();
    // In an exclusive group the checked button ignores setChecked(false); it is released when
    // another one is checked. The loop therefore ends with the right button whether the new size
    // comes before or after the old one.
    for (QAbstractButton* b : m_sizeButtons)
        b->setChecked(m_sizeButtons.indexOf(b) == s.rawValue());
    {
        // Without the blocker, checking the box here would store the value again through its
        // toggled() connection.
        const QSignalBlocker block(m_receiverName);
        m_receiverName->setChecked(UserDefaults::standard().boolValue(D6000PageModel::kShowReceiverNameKey));
    }
    const OtherSystems& systems = OtherSystems::shared();
    const bool enabled = systems.isEnabled(OtherSystemKind::d6000);
    const bool search = D6000PageModel::searchAgainEnabled(enabled, systems.access(OtherSystemKind::d6000));
    m_searchAgain->setEnabled(search);
    ShellTip::set(m_searchAgain, D6000PageModel::searchAgainTip(search));
    // A key that was never stored counts as shown, so the inspector is visible on first use.
    // applyInspectorWidth() uses the same test, and the two must agree or the button would
    // contradict the panel.
    const bool shown = !UserDefaults::standard().contains(D6000PageModel::kInspectorShownKey) ||
                       UserDefaults::standard().boolValue(D6000PageModel::kInspectorShownKey);
    m_inspectorButton->setChecked(shown);
    m_inspectorButton->setEnabled(!receivers.isEmpty());
    m_inspectorButton->setIcon(SymbolGlyph::icon(QStringLiteral("sidebar.right"),
                                                 shown ? palette().color(QPalette::Highlight)
                                                       : palette().color(QPalette::ButtonText),
                                                 UIScale::px(this, 15), devicePixelRatioF()));
    ShellTip::set(m_inspectorButton,
                  shown ? L("Peida inspektor (Ctrl+Alt+I)", "Hide the inspector (Ctrl+Alt+I)")
                        : L("Näita inspektorit: valitud kanali(te) omadused (Ctrl+Alt+I)",
                            "Show the inspector: properties of the selected channel(s) (Ctrl+Alt+I)"));
}

void D6000View::refreshBanner()
{
    const OtherSystems& systems = OtherSystems::shared();
    const std::optional<D6KBanner> banner = D6000PageModel::banner(systems.isEnabled(OtherSystemKind::d6000),
                                                                   systems.access(OtherSystemKind::d6000));
    // The visibility is settled before the early return, so a banner that no longer applies goes
    // away; its old text and colour stay behind it until the next one.
    BannerGap::setShown(m_banner, banner.has_value());
    if (!banner)
        return;
    const QColor color = D6KColors::of(banner->tone, palette());
    const int px = UIScale::px(this, 14);
    m_bannerSymbol->setPixmap(
        SymbolGlyph::icon(banner->symbol, color, px, devicePixelRatioF()).pixmap(px, px));
    m_bannerText->setText(banner->text);
    QPalette palette = m_banner->palette();
    QColor fill = this->palette().color(QPalette::Window);
    const QColor tint = KitColors::withAlpha(color, 0.10);
    // Mixes nine parts of the window colour with one part of the tone, channel by channel, into an
    // opaque fill: 1.0 in the window and 0.0 in the tone give 0.9. The window colour is read from
    // the page and not from the banner, whose palette already holds the last mix; otherwise each
    // refresh would darken or tint it further.
    fill = QColor::fromRgbF(fill.redF() * 0.9 + tint.redF() * 0.1, fill.greenF() * 0.9 + tint.greenF() * 0.1,
                            fill.blueF() * 0.9 + tint.blueF() * 0.1);
    palette.setColor(QPalette::Window, fill);
    m_banner->setPalette(palette);
}

// ---- receivers bar --------------------------------------------------------------------------------

void D6000View::refreshBars()
{
    // Switches between the empty page and the main page and keeps one chip per receiver. Chips are
    // made anew when the list of ids or its order changes, and otherwise just given the new
    // values.
    const QList<D6KReceiver>& receivers = m_manager.receivers();
    m_stack->setCurrentWidget(receivers.isEmpty() ? m_stack->widget(0) : m_main);
    QStringList order;
    for (const D6KReceiver& r : receivers)
        order.append(r.id);
    if (order != m_chipOrder) {
        for (D6KReceiverChip* chip : std::as_const(m_chips)) {
            // Hidden at once because deletion waits for the event loop, and until then a visible
            // chip would still count in the row's height. Deletion is deferred because the change
            // may have come from an action of the chip itself.
            chip->hide();
            chip->deleteLater();
        }
        m_chips.clear();
        for (const D6KReceiver& r : receivers) {
            auto* chip = new D6KReceiverChip(r, m_manager.strips().lockedIds().contains(r.id), m_manager,
                                             m_chipScroll->widget());
            // The id is captured by value, since the receiver in the loop belongs to the manager's
            // list and that list changes.
            chip->onRemove = [this, id = r.id] { m_model.requestRemoval({id}); };
            m_chipRow->insertWidget(m_chipRow->count() - 1, chip);
            // Shown now, not when the layout's queued show comes: the row's
            // height is taken below, and a pending layout request may come
            // first, while a hidden chip still counts for nothing.
            chip->show();
            m_chips.insert(r.id, chip);
        }
        m_chipOrder = order;
    } else {
        // The order equals the one the chips were made for, so each receiver is sure to have a
        // chip and the lookup is used without a test.
        for (const D6KReceiver& r : receivers)
            m_chips.value(r.id)->set(r, m_manager.strips().lockedIds().contains(r.id));
    }
    // Done after both branches, as a new value can change a chip's height just as a new chip can.
    m_chipScroll->setFixedHeight(m_chipBox->sizeHint().height());
}

D6KReceiverChip* D6000View::chip(const QString& receiverId) const
{
    return m_chips.value(receiverId);
}

// ---- strips ---------------------------------------------------------------------------------------

void D6000View::refreshStrips()
{
    // Works out the page's layout as a list of strings and compares it with the one last built.
    // Only a difference there costs a rebuild; levels, names and other channel values are passed
    // to the existing strips.
    const QList<D6KStripItem> items = m_manager.strips().stripItems();
    // Two receivers' "RX 2" would read alike with the receiver names off.
    QSet<QString> titles;
    // Collects the titles met more than once: "Vox", "Gtr", "Vox" leaves just "Vox". It must be
    // ready before any strip is configured, because configureStrip() reads it, in the rebuild as
    // well as in the update.
    m_sharedTitles.clear();
    for (const D6KStripItem& item : items) {
        const QString title = item.channel.displayName();
        if (titles.contains(title))
            m_sharedTitles.insert(title);
        titles.insert(title);
    }
    const QList<D6KStripSection> sections = m_model.sections(items);
    // The key holds everything that the section frames are built from: the strip size, whether the
    // ungrouped heading shows, each section's identity, group name and colour, and the strips in
    // order. Something new drawn by rebuildGrid() from the sections has to be added here, or its
    // changes would not appear.
    QStringList key{QString::number(size().rawValue()), m_model.ungroupedHeaderShown() ? "h" : ""};
    for (const D6KStripSection& s : sections) {
        key.append(s.identity() + (s.group ? u'|' + s.group->name + u'|' + s.group->colorName : QString()));
        for (const D6KStripItem& item : s.items)
            key.append(item.id());
    }
    if (key != m_layoutKey) {
        m_layoutKey = key;
        rebuildGrid(sections);
    } else {
        // The new item goes in before configureStrip(), which reads the item back from the strip.
        for (const D6KStripItem& item : items)
            if (D6KStrip* strip = m_strips.value(item.id())) {
                strip->setItem(item);
                configureStrip(strip);
            }
    }
    // The summary depends on channel values and not only on the layout, so it is renewed after
    // either branch.
    m_summary->setItems(D6000PageModel::summary(items));
    m_summary->setOnIdentifyAll(m_model.identifyAllAction(items));
}

void D6000View::rebuildGrid(const QList<D6KStripSection>& sections)
{
    // Counts the rebuilds, which makes it possible to tell an update in place from a new grid.
    ++m_gridBuilds;
    // The band must forget the strips while they are still alive, since their ids are read from
    // them.
    for (D6KStrip* strip : std::as_const(m_strips))
        m_band->removeStrip(strip->item().id());
    while (QLayoutItem* item = m_gridColumn->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            w->hide();
            // A rebuild can start from an event of a strip or header, such as a drop that changes
            // its group, so the widgets may not be deleted on the spot. Each box takes its header
            // and strips along. The closing stretch has no widget, hence the test.
            w->deleteLater();
        }
        delete item;
    }
    // From here on the maps must not lead to the old widgets, which linger until the event loop
    // deletes them.
    m_strips.clear();
    m_sectionTitles.clear();
    m_groupHeaders.clear();
    const StripSize s = size();
    for (const D6KStripSection& section : sections) {
        auto* box = new QWidget(m_grid);
        auto* boxColumn = new QVBoxLayout(box);
        boxColumn->setContentsMargins(0, 0, 0, 0);
        UIScale::trackLayout(box, boxColumn, 6);
        std::optional<QColor> color;
        if (section.group) {
            color = DeviceGroupHeader::colorFor(section.group->colorName);
            auto* header = new QWidget(box);
            auto* headerRow = new QHBoxLayout(header);
            headerRow->setContentsMargins(0, 0, 0, 0);
            UIScale::trackLayout(header, headerRow, 6);
            auto* swatch = new QLabel(header);
            UIScale::track(swatch, [swatch, fill = *color] {
                const double ratio = swatch->devicePixelRatioF();
                // The picture is made in device pixels and then told its ratio, so the edges stay
                // sharp: 14 by 10 at a ratio of 2 is 28 by 20 pixels. The drawing below uses the
                // size without the ratio.
                QPixmap pm(QSize(UIScale::px(swatch, 14), UIScale::px(swatch, 10)) * ratio);
                pm.setDevicePixelRatio(ratio);
                pm.fill(Qt::transparent);
                QPainter p(&pm);
                p.setRenderHint(QPainter::Antialiasing);
                p.setPen(Qt::NoPen);
                p.setBrush(fill);
                p.drawRoundedRect(QRectF(QPointF(), pm.deviceIndependentSize()), UIScale::pt(swatch, 2),
                                  UIScale::pt(swatch, 2));
                p.end();
                swatch->setPixmap(pm);
            });
            auto* name = d6kPageLabel(header, 12, QFont::Bold, false);
            name->setText(section.group->name);
            auto* count = d6kPageLabel(header, 10, QFont::Normal, true);
            count->setText(QString::number(section.items.size()));
            auto* more = new QToolButton(header);
            more->setAutoRaise(true);
            more->setPopupMode(QToolButton::InstantPopup);
            more->setIcon(SymbolGlyph::icon(QStringLiteral("ellipsis.circle"), QPalette::ButtonText));
            ShellTip::set(more,
                          L("Grupi nimi ja värv (ainult selles programmis); kanali lohistamine siia lisab "
                            "selle gruppi",
                            "Group name and color (only in this app); dragging a channel here adds it to "
                            "the group"));
            auto* groupMenu = new QMenu(more);
            // The menu's actions run long after this loop, so they hold a copy of the group
            // instead of a reference into the sections.
            const DeviceGroup group = *section.group;
            groupMenu->addAction(L("Muuda nime ja värvi…", "Edit name and color…"), this,
                                 [this, group] { m_model.editGroup(group); });
            groupMenu->addAction(L("Kustuta grupp", "Delete group"), this,
                                 [this, id = group.id] { m_model.deleteGroup(id); });
            more->setMenu(groupMenu);
            headerRow->addWidget(swatch);
            headerRow->addWidget(name);
            headerRow->addWidget(count);
            headerRow->addWidget(more);
            headerRow->addStretch(1);
            // The property marks the widget as a drop target for eventFilter(), which reads the
            // group's id from it. It works only together with the accepted drops and the installed
            // filter.
            header->setProperty("d6kGroupId", group.id);
            header->setAcceptDrops(true);
            header->installEventFilter(this);
            m_groupHeaders.insert(group.id, header);
            boxColumn->addWidget(header);
            m_sectionTitles.append(name);
        } else if (m_model.ungroupedHeaderShown()) {
            auto* ungrouped = d6kPageLabel(box, 12, QFont::Bold, true);
            ungrouped->setText(L("Grupita", "Ungrouped"));
            boxColumn->addWidget(ungrouped);
            m_sectionTitles.append(ungrouped);
        } else {
            // A section without a heading still gets an entry, so that position i in
            // m_sectionTitles is section i; sectionTitles() turns it into an empty string.
            m_sectionTitles.append(nullptr);
        }
        auto* cells = new QWidget(box);
        auto* flow = new D6KStripFlow(cells, d6kColumnPt(s));
        for (const D6KStripItem& item : section.items) {
            D6KStrip* strip = makeStrip(item, color, cells);
            flow->addWidget(strip);
            m_strips.insert(item.id(), strip);
            // Each strip goes into the map, for updates and lookup by channel id, and to the band,
            // which needs it to select by dragging.
            m_band->reportStrip(strip, item.id());
        }
        boxColumn->addWidget(cells);
        m_gridColumn->addWidget(box);
    }
    m_gridColumn->addStretch(1);
}

D6KStrip* D6000View::makeStrip(const D6KStripItem& item, const std::optional<QColor>& groupColor,
                               QWidget* parent)
{
    // Made in its place, so it takes the scale of the page at once.
    auto* strip = new D6KStrip(item, size(), m_manager, parent);
    strip->setGroupColor(groupColor);
    const QString id = item.id();
    // Ends the rename only if it still belongs to this strip. When Tab has already moved it to a
    // neighbour, the end of editing here must not cancel the one just begun there.
    strip->onEndEdit = [this, id] {
        if (m_model.renamingId() == id)
            m_model.setRenamingId(std::nullopt);
    };
    // Reads the item when it is called, so the history opens with the current channel data and not
    // with those from when the strip was made. The other handlers need only the id and keep a copy
    // of it.
    strip->onHistory = [this, strip] { m_model.openHistory(strip->item()); };
    strip->onTab = [this, id] { m_model.renameStep(id, 1); };
    strip->onBackTab = [this, id] { m_model.renameStep(id, -1); };
    connect(strip, &D6KStrip::clicked, this,
            [this, id](bool ctrl, bool shift) { m_model.click(id, ctrl, shift); });
    connect(strip, &D6KStrip::doubleClicked, this, [this, id] { m_model.openSettings(id); });
    connect(strip, &D6KStrip::menuRequested, this, [this, id](const QPoint& at) { showStripMenu(id, at); });
    connect(strip, &D6KStrip::dragStarted, this, [strip, id] {
        auto* drag = new QDrag(strip);
        auto* mime = new QMimeData;
        // The plain text is what eventFilter() reads on a drop; the page's own type carries the
        // same id. exec() does not return until the drag is over, while events go on being
        // handled.
        mime->setText(id);
        mime->setData(kDragType, id.toUtf8());
        drag->setMimeData(mime);
        drag->setPixmap(strip->grab().scaledToWidth(strip->width() / 2, Qt::SmoothTransformation));
        drag->exec(Qt::MoveAction);
    });
    strip->setAcceptDrops(true);
    strip->installEventFilter(this);
    // Sets the selection, rename and block state at once, so a rebuild in the middle of a rename
    // brings the strip back in editing.
    configureStrip(strip);
    return strip;
}

QWidget* D6000View::groupHeader(const QUuid& group) const
{
    return m_groupHeaders.value(group);
}

// Applies the state that does not come with the channel's item: it belongs to the model, the
// manager or the page. Safe to repeat, as it only sets values; it runs after a new item, after a
// rebuild and after each change of selection.
void D6000View::configureStrip(D6KStrip* strip)
{
    const D6KStripItem& item = strip->item();
    strip->setSelected(m_model.selection().contains(item.id()));
    strip->setBlockReason(m_manager.writes().writeBlockReason(item.receiver.id));
    strip->setMeterNote(m_model.meterNote(item.receiver.id));
    strip->setEditing(m_model.renamingId() == item.id());
    strip->setTitleShared(m_sharedTitles.contains(item.channel.displayName()));
}

void D6000View::refreshSelection()
{
    for (D6KStrip* strip : std::as_const(m_strips))
        configureStrip(strip);
    // Both the inspector and the pane around it need the ids, since each is given its own copy of
    // the selection. The header follows because its common settings button shows the number
    // selected.
    m_inspector->setChannelIds(m_model.selection());
    static_cast<PlanningAwareInspector*>(m_pane)->setChannelIds(m_model.selection());
    refreshHeader();
}

void D6000View::showStripMenu(const QString& channelId, const QPoint& globalPos)
{
    D6KStrip* strip = m_strips.value(channelId);
    if (!strip)
        return;
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // Calls itself for entries with children, so submenus can be nested to any depth. It captures
    // itself by reference, which holds because it is used only before this method returns; the
    // actions keep what they need on their own.
    const std::function<void(QMenu*, const QList<D6KMenuEntry>&)> fill =
        [this, &fill](QMenu* into, const QList<D6KMenuEntry>& entries) {
            for (const D6KMenuEntry& entry : entries) {
                if (entry.kind == D6KMenuEntry::Kind::separator) {
                    into->addSeparator();
                } else if (!entry.children.isEmpty()) {
                    fill(into->addMenu(KitText::buttonText(entry.text)), entry.children);
                } else {
                    QAction* action = into->addAction(KitText::buttonText(entry.text), this, entry.action);
                    action->setEnabled(entry.enabled);
                }
            }
        };
    // The entries are made for this one opening from the strip's present item, and the menu
    // deletes itself when it closes. popup() returns at once, without waiting for a choice.
    fill(menu, m_model.stripMenu(strip->item()));
    menu->popup(globalPos);
}

D6KStrip* D6000View::strip(const QString& channelId) const
{
    return m_strips.value(channelId);
}

QList<D6KStrip*> D6000View::strips() const
{
    // Goes through the model's sections because the map has no order of its own. A channel the
    // model already knows but the grid has not built yet is left out.
    QList<D6KStrip*> list;
    for (const D6KStripSection& section : m_model.sections(m_manager.strips().stripItems()))
        for (const D6KStripItem& item : section.items)
            if (D6KStrip* s = m_strips.value(item.id()))
                list.append(s);
    return list;
}

QStringList D6000View::sectionTitles() const
{
    QStringList titles;
    for (QLabel* label : m_sectionTitles)
        titles.append(label ? label->text() : QString());
    return titles;
}

// ---- inspector ------------------------------------------------------------------------------------

double D6000View::inspectorWidth() const
{
    // While the handle is being dragged its width wins over the stored one, so the panel follows
    // the mouse without a write to the defaults for each move.
    return m_dragWidth.value_or(
        D6000PageModel::inspectorWidth(UserDefaults::standard().object(D6000PageModel::kInspectorWidthKey)));
}

void D6000View::applyInspectorWidth()
{
    const bool shown = !UserDefaults::standard().contains(D6000PageModel::kInspectorShownKey) ||
                       UserDefaults::standard().boolValue(D6000PageModel::kInspectorShownKey);
    m_handle->setVisible(shown);
    m_pane->setVisible(shown);
    // The width is kept in points and turned into pixels here, so a stored width keeps its
    // proportion at another scale.
    m_pane->setFixedWidth(UIScale::px(this, inspectorWidth()));
}

void D6000View::dragInspector(double translation)
{
    // The starting width is taken once per drag, and `translation` is the whole distance since the
    // press. Each move is thus worked out from the same start and rounding does not add up; adding
    // it to the last width would count the same distance again and again.
    if (!m_dragStart)
        m_dragStart = D6000PageModel::inspectorWidth(
            UserDefaults::standard().object(D6000PageModel::kInspectorWidthKey));
    m_dragWidth = D6000PageModel::dragWidth(*m_dragStart, translation);
    applyInspectorWidth();
}

void D6000View::endInspectorDrag()
{
    // A press and release without movement leaves m_dragWidth empty and stores nothing, so a mere
    // click does not turn the default width into a chosen one.
    if (m_dragWidth)
        UserDefaults::standard().set(D6000PageModel::kInspectorWidthKey, *m_dragWidth);
    m_dragWidth.reset();
    // Must be cleared as well, or the next drag would begin from the width this one began with.
    m_dragStart.reset();
    applyInspectorWidth();
}

// ---- message --------------------------------------------------------------------------------------

void D6000View::refreshMessage()
{
    const std::optional<QString>& message = m_manager.lastMessage();
    m_messageBar->setVisible(message.has_value());
    // With no message the text is emptied too, so the hidden bar does not keep the old one.
    m_messageText->setText(message.value_or(QString()));
}

// ---- requests -------------------------------------------------------------------------------------

D6KAddReceiversSheet* D6000View::openPicker() const
{
    // Null when no picker is open; the cast accepts a null pointer.
    return qobject_cast<D6KAddReceiversSheet*>(m_pickerDialog.data());
}

// Runs after every change of the model's requests, so it has to cope with requests already on
// screen: the dialog pointer beside each request keeps a second dialog from opening. Each dialog
// clears its request on finished(), however it was closed; if that were left out, the same request
// would open again at the next change.
void D6000View::presentRequests()
{
    QWidget* host = window();
    if (m_model.sheet() && m_model.sheet()->common && !m_sheetDialog) {
        auto* dialog = new D6KCommonSettingsSheet(m_model.sheet()->channelIds);
        connect(dialog, &QDialog::finished, this, [this] { m_model.clearSheet(); });
        m_sheetDialog = dialog;
        d6kPresent(dialog, host);
    } else if (m_model.sheet() && !m_sheetDialog) {
        const QSet<QString>& ids = m_model.sheet()->channelIds;
        if (ids.isEmpty()) {
            // A request without channels can show nothing, so it is dropped at once instead of
            // blocking later ones.
            m_model.clearSheet();
        } else {
            // One channel's sheet: the first of the request's channels in the page's order.
            const QList<D6KChannel> known = m_manager.channels(ids);
            // If the manager no longer knows any of the channels, the sheet takes one id from the
            // request itself; the set is known not to be empty here.
            auto* dialog = new D6KChannelSettingsSheet(known.isEmpty() ? *ids.cbegin() : known.first().id);
            connect(dialog, &QDialog::finished, this, [this] { m_model.clearSheet(); });
            m_sheetDialog = dialog;
            d6kPresent(dialog, host);
        }
    }
    if (m_model.groupEditor() && !m_groupDialog) {
        auto* dialog = new D6KGroupEditorSheet(*m_model.groupEditor());
        connect(dialog, &QDialog::finished, this, [this] { m_model.clearGroupEditor(); });
        m_groupDialog = dialog;
        d6kPresent(dialog, host);
    }
    if (m_model.history() && !m_historyDialog) {
        QDialog* dialog = d6kHistory(*m_model.history(), host);
        connect(dialog, &QDialog::finished, this, [this] { m_model.clearHistory(); });
        m_historyDialog = dialog;
        d6kPresent(dialog, host);
    }
    if (m_model.showPicker() && !m_pickerDialog) {
        auto* dialog = new D6KAddReceiversSheet(m_manager);
        connect(dialog, &QDialog::finished, this, [this] { m_model.setShowPicker(false); });
        m_pickerDialog = dialog;
        d6kPresent(dialog, host);
    }
    if (m_model.showScanWindow() && !m_scanDialog && m_tabs) {
        // This window places itself, so it does not pass through d6kPresent(). m_app is used
        // without its own test because it comes from the same context as m_tabs, and both are set
        // or null together.
        D6KScanWindow* dialog = D6KScanWindow::present(*m_tabs, *m_app, host);
        connect(dialog, &QDialog::finished, this, [this] { m_model.setShowScanWindow(false); });
        m_scanDialog = dialog;
    } else if (m_model.showScanWindow() && !m_tabs) {
        // Without the shell the window cannot be made. The request is taken back, so that the flag
        // does not stay raised with nothing on screen.
        m_model.setShowScanWindow(false);
    }
    if (m_model.removal() && !m_removalDialog && ShellSlots::shared().removalSheet) {
        // The request is built again from the ids, as the devices may have changed since it was
        // raised. When that gives none, or no dialog comes back, nothing will ever raise
        // finished(), so the removal is cleared here.
        const std::optional<OtherDeviceRemoval> request =
            OtherDeviceRemoval::build(OtherSystemKind::d6000, m_model.removal()->ids());
        m_removalDialog = request ? ShellSlots::shared().removalSheet(*request, host) : nullptr;
        if (m_removalDialog)
            connect(m_removalDialog, &QDialog::finished, this, [this] { m_model.clearRemoval(); });
        else
            m_model.clearRemoval();
    }
}

// ---- lifecycle and events -------------------------------------------------------------------------

void D6000View::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // m_viewing pairs each start() with one stop(), even when several show events arrive in a row.
    if (!m_viewing) {
        m_viewing = true;
        // Runs from the event loop once the show is finished. The manager is the context, not the
        // page: if the page were destroyed first, the start would otherwise be cancelled while the
        // destructor's stop() still ran, and the count would no longer balance.
        QTimer::singleShot(0, &m_manager, [manager = &m_manager] { manager->start(); });
    }
}

void D6000View::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // Minimising the window also sends a hide event, but the page still counts as visible then, so
    // the manager goes on running. Only a real hide, such as a switch to another page, stops it.
    if (m_viewing && !isVisible()) {
        m_viewing = false;
        QTimer::singleShot(0, &m_manager, [manager = &m_manager] { manager->stop(); });
    }
}

// Serves all the widgets this page watches: the chips' box, the grid, the inspector handle, the
// strips and the group headers. The blocks return true only for what they handle completely; the
// rest goes on to the widget.
bool D6000View::eventFilter(QObject* watched, QEvent* event)
{
    // The chips' row keeps their whole height whenever they change (a
    // planned receiver found, a longer name, another font), not only as
    // tall as they were when the row was last rebuilt.
    if (watched == m_chipBox && event->type() == QEvent::LayoutRequest)
        m_chipScroll->setFixedHeight(m_chipBox->sizeHint().height());
    if (watched == m_grid &&
        (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease)) {
        // A click on the empty grid, not the end of a band.
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // The press position is remembered and compared on release. With a drag distance of 10, a
        // press at (100, 50) and a release at (103, 52) are 5 apart and clear the selection; a
        // longer way was a band, whose result must stay.
        if (mouse->button() == Qt::LeftButton) {
            if (event->type() == QEvent::MouseButtonPress)
                m_gridPress = mouse->position().toPoint();
            else if (m_gridPress && (mouse->position().toPoint() - *m_gridPress).manhattanLength() <
                                        QApplication::startDragDistance())
                m_model.clearSelection();
            if (event->type() == QEvent::MouseButtonRelease)
                m_gridPress.reset();
        }
        // Not consumed, so the grid and the rubber band still get the press and the release.
        return false;
    }
    if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove ||
        event->type() == QEvent::Drop) {
        auto* strip = qobject_cast<D6KStrip*>(watched);
        const QVariant group = watched->property("d6kGroupId");
        if (strip || group.isValid()) {
            // Enter and move events derive from QDropEvent, so the one cast fits all three kinds.
            // Each has to be accepted: a target that does not accept the enter is never offered
            // the drop.
            auto* drop = static_cast<QDropEvent*>(event);
            const QMimeData* mime = drop->mimeData();
            if (!mime || !mime->hasText())
                return false;
            drop->acceptProposedAction();
            if (event->type() == QEvent::Drop) {
                // The text holds one channel id per line and empty lines are skipped. A strip
                // takes the first id only, as the drop is about its own place, while a header adds
                // all of them to its group.
                const QStringList texts = mime->text().split(u'\n', Qt::SkipEmptyParts);
                if (strip && !texts.isEmpty())
                    m_model.drop(texts.first(), strip->item().id());
                else if (!strip)
                    m_model.dropOnGroup(texts, group.toUuid());
            }
            return true;
        }
    }
    if (watched == m_handle) {
        switch (event->type()) {
        case QEvent::Paint: {
            QPainter p(m_handle);
            // The handle is 9 points wide to be easy to catch, but shows just a 1-pixel line in
            // its middle: at 9 pixels, at x = 4.
            const int x = m_handle->width() / 2;
            p.fillRect(QRect(x, 0, 1, m_handle->height()),
                       KitColors::withAlpha(KitColors::secondary(palette()), 0.3));
            return true;
        }
        case QEvent::MouseButtonPress:
            // Global coordinates are needed because the handle itself moves as the panel changes
            // width; a position within the handle would shift under the mouse and make the panel
            // jitter.
            m_dragOriginX = static_cast<QMouseEvent*>(event)->globalPosition().x();
            return true;
        case QEvent::MouseMove:
            if (m_dragOriginX) {
                const double moved = static_cast<QMouseEvent*>(event)->globalPosition().x() - *m_dragOriginX;
                // The first whole pixel starts the drag. After that every move counts, even one
                // back to the origin, so the panel can return to its starting width. The distance
                // is divided by the size of a point: 50 pixels at a scale of 1.25 are 40 points.
                if (m_dragStart || std::abs(moved) >= 1)
                    dragInspector(moved / UIScale::pt(this, 1));
            }
            return true;
        case QEvent::MouseButtonRelease:
            // Without an origin, later moves are ignored until the next press. endInspectorDrag()
            // then stores the width and ends the temporary state.
            m_dragOriginX.reset();
            endInspectorDrag();
            return true;
        default: break;
        }
    }
    return QWidget::eventFilter(watched, event);
}
