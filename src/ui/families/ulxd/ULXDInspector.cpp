/*
 * Builds every row once in the constructor and afterwards redraws the same widgets in place from
 * the manager's records through refresh(). Edits run the other way: a handler works out the
 * receiver's host or the single selected channel at the moment of the action and calls the
 * manager, without storing the new value here. The pickers listen to QComboBox::activated, which
 * Qt emits only for a user's choice, so refilling them during a redraw sends nothing back.
 */
#include "ui/families/ulxd/ULXDInspector.h"

#include "links/shure/ulxd/screen/ULXDInspectorModel.h"
#include "ui/kit/scale/UIScale.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

namespace {

// The callback outlives this function, so the pointer and the unscaled width are captured by
// value; the pixel width is worked out again from them each time it runs.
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
    : ShureChannelInspector(manager, OtherSystemKind::ulxd, parent)
{
    // The section comes before buildGroupRow() and the Dante row because both add to m_channel.
    addChannelSection(QStringLiteral("512.350"));
    buildGroupRow();
    m_dante = m_channel->addInfo(QStringLiteral("Dante"));
    addCommonRows();

    addTransmitterSection(ULXDInspectorModel::noTransmitterText());
    m_transmitterNote = ShureInspectorParts::caption(ULXDInspectorModel::transmitterNote());
    KitLook::followSecondary(m_transmitterNote);
    m_transmitter->addWidget(m_transmitterNote);

    // The callback takes host and name as arguments, so renaming does not depend on the channel
    // selected when the panel was built.
    addReceiverSection(
        6, [this](const QString& host, const QString& name) { m_manager.setDeviceName(host, name); });
    buildReceiverRows();
    endReceiverSection(ULXDInspectorModel::receiverNote());
    // refresh() uses the widgets without null checks, so every row has to exist before start().
    start();
}

// The host is looked up when the switch is used, not when the panel is built; with no host the
// change is dropped silently.
void ULXDInspector::setSwitch(ULXWriteLines::Switch which, bool on)
{
    const QString host = receiverHost();
    if (!host.isEmpty())
        m_manager.setSwitch(host, which, on);
}

// ---- building ------------------------------------------------------------------------------------

void ULXDInspector::buildGroupRow()
{
    m_group = ulxdEntry(QStringLiteral("G"));
    m_chan = ulxdEntry(QStringLiteral("Ch"));
    m_setGroup = ShureInspectorParts::compactButton(L("Määra", "Set"));
    m_groupNow = new QLabel;
    // Plain text keeps Qt from reading reported characters such as "<" as markup.
    m_groupNow->setTextFormat(Qt::PlainText);
    KitLook::followSecondary(m_groupNow);
    m_groupRow = m_channel->addRow(L("Grupp, kanal", "Group, channel"),
                                   line({m_group, m_chan, m_setGroup, m_groupNow}));
    // Either field can make the pair complete or incomplete, so both lead to the same check of the
    // button.
    connect(m_group, &QLineEdit::textChanged, this, &ULXDInspector::updateSetGroup);
    connect(m_chan, &QLineEdit::textChanged, this, &ULXDInspector::updateSetGroup);
    // Both texts are parsed again and the selection is taken afresh. The command goes out only
    // when group, channel number and a single selected channel are all present, so half a pair is
    // never sent.
    connect(m_setGroup, &QPushButton::clicked, this, [this] {
        const std::optional<int> group = ULXDInspectorModel::wholeNumber(m_group->text());
        const std::optional<int> number = ULXDInspectorModel::wholeNumber(m_chan->text());
        const std::optional<ULXChannel> c = single();
        if (group && number && c)
            m_manager.setGroupChannel(*c, *group, *number);
    });
}

void ULXDInspector::buildReceiverRows()
{
    m_band = ulxdPicker(190);
    KitLook::setTip(m_band,
                    L("Vastuvõtja riba (seadme sildil); ainult programmis – sageduste kontrolliks ja "
                      "koordineerimiseks",
                      "The receiver band (on the device label); only in the app – for frequency checks "
                      "and coordination"));
    m_bandRow = m_receiver->addRow(L("Riba", "Band"), m_band);
    connect(m_band, &QComboBox::activated, this, [this](int index) {
        const QString host = receiverHost();
        // The code travels as item data, apart from the visible text. An entry without data
        // becomes std::nullopt, which hands the manager "no band" instead of an empty code.
        const QString code = m_band->itemData(index).toString();
        if (!host.isEmpty())
            m_manager.setManualBand(code.isEmpty() ? std::nullopt : std::optional(code), host);
    });

    m_highDensity = ShureInspectorParts::reportedToggle(
        QString(), this, [this](bool on) { setSwitch(ULXWriteLines::Switch::highDensity, on); });
    m_receiver->addRow(QStringLiteral("High Density"), m_highDensity);

    m_encryption = ulxdPicker(110);
    m_newKey = ShureInspectorParts::compactButton(L("Uus võti", "New key"));
    m_receiver->addRow(L("Krüpteerimine", "Encryption"), line({m_encryption, m_newKey}));
    connect(m_encryption, &QComboBox::activated, this, [this](int index) {
        const QString host = receiverHost();
        // An entry without a mode yields an empty string here and sends nothing.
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
    auto modePicker = [this](const QString& label, ULXWriteLines::Mode which, QWidget*& row) {
        QComboBox* picker = ulxdPicker(110);
        // The row goes out through the reference parameter into m_diversityRow or m_summingRow, so
        // that showReceiver() can hide label and picker together.
        row = m_receiver->addRow(label, picker);
        // picker and which are locals of this helper, so the connection keeps copies of them;
        // capturing by reference would leave it with dangling names.
        connect(picker, &QComboBox::activated, this, [this, picker, which](int index) {
            const QString mode = picker->itemData(index).toString();
            const QString host = receiverHost();
            if (!mode.isEmpty() && !host.isEmpty())
                m_manager.setMode(host, which, mode);
        });
        return picker;
    };
    m_diversity = modePicker(QStringLiteral("Freq. diversity"), ULXWriteLines::Mode::frequencyDiversity,
                             m_diversityRow);
    m_summing = modePicker(L("Summeerimine", "Summing"), ULXWriteLines::Mode::audioSumming, m_summingRow);

    m_scanLock = ShureInspectorParts::reportedToggle(
        L("Skaneerimine", "Scan"), this, [this](bool on) { setSwitch(ULXWriteLines::Switch::scanLock, on); });
    m_syncLock = ShureInspectorParts::reportedToggle(
        L("IR sünk", "IR sync"), this, [this](bool on) { setSwitch(ULXWriteLines::Switch::syncLock, on); });
    m_receiver->addRow(L("Lukud", "Locks"), line({m_scanLock, m_syncLock}));
}

// ---- showing -------------------------------------------------------------------------------------

void ULXDInspector::refresh()
{
    // A false result ends the redraw before m_list is read.
    if (!showSelection())
        return;
    // Group, Dante name, transmitter and receiver describe a single channel. m_list.first() is
    // read only under this flag, so an empty or longer list never reaches it.
    const bool one = m_list.size() == 1;
    m_groupRow->setVisible(one);
    if (one) {
        const ULXChannel& c = m_list.first();
        m_groupNow->setText(ULXDInspectorModel::groupChannelText(c));
        // An empty name is passed on as "no value", the same as for several channels below.
        m_dante->setValue(c.danteName.isEmpty() ? std::nullopt : std::optional(c.danteName));
    } else {
        m_dante->setValue(std::nullopt);
    }
    updateSetGroup();
    showCommonRows(ULXDInspectorModel::controlsEnabled());

    m_transmitter->setVisible(one);
    // The receiver may be missing from the manager although its channel is selected; then only the
    // receiver section is hidden and the transmitter section stays.
    const std::optional<ULXDevice> device = one ? m_manager.device(m_list.first().deviceId) : std::nullopt;
    m_receiver->setVisible(device.has_value());
    if (one) {
        const ULXTransmitter& tx = m_list.first().tx;
        // Exactly one of the two texts is visible: the "no transmitter" line, or the note under
        // the reported rows.
        const bool heard = ULXDInspectorModel::heard(tx);
        m_noTransmitter->setVisible(!heard);
        m_transmitterNote->setVisible(heard);
        m_transmitter->showInfo(m_transmitterInfo, ULXDInspectorModel::transmitterRows(tx),
                                m_transmitterNote);
    }
    if (device)
        showReceiver(*device);
}

// Runs on every redraw and every keystroke. The optionals are tested for presence and not for
// their number, so a parsed 0 would count as entered; the click handler is where the selection is
// checked.
void ULXDInspector::updateSetGroup()
{
    m_setGroup->setEnabled(ULXDInspectorModel::controlsEnabled() &&
                           ULXDInspectorModel::wholeNumber(m_group->text()) &&
                           ULXDInspectorModel::wholeNumber(m_chan->text()));
}

void ULXDInspector::showReceiver(const ULXDevice& d)
{
    const bool enabled = ULXDInspectorModel::controlsEnabled();
    showReceiverFacts(d, ULXDInspectorModel::receiverRows(d), m_bandRow);
    // The band is the user's own choice kept by the manager, not a reported value, and its picker
    // is not tied to the enabled flag as the controls below are. With no band stored, value()
    // gives a default one.
    ShureInspectorParts::showChoices(m_band, ULXDInspectorModel::bandChoices(),
                                     m_manager.manualBands().value(d.id));
    // Comparing with true makes a setting that has not been reported look switched off.
    m_highDensity->setChecked(d.highDensity == true);
    m_highDensity->setEnabled(enabled);
    // The reported mode is used twice: to build the list of choices and to select the current one.
    // An unreported mode selects by the empty string.
    ShureInspectorParts::showChoices(
        m_encryption, ULXDInspectorModel::modeChoices(ULXDInspectorModel::encryptionOptions(), d.encryption),
        d.encryption.value_or(QString()));
    m_encryption->setEnabled(enabled);
    // Only the "MANUAL" mode shows the key button; any other mode, or none reported, hides it.
    m_newKey->setVisible(d.encryption == QLatin1String("MANUAL"));
    m_newKey->setEnabled(ULXDInspectorModel::newKeyEnabled(d));

    const qsizetype channels = d.channels.size();
    // Diversity and summing need two channels to work with: a receiver with one channel hides both
    // rows, one with four shows both. The count also decides which options are offered below.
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
}
