/*
 * Lays out the controls for one audio output across a shared grid row and turns the user's choices
 * into station writes. PortGrid hands a row its record through setPort(), and refresh() then
 * redraws the controls from that record and the store. In the other direction, a control's signal
 * calls a choose or toggle method, which passes an operation from m_writes to run(), and the base
 * row shows the spinner meanwhile. The controls are wired to activated, clicked and triggered,
 * which Qt emits for user action but not for setCurrentIndex() or setChecked(), so a redraw never
 * sends a write.
 */
#include "ui/zadezavu/audioio/matrix/OutputMatrix.h"

#include "ui/kit/chrome/NameComboBox.h"
#include "ui/kit/scale/KitText.h"
#include "zadezavu/store/StationLinks.h"
#include "zadezavu/store/StationWrites.h"

#include "foundation/params/Params.h"
#include "records/zadezavu/LinkMode.h"
#include "ui/kit/chrome/ActivitySpinner.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/zadezavu/audioio/AudioIOLook.h"
#include "ui/zadezavu/links/LinkModePicker.h"
#include "zadezavu/records/PortLabel.h"
#include "zadezavu/records/ResourcePaths.h"
#include "zadezavu/shell/audioio/matrix/OutputGridModel.h"
#include "zadezavu/store/StationLookups.h"
#include "zadezavu/store/StationNotices.h"
#include "zadezavu/store/StationRead.h"
#include "zadezavu/store/operations/LinkRouting.h"

#include <QActionGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr double kGridPickerWidth = 170;
constexpr double kGridCommandWidth = 130;
constexpr double kGridBusyGap = 4;

} // namespace

// ---- OutputRow ---------------------------------------------------------------------------------

OutputRow::OutputRow(StationWrites* writes, const AudioPort& port, QGridLayout* grid, int gridRow,
                     QWidget* parent)
    : PortRow(writes, port, parent)
{
    // The row is a plain QObject, so its widgets are children of the grid's holder and not of the
    // row. They go with the row only because setCells() below lists them.
    m_label = new QLabel(parent);
    m_label->setTextFormat(Qt::PlainText);
    grid->addWidget(m_label, gridRow, 0, Qt::AlignLeft | Qt::AlignVCenter);

    auto* deviceCell = new QWidget(parent);
    auto* deviceLine = new QHBoxLayout(deviceCell);
    AudioIOLook::fixLayout(deviceCell, deviceLine, 0, 0, 0, 0, kGridBusyGap);
    m_device = new NameComboBox(deviceCell);
    AudioIOLook::fixWidth(m_device, kGridPickerWidth);
    // The entry's data is the device id, or -1 for "–", so the handler does not depend on the
    // order of the entries.
    connect(m_device, &QComboBox::activated, this,
            [this](int index) { chooseDevice(m_device->itemData(index).toLongLong()); });
    deviceLine->addWidget(m_device);
    auto* spinner = new ActivitySpinner(10, deviceCell);
    spinner->hide();
    KitLook::setTip(spinner, OutputGrid::busyText());
    deviceLine->addWidget(spinner);
    // Once registered here, setBusy() in the base class shows and hides the spinner; it starts
    // hidden because no operation is running yet.
    setSpinner(spinner);
    deviceLine->addStretch(1);
    grid->addWidget(deviceCell, gridRow, 1, Qt::AlignLeft | Qt::AlignVCenter);

    m_mode = new LinkModePicker(
        std::nullopt, LinkMode::micModes(), std::nullopt, std::nullopt, true, std::nullopt, {},
        [this](qint64 id) { chooseMode(id); }, parent);
    AudioIOLook::fixWidth(m_mode, kGridPickerWidth);
    grid->addWidget(m_mode, gridRow, 2, Qt::AlignLeft | Qt::AlignVCenter);

    // Box i sits in grid column 3 + i and stands for interfaceKeys()[i]. The toggle handler,
    // refresh() and the command menu rely on that same order.
    for (int i = 0; i < 3; ++i) {
        auto* box = new QCheckBox(parent);
        connect(box, &QCheckBox::clicked, this, [this, i](bool checked) { toggleInterface(i, checked); });
        m_boxes << box;
        grid->addWidget(box, gridRow, 3 + i, Qt::AlignHCenter | Qt::AlignVCenter);
    }

    m_command = new QToolButton(parent);
    m_command->setPopupMode(QToolButton::InstantPopup);
    m_command->setToolButtonStyle(Qt::ToolButtonTextOnly);
    AudioIOLook::fixWidth(m_command, kGridCommandWidth);
    AudioIOLook::fixFont(m_command, UIScale::kCaption);
    m_menu = new QMenu(m_command);
    m_command->setMenu(m_menu);
    grid->addWidget(m_command, gridRow, 6, Qt::AlignHCenter | Qt::AlignVCenter);

    // The combo box and the spinner are children of deviceCell, so listing that cell covers both.
    // refresh() has to come last because it touches the controls created above.
    setCells({m_label, deviceCell, m_mode, m_boxes[0], m_boxes[1], m_boxes[2], m_command});
    refresh();
}

OutputRow::~OutputRow() = default;

void OutputRow::refresh()
{
    // Without a store the controls keep what they last showed.
    if (!m_store)
        return;
    const JSONValue& json = m_port.json;
    const qint64 id = m_port.id;
    const std::optional<qint64> link = OutputGrid::linkId(json);
    const std::optional<qint64> mode = OutputGrid::currentMode(*m_store, m_port);
    m_label->setText(outputLabel(id));

    const QList<MobileDevice> on = StationLinks::devicesOnOutput(*m_store, m_port);
    // If several devices feed this output, the picker shows the first one. With none, -1 matches
    // the data of the "–" entry.
    const qint64 selected = on.isEmpty() ? -1 : on.first().id;
    {
        // Clearing and refilling moves the current index more than once; the blocker hides those
        // steps from listeners until the block ends.
        const QSignalBlocker quiet(m_device);
        m_device->clear();
        m_device->addItem(QStringLiteral("–"), QVariant::fromValue<qint64>(-1));
        for (const MobileDevice& device : m_store->devices())
            m_device->addItem(device.name(), QVariant::fromValue<qint64>(device.id));
        // findData() gives -1 for a device that is not in the list, and max() turns that into 0,
        // the "–" entry. With devices 7 and 9 the entries hold -1, 7, 9: selected 9 gives index 2,
        // while an unknown 12 gives -1 and so index 0.
        m_device->setCurrentIndex(std::max(0, m_device->findData(QVariant::fromValue<qint64>(selected))));
    }
    KitLook::setTip(
        m_device,
        OutputGrid::deviceHelp(id, on.isEmpty() ? std::nullopt : std::optional<QString>(on.first().name())));

    // The lookup runs from the link to its record to the record's RF. If one step finds nothing,
    // rf stays empty and the picker gets no free slot count either.
    const std::optional<AudioLink> record = link ? StationLookups::audioLink(*m_store, *link) : std::nullopt;
    const std::optional<qint64> rf = record ? StationLinks::linkRf(*record) : std::nullopt;
    m_mode->setFreeSlots(rf ? std::optional<qint64>(StationLinks::freeSlots(*m_store, *rf, link))
                            : std::nullopt);
    m_mode->update(mode, LinkMode::micModes(), rf);
    // The mode is a property of the link, so an output without a link has nothing to set. A
    // read-only reason from the store disables the picker as well.
    m_mode->setEnabled(link.has_value() && !StationNotices::readOnlyReason(*m_store));
    KitLook::setTip(m_mode, OutputGrid::modeHelp(link.has_value(), mode));

    const QStringList& keys = OutputGrid::interfaceKeys();
    for (int i = 0; i < 3; ++i) {
        QCheckBox* box = m_boxes[i];
        const QSignalBlocker quiet(box);
        box->setChecked(OutputGrid::interfaceOn(json, keys[i]));
        box->setEnabled(OutputGrid::interfaceAvailable(json, keys[i]));
        KitLook::setTip(box, OutputGrid::interfaceToggleTip(json, id, keys[i]));
    }

    const QString summary = OutputGrid::commandSummary(json);
    m_command->setText(summary);
    m_command->setEnabled(link.has_value());
    KitLook::setTip(m_command, OutputGrid::commandHelp(link.has_value(), summary));
    // The menu is filled anew on each refresh, since both the check marks and the translated
    // labels may have changed.
    m_menu->clear();
    const QList<Choice> choices = Params::commandRouting();
    for (int i = 0; i < 3; ++i) {
        m_menu->addSection(OutputGrid::interfaceTitle(keys[i]));
        auto* group = new QActionGroup(m_menu);
        group->setExclusive(true);
        const QString current = OutputGrid::commandChoice(json, keys[i]);
        for (const Choice& choice : choices) {
            const QString value = choice.value.stringValue().value_or(QString());
            QAction* action =
                m_menu->addAction(KitText::buttonText(Params::choiceLabel(choices, choice.value)));
            action->setCheckable(true);
            action->setChecked(value == current);
            action->setData(value);
            group->addAction(action);
            // i and value are captured by copy, because choices and the loop variables are gone by
            // the time the user picks an entry.
            connect(action, &QAction::triggered, this, [this, i, value] { chooseCommand(i, value); });
        }
    }
}

// A negative id clears the output; any other id, 0 included, is routed to it with the mode that
// OutputGrid::routingMode() derives from the store and this port.
void OutputRow::chooseDevice(qint64 mtUid)
{
    if (!m_store)
        return;
    if (mtUid < 0)
        run(m_writes->links().clearOutput(m_port.id));
    else
        run(m_writes->links().routeDeviceToOutput(mtUid, m_port.id,
                                                  OutputGrid::routingMode(*m_store, m_port)));
    refresh(); // the mirror's value until the station's answer arrives
}

void OutputRow::chooseMode(qint64 modeId)
{
    if (!m_store)
        return;
    // Reads the output again at the moment of the choice, so the mode goes to the link the store
    // holds now. m_port is the fallback when the store no longer lists the output; without a link
    // nothing is sent.
    const std::optional<AudioPort> now = StationLookups::audioOutput(*m_store, m_port.id);
    const std::optional<qint64> link = OutputGrid::linkId(now ? now->json : m_port.json);
    if (link)
        run(m_writes->links().setLinkMode(*link, modeId));
}

// Callable from outside the row, hence the index check before the key lookup. toggleInterface(1,
// true) writes "On" under interfaceKeys()[1] and leaves the other two keys out of the write.
void OutputRow::toggleInterface(int index, bool on)
{
    if (!m_store || index < 0 || index >= 3)
        return;
    const QString key = OutputGrid::interfaceKeys()[index];
    run(m_writes->setOutput(
        m_port.id, JSONValue::Object{{key, JSONValue(on ? QStringLiteral("On") : QStringLiteral("Off"))}}));
    // The click has already flipped the box; this sets it back to the value in m_port until
    // setPort() brings a newer record.
    refresh();
}

// Writes the same key as toggleInterface(), but with the menu entry's value in place of "On" or
// "Off". An interface's box and its command section therefore act on one field of the output.
void OutputRow::chooseCommand(int index, const QString& value)
{
    if (!m_store || index < 0 || index >= 3)
        return;
    const QString key = OutputGrid::interfaceKeys()[index];
    run(m_writes->setOutput(m_port.id, JSONValue::Object{{key, JSONValue(value)}}));
}

// ---- OutputMatrix ------------------------------------------------------------------------------

OutputMatrix::OutputMatrix(StationWrites* writes, QWidget* parent)
    : PortGrid(
          writes, {&OutputGrid::explanation, &OutputGrid::headers},
          [](int column) -> Qt::Alignment {
              // Columns 3 to 5 hold the check boxes, which are centred in their cells, so their
              // titles are centred too.
              return column >= 3 && column <= 5 ? Qt::AlignHCenter : Qt::AlignLeft;
          },
          parent)
{
    setObjectName(QStringLiteral("outputMatrix"));
    populate();
}

OutputMatrix::~OutputMatrix() = default;

QList<AudioPort> OutputMatrix::ports() const
{
    // No null check is needed: refresh() and rebuild() in PortGrid call this only after testing
    // m_store. The order returned here becomes the order of the grid rows.
    return m_store->audioOutputs();
}

PortRow* OutputMatrix::makeRow(const AudioPort& port, QGridLayout* grid, int gridRow, QWidget* parent)
{
    // The row becomes a child of parent, but PortGrid also keeps it in its list and deletes it on
    // the next rebuild.
    return new OutputRow(m_writes, port, grid, gridRow, parent);
}
