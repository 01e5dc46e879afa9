#pragma once

#include "foundation/families/OtherSystems.h"
#include "foundation/settings/AppLanguage.h"
#include "links/shure/common/screen/ShureSelection.h"
#include "ui/families/shure/ShureInspectorParts.h"
#include "ui/kit/controls/CommitTextField.h"
#include "ui/kit/scale/KitLook.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QList>
#include <QPushButton>
#include <QSet>
#include <QVBoxLayout>
#include <QWidget>
#include <functional>
#include <initializer_list>
#include <optional>

/// What the side panels of the Shure receiver families share: the frame and
/// the selection (the channels of the ids in the page's order, ids no
/// channel has left out), the channel section's Name and Frequency rows and
/// the rows acting on every selected channel (gain, mute, identify,
/// warnings), the transmitter section's "No transmitter received", and the
/// receiver section's name, error, Identify receiver button and note. Every
/// change goes to the manager at once and shows once the receiver reports
/// it. `Manager` is the family's manager (changed(), orderedChannels(),
/// channel(), device(), send(), setName(), setFrequency(), setGain(),
/// writeBlockReason()). The family's inspector builds its sections from
/// these parts in its constructor, then calls start(); it redraws in
/// refresh(), on every publication of the manager and every change of the
/// family's access. GUI thread.
template<class Manager, class Channel> class ShureChannelInspector : public QWidget
{
public:
    void setChannelIds(const QSet<QString>& ids)
    {
        if (ids == m_ids)
            return;
        m_ids = ids;
        refresh();
    }
    [[nodiscard]] const QSet<QString>& channelIds() const { return m_ids; }
    /// The selected channels as last shown, in the page's order.
    [[nodiscard]] const QList<Channel>& channels() const { return m_list; }

    [[nodiscard]] ShureInspectorFrame* frame() const { return m_frame; }
    [[nodiscard]] ShureSection* channelSection() const { return m_channel; }
    [[nodiscard]] ShureSection* transmitterSection() const { return m_transmitter; }
    [[nodiscard]] ShureSection* receiverSection() const { return m_receiver; }
    [[nodiscard]] CommitTextField* nameField() const { return m_name; }
    [[nodiscard]] CommitTextField* frequencyField() const { return m_frequency; }
    [[nodiscard]] ShureCommonRows* commonRows() const { return m_common; }
    [[nodiscard]] QLabel* noTransmitterLabel() const { return m_noTransmitter; }
    [[nodiscard]] CommitTextField* receiverNameField() const { return m_receiverName; }
    [[nodiscard]] QLabel* errorLabel() const { return m_error; }
    [[nodiscard]] QPushButton* identifyReceiverButton() const { return m_identifyReceiver; }

    virtual void refresh() = 0;

protected:
    /// kind: the family, whose access changes redraw the panel; manager: not owned.
    ShureChannelInspector(Manager& manager, OtherSystemKind kind, QWidget* parent)
        : QWidget(parent)
        , m_manager(manager)
        , m_kind(kind)
    {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        m_frame = new ShureInspectorFrame;
        layout->addWidget(m_frame);
    }

    /// Follows the manager and the family's access, and shows the selection.
    void start()
    {
        QObject::connect(&m_manager, &Manager::changed, this, [this] { refresh(); });
        QObject::connect(&OtherSystems::shared(), &OtherSystems::accessChanged, this,
                         [this](const QString& raw) {
                             if (raw == m_kind.rawValue())
                                 refresh();
                         });
        refresh();
    }

    // ---- building -----------------------------------------------------------------------------
    /// Controls side by side in one row's content.
    [[nodiscard]] static QWidget* line(std::initializer_list<QWidget*> items)
    {
        auto* line = new QWidget;
        auto* row = new QHBoxLayout(line);
        row->setContentsMargins(0, 0, 0, 0);
        for (QWidget* item : items)
            row->addWidget(item);
        return line;
    }

    /// The channel section with its Name and Frequency rows (MHz, `example` as the placeholder).
    void addChannelSection(const QString& example)
    {
        m_channel = new ShureSection(L("Kanal", "Channel"));
        m_name = new CommitTextField({}, ShureInspectorParts::nameHint(), 150);
        m_nameRow = m_channel->addRow(L("Nimi", "Name"), m_name);
        QObject::connect(m_name, &CommitTextField::committed, this, [this](const QString& text) {
            if (const std::optional<Channel> c = single())
                m_manager.setName(*c, text);
        });
        m_frequency = new CommitTextField({}, example, 100);
        auto* unit = new QLabel(QStringLiteral("MHz"));
        KitLook::followSecondary(unit);
        m_frequencyRow = m_channel->addRow(L("Sagedus", "Frequency"), line({m_frequency, unit}));
        QObject::connect(m_frequency, &CommitTextField::committed, this, [this](const QString& text) {
            const std::optional<qint64> kHz = ShureSelection::frequencyEntry(text);
            if (!kHz)
                return;
            if (const std::optional<Channel> c = single())
                m_manager.setFrequency(*c, *kHz);
        });
    }

    /// Ends the channel section with the rows that act on every selected channel.
    void addCommonRows()
    {
        m_common = new ShureCommonRows(*m_channel);
        QObject::connect(m_common, &ShureCommonRows::gainTo, this, [this](int dB) {
            for (const Channel& c : std::as_const(m_list))
                m_manager.setGain(c, dB);
        });
        QObject::connect(m_common, &ShureCommonRows::muteTo, this, [this](bool on) {
            for (const Channel& c : std::as_const(m_list))
                (void)m_manager.muteChannel(c.deviceId, c.index, on);
        });
        QObject::connect(m_common, &ShureCommonRows::identifyPressed, this, [this] {
            for (const Channel& c : std::as_const(m_list))
                (void)m_manager.identifyChannel(c.deviceId, c.index);
        });
        m_frame->addSection(m_channel);
    }

    /// The transmitter section, opening with "No transmitter received".
    void addTransmitterSection(const QString& noTransmitter)
    {
        m_transmitter = new ShureSection(L("Saatja", "Transmitter"), 4);
        m_noTransmitter = new QLabel(noTransmitter);
        m_noTransmitter->setTextFormat(Qt::PlainText);
        KitLook::followSecondary(m_noTransmitter);
        m_transmitter->addWidget(m_noTransmitter);
        m_frame->addSection(m_transmitter);
    }

    /// The receiver section with its Name row; `rename` writes a committed
    /// name to the selected channel's receiver.
    void addReceiverSection(double spacing,
                            std::function<void(const QString& host, const QString& name)> rename)
    {
        m_receiver = new ShureSection(L("Vastuvõtja", "Receiver"), spacing);
        m_receiverName = new CommitTextField({}, ShureInspectorParts::nameHint(), 150);
        m_receiver->addRow(L("Nimi", "Name"), m_receiverName);
        QObject::connect(m_receiverName, &CommitTextField::committed, this,
                         [this, rename = std::move(rename)](const QString& text) {
                             const QString host = receiverHost();
                             if (!host.isEmpty())
                                 rename(host, text);
                         });
    }

    /// Ends the receiver section: the receiver's error, Identify receiver and the note.
    void endReceiverSection(const QString& note)
    {
        m_error = ShureInspectorParts::caption();
        KitLook::setSignalColor(m_error, KitLook::kOrange);
        m_receiver->addWidget(m_error);
        m_identifyReceiver = new QPushButton(L("Identify vastuvõtja", "Identify receiver"));
        QObject::connect(m_identifyReceiver, &QPushButton::clicked, this, [this] {
            const QString host = receiverHost();
            if (!host.isEmpty())
                m_manager.rack().identifyReceiver(host);
        });
        QWidget* buttons = line({m_identifyReceiver});
        static_cast<QHBoxLayout*>(buttons->layout())->addStretch(1);
        m_receiver->addWidget(buttons);
        QLabel* caption = ShureInspectorParts::caption(note);
        KitLook::followSecondary(caption);
        m_receiver->addWidget(caption);
        m_frame->addSection(m_receiver);
    }

    // ---- showing ------------------------------------------------------------------------------
    /// Lists the selection and shows the header, the empty state or the
    /// write lock and the one channel's Name and Frequency rows; false when
    /// nothing is selected (the rest stays as it was).
    bool showSelection()
    {
        m_list = ShureSelection::listed(m_manager.orderedChannels(), m_ids);
        m_frame->setHeader(ShureSelection::headerOf(m_list));
        m_frame->setEmpty(m_list.isEmpty());
        if (m_list.isEmpty())
            return false;
        m_frame->setLock(Manager::writeBlockReason());
        const bool one = m_list.size() == 1;
        m_nameRow->setVisible(one);
        m_frequencyRow->setVisible(one);
        if (one) {
            m_name->setValue(m_list.first().name);
            m_frequency->setValue(ShureSelection::frequencyField(m_list.first().frequencyKHz));
        }
        return true;
    }

    /// The rows acting on every selected channel; `enabled`: gain and mute may write.
    void showCommonRows(bool enabled)
    {
        m_common->update(ShureSelection::gainOf(m_list), ShureSelection::muteOnOf(m_list), enabled,
                         ShureSelection::warningsOf(m_list));
    }

    /// The receiver's name, its facts (above `before`) and its error.
    template<class Device>
    void showReceiverFacts(const Device& device, const QList<ShureSelection::Info>& facts, QWidget* before)
    {
        m_receiverName->setValue(device.deviceName);
        m_receiver->showInfo(m_receiverInfo, facts, before);
        m_error->setText(device.error.value_or(QString()));
        m_error->setVisible(device.error.has_value());
    }

    /// The one selected channel as the manager lists it now.
    [[nodiscard]] std::optional<Channel> single() const
    {
        if (m_list.size() != 1)
            return std::nullopt;
        return m_manager.channel(m_list.first().id);
    }

    /// The receiver of the one selected channel; empty for none.
    [[nodiscard]] QString receiverHost() const
    {
        return m_list.size() == 1 ? m_list.first().deviceId : QString();
    }

    Manager& m_manager;
    QList<Channel> m_list;
    ShureSection* m_channel = nullptr;
    ShureSection* m_transmitter = nullptr;
    QLabel* m_noTransmitter = nullptr;
    QList<ShureInfoRow*> m_transmitterInfo;
    ShureSection* m_receiver = nullptr;
    QLabel* m_error = nullptr;

private:
    OtherSystemKind m_kind;
    QSet<QString> m_ids;
    ShureInspectorFrame* m_frame = nullptr;
    QWidget* m_nameRow = nullptr;
    CommitTextField* m_name = nullptr;
    QWidget* m_frequencyRow = nullptr;
    CommitTextField* m_frequency = nullptr;
    ShureCommonRows* m_common = nullptr;
    CommitTextField* m_receiverName = nullptr;
    QList<ShureInfoRow*> m_receiverInfo;
    QPushButton* m_identifyReceiver = nullptr;
};
