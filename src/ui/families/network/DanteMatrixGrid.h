#pragma once

#include "links/dante/network/DanteMatrixModel.h"

#include <QAbstractScrollArea>
#include <QRectF>
#include <optional>

class QPainter;

/// The cell area of the subscription matrix painted in one go: the
/// transmitters' bands, the receiving devices' header bands, the hovered
/// row and column, the grid lines and one rounded mark per subscription
/// (green tick subscribed, yellow dark tick in progress, red cross error).
/// Only what meets `exposed` (in grid points) is drawn, so an empty cell
/// costs nothing beyond the shared lines.
namespace DanteMatrixDrawing {

struct Colors
{
    QColor secondary;
    QColor accent;
};

void draw(QPainter& painter, const DanteMatrixModel& model, double cell, std::optional<qint64> hoverRow,
          std::optional<qint64> hoverCol, const QRectF& exposed, const Colors& colors);

/// The mark's colour of a state.
[[nodiscard]] QColor markColor(DanteRxChannel::State state);

} // namespace DanteMatrixDrawing

/// The scrolled part of the Dante subscription matrix: the corner, the
/// transmitting devices' headers with their rotated column names, the row
/// labels and the grid, all painted for the exposed area only. The corner
/// and the row labels stay at the left while it scrolls sideways, the
/// corner and the column headers at the top while it scrolls down. The
/// pointer over the grid sets the hovered cell (told only when it enters
/// another cell); a click on a device header asks to fold or unfold it;
/// tips come from hit-testing what lies under the pointer. It shows the
/// model it is given and never builds one. GUI thread.
class DanteMatrixGrid final : public QAbstractScrollArea
{
    Q_OBJECT
public:
    static constexpr double kCell = 18;
    static constexpr double kLabelWidth = 230;
    static constexpr double kGroupHeight = 20;
    static constexpr double kNameHeight = 110;
    static constexpr double kInset = 12;

    explicit DanteMatrixGrid(QWidget* parent = nullptr);

    /// Shows a new model; a hovered cell outside it is dropped.
    void setModel(const DanteMatrixModel* model);

    [[nodiscard]] std::optional<qint64> hoverRow() const { return m_hoverRow; }
    [[nodiscard]] std::optional<qint64> hoverCol() const { return m_hoverCol; }
    /// The hovered cell from a point of the viewport (what the pointer does).
    void hoverAt(QPointF viewportPos);

    /// What lies under a point of the viewport.
    struct Hit
    {
        enum Kind : quint8 { nothing, corner, txHeader, columnName, rowLabel, cell };
        Kind kind = nothing;
        qint64 row = -1;    ///< rowLabel, cell
        qint64 column = -1; ///< columnName, cell
        qint64 group = -1;  ///< txHeader: the index into txGroups
    };
    [[nodiscard]] Hit hitTest(QPointF viewportPos) const;
    /// The hover help at a point; empty where there is none.
    [[nodiscard]] QString tipAt(QPointF viewportPos) const;
    /// Where a cell is drawn in the viewport now.
    [[nodiscard]] QRectF cellRect(qint64 row, qint64 col) const;

    /// The size of everything scrolled, in pixels.
    [[nodiscard]] QSize contentSize() const;
    QSize sizeHint() const override;

Q_SIGNALS:
    void hoverChanged();
    void txHeaderClicked(const QString& device);
    void rxHeaderClicked(const QString& device);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool viewportEvent(QEvent* event) override;

private:
    [[nodiscard]] double scale() const;
    [[nodiscard]] double px(double points) const { return points * scale(); }
    /// The viewport positions of the pinned parts and of the grid's origin.
    [[nodiscard]] double labelsLeft() const;
    [[nodiscard]] double headersTop() const;
    [[nodiscard]] QPointF gridOrigin() const;
    void updateScrollBars();
    void setHover(std::optional<qint64> row, std::optional<qint64> col);
    void paintCorner(QPainter& p, const QRectF& box) const;
    void paintColumnHeaders(QPainter& p, const QRectF& exposed) const;
    void paintRowLabels(QPainter& p, const QRectF& exposed) const;

    const DanteMatrixModel* m_model = nullptr;
    std::optional<qint64> m_hoverRow;
    std::optional<qint64> m_hoverCol;
};
