#pragma once

#include "foundation/families/OtherSystemKind.h"
#include "platform/OncePerTurn.h"

#include <QPointer>
#include <QWidget>

class AdaptiveHeader;
class QDialog;
class QLabel;
class QMenu;
class QPushButton;
class QToolButton;

/// The bar under the combined Sennheiser page's header through which the
/// user plans Digital 6000 and EW-DX receivers without hardware: the count
/// of planned devices, Add devices…, the import menu, Sort by rack… and,
/// while anything is planned or waits on the network, the bind menu. The
/// counts come from SennheiserPlanning; the sheets belong to the planning
/// views and the import. Follows the work session and the families. GUI
/// thread.
class SennheiserPlanningBar final : public QWidget
{
    Q_OBJECT
public:
    explicit SennheiserPlanningBar(QWidget* parent = nullptr);

    void refresh();

    /// The sheets the triggers open (window-modal; null when none opened).
    QDialog* openWizard();
    QDialog* openImport(OtherSystemKind kind);
    QDialog* openRack();
    QDialog* openBind(OtherSystemKind kind);

    // What it shows (tests, galleries).
    [[nodiscard]] AdaptiveHeader* header() const { return m_header; }
    [[nodiscard]] QWidget* offlineRow() const { return m_offline; }
    [[nodiscard]] QLabel* offlineLabel() const { return m_offlineText; }
    [[nodiscard]] QPushButton* addButton() const { return m_add; }
    [[nodiscard]] QToolButton* importButton() const { return m_import; }
    [[nodiscard]] QPushButton* rackButton() const { return m_rack; }
    [[nodiscard]] QToolButton* bindButton() const { return m_bind; }
    [[nodiscard]] QDialog* openSheet() const;

protected:
    void changeEvent(QEvent* event) override;

private:
    QDialog* keep(QDialog* sheet);

    AdaptiveHeader* m_header = nullptr;
    QWidget* m_offline = nullptr;
    QLabel* m_offlineText = nullptr;
    QPushButton* m_add = nullptr;
    QToolButton* m_import = nullptr;
    QMenu* m_importMenu = nullptr;
    QPushButton* m_rack = nullptr;
    QToolButton* m_bind = nullptr;
    QMenu* m_bindMenu = nullptr;
    QPointer<QDialog> m_sheet;
    OncePerTurn m_refresh{this, [this] { refresh(); }};
};
