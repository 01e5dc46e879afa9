#pragma once

#include "records/zadezavu/LinkMode.h"
#include "ui/zadezavu/settings/DeviceSettingsGrid.h"
#include "zadezavu/shell/settings/DSStepping.h"

#include <QHash>

class DSNumberControl;
class LinkModePicker;
class QAbstractButton;
class QLabel;
class QToolButton;

/// The in-ear side of one SEK, edited at once on the station: the interface
/// of its inputs, the Audio Channel (a mono input, joining its link, or a
/// stereo pair; None takes the device off its link), the link mode, and the
/// headphone rows (balance, volume and its limits, phones output, the plug
/// state), then the other headphone keys. The routing stays in the store;
/// the block only calls it. Nothing is sent while the station is read-only
/// but a planned mode. GUI thread.
class DeviceIEMSettingsBlock : public DeviceSettingsGrid
{
    Q_OBJECT
public:
    /// writes: not owned.
    explicit DeviceIEMSettingsBlock(StationWrites* writes, QWidget* parent = nullptr);

    /// What the Interface menu's entry value does.
    void chooseSource(const JSONValue& source);
    /// What the Audio Channel menu's entries do: an input (a pair's first) or None.
    void chooseChannel(qint64 id);
    void clearChannel();

    [[nodiscard]] QToolButton* interfaceMenu() const { return m_interface; }
    [[nodiscard]] QToolButton* channelMenu() const { return m_channel; }
    [[nodiscard]] LinkModePicker* linkModePicker() const { return m_picker; }
    [[nodiscard]] QLabel* noLinkLabel() const { return m_noLink; }
    [[nodiscard]] QLabel* sharedLabel() const { return m_shared; }
    /// The number control of a headphone key; null when its row is not shown.
    [[nodiscard]] DSNumberControl* numberControl(const QString& key) const;
    /// A volume row's preset menu ("headphoneVolumeMin", "headphoneVolumeMax", "headphoneBalance").
    [[nodiscard]] QToolButton* presetMenu(const QString& key) const;
    [[nodiscard]] QAbstractButton* phonesButton(bool balanced) const;
    [[nodiscard]] QLabel* phonesLockLabel() const { return m_phonesLock; }
    [[nodiscard]] QLabel* plugLabel() const { return m_plug; }

protected:
    [[nodiscard]] QStringList shape() const override;
    void build() override;
    [[nodiscard]] QString title() const override;
    [[nodiscard]] QStringList otherKeys() const override;

private:
    [[nodiscard]] std::optional<LinkMode> currentMode() const;
    [[nodiscard]] std::optional<LinkMode> plannedMode() const;
    [[nodiscard]] bool channelStereo() const;
    void addInterfaceRow();
    void addChannelRow();
    void addLinkModeRow();
    void addHeadphoneRows(const QStringList& present);
    DSNumberControl* volumeControl(const QString& key, const QString& name, bool fader,
                                   std::function<DSStepping::Range()> range);
    QToolButton* volumePresets(const QString& key, std::function<QList<double>()> presets);

    QToolButton* m_interface = nullptr;
    QToolButton* m_channel = nullptr;
    QLabel* m_shared = nullptr;
    LinkModePicker* m_picker = nullptr;
    QLabel* m_linkShared = nullptr;
    QLabel* m_noLink = nullptr;
    QHash<QString, DSNumberControl*> m_numbers;
    QHash<QString, QToolButton*> m_presets;
    QAbstractButton* m_standard = nullptr;
    QAbstractButton* m_balanced = nullptr;
    QLabel* m_phonesLock = nullptr;
    QLabel* m_plug = nullptr;
};
