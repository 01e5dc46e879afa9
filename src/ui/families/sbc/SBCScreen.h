#pragma once

#include "ui/families/sbc/SBCSheets.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QScrollArea;
class QStackedWidget;
class QToolButton;
class QPushButton;
class SBCManager;
class SBCTilesSection;

/// The Shure chargers page: header (title, access picker, count, then
/// "Chargers…", refresh and the command log), the banner of a family not
/// online, and below a divider either the chargers' tiles or the empty
/// state that offers adding chargers or a simulator. It counts as one
/// viewer of the family while shown (the first viewer brings the
/// manager's next step at once) and presents the add and log sheets. No
/// selection and no inspector: everything done to one charger is done on
/// its tile. GUI thread.
class SBCScreen final : public QWidget
{
    Q_OBJECT
public:
    /// manager: not owned, outlives the page.
    explicit SBCScreen(SBCManager& manager, QWidget* parent = nullptr);

    void openAdd();
    void openLog();
    [[nodiscard]] SBCAddSheet* addSheet() const { return m_add; }
    [[nodiscard]] SBCLogSheet* logSheet() const { return m_log; }

    // ---- parts (tests, gallery) ----
    [[nodiscard]] QWidget* banner() const { return m_banner; }
    [[nodiscard]] QLabel* bannerText() const { return m_bannerText; }
    /// The banner's symbol name ("eye", "moon"); empty while online.
    [[nodiscard]] QString bannerSymbol() const { return m_bannerSymbolName; }
    [[nodiscard]] QLabel* countLabel() const { return m_count; }
    [[nodiscard]] QToolButton* chargersButton() const { return m_chargers; }
    [[nodiscard]] QToolButton* refreshButton() const { return m_refresh; }
    [[nodiscard]] QToolButton* logButton() const { return m_logButton; }
    [[nodiscard]] QWidget* emptyState() const { return m_empty; }
    [[nodiscard]] QPushButton* emptyAddButton() const { return m_emptyAdd; }
    [[nodiscard]] QPushButton* emptySimulatorButton() const { return m_emptySimulator; }
    [[nodiscard]] SBCTilesSection* tiles() const { return m_tiles; }
    /// True while the tiles are shown (the manager has chargers).
    [[nodiscard]] bool showsTiles() const;

private:
    QWidget* buildHeader();
    QWidget* buildEmptyState();
    void refresh();
    /// Hands the open sheets to the page made in this one's place (KeptWork).
    void keepWork();

    SBCManager& m_manager;
    QLabel* m_count = nullptr;
    QToolButton* m_chargers = nullptr;
    QToolButton* m_refresh = nullptr;
    QToolButton* m_logButton = nullptr;
    QWidget* m_banner = nullptr;
    QLabel* m_bannerIcon = nullptr;
    QLabel* m_bannerText = nullptr;
    QString m_bannerSymbolName;
    QStackedWidget* m_content = nullptr;
    QWidget* m_empty = nullptr;
    QPushButton* m_emptyAdd = nullptr;
    QPushButton* m_emptySimulator = nullptr;
    QScrollArea* m_scroll = nullptr;
    SBCTilesSection* m_tiles = nullptr;
    QPointer<SBCAddSheet> m_add;
    QPointer<SBCLogSheet> m_log;
};
