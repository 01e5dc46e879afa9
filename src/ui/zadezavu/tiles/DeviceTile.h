#pragma once

#include "devices/MeterStore.h"
#include "records/zadezavu/AudioPort.h"
#include "records/zadezavu/MobileDevice.h"
#include "zadezavu/store/StationFaces.h"

#include <QColor>
#include <QPointer>
#include <QWidget>
#include <optional>

class AppSettings;
class BatteryIcon;
class DeviceNameCell;
class DeviceTypeBadge;
class HeadphoneIcon;
class HeadphoneVolumeFader;
class QBoxLayout;
class QGraphicsOpacityEffect;
class QLabel;
class QMenu;
class ShrinkLabel;
class StatusDot;
class TileAntennaLetters;
class TileCard;
class TileLayout;
class TileParamBlock;
class TileSignalBlock;
class TileSymbol;
class VMeter;
class WarningTip;
class StationRead;
class StationWrites;

/// The card of one paired SEK or SKM: state dot, name and firmware warning;
/// type badge, RF channel and antenna letters; level meters, battery and
/// headphone volume and the parameter column; the signal block. Every part
/// follows its tile switch in AppSettings. The tile sizes itself by
/// TileLayout, follows the store's device, routing and firmware changes and
/// the meter store's levels by updating its parts in place (never rebuilt
/// for a value), and offers Identify, Move earlier/later and Remove pairing
/// in its context menu. An offline device's card is drawn at half opacity
/// with a neutral border; a read-only tile (another base station) shows a
/// lock, a plain name, no menu and takes no clicks in its middle row.
/// GUI thread.
class DeviceTile : public QWidget
{
    Q_OBJECT
public:
    /// store, writes: not owned, of the same station; settings must outlive the tile. Without writes
    /// (a tile that only shows) the menu's and the name's changes go nowhere.
    DeviceTile(StationRead* store, StationWrites* writes, AppSettings& settings, bool readOnly = false,
               QWidget* parent = nullptr);
    ~DeviceTile() override;

    void setDevice(const MobileDevice& device);
    [[nodiscard]] const MobileDevice& device() const { return m_device; }
    /// 0 small, 1 medium, 2 large (clamped where it is used).
    void setTileSize(qint64 size);
    [[nodiscard]] qint64 tileSize() const { return m_size; }
    /// The device's group colour: a stripe at the leading edge.
    void setGroupColor(std::optional<QColor> color);
    [[nodiscard]] bool isReadOnly() const { return m_readOnly; }

    /// Re-reads the device from the store and updates every part.
    void refresh();
    /// Reads the levels of the meters only.
    void refreshMeters();

    [[nodiscard]] bool isOnline() const;
    /// The border: red at 70 % for an online device with a low battery, else grey.
    [[nodiscard]] QColor borderColor() const;
    [[nodiscard]] bool lowBatteryBorder() const;
    /// 1 online, 0.5 offline.
    [[nodiscard]] double cardOpacity() const;

    /// The context menu (nothing on a read-only tile); the caller owns it.
    [[nodiscard]] QMenu* makeContextMenu(QWidget* parent);
    /// Asks before removing the pairing and removes it when confirmed.
    void askRemoval();

    // Parts, for the grid's rename chain and for tests.
    [[nodiscard]] DeviceNameCell* nameCell() const { return m_nameCell; }
    [[nodiscard]] QString shownName() const;
    [[nodiscard]] StatusDot* stateDot() const { return m_dot; }
    [[nodiscard]] QWidget* firmwareWarning() const;
    [[nodiscard]] QWidget* badgeRow() const { return m_badgeRow; }
    [[nodiscard]] QLabel* rfLabel() const { return m_rf; }
    [[nodiscard]] TileAntennaLetters* antennaLetters() const { return m_antennas; }
    [[nodiscard]] QWidget* middleRow() const { return m_middle; }
    [[nodiscard]] QWidget* micColumn() const { return m_micColumn; }
    [[nodiscard]] VMeter* micMeter() const { return m_micMeter; }
    [[nodiscard]] QWidget* iemColumn() const { return m_iemColumn; }
    [[nodiscard]] VMeter* iemMeter(int side) const { return side == 0 ? m_iemLeft : m_iemRight; }
    [[nodiscard]] QLabel* iemLabel() const { return m_iemLabel; }
    [[nodiscard]] BatteryIcon* battery() const { return m_battery; }
    [[nodiscard]] QWidget* headphoneGroup() const { return m_phones; }
    [[nodiscard]] TileParamBlock* paramBlock() const { return m_params; }
    [[nodiscard]] TileSignalBlock* signalBlock() const { return m_signal; }
    [[nodiscard]] QWidget* lockBadge() const { return m_lock; }

Q_SIGNALS:
    /// Tab / Shift-Tab left the name editor (the grid moves the rename on).
    void nameTabbed();
    void nameBackTabbed();
    /// The user asked for the firmware page from the tile's warning (never
    /// on a read-only tile).
    void firmwarePageAsked();

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void build();
    void applyFonts();
    void fitBatteryText(const TileLayout& layout);

    WeakStationRead m_store;
    QPointer<StationWrites> m_writes;
    AppSettings& m_s;
    bool m_readOnly;
    MobileDevice m_device;
    bool m_hasDevice = false;
    qint64 m_size = 1;
    std::optional<QColor> m_groupColor;
    double m_scale = 0;

    // Routing read at refresh(), so a meter tick only reads levels.
    std::optional<qint64> m_micOutput;
    std::optional<qint64> m_iemInput;
    std::optional<QString> m_iemSource;

    TileCard* m_card = nullptr;
    QGraphicsOpacityEffect* m_fade = nullptr;
    QBoxLayout* m_content = nullptr;
    StatusDot* m_dot = nullptr;
    DeviceNameCell* m_nameCell = nullptr;
    ShrinkLabel* m_plainName = nullptr;
    TileSymbol* m_firmware = nullptr;
    WarningTip* m_firmwareTip = nullptr;
    QWidget* m_badgeRow = nullptr;
    DeviceTypeBadge* m_badge = nullptr;
    QLabel* m_rf = nullptr;
    TileAntennaLetters* m_antennas = nullptr;
    QWidget* m_middle = nullptr;
    QWidget* m_meterRow = nullptr;
    QWidget* m_micColumn = nullptr;
    VMeter* m_micMeter = nullptr;
    QLabel* m_micLabel = nullptr;
    QWidget* m_iemColumn = nullptr;
    VMeter* m_iemLeft = nullptr;
    VMeter* m_iemRight = nullptr;
    QLabel* m_iemLabel = nullptr;
    QWidget* m_batteryColumn = nullptr;
    BatteryIcon* m_battery = nullptr;
    QWidget* m_phones = nullptr;
    HeadphoneIcon* m_phonesIcon = nullptr;
    HeadphoneVolumeFader* m_volume = nullptr;
    TileParamBlock* m_params = nullptr;
    TileSignalBlock* m_signal = nullptr;
    QWidget* m_lock = nullptr;
};

/// The antenna letters A–D of a tile, the dominant one lit green while the
/// device is online.
class TileAntennaLetters : public QWidget
{
    Q_OBJECT
public:
    explicit TileAntennaLetters(QWidget* parent = nullptr);
    void setDevice(const MobileDevice& device);
    /// The lit letter ("b"); empty when none is lit.
    [[nodiscard]] QString litLetter() const { return m_lit; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_lit;
};
