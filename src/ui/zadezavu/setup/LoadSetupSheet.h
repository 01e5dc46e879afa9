#pragma once

#include "zadezavu/setup/SetupFile.h"

#include <QDialog>
#include <QPointer>
#include <optional>

class LoadSetupModel;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;
class StationState;
class StationWrites;

/// The one way a setup file reaches a live base station: the parts to load,
/// the device matching, what happens to the station's devices the file does
/// not name, the summary, the confirmation and the run's log. Everything it
/// shows comes from its LoadSetupModel; it rebuilds its content when that
/// tells a change.
///
///     SheetOverlay::present(new LoadSetupSheet(file, std::nullopt, writes, connection), window);
///
/// A run cannot be stopped: while it goes, Esc, Cancel and closing are refused.
class LoadSetupSheet : public QDialog
{
    Q_OBJECT
public:
    /// The writes and the connection of one tab (see LoadSetupModel).
    LoadSetupSheet(const SetupFile& file, const std::optional<QString>& title, StationWrites* writes,
                   StationState* connection, QWidget* parent = nullptr);
    ~LoadSetupSheet() override;

    [[nodiscard]] LoadSetupModel& model() const { return *m_model; }
    /// Asks for confirmation and starts the run when the user agrees.
    void confirmAndApply();

    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildHeader(QVBoxLayout* column);
    void refresh();
    [[nodiscard]] QWidget* buildContent();
    [[nodiscard]] QWidget* partsBox(QWidget* parent);
    [[nodiscard]] QWidget* matchingBox(QWidget* parent);
    [[nodiscard]] QWidget* extraBox(QWidget* parent);
    [[nodiscard]] QWidget* summaryBox(QWidget* parent);
    void refreshProgress();
    void refreshFooter();
    void openRowMenu(qint64 savedId, QPushButton* button);

    LoadSetupModel* m_model;
    QStackedWidget* m_stack = nullptr;
    QScrollArea* m_scroll = nullptr;
    QPointer<QWidget> m_content;
    QProgressBar* m_progress = nullptr;
    QLabel* m_progressLabel = nullptr;
    QListWidget* m_log = nullptr;
    QLabel* m_status = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_apply = nullptr;
    QPushButton* m_close = nullptr;
    bool m_menuOpen = false;
    bool m_refreshWaiting = false;
};
