#include "ui/families/ulxd/ULXDInspector.h"

#include "foundation/families/OtherSystems.h"
#include "foundation/settings/AppLanguage.h"
#include "links/shure/ulxd/ULXDManager.h"
#include "ui/families/shure/ShureInspectorParts.h"
#include "ui/families/shure/ShureSelection.h"
#include "ui/families/ulxd/ULXDInspectorModel.h"
#include "ui/kit/controls/CommitTextField.h"
#include "ui/kit/scale/KitPoints.h"
#include "ui/kit/scale/UIScale.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

/// Controls side by side in one row's content.
QWidget* ulxdLine(std::initializer_list<QWidget*> items)
{
    auto* line = new QWidget;
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    for (QWidget* item : items)
        row->addWidget(item);
    return line;
}

QComboBox* ulxdPicker(double width)
{
    auto* picker = new QComboBox;
    UIScale::track(picker, [picker, width] { picker->setFixedWidth(UIScale::px(picker, width)); });
    return picker;
}

QLineEdit* ulxdEntry(const QString& placeholder)
{
    auto* field = new QLineEdit;
    field->setPlaceholderText(placeholder);
    UIScale::track(field, [field] { field->setFixedWidth(UIScale::px(field, 44)); });
    return field;
}

} // namespace

ULXDInspector::ULXDInspector(ULXDManager& manager, QWidget* parent)
    : QWidget(parent)
    , m_manager(manager)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_frame = new ShureInspectorFrame;
    layout->addWidget(m_frame);
    buildChannel();
    buildTransmitter();
    buildReceiver();
    connect(&m_manager, &ULXDManager::changed, this, &ULXDInspector::refresh);
    connect(&OtherSystems::shared(), &OtherSystems::accessChanged, this, [this](const QString& raw) {
        if (raw == OtherSystemKind(OtherSystemKind::ulxd).rawValue())
            refresh();
    });
    refresh();
}

void ULXDInspector::setChannelIds(const QSet<QString>& ids)
{
    if (ids == m_ids)
        return;
    m_ids = ids;
    refresh();
}

std::optional<ULXChannel> ULXDInspector::single() const
{
    if (m_list.size() != 1)
        return std::nullopt;
    return m_manager.channel(m_list.first().id);
}

QString ULXDInspector::receiverHost() const
{
    return m_list.size() == 1 ? m_list.first().deviceId : QString();
}

void ULXDInspector::sendReceiver(const QString& line, bool sync)
{
    const QString host = receiverHost();
    if (host.isEmpty())
        return;
    if (m_manager.send(ULXDManager::Kind::write, host, line) && sync)
        ULXDManager::needsSync();
}

// ---- building ------------------------------------------------------------------------------------

void ULXDInspector::buildChannel()
{
    m_channel = new ShureSection(L("Kanal", "Channel"));
    m_name = new CommitTextField({}, ShureInspectorParts::nameHint(), 150);
    m_nameRow = m_channel->addRow(L("Nimi", "Name"), m_name);
    connect(m_name, &CommitTextField::committed, this, [this](const QString& text) {
        if (const std::optional<ULXChannel> c = single())
            m_manager.setName(*c, text);
    });

    m_frequency = new CommitTextField({}, QStringLiteral("512.350"), 100);
    auto* unit = new QLabel(QStringLiteral("MHz"));
    KitPoints::followSecondary(unit);
    m_frequencyRow = m_channel->addRow(L("Sagedus", "Frequency"), ulxdLine({m_frequency, unit}));
    connect(m_frequency, &CommitTextField::committed, this, [this](const QString& text) {
        const std::optional<qint64> kHz = ShureSelection::frequencyEntry(text);
        if (!kHz)
            return;
        if (const std::optional<ULXChannel> c = single())
            m_manager.setFrequency(*c, *kHz);
    });

    m_group = ulxdEntry(QStringLiteral("G"));
    m_chan = ulxdEntry(QStringLiteral("Ch"));
    m_setGroup = ShureInspectorParts::compactButton(L("Määra", "Set"));
    m_groupNow = new QLabel;
    m_groupNow->setTextFormat(Qt::PlainText);
    KitPoints::followSecondary(m_groupNow);
    m_groupRow = m_channel->addRow(L("Grupp, kanal", "Group, channel"),
                                   ulxdLine({m_group, m_chan, m_setGroup, m_groupNow}));
    connect(m_group, &QLineEdit::textChanged, this, &ULXDInspector::updateSetGroup);
    connect(m_chan, &QLineEdit::textChanged, this, &ULXDInspector::updateSetGroup);
    connect(m_setGroup, &QPushButton::clicked, this, [this] {
        const std::optional<int> group = ULXDInspectorModel::wholeNumber(m_group->text());
        const std::optional<int> number = ULXDInspectorModel::wholeNumber(m_chan->text());
        const std::optional<ULXChannel> c = single();
        if (group && number && c)
            m_manager.setGroupChannel(*c, *group, *number);
    });
    m_dante = m_channel->addInfo(QStringLiteral("Dante"));

    m_common = new ShureCommonRows(*m_channel);
    connect(m_common, &ShureCommonRows::gainTo, this, [this](int dB) {
        for (const ULXChannel& c : std::as_const(m_list))
            m_manager.setGain(c, dB);
    });
    connect(m_common, &ShureCommonRows::muteTo, this, [this](bool on) {
        for (const ULXChannel& c : std::as_const(m_list))
            (void)m_manager.send(ULXDManager::Kind::write, c.deviceId, ShureSelection::muteLine(c.index, on));
    });
    connect(m_common, &ShureCommonRows::identifyPressed, this, [this] {
        for (const ULXChannel& c : std::as_const(m_list))
            (void)m_manager.send(ULXDManager::Kind::identify, c.deviceId,
                                 ShureSelection::identifyLine(c.index));
    });
    m_frame->addSection(m_channel);
}

void ULXDInspector::buildTransmitter()
{
    m_transmitter = new ShureSection(L("Saatja", "Transmitter"), 4);
    m_noTransmitter = new QLabel(ULXDInspectorModel::noTransmitterText());
    m_noTransmitter->setTextFormat(Qt::PlainText);
    KitPoints::followSecondary(m_noTransmitter);
    m_transmitter->addWidget(m_noTransmitter);
    m_transmitterNote = ShureInspectorParts::caption(ULXDInspectorModel::transmitterNote());
    KitPoints::followSecondary(m_transmitterNote);
    m_transmitter->addWidget(m_transmitterNote);
    m_frame->addSection(m_transmitter);
}

void ULXDInspector::buildReceiver()
{
    m_receiver = new ShureSection(L("Vastuvõtja", "Receiver"), 6);
    m_receiverName = new CommitTextField({}, ShureInspectorParts::nameHint(), 150);
    m_receiver->addRow(L("Nimi", "Name"), m_receiverName);
    connect(m_receiverName, &CommitTextField::committed, this, [this](const QString& text) {
        const QString host = receiverHost();
        if (!host.isEmpty())
            m_manager.setDeviceName(host, text);
    });

    m_band = ulxdPicker(190);
    KitPoints::setTip(m_band,
                      L("Vastuvõtja riba (seadme sildil); ainult programmis – sageduste kontrolliks ja "
                        "koordineerimiseks",
                        "The receiver band (on the device label); only in the app – for frequency checks "
                        "and coordination"));
    m_bandRow = m_receiver->addRow(L("Riba", "Band"), m_band);
    connect(m_band, &QComboBox::activated, this, [this](int index) {
        const QString host = receiverHost();
        const QString code = m_band->itemData(index).toString();
        if (!host.isEmpty())
            m_manager.setManualBand(code.isEmpty() ? std::nullopt : std::optional(code), host);
    });

    m_highDensity = ShureInspectorParts::reportedToggle(QString(), this, [this](bool on) {
        sendReceiver(ULXDInspectorModel::switchLine(QStringLiteral("HIGH_DENSITY"), on), true);
    });
    m_receiver->addRow(QStringLiteral("High Density"), m_highDensity);

    m_encryption = ulxdPicker(110);
    m_newKey = ShureInspectorParts::compactButton(L("Uus võti", "New key"));
    m_receiver->addRow(L("Krüpteerimine", "Encryption"), ulxdLine({m_encryption, m_newKey}));
    connect(m_encryption, &QComboBox::activated, this, [this](int index) {
        const QString host = receiverHost();
        const QString mode = m_encryption->itemData(index).toString();
        if (!host.isEmpty() && !mode.isEmpty())
            m_manager.setEncryption(host, mode);
    });
    connect(m_newKey, &QPushButton::clicked, this, [this] {
        const QString host = receiverHost();
        if (!host.isEmpty())
            m_manager.regenerateKey(host);
    });

    // The "–" entry (no value) stands for a mode not reported yet and sends nothing.
    auto modePicker = [this](const QString& label, const QString& key, QWidget*& row) {
        QComboBox* picker = ulxdPicker(110);
        row = m_receiver->addRow(label, picker);
        connect(picker, &QComboBox::activated, this, [this, picker, key](int index) {
            const QString mode = picker->itemData(index).toString();
            if (!mode.isEmpty())
                sendReceiver(key + u' ' + mode);
        });
        return picker;
    };
    m_diversity = modePicker(QStringLiteral("Freq. diversity"),
                             QStringLiteral("SET FREQUENCY_DIVERSITY_MODE"), m_diversityRow);
    m_summing =
        modePicker(L("Summeerimine", "Summing"), QStringLiteral("SET AUDIO_SUMMING_MODE"), m_summingRow);

    m_scanLock = ShureInspectorParts::reportedToggle(L("Skaneerimine", "Scan"), this, [this](bool on) {
        sendReceiver(ULXDInspectorModel::switchLine(QStringLiteral("SCAN_LOCK"), on));
    });
    m_syncLock = ShureInspectorParts::reportedToggle(L("IR sünk", "IR sync"), this, [this](bool on) {
        sendReceiver(ULXDInspectorModel::switchLine(QStringLiteral("SYNC_LOCK"), on));
    });
    m_receiver->addRow(L("Lukud", "Locks"), ulxdLine({m_scanLock, m_syncLock}));

    m_error = ShureInspectorParts::caption();
    KitPoints::setSignalColor(m_error, KitPoints::kOrange);
    m_receiver->addWidget(m_error);
    m_identifyReceiver = new QPushButton(L("Identify vastuvõtja", "Identify receiver"));
    connect(m_identifyReceiver, &QPushButton::clicked, this, [this] {
        const QString host = receiverHost();
        if (!host.isEmpty())
            (void)m_manager.send(ULXDManager::Kind::identify, host, ShureSelection::identifyReceiverLine());
    });
    auto* buttons = ulxdLine({m_identifyReceiver});
    static_cast<QHBoxLayout*>(buttons->layout())->addStretch(1);
    m_receiver->addWidget(buttons);
    QLabel* note = ShureInspectorParts::caption(ULXDInspectorModel::receiverNote());
    KitPoints::followSecondary(note);
    m_receiver->addWidget(note);
    m_frame->addSection(m_receiver);
}

// ---- showing -------------------------------------------------------------------------------------

void ULXDInspector::refresh()
{
    m_list = ShureSelection::listed(m_manager.orderedChannels(), m_ids);
    m_frame->setHeader(ShureSelection::headerOf(m_list));
    m_frame->setEmpty(m_list.isEmpty());
    if (m_list.isEmpty())
        return;
    m_frame->setLock(ULXDManager::writeBlockReason());

    const bool one = m_list.size() == 1;
    m_nameRow->setVisible(one);
    m_frequencyRow->setVisible(one);
    m_groupRow->setVisible(one);
    if (one)
        showChannel(m_list.first());
    else
        m_dante->setValue(std::nullopt);
    updateSetGroup();
    m_common->update(ShureSelection::gainOf(m_list), ShureSelection::muteOnOf(m_list),
                     ULXDInspectorModel::controlsEnabled(), ShureSelection::warningsOf(m_list));

    m_transmitter->setVisible(one);
    const std::optional<ULXDevice> device = one ? m_manager.device(m_list.first().deviceId) : std::nullopt;
    m_receiver->setVisible(device.has_value());
    if (one)
        showTransmitter(m_list.first());
    if (device)
        showReceiver(*device);
}

void ULXDInspector::updateSetGroup()
{
    m_setGroup->setEnabled(ULXDInspectorModel::controlsEnabled() &&
                           ULXDInspectorModel::wholeNumber(m_group->text()) &&
                           ULXDInspectorModel::wholeNumber(m_chan->text()));
}

void ULXDInspector::showChannel(const ULXChannel& c)
{
    m_name->setValue(c.name);
    m_frequency->setValue(ShureSelection::frequencyField(c.frequencyKHz));
    m_groupNow->setText(ULXDInspectorModel::groupChannelText(c));
    m_dante->setValue(c.danteName.isEmpty() ? std::nullopt : std::optional(c.danteName));
}

void ULXDInspector::showTransmitter(const ULXChannel& c)
{
    const bool heard = ULXDInspectorModel::heard(c.tx);
    m_noTransmitter->setVisible(!heard);
    m_transmitterNote->setVisible(heard);
    m_transmitter->showInfo(m_transmitterInfo, ULXDInspectorModel::transmitterRows(c.tx), m_transmitterNote);
}

void ULXDInspector::showReceiver(const ULXDevice& d)
{
    const bool enabled = ULXDInspectorModel::controlsEnabled();
    m_receiverName->setValue(d.deviceName);
    m_receiver->showInfo(m_receiverInfo, ULXDInspectorModel::receiverRows(d), m_bandRow);
    ShureInspectorParts::showChoices(m_band, ULXDInspectorModel::bandChoices(),
                                     m_manager.manualBands().value(d.id));
    m_highDensity->setChecked(d.highDensity == true);
    m_highDensity->setEnabled(enabled);
    ShureInspectorParts::showChoices(
        m_encryption, ULXDInspectorModel::modeChoices(ULXDInspectorModel::encryptionOptions(), d.encryption),
        d.encryption.value_or(QString()));
    m_encryption->setEnabled(enabled);
    m_newKey->setVisible(d.encryption == QLatin1String("MANUAL"));
    m_newKey->setEnabled(ULXDInspectorModel::newKeyEnabled(d));

    const qsizetype channels = d.channels.size();
    m_diversityRow->setVisible(channels >= 2);
    m_summingRow->setVisible(channels >= 2);
    ShureInspectorParts::showChoices(
        m_diversity,
        ULXDInspectorModel::modeChoices(ULXDInspectorModel::diversityOptions(channels), d.fdMode),
        d.fdMode.value_or(QString()));
    ShureInspectorParts::showChoices(
        m_summing, ULXDInspectorModel::modeChoices(ULXDInspectorModel::summingOptions(channels), d.summing),
        d.summing.value_or(QString()));
    m_diversity->setEnabled(enabled);
    m_summing->setEnabled(enabled);

    m_scanLock->setChecked(d.scanLock == true);
    m_scanLock->setEnabled(enabled);
    m_syncLock->setChecked(d.syncLock == true);
    m_syncLock->setEnabled(enabled);
    m_error->setText(d.error.value_or(QString()));
    m_error->setVisible(d.error.has_value());
}
