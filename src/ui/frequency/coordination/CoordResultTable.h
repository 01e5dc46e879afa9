#pragma once

#include "records/coordination/CoordinatorSettings.h"

#include <QList>
#include <QWidget>

class CoordinationModel;
class ElidedLabel;
class QCheckBox;
class QLabel;
class QLineEdit;
class QScrollArea;
class QToolButton;
class QVBoxLayout;

/// The assign step's table: one row per channel in the model's order with
/// its lock, family, name and rule, current and planned frequency (typed
/// overrides in place), TV channel, margin and status. Rows are rebuilt
/// only when the channels change; every other change updates them in place,
/// so a field being typed into keeps its focus. A long table is built a part
/// at a time: the first rows with the table, the others a few on each turn
/// of the event loop, each part laid out once, so that the window answers
/// while a show of hundreds of channels is laid out after a calculation. A
/// switch of the language makes the page anew but hands the table over
/// (carryOver()): its rows are worded anew rather than made again, and those
/// out of sight come back a part at a time too.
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
    /// Rows kept over a switch of the language shown on each later turn: made
    /// already, they cost less than new ones.
    static constexpr int kKeptPerTurn = 48;

    /// Rows made so far (all of them once the table is built).
    [[nodiscard]] qsizetype builtRows() const { return m_rows.size(); }

    explicit CoordResultTable(CoordinationModel& model, QWidget* parent = nullptr);
    void sync();
    /// The rows still missing are not made (the table is on its way out).
    void stopBuilding() { ++m_build; }
    /// Taken over by `screen`, made in place of the one it was in (a switch
    /// of the language or the tooltips), and moved into it: follows the
    /// model again, words its texts and tips anew and shows its first rows,
    /// the others (and any still missing) on later turns, keeping the rows
    /// with their fields.
    void carryOver(QWidget* screen);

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
    /// Shows up to `count` further rows kept out of sight, worded and as the
    /// model stands; asks for the next part while rows are hidden or missing.
    void showKept(qsizetype count);
    /// Shows the rows from `from` to before `end` and lays the table out once.
    void showTogether(qsizetype from, qsizetype end);
    void askForNextPart();
    void fitScroll();
    [[nodiscard]] Row makeRow(const CoordChannel& channel);
    /// The texts of the header and the empty table, in the language in force.
    void wordTable();
    /// The tips of a row that follow only the language.
    void wordRow(const Row& row);
    void syncRow(Row& row, const CoordChannel& channel, const CoordPlan& plan);
    void syncStatus(Row& row, const CoordChannel& channel);

    CoordinationModel& m_model;
    QScrollArea* m_scroll = nullptr;
    QWidget* m_body = nullptr;
    QVBoxLayout* m_rowsLayout = nullptr;
    QLabel* m_empty = nullptr;
    QList<QLabel*> m_titles;
    QList<Row> m_rows;
    /// The leading rows on screen; those after them are kept out of sight
    /// until a later turn shows them.
    qsizetype m_shown = 0;
    /// Where the rows stood scrolled as the table was handed over, while
    /// they are on their way back there (-1: none).
    int m_scrollBack = -1;
    QStringList m_ids;
    /// Counts the rebuilds: a part asked for by an earlier one makes nothing.
    quint64 m_build = 0;
};
