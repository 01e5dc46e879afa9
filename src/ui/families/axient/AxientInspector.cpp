#include "ui/families/axient/AxientInspector.h"

#include "foundation/families/OtherSystems.h"
#include "foundation/settings/AppLanguage.h"
#include "links/shure/axient/AxientManager.h"
#include "ui/families/axient/AxientInspectorModel.h"
#include "ui/families/shure/ShureInspectorParts.h"
#include "ui/families/shure/ShureSelection.h"
#include "ui/kit/controls/CommitTextField.h"
#include "ui/kit/scale/KitMetrics.h"
#include "ui/kit/scale/KitPoints.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

AxientInspector::AxientInspector(AxientManager& manager, QWidget* parent)
    : QWidget(parent)
    , m_manager(manager)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_frame = new ShureInspectorFrame;
    layout->addWidget(m_frame);
    buildChannel();
    buildTransmitter();
    buildShowLink();
    buildReceiver();
    connect(&m_manager, &AxientManager::changed, this, &AxientInspector::refresh);
    connect(&OtherSystems::shared(), &OtherSystems::accessChanged, this, [this](const QString& raw) {
        if (raw == OtherSystemKind(OtherSystemKind::axient).rawValue())
            refresh();
    });
    refresh();
}

void AxientInspector::setChannelIds(const QSet<QString>& ids)
{
    if (ids == m_ids)
        return;
    m_ids = ids;
    refresh();
}

std::optional<AXChannel> AxientInspector::single() const
{
    if (m_list.size() != 1)
        return std::nullopt;
    return m_manager.channel(m_list.first().id);
}

// ---- building ------------------------------------------------------------------------------------

void AxientInspector::buildChannel()
{
    m_channel = new ShureSection(L("Kanal", "Channel"));
    m_name = new CommitTextField({}, ShureInspectorParts::nameHint(), 150);
    m_nameRow = m_channel->addRow(L("Nimi", "Name"), m_name);
    connect(m_name, &CommitTextField::committed, this, [this](const QString& text) {
        if (const std::optional<AXChannel> c = single())
            m_manager.setName(*c, text);
    });

    auto* frequency = new QWidget;
    auto* row = new QHBoxLayout(frequency);
    row->setContentsMargins(0, 0, 0, 0);
    m_frequency = new CommitTextField({}, QStringLiteral("556.125"), 100);
    auto* unit = new QLabel(QStringLiteral("MHz"));
    KitPoints::followSecondary(unit);
    row->addWidget(m_frequency);
    row->addWidget(unit);
    m_frequencyRow = m_channel->addRow(L("Sagedus", "Frequency"), frequency);
    connect(m_frequency, &CommitTextField::committed, this, [this](const QString& text) {
        const std::optional<qint64> kHz = ShureSelection::frequencyEntry(text);
        if (!kHz)
            return;
        if (const std::optional<AXChannel> c = single())
            m_manager.setFrequency(*c, *kHz);
    });
    for (int i = 0; i < 3; ++i)
        m_channelInfo.append(m_channel->addInfo(QString()));

    m_common = new ShureCommonRows(*m_channel);
    connect(m_common, &ShureCommonRows::gainTo, this, [this](int dB) {
        for (const AXChannel& c : std::as_const(m_list))
            m_manager.setGain(c, dB);
    });
    connect(m_common, &ShureCommonRows::muteTo, this, [this](bool on) {
        for (const AXChannel& c : std::as_const(m_list))
            (void)m_manager.send(AxientManager::Kind::write, c.deviceId,
                                 ShureSelection::muteLine(c.index, on));
    });
    connect(m_common, &ShureCommonRows::identifyPressed, this, [this] {
        for (const AXChannel& c : std::as_const(m_list))
            (void)m_manager.send(AxientManager::Kind::identify, c.deviceId,
                                 ShureSelection::identifyLine(c.index));
    });
    m_frame->addSection(m_channel);
}

void AxientInspector::buildTransmitter()
{
    m_transmitter = new ShureSection(L("Saatja", "Transmitter"), 4);
    m_noTransmitter = new QLabel(AxientInspectorModel::noTransmitterText());
    m_noTransmitter->setTextFormat(Qt::PlainText);
    KitPoints::followSecondary(m_noTransmitter);
    m_transmitter->addWidget(m_noTransmitter);
    m_frame->addSection(m_transmitter);
}

void AxientInspector::buildShowLink()
{
    m_showLink = new ShureSection(QString(), 6);
    auto slotWrite = [this](const QString& key, const QString& value) {
        if (const std::optional<AXChannel> c = single())
            m_manager.slotSet(*c, key, value);
    };

    m_txName = new CommitTextField({}, ShureInspectorParts::nameHint(), 150);
    m_showLink->addRow(L("Saatja nimi", "TX name"), m_txName);
    connect(m_txName, &CommitTextField::committed, this, [this](const QString& text) {
        if (const std::optional<AXChannel> c = single())
            m_manager.setTxName(*c, text);
    });

    m_offset = new ShureStepper(AxientInspectorModel::kMinOffsetDb, AxientInspectorModel::kMaxOffsetDb);
    m_showLink->addRow(QStringLiteral("Offset"), m_offset);
    connect(m_offset, &ShureStepper::stepTo, this, [slotWrite](int dB) {
        slotWrite(QStringLiteral("SLOT_OFFSET"), AxientInspectorModel::offsetValue(dB));
    });

    m_rfMute = ShureInspectorParts::reportedToggle(QStringLiteral("RF mute"), this, [slotWrite](bool on) {
        slotWrite(QStringLiteral("SLOT_RF_OUTPUT"), AxientInspectorModel::rfOutputValue(on));
    });
    m_showLink->addRow(L("RF väljund", "RF output"), m_rfMute);

    m_power = new QComboBox;
    UIScale::track(m_power, [this] { m_power->setFixedWidth(UIScale::px(m_power, 150)); });
    m_showLink->addRow(L("Võimsus", "Power"), m_power);
    connect(m_power, &QComboBox::activated, this, [this, slotWrite](int index) {
        slotWrite(QStringLiteral("SLOT_RF_POWER_MODE"), m_power->itemData(index).toString());
    });

    m_pad = ShureInspectorParts::reportedToggle(QStringLiteral("\u221212 dB"), this, [slotWrite](bool on) {
        slotWrite(QStringLiteral("SLOT_INPUT_PAD"), AxientInspectorModel::padValue(on));
    });
    m_padRow = m_showLink->addRow(QStringLiteral("Input pad"), m_pad);
    m_polarity = ShureInspectorParts::reportedToggle(L("Pööratud", "Inverted"), this, [slotWrite](bool on) {
        slotWrite(QStringLiteral("SLOT_POLARITY"), AxientInspectorModel::polarityValue(on));
    });
    m_polarityRow = m_showLink->addRow(L("Polaarsus", "Polarity"), m_polarity);
    m_linkStrength = m_showLink->addInfo(L("Lingi tugevus", "Link strength"));
    m_frame->addSection(m_showLink);
}

void AxientInspector::buildReceiver()
{
    m_receiver = new ShureSection(L("Vastuvõtja", "Receiver"), 4);
    m_receiverName = new CommitTextField({}, ShureInspectorParts::nameHint(), 150);
    m_receiver->addRow(L("Nimi", "Name"), m_receiverName);
    connect(m_receiverName, &CommitTextField::committed, this, [this](const QString& text) {
        const std::optional<AXChannel> c = single();
        const std::optional<QString> line = AxientInspectorModel::receiverNameLine(text);
        if (c && line)
            (void)m_manager.send(AxientManager::Kind::write, c->deviceId, *line);
    });
    m_error = ShureInspectorParts::caption();
    KitPoints::setSignalColor(m_error, KitPoints::kOrange);
    m_identifyReceiver = new QPushButton(L("Identify vastuvõtja", "Identify receiver"));
    connect(m_identifyReceiver, &QPushButton::clicked, this, [this] {
        if (const std::optional<AXChannel> c = single())
            (void)m_manager.send(AxientManager::Kind::identify, c->deviceId,
                                 ShureSelection::identifyReceiverLine());
    });
    // The facts go above the error, the button and the note.
    m_receiver->addWidget(m_error);
    auto* buttons = new QWidget;
    auto* row = new QHBoxLayout(buttons);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_identifyReceiver);
    row->addStretch(1);
    m_receiver->addWidget(buttons);
    QLabel* note = ShureInspectorParts::caption(AxientInspectorModel::readOnlyNote());
    KitPoints::followSecondary(note);
    m_receiver->addWidget(note);
    m_frame->addSection(m_receiver);
}

// ---- showing -------------------------------------------------------------------------------------

void AxientInspector::refresh()
{
    m_list = ShureSelection::listed(m_manager.orderedChannels(), m_ids);
    m_frame->setHeader(ShureSelection::headerOf(m_list));
    m_frame->setEmpty(m_list.isEmpty());
    if (m_list.isEmpty())
        return;
    m_frame->setLock(AxientManager::writeBlockReason());

    const bool one = m_list.size() == 1;
    m_nameRow->setVisible(one);
    m_frequencyRow->setVisible(one);
    if (one)
        showChannel(m_list.first());
    else
        m_channel->showInfo(m_channelInfo, {});
    m_common->update(ShureSelection::gainOf(m_list), ShureSelection::muteOnOf(m_list),
                     AxientInspectorModel::controlsEnabled(), ShureSelection::warningsOf(m_list));

    m_transmitter->setVisible(one);
    const std::optional<std::pair<int, AXSlot>> slot = one ? m_list.first().activeSlot() : std::nullopt;
    m_showLink->setVisible(slot.has_value());
    const std::optional<AXDevice> device = one ? m_manager.device(m_list.first().deviceId) : std::nullopt;
    m_receiver->setVisible(device.has_value());
    if (one) {
        showTransmitter(m_list.first());
        if (slot)
            showShowLink(m_list.first());
        if (device)
            showReceiver(*device);
    }
}

void AxientInspector::showChannel(const AXChannel& c)
{
    m_name->setValue(c.name);
    m_frequency->setValue(ShureSelection::frequencyField(c.frequencyKHz));
    m_channel->showInfo(m_channelInfo, AxientInspectorModel::channelInfo(c));
}

void AxientInspector::showTransmitter(const AXChannel& c)
{
    m_noTransmitter->setVisible(!AxientInspectorModel::heard(c.tx));
    m_transmitter->showInfo(m_transmitterInfo, AxientInspectorModel::transmitterRows(c.tx));
}

void AxientInspector::showShowLink(const AXChannel& c)
{
    const auto [number, slot] = *c.activeSlot();
    const AxientInspectorModel::ShowLink s = AxientInspectorModel::showLink(number, slot);
    const bool enabled = AxientInspectorModel::controlsEnabled();
    m_showLink->setTitle(s.title);
    m_txName->setValue(s.txName);
    m_offset->setState(s.offsetLabel, s.offset, enabled);
    m_rfMute->setChecked(s.rfMute);
    m_rfMute->setEnabled(enabled);

    ShureInspectorParts::showChoices(
        m_power, s.power, s.powerIndex ? std::optional(s.power.at(*s.powerIndex).value) : std::nullopt);
    m_power->setEnabled(enabled);

    m_padRow->setVisible(s.padShown);
    m_pad->setChecked(s.padOn);
    m_pad->setEnabled(enabled);
    m_polarityRow->setVisible(s.polarityShown);
    m_polarity->setChecked(s.polarityOn);
    m_polarity->setEnabled(enabled);
    m_linkStrength->setValue(s.linkStrength);
}

void AxientInspector::showReceiver(const AXDevice& device)
{
    m_receiverName->setValue(device.deviceName);
    // The facts sit between the name and the error.
    m_receiver->showInfo(m_receiverInfo, AxientInspectorModel::receiverRows(device), m_error);
    m_error->setText(device.error.value_or(QString()));
    m_error->setVisible(device.error.has_value());
}

QStringList AxientInspector::infoTexts(const ShureSection* section)
{
    return section ? section->infoTexts() : QStringList();
}
