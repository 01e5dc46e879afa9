#pragma once

#include "foundation/settings/AppSettings.h"
#include "records/zadezavu/MobileDevice.h"
#include "zadezavu/store/StationFaces.h"

#include <QList>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>

class DeviceTile;
class DeviceViewPreviewPane;
class QAbstractButton;
class QCheckBox;
class QComboBox;
class QLabel;
class QScrollArea;
class StationManager;
class StationRead;
class ZadezavuStore;

/// The "Device View" tab of the Settings window: preset buttons and
/// "Restore defaults" above a form of the tile switches in six sections and
/// the tile-size picker, with a live preview beside it. Every control
/// writes its AppSettings field at once; a switch's hover help ends in its
/// state (" – on" / " – off"). GUI thread.
class DeviceViewSettingsTab : public QWidget
{
    Q_OBJECT
public:
    /// manager: not owned (the preview follows its active station); may be null.
    DeviceViewSettingsTab(AppSettings& settings, StationManager* manager, QWidget* parent = nullptr);
    ~DeviceViewSettingsTab() override;

    /// Sections back on, medium size, the normal preset.
    static void restoreDefaults(AppSettings& settings);

    [[nodiscard]] QAbstractButton* presetButton(AppSettings::TilePreset preset) const;
    [[nodiscard]] QAbstractButton* restoreButton() const { return m_restore; }
    /// The switch of a settings key ("set.tileRF"); nothing for another key.
    [[nodiscard]] QCheckBox* toggle(const QString& key) const;
    [[nodiscard]] QList<QCheckBox*> toggles() const;
    /// Small, Medium, Large.
    [[nodiscard]] QList<QAbstractButton*> sizeButtons() const { return m_sizes; }
    [[nodiscard]] DeviceViewPreviewPane* preview() const { return m_preview; }

private:
    void refresh();

    AppSettings& m_s;
    struct Toggle;
    QList<std::shared_ptr<Toggle>> m_toggles;
    QList<QAbstractButton*> m_presets;
    QAbstractButton* m_restore = nullptr;
    QList<QAbstractButton*> m_sizes;
    DeviceViewPreviewPane* m_preview = nullptr;
};

/// The preview beside the tab's form: one real tile of the active station's
/// sample device (the picked one, else the first connected SEK, the first
/// SEK, the first device) drawn offscreen at the tile size and shown scaled
/// to the pane, never above 1, with its size in points below. GUI thread.
class DeviceViewPreviewPane : public QWidget
{
    Q_OBJECT
public:
    DeviceViewPreviewPane(AppSettings& settings, StationManager* manager, QWidget* parent = nullptr);
    ~DeviceViewPreviewPane() override;

    /// Shows the station (also what the manager's active station does).
    void setStore(StationRead* store);
    /// Draws the preview now (it is otherwise redrawn once per event-loop turn).
    void render();

    [[nodiscard]] std::optional<MobileDevice> sampleDevice() const;
    [[nodiscard]] std::optional<qint64> pickedId() const { return m_picked; }
    [[nodiscard]] QComboBox* picker() const { return m_picker; }
    [[nodiscard]] QLabel* image() const { return m_image; }
    [[nodiscard]] QLabel* sizeLine() const { return m_sizeLine; }
    [[nodiscard]] QLabel* hint() const { return m_hint; }
    [[nodiscard]] QLabel* emptyNote() const { return m_empty; }
    [[nodiscard]] double previewScale() const { return m_scale; }
    /// The width the content may use: the pane less 32, never below 100.
    [[nodiscard]] double contentWidth() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void follow();
    void schedule();

    AppSettings& m_s;
    QPointer<StationManager> m_manager;
    WeakStationRead m_store;
    std::shared_ptr<ZadezavuStore> m_held; ///< keeps the manager's active store while shown
    std::optional<qint64> m_picked;
    double m_scale = 1;
    bool m_scheduled = false;
    bool m_filling = false;
    QScrollArea* m_scroll = nullptr;
    QLabel* m_title = nullptr;
    QLabel* m_hint = nullptr;
    QLabel* m_pickerLabel = nullptr;
    QComboBox* m_picker = nullptr;
    QLabel* m_empty = nullptr;
    QLabel* m_image = nullptr;
    QLabel* m_sizeLine = nullptr;
    std::unique_ptr<DeviceTile> m_tile;
    QList<QMetaObject::Connection> m_storeLinks;
};
