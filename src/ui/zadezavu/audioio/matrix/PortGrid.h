#pragma once

#include "records/zadezavu/AudioPort.h"
#include "zadezavu/store/StationFaces.h"
#include "zadezavu/store/StationWrites.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>

class ActivitySpinner;
class QGridLayout;
class QLabel;

/// What the input and output grids' rows share: the row's widgets live in
/// the grid's cells (so the columns line up with the header) and go with the
/// row, and one busy indicator shows while an operation of the row runs.
/// GUI thread.
class PortRow : public QObject
{
    Q_OBJECT
public:
    ~PortRow() override;

    /// Shows the port's current record.
    void setPort(const AudioPort& port);
    [[nodiscard]] const AudioPort& port() const { return m_port; }
    [[nodiscard]] bool busy() const { return m_busy; }
    [[nodiscard]] ActivitySpinner* busyIndicator() const { return m_spinner; }

protected:
    PortRow(StationWrites* writes, const AudioPort& port, QWidget* parent);

    virtual void refresh() = 0;
    /// The widgets the row placed into the grid; they leave it with the row.
    void setCells(QList<QWidget*> cells) { m_cells = std::move(cells); }
    void setSpinner(ActivitySpinner* spinner) { m_spinner = spinner; }
    void run(QCoro::Task<> operation);
    void run(QCoro::Task<StationWrites::Outcome> operation);

    WeakStationRead m_store;
    QPointer<StationWrites> m_writes;
    AudioPort m_port;

private:
    static QCoro::Task<> track(QPointer<PortRow> row, QCoro::Task<> operation);
    static QCoro::Task<> settle(QCoro::Task<StationWrites::Outcome> operation);
    void setBusy(bool on);

    bool m_busy = false;
    QList<QWidget*> m_cells;
    ActivitySpinner* m_spinner = nullptr;
};

/// The frame of the simple input and output grids: an explanation, the
/// column titles, a divider and one row per port in id order, rows updated in
/// place from the mirror whenever the routing changes and rebuilt only when
/// the ports themselves change. GUI thread.
class PortGrid : public QWidget
{
    Q_OBJECT
public:
    struct Texts
    {
        std::function<QString()> explanation;
        std::function<QStringList()> headers;
    };

    ~PortGrid() override;

    [[nodiscard]] QLabel* explanation() const { return m_explanation; }
    [[nodiscard]] QList<QLabel*> headers() const { return m_headers; }

protected:
    /// headerAlignment: how the title of column i sits over its cells.
    PortGrid(StationWrites* writes, Texts texts, const std::function<Qt::Alignment(int)>& headerAlignment,
             QWidget* parent);

    /// The grid's ports, in the order of its rows.
    [[nodiscard]] virtual QList<AudioPort> ports() const = 0;
    [[nodiscard]] virtual PortRow* makeRow(const AudioPort& port, QGridLayout* grid, int gridRow,
                                           QWidget* parent) = 0;
    /// Builds the rows and follows the store; the subclass calls it once
    /// its constructor is done, as the rows come from its overrides.
    void populate();

    void changeEvent(QEvent* event) override;

    template<class Row> [[nodiscard]] QList<Row*> rowsAs() const
    {
        QList<Row*> out;
        for (PortRow* r : m_rows)
            out << static_cast<Row*>(r);
        return out;
    }
    [[nodiscard]] PortRow* portRow(qint64 id) const;

    WeakStationRead m_store;
    QPointer<StationWrites> m_writes;

private:
    void refresh();
    void rebuild();

    Texts m_texts;
    QLabel* m_explanation = nullptr;
    QWidget* m_gridHolder = nullptr;
    QGridLayout* m_grid = nullptr;
    QList<QLabel*> m_headers;
    QList<PortRow*> m_rows;
    QList<qint64> m_ids;
};
