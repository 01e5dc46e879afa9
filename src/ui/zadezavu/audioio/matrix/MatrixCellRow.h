#pragma once

#include "zadezavu/shell/audioio/matrix/MatrixCell.h"

#include <QList>
#include <QPointer>
#include <QUuid>
#include <QWidget>
#include <functional>

class HoverFlag;
class MatrixHover;

/// The cells of one matrix row, drawn by this one widget (never a widget
/// per cell) on the 26 pt column pitch: 26 × n by 26 pt, cell i's square at
/// 26·i. It turns pointer positions into cells, reports hover to the
/// section (row and column together), lights the hot cell where the hovered
/// row and column cross, shows a blocked cell's reason in the warning tip
/// instead of acting, and hands a vertical drag that began on a cell to that
/// cell until it ends. A hover change redraws only the rows whose row or
/// column flags changed. GUI thread.
class MatrixCellRow : public QWidget
{
    Q_OBJECT
public:
    /// onDragEnd: none for rows that cannot be dragged (they then have no
    /// drag at all); probe: the key under which the self-check finds the row.
    MatrixCellRow(qint64 row, QList<MatrixCellSpec> cells, MatrixHover* hover,
                  std::function<void()> onDragEnd = {}, QString probe = {}, QWidget* parent = nullptr);
    ~MatrixCellRow() override;

    /// The owner's new description of the cells (after a store change).
    void setCells(QList<MatrixCellSpec> cells);
    [[nodiscard]] const QList<MatrixCellSpec>& cells() const { return m_cells; }
    [[nodiscard]] qint64 row() const { return m_row; }

    /// The cell under row-local x in points.
    [[nodiscard]] std::optional<qsizetype> index(double xPt) const;
    /// The cell where the hovered row and column cross, when this row is hovered.
    [[nodiscard]] std::optional<qsizetype> hotIndex() const;
    /// The first cell whose column is hovered, in any row.
    [[nodiscard]] std::optional<qsizetype> hotColumnIndex() const;
    /// The centre of cell i in widget pixels (for tests and the self-check).
    [[nodiscard]] QPoint cellCentre(qsizetype i) const;
    /// The tooltip the cell under a widget position shows now.
    [[nodiscard]] QString tipAt(QPoint pos) const;
    [[nodiscard]] int paintCount() const { return m_paints; }
    [[nodiscard]] QUuid noteToken() const { return m_noteToken; }
    [[nodiscard]] bool dragging() const { return m_dragging; }
    /// The keyboard modifiers of the click whose cell action runs now; none
    /// outside an action.
    [[nodiscard]] static Qt::KeyboardModifiers clickModifiers();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    bool event(QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    /// As wide as its cells and one row high, at the row's scale.
    void applySize();
    void watchFlags();
    void hoverAt(double xPt);
    void click(double xPt);
    void publishProbe();
    [[nodiscard]] double toPoints(double pixels) const;

    qint64 m_row;
    QList<MatrixCellSpec> m_cells;
    QPointer<MatrixHover> m_hover;
    std::function<void()> m_onDragEnd;
    QString m_probe;
    bool m_probeOn = false;
    QUuid m_noteToken = QUuid::createUuid();
    std::optional<qsizetype> m_hoverIndex;
    std::optional<qsizetype> m_dragIndex;
    std::optional<QPointF> m_pressPos;
    bool m_dragging = false;
    bool m_forbidden = false;
    QList<QMetaObject::Connection> m_flagLinks;
    int m_paints = 0;
};
