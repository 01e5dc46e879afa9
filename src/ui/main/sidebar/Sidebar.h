#pragma once

#include "zadezavu/shell/window/SidebarItem.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

class NetworkIndicator;
class QScrollArea;
class QTimer;
class QVBoxLayout;
class SidebarRow;
class StationManager;
class StationRead;
class TabHearings;
class ZadezavuStore;

/// The left column of the main window: hub and frequency pages, the device
/// families registered in FamilyRegistry (the Sennheiser group with the
/// Zadezavu base stations and the pages of the active one, the Shure group,
/// the others on their own), the turn-on menu for registered families that
/// are off, the manual and feedback, and at its foot the
/// network indicator. It keeps no selection of its own: the highlighted row
/// follows the navigation state. A page change that leaves the same rows
/// moves the highlight in place (the widgets, and keyboard focus among them,
/// stay); anything else (a tab, a family switch, other rows) rebuilds it.
/// Collapse flags of the three groups live in the user defaults. GUI thread.
class Sidebar : public QWidget
{
    Q_OBJECT
public:
    static inline const QString kZadezavuCollapsedKey = QStringLiteral("sidebar.collapsed.zadezavu");
    static inline const QString kSennheiserCollapsedKey = QStringLiteral("sidebar.collapsed.sennheiser");
    static inline const QString kShureCollapsedKey = QStringLiteral("sidebar.collapsed.shure");
    /// The width it starts at, in points: its English titles whole on one
    /// line (a page row's bold title beside its count too), while a
    /// 1040-point window still leaves a page about its 800-point minimum
    /// layout. Longer titles take a second line.
    static constexpr double kStartWidth = 237;
    /// The least width, in points.
    static constexpr double kLeastWidth = 220;

    Sidebar(StationManager& manager, std::shared_ptr<ZadezavuStore> store, QWidget* parent = nullptr);

    /// Rebuilds the rows at once (normally coalesced after changes).
    void rebuild();
    /// The row with this title, nothing when none is shown.
    [[nodiscard]] SidebarRow* row(const QString& title) const;
    [[nodiscard]] QList<SidebarRow*> rows() const;
    /// How often it began to hear a tab: once for each tab while it is
    /// listed, however often the list changed or the rows were built.
    [[nodiscard]] qsizetype tabsHeard() const { return m_tabsHeard; }

Q_SIGNALS:
    /// The feedback row was clicked.
    void feedbackRequested();

private:
    /// What the rows built depend on in the navigation, besides which one is highlighted.
    struct Shape
    {
        QList<AppSection> pageRows;
        bool zadezavu = false;
        bool operator==(const Shape&) const = default;
    };

    void scheduleRebuild();
    void scheduleSelection();
    void refresh();
    [[nodiscard]] Shape shapeNow() const;
    /// Highlights what `m_current` names, on the rows there are.
    void updateSelection();
    /// Adds or takes away the connection footer as the current item asks.
    void placeFooter();
    /// Sets the row's highlight now and whenever the current item changes.
    void followSelection(QWidget* row, std::function<void(QWidget*)> apply);
    SidebarRow* addRow(const QString& icon, const QString& title, double indent, const SidebarItem& item,
                       std::optional<bool> selectedOverride = std::nullopt);
    void addGroupHeader(QWidget* header, SidebarRow* row, const QString& key,
                        std::function<bool(const SidebarItem&)> containsCurrent, const QString& tip);
    void addSennheiserGroup();
    void addZadezavuGroup();
    void addShureGroup();
    void addFamilyRow(OtherSystemKind kind, double indent);
    void addSectionRow(AppSection section, double indent);
    void addTurnOnMenu();
    void addFeedbackRow();

    StationManager& m_manager;
    std::shared_ptr<ZadezavuStore> m_store;
    QScrollArea* m_scroll = nullptr;
    QPointer<QWidget> m_content;
    QVBoxLayout* m_list = nullptr;
    QWidget* m_footer = nullptr;
    QVBoxLayout* m_footerLayout = nullptr;
    QPointer<QWidget> m_connectionFooter;
    NetworkIndicator* m_indicator = nullptr;
    QTimer* m_rebuildTimer = nullptr;
    /// What a row shows of each tab, heard from the tab's arrival on.
    TabHearings* m_stores = nullptr;
    qsizetype m_tabsHeard = 0;
    SidebarItem m_current = SidebarItem::section(AppSection::overview);
    Shape m_shape;
    bool m_rebuildDue = false;
    QList<std::pair<QPointer<QWidget>, std::function<void(QWidget*)>>> m_selections;
};
