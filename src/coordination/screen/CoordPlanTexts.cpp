#include "coordination/screen/CoordPlanTexts.h"

#include "coordination/rfplanning/RFPlanning.h"
#include "foundation/settings/AppLanguage.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace {

/// Whole kHz a double may be turned into without leaving the 64-bit range.
constexpr double kPlanTextMaxKHz = 9.0e15;

/// "%.3f" of kHz / 1000, always with a point (files for other tools).
QString planFileMHz(qint64 kHz)
{
    return QString::number(double(kHz) / 1000.0, 'f', 3);
}

} // namespace

QString CoordPlanTexts::mhz(std::optional<qint64> kHz)
{
    if (!kHz)
        return QStringLiteral("–");
    return RFPlanning::decimalText(double(*kHz) / 1000.0, 3);
}

QString CoordPlanTexts::tv(std::optional<qint64> kHz)
{
    const std::optional<qint64> channel = kHz ? FrequencyCoordinator::tvChannel(*kHz) : std::nullopt;
    return channel ? QString::number(*channel) : QStringLiteral("–");
}

std::optional<qint64> CoordPlanTexts::parseKHz(const QString& text, const CoordChannel& channel)
{
    qsizetype from = 0;
    qsizetype to = text.size();
    const auto blank = [](QChar c) { return c == u' ' || c == u'\t'; };
    while (from < to && blank(text[from]))
        ++from;
    while (to > from && blank(text[to - 1]))
        --to;
    QString number = text.mid(from, to - from);
    number.replace(u',', u'.');
    // Only the plain notation: no "inf", "nan", hex or thousands separators.
    static const QRegularExpression plain(
        QRegularExpression::anchoredPattern(QStringLiteral(R"([+-]?(\d+(\.\d*)?|\.\d+)([eE][+-]?\d+)?)")));
    if (!plain.match(number).hasMatch())
        return std::nullopt;
    bool ok = false;
    const double value = number.toDouble(&ok);
    if (!ok || !std::isfinite(value) || !(value > 0))
        return std::nullopt;
    const double kHz = std::round(value < 10000 ? value * 1000.0 : value);
    if (!(kHz <= kPlanTextMaxKHz))
        return std::nullopt;
    const qint64 step = channel.stepKHz >= 2 ? channel.stepKHz : 1;
    const double n = std::round((kHz - double(channel.tuningMinKHz)) / double(step));
    const double snapped = double(channel.tuningMinKHz) + n * double(step);
    if (!std::isfinite(snapped) || snapped < double(channel.tuningMinKHz) ||
        snapped > double(channel.tuningMaxKHz))
        return std::nullopt;
    return qint64(snapped);
}

QString CoordPlanTexts::marginText(std::optional<qint64> marginKHz)
{
    if (!marginKHz)
        return QStringLiteral("–");
    if (*marginKHz >= 5000)
        return QStringLiteral("> 5 MHz");
    return mhz(*marginKHz);
}

CoordPlanTexts::MarginTone CoordPlanTexts::marginTone(std::optional<qint64> marginKHz)
{
    if (!marginKHz)
        return MarginTone::none;
    if (*marginKHz < 0)
        return MarginTone::red;
    return *marginKHz < 100 ? MarginTone::orange : MarginTone::green;
}

QString CoordPlanTexts::checkText(const CoordRowCheck& check)
{
    if (check.warnings.isEmpty())
        return QStringLiteral("OK");
    QString text = check.warnings.first();
    if (check.warnings.size() > 1)
        text += QStringLiteral(" (+") + QString::number(check.warnings.size() - 1) + u')';
    return text;
}

QString CoordPlanTexts::deployLine(const CoordDeployItem& item)
{
    return item.system.title() + QStringLiteral(" · ") + item.name + QStringLiteral(": ") +
           mhz(item.fromKHz) + QStringLiteral(" → ") + mhz(item.toKHz) + QStringLiteral(" MHz");
}

QString CoordPlanTexts::pendingMessage(const QList<CoordDeployItem>& items)
{
    constexpr qsizetype kListed = 20;
    QStringList lines;
    for (qsizetype i = 0; i < std::min(items.size(), kListed); ++i)
        lines << deployLine(items[i]);
    if (items.size() > kListed)
        lines << QStringLiteral("… +") + QString::number(items.size() - kListed);
    lines << QString();
    lines << L("Muudab teiste süsteemide sagedusi – heli katkeb hetkeks. Pärast muutmist sünkrooni "
               "vööpakid/saatjad IR-iga.",
               "Changes the frequencies of other systems – audio drops briefly. Afterwards sync the "
               "bodypacks/transmitters via IR.");
    return lines.join(u'\n');
}

QString CoordPlanTexts::planCSV(const QList<CoordChannel>& channels, const CoordPlan& plan,
                                const QHash<QString, CoordRowCheck>& checks, const QSet<QString>& locked)
{
    QStringList lines{QStringLiteral("System;Name;Current MHz;Proposed MHz;TV;Margin MHz;Locked;Warnings")};
    for (const CoordChannel& c : channels) {
        const auto planned = plan.constFind(c.id);
        const std::optional<qint64> proposed =
            planned == plan.cend() ? std::nullopt : std::optional<qint64>(*planned);
        const std::optional<qint64> tvChannel =
            proposed ? FrequencyCoordinator::tvChannel(*proposed) : std::nullopt;
        const auto check = checks.constFind(c.id);
        QString name = c.name;
        name.replace(u';', u',');
        QString warnings = check == checks.cend() ? QString() : check->warnings.join(QStringLiteral(" | "));
        warnings.replace(u';', u',');
        const QStringList fields{
            c.systemTitle(),
            name,
            c.currentKHz ? planFileMHz(*c.currentKHz) : QString(),
            proposed ? planFileMHz(*proposed) : QString(),
            tvChannel ? QString::number(*tvChannel) : QString(),
            check != checks.cend() && check->marginKHz ? planFileMHz(*check->marginKHz) : QString(),
            c.writable && !locked.contains(c.id) ? QStringLiteral("no") : QStringLiteral("yes"),
            warnings,
        };
        lines << fields.join(u';');
    }
    return lines.join(u'\n');
}

QString CoordPlanTexts::planFileName(const QDateTime& at)
{
    return at.toUTC().date().toString(Qt::ISODate) + QStringLiteral("_Frequency_Coordination.csv");
}

QString CoordPlanTexts::cleanFileName(const QString& name)
{
    QString out = name;
    for (QChar& c : out) {
        if (c == u'/' || c == u'\\' || c.category() == QChar::Other_Control)
            c = u'_';
    }
    return out;
}

QString CoordPlanTexts::stepperLabel(const QString& title, double value, int decimals, const QString& unit)
{
    return title + u' ' + RFPlanning::decimalText(value, decimals) + u' ' + unit;
}

double CoordPlanTexts::stepped(double value, double step, int direction, double lo, double hi)
{
    // Rounded so repeated presses of 0.025 do not gather binary fractions.
    const double next = std::round((value + direction * step) * 1e6) / 1e6;
    return std::clamp(next, lo, hi);
}

QList<qint64> CoordPlanTexts::avoidedTV(const QString& text)
{
    static const QRegularExpression separators(QStringLiteral("[, ;]"));
    static const QRegularExpression whole(QRegularExpression::anchoredPattern(QStringLiteral(R"([+-]?\d+)")));
    QList<qint64> channels;
    for (const QString& piece : text.split(separators, Qt::SkipEmptyParts)) {
        if (!whole.match(piece).hasMatch())
            continue;
        bool ok = false;
        const qint64 n = piece.toLongLong(&ok);
        if (ok && n >= 21 && n <= 69 && !channels.contains(n))
            channels << n;
    }
    std::sort(channels.begin(), channels.end());
    return channels;
}

QString CoordPlanTexts::avoidText(const QList<qint64>& channels)
{
    QStringList parts;
    for (const qint64 n : channels)
        parts << QString::number(n);
    return parts.join(QStringLiteral(", "));
}
