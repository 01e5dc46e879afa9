#pragma once

#include "foundation/data/JSONValue.h"

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <optional>

/// Text a peer sent (a device, a station, an analyser), as records, logs and
/// stored settings may keep it. A device can send any character; a NUL cuts a
/// name short wherever it meets a C string, other control characters end
/// log lines and commands early or hide inside stored names, a direction
/// override turns the text shown around a name, and an invisible character
/// makes two names that look alike differ. Every codec
/// passes what a peer sent through here before it reaches a record:
///
///     PeerText::clean(u"Vox\u0000 1"_s);                        // "Vox 1"
///     PeerText::clean(u"ch1\r\nch2"_s, PeerText::Layout::keep); // unchanged
///     PeerText::parseJSON(body);                                // texts and keys cleaned
///
/// Pure functions, any thread.
namespace PeerText {

/// What happens to the characters that lay out a text over lines: line feed,
/// carriage return, tab and the Unicode line and paragraph separators.
/// Names and one-line fields drop them, and the direction marks with them;
/// a multi-line answer keeps both.
enum class Layout : quint8 { drop, keep };

/// Whether clean() would leave the text as it is.
[[nodiscard]] bool isClean(QStringView text, Layout layout = Layout::drop);
/// The text without NUL and the other control characters (U+0001–U+001F,
/// DEL, U+0080–U+009F), the direction embeddings, overrides and isolates
/// (U+202A–U+202E, U+2066–U+2069), the byte order mark (U+FEFF) and the
/// characters no one sees (U+200B, U+2060, U+00AD, U+034F, U+180E,
/// U+206A–U+206F, U+FFF9–U+FFFB, and the tag characters U+E0000–U+E007F
/// but inside a flag's tag sequence); U+200C and U+200D stay. Layout
/// characters go or stay as asked, and so do the direction marks (U+200E,
/// U+200F, U+061C), which reorder the digits and brackets of one line.
[[nodiscard]] QString clean(QString text, Layout layout = Layout::drop);
/// The value with every object key cleaned (dropping layout; of keys equal
/// once cleaned the last stays) and every text cleaned: a member whose key
/// ends in "name", "label", "model", "product", "serial", "type" or
/// "version" (blanks around the key and case aside) is a one-line field and
/// drops layout, any other text keeps it. The same value, without a copy,
/// when nothing in it needed that.
///
///     {"deviceName":"Main\r\nStage","note":"a\nb"}  →  {"deviceName":"MainStage","note":"a\nb"}
[[nodiscard]] JSONValue clean(const JSONValue& value);
/// The bytes as valid UTF-8: each invalid sequence (a stray or overlong
/// byte, an encoded surrogate, a sequence cut short) replaced by U+FFFD.
/// The same bytes, without a copy, when they are valid.
[[nodiscard]] QByteArray validUtf8(const QByteArray& bytes);
/// A peer's JSON text parsed and cleaned, invalid UTF-8 in it read as
/// validUtf8() reads it; nothing when it is no JSON even so. The
/// application's own files are read strictly (JSONValue::parse).
[[nodiscard]] std::optional<JSONValue> parseJSON(const QByteArray& utf8);
[[nodiscard]] std::optional<JSONValue> parseJSON(const QString& text);

} // namespace PeerText
