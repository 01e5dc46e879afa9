#pragma once

#include "session/planning/RackOrder.h"

#include <QDialog>
#include <memory>

class QLabel;
class QPushButton;
class QVBoxLayout;

/// The sheet that gives the families' channel strips the order in which
/// their receivers sit in the rack: the receivers blink one at a time, the
/// user confirms each next one top down ("This is next", Return) or passes
/// it ("Not this one", Space); "Apply order" writes it. It shows the
/// widget-free RackOrder and hands every choice to it; the lists are filled
/// when it is first shown. 760 × 560 points.
///
///     auto* sheet = new RackOrderSheet({kind}, {}, window);
///     sheet->open();
class RackOrderSheet final : public QDialog
{
    Q_OBJECT
public:
    explicit RackOrderSheet(QList<OtherSystemKind> kinds, std::shared_ptr<RackBackend> backend = {},
                            QWidget* parent = nullptr);

    [[nodiscard]] RackOrder& order() { return *m_order; }
    /// Writes the order (RackOrder::apply) and closes.
    void apply();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    /// Shows an order already under way (the successor made when the language changes).
    RackOrderSheet(std::shared_ptr<RackOrder> order, QWidget* parent);

    [[nodiscard]] QWidget* buildHeader();
    [[nodiscard]] QWidget* buildFooter();
    [[nodiscard]] QWidget* column(const QString& title, bool numbered, QVBoxLayout*& rows, QLabel*& hint);
    void refresh();
    void fillColumn(QVBoxLayout* rows, QLabel* hint, const QList<RackDevice>& devices, bool numbered);

    /// Shared with the successor made when the language changes, which takes it over.
    std::shared_ptr<RackOrder> m_order;
    QLabel* m_warning = nullptr;
    QVBoxLayout* m_remainingRows = nullptr;
    QVBoxLayout* m_sortedRows = nullptr;
    QLabel* m_remainingHint = nullptr;
    QLabel* m_sortedHint = nullptr;
    QLabel* m_blinkingIcon = nullptr;
    QLabel* m_sortedIcon = nullptr;
    QLabel* m_statusText = nullptr;
    QPushButton* m_undo = nullptr;
    QPushButton* m_skip = nullptr;
    QPushButton* m_confirm = nullptr;
    QPushButton* m_apply = nullptr;
};
