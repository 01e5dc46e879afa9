#pragma once

#include "ui/zadezavu/audioio/matrix/PortGrid.h"

class LinkModePicker;
class QAbstractButton;
class QButtonGroup;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QToolButton;

/// One input of the simple input grid: its number, its name on the station
/// (sent on Return), the interface it takes audio from, the link mode of its
/// listeners (before the first listener: the mode the first one gets) and
/// the listeners with an add menu. Apart from the name field every control
/// shows the mirror's value; a change goes to the station at once and the
/// row shows a busy indicator while its operation runs. The controls are
/// placed into the grid's cells so the columns line up with its header.
/// GUI thread.
class InputRow : public PortRow
{
    Q_OBJECT
public:
    /// Adds the row's controls to grid row `gridRow`; store: not owned.
    InputRow(StationWrites* writes, const AudioPort& port, QGridLayout* grid, int gridRow, QWidget* parent);
    ~InputRow() override;

    [[nodiscard]] qint64 addModeId() const { return m_addModeId; }

    [[nodiscard]] QLabel* number() const { return m_number; }
    [[nodiscard]] QLineEdit* nameField() const { return m_name; }
    /// Dante, MADI 1, MADI 2.
    [[nodiscard]] QList<QAbstractButton*> sourceButtons() const { return m_sources; }
    [[nodiscard]] LinkModePicker* modePicker() const { return m_mode; }
    [[nodiscard]] QList<QToolButton*> listenerButtons() const { return m_listeners; }
    [[nodiscard]] QToolButton* addButton() const { return m_add; }
    [[nodiscard]] QMenu* addMenu() const { return m_menu; }

    void submitName();
    void chooseSource(int index);
    void chooseMode(qint64 modeId);
    void removeListener(qint64 mtUid);
    void addListener(qint64 mtUid);

private:
    void refresh() override;
    void fillMenu();

    qint64 m_addModeId;
    std::optional<QString> m_shownName; ///< the record's name the field was last set from
    QLabel* m_number = nullptr;
    QLineEdit* m_name = nullptr;
    QButtonGroup* m_sourceGroup = nullptr;
    QList<QAbstractButton*> m_sources;
    LinkModePicker* m_mode = nullptr;
    QWidget* m_listenerCell = nullptr;
    QHBoxLayout* m_listenerLine = nullptr;
    QList<QToolButton*> m_listeners;
    QToolButton* m_add = nullptr;
    QMenu* m_menu = nullptr;
    ActivitySpinner* m_spinner = nullptr;
};

/// The simple input grid: one InputRow per input of the station.
class InputMatrix : public PortGrid
{
    Q_OBJECT
public:
    /// store: not owned, outlives the grid.
    explicit InputMatrix(StationWrites* writes, QWidget* parent = nullptr);
    ~InputMatrix() override;

    [[nodiscard]] QList<InputRow*> rows() const { return rowsAs<InputRow>(); }
    [[nodiscard]] InputRow* row(qint64 inputId) const { return static_cast<InputRow*>(portRow(inputId)); }

protected:
    [[nodiscard]] QList<AudioPort> ports() const override;
    [[nodiscard]] PortRow* makeRow(const AudioPort& port, QGridLayout* grid, int gridRow,
                                   QWidget* parent) override;
};
