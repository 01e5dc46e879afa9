#pragma once

#include "links/family/kit/OrderedStrips.h"
#include "links/sennheiser/ewdx/EWDXRecords.h"

#include <QList>
#include <QString>
#include <QStringList>

class EWDXManager;

/// The EW-DX channel strips in the user's order ("ewdx.channelOrder") and
/// the rack order sheet's view of them:
///
///     strips.moveChannel("10.0.0.2/0", "10.0.0.1/1");   // dragged up: lands above it
///     for (const EWDXChannel& c : strips.orderedChannels()) …
///
/// The strips are the manager's channels; a channel enters the order the
/// first time a receiver or the plan reports it (rememberChannel), and the
/// order keeps the ids of removed receivers. Owned by the manager. GUI thread.
class EWDXStrips final : public OrderedStrips
{
public:
    explicit EWDXStrips(EWDXManager& manager);

    /// Reads the order again (channelOrderChanged is the caller's).
    void load();

    /// Every channel, those in the channel order first (in its order), then
    /// the others by id.
    [[nodiscard]] QList<EWDXChannel> orderedChannels() const;
    /// The ids of orderedChannels().
    [[nodiscard]] QStringList channelIds() const;
    /// Appends the id to the channel order and stores it, once.
    void rememberChannel(const QString& id);

    // ---- the rack order role ---------------------------------------------------------------
    /// The receivers of orderedChannels(), each at its first channel, named
    /// by their host when they have no name.
    [[nodiscard]] QList<FamilyDevice> rackReceivers() const override;
    void identifyReceiver(const QString& id) override;
    /// The receiver's channels by index.
    [[nodiscard]] QStringList rackChannelIds(const QString& id) const override;

private:
    [[nodiscard]] QStringList stripIds() const override { return channelIds(); }
    /// Every store is announced.
    void orderStored(bool differs) override;

    EWDXManager& m_manager;
};
