#pragma once

#include "records/coordination/CoordinatorSettings.h"

#include <QList>
#include <QWidget>

class CoordinationModel;
class ElidedLabel;
class QCheckBox;
class QLabel;
class QLineEdit;
class QToolButton;
class QVBoxLayout;

/// The assign step's table: one row per channel in the model's order with
/// its lock, family, name and rule, current and planned frequency (typed
/// overrides in place), TV channel, margin and status. Rows are rebuilt
/// only when the channels change; every other change updates them in place,
/// so a field being typed into keeps its focus. A long table is built a part
/// at a time: the first rows with the table, the others a few on each turn
/// of the event loop, so that the window answers while a show of hundreds of
/// channels is laid out (after a calculation, or when a switch of the
/// language makes the page anew).
class CoordResultTable : public QWidget
{
    Q_OBJECT
public:
    /// The fixed column widths in points; the status column takes the rest.
    static constexpr int kColumnWidths[7] = {40, 110, 150, 95, 150, 34, 80};
    /// Rows made with the table: more than its view shows at once.
    static constexpr int kFirstRows = 24;
    /// Rows made on each later turn of the event loop.
    static constexpr int kRowsPerTurn = 8;

    /// Rows made so far (all of them once the table is built).
    [[nodiscard]] qsizetype builtRows() const { return m_rows.size(); }

    explicit CoordResultTable(CoordinationModel& model, QWidget* parent = nullptr);
    void sync();
    /// The rows still missing are not made (the table is on its way out).
    void stopBuilding() { ++m_build; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Row
    {
        QString id;
        QWidget* widget = nullptr;
        QCheckBox* lock = nullptr;
        QLabel* system = nullptr;
        QWidget* nameCell = nullptr;
        ElidedLabel* name = nullptr;
        ElidedLabel* note = nullptr;
        QLabel* current = nullptr;
        QLineEdit* field = nullptr;
        QToolButton* clear = nullptr;
        QLabel* changedMark = nullptr;
        QLabel* tv = nullptr;
        QLabel* margin = nullptr;
        QLabel* statusIcon = nullptr;
        QWidget* spinner = nullptr;
        ElidedLabel* status = nullptr;
    };

    void rebuildRows();
    /// Makes up to `count` further rows, in the channels' order, and shows
    /// them as the model stands; asks for the next part while rows are missing.
    void buildRows(qsizetype count);
    void fitScroll();
    [[nodiscard]] Row makeRow(const CoordChannel& channel);
    void syncRow(Row& row, const CoordChannel& channel, const CoordPlan& plan);
    void syncStatus(Row& row, const CoordChannel& channel);

    CoordinationModel& m_model;
    QWidget* m_scroll = nullptr;
    QWidget* m_body = nullptr;
    QVBoxLayout* m_rowsLayout = nullptr;
    QLabel* m_empty = nullptr;
    QList<Row> m_rows;
    QStringList m_ids;
    /// Counts the rebuilds: a part asked for by an earlier one makes nothing.
    quint64 m_build = 0;
};
