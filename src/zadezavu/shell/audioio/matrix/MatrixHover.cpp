#include "zadezavu/shell/audioio/matrix/MatrixHover.h"

#include <cmath>

MatrixHover::MatrixHover(QObject* parent)
    : QObject(parent)
{
}

void MatrixHover::enterColumn(qint64 column)
{
    m_rows.set(std::nullopt);
    m_cols.set(column);
}

void MatrixHover::leaveColumn(qint64 column)
{
    if (!m_rows.current() && m_cols.current() == column)
        m_cols.set(std::nullopt);
}

void MatrixHover::enterRow(qint64 row)
{
    m_rows.set(row);
    m_cols.set(std::nullopt);
}

void MatrixHover::leaveRow(qint64 row)
{
    if (m_rows.current() == row && !m_cols.current())
        m_rows.set(std::nullopt);
}

void MatrixHover::enterCell(std::optional<qint64> row, std::optional<qint64> column)
{
    m_rows.set(row);
    m_cols.set(column);
}

void MatrixHover::leaveCell(qint64 row, qint64 column)
{
    if (m_rows.current() != row || m_cols.current() != column)
        return;
    m_rows.set(std::nullopt);
    m_cols.set(std::nullopt);
}

namespace MatrixGeometry {

std::optional<qsizetype> cellIndex(double x, qsizetype count)
{
    if (count <= 0 || std::isnan(x))
        return std::nullopt;
    const double cell = std::trunc(x / kPitch);
    if (!(cell > 0))
        return 0;
    return cell >= double(count - 1) ? count - 1 : qsizetype(cell);
}

} // namespace MatrixGeometry
