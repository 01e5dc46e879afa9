#pragma once

#include "zadezavu/records/AudioPort.h"
#include "zadezavu/store/ZadezavuStore.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QWidget>

class ActivitySpinner;
class LinkModePicker;
class QAbstractButton;
class QButtonGroup;
class QGridLayout;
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
class InputRow : public QObject
{
    Q_OBJECT
public:
    /// Adds the row's controls to grid row `gridRow`; store: not owned.
    InputRow(ZadezavuStore* store, const AudioPort& port, QGridLayout* grid, int gridRow, QWidget* parent);
    ~InputRow() override;

    /// Shows the input's current record.
    void setPort(const AudioPort& port);
    [[nodiscard]] const AudioPort& port() const { return m_port; }
    [[nodiscard]] bool busy() const { return m_busy > 0; }
    [[nodiscard]] qint64 addModeId() const { return m_addModeId; }

    [[nodiscard]] QLabel* number() const { return m_number; }
    [[nodiscard]] QLineEdit* nameField() const { return m_name; }
    /// Dante, MADI 1, MADI 2.
    [[nodiscard]] QList<QAbstractButton*> sourceButtons() const { return m_sources; }
    [[nodiscard]] LinkModePicker* modePicker() const { return m_mode; }
    [[nodiscard]] QList<QToolButton*> listenerButtons() const { return m_listeners; }
    [[nodiscard]] QToolButton* addButton() const { return m_add; }
    [[nodiscard]] QMenu* addMenu() const { return m_menu; }
    [[nodiscard]] ActivitySpinner* busyIndicator() const { return m_spinner; }

    void submitName();
    void chooseSource(int index);
    void chooseMode(qint64 modeId);
    void removeListener(qint64 mtUid);
    void addListener(qint64 mtUid);

private:
    void refresh();
    void fillMenu();
    void run(QCoro::Task<> operation);
    static QCoro::Task<> track(QPointer<InputRow> row, QCoro::Task<> operation);
    static QCoro::Task<> settle(QCoro::Task<ZadezavuStore::Outcome> operation);
    void setBusy(bool on);

    QPointer<ZadezavuStore> m_store;
    AudioPort m_port;
    int m_busy = 0;
    qint64 m_addModeId;
    std::optional<QString> m_shownName; ///< the record's name the field was last set from
    QList<QWidget*> m_widgets;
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

/// The simple input grid: an explanation, the column titles, a divider and
/// one InputRow per input of the station in id order, redrawn from the
/// mirror whenever the routing changes. GUI thread.
class InputMatrix : public QWidget
{
    Q_OBJECT
public:
    /// store: not owned, outlives the grid.
    explicit InputMatrix(ZadezavuStore* store, QWidget* parent = nullptr);
    ~InputMatrix() override;

    [[nodiscard]] QList<InputRow*> rows() const { return m_rows; }
    [[nodiscard]] InputRow* row(qint64 inputId) const;
    [[nodiscard]] QLabel* explanation() const { return m_explanation; }
    [[nodiscard]] QList<QLabel*> headers() const { return m_headers; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void refresh();
    void rebuild();

    QPointer<ZadezavuStore> m_store;
    QLabel* m_explanation = nullptr;
    QWidget* m_gridHolder = nullptr;
    QGridLayout* m_grid = nullptr;
    QList<QLabel*> m_headers;
    QList<InputRow*> m_rows;
    QList<qint64> m_ids;
};
