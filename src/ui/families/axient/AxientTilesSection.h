#pragma once

#include "ui/families/shure/ShureTilesSection.h"

#include <QStringList>
#include <memory>

class AXStrip;
class AXStripGrid;
class AxientManager;

/// The Axient Digital channels on the hub's all-devices page: one strip per
/// channel of the page's order (planned receivers' included), updated in
/// place on every publication; a double-click opens the Axient page.
/// GUI thread.
class AxientTilesSection final : public ShureTilesSection
{
    Q_OBJECT
public:
    /// tileSize: the setting as stored (0 small, 1 medium, 2 large).
    explicit AxientTilesSection(AxientManager& manager, qint64 tileSize, QWidget* parent = nullptr);
    ~AxientTilesSection() override;

    /// The channel ids shown, in order.
    [[nodiscard]] const QStringList& channelIds() const;
    [[nodiscard]] AXStrip* strip(const QString& channelId) const;

    void refresh();

private:
    AxientManager& m_manager;
    std::unique_ptr<AXStripGrid> m_placed;
};
