#pragma once

#include "zadezavu/maintenance/BaseStationResetter.h"
#include "zadezavu/shell/maintenance/ResetPageRules.h"
#include "zadezavu/store/WriteTab.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;
class TakeControlButton;
class StationRead;
class StationWrites;

/// The page that resets a connected base station's settings to defaults:
/// what will change (from the live station), the optional steps, what is
/// never changed, the confirmation by the station's name or a checkbox, then
/// the run's progress and log with the backup to show or load back. The
/// rules are ResetPageRules; the run is a BaseStationResetter of its own.
class BaseStationResetView : public QWidget
{
    Q_OBJECT
public:
    struct Setup
    {
        std::function<QString()> embeddedTitle; ///< in place of the own title when set
        std::function<void()> onBack;           ///< a Back button when set
        bool confirmWithCheckbox = false;
        BaseStationResetOptions options;
    };

    BaseStationResetView(WriteTab tab, std::function<void()> onClose, Setup setup, QWidget* parent = nullptr);
    ~BaseStationResetView() override;

    [[nodiscard]] BaseStationResetter& resetter() const { return *m_resetter; }
    [[nodiscard]] const BaseStationResetOptions& options() const { return m_setup.options; }
    [[nodiscard]] ResetPageRules::State state() const;
    /// Esc: Cancel, unless a run is under way.
    void cancel();
    /// Starts the run with the options as they are now.
    void start();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildHeader(QVBoxLayout* column);
    [[nodiscard]] QWidget* buildEditing();
    [[nodiscard]] QGroupBox* buildOptions(QWidget* content);
    [[nodiscard]] QVBoxLayout* buildConfirm(QWidget* content);
    [[nodiscard]] QWidget* buildProgress();
    void buildFooter(QVBoxLayout* column);
    void refresh();
    void refreshSummary();
    void refreshProgress();
    void restoreFromBackup();

    /// The tab's faces, handed where the page is made.
    WriteTab m_tab;
    std::function<void()> m_onClose;
    Setup m_setup;
    BaseStationResetter* m_resetter;
    QString m_typedName;
    bool m_acknowledged = false;
    bool m_focusAsked = false;

    QStackedWidget* m_stack = nullptr;
    QVBoxLayout* m_summary = nullptr;
    QLineEdit* m_newName = nullptr;
    QLineEdit* m_nameField = nullptr;
    QLabel* m_nameCheck = nullptr;
    QLabel* m_ownName = nullptr;
    QLabel* m_progressLabel = nullptr;
    QProgressBar* m_progress = nullptr;
    QListWidget* m_log = nullptr;
    QWidget* m_after = nullptr;
    QPushButton* m_showBackup = nullptr;
    QPushButton* m_restore = nullptr;
    QLabel* m_reason = nullptr;
    TakeControlButton* m_takeControl = nullptr;
    QPushButton* m_back = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_reset = nullptr;
    QPushButton* m_close = nullptr;
};
