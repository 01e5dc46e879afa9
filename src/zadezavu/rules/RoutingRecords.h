#pragma once

#include "records/zadezavu/AudioPort.h"
#include "records/zadezavu/MobileDevice.h"
#include "zadezavu/records/AudioLink.h"
#include "zadezavu/records/RFChannel.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

/// The devices of a list naming each link under "micAudiolinkId" and under
/// "iemAudiolinkId", in the list's order (RoutingRecords::linkRef). A plain value.
struct LinkDevices
{
    QList<MobileDevice> devices; ///< the list read
    QHash<qint64, QList<MobileDevice>> mic;
    QHash<qint64, QList<MobileDevice>> iem;

    [[nodiscard]] static LinkDevices of(const QList<MobileDevice>& devices);
};

/// The ports of two lists by the link they carry: the outputs by
/// "micAudiolinkId" in their list's order, the inputs by "iemAudiolinkId"
/// ascending by id. A plain value.
struct LinkPorts
{
    QList<AudioPort> outputList; ///< the lists read
    QList<AudioPort> inputList;
    QHash<qint64, QList<AudioPort>> outputs;
    QHash<qint64, QList<AudioPort>> inputs;

    [[nodiscard]] static LinkPorts of(const QList<AudioPort>& outputs, const QList<AudioPort>& inputs);
};

/// The routing part of a station's mirror at one moment: devices, ports,
/// links and RF channels as the store lists them. The checks and plans of
/// stereo pairs, RF mismatches, channel moves and bulk edits are pure
/// functions over it, so they can be tested without a station.
///
/// A link reference ("micAudiolinkId", "iemAudiolinkId") counts when it reads
/// as a whole number (JSONValue::intValue) of 0 or more. A plain value.
struct RoutingRecords
{
    QList<MobileDevice> devices; ///< in the store's device order
    QList<AudioPort> inputs;     ///< ascending by id
    QList<AudioPort> outputs;    ///< ascending by id
    QList<AudioLink> links;      ///< ascending by id
    QList<RFChannel> rfChannels; ///< ascending by id
    /// The devices and ports grouped by link as the station keeps them with
    /// its lists. Read only while they were grouped from these very lists
    /// (a list changed since is a copy of its own): otherwise otherDevicesOn(),
    /// outputsFor() and iemInputs() walk the lists.
    std::shared_ptr<const LinkDevices> linkDevices;
    std::shared_ptr<const LinkPorts> linkPorts;

    [[nodiscard]] std::optional<MobileDevice> device(qint64 mtUid) const;
    [[nodiscard]] std::optional<AudioPort> input(qint64 id) const;
    [[nodiscard]] std::optional<AudioPort> output(qint64 id) const;
    [[nodiscard]] std::optional<AudioLink> link(qint64 id) const;

    /// The link a record names under key; nothing for no reference.
    [[nodiscard]] static std::optional<qint64> linkRef(const JSONValue& record, const QString& key);
    /// The inputs whose "iemAudiolinkId" is the device's IEM link, ascending.
    [[nodiscard]] QList<AudioPort> iemInputs(const MobileDevice& device) const;
    /// The outputs whose "micAudiolinkId" is the device's MIC link, in output order.
    [[nodiscard]] QList<AudioPort> outputsFor(const MobileDevice& device) const;
    /// The names of the devices other than mtUid that name link under key, in device order.
    [[nodiscard]] QStringList otherDevicesOn(qint64 link, const QString& key,
                                             std::optional<qint64> mtUid) const;
    /// Time slots the links on an RF channel take, not counting excludingLinkId;
    /// unknown modes and links without a channel (a link being made) count nothing.
    [[nodiscard]] qint64 usedSlots(qint64 rfChannelId, std::optional<qint64> excludingLinkId) const;
    /// Free time slots of an RF channel, 0 to 128, not counting excludingLinkId.
    [[nodiscard]] qint64 freeSlots(qint64 rfChannelId, std::optional<qint64> excludingLinkId) const;
    /// The free time slots of a channel on which the links take used, 0 to 128.
    [[nodiscard]] static qint64 slotsLeft(qint64 used);
    /// The slots of a link mode; 0 for no mode or one outside the table.
    [[nodiscard]] static qint64 modeSlots(std::optional<qint64> modeId);

    /// The value of "inputSource" when the record holds a text there.
    [[nodiscard]] static std::optional<QString> inputSource(const JSONValue& input);
    /// "Dante", "MADI 1", "MADI 2", else the value's display text.
    [[nodiscard]] static QString sourceLabel(const JSONValue& source);
};
