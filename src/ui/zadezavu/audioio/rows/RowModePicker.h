#pragma once

#include "records/zadezavu/MobileDevice.h"
#include "zadezavu/shell/audioio/rows/RowModeChoice.h"
#include "zadezavu/store/StationFaces.h"

#include <QPointer>
#include <QWidget>

class LinkModePicker;
class QLabel;
class StationRead;
class StationWrites;

/// The link-mode control of one device row (160 pt): with a link of the
/// row's kind a choice changes the link on the station at once and "None"
/// removes the device's connection; without one the choice is stored as
/// the device's plan (keyed by serial), shown with "(plan)", and "None" or
/// the context entry "Clear planned mode" clears it. The owner rebuilds it
/// on every store change. GUI thread.
class RowModePicker : public QWidget
{
    Q_OBJECT
public:
    /// store: not owned, outlives the control.
    RowModePicker(StationWrites* writes, const MobileDevice& device, bool iem, QWidget* parent = nullptr);

    /// Reads the store again (link, plan, read-only state) for the device.
    void setDevice(const MobileDevice& device);
    [[nodiscard]] const RowModeChoice& choice() const { return m_choice; }
    [[nodiscard]] LinkModePicker* picker() const { return m_picker; }
    [[nodiscard]] QLabel* planLabel() const { return m_plan; }
    /// The entries of the context menu now (at most "Clear planned mode").
    [[nodiscard]] QStringList contextEntries() const;

    /// What choosing a mode in the list does.
    void select(qint64 modeId);
    /// What choosing "None" does.
    void selectNone();
    /// The context entry: removes the plan.
    void clearPlan();

private:
    void refresh();

    WeakStationRead m_store;
    QPointer<StationWrites> m_writes;
    MobileDevice m_device;
    bool m_iem;
    RowModeChoice m_choice;
    LinkModePicker* m_picker = nullptr;
    QLabel* m_plan = nullptr;
};
