/*
 * Provides three parts of an inspector: level meters, an editable zone tag and the controls for an
 * RF scan. Their constructors lay out the widgets for the given channels, and refresh then updates
 * them in place from D6000Manager, so a different selection needs new widgets. Refreshing may
 * happen as often as meter data arrives, which is why texts, menu entries and result rows are
 * replaced only when they differ. Edits leave by two routes: the zone goes into the draft and is
 * reported through a callback, while a scan request goes to a confirmation.
 */
#include "ui/families/d6000/D6KCoordinationSection.h"

#include "foundation/settings/AppLanguage.h"
#include "links/sennheiser/d6000/D6000Manager.h"
#include "links/sennheiser/d6000/screen/D6KSectionRules.h"
#include "platform/Clock.h"
#include "ui/families/d6000/CoordD6KScanCard.h"
#include "ui/families/d6000/D6000Inspector.h"
#include "ui/families/d6000/D6KInspectorKit.h"
#include "ui/families/d6000/D6KStripMeters.h"
#include "ui/families/d6000/D6KSyncStatus.h"
#include "ui/kit/chrome/ActivitySpinner.h"
#include "ui/kit/chrome/ElidedLabel.h"
#include "ui/kit/chrome/PeerName.h"
#include "ui/kit/controls/ConfirmPrompt.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/shell/ShellTip.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Three decimals keep the full kHz: 470200 becomes "470.200".
QString d6cMHz(qint64 kHz)
{
    return QString::asprintf("%.3f", double(kHz) / 1000.0);
}

} // namespace

// ---- meters -------------------------------------------------------------------------------------

D6KMetersSection::D6KMetersSection(const QList<D6KChannel>& channels, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("d6kMeters"));
    auto* column = new QVBoxLayout(this);
    UIScale::trackLayout(this, column, 10);
    // Caps the number of blocks; the channels beyond it are only counted in the note at the end.
    const qsizetype shown = std::min(channels.size(), kMostChannels);
    for (qsizetype i = 0; i < shown; ++i) {
        auto* block = new QWidget(this);
        auto* rows = new QVBoxLayout(block);
        rows->setContentsMargins(0, 0, 0, 0);
        UIScale::track(block, [block, rows] { rows->setSpacing(UIScale::px(block, 3)); });
        // Tests the whole selection, not the position, so either every block has a heading or none
        // has. That keeps m_headings in step with m_rf. A single channel gets no heading.
        if (channels.size() >= 2) {
            // The channel's and its receiver's own names: on one line, cut with "…".
            auto* heading = PeerName::label(block);
            d6iFont(heading, kD6ICaption, QFont::Bold);
            rows->addWidget(heading);
            m_headings.append(heading);
        }
        auto* rf = new D6KRFRow(block);
        rows->addWidget(rf);
        m_rf.append(rf);
        auto* af = new QWidget(block);
        auto* afLine = new QHBoxLayout(af);
        afLine->setContentsMargins(0, 0, 0, 0);
        UIScale::track(af, [af, afLine] { afLine->setSpacing(UIScale::px(af, 6)); });
        auto* label = d6iText(af, QStringLiteral("AF"), kD6ICaption - 1, QFont::Bold);
        d6iSecondary(label);
        UIScale::track(label, [label] { label->setFixedWidth(UIScale::px(label, 22)); });
        afLine->addWidget(label);
        auto* meter = new D6KLevelMeter(7, af);
        afLine->addWidget(meter, 1);
        rows->addWidget(af);
        m_af.append(meter);
        column->addWidget(block);
    }
    if (channels.size() > kMostChannels) {
        // Worked out once here and not in refresh: two channels over the cap give "… and 2 more".
        const QString rest = QString::number(channels.size() - kMostChannels);
        m_more = d6iNote(this, L(QStringLiteral("… ja veel ") + rest,
                                 QStringLiteral("… and ") + rest + QStringLiteral(" more")));
        column->addWidget(m_more);
    }
    refresh(channels);
}

void D6KMetersSection::refresh(const QList<D6KChannel>& channels)
{
    const D6000Manager& manager = D6000Manager::shared();
    // Rows and channels are paired by position, so the caller must pass the channels in the order
    // given to the constructor. With a shorter list the remaining rows keep their last values.
    for (qsizetype i = 0; i < m_rf.size() && i < channels.size(); ++i) {
        const D6KChannel& c = channels.at(i);
        if (i < m_headings.size()) {
            const std::optional<D6KReceiver> receiver = manager.receiver(c.receiverId);
            // A channel "Vocal" with index 2 on receiver "Rack A" reads "Vocal · Rack A RX2". If
            // the manager does not know the receiver, its id stands in for the name.
            const QString text = c.displayName() + QStringLiteral(" · ") +
                                 (receiver ? receiver->name : c.receiverId) + QStringLiteral(" RX") +
                                 QString::number(c.index);
            if (m_headings.at(i)->fullText() != text)
                m_headings.at(i)->setFullText(text);
        }
        m_rf.at(i)->setChannel(c);
        m_af.at(i)->set(c.afDbfs, c.afPeak);
    }
}

// ---- zone row -----------------------------------------------------------------------------------

D6KZoneRow::D6KZoneRow(D6KInspectorDraft& draft, std::function<void()> edited, QWidget* parent)
    : QWidget(parent)
    , m_draft(draft)
    , m_edited(std::move(edited))
{
    setObjectName(QStringLiteral("d6kZoneRow"));
    auto* line = new QVBoxLayout(this);
    line->setContentsMargins(0, 0, 0, 0);
    m_field = new QLineEdit;
    m_field->setObjectName(QStringLiteral("d6i_zone"));
    d6iFont(m_field, kD6ICallout);
    // textEdited reports typing only, so the setText in refresh does not come back as a new draft.
    connect(m_field, &QLineEdit::textEdited, this, &D6KZoneRow::type);
    m_menu = new QToolButton;
    m_menu->setObjectName(QStringLiteral("d6i_zoneMenu"));
    m_menu->setAutoRaise(true);
    m_menu->setPopupMode(QToolButton::InstantPopup);
    m_menu->setArrowType(Qt::DownArrow);
    // The button already draws a down arrow, so the style's own menu indicator is switched off to
    // avoid showing two.
    m_menu->setStyleSheet(QStringLiteral("QToolButton::menu-indicator { image: none; width: 0px; }"));
    m_menu->setMenu(new QMenu(m_menu));
    m_mark = new D6KPendingMark;
    auto* row = d6iRow(this, L("RF tsoon", "RF zone"), {m_field, m_menu, m_mark});
    ShellTip::set(row, L("Programmisisene silt sageduste koordineerimiseks (samas tsoonis kanalid peavad "
                         "omavahel sobima); seadmesse ei saadeta",
                         "App-side tag for frequency coordination (channels in the same zone must be "
                         "compatible); not sent to the device"));
    line->addWidget(row);
}

void D6KZoneRow::refresh(const QList<D6KChannel>& channels)
{
    const D6000Manager& manager = D6000Manager::shared();
    // A channel without a zone adds an empty string, so "A" and no zone count as two different
    // values. An empty channel list counts as uniform with an empty zone.
    QSet<QString> distinct;
    m_common.clear();
    for (qsizetype i = 0; i < channels.size(); ++i) {
        const QString zone = manager.coordination().rfZones().value(channels.at(i).id);
        distinct.insert(zone);
        if (i == 0)
            m_common = zone;
    }
    // m_uniform and m_common are kept for draftZone, which compares later edits with them.
    m_uniform = distinct.size() <= 1;
    if (!m_uniform)
        m_common.clear();
    // The draft has three states: unset means untouched, an empty string means the zone is to be
    // removed, and other text is a new zone. A draft "B" is therefore shown even while the
    // channels still hold "A".
    const QString shown = m_draft.zone.value_or(m_common);
    // setText moves the cursor to the end, so writing the same text again would disturb someone
    // typing in the middle of the field.
    if (m_field->text() != shown)
        m_field->setText(shown);
    m_field->setPlaceholderText(m_uniform ? L("puudub", "none") : QStringLiteral("—"));
    const QStringList known = manager.coordination().knownRFZones();
    // With no known zones the button is hidden. The menu may then still be empty, as the
    // comparison below returns early while both lists are empty.
    m_menu->setVisible(!known.isEmpty());
    m_mark->setPending(m_draft.zone.has_value());
    // Made again only for other zones: meter messages must not close an open menu.
    if (known == m_known)
        return;
    m_known = known;
    QMenu* menu = m_menu->menu();
    // Deletes the old actions the menu owns, and their connections with them.
    menu->clear();
    for (const QString& zone : known) {
        QAction* action = PeerName::addEntry(menu, zone);
        // zone is captured by value, because the list it comes from ends with this call.
        connect(action, &QAction::triggered, this, [this, zone] { choose(zone); });
    }
    menu->addSeparator();
    connect(menu->addAction(L("Eemalda tsoon", "Remove zone")), &QAction::triggered, this,
            &D6KZoneRow::removeZone);
}

void D6KZoneRow::draftZone(const QString& zone)
{
    // Returning to the shared zone drops the draft: with "A" shared, typing "AB" makes a draft and
    // deleting the "B" clears it. When the channels differ there is nothing to return to, so even
    // an empty text is kept as a draft.
    if (m_uniform && zone == m_common)
        m_draft.zone.reset();
    else
        m_draft.zone = zone;
    // Called even if the draft was cleared, so that the owner can update what it shows as pending.
    m_edited();
}

void D6KZoneRow::type(const QString& text)
{
    draftZone(text);
}

void D6KZoneRow::choose(const QString& zone)
{
    draftZone(zone);
}

void D6KZoneRow::removeZone()
{
    draftZone(QString());
}

// ---- scan block ---------------------------------------------------------------------------------

D6KScanBlock::D6KScanBlock(const QList<D6KChannel>& channels, QWidget* parent)
    : QWidget(parent)
    , m_manager(D6000Manager::shared())
{
    setObjectName(QStringLiteral("d6kScanBlock"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    UIScale::trackLayout(this, column, 7);
    // Collects the distinct receivers: two channels of one receiver give one id and still allow a
    // scan.
    QStringList ids;
    for (const D6KChannel& c : channels)
        if (!ids.contains(c.receiverId))
            ids.append(c.receiverId);
    // Preselects the first channel's number. It must be 1 or 2, because the button with that id is
    // looked up and used below.
    if (!channels.isEmpty())
        m_scanChannel = channels.first().index;
    // m_receiverId stays empty on this path, so receiver() finds nothing and refresh returns
    // before it touches the widgets that are created only further down.
    if (ids.size() != 1 || !m_manager.receiver(ids.first())) {
        m_hint = d6iNote(this, L("RF-skaneerimiseks vali ühe vastuvõtja kanal.",
                                 "Select a channel of one receiver to run an RF scan."));
        column->addWidget(m_hint);
        return;
    }
    m_receiverId = ids.first();
    column->addWidget(d6iText(this, QStringLiteral("RF scan"), kD6ICallout, QFont::Bold));

    // Scanning: the progress and Stop, and what it costs.
    m_scanning = new QWidget(this);
    auto* scanning = new QVBoxLayout(m_scanning);
    scanning->setContentsMargins(0, 0, 0, 0);
    UIScale::trackLayout(m_scanning, scanning, 4);
    auto* progressLine = new QHBoxLayout;
    UIScale::trackLayout(m_scanning, progressLine, 8);
    m_busy = new ActivitySpinner(12, m_scanning);
    progressLine->addWidget(m_busy);
    m_progress = new QProgressBar(m_scanning);
    // Counts in thousandths, so the bar moves in steps of a tenth of a percent.
    m_progress->setRange(0, 1000);
    m_progress->setTextVisible(false);
    progressLine->addWidget(m_progress, 1);
    m_percent = d6iText(m_scanning, {}, kD6ICaption);
    progressLine->addWidget(m_percent);
    progressLine->addStretch(0);
    m_stop = new QPushButton(L("Peata", "Stop"), m_scanning);
    m_stop->setObjectName(QStringLiteral("d6i_scanStop"));
    ShellTip::set(m_stop, L("Peatab skaneerimise; kogutud andmed salvestatakse ja kanali seaded taastatakse",
                            "Stops the scan; collected data is kept and the channel settings are restored"));
    connect(m_stop, &QPushButton::clicked, this, [this] { m_manager.scans().stop(); });
    progressLine->addWidget(m_stop);
    scanning->addLayout(progressLine);
    m_note = d6iText(m_scanning, {}, kD6ICaption);
    m_note->setWordWrap(true);
    d6iTint(m_note, KitColors::orange());
    scanning->addWidget(m_note);
    column->addWidget(m_scanning);

    // Idle: channel, range and Scan….
    m_controls = new QWidget(this);
    auto* controls = new QVBoxLayout(m_controls);
    controls->setContentsMargins(0, 0, 0, 0);
    UIScale::trackLayout(m_controls, controls, 7);
    auto* segments = new QWidget;
    m_channel = d6iSegments(segments, {QStringLiteral("RX1"), QStringLiteral("RX2")});
    // The ids equal the RX numbers, so idClicked can go straight into m_scanChannel and from there
    // into the "rx1" or "rx2" key.
    m_channel->setId(m_channel->buttons().at(0), 1);
    m_channel->setId(m_channel->buttons().at(1), 2);
    m_channel->button(m_scanChannel)->setChecked(true);
    UIScale::track(segments, [segments] { segments->setFixedWidth(UIScale::px(segments, 110)); });
    connect(m_channel, &QButtonGroup::idClicked, this, [this](int id) {
        m_scanChannel = id;
        // The carrier range is looked up per channel, so the placeholders and the range tip have
        // to be renewed.
        refresh();
    });
    auto* channelRow = d6iRow(m_controls, L("Kanal", "Channel"), {segments});
    ShellTip::set(channelRow, L("Skaneeriv kanal ei võta skaneerimise ajal oma saatjat vastu",
                                "The scanning channel does not receive its transmitter during the scan"));
    controls->addWidget(channelRow);
    const auto rangeField = [](const QString& name) {
        auto* field = new QLineEdit;
        field->setObjectName(name);
        d6iFont(field, kD6ICallout);
        // 80 points, narrower in a tight pane rather than pushing "MHz" out of sight.
        UIScale::track(field, [field] {
            field->setMaximumWidth(UIScale::px(field, 80));
            field->setMinimumWidth(field->fontMetrics().horizontalAdvance(QStringLiteral("000.000")) + 8);
        });
        return field;
    };
    m_from = rangeField(QStringLiteral("d6i_scanFrom"));
    m_to = rangeField(QStringLiteral("d6i_scanTo"));
    auto* unit = d6iText(nullptr, QStringLiteral("MHz"));
    d6iSecondary(unit);
    // The two ends, the dash and the unit close together: the row must fit a narrow pane.
    auto* range = new QWidget;
    auto* rangeLine = new QHBoxLayout(range);
    rangeLine->setContentsMargins(0, 0, 0, 0);
    UIScale::trackLayout(range, rangeLine, 4);
    // The casts give the list one element type; QLineEdit and QLabel pointers would not deduce to
    // a common one.
    for (QWidget* part :
         {static_cast<QWidget*>(m_from), static_cast<QWidget*>(d6iText(range, QStringLiteral("–"))),
          static_cast<QWidget*>(m_to), static_cast<QWidget*>(unit)})
        rangeLine->addWidget(part);
    m_rangeRow = d6iRow(m_controls, L("Vahemik", "Range"), {range});
    controls->addWidget(m_rangeRow);
    m_scan = new QPushButton(L("Skaneeri…", "Scan…"));
    m_scan->setObjectName(QStringLiteral("d6i_scan"));
    connect(m_scan, &QPushButton::clicked, this, &D6KScanBlock::requestScan);
    auto* scanRow = new QWidget(m_controls);
    auto* scanLine = new QHBoxLayout(scanRow);
    scanLine->setContentsMargins(0, 0, 0, 0);
    m_scan->setParent(scanRow);
    scanLine->addWidget(m_scan);
    scanLine->addStretch(1);
    controls->addWidget(scanRow);
    column->addWidget(m_controls);

    auto* results = new QWidget(this);
    m_results = new QVBoxLayout(results);
    m_results->setContentsMargins(0, 0, 0, 0);
    UIScale::trackLayout(results, m_results, 3);
    column->addWidget(results);
    refresh();
}

// Asks the manager anew on each call, so callers must handle a receiver that it no longer knows.
std::optional<D6KReceiver> D6KScanBlock::receiver() const
{
    return m_receiverId.isEmpty() ? std::nullopt : m_manager.receiver(m_receiverId);
}

void D6KScanBlock::refresh()
{
    const std::optional<D6KReceiver> r = receiver();
    if (!r)
        return;
    const QDateTime now = Clock::shared().now();
    const D6000Manager::CarrierRange range =
        m_manager.writes().carrierRange(r->id, QStringLiteral("rx") + QString::number(m_scanChannel));
    // Only a scan on this receiver swaps the controls for the progress view. During a scan on
    // another one the controls stay visible, and blockReason decides whether Scan… is enabled.
    const bool thisScanning = m_manager.scans().receiverId() == r->id;
    m_scanning->setVisible(thisScanning);
    m_controls->setVisible(!thisScanning);
    if (thisScanning) {
        const std::optional<double> p = m_manager.scans().progress();
        // While no progress is known the spinner runs in place of bar and percentage.
        m_busy->setVisible(!p);
        m_progress->setVisible(p.has_value());
        m_percent->setVisible(p.has_value());
        if (p) {
            // Clamped first so that a value outside 0 to 1 stays within the bar: 0.4567 gives 457,
            // and 1.2 gives 1000.
            m_progress->setValue(int(std::llround(std::clamp(*p, 0.0, 1.0) * 1000.0)));
            m_percent->setText(D6KScanRules::percentText(*p));
        }
        // Taken from the running scan, because m_scanChannel holds only what is selected in this
        // block.
        const QString n = QString::number(m_manager.scans().channel());
        m_note->setText(
            L(QStringLiteral("RX") + n + QStringLiteral(" skaneerib – see kanal heli ei võta."),
              QStringLiteral("RX") + n + QStringLiteral(" is scanning – this channel receives no audio.")));
    } else {
        // These are the limits requestScan falls back on, so an empty field shows the value that
        // will be used.
        m_from->setPlaceholderText(d6cMHz(range.lowKHz));
        m_to->setPlaceholderText(d6cMHz(range.highKHz));
        const QString whole = d6cMHz(range.lowKHz) + QStringLiteral("–") + d6cMHz(range.highKHz);
        ShellTip::set(
            m_rangeRow,
            L(QStringLiteral("Tühi = kogu vahemik (") + whole + QStringLiteral(" MHz), samm 25 kHz"),
              QStringLiteral("Blank = the whole range (") + whole + QStringLiteral(" MHz), step 25 kHz")));
        // Button state and tip are given the same now, so they cannot disagree over a time limit
        // that passes between the two calls.
        m_scan->setEnabled(!D6KScanRules::blockReason(m_manager, *r, now));
        ShellTip::set(m_scan, D6KScanRules::tip(m_manager, *r, now));
    }

    // Done in both states, so the list below stays current during a scan too. The results are
    // looked up by the receiver's name, not its id.
    const QList<D6KScanResult> results = D6KScanRules::results(m_manager.scans().results(), r->name);
    QStringList ids;
    for (const D6KScanResult& result : results)
        ids.append(result.id);
    // Ids and their order decide whether the rows are rebuilt; otherwise the existing widgets and
    // their tips stay.
    if (ids == m_shownResults)
        return;
    m_shownResults = ids;
    // A deleted widget leaves its layout by itself. The list has to be cleared straight after, or
    // it would keep dangling pointers for the next rebuild.
    qDeleteAll(m_resultRows);
    m_resultRows.clear();
    for (const D6KScanResult& result : results) {
        auto* row = new QWidget;
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        UIScale::trackLayout(row, line, 6);
        auto* symbol = new QLabel(row);
        d6kSetSymbol(symbol, QStringLiteral("waveform.path.ecg"), KitColors::secondary(palette()),
                     kD6ICaption);
        line->addWidget(symbol);
        line->addWidget(d6iText(row, result.receiverName, kD6ICaption));
        const QString pts = QString::number(result.points.size()) + L(" p", " pts");
        // The stored date is converted to local time and only its time of day is shown, in the
        // short form of the default locale.
        for (const QString& text :
             {QLocale().toString(result.date.toLocalTime().time(), QLocale::ShortFormat), pts}) {
            auto* label = d6iText(row, text, kD6ICaption);
            d6iSecondary(label);
            line->addWidget(label);
        }
        line->addStretch(1);
        ShellTip::set(row, D6KScanRules::resultTip(result));
        m_results->addWidget(row);
        m_resultRows.append(row);
    }
}

void D6KScanBlock::requestScan()
{
    // Looked up again because the receiver may have gone since the last refresh.
    const std::optional<D6KReceiver> r = receiver();
    if (!r)
        return;
    const D6000Manager::CarrierRange range =
        m_manager.writes().carrierRange(r->id, QStringLiteral("rx") + QString::number(m_scanChannel));
    // Fixes channel and limits at the moment of the click, so later edits to the fields do not
    // alter the request being confirmed. An empty field takes the range's own limit: with a lower
    // end of 470200 kHz, an empty "from" starts there.
    const D6KScanRequest request{QUuid::createUuid(), r->id, m_scanChannel,
                                 D6KScanRules::kHzOr(m_from->text(), range.lowKHz),
                                 D6KScanRules::kHzOr(m_to->text(), range.highKHz)};
    // The callback captures nothing and gets the block as an argument. It ignores the answer and
    // refreshes either way, so the view follows whatever state the scan is in.
    D6KScanConfirm::ask(this, request, [](D6KScanBlock& block, bool) { block.refresh(); });
}
