#pragma once

#include "foundation/data/JSONValue.h"
#include "links/sennheiser/ewdx/EWDXRecords.h"

#include <QList>
#include <QString>
#include <QStringView>
#include <functional>
#include <optional>

/// SSCv1, the older dialect of EW-DX receivers of firmware 3.x: one JSON
/// object per UDP datagram, a tree of nested objects whose null leaves name
/// the wanted values, answered by the same tree with the leaves filled in
/// (or an "osc" → "error" list beside or instead of the values). Channel
/// keys count from 1: "rx1", "out1" and "tx1" are channel index 0.
///
///     → {"m":{"rx1":{"af":null,"divi":null,"rsqi":null,"rssi":null}}}
///     ← {"m":{"rx1":{"af":-23.5,"divi":1,"rsqi":100,"rssi":-61}}}
///
/// Pure: the requests of the legacy session, the reading of any reply into
/// the records and the translation of SSCv2 writes. Values of another kind
/// than a field expects are skipped one by one; nothing here fails.
namespace EWDXLegacy {

// ---- requests ------------------------------------------------------------------------------
[[nodiscard]] JSONValue probeRequest();
[[nodiscard]] JSONValue bandRequest();
[[nodiscard]] JSONValue modeRequest();
[[nodiscard]] JSONValue danteRequest();
/// Only for products ending in "CHD" or "CHDS".
[[nodiscard]] bool hasDante(const QString& product);
/// "m" → "rx1" … "rxN", each asking "rssi", "rsqi", "divi" and "af".
[[nodiscard]] JSONValue meterRequest(int channels);
/// The settings of one poll pass: the receiver's, then five per channel
/// (1 + 5n requests).
[[nodiscard]] QList<JSONValue> settingsQueries(int channels);

// ---- values --------------------------------------------------------------------------------
/// An SSCv1 text as the records hold it: "120 Hz" → "120Hz", "rf_mute" →
/// "RfMute", "off" → "Off"; anything but a text unchanged.
[[nodiscard]] JSONValue v2Value(const JSONValue& value);
/// The reverse for the values SSCv1 spells otherwise: "120Hz" → "120 Hz",
/// "Off" → "off", "Type1"…"Type3" lower-cased, "RfMute" → "rf_mute",
/// "AfMute" → "af_mute"; everything else unchanged.
[[nodiscard]] JSONValue v1Value(const JSONValue& value);
/// "cable_emulation" → "cableEmulation", "mute_config" → "muteConfig",
/// "mute_config_ts" → "muteConfigTs"; other keys unchanged.
[[nodiscard]] QString recordKey(const QString& v1Key);
/// The reverse of recordKey().
[[nodiscard]] QString v1Key(const QString& recordKey);
/// The number after the prefix ("rx3" → 3): an optional sign and decimal
/// digits that fit 64 bits; nothing for any other key.
[[nodiscard]] std::optional<qint64> keyNumber(const QString& key, QStringView prefix);
/// "frequency_ranges": elements "start:step:end" in Hz, in kHz (truncated)
/// when the start is then below the end; other elements give nothing.
[[nodiscard]] QList<EWDXRange> ranges(const JSONValue& list);

// ---- replies -------------------------------------------------------------------------------
/// Where a reply's values go: the receiver record, and a channel by index
/// (which the owner creates when it is missing).
struct Sink
{
    std::function<void(const std::function<void(EWDXDevice&)>&)> device;
    std::function<void(qint64 index, const std::function<void(EWDXChannel&)>&)> channel;
};
/// Reads any reply (probe, meters, settings, the answer to a write) into the
/// records: "mates" errors clear that channel's transmitter first, then the
/// receiver, channels, meters, output levels and transmitters.
void ingest(const JSONValue& reply, const Sink& sink);
/// The reply's "osc" → "error" elements as compact JSON; empty when there is
/// no such list or it is empty.
[[nodiscard]] QStringList errors(const JSONValue& reply);

// ---- writes --------------------------------------------------------------------------------
/// The SSCv1 request of an SSCv2 write (path and body as the SSCv2 write
/// path sends them); nothing when SSCv1 has no equivalent or the body lacks
/// what the path needs.
[[nodiscard]] std::optional<JSONValue> translate(const QString& path, const JSONValue& body);
/// "rx" + (index + 1), or "device" for none, holding "identification" →
/// "visual": true.
[[nodiscard]] JSONValue identifyRequest(std::optional<qint64> index);

// ---- discovery -----------------------------------------------------------------------------
/// The identity question of the search: "device" → "identity" → product and serial.
[[nodiscard]] JSONValue identityQuery();
struct Identity
{
    QString product;
    QString serial; ///< empty when the reply has no serial text
};
/// The identity in a reply to identityQuery(); none without a product text.
[[nodiscard]] std::optional<Identity> identity(const JSONValue& reply);

} // namespace EWDXLegacy
