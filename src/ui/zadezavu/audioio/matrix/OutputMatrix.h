#pragma once

#include "ui/zadezavu/audioio/matrix/PortGrid.h"

class LinkModePicker;
class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QToolButton;
class StationRead;
class StationWrites;

/// One output of the simple output grid: its label, the device whose MIC
/// it carries, the link mode of that link, the Dante, MADI 1 and MADI 2
/// boxes and the Command button routing. Every control shows the mirror's
/// value; a change goes to the station at once and the row shows a busy
/// indicator while its operation runs. The controls are placed into the
/// grid's cells, so the columns line up with its header. GUI thread.
class OutputRow : public PortRow
{
    Q_OBJECT
public:
    /// Adds the row's controls to grid row `gridRow`; store: not owned.
    OutputRow(StationWrites* writes, const AudioPort& port, QGridLayout* grid, int gridRow, QWidget* parent);
    ~OutputRow() override;

    [[nodiscard]] QLabel* label() const { return m_label; }
    [[nodiscard]] QComboBox* devicePicker() const { return m_device; }
    [[nodiscard]] LinkModePicker* modePicker() const { return m_mode; }
    [[nodiscard]] QList<QCheckBox*> interfaceBoxes() const { return m_boxes; }
    [[nodiscard]] QToolButton* commandButton() const { return m_command; }
    [[nodiscard]] QMenu* commandMenu() const { return m_menu; }

    /// What choosing a device entry does (-1: "–").
    void chooseDevice(qint64 mtUid);
    void chooseMode(qint64 modeId);
    void toggleInterface(int index, bool on);
    void chooseCommand(int index, const QString& value);

private:
    void refresh() override;

    QLabel* m_label = nullptr;
    QComboBox* m_device = nullptr;
    LinkModePicker* m_mode = nullptr;
    QList<QCheckBox*> m_boxes;
    QToolButton* m_command = nullptr;
    QMenu* m_menu = nullptr;
};

/// The simple output grid: one OutputRow per output of the station.
class OutputMatrix : public PortGrid
{
    Q_OBJECT
public:
    /// store: not owned, outlives the grid.
    explicit OutputMatrix(StationWrites* writes, QWidget* parent = nullptr);
    ~OutputMatrix() override;

    [[nodiscard]] QList<OutputRow*> rows() const { return rowsAs<OutputRow>(); }
    [[nodiscard]] OutputRow* row(qint64 outputId) const { return static_cast<OutputRow*>(portRow(outputId)); }

protected:
    [[nodiscard]] QList<AudioPort> ports() const override;
    [[nodiscard]] PortRow* makeRow(const AudioPort& port, QGridLayout* grid, int gridRow,
                                   QWidget* parent) override;
};
