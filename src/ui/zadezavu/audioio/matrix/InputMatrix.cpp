/*
 * Builds the input grid: each row shows an input's number, name, source, link mode and listening
 * devices, and turns edits into station operations. Data flows one way: refresh() copies the
 * record and what the store knows about its link into the controls, while the action methods start
 * a write through run() and leave the shown record alone. The mode picker has two roles, as it
 * edits the link's mode when the input has a link and otherwise picks the mode for the next
 * listener added. InputMatrix supplies the ports and the rows to PortGrid.
 */
#include "ui/zadezavu/audioio/matrix/InputMatrix.h"

#include "ui/kit/chrome/PeerName.h"
#include "zadezavu/store/StationLinks.h"
#include "zadezavu/store/StationWrites.h"

#include "records/zadezavu/LinkMode.h"
#include "ui/kit/chrome/ActivitySpinner.h"
#include "ui/kit/glyphs/SymbolGlyph.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/zadezavu/audioio/AudioIOLook.h"
#include "ui/zadezavu/links/LinkModePicker.h"
#include "zadezavu/shell/audioio/matrix/InputGridModel.h"
#include "zadezavu/shell/audioio/rows/IEMActions.h"
#include "zadezavu/shell/audioio/rows/IEMRouting.h"
#include "zadezavu/store/StationLookups.h"
#include "zadezavu/store/StationNotices.h"
#include "zadezavu/store/StationRead.h"
#include "zadezavu/store/operations/InEarRouting.h"
#include "zadezavu/store/operations/LinkRouting.h"

#include <QButtonGroup>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Fixed widths in points, the same for each row, so that the columns keep their place whatever a
// name or mode text measures.
constexpr double kInputNameWidth = 140;
constexpr double kInputSourceWidth = 210;
constexpr double kInputModeWidth = 220;
constexpr double kInputAddWidth = 30;
constexpr double kInputListenerGap = 4;

} // namespace

// ---- InputRow ----------------------------------------------------------------------------------

InputRow::InputRow(StationWrites* writes, const AudioPort& port, QGridLayout* grid, int gridRow,
                   QWidget* parent)
    : PortRow(writes, port, parent)
    , m_addModeId(InputGrid::kDefaultAddMode)
{
    m_number = new QLabel(parent);
    m_number->setTextFormat(Qt::PlainText);
    AudioIOLook::fixFont(m_number, 1.0);
    grid->addWidget(m_number, gridRow, 0, Qt::AlignLeft | Qt::AlignVCenter);

    m_name = new QLineEdit(parent);
    AudioIOLook::fixWidth(m_name, kInputNameWidth);
    // The name is sent on Return; merely leaving the field sends nothing.
    connect(m_name, &QLineEdit::returnPressed, this, [this] { submitName(); });
    grid->addWidget(m_name, gridRow, 1, Qt::AlignLeft | Qt::AlignVCenter);

    auto* sourceCell = new QWidget(parent);
    auto* sourceLine = new QHBoxLayout(sourceCell);
    AudioIOLook::fixLayout(sourceCell, sourceLine, 0, 0, 0, 0, 0);
    AudioIOLook::fixWidth(sourceCell, kInputSourceWidth);
    // The group belongs to the row, while the buttons belong to the cell widget. Its ids 0 to 2
    // are also the indexes into IEMRouting::sources(), which chooseSource() and refresh() rely on.
    m_sourceGroup = new QButtonGroup(this);
    m_sourceGroup->setExclusive(true);
    for (int i = 0; i < 3; ++i) {
        auto* button = new QToolButton(sourceCell);
        button->setText(IEMRouting::sources()[size_t(i)].label);
        button->setCheckable(true);
        // Expanding lets the three buttons share the cell's fixed width, whatever their labels.
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        AudioIOLook::fixFont(button, UIScale::kCaption);
        m_sourceGroup->addButton(button, i);
        m_sources << button;
        sourceLine->addWidget(button);
    }
    // idClicked comes from clicks and not from setChecked(), so refresh() can set the buttons
    // without starting a write.
    connect(m_sourceGroup, &QButtonGroup::idClicked, this, [this](int id) { chooseSource(id); });
    grid->addWidget(sourceCell, gridRow, 2, Qt::AlignLeft | Qt::AlignVCenter);

    // The picker is a child of `parent` and not of the row, so its callback could still run once
    // the row is gone. The QPointer turns such a late call into a no-op.
    m_mode = new LinkModePicker(
        m_addModeId, LinkMode::iemModes(), std::nullopt, std::nullopt, false, std::nullopt, {},
        [self = QPointer<InputRow>(this)](qint64 id) {
            if (self)
                self->chooseMode(id);
        },
        parent);
    AudioIOLook::fixWidth(m_mode, kInputModeWidth);
    grid->addWidget(m_mode, gridRow, 3, Qt::AlignLeft | Qt::AlignVCenter);

    m_listenerCell = new QWidget(parent);
    m_listenerLine = new QHBoxLayout(m_listenerCell);
    AudioIOLook::fixLayout(m_listenerCell, m_listenerLine, 0, 0, 0, 0, kInputListenerGap);
    m_add = new QToolButton(m_listenerCell);
    m_add->setObjectName(QStringLiteral("addListener"));
    m_add->setAutoRaise(true);
    m_add->setPopupMode(QToolButton::InstantPopup);
    AudioIOLook::fixWidth(m_add, kInputAddWidth);
    // The button outlives the row by a turn (deleteLater): the update holds the button only.
    QToolButton* add = m_add;
    UIScale::track(add, [add] {
        const int side = UIScale::px(add, 13);
        add->setIcon(SymbolGlyph::icon(QStringLiteral("plus"), QPalette::ButtonText));
        add->setIconSize(QSize(side, side));
    });
    m_menu = new QMenu(m_add);
    m_add->setMenu(m_menu);
    // Refilled on opening, so the entries reflect the store at that moment and not the last
    // refresh.
    connect(m_menu, &QMenu::aboutToShow, this, [this] { fillMenu(); });
    m_listenerLine->addWidget(m_add);
    m_spinner = new ActivitySpinner(10, m_listenerCell);
    m_spinner->hide();
    m_listenerLine->addWidget(m_spinner);
    setSpinner(m_spinner);
    m_listenerLine->addStretch(1);
    grid->addWidget(m_listenerCell, gridRow, 4, Qt::AlignLeft | Qt::AlignVCenter);

    setCells({m_number, m_name, sourceCell, m_mode, m_listenerCell});
    // Comes last because refresh() touches all the controls made above.
    refresh();
}

InputRow::~InputRow() = default;

void InputRow::refresh()
{
    if (!m_store)
        return;
    const JSONValue& json = m_port.json;
    const qint64 id = m_port.id;
    // Ids count from 0 and the display from 1: input 0 is shown as 1.
    m_number->setText(QString::number(id + 1));

    // The station's name replaces the field only when it changed there.
    const QString stored = InputGrid::name(json);
    // This protects typing in progress. If the stored name is "A" and the user has typed "B"
    // without pressing Return, a refresh caused by something else finds "A" equal to m_shownName
    // and leaves "B" alone. On the first refresh m_shownName is empty, so the name is set even if
    // it is blank.
    if (!m_shownName || *m_shownName != stored) {
        m_shownName = stored;
        m_name->setText(stored);
    }
    KitLook::setTip(m_name, InputGrid::nameHelp(id));

    const QString source = InputGrid::source(json);
    for (int i = 0; i < 3; ++i) {
        const QSignalBlocker quiet(m_sources[i]);
        m_sources[i]->setChecked(IEMRouting::sources()[size_t(i)].value == source);
    }
    const QString sourceTip = InputGrid::sourceHelp(json, id);
    for (QAbstractButton* button : std::as_const(m_sources))
        KitLook::setTip(button, sourceTip);
    if (!m_sourceGroup->checkedButton()) {
        // An unknown source shows no segment chosen.
        m_sourceGroup->setExclusive(false);
        for (QAbstractButton* button : std::as_const(m_sources))
            button->setChecked(false);
        m_sourceGroup->setExclusive(true);
    }

    // These values build on each other: without a link there is no record, without a record no RF
    // channel, and without that no count of free slots. Each step passes on an empty optional,
    // which the picker receives as "not known".
    const std::optional<qint64> link = InputGrid::linkId(json);
    const std::optional<qint64> mode = InputGrid::currentMode(*m_store, m_port);
    const std::optional<AudioLink> record = link ? StationLookups::audioLink(*m_store, *link) : std::nullopt;
    const std::optional<qint64> rf = record ? StationLinks::linkRf(*record) : std::nullopt;
    m_mode->setFreeSlots(rf ? std::optional<qint64>(StationLinks::freeSlots(*m_store, *rf, link))
                            : std::nullopt);
    // With no current mode the picker shows the remembered m_addModeId, the mode addListener()
    // would use.
    m_mode->update(mode ? *mode : m_addModeId, InputGrid::modes(mode), rf);
    // A read-only station locks the picker only while there is a link to change. Without one, a
    // choice is just remembered in this row and writes nothing.
    m_mode->setEnabled(!(link && StationNotices::readOnlyReason(*m_store)));
    KitLook::setTip(m_mode, InputGrid::modeHelp(link.has_value(), mode));

    // Deletion waits for the event loop, since a button may still be delivering the click that led
    // here. Until then it would stay visible in the cell, so it is taken out of the layout and
    // hidden at once.
    for (QToolButton* button : std::as_const(m_listeners)) {
        m_listenerLine->removeWidget(button);
        button->hide();
        button->deleteLater();
    }
    m_listeners.clear();
    // Insert position that keeps the listeners in order ahead of the add button, the spinner and
    // the stretch. With two listeners they take places 0 and 1 and the add button moves to 2.
    int at = 0;
    if (link) {
        for (const MobileDevice& device : StationLinks::devicesOnInput(*m_store, m_port)) {
            auto* button = new QToolButton(m_listenerCell);
            PeerName::show(button, device.name());
            button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
            button->setLayoutDirection(Qt::RightToLeft); // the mark after the name
            const int side = UIScale::px(button, 11);
            button->setIcon(
                SymbolGlyph::icon(QStringLiteral("xmark.circle.fill"), QPalette::PlaceholderText));
            button->setIconSize(QSize(side, side));
            AudioIOLook::fixFont(button, UIScale::kCaption);
            KitLook::setTip(button, InputGrid::listenerHelp(device.name(), id));
            // Captured by value, as `device` ends with the loop pass and the click comes much
            // later.
            const qint64 mtUid = device.id;
            connect(button, &QToolButton::clicked, this, [this, mtUid] { removeListener(mtUid); });
            m_listenerLine->insertWidget(at++, button);
            m_listeners << button;
        }
    }
    KitLook::setTip(m_add, InputGrid::addHelp(id));
    KitLook::setTip(m_spinner, InputGrid::busyText());
    fillMenu();
}

// Offers the devices not yet listening to this input. A device that hears another input is still
// listed, and that input's id goes into its entry title; for a device hearing none the id is
// empty. Without a store the menu stays empty.
void InputRow::fillMenu()
{
    m_menu->clear();
    if (!m_store)
        return;
    QList<qint64> listening;
    if (InputGrid::linkId(m_port.json))
        for (const MobileDevice& device : StationLinks::devicesOnInput(*m_store, m_port))
            listening << device.id;
    for (const MobileDevice& device : IEMRouting::seks(m_store->devices())) {
        if (listening.contains(device.id))
            continue;
        const std::optional<AudioPort> heard = StationLookups::input(*m_store, device);
        const std::optional<qint64> current = heard ? std::optional<qint64>(heard->id) : std::nullopt;
        QAction* action =
            PeerName::addEntry(m_menu, device.name(), [current](const QString& name) -> QString {
                return InputGrid::addEntryTitle(name, current);
            });
        const qint64 mtUid = device.id;
        connect(action, &QAction::triggered, this, [this, mtUid] { addListener(mtUid); });
    }
}

// Sends the text exactly as typed, without trimming or comparing it with the stored name. The
// object holds just the name, not the rest of the record.
void InputRow::submitName()
{
    if (!m_store)
        return;
    run(m_writes->setInput(m_port.id,
                           JSONValue::Object{{QStringLiteral("name"), JSONValue(m_name->text())}}));
}

void InputRow::chooseSource(int index)
{
    // The range check must come before the cast: an index of -1 would turn into a huge size_t and
    // read far outside the list.
    if (!m_store || index < 0 || index >= 3)
        return;
    run(m_writes->inEar().setInputSource(m_port.id, JSONValue(IEMRouting::sources()[size_t(index)].value)));
    // The click has already checked the new button, so this puts the selection back to what the
    // record says.
    refresh(); // the mirror's value until the station's answer arrives
}

void InputRow::chooseMode(qint64 modeId)
{
    if (!m_store)
        return;
    // Looks the input up again because its link may have come or gone since the row's record was
    // set; m_port serves only when the store no longer has the input.
    const std::optional<AudioPort> now = StationLookups::audioInput(*m_store, m_port.id);
    const std::optional<qint64> link = InputGrid::linkId(now ? now->json : m_port.json);
    // With no link there is nothing to write. The choice is kept for the next addListener(), and
    // refresh() shows it in the picker. Once a link exists, later choices go to the link and
    // m_addModeId keeps its value, ready for when the link is gone.
    if (!link) {
        m_addModeId = modeId;
        refresh();
        return;
    }
    run(m_writes->links().setLinkMode(*link, modeId));
}

// Only the device is named, not the input.
void InputRow::removeListener(qint64 mtUid)
{
    if (m_store)
        run(IEMActions::remove(m_writes, mtUid));
}

void InputRow::addListener(qint64 mtUid)
{
    if (!m_store)
        return;
    const std::optional<AudioPort> now = StationLookups::audioInput(*m_store, m_port.id);
    const std::optional<qint64> mode = InputGrid::currentMode(*m_store, now ? *now : m_port);
    // An existing link's mode wins over the remembered one, so a further listener is added with
    // the mode already in use. m_addModeId counts only when the input has no current mode.
    run(m_writes->inEar().routeInputToDevice(m_port.id, mtUid, mode.value_or(m_addModeId)));
}

// ---- InputMatrix -------------------------------------------------------------------------------

InputMatrix::InputMatrix(StationWrites* writes, QWidget* parent)
    : PortGrid(
          writes, {&InputGrid::explanation, &InputGrid::headers},
          [](int) -> Qt::Alignment { return Qt::AlignLeft; }, parent)
{
    setObjectName(QStringLiteral("inputMatrix"));
    // Called from this constructor because, while PortGrid's own is running, a virtual call can't
    // reach ports() and makeRow() of this class.
    populate();
}

InputMatrix::~InputMatrix() = default;

QList<AudioPort> InputMatrix::ports() const
{
    return m_store->audioInputs();
}

PortRow* InputMatrix::makeRow(const AudioPort& port, QGridLayout* grid, int gridRow, QWidget* parent)
{
    return new InputRow(m_writes, port, grid, gridRow, parent);
}
