/*
 * Builds the planning dialog once and then redraws it from the session's plan. The constructor
 * lays out header, blocks and footer with empty texts, which language callbacks fill. After that,
 * plan changes, device changes and language changes all lead to refresh(), which makes a family's
 * cards anew only when its devices or channel keys differ and otherwise just writes new values
 * into them. Typed names, frequencies, bindings and removals go straight to the session rather
 * than into the widgets, so the plan stays the one source of what is shown. The shared state is
 * m_blocks, which holds plain pointers to widgets owned by their Qt parents, and m_tabForm, which
 * every entry joins.
 */
#include "ui/planning/PlannedDevicesSheet.h"

#include "ui/kit/chrome/PeerName.h"

#include "foundation/families/FamilyLabels.h"
#include "foundation/settings/AppLanguage.h"
#include "links/family/FamilyRegistry.h"
#include "session/SessionManager.h"
#include "session/SessionSync.h"
#include "session/planning/PlannedChannelEdits.h"
#include "session/planning/PlannedDevicesBoard.h"
#include "shell/AppModel.h"
#include "ui/kit/chrome/TileBackground.h"
#include "ui/kit/controls/CommitTextField.h"
#include "ui/kit/glyphs/SymbolGlyph.h"
#include "ui/kit/input/TabNavigation.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/KitText.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/planning/AddDevicesWizard.h"
#include "ui/planning/PlanningText.h"

#include <QBoxLayout>
#include <QFrame>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>

namespace {

using Board = PlannedDevicesBoard::DeviceState;

/// A device's card: a rounded face in the cards' colour.
class PlannedCardFace final : public QFrame
{
public:
    using QFrame::QFrame;

protected:
    // Paints the whole face itself and does not call QFrame's painting, so a frame style set on a
    // card would not show. The colour is resolved at each paint and not stored, so a repaint picks
    // up the current one.
    void paintEvent(QPaintEvent* event) override
    {
        Q_UNUSED(event);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Without this the painter's default pen would draw an outline around the fill.
        painter.setPen(Qt::NoPen);
        painter.setBrush(TileBackground::resolve());
        const qreal radius = UIScale::px(this, 10);
        painter.drawRoundedRect(QRectF(rect()), radius, radius);
    }
};

} // namespace

// The order matters: m_tabForm must exist before any card is made, since makeCard() joins its
// entries to it, and the family blocks must be built before refresh() runs, since refresh() uses
// their widgets unchecked.
PlannedDevicesSheet::PlannedDevicesSheet(AppModel& app, std::function<void()> newOfflineStation,
                                         QWidget* parent)
    : QDialog(parent)
    , m_app(app)
    , m_newOfflineStation(std::move(newOfflineStation))
{
    setObjectName(QStringLiteral("plannedDevicesSheet"));
    UIScaleController::shared().addRoot(this, true);
    setWindowModality(Qt::WindowModal);
    // Its texts follow a language change: the sheet stays open while the page beneath is made anew.
    KitText::followLanguage(this,
                            [this] { setWindowTitle(L("Planeeri ilma võrguta", "Plan without a network")); });
    // The size is fixed but tracks the UI scale, so longer content has to scroll rather than make
    // the window grow.
    UIScale::track(this, [this] { setFixedSize(UIScale::px(this, 760), UIScale::px(this, 640)); });
    // Starts without fields. Entries join as cards are made, and refresh() sets their order.
    m_tabForm = new TabForm({}, this);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(buildHeader());
    auto* topRule = new QFrame(this);
    topRule->setFrameShape(QFrame::HLine);
    column->addWidget(topRule);

    auto* scroll = new QScrollArea(this);
    // Lets the content follow the viewport's width, so that wrapped notes reflow instead of
    // needing sideways scrolling.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // Always shown, so the usable width does not jump when adding or removing cards makes the
    // content cross the height of the view.
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* content = new QWidget(scroll);
    auto* blocks = new QVBoxLayout(content);
    blocks->addWidget(buildZadezavuBlock(content));
    // Makes one entry in m_blocks per family. refresh() walks the same list and relies on each
    // block's widgets being there.
    for (const OtherSystemKind kind : PlannedDevicesBoard::families())
        blocks->addWidget(buildFamilyBlock(kind, content));
    // Takes up the spare height, so a few short blocks stay together at the top.
    blocks->addStretch(1);
    UIScale::track(content, [content, blocks] {
        const int pad = UIScale::px(content, 20);
        blocks->setContentsMargins(pad, pad, pad, pad);
        blocks->setSpacing(pad);
    });
    scroll->setWidget(content);
    column->addWidget(scroll, 1);

    auto* bottomRule = new QFrame(this);
    bottomRule->setFrameShape(QFrame::HLine);
    column->addWidget(bottomRule);
    column->addWidget(buildFooter());

    // With the sheet as receiver, Qt drops the connection when the sheet is destroyed. Edits made
    // in the sheet itself come back by this route too, so the edit handlers do not update the
    // cards themselves.
    connect(&SessionManager::shared(), &SessionManager::plannedChanged, this, &PlannedDevicesSheet::refresh);
    // Devices coming online change a card's state and the bind candidates.
    for (const OtherSystemKind kind : PlannedDevicesBoard::families()) {
        // A family without this role gives null and is passed over; its cards then follow plan and
        // language changes only.
        if (FamilyDevicesRole* devices = FamilyRegistry::shared().role<FamilyDevicesRole>(kind))
            devices->watchChanges(this, [this] { refresh(); });
    }
    // The cards' states are words too.
    KitText::followLanguage(this, [this] { refresh(); });
}

// Defined here and not in the header, where several of the member types are only forward declared.
PlannedDevicesSheet::~PlannedDevicesSheet() = default;

QWidget* PlannedDevicesSheet::buildHeader()
{
    // The title starts empty, because the callback below writes it together with the intro for the
    // current language.
    const PlanningText::SheetHead head = PlanningText::sheetHead(QString(), 4, this);
    QLabel* intro = PlanningText::label(QString(), UIScale::kCallout, true, head.box, true);
    head.lines->addWidget(intro);
    KitText::followLanguage(head.box, [title = head.title, intro] {
        title->setText(L("Planeeri ilma võrguta", "Plan without a network"));
        intro->setText(
            L("Lisa seadmed, mida veel võrgus pole, ja pane neile kanalite nimed ning sagedused. Kui päris "
              "seade tuleb võrku, seo see offline seadmega ja sünkroniseeri.",
              "Add devices that are not on the network yet and give their channels names and frequencies. "
              "When the real device comes online, bind it to the offline device and sync."));
    });
    return head.box;
}

QWidget* PlannedDevicesSheet::buildZadezavuBlock(QWidget* parent)
{
    auto* block = new QWidget(parent);
    auto* lines = new QVBoxLayout(block);
    lines->setContentsMargins(0, 0, 0, 0);
    auto* top = new QHBoxLayout;
    top->addWidget(PlanningText::symbol(QStringLiteral("antenna.radiowaves.left.and.right"),
                                        QPalette::Highlight, 16, block));
    // Set once and outside the language callback, as the name is the same in both languages.
    auto* title = new QLabel(QStringLiteral("Zadezavu"), block);
    UIScale::followText(title, 1.0, QFont::DemiBold);
    top->addWidget(title);
    top->addStretch(1);
    m_newOffline = new QPushButton(block);
    m_newOffline->setObjectName(QStringLiteral("plannedNewOffline"));
    connect(m_newOffline, &QPushButton::clicked, this, &PlannedDevicesSheet::newOffline);
    top->addWidget(m_newOffline);
    lines->addLayout(top);
    QLabel* about = PlanningText::label(QString(), UIScale::kCaption, true, block, true);
    lines->addWidget(about);
    KitText::followLanguage(block, [button = m_newOffline, about] {
        button->setText(L("Uus offline baasjaam…", "New offline base station…"));
        about->setText(
            L("Zadezavu offline baasjaam sisaldab kogu baasjaama seadistust (seadmed, audio, RF) – "
              "seda muudad nagu päris baasjaama.",
              "A Zadezavu offline base station holds the whole base station setup (devices, audio, "
              "RF) – you edit it like a real one."));
    });
    // Margins and gaps are set inside the tracked callback, because a value computed once would
    // keep the old scale. The other blocks do the same.
    UIScale::track(block, [block, lines, top] {
        lines->setSpacing(UIScale::px(block, 6));
        top->setSpacing(UIScale::px(block, 8));
    });
    return block;
}

// Builds the fixed frame of one family: title row, note and an empty column for cards. refresh()
// fills that column later and shows or hides the note.
QWidget* PlannedDevicesSheet::buildFamilyBlock(OtherSystemKind kind, QWidget* parent)
{
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("plannedFamily.") + kind.rawValue());
    auto* lines = new QVBoxLayout(box);
    lines->setContentsMargins(0, 0, 0, 0);
    // Inserts the block on first use. The reference holds only until the next insertion, since a
    // growing QHash moves its values. The callbacks below therefore capture the widget pointers
    // and never `block` itself.
    Block& block = m_blocks[kind];

    auto* top = new QHBoxLayout;
    top->addWidget(PlanningText::symbol(FamilyLabels::icon(kind), QPalette::Highlight, 16, box));
    auto* title = new QLabel(box);
    // Shows the title literally; a QLabel would otherwise try to detect rich text in it.
    title->setTextFormat(Qt::PlainText);
    UIScale::followText(title, 1.0, QFont::DemiBold);
    top->addWidget(title);
    top->addStretch(1);
    block.add = new QPushButton(box);
    block.add->setIcon(SymbolGlyph::icon(QStringLiteral("plus"), QPalette::ButtonText));
    connect(block.add, &QPushButton::clicked, this, [this, kind] { openWizard(kind); });
    top->addWidget(block.add);
    lines->addLayout(top);

    block.empty = PlanningText::label(QString(), UIScale::kCaption, true, box, true);
    lines->addWidget(block.empty);
    KitText::followLanguage(box, [kind, title, add = block.add, empty = block.empty] {
        title->setText(kind.title());
        add->setText(L("Lisa seadmeid…", "Add devices…"));
        KitLook::setTip(add, L("Lisa korraga üks või mitu seadet, mida veel võrgus pole",
                               "Add one or more devices at once that are not on the network yet"));
        empty->setText(
            L("Planeeritud seadmeid pole. Sessiooni salvestamisel lähevad siia ka kõik võrgus "
              "olevad seadmed.",
              "No planned devices. Saving the session also adds all devices on the network here."));
    });
    // A layout of its own, so that cards can be added and removed without disturbing the title row
    // and the note above them.
    block.cards = new QVBoxLayout;
    block.cards->setContentsMargins(0, 0, 0, 0);
    lines->addLayout(block.cards);
    UIScale::track(box, [box, lines, top, cards = block.cards] {
        const int gap = UIScale::px(box, 8);
        lines->setSpacing(gap);
        top->setSpacing(gap);
        cards->setSpacing(gap);
    });
    return box;
}

QWidget* PlannedDevicesSheet::buildFooter()
{
    auto* footer = new QWidget(this);
    auto* row = new QHBoxLayout(footer);
    QLabel* note = PlanningText::label(QString(), UIScale::kCaption, true, footer, true);
    row->addWidget(note, 1);
    m_done = new QPushButton(footer);
    KitText::followLanguage(footer, [note, done = m_done] {
        // Read from the platform, so the text names the shortcut as the user knows it, such as
        // Ctrl+S on Windows.
        const QString save = QKeySequence(QKeySequence::Save).toString(QKeySequence::NativeText);
        note->setText(
            L("Offline seadmed on iga süsteemi lehel, lehel Kõik seadmed ja koordineerimises (seal saab "
              "neile sagedused valida). Muudatused salvestuvad selles arvutis kohe; sessioonifaili "
              "salvestab " +
                  save + ".",
              "Offline devices appear on each system's page, in All devices and in coordination (where you "
              "can choose their frequencies). Changes are stored on this computer right away; " +
                  save + " saves the session file."));
        done->setText(L("Valmis", "Done"));
    });
    m_done->setObjectName(QStringLiteral("plannedDone"));
    // The default button is what QDialog clicks on Return or Enter. keyPressEvent() holds that
    // back while an entry has the focus.
    m_done->setDefault(true);
    connect(m_done, &QPushButton::clicked, this, &PlannedDevicesSheet::finish);
    // When the note wraps to several lines, the button stays level with its last line and is not
    // centred beside it.
    row->addWidget(m_done, 0, Qt::AlignBottom);
    UIScale::track(footer, [footer, row] {
        const int pad = UIScale::px(footer, 14);
        row->setContentsMargins(pad, pad, pad, pad);
    });
    return footer;
}

// Makes the widgets and connections for one device but not its dot and status text, which
// showCard() sets. The caller adds the box to a layout and keeps the returned Card. The
// connections hold copies, because `device` refers to an element of a list that is gone once
// refresh() returns.
PlannedDevicesSheet::Card PlannedDevicesSheet::makeCard(OtherSystemKind kind, const SessionDevice& device,
                                                        QWidget* parent)
{
    Card card;
    card.box = new PlannedCardFace(parent);
    card.box->setObjectName(QStringLiteral("plannedCard"));
    auto* lines = new QVBoxLayout(card.box);
    auto* top = new QHBoxLayout;
    card.dot = new QLabel(card.box);
    top->addWidget(card.dot);
    card.name = new CommitTextField(device.name, QString(), 180, card.box);
    // The prefixes "dn", "n" and "f" mark device name, channel name and channel frequency, so the
    // name and the frequency of one channel, which share a key, get different ids in the chain.
    card.name->joinTabChain(PlannedDevicesBoard::fieldId(QStringLiteral("dn"), kind, device.id), m_tabForm);
    const QString id = device.id;
    connect(card.name, &CommitTextField::committed, this, [kind, id](const QString& text) {
        SessionManager::shared().renamePlannedDevice(kind, id, text);
    });
    top->addWidget(card.name);
    card.status = PlanningText::label({}, UIScale::kCaption, true, card.box);
    top->addWidget(card.status);
    top->addStretch(1);

    // The id alone decides whether a card has a bind button. The id is also part of the block's
    // shape, so a device whose id changes gets a new card and this choice is never out of date.
    if (SessionManager::isOfflineId(device.id)) {
        card.bind = new QPushButton(card.box);
        auto* menu = new QMenu(card.bind);
        // Filled each time it opens, so the candidates are those on the network at that moment and
        // refresh() need not touch the menu.
        connect(menu, &QMenu::aboutToShow, this, [this, kind, id, menu] { fillBindMenu(kind, id, menu); });
        card.bind->setMenu(menu);
        top->addWidget(card.bind);
    }
    card.remove = new QToolButton(card.box);
    card.remove->setObjectName(QStringLiteral("plannedRemove"));
    card.remove->setAutoRaise(true);
    card.remove->setIcon(SymbolGlyph::icon(QStringLiteral("trash"), KitColors::red(), 16));
    // Removes at once, without asking. The card itself goes later, when a refresh() finds the
    // device missing from the plan.
    connect(card.remove, &QToolButton::clicked, this,
            [kind, id] { SessionManager::shared().removePlanned(kind, id); });
    top->addWidget(card.remove);
    lines->addLayout(top);

    // One row per channel: label, name, frequency and unit. A device without channels gets only
    // the top row.
    for (const SessionChannel& channel : device.channels) {
        auto* row = new QHBoxLayout;
        ChannelEntries entries;
        entries.label = PlanningText::label(QString(), UIScale::kCaption, true, card.box);
        row->addWidget(entries.label);
        entries.name = new CommitTextField(channel.name, QString(), 160, card.box);
        entries.name->joinTabChain(PlannedDevicesBoard::fieldId(QStringLiteral("n"), kind, channel.key),
                                   m_tabForm);
        connect(entries.name, &CommitTextField::committed, this,
                [kind, device, channel](const QString& text) {
                    PlannedChannelEdits::setName(kind, device, channel, text);
                });
        row->addWidget(entries.name);
        entries.frequency =
            new CommitTextField(PlannedChannelEdits::frequencyText(channel), QString(), 100, card.box);
        entries.frequency->joinTabChain(PlannedDevicesBoard::fieldId(QStringLiteral("f"), kind, channel.key),
                                        m_tabForm);
        connect(entries.frequency, &CommitTextField::committed, this,
                [kind, device, channel](const QString& text) {
                    PlannedChannelEdits::setFrequency(kind, device, channel, text);
                });
        row->addWidget(entries.frequency);
        row->addWidget(PlanningText::label(QStringLiteral("MHz"), UIScale::kCaption, true, card.box));
        row->addStretch(1);
        lines->addLayout(row);
        // showCard() looks entries up by channel key, so that a change in values never depends on
        // the row's position.
        card.channels.insert(channel.key, entries);
        // The fixed label width lines up the entries of all rows, whatever the length of their
        // labels.
        UIScale::track(entries.label, [label = entries.label, row] {
            label->setFixedWidth(UIScale::px(label, 44));
            row->setContentsMargins(UIScale::px(label, 16), 0, 0, 0);
            row->setSpacing(UIScale::px(label, 10));
        });
    }
    UIScale::track(card.box, [box = card.box, lines, top] {
        const int pad = UIScale::px(box, 10);
        lines->setContentsMargins(pad, pad, pad, pad);
        lines->setSpacing(UIScale::px(box, 6));
        top->setSpacing(UIScale::px(box, 8));
    });
    const bool offline = SessionManager::isOfflineId(device.id);
    // Pairs each index with its entries, because the label is worded from the index while
    // card.channels knows only keys. The list keeps the device's channel order.
    QList<std::pair<qint64, ChannelEntries>> channels;
    for (const SessionChannel& channel : device.channels)
        channels.append({channel.index, card.channels.value(channel.key)});
    // Captures `card` by value, so this must come after all its widgets are made: a copy taken
    // earlier would hold null pointers. Those widgets are children of card.box, which is also the
    // widget passed here.
    KitText::followLanguage(card.box, [kind, card, offline, channels] {
        card.name->setPlaceholderText(L("Seadme nimi", "Device name"));
        // Null for devices that are not offline ones, which have no bind button.
        if (card.bind) {
            card.bind->setText(L("Seo päris seadmega", "Bind to real device"));
            KitLook::setTip(card.bind, L("Planeeritud nimed ja sagedused lähevad päris seadmele; erinevused "
                                         "näitab sünkroniseerimise aken",
                                         "The planned names and frequencies move to the real device; the "
                                         "sync window shows the differences"));
        }
        // The button does the same for both kinds, but its effect differs: an offline device
        // disappears, while for another device only its planned values go.
        KitLook::setTip(card.remove,
                        offline ? L("Eemaldab offline seadme", "Removes the offline device")
                                : L("Eemaldab seadme planeeritud väärtused sessioonist (seade ise jääb)",
                                    "Removes the device's planned values from the session (the device "
                                    "stays)"));
        for (const auto& [index, entries] : channels) {
            entries.label->setText(PlannedChannelEdits::channelLabel(kind, index));
            entries.name->setPlaceholderText(L("kanali nimi", "channel name"));
            entries.frequency->setPlaceholderText(L("nt 556.125", "e.g. 556.125"));
        }
    });
    return card;
}

// Writes the current state and values into an existing card without making or deleting widgets,
// which is what lets an entry keep its focus through a refresh.
void PlannedDevicesSheet::showCard(OtherSystemKind kind, Card& card, const SessionDevice& device)
{
    const Board state = PlannedDevicesBoard::state(kind, device);
    // Stores the state as a number on the dot as well, so it can be read without comparing
    // colours.
    card.dot->setProperty("state", int(state));
    const QColor color = state == Board::live      ? KitColors::green()
                         : state == Board::offline ? PlanningText::kPlannedMark
                                                   : KitLook::secondary(card.dot);
    SymbolGlyph::show(card.dot, QStringLiteral("circle.fill"), color, UIScale::px(card.dot, 8));
    // A device that is neither offline nor live shows its host instead of a word for its state.
    card.status->setText(state == Board::offline ? L("offline seade", "offline device")
                         : state == Board::live  ? L("võrgus", "online")
                                                 : device.host);
    card.name->setValue(device.name);
    for (const SessionChannel& channel : device.channels) {
        // value() gives an entry with null pointers for an unknown key, which the check below
        // skips. operator[] would insert such an empty entry into the card.
        const ChannelEntries entries = card.channels.value(channel.key);
        if (!entries.name)
            continue;
        entries.name->setValue(channel.name);
        entries.frequency->setValue(PlannedChannelEdits::frequencyText(channel));
    }
}

// For each family, compares the plan with what the cards were made for, makes new cards only if
// that differs, then writes the values into all of them. Calling it again without a change makes
// no new widgets.
void PlannedDevicesSheet::refresh()
{
    for (const OtherSystemKind kind : PlannedDevicesBoard::families()) {
        Block& block = m_blocks[kind];
        const QList<SessionDevice> devices = PlannedDevicesBoard::devices(kind);
        // A device "d1" with channels "a" and "b" gives "d1|a|b". Renaming it or typing a
        // frequency leaves that line alone, so its card stays; a third channel "c" gives
        // "d1|a|b|c" and makes all cards of the family anew. The order counts too, so reordered
        // devices are also laid out again.
        QStringList shape;
        for (const SessionDevice& device : devices) {
            QString line = device.id;
            for (const SessionChannel& channel : device.channels)
                line += QLatin1Char('|') + channel.key;
            shape.append(line);
        }
        // A family that plans nothing on the first run has an empty list on both sides, so nothing
        // is made and only the note is shown.
        if (shape != block.shape) {
            // Later, not now: the change may come from a button or an entry
            // of a card that goes.
            for (const Card& card : std::as_const(block.byId)) {
                // Hidden at once, as the old card lives until control returns to the event loop
                // and would otherwise stand among the new ones.
                card.box->hide();
                card.box->deleteLater();
            }
            // Drops the pointers before the widgets are deleted, so no later lookup can reach a
            // card that is going away.
            block.byId.clear();
            // The note's parent is the family's box, so the new cards become children of the same
            // widget as the rest of the block.
            QWidget* parent = block.empty->parentWidget();
            for (const SessionDevice& device : devices) {
                Card card = makeCard(kind, device, parent);
                block.cards->addWidget(card.box);
                block.byId.insert(device.id, card);
            }
            block.shape = shape;
        }
        // Runs for new cards as well, since makeCard() leaves dot and status blank. A device that
        // merely comes online changes no shape and is updated here alone.
        for (const SessionDevice& device : devices)
            showCard(kind, block.byId[device.id], device);
        block.empty->setVisible(devices.isEmpty());
    }
    // Comes after the loop because the chain runs across all families, and the entries of new
    // cards must have joined before they can be put in order.
    m_tabForm->setOrder(PlannedDevicesBoard::tabOrder());
}

// Rebuilds the menu from the devices that can be bound now. Binding goes through the session, and
// the card follows by the usual refresh.
void PlannedDevicesSheet::fillBindMenu(OtherSystemKind kind, const QString& deviceId, QMenu* menu)
{
    // Without this, the entries of the previous opening would stay and be listed again.
    menu->clear();
    const QList<SessionSync::Candidate> candidates = SessionSync::bindCandidates(kind);
    if (candidates.isEmpty()) {
        // A disabled entry explains why there is nothing to choose, where an empty menu would show
        // no reason.
        menu->addAction(L("Võrgus pole sidumata seadmeid", "No unbound devices on the network"))
            ->setEnabled(false);
        return;
    }
    // The host goes in brackets after the name, so two devices of the same name can be told apart:
    // "Vox" on host "left" reads "Vox (left)".
    for (const SessionSync::Candidate& candidate : candidates) {
        // No intent: the differences that remain show in the sync sheet.
        QAction* bind =
            PeerName::addEntry(menu, candidate.name, [host = candidate.host](const QString& name) -> QString {
                return name + QStringLiteral(" (") + host + QLatin1Char(')');
            });
        // Copies the candidate, since the list it comes from ends with this method and the entry
        // is chosen later.
        connect(bind, &QAction::triggered, this, [kind, deviceId, candidate] {
            SessionManager::shared().bind(kind, deviceId, candidate.id, candidate.host, std::nullopt);
        });
    }
}

void PlannedDevicesSheet::openWizard(OtherSystemKind kind)
{
    // One wizard at a time. m_wizard is a QPointer, so it turns null by itself when the closed
    // wizard is deleted and the next call gets through. The early return also leaves m_addingFor
    // at the family of the open wizard.
    if (m_wizard)
        return;
    m_addingFor = kind;
    auto* wizard = new AddDevicesWizard({kind}, {}, {}, 0, this);
    wizard->setAttribute(Qt::WA_DeleteOnClose);
    // finished() is sent for accepting and cancelling alike, so the family is cleared either way.
    connect(wizard, &QDialog::finished, this, [this] { m_addingFor.reset(); });
    m_wizard = wizard;
    // Returns at once, unlike exec(), so the sheet goes on handling plan changes while the wizard
    // is up.
    wizard->open();
}

void PlannedDevicesSheet::newOffline()
{
    AppModel* app = &m_app;
    accept();
    // The timer gets its own copy of the function and has the app as context, not the sheet, so
    // the call still happens if the sheet has been deleted by then.
    QTimer::singleShot(0, app, m_newOfflineStation);
}

void PlannedDevicesSheet::finish()
{
    // Asked before closing. Only a plan with an offline device leads on to the page with all
    // devices; otherwise the sheet just closes.
    const bool showAll = PlannedDevicesBoard::hasOfflineDevice();
    AppModel* app = &m_app;
    accept();
    // Captures the app pointer and not `this`, because the sheet may be gone when the timer fires.
    if (showAll)
        QTimer::singleShot(0, app, [app] { app->setHubPage(HubPage::allDevices); });
}

CommitTextField* PlannedDevicesSheet::field(const QString& id) const
{
    // Null when the chain has no such field or it is of another type.
    return qobject_cast<CommitTextField*>(m_tabForm->field(id));
}

QLabel* PlannedDevicesSheet::emptyNote(OtherSystemKind kind) const
{
    // value() returns a default block for a family without one, so this getter and those below
    // give null and add nothing to the hash.
    return m_blocks.value(kind).empty;
}

QPushButton* PlannedDevicesSheet::addButton(OtherSystemKind kind) const
{
    return m_blocks.value(kind).add;
}

QMenu* PlannedDevicesSheet::bindMenu(OtherSystemKind kind, const QString& deviceId) const
{
    // Each value() falls back to an empty default, so an unknown family or device ends in a null
    // button just like a device without one.
    const QPushButton* bind = m_blocks.value(kind).byId.value(deviceId).bind;
    return bind ? bind->menu() : nullptr;
}

QToolButton* PlannedDevicesSheet::removeButton(OtherSystemKind kind, const QString& deviceId) const
{
    return m_blocks.value(kind).byId.value(deviceId).remove;
}

QLabel* PlannedDevicesSheet::statusText(OtherSystemKind kind, const QString& deviceId) const
{
    return m_blocks.value(kind).byId.value(deviceId).status;
}

void PlannedDevicesSheet::keyPressEvent(QKeyEvent* event)
{
    // Return in an entry commits it (CommitTextField); only elsewhere is it "Done".
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Covers both Return and the keypad's Enter. Accepting the event here ends its way; passed on
    // to QDialog, it would click the default button and close the sheet in the middle of typing.
    if (enter && qobject_cast<QLineEdit*>(focusWidget())) {
        event->accept();
        return;
    }
    // Everything else keeps the dialog's own behaviour, including Escape, which rejects the sheet
    // without passing through finish().
    QDialog::keyPressEvent(event);
}
