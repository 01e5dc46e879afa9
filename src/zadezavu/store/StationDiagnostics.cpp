/*
 * Builds a plain-text snapshot of one connection from the mirror, the connection's state and the
 * usage mark. lines() puts the single facts first, then the request log, then the resources, with
 * limits on the log and on each resource. text() joins these lines and passes the result through
 * SecretRedactor. The output of lines() is still unmasked, so text() is the one to use for
 * anything that is stored or handed on.
 */
#include "zadezavu/store/StationDiagnostics.h"

#include "devices/MeterStore.h"
#include "foundation/security/SecretRedactor.h"
#include "foundation/settings/AppSettings.h"
#include "zadezavu/records/ResourcePaths.h"
#include "zadezavu/store/StationIdentity.h"
#include "zadezavu/store/StationMeters.h"
#include "zadezavu/store/StationNotices.h"
#include "zadezavu/store/StationRead.h"
#include "zadezavu/store/StationState.h"
#include "zadezavu/store/StationUsage.h"
#include "zadezavu/store/UsageMark.h"

#include <QLocale>

namespace {

// The date is converted to local time just like the time beside it; otherwise a moment near
// midnight could show one day's date with another day's time.
QString dateAndTime(const QDateTime& date)
{
    return QLocale::system().toString(date.toLocalTime().date(), QLocale::ShortFormat) + u' ' +
           StationDiagnostics::timeOfDay(date);
}

/// "2026-12-16 22:49:39 +0000".
QString utcDescription(const QDateTime& date)
{
    // An invalid date gives an en dash, the report's sign for a missing value, where formatting it
    // would leave a bare " +0000".
    if (!date.isValid())
        return QStringLiteral("\u2013");
    return date.toUTC().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + QStringLiteral(" +0000");
}

QString logLine(const LogEntry& entry)
{
    // A request without a status shows the word "viga" (error) in its place.
    const QString status = entry.status ? QString::number(*entry.status) : QStringLiteral("viga");
    return StationDiagnostics::timeOfDay(entry.date) + QStringLiteral("  ") + entry.method + u' ' +
           entry.path + QStringLiteral("  ") + status + QStringLiteral("  ") +
           entry.note.left(StationDiagnostics::kNoteChars);
}

} // namespace

QString StationDiagnostics::fileName()
{
    return QStringLiteral("diagnostika.txt");
}

QString StationDiagnostics::timeOfDay(const QDateTime& date)
{
    const QLocale locale = QLocale::system();
    QString format = locale.timeFormat(QLocale::ShortFormat);
    if (!format.contains(u's')) {
        // The seconds go right after the minutes, so that a day-period marker stays at the end:
        // "HH:mm" becomes "HH:mm:ss" and "h:mm AP" becomes "h:mm:ss AP". A format without "mm" is
        // used unchanged.
        const qsizetype minutes = format.indexOf(QLatin1String("mm"));
        if (minutes >= 0)
            format.insert(minutes + 2, QLatin1String(":ss"));
    }
    return locale.toString(date.toLocalTime().time(), format);
}

QStringList StationDiagnostics::lines(const StationRead& store, const StationState& connection,
                                      const StationUsage& usage, const QDateTime& now)
{
    QStringList out;
    out << QStringLiteral("Corvaneth Air diagnostika \u2013 ") + dateAndTime(now);

    out << QStringLiteral("Baasjaam: ") + connection.clientHost().value_or(QStringLiteral("\u2013")) +
               QStringLiteral("   API skeem: ") + StationIdentity::apiSchema(store);

    const QString user = AppSettings::currentUserName();
    out << QStringLiteral("Kasutaja: ") + user + QStringLiteral("   usagemark: ") + UsageMark::usageTag(user);

    // Our own hold is asked first and another user only after it; with neither, the word stays
    // "vaba" (free).
    QString control = QStringLiteral("vaba");
    if (usage.holdingControl())
        control = QStringLiteral("meie");
    else if (const std::optional<QString> other = usage.otherUser())
        control = *other;
    // The mark is printed as the mirror holds it, next to the state derived by StationUsage, so
    // that a reader can compare the two.
    const std::optional<JSONValue> mark = store.resource(ResourcePaths::kUsagemark);
    out << QStringLiteral("Juhtimine: ") + control + QStringLiteral("   usagemark baasjaamas: ") +
               (mark ? mark->encoded(false) : QStringLiteral("\u2013"));

    out << QStringLiteral("Reaalajas uuendused: ") +
               (StationNotices::liveUpdates(store) ? QStringLiteral("jah") : QStringLiteral("ei")) +
               QStringLiteral("   sündmusi/lugemisi: ") + QString::number(connection.eventsReceived());
    out << QStringLiteral("Tellimuse viimane viga: ") +
               connection.subscriptionError().value_or(QStringLiteral("\u2013"));
    const QStringList rejected = connection.rejectedSubscriptions();
    out << QStringLiteral("Tagasi lükatud tellimused: ") +
               (rejected.isEmpty() ? QStringLiteral("\u2013") : rejected.join(QStringLiteral(", ")));

    const QStringList banks = StationMeters::meters(store).banks().keys(); // a QMap: sorted
    out << QStringLiteral("Audiotasemed: ") + banks.join(QStringLiteral(", ")) +
               QStringLiteral("  viimati: ") + utcDescription(StationMeters::meters(store).lastUpdateAt());
    out << QString();

    out << QStringLiteral("== Päringute logi (uuemad ees) ==");
    const QList<LogEntry>& log = StationNotices::log(store);
    // The log is taken from its front, so it must hold the newest entries first, as the heading
    // promises. With 30 entries 30 lines come out, with 500 only 80.
    for (qsizetype i = 0; i < std::min(log.size(), kLogLines); ++i)
        out << logLine(log.at(i));
    out << QString();

    out << QStringLiteral("== Ressursid ==");
    const QMap<QString, JSONValue>& resources = store.resources();
    // The map yields the resources sorted by path. The cut is made after encoding, so a long value
    // ends in the middle of its JSON and is meant for reading, not parsing.
    for (auto it = resources.cbegin(); it != resources.cend(); ++it)
        out << it.key() + QStringLiteral(" = ") + it.value().encoded(false).left(kResourceChars);
    return out;
}

QString StationDiagnostics::text(const StationRead& store, const StationState& connection,
                                 const StationUsage& usage, const QDateTime& now)
{
    return SecretRedactor::redact(lines(store, connection, usage, now).join(u'\n'));
}
