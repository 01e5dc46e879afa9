#pragma once

#include "foundation/families/OtherSystemKind.h"
#include "foundation/kit/StripStyle.h"
#include "links/family/FamilyRecords.h"
#include "links/family/FamilyStripChannels.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <optional>

class AppModel;
class AppSettings;
class ChannelStripFrame;
class CollapsibleTileSection;
class FamilyScanCard;
class QDialog;
class QWidget;
class StationTabs;
struct ShellContext;
struct ShellSlots;

/// A family's section on a base station's Device View, below the station's
/// own tiles. The view makes the section, keeps the family's loop alive
/// while it is shown, and shows it by one rule for every family
/// (DeviceTilesView::showsSection): never on an offline station for a
/// family hidden there, only with its switch in the Device View settings,
/// only while the family is switched on, and only while it has devices.
/// `setting`, `content` and `refresh` are required.
struct FamilyTileSection
{
    /// The section's id; its folded state is stored under it.
    QString id;
    /// Where it stands among the families' sections (lower first).
    int rank = 0;
    /// The Device View switch that shows the section.
    std::function<bool(const AppSettings&)> setting;
    /// The family has something to show; empty: always.
    std::function<bool()> hasDevices;
    /// The open section's content at a tile size (0…2); made anew each time
    /// the section opens. `app` (may be null, not owned) is where a tile
    /// that opens the family's page navigates.
    std::function<QWidget*(int tileSize, AppModel* app)> content;
    /// The content is laid out at one tile size: another size makes the
    /// whole section anew.
    bool followsTileSize = false;
    /// Brings the title, its symbol, the folded summary and the open content
    /// up to date.
    std::function<void(CollapsibleTileSection&)> refresh;
    /// Calls `changed` (in `context`'s thread, while it lives) whenever what
    /// hasDevices() or refresh() read may have changed.
    std::function<void(QObject* context, std::function<void()> changed)> watch;
};

/// A family's items on the temperature strip of a Device View, one object
/// per strip (owned by it). The strip keeps the widgets items() hands out
/// across its refreshes, so an item may be renaming or waiting for a
/// second click while the strip refreshes. GUI thread.
class FamilyTemperatureItems : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    /// The family's items in order, made (as children of `row`) or brought
    /// up to date now; an item listed before and not now is deleted here.
    [[nodiscard]] virtual QList<QWidget*> items(QWidget* row) = 0;

Q_SIGNALS:
    /// What items() lists or shows changed.
    void changed();
};

/// A family's part of the coordination screen's scan step and its
/// receivers' scans.
struct FamilyScanViews
{
    /// The scan step's card (kept by the step while it lives).
    std::function<FamilyScanCard*(QWidget* parent)> card;
    /// The window that follows a scan the family runs and shows its result.
    std::function<QDialog*(StationTabs& tabs, AppModel& app, QWidget* parent)> window;
    /// A finished scan's tick box among the earlier scans: its text and tip.
    std::function<QString(const DeviceScanResult&)> sourceLabel;
    std::function<QString(const DeviceScanResult&)> sourceTip;
};

/// A family's section on the hub's all-devices page, below the connected
/// base stations. The page makes the section ("all." + word, folded state
/// under "tileSection.collapsed.all." + word), keeps the family's loop alive
/// while it is shown, and shows it while the family is switched on and
/// hasDevices() holds. `word`, `content` and `refresh` are required.
struct FamilyHubSection
{
    /// The family's word in the section's id and key ("d6000", "chargers").
    QString word;
    /// Where it stands among the families' sections (lower first).
    int rank = 0;
    /// The family has something to show; empty: it lists any device.
    std::function<bool()> hasDevices;
    /// The open section's content at the page's tile width (points) and the
    /// tile-size setting as stored; made anew each time the section opens
    /// and whenever the tile size changes. `app` (may be null, not owned) is
    /// where a tile that opens the family's page navigates.
    std::function<QWidget*(int tileWidth, qint64 tileSize, AppModel* app)> content;
    /// Brings the title, its symbol and the folded summary up to date (and
    /// the open content, where it does not follow the family itself).
    std::function<void(CollapsibleTileSection&)> refresh;
};

/// A family's channel strips on a page that shows the strips of several
/// families under one selection (the combined Sennheiser page): the
/// family's channels and their commands (what the page's model reads), its
/// strip and its inspector. All members are required.
struct FamilyStripViews : FamilyStripChannels
{
    /// The strip of a channel the family knows (null for another id).
    std::function<ChannelStripFrame*(const QString& id, StripSize size, QWidget* parent)> strip;
    /// Shows the newest values on the strips strip() made, by channel id
    /// (one pass over the family's channels, however many strips).
    std::function<void(const QHash<QString, ChannelStripFrame*>& strips)> updateStrips;
    /// The family's inspector of these channels (planned channels included);
    /// it follows the family itself.
    std::function<QWidget*(const QSet<QString>& ids, QWidget* parent)> inspector;
};

/// What the unattended check of the family against its simulator shows and
/// reports beyond the family's own lines (the harness is selfcheck/'s
/// SimulatorCheck, under the family's simulator switch).
struct FamilySimulatorCheckViews
{
    /// One picture taken after the last step: a new widget of the family's
    /// (page or inspector, given the simulated host) at width × height into
    /// the folder's `file`.
    struct Picture
    {
        QString file;
        int width = 0;
        int height = 0;
        std::function<QWidget*(const QString& host)> make;
    };
    /// A planned device of the work session that the last step adds, gives
    /// a channel's name and frequency, reads back as the family lists it
    /// and removes again ("offline …" lines).
    struct Planned
    {
        QString name;
        QString product;
        int channels = 0;
        /// The channel edited (its last one), its name and frequency; 0
        /// leaves the channels alone and reports only their count, the error
        /// and the removal from the list.
        int index = 0;
        QString channelName;
        qint64 kHz = 0;
    };
    /// How the counts follow the last step's lines.
    enum class Counts {
        /// "counts=…"
        line,
        /// "coord=… carriers=… counts=…"
        coordination,
        /// " coord=… counts=…" after the family's last line.
        joined,
    };

    QList<Picture> pictures;
    Counts counts = Counts::line;
    std::optional<Planned> planned;
    /// At most this many of the newest log lines ("log …") after the pictures.
    int logLines = 0;
};

/// What one family shows on the pages that are not its own.
struct FamilyViews
{
    std::optional<FamilyTileSection> tileSection;
    std::optional<FamilyScanViews> scans;
    /// Makes the family's items for one temperature strip; `app` (may be
    /// null, not owned) is where an item that opens a page navigates.
    std::function<FamilyTemperatureItems*(AppModel* app, QObject* parent)> temperatures;
    std::optional<FamilyHubSection> hubSection;
    std::optional<FamilyStripViews> strips;
    /// The family's own page (its ShellSlots::familyPages slot, filled by
    /// FamilyViewRegistry::installPages()); empty: the shell shows its placeholder.
    std::function<QWidget*(const ShellContext& context, QWidget* parent)> page;
    /// What its simulator check pictures and reports; none: the family has no such check.
    std::optional<FamilySimulatorCheckViews> simulatorCheck;
};

/// The UI half of the family registry (FamilyRegistry): per kind, what a
/// family shows on other pages. Each family's UI folder registers its part
/// once from the composition root; the pages iterate the registry or ask it
/// by kind, and name no family.
///
///     for (const OtherSystemKind kind : FamilyViewRegistry::shared().tileSectionKinds())
///         addSection(kind, *FamilyViewRegistry::shared().views(kind)->tileSection);
///
/// GUI thread.
class FamilyViewRegistry
{
public:
    /// The process-wide registry (never reset; tests put views in with ScopedFamilyViews).
    static FamilyViewRegistry& shared();

    FamilyViewRegistry();
    ~FamilyViewRegistry();
    FamilyViewRegistry(const FamilyViewRegistry&) = delete;
    FamilyViewRegistry& operator=(const FamilyViewRegistry&) = delete;

    /// Registers a family's views; a later registration of the kind replaces
    /// the earlier one. Returns what it replaced.
    std::optional<FamilyViews> add(OtherSystemKind kind, FamilyViews views);
    /// Forgets the kind's views; returns them.
    std::optional<FamilyViews> remove(OtherSystemKind kind);

    /// The kind's views; nullptr when none are registered.
    [[nodiscard]] const FamilyViews* views(OtherSystemKind kind) const;
    /// The kinds with views, in OtherSystemKind::allCases() order.
    [[nodiscard]] QList<OtherSystemKind> kinds() const;
    /// The kinds with a Device View section, by the section's rank.
    [[nodiscard]] QList<OtherSystemKind> tileSectionKinds() const;
    /// The kinds with scan views, in kinds() order.
    [[nodiscard]] QList<OtherSystemKind> scanKinds() const;
    /// The kinds with temperature items, in kinds() order.
    [[nodiscard]] QList<OtherSystemKind> temperatureKinds() const;
    /// The kinds with an all-devices section, by the section's rank.
    [[nodiscard]] QList<OtherSystemKind> hubSectionKinds() const;
    /// The kind's strip views; nullptr when it has none.
    [[nodiscard]] const FamilyStripViews* strips(OtherSystemKind kind) const;
    /// Fills each family's page slot with the page it registered.
    void installPages(ShellSlots& slots) const;

private:
    std::map<quint8, FamilyViews> m_views;
};

/// Puts views in place of a kind's for its lifetime, and the earlier ones
/// (or none) back after (tests).
class ScopedFamilyViews
{
public:
    ScopedFamilyViews(OtherSystemKind kind, FamilyViews views);
    ~ScopedFamilyViews();
    ScopedFamilyViews(const ScopedFamilyViews&) = delete;
    ScopedFamilyViews& operator=(const ScopedFamilyViews&) = delete;

private:
    OtherSystemKind m_kind;
    std::optional<FamilyViews> m_previous;
};
