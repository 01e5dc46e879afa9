#pragma once

#include "foundation/families/OtherSystemKind.h"
#include "foundation/kit/StripStyle.h"
#include "links/family/FamilyStripChannels.h"

#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <utility>

/// Which of the Sennheiser families the combined page shows.
class SennheiserFilter
{
public:
    enum Value : quint8 { all, d6000, ewdx, l6000 };

    constexpr SennheiserFilter(Value v)
        : m_value(v)
    {
    }
    constexpr operator Value() const { return m_value; }

    [[nodiscard]] QString rawValue() const;
    /// A text that names no case is all.
    [[nodiscard]] static SennheiserFilter fromRaw(const QString& raw);
    [[nodiscard]] static QList<SennheiserFilter> allCases() { return {all, d6000, ewdx, l6000}; }
    /// "All" / "Kõik", else the family's title.
    [[nodiscard]] QString title() const;

private:
    Value m_value;
};

/// One family's devices the combined page asks to confirm the removal of.
struct SennheiserRemoval
{
    OtherSystemKind kind;
    /// The devices the removal takes, in the order given; never empty.
    QStringList ids;

    friend bool operator==(const SennheiserRemoval&, const SennheiserRemoval&) = default;
};

/// What the combined page's model reads of the world, handed in by whoever
/// makes it (the page: the registered views and the work session's removal).
struct SennheiserPageSources
{
    /// A strip family's channels and commands; null for a family without strips.
    std::function<const FamilyStripChannels*(OtherSystemKind kind)> strips;
    /// Which of these devices of the family a removal would take (empty: none).
    std::function<QStringList(OtherSystemKind kind, const QStringList& deviceIds)> removable;
};

/// The rules of the combined Sennheiser page: its three stored settings, the
/// sections it shows, one selection over the Digital 6000 and EW-DX strips,
/// the strip menu, removal family by family and the inspector that fits the
/// selection. It reads the families through the channels its sources give,
/// asking Digital 6000 before EW-DX; widget-free, the page shows what it
/// decides. GUI thread.
class SennheiserPageModel : public QObject
{
    Q_OBJECT
public:
    static constexpr auto kStripSizeKey = "senn.stripSize";
    static constexpr auto kInspectorKey = "senn.inspectorShown";
    static constexpr auto kFilterKey = "senn.filter";

    explicit SennheiserPageModel(SennheiserPageSources sources, QObject* parent = nullptr);

    // ---- stored settings ----
    [[nodiscard]] qint64 stripSizeRaw() const;
    void setStripSizeRaw(qint64 raw);
    /// 0 compact, 2 large, any other value normal.
    [[nodiscard]] StripSize stripSize() const;
    /// The strips' (and columns') width in points: 100, 128 or 160.
    [[nodiscard]] int columnWidth() const;
    /// The chargers section's tile width (300 large, else 260) and size step (0 compact, else 1).
    [[nodiscard]] int chargerTileWidth() const;
    [[nodiscard]] int chargerSizeStep() const;
    [[nodiscard]] bool inspectorShown() const;
    void setInspectorShown(bool shown);
    [[nodiscard]] QString filterRaw() const;
    void setFilterRaw(const QString& raw);
    [[nodiscard]] SennheiserFilter filter() const;

    // ---- what shows ----
    /// The family's section: switched on and let through by the filter.
    [[nodiscard]] bool showsSection(OtherSystemKind kind) const;
    /// No Sennheiser family is switched on (the filter plays no part).
    [[nodiscard]] bool allOff() const;
    /// The families that have their access picker: those switched on, in order.
    [[nodiscard]] QList<OtherSystemKind> pickerKinds() const;
    /// The strip families in the order they are asked.
    [[nodiscard]] static QList<OtherSystemKind> stripKinds();
    /// The family's channels as the sources give them; null without.
    [[nodiscard]] const FamilyStripChannels* channels(OtherSystemKind kind) const;
    /// Digital 6000 when it knows the id, else EW-DX when it does.
    [[nodiscard]] std::optional<OtherSystemKind> kindOf(const QString& id) const;
    /// The channel ids of the shown strip sections in display order.
    [[nodiscard]] QStringList orderedIds() const;

    // ---- selection ----
    [[nodiscard]] const QSet<QString>& selection() const { return m_selection; }
    void setSelection(const QSet<QString>& ids);
    /// A click on a strip: Ctrl toggles, else Shift selects the range from
    /// the first selected id in display order, else the id alone.
    void click(const QString& id, bool ctrl, bool shift);
    /// After a change of the device lists: keeps the ids a family knows.
    void prune();
    /// What the device lists hold now (its change calls for prune()).
    [[nodiscard]] QStringList deviceKey() const;

    // ---- menu ----
    /// The ids a command on the strip acts on: the shown selection when it
    /// holds the id, else the id alone.
    [[nodiscard]] QStringList targets(const QString& id) const;
    struct MenuEntry
    {
        /// Empty: a divider.
        QString text;
        std::function<void()> action;
    };
    /// `openPage` opens a family's own page.
    [[nodiscard]] QList<MenuEntry> menu(const QString& id,
                                        const std::function<void(OtherSystemKind)>& openPage);
    /// Every target muted: "Unmute" (false); else "Mute" (true).
    [[nodiscard]] bool muteValueFor(const QStringList& ids) const;
    /// Sets mute on each id in its family.
    void setMute(const QStringList& ids, bool on) const;

    // ---- removal ----
    using Devices = QList<std::pair<OtherSystemKind, QStringList>>;
    /// The devices of the channels per family, each once, families without any left out.
    [[nodiscard]] Devices devicesByKind(const QStringList& ids) const;
    /// Queues one request per family of which the removal takes any device
    /// and shows the first.
    void startRemoval(const Devices& devices);
    /// The next queued request becomes the shown one on the next turn.
    void nextRemoval();
    /// The Delete key: false with nothing selected or a sheet showing.
    bool removeSelected();
    [[nodiscard]] const std::optional<SennheiserRemoval>& removal() const { return m_removal; }
    [[nodiscard]] int queuedRemovals() const { return int(m_queue.size()); }
    /// The sheet of removal() closed (removed or cancelled): the next one follows.
    void removalDone();

    // ---- inspector ----
    enum class Inspector : quint8 { empty, single, mixed };
    [[nodiscard]] Inspector inspector() const;
    /// The family of a single-family inspector.
    [[nodiscard]] std::optional<OtherSystemKind> inspectorKind() const;
    /// The mixed inspector's ids: the shown selection in display order.
    [[nodiscard]] QStringList shownSelection() const;

Q_SIGNALS:
    void selectionChanged();
    void settingsChanged();
    void removalChanged();

private:
    SennheiserPageSources m_sources;
    QSet<QString> m_selection;
    std::optional<SennheiserRemoval> m_removal;
    QList<SennheiserRemoval> m_queue;
};
