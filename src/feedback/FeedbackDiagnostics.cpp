#include "feedback/FeedbackDiagnostics.h"

#include "foundation/security/SecretRedactor.h"

#include <QSysInfo>

namespace FeedbackDiagnostics {

QString text(const FeedbackFacts& facts, const QString& appVersion, const QString& osVersion,
             const QString& language)
{
    QStringList lines;
    lines << QStringLiteral("Corvaneth Air ") + appVersion + QStringLiteral(" · ") + osVersion;
    lines << QStringLiteral("Keel: ") + language;
    if (const std::optional<FeedbackFacts::Stations>& stations = facts.stations) {
        lines << QStringLiteral("Zadezavu: %1 baasjaama (%2 ühendatud, %3 offline)")
                     .arg(stations->listed)
                     .arg(stations->connected)
                     .arg(stations->offline);
        for (const FeedbackFacts::StationError& error : stations->errors) {
            // Through arg(): GCC 12's optimiser reports a false overflow in this string-builder chain.
            const QString kind = error.offline ? QStringLiteral("offline") : QStringLiteral("baasjaam");
            lines << QStringLiteral("  %1 viga: %2").arg(kind, error.text);
        }
    }
    for (const FeedbackFacts::Family& family : facts.families) {
        const QString state = family.enabled ? QString(family.access + QStringLiteral(" · ") + family.counts)
                                             : QStringLiteral("väljas");
        lines << family.title + QStringLiteral(": ") + state;
    }
    for (const FeedbackFacts::Message& message : facts.messages)
        lines << message.name + QStringLiteral(": ") + message.text;
    for (const FeedbackFacts::Log& log : facts.logs) {
        if (log.lines.isEmpty())
            continue;
        lines << QString() << QStringLiteral("== ") + log.name + QStringLiteral(" logi ==");
        lines << log.lines.mid(std::max<qsizetype>(0, log.lines.size() - kLogLines));
    }
    return SecretRedactor::redact(lines.join(u'\n'));
}

QString versionText(const std::optional<QString>& version, const std::optional<QString>& build)
{
    const QString shown = version && !version->isEmpty() ? *version : QStringLiteral("dev");
    if (build && !build->isEmpty())
        return shown + QStringLiteral(" (") + *build + u')';
    return shown;
}

QString appVersion()
{
#ifdef CVAIR_VERSION
    const std::optional<QString> version = QStringLiteral(CVAIR_VERSION);
#else
    const std::optional<QString> version;
#endif
#ifdef CVAIR_BUILD_NUMBER
    const std::optional<QString> build = QStringLiteral(CVAIR_BUILD_NUMBER);
#else
    const std::optional<QString> build;
#endif
    return versionText(version, build);
}

QString osVersion()
{
    return QSysInfo::prettyProductName() + QStringLiteral(" (") + QSysInfo::kernelType() + u' ' +
           QSysInfo::kernelVersion() + u')';
}

QString machineName()
{
    return QSysInfo::machineHostName();
}

} // namespace FeedbackDiagnostics
