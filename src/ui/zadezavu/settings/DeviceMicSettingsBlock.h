#pragma once

#include "ui/zadezavu/settings/DeviceSettingsGrid.h"

class LinkModePicker;
class QLabel;

/// The microphone side of one device, edited at once on the station: link
/// mode (a plan while the device has no MIC link), output, input type with
/// what Auto detected, gain, low cut, cable emulation, test tone and level,
/// the Command button with its state and the Command routing of the first
/// output, then the other MIC and Command keys. Rows by device type (SEK,
/// SKM, other). Everything read from the store's mirror on each change;
/// nothing is sent while the station is read-only but a plan. GUI thread.
class DeviceMicSettingsBlock : public DeviceSettingsGrid
{
    Q_OBJECT
public:
    /// writes: not owned.
    explicit DeviceMicSettingsBlock(StationWrites* writes, QWidget* parent = nullptr);

    [[nodiscard]] LinkModePicker* linkModePicker() const { return m_picker; }
    [[nodiscard]] QLabel* noLinkLabel() const { return m_noLink; }
    [[nodiscard]] QLabel* capsuleLabel() const { return m_capsule; }

protected:
    [[nodiscard]] QStringList shape() const override;
    void build() override;
    [[nodiscard]] QString title() const override;
    [[nodiscard]] QStringList otherKeys() const override;

private:
    void addLinkModeRow();
    void addOutputRow();
    void addRoutingRow();
    QWidget* numberRow(const QString& key, const QString& name, const QString& unit, double textWidth,
                       std::function<QString(const QString& valueText)> tip);

    LinkModePicker* m_picker = nullptr;
    QLabel* m_noLink = nullptr;
    QLabel* m_capsule = nullptr;
};
