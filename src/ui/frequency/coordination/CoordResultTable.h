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
/// so a field being typed into keeps its focus.
class CoordResultTable : public QWidget
{
    Q_OBJECT
public:
    /// The fixed column widths in points; the status column takes the rest.
    static constexpr int kColumnWidths[7] = {40, 110, 150, 95, 150, 34, 80};

    explicit CoordResultTable(CoordinationModel& model, QWidget* parent = nullptr);
    void sync();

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
};
