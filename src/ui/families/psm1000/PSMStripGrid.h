#pragma once

#include "foundation/kit/StripStyle.h"
#include "links/shure/psm1000/PSMGroup.h"
#include "links/shure/psm1000/screen/PSMRequests.h"

#include <QHash>
#include <QPointer>
#include <QSet>
#include <QWidget>
#include <functional>
#include <optional>

class PSMStrip;
class RubberBandSelection;
class QLabel;
class QVBoxLayout;

/// The strip grid of the PSM 1000 page: one section per group of the
/// manager (header with swatch, name, count and menu; a placeholder while
/// empty) and the ungrouped channels, strips in fixed columns by size.
/// refresh() rebuilds the sections only when their shape changed (groups,
/// members, order, size); otherwise each strip takes its new snapshot in
/// place, so meter reports never rebuild the grid. Drops of a channel id
/// on a strip, a header or a placeholder move it through the manager.
/// Everything else goes to the page through the hooks. GUI thread.
class PSMStripGrid : public QWidget
{
    Q_OBJECT
public:
    struct Hooks
    {
        std::function<void(const QString& id, Qt::KeyboardModifiers)> click;
        std::function<void(const QString& id)> doubleClick;
        std::function<void(const QString& id)> frequency;
        std::function<void(const QString& id)> calibrate;
        std::function<void(const QString& id)> endEdit;
        std::function<void(const QString& id, int by)> renameStep;
        std::function<void(const PSMConfirm&)> confirm;
        std::function<void(const PSMGroupEditRequest&)> editGroup;
        /// The strip's context menu at a place on the screen.
        std::function<void(const QString& id, const QPoint& at)> contextMenu;
        /// A press on the grid that no strip or control took.
        std::function<void()> backgroundClick;
    };
    /// What the page hands the grid at each refresh.
    struct View
    {
        QSet<QString> selection;
        std::optional<QString> renamingId;
        StripSize size = StripSize::normal;
    };

    explicit PSMStripGrid(Hooks hooks, QWidget* parent = nullptr);
    ~PSMStripGrid() override;

    void refresh(const View& view);
    /// The rubber band over the strips (the page wires its selection).
    [[nodiscard]] RubberBandSelection* rubberBand() const { return m_band; }

    [[nodiscard]] PSMStrip* strip(const QString& channelId) const;
    [[nodiscard]] QList<PSMStrip*> strips() const;
    /// How many times the sections were built (tests: a meter report builds none).
    [[nodiscard]] int builds() const { return m_builds; }
    /// The header row of a section ("ungrouped" or a group's UUID text); null without one.
    [[nodiscard]] QWidget* header(const QString& sectionId) const { return m_headers.value(sectionId); }
    [[nodiscard]] QWidget* placeholder(const QString& sectionId) const
    {
        return m_placeholders.value(sectionId);
    }

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    void build(StripSize size);
    void fillStrips(const View& view);
    [[nodiscard]] QStringList shapeKey(StripSize size) const;
    QWidget* groupHeader(const PSMGroup& group, int count, QWidget* parent);

    Hooks m_hooks;
    QVBoxLayout* m_column = nullptr;
    RubberBandSelection* m_band = nullptr;
    QStringList m_shape;
    QHash<QString, QPointer<PSMStrip>> m_strips;
    QHash<QString, QPointer<QWidget>> m_headers;
    QHash<QString, QPointer<QWidget>> m_placeholders;
    QList<QPointer<QWidget>> m_sections;
    int m_builds = 0;
};
