#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

/// The state of the base stations and device families a diagnostics text
/// summarises, as plain values: the view layer fills it from the station
/// manager, the family switches and the families' own diagnostics, so the
/// feedback core reads no store or family itself.
struct FeedbackFacts
{
    struct StationError
    {
        bool offline = false;
        QString text;
    };
    /// The listed base stations; absent without a root station manager.
    struct Stations
    {
        int listed = 0;
        int connected = 0;
        int offline = 0;
        QList<StationError> errors; ///< in list order
    };
    /// One device family, in the fixed family order.
    struct Family
    {
        QString title;
        bool enabled = false;
        QString access; ///< "offline", "viewOnly" or "online"
        QString counts; ///< the family's count summary
    };
    /// A family's last status or error message.
    struct Message
    {
        QString name; ///< its short name: "D6000", "Axient", …
        QString text;
    };
    /// A family's command log, oldest line first.
    struct Log
    {
        QString name;
        QStringList lines;
    };

    std::optional<Stations> stations;
    QList<Family> families;
    QList<Message> messages;
    QList<Log> logs;
};

/// The diagnostics text a feedback message may carry, and the version
/// texts. Its labels are Estonian whatever the interface language.
namespace FeedbackDiagnostics {

/// The newest lines of a log the text carries.
inline constexpr qsizetype kLogLines = 40;

/// The lines joined by line feeds, with every registered secret and Basic
/// credential masked (SecretRedactor):
///
///     Corvaneth Air 0.1.0 · Debian GNU/Linux 12 (bookworm)
///     Keel: et
///     Zadezavu: 2 baasjaama (1 ühendatud, 1 offline)
///       baasjaam viga: Connection refused
///     Digital 6000: online · 2 connected
///     EW-DX: väljas
///     …
///     Axient: Receiver sim-ad4q-1 is not connected
///
///     == Axient logi ==
///     12:00:01 sim-ad4q-1 → GET 0 ALL
[[nodiscard]] QString text(const FeedbackFacts& facts, const QString& appVersion, const QString& osVersion,
                           const QString& language);

/// The version and build as the application shows them: "1.4 (212)", the
/// version alone without a build, "dev" without a version.
[[nodiscard]] QString versionText(const std::optional<QString>& version, const std::optional<QString>& build);
/// This build's: the project's version and the build number it was made with.
[[nodiscard]] QString appVersion();
/// The operating system as it names itself, with its kernel's version.
[[nodiscard]] QString osVersion();
/// This computer's name; "" when it has none.
[[nodiscard]] QString machineName();

} // namespace FeedbackDiagnostics
