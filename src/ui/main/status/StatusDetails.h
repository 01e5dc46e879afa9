#pragma once

#include "zadezavu/shell/status/DisplayStatus.h"
#include "zadezavu/store/StoreDiagnostics.h"
#include "zadezavu/store/WriteTab.h"

#include <QColor>
#include <QWidget>
#include <memory>

class QCheckBox;
class QGridLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;
class ShellSymbol;
class TakeControlButton;
class StationRead;

/// The status pill's popover: the status headline, why writing is blocked,
/// the station's identity and health, the view-only lock, the control
/// action and "Refresh all" / "Save diagnostics". Follows the store live.
class StatusDetails : public QWidget
{
    Q_OBJECT
public:
    explicit StatusDetails(WriteTab tab, QWidget* parent = nullptr);
    void refresh();

    /// Green, yellow, orange, red or grey by kind: the pill's colour too.
    [[nodiscard]] static QColor kindColor(DisplayStatus::Kind kind);

    [[nodiscard]] QString headline() const;
    /// The value shown in a row, by its label; empty when there is no such row.
    [[nodiscard]] QString rowValue(const QString& label) const;
    [[nodiscard]] QCheckBox* lockToggle() const { return m_lock; }
    [[nodiscard]] TakeControlButton* takeControlButton() const { return m_take; }
    [[nodiscard]] QPushButton* releaseButton() const { return m_release; }
    [[nodiscard]] QPushButton* saveDiagnosticsButton() const { return m_save; }

    /// Replaces how "Save diagnostics" writes the file (tests); empty for
    /// the store's own writer.
    void setDiagnosticsWriter(StoreDiagnostics::Writer writer) { m_diagnosticsWriter = std::move(writer); }

private:
    WriteTab m_tab;
    StoreDiagnostics::Writer m_diagnosticsWriter;
    ShellSymbol* m_dot = nullptr;
    QLabel* m_headline = nullptr;
    QWidget* m_reasonRow = nullptr;
    QLabel* m_reason = nullptr;
    QGridLayout* m_grid = nullptr;
    QList<std::pair<QLabel*, QLabel*>> m_rows;
    QCheckBox* m_lock = nullptr;
    TakeControlButton* m_take = nullptr;
    QPushButton* m_release = nullptr;
    QPushButton* m_refresh = nullptr;
    QPushButton* m_save = nullptr;
};
