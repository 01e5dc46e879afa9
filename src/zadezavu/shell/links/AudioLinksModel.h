#pragma once

#include "foundation/data/JSONValue.h"
#include "records/zadezavu/LinkMode.h"
#include "records/zadezavu/MobileDevice.h"
#include "zadezavu/records/AudioLink.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

class StationRead;

/// What the audio links page and its port lists show, worked out from the
/// store's mirror on every call, with their texts in the language of the
/// moment. The page only draws these; its one write is deleteLink().
namespace AudioLinksModel {

/// From this many used slots an RF channel counts as almost full.
inline constexpr qint64 kAlmostFullSlots = 113;
inline const QString kPendingActionsPath = QStringLiteral("/api/audio/pendingactions");

/// The slot use of one RF channel.
struct Capacity
{
    qint64 rfChannelId = 0;
    std::optional<double> frequencyMHz;
    qint64 used = 0;
    qint64 free = 0; ///< 128 less the used slots, at least 0
    [[nodiscard]] bool almostFull() const { return used >= kAlmostFullSlots; }
    /// "RF 1" (ids are shown 1-based).
    [[nodiscard]] QString title() const;
    /// "518.200 MHz"; empty without a frequency.
    [[nodiscard]] QString frequencyText() const;
    /// "40 / 128 slots" (the real count, also above 128).
    [[nodiscard]] QString countText() const;
    [[nodiscard]] QString tip() const;
};
/// One per RF channel, in the store's order.
[[nodiscard]] QList<Capacity> capacities(const StationRead& store);

/// The pending actions as indented JSON; nothing unless the mirror holds a
/// non-empty object or array there.
[[nodiscard]] std::optional<QString> pendingActions(const StationRead& store);

/// One link as its row shows it.
struct LinkRow
{
    AudioLink link;
    std::optional<LinkMode> mode;
    QList<MobileDevice> users; ///< devices with the link as MIC or IEM link, in device order
    QStringList ports;         ///< "Input 3", "Output 1", inputs first
    /// With users: the first user plays the link as its MIC link; without:
    /// a known mode that carries microphone audio and no in-ear audio.
    bool mic = false;
};
[[nodiscard]] LinkRow linkRow(const StationRead& store, const AudioLink& link);
[[nodiscard]] QList<LinkRow> linkRows(const StationRead& store);
/// "RF 2 · 8 slots": the parts that are known, joined; empty when none is.
[[nodiscard]] QString linkDetails(const AudioLink& link, const std::optional<LinkMode>& mode);

/// One output (MIC side) or input (IEM side) of a port list.
struct PortEntry
{
    qint64 id = 0;
    QString path;             ///< "/api/audio/outputs/0"
    JSONValue::Object record; ///< empty when the record is no object
    std::optional<qint64> link;
};
/// Reads only the side's own link key ("micAudiolinkId" on outputs,
/// "iemAudiolinkId" on inputs); a negative or non-numeric value is free.
[[nodiscard]] QList<PortEntry> portEntries(const StationRead& store, bool isInput);
/// The keys of a port record the editor shows but never writes.
[[nodiscard]] QSet<QString> portReadOnlyKeys();

// ---- texts -----------------------------------------------------------------------
[[nodiscard]] QString title();
[[nodiscard]] QString subtitle();
[[nodiscard]] QString newLinkLabel();
[[nodiscard]] QString newLinkTip(bool hasDevices);
[[nodiscard]] QString pendingTitle();
[[nodiscard]] QString pendingTip();
[[nodiscard]] QString noLinksTitle();
[[nodiscard]] QString noLinksText();
[[nodiscard]] QString outputsTitle(qsizetype count);
[[nodiscard]] QString inputsTitle(qsizetype count);
[[nodiscard]] QString number(const AudioLink& link);
[[nodiscard]] QString directionTip(bool mic);
[[nodiscard]] QString usersText(const LinkRow& row);
[[nodiscard]] QString usersTip(bool hasUsers);
[[nodiscard]] QString portsText(const LinkRow& row);
[[nodiscard]] QString portsTip(bool hasPorts);
[[nodiscard]] QString deleteTip(qint64 linkId);
/// The raw record under a heading, for the whole row's tip.
[[nodiscard]] QString rawTip(const AudioLink& link);
[[nodiscard]] QString deleteTitle(qint64 linkId);
[[nodiscard]] QString deleteMessage();
[[nodiscard]] QString deleteConfirm();
[[nodiscard]] QString deleteCancel();

[[nodiscard]] QString portTitle(bool isInput, qint64 portId);
[[nodiscard]] QString portLinkText(qint64 linkId);
[[nodiscard]] QString portLinkTip(qint64 linkId);
[[nodiscard]] QString portFreeText();
[[nodiscard]] QString portFreeTip();
[[nodiscard]] QString portsMissingText();

} // namespace AudioLinksModel
