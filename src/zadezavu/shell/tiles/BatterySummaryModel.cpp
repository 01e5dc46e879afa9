#include "zadezavu/shell/tiles/BatterySummaryModel.h"

#include "foundation/settings/AppLanguage.h"

#include <algorithm>

namespace {

int batterySeverity(BatteryLevel level)
{
    switch (level) {
    case BatteryLevel::good: return 1;
    case BatteryLevel::mid: return 2;
    case BatteryLevel::low: return 3;
    case BatteryLevel::unknown: break;
    }
    return 0;
}

} // namespace

BatterySummaryModel BatterySummaryModel::of(const QList<MobileDevice>& devices)
{
    BatterySummaryModel m;
    for (const MobileDevice& d : devices) {
        if (!d.hasRadioContact())
            continue;
        const std::optional<qint64> percent = d.battery();
        if (!percent)
            continue;
        m.withBattery.append(d);
        const BatteryLevel level = BatteryLevel::of(percent);
        m.levels.append(level);
        if (batterySeverity(level) > batterySeverity(m.overall))
            m.overall = level;
        if (!m.lowest || *percent < *m.lowest->battery())
            m.lowest = d;
    }
    return m;
}

int BatterySummaryModel::count(BatteryLevel level) const
{
    return int(std::count(levels.cbegin(), levels.cend(), level));
}

QString BatterySummaryModel::caption() const
{
    if (!lowest)
        return {};
    QString text = QStringLiteral("· ") + L("tühjim", "lowest") + u' ' + QString::number(*lowest->battery()) +
                   QStringLiteral(" %");
    if (lowest->batteryRuntimeMinutes())
        text += QStringLiteral(" · ") + lowest->batteryRuntimeText().value_or(QString());
    return text;
}

QString BatterySummaryModel::tip() const
{
    if (levels.isEmpty())
        return L("Ühtegi ühendatud seadet pole – aku olekut pole teada",
                 "No connected devices – battery state unknown");
    const QString g = QString::number(count(BatteryLevel::good));
    const QString m = QString::number(count(BatteryLevel::mid));
    const int low = count(BatteryLevel::low);
    const QString l = QString::number(low);
    QString text = L("Akud: " + g + " head, " + m + " keskmist, " + l + " tühjenemas",
                     "Batteries: " + g + " good, " + m + " medium, " + l + " low");
    text +=
        low == 0 ? QStringLiteral(". ") : L(" – vaheta tühjenevad akud. ", " – replace the low batteries. ");
    return text + L("Hiir peal näitab tühjimaid.", "Hover to list the lowest.");
}

QList<MobileDevice> BatterySummaryModel::listed(qint64 below) const
{
    QList<MobileDevice> rows;
    for (const MobileDevice& d : withBattery)
        if (*d.battery() < below)
            rows.append(d);
    std::stable_sort(rows.begin(), rows.end(), [](const MobileDevice& a, const MobileDevice& b) {
        return *a.battery() < *b.battery();
    });
    return rows;
}

QString BatterySummaryModel::listHeading(qint64 below)
{
    const QString t = QString::number(below);
    return L("Akud alla " + t + " %", "Batteries below " + t + " %");
}

QString BatterySummaryModel::allAboveText(qint64 below)
{
    const QString t = QString::number(below);
    return L("Kõik akud üle " + t + " %", "All batteries above " + t + " %");
}

QString BatterySummaryModel::openTip(const QString& name)
{
    return L("Avab seadme " + name + " Mobile Devices vaates", "Opens " + name + " in Mobile Devices");
}
