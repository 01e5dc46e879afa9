#pragma once

#include "links/dante/network/DanteMatrixModel.h"

#include <QSet>
#include <QWidget>

class DanteManager;
class DanteMatrixGrid;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedLayout;

/// The view-only subscription matrix of the routing tab: a filter bar
/// (transmitter and receiver filters, "Subscribed only", "Collapse all",
/// "Expand all") over the matrix grid, then a status line describing the
/// hovered cell and the legend. Its model is kept and built again only when
/// the devices, the routing, a filter or a folded device change, never for
/// the pointer. Filters and folds live as long as the view. GUI thread.
class DanteRoutingMatrix final : public QWidget
{
    Q_OBJECT
public:
    /// dante: not owned, outlives the view.
    explicit DanteRoutingMatrix(DanteManager& dante, QWidget* parent = nullptr);

    [[nodiscard]] const DanteMatrixModel& model() const { return m_model; }
    /// How many times the model was built (each change of its inputs once).
    [[nodiscard]] int buildCount() const { return m_builds; }
    [[nodiscard]] DanteMatrixGrid* grid() const { return m_grid; }
    [[nodiscard]] QLineEdit* txFilter() const { return m_txFilter; }
    [[nodiscard]] QLineEdit* rxFilter() const { return m_rxFilter; }
    [[nodiscard]] QCheckBox* onlySubscribed() const { return m_onlySubscribed; }
    [[nodiscard]] QPushButton* collapseAll() const { return m_collapseAll; }
    [[nodiscard]] QPushButton* expandAll() const { return m_expandAll; }
    [[nodiscard]] QString statusText() const;
    /// The no-channels text is shown in place of the grid.
    [[nodiscard]] bool showsNothing() const;
    [[nodiscard]] const QSet<QString>& collapsedTx() const { return m_collapsedTx; }
    [[nodiscard]] const QSet<QString>& collapsedRx() const { return m_collapsedRx; }

    void toggleTx(const QString& device);
    void toggleRx(const QString& device);

private:
    void rebuild();
    void showHover();

    DanteManager& m_dante;
    DanteMatrixModel m_model;
    int m_builds = 0;
    QSet<QString> m_collapsedTx;
    QSet<QString> m_collapsedRx;
    QLineEdit* m_txFilter = nullptr;
    QLineEdit* m_rxFilter = nullptr;
    QCheckBox* m_onlySubscribed = nullptr;
    QPushButton* m_collapseAll = nullptr;
    QPushButton* m_expandAll = nullptr;
    QStackedLayout* m_body = nullptr;
    DanteMatrixGrid* m_grid = nullptr;
    QLabel* m_status = nullptr;
};
