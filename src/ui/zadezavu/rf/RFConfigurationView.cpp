/*
 * Lays out the RF channels as a grid with one column per antenna, and turns what the user does
 * there into writes to the station. Changes in the store, the settings, the change flow or the
 * scale end in scheduleRefresh, and refresh then hands the current state down to the headers,
 * cards, rows and details. Requests come back up through callbacks: some are sent at once, others
 * wait in a pending slot until a prompt is answered and then leave through m_flow or m_writes.
 * Which rows are open is kept in the user preferences, so a toggle writes there and reaches the
 * rows through the next refresh.
 */
#include "ui/zadezavu/rf/RFConfigurationView.h"

#include "coordination/rfconfig/RFChangeFlow.h"
#include "foundation/settings/AppLanguage.h"
#include "foundation/settings/AppSettings.h"
#include "platform/UserDefaults.h"
#include "ui/kit/controls/ConfirmPrompt.h"
#include "ui/kit/glyphs/SymbolGlyph.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/zadezavu/rf/ChannelDetails.h"
#include "ui/zadezavu/rf/RFAntennaHeader.h"
#include "ui/zadezavu/rf/RFChannelRow.h"
#include "ui/zadezavu/rf/RFColumnPixels.h"
#include "ui/zadezavu/rf/RFFrequencyConfirmation.h"
#include "ui/zadezavu/rf/RFGlyphs.h"
#include "ui/zadezavu/rf/RFScanViews.h"
#include "ui/zadezavu/rf/RFUsageBars.h"
#include "zadezavu/records/ResourcePaths.h"
#include "zadezavu/shell/status/ScanningPillText.h"
#include "zadezavu/stations/StationManager.h"
#include "zadezavu/store/StationChanges.h"
#include "zadezavu/store/StationFacts.h"
#include "zadezavu/store/StationNotices.h"
#include "zadezavu/store/StationRead.h"
#include "zadezavu/store/StationWrites.h"
#include "zadezavu/store/operations/RFWrites.h"

#include <QColor>
#include <QCoreApplication>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QHoverEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

/// The orange rounded box the drop banner sits in.
class OrangeBox : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    // The corner radius is worked out at paint time, so a new scale needs no more than a repaint.
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        const double r = UIScale::pt(this, 8);
        path.addRoundedRect(QRectF(rect()), r, r);
        p.fillPath(path, KitColors::orange());
    }
};

// Sets both text roles because labels draw with WindowText and buttons with ButtonText. It changes
// a copy of the widget's palette, so the other colours stay as they were.
void paintWhite(QWidget* widget)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    palette.setColor(QPalette::ButtonText, Qt::white);
    widget->setPalette(palette);
}

} // namespace

// The writes pointer may be null. The page then has no store: it subscribes to no store changes,
// shows no channel rows and drops requests that would need the store. Code that uses m_writes
// directly checks m_store first for that reason.
RFConfigurationView::RFConfigurationView(StationWrites* writes, const StationState* connection,
                                         StationManager* manager, QWidget* parent)
    : QWidget(parent)
    , m_store(writes ? &writes->read() : nullptr)
    , m_writes(writes)
    , m_manager(manager)
    , m_flow(new RFChangeFlow(writes, this))
{
    setObjectName(QStringLiteral("rfConfigurationView"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_scroll = new QScrollArea(this);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    // A bar that came and went with the height of the content would change the viewport's width,
    // and trackWidth derives the columns from that width. Opening a row could then shift the
    // columns.
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The viewport is watched rather than the page, because its width is what remains for the
    // columns beside the scroll bar.
    m_scroll->viewport()->installEventFilter(this);
    outer->addWidget(m_scroll);

    m_content = new QWidget;
    m_content->setObjectName(QStringLiteral("rfContent"));
    auto* column = new QVBoxLayout(m_content);
    // Called once the content has its layout: QScrollArea does not show a widget whose layout is
    // added later. The scroll area owns m_content from here on.
    m_scroll->setWidget(m_content);

    // 1. title and RF usage
    auto* titleRow = new QHBoxLayout;
    auto* title = new QLabel(QStringLiteral("RF Configuration"), m_content);
    title->setObjectName(QStringLiteral("rfTitle"));
    titleRow->addWidget(title);
    titleRow->addStretch(1);
    m_usage = new RFUsageBars(m_store.data(), 170, true, m_content);
    titleRow->addWidget(m_usage, 0, Qt::AlignTop);
    column->addLayout(titleRow);

    // 2. drop banner
    buildBanner();
    column->addWidget(m_banner);

    // 3. read-only note
    m_readOnly = new QWidget(m_content);
    m_readOnly->setObjectName(QStringLiteral("rfReadOnlyNote"));
    auto* note = new QHBoxLayout(m_readOnly);
    note->setContentsMargins(0, 0, 0, 0);
    note->addWidget(new RFGlyph(QStringLiteral("lock"), QColor(), 13, m_readOnly));
    m_readOnlyText = new QLabel(m_readOnly);
    // The reason comes from the store, so it is shown literally even if it holds characters that
    // look like markup.
    m_readOnlyText->setTextFormat(Qt::PlainText);
    KitLook::followSecondary(m_readOnlyText);
    note->addWidget(m_readOnlyText, 1);
    column->addWidget(m_readOnly);

    // 4. the grid
    m_grid = new QWidget(m_content);
    m_grid->setObjectName(QStringLiteral("rfGrid"));
    // Hover events reach the grid wherever the pointer is inside it, also over
    // its cells and headers, which would keep plain mouse moves to themselves.
    m_grid->setAttribute(Qt::WA_Hover);
    // The same filter also follows the grid's Resize events, since the card backdrop lies in no
    // layout and has to be sized by hand.
    m_grid->installEventFilter(this);
    m_gridRows = new QVBoxLayout(m_grid);
    auto* header = new QHBoxLayout;
    header->setSpacing(0);
    m_channelTitle = new QLabel(QStringLiteral("RF Channel"), m_grid);
    header->addWidget(m_channelTitle, 0, Qt::AlignBottom);
    // The cards lie behind everything else of the grid.
    m_cards = new AntennaCardBackdrop(m_store.data(), m_grid);
    m_cards->lower();
    // Headers are appended in the order of kAntennaIds. refresh and antennaHeader pair the two
    // lists by index, so neither may be reordered alone.
    for (const QString& id : RFConfigModel::kAntennaIds) {
        auto* antennaHead = new AntennaHeader(writes, id, m_grid);
        header->addWidget(antennaHead, 0, Qt::AlignBottom);
        m_antennaHeaders.append(antennaHead);
    }
    header->addStretch(1);
    m_gridRows->addLayout(header);
    RFScanRow::Actions scanActions;
    // Nothing is opened here. The preferences' changed signal queues the refresh that does it.
    scanActions.setExpanded = [](bool on) { UserDefaults::standard().set(kScanExpandedKey, on); };
    scanActions.toggleAllRows = [this] { toggleAllRows(); };
    // Starting a scan interrupts the antenna's audio, so this fills the pending slot and askScan
    // sends the write after a yes.
    scanActions.requestScan = [this](const Antenna& a) { requestScan(a); };
    scanActions.stopScan = [this](const Antenna& a) {
        // Switching off is sent at once, and finishes even when the page goes.
        if (m_store)
            m_writes->rf().setAntennaScan(a, false);
    };
    scanActions.openScan = [this](const QString& id) {
        // The antenna is recorded under this key before the section changes, as openScanPage does
        // not use the id it is given.
        UserDefaults::standard().set(QString::fromLatin1(ScanningPillText::kScanAntennaKey), id);
        openScanPage(id);
    };
    m_scanRow = new RFScanRow(m_store.data(), connection, scanActions, m_grid);
    m_gridRows->addWidget(m_scanRow);
    column->addWidget(m_grid, 0, Qt::AlignLeft);

    // 5. info line
    auto* infoRow = new QHBoxLayout;
    infoRow->addWidget(new RFGlyph(QStringLiteral("info"), QColor(), 13, m_content), 0, Qt::AlignTop);
    m_info = new QLabel(m_content);
    m_info->setWordWrap(true);
    KitLook::followSecondary(m_info);
    infoRow->addWidget(m_info, 1);
    column->addLayout(infoRow);
    column->addStretch(1);

    UIScale::track(this, [this, column, titleRow, title, note, infoRow] {
        const int pad = UIScale::px(this, 20);
        column->setContentsMargins(pad, pad, pad, pad);
        column->setSpacing(UIScale::px(this, 14));
        titleRow->setSpacing(UIScale::px(this, 40));
        note->setSpacing(UIScale::px(this, 6));
        infoRow->setSpacing(UIScale::px(this, 6));
        m_gridRows->setSpacing(UIScale::px(this, 14));
        m_gridRows->setContentsMargins(0, UIScale::px(this, 8), 0, UIScale::px(this, 8));
        title->setFont(UIScale::font(this, 17, QFont::Bold));
        m_channelTitle->setFont(UIScale::font(this, 13, QFont::DemiBold));
        m_readOnlyText->setFont(UIScale::font(this, 12));
        m_info->setFont(UIScale::font(this, 12));
        // Column widths, the grid width and the indent of the details are pixels too, but they are
        // set in refresh and not in this callback, so a new scale has to queue one.
        scheduleRefresh();
    });

    if (m_store) {
        // Connected devices and used slots come from the paired devices and the links.
        StationChanges::hear(*m_store,
                             {ResourcePaths::kChannels, ResourcePaths::kAntennas, ResourcePaths::kPaired,
                              ResourcePaths::kLinks, ResourcePaths::kRestrictions},
                             this, [this] { scheduleRefresh(); });
        // The read-only reason feeds the note above the grid, the banner's Restore button and the
        // channel details, so a lock that comes or goes refreshes the page.
        StationChanges::hear(*m_store, StationFact::ReadOnlyReason, this, [this] { scheduleRefresh(); });
        StationChanges::hear(*m_store, StationFact::State, this, [this] { scheduleRefresh(); });
    }
    connect(&AppSettings::shared(), &AppSettings::changed, this, &RFConfigurationView::scheduleRefresh);
    // This signal carries the key that changed. Filtering by it keeps unrelated preferences, such
    // as the scan antenna stored above, from refreshing the page.
    connect(&UserDefaults::standard(), &UserDefaults::changed, this, [this](const QString& key) {
        if (key == kExpandedKey || key == kScanExpandedKey)
            scheduleRefresh();
    });
    connect(m_flow, &RFChangeFlow::changed, this, &RFConfigurationView::scheduleRefresh);
    // Fills the page before it is first shown. It still uses the initial m_availableWidth, because
    // trackWidth does nothing until showEvent.
    refresh();
}

RFConfigurationView::~RFConfigurationView() = default;

// ---- state ------------------------------------------------------------------------------------------

double RFConfigurationView::channelColumn() const
{
    // In points, like antennaColumn. Pixels are made from it as late as possible, with
    // rfColumnPixels or UIScale::px.
    return RFConfigModel::channelColumn(m_availableWidth);
}

double RFConfigurationView::antennaColumn() const
{
    return RFConfigModel::antennaColumn(m_availableWidth);
}

// Parsed from the preferences on each call, with no copy kept in the page, so the two cannot drift
// apart.
QSet<qint64> RFConfigurationView::expanded() const
{
    return RFConfigModel::parseExpanded(UserDefaults::standard().string(kExpandedKey).value_or(QString()));
}

// Changes the stored set and touches no widget. Ids of channels that are not in the store at the
// moment stay in it, so such a channel is open again if it returns, unless toggleAllRows has
// rewritten the set meanwhile.
void RFConfigurationView::setExpanded(qint64 id, bool on)
{
    QSet<qint64> ids = expanded();
    if (on)
        ids.insert(id);
    else
        ids.remove(id);
    UserDefaults::standard().set(kExpandedKey, RFConfigModel::formatExpanded(ids));
}

bool RFConfigurationView::scanExpanded() const
{
    return UserDefaults::standard().boolValue(kScanExpandedKey);
}

// Closes everything only if all channel rows and the scan row are open; otherwise it opens
// everything. With channels 1, 2 and 3 of which 1 and 3 are open, allOpen is false, so 1, 2 and 3
// are stored and the scan row opens; the next call finds all open and closes them. With no
// channels the scan row alone decides.
void RFConfigurationView::toggleAllRows()
{
    QSet<qint64> all;
    if (m_store) {
        for (const RFChannel& channel : m_store->rfChannels())
            all.insert(channel.id);
    }
    const QSet<qint64> open = expanded();
    const bool allOpen =
        scanExpanded() && std::all_of(all.begin(), all.end(), [&](qint64 id) { return open.contains(id); });
    // Both keys are watched by the page, but scheduleRefresh folds the two changes into one
    // refresh.
    UserDefaults::standard().set(kExpandedKey, allOpen ? QString() : RFConfigModel::formatExpanded(all));
    UserDefaults::standard().set(kScanExpandedKey, !allOpen);
}

// Gives a copy, or nullopt if there is no store or the store does not list the antenna. refresh
// passes that nullopt on, so the column keeps its header even then.
std::optional<Antenna> RFConfigurationView::antenna(const QString& id) const
{
    if (!m_store)
        return std::nullopt;
    for (const Antenna& a : m_store->antennas()) {
        if (a.id == id)
            return a;
    }
    return std::nullopt;
}

// Takes the channel's frequency in MHz and gives bandwidths in kHz. The result also depends on the
// 10 MHz setting, which is one reason the page listens to AppSettings.
QList<qint64> RFConfigurationView::allowedBandwidths(const RFChannel& channel) const
{
    const std::optional<JSONValue> restrictions =
        m_store ? m_store->resource(ResourcePaths::kRestrictions) : std::nullopt;
    return RFPlanning::allowedBandwidthsKHz(restrictions, channel.frequencyMHz(),
                                            AppSettings::shared().allow10MHz());
}

QString RFConfigurationView::lockedTip() const
{
    return RFConfigModel::lockedTip(m_store ? StationNotices::readOnlyReason(*m_store) : std::nullopt);
}

RFChannelRow* RFConfigurationView::row(qint64 id) const
{
    return m_rows.value(id).row;
}

ChannelDetails* RFConfigurationView::details(qint64 id) const
{
    return m_rows.value(id).details;
}

// ---- questions --------------------------------------------------------------------------------------

void RFConfigurationView::queueQuestions()
{
    // Waits for the next turn of the event loop, so a prompt does not open inside the handler of
    // the control that asked for it. Several requests in one turn share a single pass. With this
    // as the timer's context, nothing runs once the page is destroyed.
    if (!m_questionsQueued) {
        m_questionsQueued = true;
        QTimer::singleShot(0, this, [this] {
            m_questionsQueued = false;
            showPendingQuestions();
        });
    }
}

void RFConfigurationView::requestRFChange(const RFSettingChange& change)
{
    // There is one slot per kind of question, so a second RF change made before the prompt opens
    // replaces the first.
    m_pendingRFChange = change;
    queueQuestions();
}

void RFConfigurationView::requestFrequency(const PendingRFFrequency& pending)
{
    m_pendingFrequency = pending;
    queueQuestions();
}

void RFConfigurationView::requestScan(const Antenna& antenna)
{
    m_pendingScan = antenna;
    queueQuestions();
}

void RFConfigurationView::requestChannel(const Antenna& antenna, const QString& binding, bool on)
{
    if (!m_store)
        return;
    // A prompt is needed only if the switch takes the antenna away from a channel. The id of that
    // channel travels in the request so the prompt can name the consequence; with nothing to lose,
    // the write below goes out at once.
    if (const std::optional<qint64> lost =
            RFAntennaModel::channelLosingAntenna(*m_store, antenna, binding, on)) {
        m_pendingAntennaChange = RFAntennaChangeRequest{antenna, binding, on, *lost};
        queueQuestions();
        return;
    }
    m_writes->rf().setAntennaChannel(antenna, binding, on);
}

void RFConfigurationView::openScanPage(const QString&)
{
    // The manager is held weakly and may be gone or never have been given; the request then does
    // nothing.
    if (m_manager)
        m_manager->app().setSection(AppSection::scan);
}

void RFConfigurationView::showPendingQuestions()
{
    // One question at a time: the next opens once the open one is answered.
    // Nothing of the page is touched once a question is asked: its answer
    // may come at once and the page may be gone by then.
    if (m_asking)
        return;
    // The ask functions dereference m_store without a check of their own, so they may be reached
    // only past this point. Requests that can no longer be carried out are discarded.
    if (!m_store) {
        m_pendingScan.reset();
        m_pendingAntennaChange.reset();
        m_pendingFrequency.reset();
        m_pendingRFChange.reset();
        return;
    }
    // Opens a single prompt, in a fixed order of kinds rather than of arrival. If a frequency and
    // a scan are both waiting, the scan is asked first; its answer empties that slot and calls
    // this method again, which then finds the frequency.
    if (m_pendingScan)
        askScan();
    else if (m_pendingAntennaChange)
        askAntennaChange();
    else if (m_pendingFrequency)
        askFrequency();
    else if (m_pendingRFChange)
        askRFChange();
}

void RFConfigurationView::askFrequency()
{
    // Copied, because the answer empties the slot before the change is applied.
    const PendingRFFrequency pending = *m_pendingFrequency;
    // Set before the prompt opens, since the answer may come from within the call and has to find
    // the flag already set in order to clear it.
    m_asking = true;
    RFFrequencyConfirmation::ask(this, *m_store, m_manager.data(), pending,
                                 [pending](RFConfigurationView& view, std::optional<double> send) {
                                     // The flag and the slot are cleared before
                                     // showPendingQuestions. With the flag still set that call
                                     // would return at once and the waiting questions would stay
                                     // unasked; with the slot still full the same question would
                                     // open again. The other three answers keep this order too.
                                     view.m_asking = false;
                                     view.m_pendingFrequency.reset();
                                     // An empty value means no change. Otherwise the frequency
                                     // handed back by the confirmation is applied, not the one in
                                     // the pending request.
                                     if (send)
                                         view.m_flow->applyFrequency(pending.channel.id, *send);
                                     view.showPendingQuestions();
                                 });
}

void RFConfigurationView::askRFChange()
{
    const RFSettingChange change = *m_pendingRFChange;
    // Counted once and captured, so the prompt names the devices connected when the question was
    // asked. askScan and askAntennaChange instead work out their text whenever their builder runs.
    const qint64 connected = RFConfigModel::connectedCount(*m_store, change.channelId);
    m_asking = true;
    ConfirmPrompt::open(
        this,
        [change, connected](const RFConfigurationView&) {
            ConfirmPrompt prompt;
            prompt.title = RFConfigModel::rfChangeTitle(change);
            prompt.message = RFConfigModel::rfChangeMessage(change, connected);
            prompt.cancelText = L("Tühista", "Cancel");
            prompt.confirmText = L("Muuda", "Change");
            // Return must not change the channel: Cancel is the default.
            prompt.destructive = true;
            return prompt;
        },
        [change](RFConfigurationView& view, bool confirmed) {
            view.m_asking = false;
            view.m_pendingRFChange.reset();
            if (confirmed)
                view.m_flow->applyRFChange(change);
            view.showPendingQuestions();
        });
}

void RFConfigurationView::askScan()
{
    const Antenna antenna = *m_pendingScan;
    // A fallback: the builder below prefers a fresh warning from the store and uses this one if
    // the store has gone by then.
    const QString warning = StationFacts::scanWarning(*m_store, antenna);
    m_asking = true;
    ConfirmPrompt::open(
        this,
        [antenna, warning](const RFConfigurationView& view) {
            ConfirmPrompt prompt;
            prompt.title = RFAntennaModel::scanTitle(antenna);
            prompt.message = view.m_store ? StationFacts::scanWarning(*view.m_store, antenna) : warning;
            prompt.cancelText = L("Tühista", "Cancel");
            prompt.confirmText = RFAntennaModel::scanButton(); // Return starts it
            return prompt;
        },
        [antenna](RFConfigurationView& view, bool confirmed) {
            view.m_asking = false;
            view.m_pendingScan.reset();
            // The store may disappear while the prompt is open, so a yes is not enough to write.
            if (confirmed && view.m_store)
                view.m_writes->rf().setAntennaScan(antenna, true);
            view.showPendingQuestions();
        });
}

void RFConfigurationView::askAntennaChange()
{
    // Holds the antenna, the binding, the wanted state and the channel that requestChannel found
    // would lose the antenna. After a yes, the first three are sent exactly as requested.
    const RFAntennaChangeRequest request = *m_pendingAntennaChange;
    const QString message = RFAntennaModel::changeMessage(*m_store, request);
    m_asking = true;
    ConfirmPrompt::open(
        this,
        [request, message](const RFConfigurationView& view) {
            ConfirmPrompt prompt;
            prompt.title = RFAntennaModel::changeTitle(request);
            prompt.message = view.m_store ? RFAntennaModel::changeMessage(*view.m_store, request) : message;
            prompt.cancelText = L("Tühista", "Cancel");
            prompt.confirmText = RFAntennaModel::changeButton(request); // Return confirms, Escape cancels
            return prompt;
        },
        [request](RFConfigurationView& view, bool confirmed) {
            view.m_asking = false;
            view.m_pendingAntennaChange.reset();
            if (confirmed && view.m_store)
                view.m_writes->rf().setAntennaChannel(request.antenna, request.binding, request.on);
            view.showPendingQuestions();
        });
}

// ---- drop banner -----------------------------------------------------------------------------------

void RFConfigurationView::buildBanner()
{
    // Built once and hidden at the end. updateBanner shows and fills it whenever the flow holds a
    // drop notice.
    m_banner = new OrangeBox(m_content);
    m_banner->setObjectName(QStringLiteral("rfDropBanner"));
    paintWhite(m_banner);
    auto* row = new QHBoxLayout(m_banner);
    row->addWidget(new RFGlyph(QStringLiteral("exclamationmark.triangle.fill"), Qt::white, 20, m_banner));
    auto* texts = new QVBoxLayout;
    auto* headline = new QLabel(m_banner);
    // updateBanner looks the headline up by this name, as no member points to it. If the two names
    // differ, the headline stays blank.
    headline->setObjectName(QStringLiteral("dropHeadline"));
    m_bannerDetail = new QLabel(m_banner);
    m_bannerDetail->setObjectName(QStringLiteral("dropDetail"));
    m_bannerDetail->setTextFormat(Qt::PlainText);
    // White on the orange in either appearance: set on the labels
    // themselves, as the labels' own palette outranks the banner's.
    paintWhite(headline);
    paintWhite(m_bannerDetail);
    // Long texts wrap, so the banner never pushes its buttons out of sight.
    headline->setWordWrap(true);
    m_bannerDetail->setWordWrap(true);
    texts->addWidget(headline);
    texts->addWidget(m_bannerDetail);
    row->addLayout(texts, 1);
    m_restore = new QPushButton(m_banner);
    m_restore->setObjectName(QStringLiteral("restorePrevious"));
    // The banner's buttons act on the flow and not on the banner itself. The flow's changed signal
    // then leads through refresh to updateBanner.
    connect(m_restore, &QPushButton::clicked, m_flow, &RFChangeFlow::restorePrevious);
    row->addWidget(m_restore);
    m_closeBanner = new QToolButton(m_banner);
    m_closeBanner->setObjectName(QStringLiteral("closeDropBanner"));
    m_closeBanner->setAutoRaise(true);
    m_closeBanner->setText(QStringLiteral("✕"));
    paintWhite(m_closeBanner);
    connect(m_closeBanner, &QToolButton::clicked, m_flow, &RFChangeFlow::clearDropBanner);
    row->addWidget(m_closeBanner);
    UIScale::track(m_banner, [this, row, texts, headline] {
        const int pad = UIScale::px(m_banner, 10);
        row->setContentsMargins(pad, pad, pad, pad);
        row->setSpacing(pad);
        texts->setSpacing(UIScale::px(m_banner, 2));
        headline->setFont(UIScale::font(m_banner, 13, QFont::DemiBold));
        m_bannerDetail->setFont(UIScale::font(m_banner, 12));
        paintRestoreIcon();
    });
    // The icon is a picture drawn in one fixed colour, so it has to be drawn again when the
    // button's palette changes, for instance between light and dark.
    KitLook::followPalette(m_restore, [this] { paintRestoreIcon(); });
    m_banner->hide();
}

void RFConfigurationView::paintRestoreIcon()
{
    // In the colour of the button's own text: the button keeps the style's
    // face, on which a white symbol would vanish in the light appearance.
    const int icon = UIScale::px(m_banner, 14);
    m_restore->setIconSize(QSize(icon, icon));
    m_restore->setIcon(SymbolGlyph::icon(QStringLiteral("arrow.uturn.backward"),
                                         m_restore->palette().color(QPalette::ButtonText), icon,
                                         m_banner->devicePixelRatioF()));
}

void RFConfigurationView::updateBanner()
{
    // A reference into the flow, not a copy. An empty optional hides the banner, and its old texts
    // may stay since nobody sees them.
    const std::optional<RFDropBanner>& banner = m_flow->dropBanner();
    m_banner->setVisible(banner.has_value());
    if (!banner)
        return;
    const std::optional<QString> locked = m_store ? StationNotices::readOnlyReason(*m_store) : std::nullopt;
    if (auto* headline = m_banner->findChild<QLabel*>(QStringLiteral("dropHeadline")))
        headline->setText(RFConfigModel::dropHeadline());
    m_bannerDetail->setText(RFConfigModel::dropDetail(*banner));
    m_restore->setText(RFConfigModel::restoreTitle(banner->change));
    // A locked station disables Restore and the tip gives the reason. Closing the banner remains
    // possible, as that only clears the notice.
    m_restore->setEnabled(!locked);
    const QString tip = locked ? RFConfigModel::lockedTip(locked) : RFConfigModel::restoreTip(banner->change);
    m_restore->setToolTip(KitLook::shownTip(tip));
    m_closeBanner->setToolTip(KitLook::shownTip(RFConfigModel::hideNoticeTip()));
}

// ---- refresh ----------------------------------------------------------------------------------------

void RFConfigurationView::scheduleRefresh()
{
    // Folds a burst of changes into one pass: if channels, antennas and links all change in the
    // same turn of the event loop, the first call starts the timer and the other two return here.
    if (m_refreshQueued)
        return;
    m_refreshQueued = true;
    QTimer::singleShot(0, this, [this] {
        // Cleared before the refresh, so that a change signalled while it runs queues another one
        // instead of being lost.
        m_refreshQueued = false;
        refresh();
    });
}

void RFConfigurationView::refreshNow()
{
    // Runs at once and leaves a queued refresh in place; that one still follows, which is harmless
    // as refresh only sets the current state again.
    refresh();
}

void RFConfigurationView::refresh()
{
    const std::optional<QString> locked = m_store ? StationNotices::readOnlyReason(*m_store) : std::nullopt;
    m_readOnly->setVisible(locked.has_value());
    if (locked)
        m_readOnlyText->setText(L("Ainult vaatamiseks: ", "View only: ") + *locked);
    m_info->setText(
        L("Üks antenn teenindab korraga ühte RF Channelit – teise kanali lüliti tõstab antenni sinna "
          "ümber. Sageduse muutmine ja antenni skaneerimisele lülitamine katkestavad selle antenni "
          "heli. Topeltklõps spektri eelvaatel või klõps IF-real avab Frequency Scan vaate.",
          "An antenna serves one RF Channel at a time – the switch of another channel moves the antenna "
          "there. Changing the frequency or switching an antenna to scanning interrupts that antenna's "
          "audio. Double-click a spectrum preview or click an IF row to open the Frequency Scan view."));
    updateBanner();

    // Both widths are in points and each is rounded down to pixels separately. Columns of 677.6
    // and 264.9 pixels give a grid of 677 + 4 * 264 = 1733 pixels, where rounding down the sum
    // would give 1737 and leave the edges of grid and columns apart.
    const double channel = channelColumn();
    const double antennaWidth = antennaColumn();
    // As wide as its columns in their whole pixels: a grid rounded apart
    // from them can come out a pixel or two narrower, which the header row
    // then takes from the channel title, shifting the headers off the cards.
    const int gridWidth = rfColumnPixels(this, channel) + 4 * rfColumnPixels(this, antennaWidth);
    m_channelTitle->setFixedWidth(rfColumnPixels(this, channel));
    for (qsizetype i = 0; i < m_antennaHeaders.size(); ++i) {
        AntennaHeader* header = m_antennaHeaders.at(i);
        header->setColumnWidth(antennaWidth);
        header->setAntenna(antenna(RFConfigModel::kAntennaIds.at(i)));
    }
    m_cards->setGeometryPoints(channel, antennaWidth);
    m_cards->update();
    // Without a store the empty list removes the channel rows, while the scan row stays.
    syncRows(m_store ? m_store->rfChannels() : QList<RFChannel>{});
    // The grid narrows only after its columns did: a grid resized first
    // lays its rows out at once with the old column widths.
    m_grid->setFixedWidth(gridWidth);
    // The 19 is the info icon's 13 plus the row's spacing of 6, so icon, gap and wrapped text
    // together are as wide as the grid.
    m_info->setFixedWidth(gridWidth - UIScale::px(this, 19));
    // Nested layouts keep the minimum they measured for the old fixed
    // widths until someone invalidates them; the page would then stay as
    // wide as it was laid out for (wider than the window after a
    // narrowing), so they measure again now.
    for (QLayout* layout : m_content->findChildren<QLayout*>())
        layout->invalidate();
    // The scroll area sizes its content again on a layout request of its own.
    QCoreApplication::postEvent(m_scroll, new QEvent(QEvent::LayoutRequest));
}

// Works in two steps. Widgets are created, removed and reordered only if the list of ids changed;
// the contents are set on every call. Existing rows are thus reused, and a value being typed into
// one is not lost merely because the store changed.
void RFConfigurationView::syncRows(const QList<RFChannel>& channels)
{
    QList<qint64> ids;
    for (const RFChannel& c : channels)
        ids.append(c.id);
    // The order counts as well: going from 1, 2, 3 to 1, 3, 2 creates and deletes nothing but
    // places the rows anew.
    if (ids != m_order) {
        for (auto it = m_rows.begin(); it != m_rows.end();) {
            if (!ids.contains(it.key())) {
                // Deleted later rather than at once, in case a handler of one of these widgets is
                // still running further up the call stack.
                it->row->deleteLater();
                it->details->deleteLater();
                it->divider->deleteLater();
                // erase already gives the next entry, so the iterator is advanced only in the
                // other branch.
                it = m_rows.erase(it);
            } else {
                ++it;
            }
        }
        for (const qint64 id : ids) {
            if (m_rows.contains(id))
                continue;
            RFRowActions actions;
            actions.setExpanded = [this](qint64 rowId, bool on) { setExpanded(rowId, on); };
            actions.toggleAllRows = [this] { toggleAllRows(); };
            actions.requestFrequency = [this](const PendingRFFrequency& p) { requestFrequency(p); };
            actions.requestChange = [this](const RFSettingChange& c) { requestRFChange(c); };
            actions.requestChannel = [this](const Antenna& a, const QString& binding, bool on) {
                requestChannel(a, binding, on);
            };
            actions.focusScan = [this](const QString& antennaId, double kHz) {
                // The antenna and frequency are requested before the section changes, so the
                // request already stands when the scan page comes up.
                ScanFocus::request(antennaId, kHz);
                openScanPage(antennaId);
            };
            actions.switchState = [this](qint64 rowId, bool active) {
                // Goes to the flow without a prompt, unlike the changes that pass through
                // requestRFChange.
                m_flow->writeMember(
                    rowId, QStringLiteral("rfState"),
                    JSONValue(active ? QStringLiteral("RfActive") : QStringLiteral("RfMuted")));
            };
            RowParts parts;
            // The row, its details and its divider are children of m_grid. They go with the page,
            // or earlier through deleteLater above when their channel vanishes.
            parts.row = new RFChannelRow(m_writes, m_manager, actions, m_grid);
            parts.details = new ChannelDetails(m_grid);
            // Changes made in the details take the same way through a prompt as those made in the
            // row.
            connect(parts.details, &ChannelDetails::requested, this, &RFConfigurationView::requestRFChange);
            parts.divider = new QFrame(m_grid);
            parts.divider->setFrameShape(QFrame::HLine);
            parts.divider->setFrameShadow(QFrame::Plain);
            // A palette rather than a style sheet: the divider then takes
            // the page's font like its neighbours.
            QPalette faint = parts.divider->palette();
            faint.setColor(QPalette::WindowText, QColor(128, 128, 128, 60));
            parts.divider->setPalette(faint);
            m_rows.insert(id, parts);
        }
        // The rows in channel order, then the scan row.
        for (const qint64 id : ids) {
            // addWidget appends, so the widgets are all taken out before they are put back in
            // order. Removing one from the layout neither hides nor deletes it, and does nothing
            // for a row just created. The header line was added first and is left alone.
            const RowParts& parts = m_rows.value(id);
            for (QWidget* w : {static_cast<QWidget*>(parts.row), static_cast<QWidget*>(parts.details),
                               static_cast<QWidget*>(parts.divider)})
                m_gridRows->removeWidget(w);
        }
        m_gridRows->removeWidget(m_scanRow);
        for (const qint64 id : ids) {
            const RowParts& parts = m_rows.value(id);
            m_gridRows->addWidget(parts.row);
            m_gridRows->addWidget(parts.details, 0, Qt::AlignLeft);
            m_gridRows->addWidget(parts.divider);
        }
        m_gridRows->addWidget(m_scanRow);
        m_order = ids;
    }

    const QSet<qint64> open = expanded();
    const std::optional<QString> locked = m_store ? StationNotices::readOnlyReason(*m_store) : std::nullopt;
    const std::optional<JSONValue> restrictions =
        m_store ? m_store->resource(ResourcePaths::kRestrictions) : std::nullopt;
    // One state serves all rows: the watched channel and the widths are the same for each, and the
    // loop changes only the expanded flag.
    RFRowState state;
    state.watching = m_flow->watching();
    state.channelColumn = channelColumn();
    state.antennaColumn = antennaColumn();
    for (const RFChannel& c : channels) {
        const RowParts& parts = m_rows.value(c.id);
        state.expanded = open.contains(c.id);
        parts.row->setChannel(c, state);
        // Closed details are hidden and keep their old contents. Opening them changes the
        // preferences, and the refresh that follows fills them before they are seen.
        parts.details->setVisible(state.expanded);
        if (state.expanded) {
            // Tells whether the restrictions give a limit at this frequency at all, which the list
            // of allowed bandwidths alone does not say.
            const bool licenceKnown =
                RFPlanning::bandwidthLimitKHz(restrictions, c.frequencyMHz()).has_value();
            parts.details->setChannel(c, allowedBandwidths(c), licenceKnown, locked);
            // The indent is a margin inside the fixed width set below, so a deeper indent narrows
            // the contents rather than pushing them beyond the channel column.
            parts.details->setContentsMargins(
                UIScale::px(this, RFConfigModel::detailIndent(m_availableWidth)), 0, 0, 0);
            parts.details->setFixedWidth(UIScale::px(this, state.channelColumn - 6));
        }
    }
    m_scanRow->setState(scanExpanded(), state.channelColumn, state.antennaColumn);
}

// ---- width and hover --------------------------------------------------------------------------------

void RFConfigurationView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Before the first show the viewport has no meaningful width yet, so trackWidth ignores
    // resizes until this flag is set.
    m_appeared = true;
    trackWidth();
}

void RFConfigurationView::trackWidth()
{
    if (!m_appeared)
        return;
    // Turns the viewport's pixels into points: 1200 pixels at a factor of 1.25 are 960 points. A
    // factor that is not positive counts as 1, which avoids a division by zero.
    const double factor = UIScale::factorFor(this);
    const double visible = m_scroll->viewport()->width() / (factor > 0 ? factor : 1.0);
    const double width = RFConfigModel::availableWidth(visible);
    // refresh lays the content out again and may cause another resize that leads back here. An
    // unchanged width ends that round.
    if (width != m_availableWidth) {
        m_availableWidth = width;
        // At once: the first paint after showing or resizing must already
        // use the new columns.
        refresh();
    }
}

void RFConfigurationView::setHoveredAntenna(std::optional<QString> id)
{
    // Hover moves arrive for every small step of the pointer; the cards hear of it only when the
    // column changes.
    if (id != m_hoveredAntenna) {
        m_hoveredAntenna = std::move(id);
        m_cards->setHovered(m_hoveredAntenna);
    }
}

// Gives null for an id that is not in kAntennaIds, so callers have to check.
AntennaHeader* RFConfigurationView::antennaHeader(const QString& id) const
{
    const qsizetype i = RFConfigModel::kAntennaIds.indexOf(id);
    return i >= 0 ? m_antennaHeaders.at(i) : nullptr;
}

bool RFConfigurationView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_scroll->viewport() && event->type() == QEvent::Resize)
        trackWidth();
    if (watched == m_grid) {
        if (event->type() == QEvent::Resize)
            m_cards->setGeometry(m_grid->rect());
        if (event->type() == QEvent::HoverMove || event->type() == QEvent::HoverEnter) {
            const double factor = UIScale::factorFor(this);
            // The position is relative to the grid, whose left edge is also that of the channel
            // column. It is converted to points to match the column model: 1000 pixels at a factor
            // of 1.25 are 800 points, which with columns of 616 and 240 lies in the first antenna
            // column, from 616 to 856.
            const double x = static_cast<QHoverEvent*>(event)->position().x() / (factor > 0 ? factor : 1.0);
            setHoveredAntenna(RFConfigModel::antennaColumnId(x, m_availableWidth));
        } else if (event->type() == QEvent::HoverLeave || event->type() == QEvent::Leave) {
            setHoveredAntenna(std::nullopt);
        }
    }
    // The filter only observes: it consumes none of these events, so the viewport and the grid
    // still handle them as usual.
    return QWidget::eventFilter(watched, event);
}
