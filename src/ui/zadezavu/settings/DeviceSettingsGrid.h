#pragma once

#include "foundation/data/JSONValue.h"
#include "foundation/params/ParamKind.h"
#include "records/zadezavu/MobileDevice.h"
#include "ui/zadezavu/settings/SettingsLook.h"
#include "zadezavu/store/StationFaces.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>

class LiveParamGrid;
class QGridLayout;
class QLabel;
class QToolButton;
class QVBoxLayout;
class StationRead;
class StationWrites;

/// What the MIC and IEM settings blocks of one device share: the title with
/// its symbol, the read-only line, a grid of captioned rows, the generic
/// grid of the remaining keys, one-field writes and the lock suffix. The
/// rows are built again only when the set of rows changes and otherwise
/// refreshed in place, so a value being typed survives a store change.
/// GUI thread.
class DeviceSettingsGrid : public QWidget
{
    Q_OBJECT
public:
    /// writes: not owned.
    DeviceSettingsGrid(StationWrites* writes, const QString& symbol, QWidget* parent = nullptr);
    ~DeviceSettingsGrid() override;

    void setDevice(const MobileDevice& device);
    [[nodiscard]] const MobileDevice& device() const { return m_device; }

    /// The captions of the rows shown, in order.
    [[nodiscard]] QStringList captions() const;
    /// The control of a row by its caption; null when the row is not shown.
    [[nodiscard]] QWidget* rowControl(const QString& caption) const;
    [[nodiscard]] QLabel* lockLabel() const { return m_lock; }
    [[nodiscard]] LiveParamGrid* otherGrid() const { return m_other; }

protected:
    /// What decides which rows there are (a change builds them again).
    [[nodiscard]] virtual QStringList shape() const = 0;
    /// Adds the rows (addRow) for the device now held.
    virtual void build() = 0;
    [[nodiscard]] virtual QString title() const = 0;
    /// The keys of the generic grid below the rows.
    [[nodiscard]] virtual QStringList otherKeys() const = 0;

    void addRow(const QString& caption, const std::optional<QString>& tip, QWidget* control);
    /// A divider across both columns.
    void addDivider();
    /// Runs on every device change, after a build or alone.
    void onRefresh(std::function<void()> refresh);
    /// A line under the generic grid.
    void addFooter(QWidget* widget);
    /// The parent of the rows' controls.
    [[nodiscard]] QWidget* rows() const { return m_rows; }

    [[nodiscard]] std::optional<QString> readOnly() const;
    [[nodiscard]] QString lockTip(const QString& text) const;
    /// Writes one field of the device (nothing while read-only).
    void set(const QString& key, const JSONValue& value);

    /// A menu over a choice list for one record key: titled with the
    /// current label, the current entry checked, a pick written with set().
    /// enabled: besides the read-only state.
    QToolButton* choiceMenu(const QString& key, std::function<QList<Choice>()> choices,
                            std::function<QString(const QString& label)> tip,
                            std::function<bool()> enabled = {});
    using Entry = SettingsLook::MenuEntry;

    WeakStationRead m_store;
    /// Of the same tab as m_store, alive as long as it is.
    QPointer<StationWrites> m_writes;

private:
    void rebuild();

    MobileDevice m_device;
    QStringList m_shape;
    bool m_built = false;
    QLabel* m_title = nullptr;
    QWidget* m_lockRow = nullptr;
    QLabel* m_lock = nullptr;
    QWidget* m_rows = nullptr;
    QGridLayout* m_grid = nullptr;
    QVBoxLayout* m_column = nullptr;
    LiveParamGrid* m_other = nullptr;
    QList<std::pair<QString, QWidget*>> m_rowControls;
    QList<std::function<void()>> m_refreshers;
};
