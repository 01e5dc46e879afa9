/*
 * Builds and refills one channel's row: a channel cell holding a main part and a status part,
 * followed by one binding cell per entry of RFConfigModel::kAntennaIds. The builders create the
 * child widgets once, and setChannel() then writes the given channel, the row state and the
 * store's present data into them. Clicks and edits travel the other way, through the callbacks in
 * m_actions, each tested before it is called, so an owner may leave some unset. Changes of scale
 * or palette run setChannel() again with the remembered values. It ends in placeStatus(), which
 * measures the finished parts and puts the status beside the main part or on a second line.
 */
#include "ui/zadezavu/rf/RFChannelRow.h"

#include "foundation/settings/AppLanguage.h"
#include "ui/kit/chrome/ActivitySpinner.h"
#include "ui/kit/chrome/BigDisclosureHeader.h"
#include "ui/kit/chrome/WarningTip.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/KitText.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/zadezavu/rf/ChannelDetails.h"
#include "ui/zadezavu/rf/FrequencyCommitField.h"
#include "ui/zadezavu/rf/RFAntennaCells.h"
#include "ui/zadezavu/rf/RFColumnPixels.h"
#include "ui/zadezavu/rf/RFGlyphs.h"
#include "ui/zadezavu/rf/RFViolationFixButton.h"
#include "zadezavu/stations/StationManager.h"
#include "zadezavu/store/StationLookups.h"
#include "zadezavu/store/StationNotices.h"
#include "zadezavu/store/StationRead.h"
#include "zadezavu/store/StationWrites.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

namespace {

QString ordinaryTip(const QString& text)
{
    return KitLook::shownTip(text);
}

/// An own text colour, or (nothing) the inherited one.
void setLabelColor(QLabel* label, const std::optional<QColor>& color)
{
    // A fresh palette has no colours of its own, so setting it as it is drops a colour given
    // earlier and lets the label inherit from its parent again.
    QPalette palette;
    if (color)
        palette.setColor(QPalette::WindowText, *color);
    label->setPalette(palette);
}

} // namespace

// Without writes there is no store either: the row is still built, but setChannel() then just
// remembers its arguments and fills nothing in. The three builders must run before the scale
// handler is registered, because that handler dereferences the widgets and layouts they create.
RFChannelRow::RFChannelRow(StationWrites* writes, StationManager* manager, RFRowActions actions,
                           QWidget* parent)
    : QWidget(parent)
    , m_store(writes ? &writes->read() : nullptr)
    , m_writes(writes)
    , m_manager(manager)
    , m_actions(std::move(actions))
{
    setObjectName(QStringLiteral("rfChannelRow"));
    auto* strip = new QHBoxLayout(this);
    strip->setContentsMargins(0, 0, 0, 0);
    strip->setSpacing(0);

    m_cell = new QWidget(this);
    m_cell->setObjectName(QStringLiteral("channelCell"));
    m_cellLines = new QVBoxLayout(m_cell);
    m_cellLines->setContentsMargins(0, 0, 0, 0);
    m_firstLine = new QHBoxLayout;
    m_secondLine = new QHBoxLayout;
    // This stretch and the one after the two lines share the spare height, so the lines stay
    // vertically centred in a cell held to a minimum height.
    m_cellLines->addStretch(1);
    m_cellLines->addLayout(m_firstLine);
    m_cellLines->addLayout(m_secondLine);
    m_cellLines->addStretch(1);
    strip->addWidget(m_cell, 0, Qt::AlignTop);

    buildMainPart();
    buildStatusPart();
    buildBindingCells(m_store.data(), strip);
    strip->addStretch(1);

    // The lambdas read m_state and m_channel at the time of the click, so they follow the latest
    // setChannel(). The row does not expand itself: it reports the wish, and the header changes
    // when a new state is passed in.
    DisclosureDoubleClickArea::attach(
        m_cell, [this] { return m_state.expanded; },
        [this](bool on) {
            if (m_actions.setExpanded)
                m_actions.setExpanded(m_channel.id, on);
        },
        [this] {
            if (m_actions.toggleAllRows)
                m_actions.toggleAllRows();
        });

    UIScale::track(this, [this] {
        m_main->layout()->setSpacing(UIScale::px(this, 4));
        m_status->layout()->setSpacing(UIScale::px(this, 8));
        m_stateBadge->layout()->setSpacing(UIScale::px(this, 4));
        m_usage->layout()->setSpacing(UIScale::px(this, 2));
        m_firstLine->setSpacing(UIScale::px(this, 8));
        m_cellLines->setSpacing(UIScale::px(this, 4));
        // This right margin of 6 and the first line's spacing of 8 are counted again in
        // placeStatus(); a change to either has to be made there too.
        m_cellLines->setContentsMargins(0, 0, UIScale::px(this, 6), 0);
        m_number->setFont(KitText::steadyDigits(UIScale::font(this, 22, QFont::Bold)));
        m_header->setFixedWidth(UIScale::px(this, RFConfigModel::kChannelHeaderWidth));
        m_cell->setMinimumHeight(UIScale::px(this, RFConfigModel::kRowMinHeight));
        m_tvCentre->setIconSize(QSize(UIScale::px(this, 16), UIScale::px(this, 16)));
        // The icon is drawn at device resolution: an icon size of 16 by 16 at a pixel ratio of 2
        // gives a 32 by 32 pixmap. Setting the same ratio on the pixmap lets the painter go on
        // working in the 16 by 16 coordinates.
        m_tvCentre->setIcon([this] {
            QPixmap pixmap(m_tvCentre->iconSize() * devicePixelRatioF());
            pixmap.setDevicePixelRatio(devicePixelRatioF());
            pixmap.fill(Qt::transparent);
            QPainter p(&pixmap);
            RFGlyph::paint(p, QStringLiteral("scope"), QRectF(QPointF(0, 0), QSizeF(m_tvCentre->iconSize())),
                           KitColors::orange());
            return QIcon(pixmap);
        }());
        // Column widths and the status placement depend on the scale, so the row is filled again.
        // The test skips this while m_channel holds no JSON object to read.
        if (m_channel.json.isObject())
            setChannel(m_channel, m_state);
    });
    // Colours taken from the palette follow a switch between light and dark.
    KitLook::followPalette(this, [this] {
        if (m_channel.json.isObject())
            setChannel(m_channel, m_state);
    });
    // Neither part is in a layout until this first placement; the builders just make them children
    // of the cell.
    placeStatus();
}

// Creates the controls with empty tips; setChannel() supplies texts, colours and visibility.
// m_main is not added to a line here, since placeStatus() owns that arrangement.
void RFChannelRow::buildMainPart()
{
    // ---- main part: header, switch, frequency, badges, licence marker
    m_main = new QWidget(m_cell);
    auto* main = new QHBoxLayout(m_main);
    main->setContentsMargins(0, 0, 0, 0);
    m_number = new QLabel(m_main);
    m_number->setObjectName(QStringLiteral("channelNumber"));
    m_number->setAlignment(Qt::AlignCenter);
    m_header = new BigDisclosureHeader(m_number, m_main);
    m_header->setObjectName(QStringLiteral("channelHeader"));
    connect(m_header, &BigDisclosureHeader::expandedChanged, this, [this](bool on) {
        if (m_actions.setExpanded)
            m_actions.setExpanded(m_channel.id, on);
    });
    m_header->setOnOptionClick([this] {
        if (m_actions.toggleAllRows)
            m_actions.toggleAllRows();
    });
    m_switch = new RFSwitch(m_main);
    // Passes on a request, not a finished change: the position shown is set from the channel's
    // state in setChannel().
    connect(m_switch, &RFSwitch::flipRequested, this, [this](bool on) {
        if (m_actions.switchState)
            m_actions.switchState(m_channel.id, on);
    });
    m_frequency = new FrequencyCommitField(m_main);
    // The request carries a copy of the whole channel as it stands at the commit, along with the
    // new frequency.
    connect(m_frequency, &FrequencyCommitField::committed, this, [this](double kHz) {
        if (m_actions.requestFrequency)
            m_actions.requestFrequency(PendingRFFrequency{m_channel, kHz});
    });
    m_overlap = new RFGlyph(QStringLiteral("exclamationmark.triangle.fill"), KitColors::red(), 16, m_main);
    m_overlapTip = WarningTip::attach(m_overlap, {});
    m_station = new RFGlyph(QStringLiteral("exclamationmark.triangle"), KitColors::orange(), 16, m_main);
    m_stationTip = WarningTip::attach(m_station, {});
    m_tvCentre = new QToolButton(m_main);
    m_tvCentre->setObjectName(QStringLiteral("tvCentreButton"));
    m_tvCentre->setAutoRaise(true);
    connect(m_tvCentre, &QToolButton::clicked, this, [this] {
        // The centre is worked out anew at the click, from the channel held then. It is turned
        // from MHz into whole kHz, rounding away floating-point remainders: 177.5 becomes 177500.
        const std::optional<double> centre = RFConfigModel::tvCentreMHz(m_channel);
        if (centre && m_actions.requestFrequency)
            m_actions.requestFrequency(PendingRFFrequency{m_channel, double(std::llround(*centre * 1000.0))});
    });
    m_licence = new RFGlyph(QStringLiteral("checkmark.circle.fill"), KitColors::green(), 18, m_main);
    // A click on the marker chooses the first available fix through the fix button. Nothing
    // happens when there is no fix, the store is gone or the station is read-only; the store is
    // tested before it is dereferenced.
    m_licenceTip = WarningTip::attach(m_licence, {}, [this] {
        if (m_firstFix && m_store && !StationNotices::readOnlyReason(*m_store) && m_fix)
            m_fix->choose(*m_firstFix);
    });
    m_fix = new RFViolationFixButton(m_writes, m_main);
    // A frequency fix takes the same route as a typed frequency, while other kinds are first
    // turned into a setting change for this channel.
    m_fix->setHandler([this](const RFViolationFix& fix) {
        if (fix.kind() == RFViolationFix::Kind::frequency) {
            if (m_actions.requestFrequency)
                m_actions.requestFrequency(PendingRFFrequency{m_channel, fix.value()});
        } else if (m_actions.requestChange) {
            m_actions.requestChange(RFConfigModel::fixSettingChange(m_channel, fix));
        }
    });
    main->addWidget(m_header);
    main->addWidget(m_switch);
    main->addWidget(m_frequency);
    main->addWidget(m_overlap);
    main->addWidget(m_station);
    main->addWidget(m_tvCentre);
    main->addWidget(m_licence);
    main->addWidget(m_fix);
}

// Like the main part, m_status is left out of the cell's lines here and is placed by
// placeStatus().
void RFChannelRow::buildStatusPart()
{
    // ---- status: state badge, usage, watch spinner
    m_status = new QWidget(m_cell);
    auto* status = new QHBoxLayout(m_status);
    status->setContentsMargins(0, 0, 0, 0);
    m_stateBadge = new QWidget(m_status);
    auto* badge = new QHBoxLayout(m_stateBadge);
    badge->setContentsMargins(0, 0, 0, 0);
    m_stateIcon = new RFGlyph(QStringLiteral("antenna"), KitLook::accent(this), 18, m_stateBadge);
    auto* lines = new QVBoxLayout;
    lines->setSpacing(0);
    m_caption = new QLabel(m_stateBadge);
    m_stateLine = new QLabel(m_stateBadge);
    m_caption->setObjectName(QStringLiteral("stateCaption"));
    m_stateLine->setObjectName(QStringLiteral("stateLine"));
    for (QLabel* label : {m_caption, m_stateLine}) {
        label->setTextFormat(Qt::PlainText);
        UIScale::followText(label, UIScale::kCaption);
        lines->addWidget(label);
    }
    badge->addWidget(m_stateIcon);
    badge->addLayout(lines);
    m_stateTip = WarningTip::attach(m_stateBadge, {});
    m_usage = new QWidget(m_status);
    auto* usage = new QHBoxLayout(m_usage);
    usage->setContentsMargins(0, 0, 0, 0);
    m_ring = new UsageRing(m_usage);
    auto* person = new RFGlyph(QStringLiteral("person.2"), QColor(), 13, m_usage);
    m_devices = new QLabel(m_usage);
    m_devices->setObjectName(QStringLiteral("connectedCount"));
    KitText::followDigits(m_devices, UIScale::kCaption);
    KitLook::followSecondary(m_devices);
    usage->addWidget(m_ring);
    usage->addWidget(person);
    usage->addWidget(m_devices);
    m_spinner = new ActivitySpinner(12, m_status);
    // Hidden from the start, so it takes no room in the width measurement until setChannel() finds
    // this channel being watched.
    m_spinner->hide();
    status->addWidget(m_stateBadge);
    status->addWidget(m_usage);
    status->addWidget(m_spinner);
}

// Cells are appended in the order of kAntennaIds, and setChannel() pairs the two lists by index.
// That order and the one cell per id must be kept, or a cell would be given another antenna's
// data.
void RFChannelRow::buildBindingCells(StationRead* store, QHBoxLayout* strip)
{
    RFBindingCell::Actions cellActions;
    cellActions.requestChannel = [this](const Antenna& antenna, const QString& binding, bool on) {
        if (m_actions.requestChannel)
            m_actions.requestChannel(antenna, binding, on);
    };
    cellActions.focusScan = [this](const QString& antennaId, double kHz) {
        if (m_actions.focusScan)
            m_actions.focusScan(antennaId, kHz);
    };
    for (const QString& id : RFConfigModel::kAntennaIds) {
        auto* cell = new RFBindingCell(store, id, cellActions, this);
        strip->addWidget(cell, 0, Qt::AlignTop);
        m_cells.append(cell);
    }
}

// Needs both the store and the manager, and gives an empty list if either is missing. The
// channel's frequency is compared in MHz, so 518000 kHz goes in as 518.
QList<RFBandConflict> RFChannelRow::stationConflicts() const
{
    if (!m_store || !m_manager)
        return {};
    const double kHz = RFConfigModel::frequencyKHz(m_channel);
    const QList<RFStationBand> others = RFPlanning::otherStationBands(*m_manager, *m_store);
    return RFConfigModel::stationConflicts(kHz / 1000.0, m_channel.bandwidthMHz(), others);
}

// The members are stored first because stationConflicts(), placeStatus() and the click handlers
// read them rather than the arguments. The scale and palette handlers pass the members themselves,
// in which case the assignments change nothing and the widgets are refilled from the store.
void RFChannelRow::setChannel(const RFChannel& channel, const RFRowState& state)
{
    m_channel = channel;
    m_state = state;
    if (!m_store)
        return;
    const StationRead& store = *m_store;
    // Holds the reason when the station is read-only. It both disables the controls below and
    // replaces the tips of the switch and the centre button.
    const std::optional<QString> locked = StationNotices::readOnlyReason(store);
    const qint64 id = channel.id;

    m_cell->setFixedWidth(rfColumnPixels(this, state.channelColumn));
    const QList<Antenna> antennas = store.antennas();
    for (qsizetype i = 0; i < m_cells.size(); ++i) {
        RFBindingCell* cell = m_cells.at(i);
        cell->setFixedWidth(rfColumnPixels(this, state.antennaColumn));
        const QString& antennaId = RFConfigModel::kAntennaIds.at(i);
        const auto found = std::find_if(antennas.begin(), antennas.end(),
                                        [&](const Antenna& a) { return a.id == antennaId; });
        // An antenna that the store does not list is passed as nothing, so its cell still receives
        // the channel and keeps its column.
        cell->setChannel(found == antennas.end() ? std::nullopt : std::optional<Antenna>(*found), channel,
                         state.antennaColumn);
    }

    // Ids count from zero while the number shown counts from one: id 0 reads "1".
    m_number->setText(QString::number(id + 1));
    m_header->setExpanded(state.expanded);
    m_header->setToolTip(ordinaryTip(RFConfigModel::channelHeaderTip(id, state.expanded)));

    m_switch->setOn(channel.rfState() == u"RfActive");
    m_switch->setEnabled(!locked);
    m_switch->setToolTip(
        ordinaryTip(locked ? RFConfigModel::lockedTip(locked) : RFConfigModel::switchTip(channel)));

    m_frequency->setBaseTip(RFConfigModel::frequencyBaseTip());
    m_frequency->setKHz(RFConfigModel::frequencyKHz(channel));
    m_frequency->setEnabled(!locked);

    // Overlaps are computed across all the store's channels and then looked up by id; a channel
    // with no entry gets an empty list, which hides the badge and clears its tip.
    const QList<RFOverlap> overlaps = RFPlanning::rfOverlaps(store.rfChannels()).value(id);
    m_overlap->setVisible(!overlaps.isEmpty());
    m_overlapTip->setText(overlaps.isEmpty() ? QString() : RFConfigModel::overlapTip(overlaps));

    const QList<RFBandConflict> conflicts = stationConflicts();
    // Overlaps up to 0.000001 MHz, which is 1 Hz, are treated as mere rounding. A conflict with
    // 0.2 MHz of overlap turns the badge red; if no conflict exceeds the limit, the badge still
    // shows, in orange.
    const bool overlapping = std::any_of(conflicts.begin(), conflicts.end(),
                                         [](const RFBandConflict& c) { return c.overlapMHz > 0.000001; });
    m_station->setSymbol(QStringLiteral("exclamationmark.triangle"),
                         overlapping ? KitColors::red() : KitColors::orange());
    m_station->setVisible(!conflicts.isEmpty());
    m_stationTip->setText(conflicts.isEmpty() ? QString() : RFConfigModel::stationConflictTip(conflicts));

    const std::optional<double> centre = RFConfigModel::tvCentreMHz(channel);
    m_tvCentre->setVisible(centre.has_value());
    m_tvCentre->setEnabled(!locked);
    if (centre) {
        // Dereferencing frequencyMHz() relies on tvCentreMHz() giving a centre just for channels
        // that have a frequency.
        m_tvCentre->setToolTip(
            ordinaryTip(locked ? RFConfigModel::lockedTip(locked)
                               : RFConfigModel::moveToCenterTip(*channel.frequencyMHz(), *centre)));
    }

    // Cleared on each fill, so a click on the licence marker cannot apply a fix left from the
    // previous channel or state.
    m_firstFix.reset();
    if (!channel.restrictionViolation()) {
        m_licence->setSymbol(QStringLiteral("checkmark.circle.fill"), KitColors::green());
        // The marker has two kinds of tip, and each branch fills one and empties the other, so
        // that an ordinary tip and a warning do not appear together.
        m_licence->setToolTip(ordinaryTip(RFConfigModel::compliantTip()));
        m_licenceTip->setText({});
        m_fix->hide();
    } else {
        const QList<RFViolation> reasons = RFConfigModel::violationReasons(store, channel);
        // Takes the first reason that offers a fix, in the order given: if the first reason has
        // none and the second and third do, the second one's is kept.
        for (const RFViolation& reason : reasons) {
            if (reason.fix) {
                m_firstFix = reason.fix;
                break;
            }
        }
        m_licence->setSymbol(QStringLiteral("exclamationmark.triangle.fill"), KitColors::red());
        m_licence->setToolTip({});
        m_licenceTip->setText(RFPlanning::violationTipText(reasons));
        m_fix->setChannel(channel);
    }

    const bool air = RFConfigModel::onAir(store, channel);
    m_stateIcon->setSymbol(air ? QStringLiteral("antenna") : QStringLiteral("antenna.slash"),
                           air ? KitLook::accent(this) : KitColors::orange());
    QString bandwidth = RFConfigModel::bandwidthLabel(channel);
    // The certification note is cut from the caption in both wordings, whichever language the
    // label came in: "8 MHz (not certified)" becomes "8 MHz".
    bandwidth.remove(QStringLiteral(" (pole sertifitseeritud)"));
    bandwidth.remove(QStringLiteral(" (not certified)"));
    m_caption->setText(bandwidth + QStringLiteral(" · ") + RFConfigModel::powerLabel(channel));
    setLabelColor(m_caption, air ? std::nullopt : std::optional<QColor>(KitLook::secondary(this)));
    m_stateLine->setText(RFConfigModel::stateText(channel, air));
    KitLook::setSignalColor(m_stateLine, air ? KitColors::green() : KitColors::orange());
    const QString stateTip = RFConfigModel::onAirTip(channel, air);
    // On air the explanation is an ordinary tip; off air it moves to the warning tip. The unused
    // one is emptied, as with the licence marker.
    m_stateBadge->setToolTip(air ? ordinaryTip(stateTip) : QString());
    m_stateTip->setText(air ? QString() : stateTip);

    const qint64 used = StationLookups::usedSlots(store, id);
    const qint64 devices = RFConfigModel::connectedCount(store, id);
    // The ring is given a fraction of 128 slots, not a number up to 100: 32 used slots give 0.25
    // and 128 give 1.0.
    m_ring->setPercent(double(used) / 128.0);
    m_devices->setText(QString::number(devices));
    m_usage->setToolTip(ordinaryTip(RFConfigModel::usageTip(used, devices)));

    m_spinner->setVisible(state.watching == id);
    m_spinner->setToolTip(ordinaryTip(RFConfigModel::watchTip(id)));
    // Must come last: the texts, badges and spinner set above change the widths that decide
    // between one line and two.
    placeStatus();
}

namespace {

/// The width the widget asks for now. Layouts of widgets not yet shown keep
/// the size hint they first computed (a child's new font or fixed size does
/// not reach them), so every layout below it is measured afresh.
int freshWidth(QWidget* widget)
{
    // The search covers nested children too, and the hint is read after every layout has been
    // invalidated, so no old inner size enters the sum. Badges that are explicitly hidden add no
    // width.
    QList<QWidget*> all = widget->findChildren<QWidget*>();
    all.prepend(widget);
    for (QWidget* w : std::as_const(all)) {
        if (QLayout* layout = w->layout())
            layout->invalidate();
    }
    return widget->sizeHint().width();
}

} // namespace

void RFChannelRow::placeStatus()
{
    // The cell's width is fixed by the page: it decides, not the size the layout last gave.
    const int available = rfColumnPixels(this, m_state.channelColumn);
    // The 8 is the gap between the two parts and the 6 is the cell's right margin. At a scale of
    // 1, parts of 400 and 200 need 614 and fit in 616; with a main part of 410 they need 624, and
    // the status moves down.
    const int needed = freshWidth(m_main) + freshWidth(m_status) + UIScale::px(this, 8 + 6);
    const bool two = needed > available;
    // The second line's indent is in pixels of the scale it was placed at: at another it is placed anew.
    const int indent = UIScale::px(this, RFConfigModel::kChannelHeaderWidth + 8);
    // Leaves the layouts alone when the arrangement already stands, which matters because every
    // resize comes through here. The indent counts just for two lines. On the first call m_main is
    // not yet in the first line, so the placement goes ahead whatever m_twoLines says.
    if (two == m_twoLines && (!two || indent == m_indent) && m_main->parentWidget() &&
        m_firstLine->indexOf(m_main) >= 0)
        return;
    m_twoLines = two;
    m_indent = indent;
    // Both widgets are taken out before the lines are emptied; what the loops then delete is the
    // leftover spacing and stretch items. The widgets themselves remain children of the cell and
    // are added again below.
    m_firstLine->removeWidget(m_main);
    m_firstLine->removeWidget(m_status);
    m_secondLine->removeWidget(m_status);
    while (QLayoutItem* item = m_secondLine->takeAt(0))
        delete item;
    while (QLayoutItem* item = m_firstLine->takeAt(0))
        delete item;
    m_firstLine->addWidget(m_main, 0, Qt::AlignVCenter);
    if (two) {
        // Starts the status past the header's width and the gap after it, under the controls that
        // follow the header.
        m_secondLine->addSpacing(indent);
        m_secondLine->addWidget(m_status, 0, Qt::AlignVCenter);
        m_secondLine->addStretch(1);
    } else {
        m_firstLine->addWidget(m_status, 0, Qt::AlignVCenter);
    }
    // Takes up the spare width, keeping the parts at the left.
    m_firstLine->addStretch(1);
}

void RFChannelRow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeStatus();
}

QString RFChannelRow::stateText() const
{
    return m_stateLine->text();
}

QColor RFChannelRow::stateColor() const
{
    return m_stateLine->palette().color(QPalette::WindowText);
}

QString RFChannelRow::captionText() const
{
    return m_caption->text();
}

// Asks isHidden() rather than isVisible(), so the answer reflects what setChannel() decided even
// while the row itself is not on screen.
bool RFChannelRow::overlapBadgeShown() const
{
    return !m_overlap->isHidden();
}

// Nothing when there is no station conflict; otherwise red for a real overlap and orange for the
// rest.
std::optional<QColor> RFChannelRow::stationBadgeColor() const
{
    if (m_station->isHidden())
        return std::nullopt;
    return m_station->color();
}

QString RFChannelRow::overlapTipText() const
{
    return m_overlapTip->text();
}

QString RFChannelRow::stationTipText() const
{
    return m_stationTip->text();
}

// Empty for a channel without a violation, whose text is set as the marker's ordinary tip instead.
QString RFChannelRow::licenceTipText() const
{
    return m_licenceTip->text();
}

// Empty while the channel is on air, for the same reason.
QString RFChannelRow::stateTipText() const
{
    return m_stateTip->text();
}

// Tells the outcome of the latest placeStatus(), without measuring again.
bool RFChannelRow::statusOnSecondLine() const
{
    return m_twoLines;
}

bool RFChannelRow::spinnerShown() const
{
    return !m_spinner->isHidden();
}
