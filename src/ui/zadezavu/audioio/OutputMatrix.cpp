#include "ui/zadezavu/audioio/OutputMatrix.h"

#include "ui/kit/chrome/ActivitySpinner.h"
#include "ui/kit/scale/KitMetrics.h"
#include "ui/kit/scale/KitPoints.h"
#include "ui/zadezavu/LinkModePicker.h"
#include "ui/zadezavu/audioio/AudioIOLook.h"
#include "zadezavu/records/LinkMode.h"
#include "zadezavu/records/Params.h"
#include "zadezavu/records/PortLabel.h"
#include "zadezavu/records/ResourcePaths.h"
#include "zadezavu/shell/audioio/OutputGridModel.h"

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
constexpr double kGridSidePad = 20;

void gridSecondaryText(QLabel* label)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, KitPoints::secondary(label));
    label->setPalette(palette);
}

} // namespace

// ---- OutputRow ---------------------------------------------------------------------------------

OutputRow::OutputRow(ZadezavuStore* store, const AudioPort& port, QGridLayout* grid, int gridRow,
                     QWidget* parent)
    : QObject(parent)
    , m_store(store)
    , m_port(port)
{
    m_label = new QLabel(parent);
    m_label->setTextFormat(Qt::PlainText);
    grid->addWidget(m_label, gridRow, 0, Qt::AlignLeft | Qt::AlignVCenter);

    auto* deviceCell = new QWidget(parent);
    auto* deviceLine = new QHBoxLayout(deviceCell);
    AudioIOLook::fixLayout(deviceCell, deviceLine, 0, 0, 0, 0, kGridBusyGap);
    m_device = new QComboBox(deviceCell);
    AudioIOLook::fixWidth(m_device, kGridPickerWidth);
    connect(m_device, &QComboBox::activated, this,
            [this](int index) { chooseDevice(m_device->itemData(index).toLongLong()); });
    deviceLine->addWidget(m_device);
    m_spinner = new ActivitySpinner(10, deviceCell);
    m_spinner->hide();
    KitPoints::setTip(m_spinner, OutputGrid::busyText());
    deviceLine->addWidget(m_spinner);
    deviceLine->addStretch(1);
    grid->addWidget(deviceCell, gridRow, 1, Qt::AlignLeft | Qt::AlignVCenter);

    m_mode = new LinkModePicker(
        std::nullopt, LinkMode::micModes(), std::nullopt, std::nullopt, true, std::nullopt, {},
        [this](qint64 id) { chooseMode(id); }, parent);
    AudioIOLook::fixWidth(m_mode, kGridPickerWidth);
    grid->addWidget(m_mode, gridRow, 2, Qt::AlignLeft | Qt::AlignVCenter);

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
    AudioIOLook::fixFont(m_command, KitMetrics::kCaption);
    m_menu = new QMenu(m_command);
    m_command->setMenu(m_menu);
    grid->addWidget(m_command, gridRow, 6, Qt::AlignHCenter | Qt::AlignVCenter);

    m_widgets = {m_label, deviceCell, m_mode, m_boxes[0], m_boxes[1], m_boxes[2], m_command};
    refresh();
}

OutputRow::~OutputRow()
{
    for (QWidget* w : std::as_const(m_widgets)) {
        if (QLayout* layout = w->parentWidget() ? w->parentWidget()->layout() : nullptr)
            layout->removeWidget(w);
        w->hide();
        w->deleteLater();
    }
}

void OutputRow::setPort(const AudioPort& port)
{
    m_port = port;
    refresh();
}

void OutputRow::refresh()
{
    if (!m_store)
        return;
    const JSONValue& json = m_port.json;
    const qint64 id = m_port.id;
    const std::optional<qint64> link = OutputGrid::linkId(json);
    const std::optional<qint64> mode = OutputGrid::currentMode(*m_store, m_port);
    m_label->setText(outputLabel(id));

    const QList<MobileDevice> on = m_store->devicesOnOutput(m_port);
    const qint64 selected = on.isEmpty() ? -1 : on.first().id;
    {
        const QSignalBlocker quiet(m_device);
        m_device->clear();
        m_device->addItem(QStringLiteral("–"), QVariant::fromValue<qint64>(-1));
        for (const MobileDevice& device : m_store->devices())
            m_device->addItem(device.name(), QVariant::fromValue<qint64>(device.id));
        m_device->setCurrentIndex(std::max(0, m_device->findData(QVariant::fromValue<qint64>(selected))));
    }
    KitPoints::setTip(
        m_device,
        OutputGrid::deviceHelp(id, on.isEmpty() ? std::nullopt : std::optional<QString>(on.first().name())));

    const std::optional<AudioLink> record = link ? m_store->audioLink(*link) : std::nullopt;
    const std::optional<qint64> rf = record ? ZadezavuStore::linkRf(*record) : std::nullopt;
    m_mode->setFreeSlots(rf ? std::optional<qint64>(m_store->freeSlots(*rf, link)) : std::nullopt);
    m_mode->update(mode, LinkMode::micModes(), rf);
    m_mode->setEnabled(link.has_value() && !m_store->readOnlyReason());
    KitPoints::setTip(m_mode, OutputGrid::modeHelp(link.has_value(), mode));

    const QStringList& keys = OutputGrid::interfaceKeys();
    for (int i = 0; i < 3; ++i) {
        QCheckBox* box = m_boxes[i];
        const QSignalBlocker quiet(box);
        box->setChecked(OutputGrid::interfaceOn(json, keys[i]));
        box->setEnabled(OutputGrid::interfaceAvailable(json, keys[i]));
        KitPoints::setTip(box, OutputGrid::interfaceToggleTip(json, id, keys[i]));
    }

    const QString summary = OutputGrid::commandSummary(json);
    m_command->setText(summary);
    m_command->setEnabled(link.has_value());
    KitPoints::setTip(m_command, OutputGrid::commandHelp(link.has_value(), summary));
    m_menu->clear();
    const QList<Choice> choices = Params::commandRouting();
    for (int i = 0; i < 3; ++i) {
        m_menu->addSection(OutputGrid::interfaceTitle(keys[i]));
        auto* group = new QActionGroup(m_menu);
        group->setExclusive(true);
        const QString current = OutputGrid::commandChoice(json, keys[i]);
        for (const Choice& choice : choices) {
            const QString value = choice.value.stringValue().value_or(QString());
            QAction* action = m_menu->addAction(Params::choiceLabel(choices, choice.value));
            action->setCheckable(true);
            action->setChecked(value == current);
            action->setData(value);
            group->addAction(action);
            connect(action, &QAction::triggered, this, [this, i, value] { chooseCommand(i, value); });
        }
    }
}

void OutputRow::chooseDevice(qint64 mtUid)
{
    if (!m_store)
        return;
    if (mtUid < 0)
        run(m_store->clearOutput(m_port.id));
    else
        run(m_store->routeDeviceToOutput(mtUid, m_port.id, OutputGrid::routingMode(*m_store, m_port)));
    refresh(); // the mirror's value until the station's answer arrives
}

void OutputRow::chooseMode(qint64 modeId)
{
    if (!m_store)
        return;
    const std::optional<AudioPort> now = m_store->audioOutput(m_port.id);
    const std::optional<qint64> link = OutputGrid::linkId(now ? now->json : m_port.json);
    if (link)
        run(m_store->setLinkMode(*link, modeId));
}

void OutputRow::toggleInterface(int index, bool on)
{
    if (!m_store || index < 0 || index >= 3)
        return;
    const QString key = OutputGrid::interfaceKeys()[index];
    run(m_store->setOutput(
        m_port.id, JSONValue::Object{{key, JSONValue(on ? QStringLiteral("On") : QStringLiteral("Off"))}}));
    refresh();
}

void OutputRow::chooseCommand(int index, const QString& value)
{
    if (!m_store || index < 0 || index >= 3)
        return;
    const QString key = OutputGrid::interfaceKeys()[index];
    run(m_store->setOutput(m_port.id, JSONValue::Object{{key, JSONValue(value)}}));
}

void OutputRow::run(QCoro::Task<ZadezavuStore::Outcome> operation)
{
    track(this, std::move(operation));
}

QCoro::Task<> OutputRow::track(QPointer<OutputRow> row, QCoro::Task<ZadezavuStore::Outcome> operation)
{
    if (row)
        row->setBusy(true);
    co_await std::move(operation);
    if (row)
        row->setBusy(false);
}

void OutputRow::setBusy(bool on)
{
    // Of two operations at once, the first to end clears the mark.
    m_busy = on ? 1 : 0;
    m_spinner->setVisible(on);
}

// ---- OutputMatrix ------------------------------------------------------------------------------

OutputMatrix::OutputMatrix(ZadezavuStore* store, QWidget* parent)
    : QWidget(parent)
    , m_store(store)
{
    setObjectName(QStringLiteral("outputMatrix"));
    auto* column = new QVBoxLayout(this);
    AudioIOLook::fixLayout(this, column, 0, 0, 0, 0, 8);
    m_explanation = new QLabel(OutputGrid::explanation(), this);
    m_explanation->setTextFormat(Qt::PlainText);
    m_explanation->setWordWrap(true);
    AudioIOLook::fixFont(m_explanation, AudioIOLook::kCallout);
    gridSecondaryText(m_explanation);
    UIScale::track(m_explanation, [this] {
        m_explanation->setContentsMargins(UIScale::px(this, kGridSidePad), 0, UIScale::px(this, kGridSidePad),
                                          0);
    });
    column->addWidget(m_explanation);

    m_gridHolder = new QWidget(this);
    m_grid = new QGridLayout(m_gridHolder);
    UIScale::track(m_gridHolder, [this] {
        m_grid->setContentsMargins(UIScale::px(this, kGridSidePad), 0, UIScale::px(this, kGridSidePad),
                                   UIScale::px(this, kGridSidePad));
        m_grid->setHorizontalSpacing(UIScale::px(this, 12));
        m_grid->setVerticalSpacing(UIScale::px(this, 6));
    });
    const QStringList titles = OutputGrid::headers();
    for (int i = 0; i < titles.size(); ++i) {
        auto* title = new QLabel(titles[i], m_gridHolder);
        title->setTextFormat(Qt::PlainText);
        AudioIOLook::fixFont(title, KitMetrics::kCaption, QFont::Bold);
        gridSecondaryText(title);
        m_headers << title;
        m_grid->addWidget(title, 0, i, i >= 3 && i <= 5 ? Qt::AlignHCenter : Qt::AlignLeft);
    }
    auto* divider = new QFrame(m_gridHolder);
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Plain);
    divider->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    m_grid->addWidget(divider, 1, 0, 1, int(titles.size()));
    column->addWidget(m_gridHolder, 0, Qt::AlignLeft);
    column->addStretch(1);

    rebuild();
    if (m_store)
        m_store->changesOf(ZadezavuStore::routingKinds(), this, [this] { refresh(); });
}

OutputMatrix::~OutputMatrix() = default;

void OutputMatrix::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange && m_explanation) {
        m_explanation->setText(OutputGrid::explanation());
        const QStringList titles = OutputGrid::headers();
        for (qsizetype i = 0; i < m_headers.size() && i < titles.size(); ++i)
            m_headers[i]->setText(titles[i]);
        for (OutputRow* r : std::as_const(m_rows))
            r->setPort(r->port());
    }
    QWidget::changeEvent(event);
}

OutputRow* OutputMatrix::row(qint64 outputId) const
{
    for (OutputRow* r : m_rows)
        if (r->port().id == outputId)
            return r;
    return nullptr;
}

void OutputMatrix::refresh()
{
    if (!m_store)
        return;
    const QList<AudioPort> outputs = m_store->audioOutputs();
    QList<qint64> ids;
    for (const AudioPort& output : outputs)
        ids << output.id;
    if (ids != m_ids) {
        rebuild();
        return;
    }
    for (qsizetype i = 0; i < outputs.size(); ++i)
        m_rows[i]->setPort(outputs[i]);
}

void OutputMatrix::rebuild()
{
    qDeleteAll(std::exchange(m_rows, {}));
    m_ids.clear();
    if (!m_store)
        return;
    int gridRow = 2;
    for (const AudioPort& output : m_store->audioOutputs()) {
        m_ids << output.id;
        m_rows << new OutputRow(m_store, output, m_grid, gridRow++, m_gridHolder);
    }
}
