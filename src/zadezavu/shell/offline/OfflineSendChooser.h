#pragma once

#include "zadezavu/setup/SetupFile.h"
#include "zadezavu/store/WriteTab.h"

#include <QList>
#include <QString>
#include <QUuid>
#include <memory>
#include <optional>

class StationManager;
class StationRead;

/// The target choice of sending an offline station's setup to a connected
/// real base station, and what Continue hands the load step (the faces of
/// the tab chosen, opened here); the send sheet only shows it. Nothing is
/// written to any station here.
///
///     OfflineSendChooser chooser(manager, offlineStore);
///     chooser.preselect();               // the one connected station, if just one
///     if (auto ready = chooser.proceed()) // the target and the setup to load
///         showLoadPage(ready->file, ready->title, ready->target);
///
/// GUI thread.
class OfflineSendChooser
{
public:
    struct Entry
    {
        QUuid id;
        QString label; ///< "<name> (<host>)"
    };
    struct Ready
    {
        /// The target tab's faces, for the load step that writes to it.
        WriteTab target;
        SetupFile file;
        QString title; ///< the load page's, naming the target
    };

    /// manager: not owned, outlives the chooser.
    OfflineSendChooser(StationManager& manager, std::shared_ptr<StationRead> source);

    [[nodiscard]] const std::shared_ptr<StationRead>& source() const { return m_source; }
    /// The connected real base stations, in tab order.
    [[nodiscard]] QList<Entry> entries() const;
    [[nodiscard]] std::optional<QUuid> targetId() const { return m_targetId; }
    void setTargetId(std::optional<QUuid> id) { m_targetId = id; }
    /// With no choice yet and exactly one connected station, chooses it.
    void preselect();
    /// The last failure of proceed(), shown until the sheet closes or it succeeds.
    [[nodiscard]] const std::optional<QString>& error() const { return m_error; }

    /// The chosen station (nothing, silently, when it is no longer connected)
    /// and the source's setup read back; a failure sets error().
    std::optional<Ready> proceed();

private:
    StationManager& m_manager;
    std::shared_ptr<StationRead> m_source;
    std::optional<QUuid> m_targetId;
    std::optional<QString> m_error;
};
