#pragma once

#include "links/sennheiser/l6000/ChargerRecords.h"

#include <QString>
#include <memory>
#include <optional>

class ChargerDevice;
class ChargerManager;
class JSONValue;

/// The L 6000 subscriptions: one standing link per charger that answers
/// (on its found target rather than a typed one), stepped by the
/// manager's engine and read into the charger's unit; while a charger's
/// subscription is active the read pass leaves it out until its full read
/// is due. Owned by the manager, whose units it reads. GUI thread.
class ChargerSubscriptions
{
public:
    /// The cancels of a subscription go out this long before its link closes.
    static constexpr qint64 kLinkCloseMs = 300;

    explicit ChargerSubscriptions(ChargerManager& chargers);

    /// The target's charger has a confirmed subscription without a pause,
    /// answered less than 20 s ago.
    [[nodiscard]] bool active(const QString& key) const;
    /// The target's subscription state; nothing while it has no link.
    [[nodiscard]] std::optional<ChargerSubState> state(const QString& key) const;
    /// Opens a link for each charger that answers (one per charger, a found
    /// target before a typed one) and ends the others; ends all while
    /// nobody views, the family is not live or subscriptions are switched off.
    void ensureLinks();
    /// One step of every subscription (the engine's every 2 s).
    void tick();
    /// Ends every subscription: cancels sent, links closed shortly after.
    void closeAll();
    /// Ends the unit's subscription (its link closes shortly after).
    void unsubscribe(const std::shared_ptr<ChargerDevice>& device);

private:
    void subscribe(const QString& key, const std::shared_ptr<ChargerDevice>& device);
    /// One datagram of the target's subscription link.
    void handle(const JSONValue& datagram, const QString& key);

    ChargerManager& m_chargers;
    /// The refusal notice was shown in this run.
    bool m_refusedNoticeShown = false;
};
