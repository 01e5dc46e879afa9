#include "ui/families/axient/AxientInspector.h"

#include "links/shure/axient/screen/AxientInspectorModel.h"
#include "ui/kit/scale/UIScale.h"

#include <QCheckBox>
#include <QComboBox>

AxientInspector::AxientInspector(AxientManager& manager, QWidget* parent)
    : ShureChannelInspector(manager, OtherSystemKind::axient, parent)
{
    addChannelSection(QStringLiteral("556.125"));
    for (int i = 0; i < 3; ++i)
        m_channelInfo.append(m_channel->addInfo(QString()));
    addCommonRows();
    addTransmitterSection(AxientInspectorModel::noTransmitterText());
    buildShowLink();
    addReceiverSection(
        4, [this](const QString& host, const QString& name) { (void)m_manager.setReceiverName(host, name); });
    endReceiverSection(AxientInspectorModel::readOnlyNote());
    start();
}

void AxientInspector::buildShowLink()
{
    m_showLink = new ShureSection(QString(), 6);
    // What the ShowLink rows change, on the single selected channel's transmitter.
    auto onSingle = [this](auto change) {
        if (const std::optional<AXChannel> c = single())
            change(*c);
    };

    m_txName = new CommitTextField({}, ShureInspectorParts::nameHint(), 150);
    m_showLink->addRow(L("Saatja nimi", "TX name"), m_txName);
    connect(m_txName, &CommitTextField::committed, this, [this](const QString& text) {
        if (const std::optional<AXChannel> c = single())
            m_manager.setTxName(*c, text);
    });

    m_offset = new ShureStepper(AXWriteLines::kMinOffsetDb, AXWriteLines::kMaxOffsetDb);
    m_showLink->addRow(QStringLiteral("Offset"), m_offset);
    connect(m_offset, &ShureStepper::stepTo, this, [this, onSingle](int dB) {
        onSingle([this, dB](const AXChannel& c) { m_manager.setSlotOffset(c, dB); });
    });

    m_rfMute =
        ShureInspectorParts::reportedToggle(QStringLiteral("RF mute"), this, [this, onSingle](bool on) {
            onSingle([this, on](const AXChannel& c) { m_manager.setSlotRfMute(c, on); });
        });
    m_showLink->addRow(L("RF väljund", "RF output"), m_rfMute);

    m_power = new QComboBox;
    UIScale::track(m_power, [this] { m_power->setFixedWidth(UIScale::px(m_power, 150)); });
    m_showLink->addRow(L("Võimsus", "Power"), m_power);
    connect(m_power, &QComboBox::activated, this, [this, onSingle](int index) {
        const QString mode = m_power->itemData(index).toString();
        onSingle([this, mode](const AXChannel& c) { m_manager.setSlotPowerMode(c, mode); });
    });

    m_pad =
        ShureInspectorParts::reportedToggle(QStringLiteral("\u221212 dB"), this, [this, onSingle](bool on) {
            onSingle([this, on](const AXChannel& c) { m_manager.setSlotPad(c, on); });
        });
    m_padRow = m_showLink->addRow(QStringLiteral("Input pad"), m_pad);
    m_polarity =
        ShureInspectorParts::reportedToggle(L("Pööratud", "Inverted"), this, [this, onSingle](bool on) {
            onSingle([this, on](const AXChannel& c) { m_manager.setSlotPolarity(c, on); });
        });
    m_polarityRow = m_showLink->addRow(L("Polaarsus", "Polarity"), m_polarity);
    m_linkStrength = m_showLink->addInfo(L("Lingi tugevus", "Link strength"));
    frame()->addSection(m_showLink);
}

// ---- showing -------------------------------------------------------------------------------------

void AxientInspector::refresh()
{
    if (!showSelection())
        return;
    const bool one = m_list.size() == 1;
    m_channel->showInfo(m_channelInfo, one ? AxientInspectorModel::channelInfo(m_list.first())
                                           : QList<AxientInspectorModel::Info>());
    showCommonRows(AxientInspectorModel::controlsEnabled());

    m_transmitter->setVisible(one);
    const std::optional<std::pair<int, AXSlot>> slot = one ? m_list.first().activeSlot() : std::nullopt;
    m_showLink->setVisible(slot.has_value());
    const std::optional<AXDevice> device = one ? m_manager.device(m_list.first().deviceId) : std::nullopt;
    m_receiver->setVisible(device.has_value());
    if (one) {
        const AXTransmitter& tx = m_list.first().tx;
        m_noTransmitter->setVisible(!AxientInspectorModel::heard(tx));
        m_transmitter->showInfo(m_transmitterInfo, AxientInspectorModel::transmitterRows(tx));
        if (slot)
            showShowLink(m_list.first());
        if (device)
            showReceiverFacts(*device, AxientInspectorModel::receiverRows(*device), m_error);
    }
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

QStringList AxientInspector::infoTexts(const ShureSection* section)
{
    return section ? section->infoTexts() : QStringList();
}
