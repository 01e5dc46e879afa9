#pragma once

#include "links/shure/axient/AXRecords.h"

#include <QList>
#include <QSet>
#include <QWidget>

class AxientManager;
class CommitTextField;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class ShureCommonRows;
class ShureInfoRow;
class ShureInspectorFrame;
class ShureSection;
class ShureStepper;

/// The side panel of the Axient page for the selected channels (in the
/// page's order; ids no channel has are left out). One channel: name,
/// frequency and its readings, gain, mute, identify and warnings, then the
/// transmitter, the actively linked ShowLink slot and the receiver. Several:
/// gain, mute, identify and the warnings of all, acting on all. Every
/// change goes to the manager at once and shows once the receiver reports
/// it; the panel keeps nothing but the selection. Redrawn in place on every
/// publication of the manager and every change of the family's access.
/// GUI thread.
class AxientInspector final : public QWidget
{
    Q_OBJECT
public:
    explicit AxientInspector(AxientManager& manager, QWidget* parent = nullptr);

    void setChannelIds(const QSet<QString>& ids);
    [[nodiscard]] const QSet<QString>& channelIds() const { return m_ids; }
    /// The selected channels as last shown, in the page's order.
    [[nodiscard]] const QList<AXChannel>& channels() const { return m_list; }

    [[nodiscard]] ShureInspectorFrame* frame() const { return m_frame; }
    [[nodiscard]] ShureSection* channelSection() const { return m_channel; }
    [[nodiscard]] ShureSection* transmitterSection() const { return m_transmitter; }
    [[nodiscard]] ShureSection* showLinkSection() const { return m_showLink; }
    [[nodiscard]] ShureSection* receiverSection() const { return m_receiver; }
    [[nodiscard]] CommitTextField* nameField() const { return m_name; }
    [[nodiscard]] CommitTextField* frequencyField() const { return m_frequency; }
    [[nodiscard]] ShureCommonRows* commonRows() const { return m_common; }
    [[nodiscard]] CommitTextField* txNameField() const { return m_txName; }
    [[nodiscard]] ShureStepper* offsetStepper() const { return m_offset; }
    [[nodiscard]] QCheckBox* rfMuteToggle() const { return m_rfMute; }
    [[nodiscard]] QComboBox* powerPicker() const { return m_power; }
    [[nodiscard]] QCheckBox* padToggle() const { return m_pad; }
    [[nodiscard]] QCheckBox* polarityToggle() const { return m_polarity; }
    [[nodiscard]] CommitTextField* receiverNameField() const { return m_receiverName; }
    [[nodiscard]] QPushButton* identifyReceiverButton() const { return m_identifyReceiver; }
    /// The visible rows of a section as "label: value" (read-only rows only).
    [[nodiscard]] static QStringList infoTexts(const ShureSection* section);

public Q_SLOTS:
    void refresh();

private:
    void buildChannel();
    void buildTransmitter();
    void buildShowLink();
    void buildReceiver();
    void showChannel(const AXChannel& channel);
    void showTransmitter(const AXChannel& channel);
    void showShowLink(const AXChannel& channel);
    void showReceiver(const AXDevice& device);
    /// The one selected channel as the manager lists it now.
    [[nodiscard]] std::optional<AXChannel> single() const;

    AxientManager& m_manager;
    QSet<QString> m_ids;
    QList<AXChannel> m_list;

    ShureInspectorFrame* m_frame = nullptr;

    ShureSection* m_channel = nullptr;
    QWidget* m_nameRow = nullptr;
    CommitTextField* m_name = nullptr;
    QWidget* m_frequencyRow = nullptr;
    CommitTextField* m_frequency = nullptr;
    QList<ShureInfoRow*> m_channelInfo;
    ShureCommonRows* m_common = nullptr;

    ShureSection* m_transmitter = nullptr;
    QLabel* m_noTransmitter = nullptr;
    QList<ShureInfoRow*> m_transmitterInfo;

    ShureSection* m_showLink = nullptr;
    CommitTextField* m_txName = nullptr;
    ShureStepper* m_offset = nullptr;
    QCheckBox* m_rfMute = nullptr;
    QComboBox* m_power = nullptr;
    QWidget* m_padRow = nullptr;
    QCheckBox* m_pad = nullptr;
    QWidget* m_polarityRow = nullptr;
    QCheckBox* m_polarity = nullptr;
    ShureInfoRow* m_linkStrength = nullptr;

    ShureSection* m_receiver = nullptr;
    CommitTextField* m_receiverName = nullptr;
    QList<ShureInfoRow*> m_receiverInfo;
    QLabel* m_error = nullptr;
    QPushButton* m_identifyReceiver = nullptr;
};
