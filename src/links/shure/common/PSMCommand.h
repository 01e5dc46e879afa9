#pragma once

#include <QByteArray>
#include <QString>

/// The request forms of the Shure line protocol. Every request is the
/// command between "< " and " >" followed by CR LF; several may share one
/// write:
///
///     PSMCommand::request(PSMCommand::get(1, "FREQUENCY"))   // "< GET 1 FREQUENCY >\r\n"
///     PSMCommand::set(2, "CHAN_NAME", PSMCommand::name(n, PSMCommand::NameStyle::bare))
///
/// Numbers go in the width their key needs (frequency(), groupChannel()).
/// Names are where the families differ: the PSM 1000 sends them bare, the
/// Axient Digital, ULX-D and charger links in braces.
namespace PSMCommand {

enum class NameStyle : quint8 {
    bare,   ///< "{", "}", "<" and ">" removed, nothing added
    braced, ///< enclosed in "{" and "}"
};

/// "< " + command + " >\r\n".
[[nodiscard]] QString request(const QString& command);
[[nodiscard]] QString get(const QString& key);
[[nodiscard]] QString get(int channel, const QString& key);
[[nodiscard]] QString set(const QString& key, const QString& value);
[[nodiscard]] QString set(int channel, const QString& key, const QString& value);

/// A name as a value in the given style. The framing's "<" and ">" are
/// removed in both styles, so a name can never end its message early and
/// smuggle in a command of its own; a bare name also loses "{" and "}".
[[nodiscard]] QString name(const QString& name, NameStyle style);
/// A name the user typed, made fit to send in either style.
struct CleanName
{
    QString text;
    /// It was longer than the limit and was cut.
    bool shortened = false;

    friend bool operator==(const CleanName&, const CleanName&) = default;
};
/// Control characters and line or paragraph separators removed, blanks
/// (TextBlanks::blanksTrimmed) trimmed, then every "{", "}", "<" and ">"
/// removed (they would break the framing or the braces), then cut to
/// `maxLength` characters.
[[nodiscard]] CleanName cleanName(const QString& name, qsizetype maxLength);
/// Six-digit kHz with leading zeros ("%06d").
[[nodiscard]] QString frequency(int kHz);
/// Group and channel as "%02d,%02d".
[[nodiscard]] QString groupChannel(int group, int channel);

} // namespace PSMCommand
