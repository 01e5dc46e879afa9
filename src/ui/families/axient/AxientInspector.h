#pragma once

#include "links/shure/axient/AxientManager.h"
#include "ui/families/shure/ShureChannelInspector.h"

class QCheckBox;
class QComboBox;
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
class AxientInspector final : public ShureChannelInspector<AxientManager, AXChannel>
{
    Q_OBJECT
public:
    explicit AxientInspector(AxientManager& manager, QWidget* parent = nullptr);

    [[nodiscard]] ShureSection* showLinkSection() const { return m_showLink; }
    [[nodiscard]] CommitTextField* txNameField() const { return m_txName; }
    [[nodiscard]] ShureStepper* offsetStepper() const { return m_offset; }
    [[nodiscard]] QCheckBox* rfMuteToggle() const { return m_rfMute; }
    [[nodiscard]] QComboBox* powerPicker() const { return m_power; }
    [[nodiscard]] QCheckBox* padToggle() const { return m_pad; }
    [[nodiscard]] QCheckBox* polarityToggle() const { return m_polarity; }
    /// The visible rows of a section as "label: value" (read-only rows only).
    [[nodiscard]] static QStringList infoTexts(const ShureSection* section);

public Q_SLOTS:
    void refresh() override;

private:
    void buildShowLink();
    void showShowLink(const AXChannel& channel);

    QList<ShureInfoRow*> m_channelInfo;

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
};
