#pragma once

#include <QString>
#include <QStringList>
#include <optional>

/// One message of the Shure line protocol, as every Shure device on TCP
/// port 2202 sends it (PSM 1000 transmitters, Axient Digital and ULX-D
/// receivers, chargers, and our own simulators of them):
///
///     < REP 1 CHAN_NAME {Vocal 1} >   → type "REP", channel 1, key "CHAN_NAME", value "Vocal 1"
///     < REP DEVICE_NAME {Stage} >     → type "REP", no channel, key "DEVICE_NAME", value "Stage"
///     < REP ERR >                     → type "REP", no channel, key "ERR", empty value
struct PSMMessage
{
    QString type;               ///< first word, upper-cased ("REP", "REPORT", "SAMPLE", …)
    std::optional<int> channel; ///< channel, bay or slot index; none for device-wide values
    QString key;                ///< upper-cased
    QString value;              ///< case kept; a braced value without its braces and edge blanks

    friend bool operator==(const PSMMessage&, const PSMMessage&) = default;
};

/// The one reader of the Shure line protocol, shared by every Shure link and
/// simulator. Pure functions without state; malformed input never fails
/// loudly, it gives nothing or is dropped from the buffer.
namespace PSMParse {

/// Cuts every complete message out of a receive buffer and returns the
/// texts between "<" and ">" (untrimmed), in arrival order. Text outside
/// brackets is dropped; what stays in the buffer is at most one unfinished
/// message beginning with "<". Brackets do not nest: the first ">" after a
/// "<" ends the message. One pass over the buffer and one erase per call,
/// so a large burst costs time in proportion to its length.
[[nodiscard]] QStringList extract(QString& buffer);

/// Splits one message's inner text (surrounding white space and line ends
/// ignored) into type, optional channel, key and value. Nothing for fewer
/// than two words, or for a channel number without a key after it.
[[nodiscard]] std::optional<PSMMessage> message(const QString& line);

/// The integer of a protocol value: blanks trimmed, every "+" removed, then
/// an optional "-" and decimal digits only ("+05" and "005" are 5). Nothing
/// for anything else or outside the range of int. (`int` in the protocol's
/// own terms; the word is taken in C++.)
[[nodiscard]] std::optional<int> intValue(const QString& text);

/// The truth value of a protocol value: "1", "ON", "TRUE", "MUTED", "MUTE"
/// are true, "0", "OFF", "FALSE", "UNMUTED", "UNMUTE" false, in any case
/// and with blanks around them; nothing for any other text.
[[nodiscard]] std::optional<bool> boolValue(const QString& text);

} // namespace PSMParse
