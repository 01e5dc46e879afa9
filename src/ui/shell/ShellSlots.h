#pragma once

#include "foundation/families/AppSection.h"
#include "foundation/families/OtherSystemKind.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class AppModel;
class FrequencyScanModel;
class QDialog;
class QMenu;
class QWidget;
class SetupFile;
class StationRead;
class StationTabs;

/// What a page, bar or sheet of the main window is built from: the open
/// tabs and the tab it is made over, named by its read face; a self-check's
/// harness is handed one over no tab. A reader holds nothing else of the
/// tabs: it reads that face, the open tabs (tabs(), which bring a tab on
/// screen or ask for the connect form) and the application model (app()),
/// and the commands it gives (the work's New, Open and Save, the new
/// offline station) it is handed bound, where its factory makes it. What
/// opens, wires, writes or closes tabs, where it is made, reaches the
/// station manager from the tabs (StationManager::of) and a tab's handle
/// from it (StationManager::station(), then WriteTab::of); the folders that
/// may not write reach the manager's header by no way, so to them the tabs
/// are the tabs.
struct OtherDeviceRemoval;
struct ShellContext
{
    ShellContext(StationTabs& tabs, std::shared_ptr<StationRead> tab)
        : station(std::move(tab))
        , m_tabs(&tabs)
    {
    }

    /// The tab's read face, sharing the tab's handle (may be empty).
    std::shared_ptr<StationRead> station;

    /// Where the window is, its sheets and the page zoom: the tabs' application model.
    [[nodiscard]] AppModel& app() const;
    /// The open tabs as readers read them.
    [[nodiscard]] StationTabs& tabs() const { return *m_tabs; }
    /// The same context over another tab (or none).
    [[nodiscard]] ShellContext over(std::shared_ptr<StationRead> tab) const
    {
        return {*m_tabs, std::move(tab)};
    }

private:
    StationTabs* m_tabs;
};

/// The application-wide sheets the root view presents.
enum class ShellSheet : quint8 {
    addStation,
    networkSearch,
    planned,
    sessionSync,
    feedback,
    myFeedback,
    newOffline,
    offlineSync,
    welcome,
};

/// The places where the screens of the main window plug in. The shell
/// builds every page, bar and sheet through these factories; a slot left
/// empty shows its placeholder (a page: its title and "Not available yet";
/// a bar or banner: nothing). Fill them once at start-up, before the main
/// window is built (see ShellPages::install). GUI thread.
struct ShellSlots
{
    using Factory = std::function<QWidget*(const ShellContext&, QWidget* parent)>;
    using SheetFactory = std::function<QDialog*(const ShellContext&, QWidget* parent)>;
    /// Wraps a zoomable page: the page, its zoom key, the context.
    using ZoomFactory =
        std::function<QWidget*(QWidget* page, const QString& zoomKey, const ShellContext&, QWidget* parent)>;

    /// The application's slots (tests reset them through SharedInstance).
    static ShellSlots& shared();

    // pages of the detail column
    QHash<AppSection::Value, Factory> sectionPages;
    QHash<OtherSystemKind::Value, Factory> familyPages;
    QHash<HubPage::Value, Factory> hubPages;
    QHash<FreqPage::Value, Factory> freqPages;
    Factory manualPage;
    /// The connect form of a tab that is not connected (placeholder form while empty).
    Factory connectForm;
    /// The notice bar above a family page.
    Factory familyNoticeBar;
    /// One live base station's devices, read only (the context's tab), on
    /// the hub's all-devices page; nothing while empty.
    Factory stationTiles;

    // bars and banners of a base-station page, top to bottom
    Factory controlBanner;
    Factory versionBanner;
    Factory routingBar;
    Factory errorBanner;

    // toolbar of a base-station page
    Factory statusPill;
    Factory offlineBadge;
    Factory scanningPill;
    Factory manualHelpButton;

    /// A widget about one antenna of a station that pages of other areas
    /// show (the scanning tag, filled by the base-station pages).
    using AntennaFactory =
        std::function<QWidget*(StationRead* store, const QString& antennaId, QWidget* parent)>;
    AntennaFactory scanningTag;
    /// The scan page's RF channel draft editor (filled by the base-station
    /// pages) over the page's scan model: its station's writes, the open
    /// stations the drafts are checked against, the drafts and what brings a
    /// frequency into view.
    using DraftEditorFactory = std::function<QWidget*(FrequencyScanModel& scan, QWidget* parent)>;
    DraftEditorFactory rfDraftEditor;

    // sidebar
    Factory connectionFooter;
    Factory sennheiserCountBadge;

    /// The content of the Settings window; while empty, a tab widget of
    /// settingsTabs fills it.
    Factory settingsView;
    /// A tab of the Settings window: its place among the tabs (lower first),
    /// its title in the current language and its content.
    struct SettingsTab
    {
        int order = 0;
        std::function<QString()> title;
        Factory factory;
    };
    QList<SettingsTab> settingsTabs;
    /// The banner above the whole window (session sync).
    Factory sessionSyncBanner;

    /// The page zoom container; while empty a page is shown unzoomed.
    ZoomFactory zoomContainer;

    QHash<ShellSheet, SheetFactory> sheets;

    /// The inspector of planned channels (the planning views) for a family
    /// and its selected channel ids; while empty a family page's own
    /// inspector shows planned channels too (PlanningAwareInspector).
    using PlannedInspectorFactory =
        std::function<QWidget*(OtherSystemKind kind, const QSet<QString>& channelIds, QWidget* parent)>;
    PlannedInspectorFactory plannedInspector;
    /// Presents the confirmation of a removal request over the host's
    /// window and returns it (null when it shows none); while empty a
    /// family page removes nothing.
    using RemovalSheetFactory = std::function<QDialog*(const OtherDeviceRemoval& request, QWidget* host)>;
    RemovalSheetFactory removalSheet;
    /// The planning bar of a system above its family page
    /// (SystemPlanningSlot); while empty the slot shows nothing.
    using PlanningBarFactory = std::function<QWidget*(OtherSystemKind kind, QWidget* parent)>;
    PlanningBarFactory planningBar;
    /// The sheet that binds a family's planned offline devices to real
    /// ones; `only` narrows it to those offline ids (empty: all of the
    /// family). Open it through presentBindDevicesSheet.
    using BindSheetFactory =
        std::function<QDialog*(OtherSystemKind kind, const QStringList& only, QWidget* parent)>;
    BindSheetFactory bindDevicesSheet;
    /// The sheet that sorts the planned channels of these families in rack
    /// order. Open it through presentRackOrderSheet.
    using RackSheetFactory = std::function<QDialog*(const QList<OtherSystemKind>& kinds, QWidget* parent)>;
    RackSheetFactory rackOrderSheet;
    /// The setup-loading sheet for a file and a live station (the context's
    /// tab), under the title given; while empty nothing outside the
    /// base-station pages offers to load a setup.
    using LoadSetupFactory = std::function<QDialog*(const SetupFile& file, const QString& title,
                                                    const ShellContext& context, QWidget* parent)>;
    LoadSetupFactory loadSetupSheet;
    /// The sheet that imports a Plenqo frequency list into one family's
    /// plan. Open it through presentPlenqoImportSheet.
    using FamilySheetFactory = std::function<QDialog*(OtherSystemKind kind, QWidget* parent)>;
    FamilySheetFactory plenqoImportSheet;

    /// Actions of other screens the shell's menus offer; while empty the
    /// entry says it is not available yet.
    using Action = std::function<void(const ShellContext&)>;
    Action showReset;       ///< "Reset settings…"
    Action showBackups;     ///< "Restore from backup…"
    Action showFactoryInfo; ///< "Factory reset…"
    /// The choice for a station connected for the first time (the context's
    /// tab); while empty the connect form offers none.
    Action showNewStation;
    Action saveOfflineToFile; ///< an offline station's "Save to file…" (the context's tab)
    Action openFileAsOffline; ///< "Open file as offline…"

    /// The work-session entries that open the File menu, over the open tabs
    /// of the context (the tab on screen); while empty it starts with "Settings…".
    std::function<void(QMenu& file, const ShellContext& context)> fileMenuEntries;
};

/// Opens the binding sheet of bindDevicesSheet window-modal over the
/// parent's window and returns it; while the slot is empty, tells with a
/// toast that it is not there yet and returns null.
QDialog* presentBindDevicesSheet(OtherSystemKind kind, const QStringList& only, QWidget* parent);

/// Opens the rack order sheet of rackOrderSheet like presentBindDevicesSheet.
QDialog* presentRackOrderSheet(const QList<OtherSystemKind>& kinds, QWidget* parent);

/// Opens the import sheet of plenqoImportSheet like presentBindDevicesSheet.
QDialog* presentPlenqoImportSheet(OtherSystemKind kind, QWidget* parent);

/// Runs a ShellSlots action, or tells with a toast that it is not there yet.
void runShellAction(const ShellSlots::Action& action, const ShellContext& context, const QString& title);
