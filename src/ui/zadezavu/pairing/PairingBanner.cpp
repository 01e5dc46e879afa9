/*
 * Draws the bar for pairing mobile devices with a station: a mode switch with countdown, a card
 * per waiting device, notes offering remembered settings, and a help popover. Store changes, timer
 * ticks and scale or language changes lead to PairingBanner::refresh(), which reads the store
 * again and redraws from it. Clicks start coroutines that write through StationWrites; what they
 * change on the station comes back as a store change. The banner or the notes can be destroyed
 * while such a write is pending, so code that uses members after a wait first checks a QPointer to
 * itself.
 */
#include "ui/zadezavu/pairing/PairingBanner.h"

#include "devices/DeviceMemory.h"
#include "foundation/settings/AppLanguage.h"
#include "ui/kit/chrome/ActivitySpinner.h"
#include "ui/kit/chrome/PopoverOpener.h"
#include "ui/kit/chrome/PopoverPlacement.h"
#include "ui/kit/glyphs/SymbolGlyph.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/KitText.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/zadezavu/devicekit/DeviceKindGlyph.h"
#include "ui/zadezavu/devicekit/DeviceTexts.h"
#include "ui/zadezavu/pairing/PairingView.h"
#include "zadezavu/memory/DeviceRestore.h"
#include "zadezavu/memory/DeviceRoutes.h"
#include "zadezavu/records/ResourcePaths.h"
#include "zadezavu/shell/pairing/DeviceMemoryTexts.h"
#include "zadezavu/shell/pairing/PairingRules.h"
#include "zadezavu/shell/pairing/PairingTimers.h"
#include "zadezavu/store/PairingPeriod.h"
#include "zadezavu/store/StationChanges.h"
#include "zadezavu/store/StationFaces.h"
#include "zadezavu/store/StationFacts.h"
#include "zadezavu/store/StationIdentity.h"
#include "zadezavu/store/StationLookups.h"
#include "zadezavu/store/StationNotices.h"
#include "zadezavu/store/StationWrites.h"
#include "zadezavu/store/pollers/PairablePoller.h"

#include <QCheckBox>
#include <QColor>
#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScrollArea>
#include <QUuid>
#include <QVBoxLayout>

namespace {

// Plain text keeps Qt from reading markup into device types, serials or PINs shown through this
// label. The font is registered under the key "font", so a caller that wants another face
// registers its own function under the same key after this call, as makeCard() does for the PIN
// digits.
QLabel* bannerText(const QString& text, QWidget* parent, double sizePt = 10,
                   QFont::Weight weight = QFont::Normal, bool secondary = false)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    // The banner is built before it sits in its scaled root: the font follows.
    UIScale::track(label, "font",
                   [label, sizePt, weight] { label->setFont(UIScale::font(label, sizePt, weight)); });
    if (secondary)
        KitLook::followSecondary(label);
    return label;
}

/// A waiting device's card: a rounded plate outlined in orange.
class PairingCard : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Read at paint time, so a new interface scale needs a repaint and no stored radius.
        const double r = 8 * UIScale::factorFor(this);
        p.setPen(QPen(KitColors::withAlpha(KitColors::orange(), 0.5), 1));
        p.setBrush(palette().color(QPalette::Base));
        // A pen 1 wide is drawn half to each side of its path. Moving the path in by 0.5 keeps the
        // outline inside the widget: a card 200 wide gets its path from 0.5 to 199.5 and its line
        // covers 0 to 200. Without this the outer half of the straight edges would be clipped.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), r, r);
    }
};

} // namespace

// ---- PairingHelpButton -----------------------------------------------------------

PairingHelpButton::PairingHelpButton(QWidget* parent)
    : QToolButton(parent)
{
    setObjectName(QStringLiteral("pairingHelp"));
    setAutoRaise(true);
    // The icon is rendered for one pixel size, so a change of scale has to render it again;
    // changing the icon size alone would stretch or shrink the old picture.
    UIScale::track(this, [this] {
        const int side = UIScale::px(this, 14);
        setIcon(SymbolGlyph::icon(QStringLiteral("info.circle"), KitLook::accent(this), side,
                                  devicePixelRatioF()));
        setIconSize(QSize(side, side));
    });
    KitLook::setTip(this, L("Näitab samm-sammult, kuidas uut seadet siduda",
                            "Shows step by step how to pair a new device"));
    connect(this, &QToolButton::clicked, this, &PairingHelpButton::togglePopover);
    PopoverOpener::mark(this, [this] { togglePopover(); });
}

// The list is put together on each call and not cached, so a popover opened after a language
// change gets its texts anew. togglePopover() numbers the steps by their position, so the order
// here is the order shown.
QStringList PairingHelpButton::steps()
{
    return {L("Lülita sidumisrežiim sisse.", "Turn pairing mode on."),
            L("Pane mobiilseade sidumisrežiimi – SEK puhul lülita seade välja ja uuesti sisse.",
              "Put the mobile device in pairing mode – for a SEK, switch it off and on again."),
            L("Seade ilmub ribale. Võrdle ekraanil olevat PIN-koodi seadme omaga.",
              "The device appears in the bar. Compare the PIN shown here with the device."),
            L("Vajuta „Seo“. Seade ühendub uuesti ja ilmub nimekirja.",
              "Press “Pair”. The device reconnects and appears in the list."),
            L("Vajuta „Valmis“ (sidumisrežiim lülitub välja).", "Press “Done” (pairing mode turns off).")};
}

// The button works as a switch: an open popover is closed, otherwise a new one is built from
// steps(). The popup deletes itself on closing, so nothing in it survives to the next opening and
// no update code is needed for its texts.
void PairingHelpButton::togglePopover()
{
    if (m_popover) {
        m_popover->close();
        return;
    }
    auto* popover = new QFrame(this, Qt::Popup);
    popover->setAttribute(Qt::WA_DeleteOnClose);
    popover->setFrameShape(QFrame::StyledPanel);
    UIScale::track(popover, "font", [this, popover] { popover->setFont(font()); });
    auto* column = new QVBoxLayout(popover);
    UIScale::trackLayout(this, column, 6, QMarginsF(14, 14, 14, 14));
    column->addWidget(
        bannerText(L("Kuidas uut seadet siduda", "How to pair a new device"), popover, 13, QFont::DemiBold));
    const QStringList texts = steps();
    for (int i = 0; i < texts.size(); ++i) {
        auto* line = new QHBoxLayout;
        UIScale::trackLayout(this, line, 6);
        QLabel* number = bannerText(QString::number(i + 1) + u'.', popover, 10, QFont::Bold);
        number->setObjectName(QStringLiteral("stepNumber"));
        // Top alignment keeps the number beside the first line of a step that wraps; centred, it
        // would slide down to the middle of a two-line text.
        line->addWidget(number, 0, Qt::AlignTop);
        QLabel* text = bannerText(texts[i], popover);
        text->setWordWrap(true);
        line->addWidget(text, 1);
        column->addLayout(line);
    }
    // The step texts wrap, so their height depends on the width they get. Fixing the width before
    // the popover is shown lets the layout work out the height from it.
    UIScale::track(popover, [popover] { popover->setFixedWidth(UIScale::px(popover, 340)); });
    m_popover = popover;
    PopoverPlacement::show(popover, this, false);
}

// ---- DeviceRestoreNotes ----------------------------------------------------------

namespace {

/// A note's row on a faint accent background with rounded corners.
class RestoreNoteRow : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QColor fill = KitLook::accent(this);
        fill.setAlphaF(0.08);
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        const double radius = UIScale::px(this, 6);
        p.drawRoundedRect(QRectF(rect()), radius, radius);
    }
};

QPushButton* restoreNoteButton(const QString& text, const QString& name, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    // In a dialog, Qt makes an auto-default button answer the Enter key once it has focus.
    // Switched off, a note's button writes to the device only when it is pressed itself.
    button->setAutoDefault(false);
    UIScale::track(button, "font", [button] { button->setFont(UIScale::font(button, 12, QFont::Normal)); });
    return button;
}

} // namespace

// With null writes there is no store: the widget still listens to the shared memory, but rebuild()
// then finds no notes and keeps it hidden.
DeviceRestoreNotes::DeviceRestoreNotes(StationWrites* writes, QWidget* parent)
    : QWidget(parent)
    , m_store(writes ? &writes->read() : nullptr)
    , m_writes(writes)
{
    setObjectName(QStringLiteral("deviceRestoreNotes"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    UIScale::trackLayout(this, column, 6);
    connect(&DeviceMemory::shared(), &DeviceMemory::notesChanged, this, &DeviceRestoreNotes::rebuild);
    connect(&DeviceMemory::shared(), &DeviceMemory::entriesChanged, this, &DeviceRestoreNotes::rebuild);
    if (m_store) {
        // The route plans follow the ports and links in use.
        StationChanges::hear(
            *m_store,
            {ResourcePaths::kPaired, ResourcePaths::kOutputs, ResourcePaths::kInputs, ResourcePaths::kLinks},
            {StationFact::ReadOnlyReason}, this, [this] { rebuild(); });
    }
    rebuild();
}

// Drops all rows and makes them again from the notes of this station, which is simple because a
// row holds no state of its own: the busy mark lives in m_busy and the rest in the note and the
// store. Calls may come at any time, also from within a row's own click.
void DeviceRestoreNotes::rebuild()
{
    // Later: the clicked button of a row may be what asked for this.
    for (QWidget* row : std::as_const(m_rows)) {
        // The old row lives on until the event loop runs again, so it has to leave the layout and
        // the screen now; otherwise old and new rows would show together for a moment.
        layout()->removeWidget(row);
        row->hide();
        row->deleteLater();
    }
    m_rows.clear();
    const QList<DeviceRestoreNote> notes =
        m_store ? DeviceMemory::shared().notes(StationIdentity::id(*m_store)) : QList<DeviceRestoreNote>();
    for (const DeviceRestoreNote& note : notes) {
        QWidget* row = makeRow(note);
        m_rows.insert(note.id, row);
        layout()->addWidget(row);
    }
    // Hidden when there is nothing to tell, so the banner's column leaves no gap for it.
    setVisible(!notes.isEmpty());
}

// Needs a store, which it uses without a check. rebuild() keeps to this: without a store its list
// of notes is empty and this is not reached. The row is a picture of the moment, so a change in
// lock, busy mark or route plan shows only after the next rebuild().
QWidget* DeviceRestoreNotes::makeRow(const DeviceRestoreNote& note)
{
    const std::optional<QString> locked = StationNotices::readOnlyReason(*m_store);
    const bool busy = m_busy.contains(note.id);
    const DeviceRoutePlan plan = DeviceRoutes::routePlan(note.remembered, note.mtUid, *m_store);
    // Connections are offered when the note remembers at least one microphone output or an IEM
    // input, they have not been restored yet, and the station lists the device now. A note with no
    // outputs and no input gets no button, whatever the plan says.
    const bool offerRoutes = (!note.remembered.micOutputs.isEmpty() || note.remembered.iemInputId) &&
                             !note.routesRestored && StationLookups::device(*m_store, note.mtUid);
    auto* row = new RestoreNoteRow(this);
    auto* column = new QVBoxLayout(row);
    UIScale::trackLayout(this, column, 3, QMarginsF(8, 8, 8, 8));
    auto* line = new QHBoxLayout;
    UIScale::trackLayout(this, line, 8);
    auto* icon = new QLabel(row);
    SymbolGlyph::show(icon,
                      note.reverted ? QStringLiteral("arrow.uturn.backward.circle")
                                    : QStringLiteral("clock.arrow.circlepath"),
                      KitLook::accent(this), UIScale::px(this, 15));
    line->addWidget(icon);
    auto* headline = new QLabel(DeviceMemoryTexts::headline(note), row);
    headline->setObjectName(QStringLiteral("headline"));
    headline->setTextFormat(Qt::PlainText);
    UIScale::track(headline, "font",
                   [headline] { headline->setFont(UIScale::font(headline, 12, QFont::Normal)); });
    KitLook::setTip(headline, DeviceMemoryTexts::headlineTip(note));
    line->addWidget(headline);
    if (busy)
        line->addWidget(new ActivitySpinner(12, row));
    line->addStretch(1);
    const QUuid id = note.id;
    // Holds the lock reason by reference, so it may be called only while makeRow() runs; a click
    // handler must not capture it.
    const auto lockedOr = [&locked](const QString& tip) {
        return locked ? DeviceMemoryTexts::lockedTip(*locked) : tip;
    };
    // The applied flag keeps this button and Undo apart: a row has one of them or neither. A note
    // that carries a message gets no restore button even though nothing was applied.
    if (!note.applied && !note.message) {
        QPushButton* restore = restoreNoteButton(L("Taasta nimi ja seaded", "Restore name and settings"),
                                                 QStringLiteral("restore"), row);
        restore->setEnabled(!locked && !busy);
        KitLook::setTip(restore, lockedOr(L("Kirjutab seadmele meelde jäetud nime ja seaded",
                                            "Writes the remembered name and settings to the device")));
        // The handler keeps the note's id and not the note, since the list that the note comes
        // from is gone by the time of the click. The action copies the pointer to the writes, so
        // it does not need this widget while it runs.
        connect(restore, &QPushButton::clicked, this, [this, id] {
            run(id, [writes = m_writes, id]() -> QCoro::Task<> {
                if (writes)
                    co_await DeviceRestore::restoreNow(id, *writes);
            });
        });
        line->addWidget(restore);
    }
    // Undo needs something to take back: saved values or a group that was added. A note that was
    // applied with no saved values and no added group shows no button, and neither does one
    // already reverted.
    if (note.applied && !note.reverted && (!note.revert.isEmpty() || note.groupAdded)) {
        QPushButton* undo = restoreNoteButton(L("Võta tagasi", "Undo"), QStringLiteral("undo"), row);
        undo->setEnabled(!locked && !busy);
        KitLook::setTip(undo, lockedOr(L("Paneb seadme väärtused tagasi nagu kohe pärast sidumist",
                                         "Puts the device values back as they were right after pairing")));
        connect(undo, &QPushButton::clicked, this, [this, id] {
            run(id, [writes = m_writes, id]() -> QCoro::Task<> {
                if (writes)
                    co_await DeviceRestore::revert(id, *writes);
            });
        });
        line->addWidget(undo);
    }
    if (offerRoutes) {
        const QString routing = note.remembered.routingText();
        QPushButton* routes =
            restoreNoteButton(L("Taasta ka ühendused (", "Also restore connections (") + routing + u')',
                              QStringLiteral("connections"), row);
        // The button stays visible but disabled when the plan has no output and no input left to
        // connect, for example when all remembered ports were skipped. The tip is then made from
        // the plan, and the skipped ports are listed below the row.
        routes->setEnabled(!locked && !busy && (!plan.outputs.isEmpty() || plan.iemInput));
        KitLook::setTip(routes, DeviceMemoryTexts::routeTip(plan, locked));
        connect(routes, &QPushButton::clicked, this, [this, id] {
            run(id, [writes = m_writes, id]() -> QCoro::Task<> {
                if (writes)
                    co_await DeviceRoutes::restoreRoutes(id, *writes);
            });
        });
        line->addWidget(routes);
    }
    auto* hide = new QToolButton(row);
    hide->setObjectName(QStringLiteral("hide"));
    hide->setAutoRaise(true);
    hide->setIcon(SymbolGlyph::icon(QStringLiteral("xmark"), QPalette::WindowText));
    KitLook::setTip(hide, L("Peidab selle teate (seadmele midagi ei muudeta)",
                            "Hides this note (nothing is changed on the device)"));
    // Only the shared memory is told. The row is not removed here; that is left to rebuild(),
    // which is connected to the memory's change signals.
    connect(hide, &QToolButton::clicked, this, [id] { DeviceMemory::shared().dismissNote(id); });
    line->addWidget(hide);
    column->addLayout(line);
    if (offerRoutes && !plan.skipped.isEmpty()) {
        auto* skipped = new QLabel(plan.skipped.join(QStringLiteral(" · ")), row);
        skipped->setObjectName(QStringLiteral("skipped"));
        skipped->setTextFormat(Qt::PlainText);
        skipped->setWordWrap(true);
        UIScale::track(skipped, "font",
                       [skipped] { skipped->setFont(UIScale::font(skipped, 10, QFont::Normal)); });
        KitLook::setSignalColor(skipped, KitColors::orange());
        KitLook::setTip(skipped, L("Hõivatud porte ei muudeta – vabasta need enne käsitsi, kui soovid",
                                   "Ports in use are not changed – free them manually first if you want"));
        UIScale::track(skipped,
                       [skipped] { skipped->setContentsMargins(UIScale::px(skipped, 26), 0, 0, 0); });
        column->addWidget(skipped);
    }
    return row;
}

// Runs one action for a note with its row marked busy: the first rebuild() shows the spinner and
// disables the row's writing buttons, the second brings the row up to date. The action is taken by
// value on purpose: it is a coroutine lambda whose captures live in the function object, and the
// copy in this coroutine's frame keeps them alive until the wait is over. A reference would dangle
// once the click handler returned.
QCoro::Task<> DeviceRestoreNotes::run(QUuid noteId, std::function<QCoro::Task<>()> action)
{
    const QPointer<DeviceRestoreNotes> self(this);
    m_busy.insert(noteId);
    rebuild();
    co_await action();
    // The widget may have been deleted during the wait, so no member may be touched before this
    // check.
    if (!self)
        co_return;
    m_busy.remove(noteId);
    rebuild();
}

// ---- PairingBanner ---------------------------------------------------------------

PairingBanner::PairingBanner(StationWrites* writes, StationManager* manager, QWidget* parent)
    : QWidget(parent)
    , m_store(writes ? &writes->read() : nullptr)
    , m_writes(writes)
{
    setObjectName(QStringLiteral("pairingBanner"));
    auto* column = new QVBoxLayout(this);
    m_preflight = new PairingPreflightWarnings(writes, manager, this);
    // The countdown moves on each tick; the store ends the period itself.
    m_ticker = new PairingTicker(kTickMs, this);
    // Each tick reads everything again through refresh(). Once the store is gone there is nothing
    // to count down, and the ticker stops itself.
    connect(m_ticker, &PairingTicker::ticked, this, [this] {
        if (m_store)
            refresh();
        else
            m_ticker->stop();
    });
    column->addWidget(m_preflight);

    auto* header = new QHBoxLayout;
    m_icon = new QLabel(this);
    header->addWidget(m_icon);
    auto* titles = new QVBoxLayout;
    m_title = bannerText(QString(), this, 13, QFont::DemiBold);
    m_subtitle = bannerText(QString(), this, 9, QFont::Normal, true);
    m_subtitle->setWordWrap(true);
    titles->addWidget(m_title);
    titles->addWidget(m_subtitle);
    header->addLayout(titles, 1);
    m_help = new PairingHelpButton(this);
    header->addWidget(m_help);
    header->addStretch(1);
    m_switch = new QCheckBox(this);
    m_switch->setObjectName(QStringLiteral("pairingSwitch"));
    // Uses clicked and not toggled: refresh() calls setChecked() often, and that emits toggled on
    // a change but never clicked. With toggled, showing the station's state would send a new write
    // to the station.
    connect(m_switch, &QCheckBox::clicked, this, [this](bool on) {
        // Shows the station's state until the store has read the new one.
        m_switch->setChecked(m_store && StationFacts::pairingEnabled(*m_store));
        switchPairing(on);
    });
    header->addWidget(m_switch);
    m_pairAll = new QPushButton(this);
    m_pairAll->setObjectName(QStringLiteral("pairAll"));
    connect(m_pairAll, &QPushButton::clicked, this, [this] { pairAll(); });
    header->addWidget(m_pairAll);
    m_done = new QPushButton(this);
    m_done->setObjectName(QStringLiteral("done"));
    m_done->setDefault(true);
    connect(m_done, &QPushButton::clicked, this, &PairingBanner::done);
    header->addWidget(m_done);
    column->addLayout(header);

    column->addWidget(new DeviceRestoreNotes(writes, this));

    m_cardScroll = new QScrollArea(this);
    m_cardScroll->setFrameShape(QFrame::NoFrame);
    m_cardScroll->setWidgetResizable(true);
    m_cardScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_cardScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* cards = new QWidget(m_cardScroll);
    cards->setAutoFillBackground(false);
    m_cardRow = new QHBoxLayout(cards);
    m_cardRow->setContentsMargins(0, 0, 0, 0);
    // The stretch must stay the last item, so that few cards sit at the left; rebuildCards()
    // counts on it when it inserts.
    m_cardRow->addStretch(1);
    m_cardScroll->setWidget(cards);
    m_cardScroll->viewport()->setAutoFillBackground(false);
    column->addWidget(m_cardScroll);

    m_waiting = new QWidget(this);
    auto* waitingRow = new QHBoxLayout(m_waiting);
    waitingRow->setContentsMargins(0, 0, 0, 0);
    waitingRow->addWidget(new ActivitySpinner(12, m_waiting));
    m_waitingText = bannerText(QString(), m_waiting, 10, QFont::Normal, true);
    waitingRow->addWidget(m_waitingText);
    waitingRow->addStretch(1);
    column->addWidget(m_waiting);

    auto* pulse = new QGraphicsOpacityEffect(m_icon);
    m_icon->setGraphicsEffect(pulse);
    auto* animation = new QPropertyAnimation(pulse, "opacity", this);
    // The name is how refresh() finds the animation again, since no member holds it.
    animation->setObjectName(QStringLiteral("pulse"));
    animation->setDuration(1200);
    animation->setKeyValueAt(0, 1.0);
    // The icon fades from 1.0 to 0.35 at 600 ms and back to 1.0 at 1200 ms. Start and end are
    // equal, so the endless loop shows no jump.
    animation->setKeyValueAt(0.5, 0.35);
    animation->setKeyValueAt(1, 1.0);
    animation->setLoopCount(-1);

    if (m_store) {
        StationChanges::hear(*m_store, {ResourcePaths::kPairable, ResourcePaths::kPairing}, this,
                             [this] { refresh(); });
        connect(PairingPeriod::of(m_writes), &PairingPeriod::deadlineChanged, this, [this] { refresh(); });
    }
    // Sizes set in code follow the interface scale, now and on every change.
    UIScale::track(this, [this, column, header, titles, waitingRow] {
        column->setContentsMargins(UIScale::px(this, 20), UIScale::px(this, 12), UIScale::px(this, 20),
                                   UIScale::px(this, 12));
        column->setSpacing(UIScale::px(this, 10));
        header->setSpacing(UIScale::px(this, 12));
        titles->setSpacing(UIScale::px(this, 2));
        m_cardRow->setSpacing(UIScale::px(this, 10));
        waitingRow->setSpacing(UIScale::px(this, 8));
        // This first call also fills in the texts, which were left empty above, so the tracking
        // has to come after all the widgets are made. On a scale change it renders the icon and
        // the cards at their new size.
        refresh();
    });
}

PairingBanner::~PairingBanner() = default;

// Without a store, or when the period has no deadline, the rules get 0 seconds, so the subtitle
// can be built at any time.
QString PairingBanner::remaining() const
{
    const PairingPeriod* period = m_store ? PairingPeriod::of(m_writes) : nullptr;
    return PairingRules::remaining(period ? period->secondsLeft().value_or(0) : 0);
}

// Brings the whole banner in line with the store. It runs on ticks, store changes, a new deadline,
// scale and language changes and around pairing, so it must give the same result when repeated and
// must stay cheap; cards and timers are therefore touched only when their inputs differ.
void PairingBanner::refresh()
{
    const bool on = m_store && StationFacts::pairingEnabled(*m_store);
    // Pairing switched on elsewhere gets its period from the moment the banner shows it.
    if (on && !m_wasOn && m_store)
        PairingPeriod::of(m_writes)->ensure();
    // Kept for the next call, so that the period is ensured on the step from off to on and not
    // again on each tick.
    m_wasOn = on;
    const int side = UIScale::px(this, 22);
    if (on)
        SymbolGlyph::show(m_icon, QStringLiteral("dot.radiowaves.left.and.right"), KitColors::orange(), side);
    else
        SymbolGlyph::show(m_icon, QStringLiteral("link"), QPalette::PlaceholderText, side);
    if (auto* animation = findChild<QPropertyAnimation*>(QStringLiteral("pulse"))) {
        if (on && animation->state() != QAbstractAnimation::Running)
            animation->start();
        else if (!on && animation->state() == QAbstractAnimation::Running) {
            animation->stop();
            // A stopped animation leaves the icon at the opacity it had reached, somewhere from
            // 0.35 to 1.0, so it is set back to full. The cast relies on the effect that the
            // constructor put on the icon.
            static_cast<QGraphicsOpacityEffect*>(m_icon->graphicsEffect())->setOpacity(1.0);
        }
    }
    KitLook::setTip(m_icon,
                    on ? L("Sidumisrežiim on sees – baasjaam otsib uusi seadmeid",
                           "Pairing mode is on – the base station is looking for new devices")
                       : L("Sidumisrežiim on väljas – uusi seadmeid ei leita; lülita paremalt sisse",
                           "Pairing mode is off – no new devices are found; turn it on at the right"));
    m_title->setText(on ? L("Sidumisrežiim on sees", "Pairing mode is on")
                        : L("Sidumisrežiim on väljas", "Pairing mode is off"));
    m_subtitle->setText(
        on ? L("Lülita mobiilseade välja ja uuesti sisse. Võrdle PIN-koodi seadme ekraaniga. Lülitub "
               "ise välja %1.",
               "Switch the mobile device off and on again. Compare the PIN with the device display. "
               "Turns off automatically %1.")
                 .arg(remaining())
           : L("Lülita sisse, et uusi seadmeid lisada.", "Turn on to add new devices."));
    m_switch->setText(L("Sidumine", "Pairing"));
    m_switch->setChecked(on);
    KitLook::setTip(m_switch,
                    on ? L("Sidumisrežiim on sees – klõps lülitab välja (lülitub ka 5 min pärast ise välja)",
                           "Pairing mode is on – click to turn it off (also turns off by itself after 5 "
                           "min)")
                       : L("Sidumisrežiim on väljas – klõps lülitab sisse 5 minutiks",
                           "Pairing mode is off – click to turn it on for 5 minutes"));
    const qsizetype waiting = m_store ? StationLookups::pairable(*m_store).size() : 0;
    // A single waiting device has its own button on its card, so this one appears from two devices
    // on.
    m_pairAll->setVisible(waiting >= 2);
    m_pairAll->setText(L("Seo kõik (%1)", "Pair all (%1)").arg(waiting));
    m_pairAll->setEnabled(m_busy.isEmpty());
    KitLook::setTip(m_pairAll, m_busy.isEmpty()
                                   ? L("Seob kõik %1 ootel seadet järjest",
                                       "Pairs all %1 waiting devices one after another")
                                         .arg(waiting)
                                   : L("Pole saadaval – sidumine käib", "Unavailable – pairing in progress"));
    m_done->setText(L("Valmis", "Done"));
    KitLook::setTip(m_done, L("Lülitab sidumisrežiimi välja ja sulgeb riba (Esc)",
                              "Turns pairing mode off and closes the bar (Esc)"));
    m_waitingText->setText(L("Ootan seadmeid…", "Waiting for devices…"));
    // With pairing off, both the cards and the waiting line are hidden; with it on, exactly one of
    // them shows, the line at 0 devices and the cards from 1.
    m_cardScroll->setVisible(on && waiting > 0);
    m_waiting->setVisible(on && waiting == 0);
    rebuildCards();
    // Ticks come through here too, so restarting without this test would stop and start the timer
    // on each of its own ticks. After hideEvent() the stored mode is empty, which is unequal to
    // both on and off.
    if (m_tickedMode != on)
        restartTicking();
    // The background tint depends on the mode and is painted by hand, so it needs its own repaint.
    update();
}

// Makes the cards again only when something they show has changed. All inputs go into a list of
// strings that is compared with the last one; without it each tick would replace the cards, even
// under a pressed mouse button. Anything new that a card shows from outside the device's JSON has
// to be added to this key.
void PairingBanner::rebuildCards()
{
    const QList<MobileDevice> waiting = m_store ? StationLookups::pairable(*m_store) : QList<MobileDevice>();
    // Cards take their sizes when built: a new interface scale builds them again.
    QStringList key{AppLanguage::current().rawValue(), QString::number(UIScale::factorFor(this))};
    for (const MobileDevice& device : waiting)
        key << QString::number(device.id)
            << QString::fromUtf8(device.json.encodedBytes().value_or(QByteArray()));
    // With device 7 waiting, the key is the language, the scale, "7" and its JSON. While it is
    // being paired, "busy:7" follows and the card is rebuilt with its button disabled; when that
    // entry goes, a new card has it enabled again.
    for (qint64 id : std::as_const(m_busy))
        key << QStringLiteral("busy:%1").arg(id);
    if (key == m_cardsKey)
        return;
    m_cardsKey = key;
    for (QWidget* card : std::as_const(m_cards)) {
        // Deletion waits for the event loop, and until then the card is still in the layout.
        // Hidden, it takes no room there.
        card->hide();
        card->deleteLater(); // its button's click may be under way
    }
    m_cards.clear();
    for (const MobileDevice& device : waiting) {
        QWidget* card = makeCard(device);
        m_cards.insert(device.id, card);
        // Inserts in front of the closing stretch, so the cards keep the store's order: with only
        // the stretch, count() is 1 and the card goes to 0; the next one goes to 1.
        m_cardRow->insertWidget(m_cardRow->count() - 1, card);
    }
}

// The card is fixed at the moment it is built: PIN, serial line and busy state are read once and
// not followed. They change on screen when rebuildCards() replaces the card.
QWidget* PairingBanner::makeCard(const MobileDevice& device)
{
    auto* card = new PairingCard(m_cardScroll->widget());
    card->setObjectName(QStringLiteral("card%1").arg(device.id));
    UIScale::track(card, [card] { card->setFixedWidth(UIScale::px(card, 200)); });
    auto* column = new QVBoxLayout(card);
    UIScale::trackLayout(this, column, 6, QMarginsF(10, 10, 10, 10));

    auto* top = new QHBoxLayout;
    // Any type other than "SKM" gets the SEK symbol and colour, while the text beside it shows the
    // type as it was reported.
    const bool skm = device.type() == QLatin1String("SKM");
    auto* glyph =
        new DeviceKindGlyph(skm, 20, skm ? DeviceKindPalette::skm() : DeviceKindPalette::sek(), card);
    glyph->setObjectName(QStringLiteral("kind"));
    KitLook::setTip(glyph, DeviceTexts::kindDescription(device));
    top->addWidget(glyph);
    top->addWidget(bannerText(device.type(), card, 10, QFont::DemiBold));
    top->addStretch(1);
    auto* hideButton = new QToolButton(card);
    hideButton->setObjectName(QStringLiteral("hide"));
    hideButton->setAutoRaise(true);
    const int side = UIScale::px(this, 11);
    hideButton->setIcon(
        SymbolGlyph::icon(QStringLiteral("xmark"), KitLook::secondary(this), side, devicePixelRatioF()));
    KitLook::setTip(hideButton, L("Peidab seadme ootel seadmete hulgast ilma seda sidumata",
                                  "Removes the device from the waiting list without pairing it"));
    // The click handlers copy the number, because the device is a reference into a list that ends
    // with rebuildCards().
    const qint64 id = device.id;
    connect(hideButton, &QToolButton::clicked, this, [this, id] { hideDevice(id); });
    top->addWidget(hideButton);
    column->addLayout(top);

    QLabel* serial = bannerText(PairingRules::serialLine(device), card, 9, QFont::Normal, true);
    serial->setObjectName(QStringLiteral("serial"));
    column->addWidget(serial);

    auto* bottom = new QHBoxLayout;
    // A device without a PIN gets no PIN column; the stretch after it still holds the Pair button
    // at the right.
    if (const std::optional<QString> pin = device.pairingPin()) {
        auto* pinColumn = new QVBoxLayout;
        pinColumn->setSpacing(0);
        pinColumn->addWidget(bannerText(QStringLiteral("PIN"), card, 7, QFont::Normal, true));
        QLabel* digits = bannerText(*pin, card, 20, QFont::Bold);
        digits->setObjectName(QStringLiteral("pin"));
        // Replaces the text's own font tracker, which would give back the banner's face.
        UIScale::track(digits, "font", [digits] {
            digits->setFont(KitText::steadyDigits(UIScale::font(digits, 20, QFont::Bold)));
        });
        KitLook::setTip(digits, L("Võrdle seda PIN-koodi seadme ekraanil olevaga",
                                  "Compare this PIN with the one on the device display"));
        pinColumn->addWidget(digits);
        bottom->addLayout(pinColumn);
    }
    bottom->addStretch(1);
    auto* pairButton = new QPushButton(L("Seo", "Pair"), card);
    pairButton->setObjectName(QStringLiteral("pair"));
    pairButton->setDefault(true);
    const bool busy = m_busy.contains(id);
    pairButton->setEnabled(!busy);
    KitLook::setTip(pairButton, busy ? L("Sidumine käib…", "Pairing…")
                                     : L("Seob seadme selle baasjaamaga – kontrolli enne, et PIN klapib",
                                         "Pairs the device with this base station – check first that the PIN "
                                         "matches"));
    connect(pairButton, &QPushButton::clicked, this, [this, id] { pair(id); });
    bottom->addWidget(pairButton, 0, Qt::AlignBottom);
    column->addLayout(bottom);
    return card;
}

// Pairs one device and reports success through devicePaired(). While it waits, the id in m_busy
// disables the card's button and "Pair all". Without a store it ends at once. A failure sends no
// signal, and the card gets its button back if the device is still waiting.
QCoro::Task<> PairingBanner::pair(qint64 id)
{
    const QPointer<PairingBanner> self(this);
    const WeakStationRead store = m_store;
    const QPointer<StationWrites> writes = m_writes;
    if (!store)
        co_return;
    // The key is worked out before the write, while the device can still be found among the
    // waiting ones. If it is not there, the plain form stays: id 42 gives "uid:42".
    QString key = QStringLiteral("uid:") + QString::number(id);
    for (const MobileDevice& device : StationLookups::pairable(*store))
        if (device.id == id)
            key = PairingRules::pairedKey(device);
    m_busy.insert(id);
    refresh();
    // The store's pair() starts a fresh pairing period.
    const StationWrites::Outcome paired = co_await writes->pair(id);
    if (!self)
        co_return;
    // The busy mark goes whether or not pairing worked; left behind, it would keep "Pair all"
    // disabled.
    m_busy.remove(id);
    if (paired)
        Q_EMIT devicePaired(key);
    refresh();
}

// Pairs the devices strictly one after another. It walks a copy, because the store's list can
// change during each wait: a device that appears later is not included, and one that has left the
// list still gets its turn. pair() returns no result, so a failure does not end the loop.
QCoro::Task<> PairingBanner::pairAll()
{
    const QPointer<PairingBanner> self(this);
    if (!m_store)
        co_return;
    const QList<MobileDevice> snapshot = StationLookups::pairable(*m_store);
    for (const MobileDevice& device : snapshot) {
        co_await pair(device.id);
        // Checked after each device, since the next round calls a member function.
        if (!self)
            co_return;
    }
}

// Does not wait for the station: the write is started, its task is dropped, and closed() is
// emitted right after. A QCoro task starts running when it is called and goes on without its task
// object.
void PairingBanner::done()
{
    switchPairing(false);
    Q_EMIT closed();
}

// Uses no member after the wait, so the banner may be gone before the write ends. Callers ignore
// the result; the switch and texts follow when the store reports the new mode.
QCoro::Task<> PairingBanner::switchPairing(bool on)
{
    if (const QPointer<StationWrites> writes = m_writes)
        co_await writes->setPairing(on);
}

// Only asks the station to drop the device. The card stays until the list of waiting devices
// changes in the store and refresh() runs.
QCoro::Task<> PairingBanner::hideDevice(qint64 id)
{
    if (const QPointer<StationWrites> writes = m_writes)
        co_await writes->removePairable(id);
}

// Timer and poller watch run only while pairing is on and the banner is visible; otherwise both
// are let go, so a hidden banner asks for no polling. The mode is stored before the early return,
// so that refresh() does not come back here on each call.
void PairingBanner::restartTicking()
{
    m_ticker->stop();
    const bool on = m_store && StationFacts::pairingEnabled(*m_store);
    m_tickedMode = on;
    if (!on || !isVisible()) {
        m_pairable.reset();
        return;
    }
    // A watch already held is kept; a restart takes no second one.
    if (!m_pairable)
        m_pairable = PairablePoller::of(m_store)->watch(kTickMs);
    m_ticker->start();
}

void PairingBanner::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const bool on = m_store && StationFacts::pairingEnabled(*m_store);
    p.fillRect(rect(), KitColors::withAlpha(KitColors::orange(), on ? 0.08 : 0.03));
}

void PairingBanner::keyPressEvent(QKeyEvent* event)
{
    // Escape is the banner's cancel key: the same as Done.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // Only plain Escape ends pairing. With a modifier held, or with another key, the event
        // goes to the base class, which leaves it for the parent.
        done();
        return;
    }
    QWidget::keyPressEvent(event);
}

void PairingBanner::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Needed even when the mode is unchanged, because hiding stopped the timer. Qt marks a widget
    // visible before it sends the show event, so the visibility test there already passes.
    restartTicking();
}

void PairingBanner::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    m_ticker->stop();
    m_pairable.reset();
    // Empty means that no mode has been handled, so the next refresh() sets up ticking again.
    m_tickedMode.reset();
}

void PairingBanner::changeEvent(QEvent* event)
{
    // The texts are set in code, so they are written again here. The language is part of the card
    // key, so the cards are rebuilt as well.
    if (event->type() == QEvent::LanguageChange)
        refresh();
    QWidget::changeEvent(event);
}
