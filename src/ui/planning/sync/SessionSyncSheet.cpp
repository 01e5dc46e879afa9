/*
 * Lets the user tick differences between planned and live values and hands the choice to
 * SyncReview, which holds the ticks. Data enters through refresh(): it reads the differences and
 * the stations with a setup, rebuilds the rows or the station section where they no longer match,
 * and ends in updateControls(), which copies ticks and button states from the review to the
 * widgets. Clicks go the other way, changing the review first and then calling updateControls().
 * The constructor makes the lasting widgets before it registers the language callback, because
 * that callback sets their words and calls refresh().
 */
#include "ui/planning/sync/SessionSyncSheet.h"

#include "ui/kit/chrome/PeerName.h"

#include "foundation/settings/AppLanguage.h"
#include "session/HubWatch.h"
#include "session/SessionManager.h"
#include "session/SessionSync.h"
#include "ui/kit/chrome/ElidedLabel.h"
#include "ui/kit/chrome/SheetOverlay.h"
#include "ui/kit/controls/SheetButtons.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/KitText.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/planning/PlanningText.h"
#include "ui/shell/ShellSlots.h"
#include "ui/shell/ShellSymbol.h"
#include "zadezavu/stations/StationTabs.h"
#include "zadezavu/store/StationFaces.h"
#include "zadezavu/store/StationIdentity.h"
#include "zadezavu/store/StationState.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

namespace {

QFrame* syncSheetDivider(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    // A plain frame line is drawn in the foreground colour, so the Mid role gives a muted line
    // that follows the palette.
    line->setForegroundRole(QPalette::Mid);
    return line;
}

/// One line of fixed width that shortens a longer text with an ellipsis.
ElidedLabel* syncSheetCell(const QString& text, double widthPt, QFont::Weight weight, bool secondary,
                           QWidget* parent)
{
    auto* label = new ElidedLabel(text, parent);
    UIScale::followText(label, UIScale::kCallout, weight);
    if (secondary)
        KitLook::followSecondary(label);
    // Fixed, so the row keeps its columns whatever the text's length.
    label->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    // The width is given in points and turned into pixels again whenever the interface scale
    // changes, so the columns of all rows stay aligned.
    UIScale::track(label, [label, widthPt] { label->setFixedWidth(UIScale::px(label, widthPt)); });
    return label;
}

// An empty value becomes a dash, so a row with no planned or no live value still shows something
// on both sides of the arrow.
QString syncSheetValue(const QString& text)
{
    return text.isEmpty() ? QStringLiteral("–") : text;
}

} // namespace

SessionSyncSheet::SessionSyncSheet(StationTabs& tabs, QWidget* parent)
    : QDialog(parent)
    , m_tabs(tabs)
{
    setObjectName(QStringLiteral("sessionSyncSheet"));
    // Scaled before its sizes are taken, which read the interface scale.
    UIScaleController::shared().addRoot(this, true);
    setWindowModality(Qt::WindowModal);
    UIScale::track(this, [this] { setFixedSize(UIScale::px(this, 720), UIScale::px(this, 560)); });

    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    // The header and its divider must stay items 0 and 1 of this column: rebuildStations() puts a
    // new station section at index 2, right beneath them.
    m_column->addWidget(header());
    m_column->addWidget(syncSheetDivider(this));

    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("differences"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_column->addWidget(m_scroll, 1);

    // Shares its place with the scroll area: both have stretch 1, and rebuildBody() shows exactly
    // one of them, depending on whether there are differences.
    m_empty = new QWidget(this);
    m_empty->setObjectName(QStringLiteral("inSync"));
    auto* emptyColumn = new QVBoxLayout(m_empty);
    UIScale::trackLayout(this, emptyColumn, 10);
    emptyColumn->addStretch(1);
    auto* check = new ShellSymbol(QStringLiteral("checkmark.circle"), KitColors::green(), 36, m_empty);
    emptyColumn->addWidget(check, 0, Qt::AlignHCenter);
    QLabel* inSync = KitText::label(QString(), 1.0, QFont::Bold, false, m_empty);
    emptyColumn->addWidget(inSync, 0, Qt::AlignHCenter);
    QLabel* detail = KitText::label(QString(), 1.0, QFont::Normal, true, m_empty);
    KitText::followLanguage(m_empty, [inSync, detail] {
        inSync->setText(L("Kõik on sünkroonis", "Everything is in sync"));
        detail->setText(L("Võrgus olevate seadmete nimed ja sagedused vastavad sessioonile.",
                          "Names and frequencies of the devices on the network match the session."));
    });
    detail->setWordWrap(true);
    detail->setAlignment(Qt::AlignHCenter);
    emptyColumn->addWidget(detail);
    emptyColumn->addStretch(1);
    m_column->addWidget(m_empty, 1);

    m_column->addWidget(syncSheetDivider(this));
    auto* footer = new QHBoxLayout;
    UIScale::trackLayout(this, footer, 10, QMarginsF(14, 14, 14, 14));
    m_selection = new QPushButton(this);
    m_selection->setObjectName(QStringLiteral("selection"));
    // Push buttons in a QDialog are auto-default unless told otherwise, and Return would then
    // press whichever of them has the focus.
    m_selection->setAutoDefault(false);
    connect(m_selection, &QPushButton::clicked, this, [this] {
        m_review.toggleAll(m_shown);
        updateControls();
    });
    footer->addWidget(m_selection);
    // The captions are left empty here; the language callback at the end of the constructor fills
    // them in, and does so again after a switch.
    const SheetButtons foot = SheetButtons::make(
        this, {QString(), QString(), QString(), QString(), QStringLiteral("close"), QStringLiteral("send")},
        footer);
    m_close = foot.cancel;
    m_send = foot.action;
    connect(m_send, &QPushButton::clicked, this, [this] {
        // Sending takes no rows away by itself, and neither does keeping. The list changes when a
        // later refresh() reads the differences again and finds others.
        m_review.send(m_shown);
        updateControls();
    });
    m_keep = new QPushButton(this);
    m_keep->setObjectName(QStringLiteral("keep"));
    m_keep->setAutoDefault(false);
    connect(m_keep, &QPushButton::clicked, this, [this] {
        m_review.keep(m_shown);
        updateControls();
    });
    foot.addBefore(m_send, m_keep);
    m_column->addLayout(footer);

    auto* watch = new HubWatch(this);
    watch->watchFamilies(SessionSync::systems());
    watch->watchStations(m_tabs);
    // A change of the plan is passed through the watch instead of straight to refresh(), so it
    // joins the family and station changes of the same turn in one rebuild.
    connect(&SessionManager::shared(), &SessionManager::plannedChanged, watch, &HubWatch::poke);
    connect(watch, &HubWatch::changed, this, &SessionSyncSheet::refresh);
    // The sheet stays open while the page beneath is made anew in another language: its words follow.
    KitText::followLanguage(this, [this] {
        setWindowTitle(L("Sünkroniseeri sessioon ja seadmed", "Sync session and devices"));
        m_close->setText(L("Sulge", "Close"));
        m_send->setText(L("Saada seadmetesse", "Send to devices"));
        KitLook::setTip(m_send, L("Kirjutab sessiooni väärtused seadmetesse (süsteem peab olema Online)",
                                  "Writes the session values to the devices (the system must be Online)"));
        m_keep->setText(L("Võta seadmest sessiooni", "Keep device value"));
        KitLook::setTip(m_keep,
                        L("Sessioon võtab üle seadmes oleva väärtuse; seadmetes midagi ei muutu",
                          "The session takes over the value on the device; nothing changes on the devices"));
        // The rows and the stations' section are made again in the new words; the ticks stay.
        m_built = false;
        refresh();
    });
}

SessionSyncSheet::~SessionSyncSheet() = default;

// The labels start empty and get their words from a callback tied to the box, so a language switch
// rewrites the header in place while rows and stations are rebuilt.
QWidget* SessionSyncSheet::header()
{
    const PlanningText::SheetHead head = PlanningText::sheetHead(QString(), 4, this);
    QWidget* box = head.box;
    QVBoxLayout* column = head.lines;
    QLabel* intro = KitText::label(QString(), UIScale::kCallout, QFont::Normal, true, box);
    KitText::followLanguage(box, [title = head.title, intro] {
        title->setText(L("Sünkroniseeri sessioon ja seadmed", "Sync session and devices"));
        intro->setText(L("Vasakul sessiooni (planeeritud) väärtus, paremal seadmes praegu olev väärtus. Vali "
                         "read ja otsusta, kumb jääb.",
                         "Left: the session (planned) value, right: the value currently on the device. Pick "
                         "rows and decide which one stays."));
    });
    intro->setWordWrap(true);
    column->addWidget(intro);
    return box;
}

// Finds the buttons by object name inside the present section. They come in the order of
// m_stations, because rebuildStations() creates them in that order.
QList<QPushButton*> SessionSyncSheet::loadButtons() const
{
    if (!m_stationSection)
        return {};
    return m_stationSection->findChildren<QPushButton*>(QStringLiteral("loadSetup"));
}

void SessionSyncSheet::refresh()
{
    const QList<SyncDiff> diffs = SessionSync::diffs();
    QStringList access;
    // The access label belongs to the family's block and not to a row, so it is collected and
    // compared separately. A family that changes its mode while its differences stay equal still
    // gets a new header.
    for (const SyncFamilyBlock& block : SyncReview::blocks(diffs))
        access.append(block.access);
    // The review gets the new list on every refresh, before updateControls() reads the ticks back
    // from it.
    m_review.retain(diffs);
    // Without a change the rows are left alone, so frequent device publications do not disturb the
    // scroll position or the focused checkbox.
    if (!m_built || diffs != m_shown || access != m_shownAccess) {
        m_shown = diffs;
        m_shownAccess = access;
        rebuildBody();
    }
    const QList<ReadTab> stations = SyncReview::setupStations(m_tabs.connectedRealTabs());
    QStringList names;
    for (const ReadTab& tab : stations)
        names.append(StationIdentity::displayName(*tab.read));
    // Names are compared as well as tabs: a renamed station can keep the same tab, and its line
    // would otherwise go on showing the old name.
    if (!m_built || stations != m_stations || names != m_stationNames) {
        m_stations = stations;
        m_stationNames = names;
        rebuildStations();
    }
    // Set only after both parts, since each of them reads the flag. On the first run with no
    // differences the new list equals the empty m_shown, and only the false flag makes
    // rebuildBody() run and choose between the list and the empty state.
    m_built = true;
    updateControls();
}

void SessionSyncSheet::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The starting choice is made once. A sheet that is hidden and shown again keeps the user's
    // ticks, and the extra updateControls() brings the first ticks to rows that were built
    // earlier.
    if (!m_review.initialized()) {
        m_review.appear(m_shown);
        updateControls();
    }
}

void SessionSyncSheet::rebuildBody()
{
    // The checkboxes go with the old content, and updateControls() walks this map, so no pointer
    // to them may stay in it.
    m_checks.clear();
    // Rows made anew (in other words, say) stay where the user scrolled them.
    const int scrolled = m_scroll->verticalScrollBar()->value();
    // takeWidget() hands ownership back, so the old content has to be deleted here. Deferring that
    // keeps its widgets alive until the current event has been handled.
    if (QWidget* old = m_scroll->takeWidget())
        old->deleteLater();
    auto* content = new QWidget(m_scroll);
    auto* column = new QVBoxLayout(content);
    UIScale::trackLayout(this, column, 14, QMarginsF(20, 20, 20, 20));
    for (const SyncFamilyBlock& block : SyncReview::blocks(m_shown))
        column->addWidget(familyBlock(block, content));
    // The stretch keeps a short list at the top instead of spreading its blocks over the height.
    column->addStretch(1);
    m_scroll->setWidget(content);
    m_scroll->setVisible(!m_shown.isEmpty());
    m_empty->setVisible(m_shown.isEmpty());
    if (scrolled > 0) {
        // The new rows take their height once laid out, on the next turn.
        column->activate();
        // A scroll bar limits a value to its present range: with a range still ending at 100,
        // asking for 300 gives 100. That is why the same value is set once more on the next turn.
        m_scroll->verticalScrollBar()->setValue(scrolled);
        QTimer::singleShot(0, m_scroll,
                           [bar = QPointer<QScrollBar>(m_scroll->verticalScrollBar()), scrolled] {
                               if (bar)
                                   bar->setValue(scrolled);
                           });
    }
}

// Title and access text are fixed when the block is built and follow neither language nor mode. A
// change of either has to lead through rebuildBody(), which refresh() takes care of.
QWidget* SessionSyncSheet::familyBlock(const SyncFamilyBlock& block, QWidget* parent)
{
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("family.") + block.kind.rawValue());
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    UIScale::trackLayout(this, column, 6);
    auto* head = new QHBoxLayout;
    UIScale::trackLayout(this, head, 8);
    head->addWidget(new ShellSymbol(block.icon, ShellSymbol::accent, 14, box));
    head->addWidget(KitText::label(block.title, 1.0, QFont::Bold, false, box));
    QLabel* access = KitText::label(block.access, UIScale::kCaption, QFont::Normal, true, box);
    access->setObjectName(QStringLiteral("access"));
    head->addWidget(access);
    head->addStretch(1);
    column->addLayout(head);
    for (const SyncDiff& diff : block.rows)
        column->addWidget(diffRow(diff, box));
    return box;
}

// The four text cells take 190 + 70 + 140 + 140 = 540 of the sheet's 720 points. Less 40 for the
// content margins, 120 + 20 = 140 remain for the tick, the arrow, the gaps and the scroll bar, so
// a wider column needs room from another.
QWidget* SessionSyncSheet::diffRow(const SyncDiff& diff, QWidget* parent)
{
    auto* row = new QWidget(parent);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    UIScale::trackLayout(this, line, 10);
    auto* tick = new QCheckBox(row);
    const QString id = diff.id();
    tick->setObjectName(id);
    // The handler holds the id by value, because the diff it came from belongs to a list that the
    // next refresh may replace. The box starts unticked and gets its state from updateControls().
    connect(tick, &QCheckBox::toggled, this, [this, id](bool on) {
        m_review.setTicked(id, on);
        updateControls();
    });
    m_checks.insert(id, tick);
    line->addWidget(tick);
    line->addWidget(syncSheetCell(diff.deviceName + QStringLiteral(" · ") + diff.channelLabel, 190,
                                  QFont::Normal, false, row));
    line->addWidget(syncSheetCell(diff.fieldLabel(), 70, QFont::Normal, true, row));
    line->addWidget(syncSheetCell(syncSheetValue(diff.plannedText()), 140, QFont::DemiBold, false, row));
    line->addWidget(
        new ShellSymbol(QStringLiteral("arrow.left.arrow.right"), KitLook::secondaryInk, 11, row));
    line->addWidget(syncSheetCell(syncSheetValue(diff.liveText()), 140, QFont::Normal, false, row));
    line->addStretch(1);
    return row;
}

void SessionSyncSheet::rebuildStations()
{
    // The place is read before the old section leaves the column. With no section yet, or after
    // one was dropped for lack of stations, index 2 is the spot beneath the header's divider.
    const int at = m_stationSection ? m_column->indexOf(m_stationSection) : 2;
    if (m_stationSection) {
        // Taken out of the layout at once, since the widget itself lives on until the deferred
        // deletion. Clearing the pointer makes loadButtons() return nothing if no new section
        // follows.
        m_column->removeWidget(m_stationSection);
        m_stationSection->deleteLater();
        m_stationSection = nullptr;
    }
    if (m_stations.isEmpty())
        return;
    // The section and the divider beneath it come and go together.
    auto* section = new QWidget(this);
    section->setObjectName(QStringLiteral("zadezavuSection"));
    auto* outer = new QVBoxLayout(section);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto* box = new QWidget(section);
    auto* column = new QVBoxLayout(box);
    UIScale::trackLayout(this, column, 6, QMarginsF(20, 10, 20, 10));
    auto* head = new QHBoxLayout;
    UIScale::trackLayout(this, head, 8);
    head->addWidget(
        new ShellSymbol(QStringLiteral("antenna.radiowaves.left.and.right"), ShellSymbol::accent, 14, box));
    head->addWidget(KitText::label(QStringLiteral("Zadezavu"), 1.0, QFont::Bold, false, box));
    head->addStretch(1);
    column->addLayout(head);
    // Both lists are walked by one index: refresh() fills m_stationNames from m_stations in the
    // same order, so they must be replaced together.
    for (int i = 0; i < m_stations.size(); ++i) {
        auto* line = new QHBoxLayout;
        QLabel* name = KitText::label(QString(), 1.0, QFont::Normal, false, box);
        PeerName::show(name, m_stationNames.at(i));
        line->addWidget(name, 1);
        auto* load = new QPushButton(
            L("Laadi sessiooni seadistus baasjaama…", "Load the session setup to the base station…"), box);
        load->setObjectName(QStringLiteral("loadSetup"));
        load->setAutoDefault(false);
        KitLook::setTip(load,
                        L("Avab laadimise akna: valid, mida baasjaamas üle kirjutada (seadmed, audio, RF)",
                          "Opens the load window: choose what to overwrite on the base station "
                          "(devices, audio, RF)"));
        // Not held: a tab closed meanwhile loads nothing.
        const std::weak_ptr<StationRead> station = m_stations.at(i).read;
        const StationState* connection = m_stations.at(i).connection;
        connect(load, &QPushButton::clicked, this, [this, station, connection] {
            if (std::shared_ptr<StationRead> store = station.lock())
                loadSetup(ReadTab{std::move(store), connection});
        });
        line->addWidget(load);
        column->addLayout(line);
    }
    outer->addWidget(box);
    outer->addWidget(syncSheetDivider(section));
    m_column->insertWidget(at, section);
    m_stationSection = section;
}

// Every change this class makes to m_review is followed by a call of this method, directly or at
// the end of refresh(); a new action on the review needs the same.
void SessionSyncSheet::updateControls()
{
    for (auto it = m_checks.cbegin(); it != m_checks.cend(); ++it) {
        // Without the blocker setChecked() would emit toggled(), whose handler writes the tick
        // back into the review and calls this method again from inside its own loop.
        const QSignalBlocker quiet(it.value());
        it.value()->setChecked(m_review.isTicked(it.key()));
    }
    const bool any = !m_shown.isEmpty();
    m_selection->setVisible(any);
    m_selection->setText(SyncReview::selectionText(m_review.allTicked(m_shown)));
    // Showing and enabling are decided apart: with three rows and none ticked the selection button
    // is visible, while keep and send are disabled.
    const bool picked = !m_review.chosen(m_shown).isEmpty();
    m_keep->setEnabled(picked);
    m_send->setEnabled(picked);
}

void SessionSyncSheet::loadSetup(const ReadTab& tab)
{
    const ShellSlots::LoadSetupFactory& factory = ShellSlots::shared().loadSetupSheet;
    // The setup is asked for at the click, not when the button was made, so a session that no
    // longer yields one for this station simply opens nothing. Both pointers in the tab are
    // dereferenced here and must be set.
    const std::optional<SetupFile> file = SessionManager::shared().setupFile(*tab.read, *tab.connection);
    // A click also does nothing while an earlier load sheet exists or when no factory has been put
    // into the slot.
    if (!factory || !file || m_setupSheet)
        return;
    const QString title =
        L("Sessiooni seadistus: ", "Session setup: ") + StationIdentity::displayName(*tab.read);
    QDialog* sheet = factory(*file, title, ShellContext{m_tabs, tab.read}, window());
    if (!sheet)
        return;
    // The station stays while its sheet is open, even when its tab closes.
    connect(sheet, &QObject::destroyed, sheet, [keep = tab] { Q_UNUSED(keep); });
    // The guarded pointer becomes null by itself when the sheet is destroyed, which lets the next
    // click open another.
    m_setupSheet = sheet;
    // The new sheet joins the interface scale before it is presented, so that it does not first
    // appear at another size.
    UIScaleController::shared().addRoot(sheet, true);
    SheetOverlay::present(sheet, window());
}
