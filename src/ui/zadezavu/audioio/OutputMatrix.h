#pragma once

#include "zadezavu/records/AudioPort.h"
#include "zadezavu/store/ZadezavuStore.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QWidget>

class ActivitySpinner;
class LinkModePicker;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QMenu;
class QToolButton;
class ZadezavuStore;

/// One output of the simple output grid: its label, the device whose MIC
/// it carries, the link mode of that link, the Dante, MADI 1 and MADI 2
/// boxes and the Command button routing. Every control shows the mirror's
/// value; a change goes to the station at once and the row shows a busy
/// indicator while its operation runs. The controls are placed into the
/// grid's cells, so the columns line up with its header. GUI thread.
class OutputRow : public QObject
{
    Q_OBJECT
public:
    /// Adds the row's controls to grid row `gridRow`; store: not owned.
    OutputRow(ZadezavuStore* store, const AudioPort& port, QGridLayout* grid, int gridRow, QWidget* parent);
    ~OutputRow() override;

    /// Shows the output's current record.
    void setPort(const AudioPort& port);
    [[nodiscard]] const AudioPort& port() const { return m_port; }
    [[nodiscard]] bool busy() const { return m_busy > 0; }

    [[nodiscard]] QLabel* label() const { return m_label; }
    [[nodiscard]] QComboBox* devicePicker() const { return m_device; }
    [[nodiscard]] LinkModePicker* modePicker() const { return m_mode; }
    [[nodiscard]] QList<QCheckBox*> interfaceBoxes() const { return m_boxes; }
    [[nodiscard]] QToolButton* commandButton() const { return m_command; }
    [[nodiscard]] QMenu* commandMenu() const { return m_menu; }
    [[nodiscard]] ActivitySpinner* busyIndicator() const { return m_spinner; }

    /// What choosing a device entry does (-1: "–").
    void chooseDevice(qint64 mtUid);
    void chooseMode(qint64 modeId);
    void toggleInterface(int index, bool on);
    void chooseCommand(int index, const QString& value);

private:
    void refresh();
    void run(QCoro::Task<ZadezavuStore::Outcome> operation);
    static QCoro::Task<> track(QPointer<OutputRow> row, QCoro::Task<ZadezavuStore::Outcome> operation);
    void setBusy(bool on);

    QPointer<ZadezavuStore> m_store;
    AudioPort m_port;
    int m_busy = 0;
    QList<QWidget*> m_widgets;
    QLabel* m_label = nullptr;
    QComboBox* m_device = nullptr;
    ActivitySpinner* m_spinner = nullptr;
    LinkModePicker* m_mode = nullptr;
    QList<QCheckBox*> m_boxes;
    QToolButton* m_command = nullptr;
    QMenu* m_menu = nullptr;
};

/// The simple output grid: an explanation, the column titles, a divider and
/// one OutputRow per output of the station in id order, redrawn from the
/// mirror whenever the routing changes. GUI thread.
class OutputMatrix : public QWidget
{
    Q_OBJECT
public:
    /// store: not owned, outlives the grid.
    explicit OutputMatrix(ZadezavuStore* store, QWidget* parent = nullptr);
    ~OutputMatrix() override;

    [[nodiscard]] QList<OutputRow*> rows() const { return m_rows; }
    [[nodiscard]] OutputRow* row(qint64 outputId) const;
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
    QList<OutputRow*> m_rows;
    QList<qint64> m_ids;
};
