#pragma once

#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

/// The PSM 1000 page's selection of channel strips and the anchor of a
/// Shift range. Ranges run over the manager's flat channel order (not the
/// sections on screen), so a range may take channels of other groups.
///
///     selection.click(id, {.command = ctrlHeld, .shift = shiftHeld}, order);
class PSMSelection
{
public:
    struct Modifiers
    {
        bool command = false; ///< Ctrl here (Command on the design's platform)
        bool shift = false;
    };

    [[nodiscard]] const QSet<QString>& ids() const { return m_ids; }
    [[nodiscard]] const std::optional<QString>& anchor() const { return m_anchor; }
    [[nodiscard]] bool isEmpty() const { return m_ids.isEmpty(); }
    [[nodiscard]] bool contains(const QString& id) const { return m_ids.contains(id); }

    /// Replaces the selection; the anchor stays.
    void set(const QSet<QString>& ids) { m_ids = ids; }
    /// A click on the empty grid: nothing selected, the anchor kept.
    void clear() { m_ids.clear(); }

    /// Command toggles and anchors; Shift adds the range from the anchor to
    /// the id (both in `order`) keeping the anchor, or adds the id and
    /// anchors it; a plain click selects the id alone and anchors it.
    void click(const QString& id, Modifiers modifiers, const QStringList& order);
    /// What an action started from the strip of `id` applies to: the
    /// selection in `order` when it holds the id and more, else the id alone.
    [[nodiscard]] QStringList targetIds(const QString& id, const QStringList& order) const;
    /// The selected ids in `order`.
    [[nodiscard]] QStringList ordered(const QStringList& order) const;
    /// Keeps only the ids that still exist; true when that changed the selection.
    bool prune(const std::function<bool(const QString&)>& exists);

private:
    QSet<QString> m_ids;
    std::optional<QString> m_anchor;
};
