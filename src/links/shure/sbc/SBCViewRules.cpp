#include "links/shure/sbc/SBCViewRules.h"

#include "foundation/kit/BatteryLevel.h"
#include "foundation/settings/AppLanguage.h"
#include "links/shure/sbc/SBCProtocol.h"

#include <algorithm>

namespace SBCViewRules {

namespace {

const QString kDash = QStringLiteral("–");

std::optional<QString> withUnit(const std::optional<int>& value, const QString& unit)
{
    if (!value)
        return std::nullopt;
    return QString::number(*value) + unit;
}

std::optional<QString> timeToTarget(const std::optional<int>& minutes)
{
    if (!minutes)
        return std::nullopt;
    switch (*minutes) {
    case SBCBay::kAtTarget: return L("täis", "full");
    case SBCBay::kCalculating: return L("arvutab", "calculating");
    case SBCBay::kTimeError: return L("viga", "error");
    default: break;
    }
    return QString::asprintf("%d:%02d", *minutes / 60, *minutes % 60);
}

} // namespace

bool isCharging(const std::optional<QString>& state)
{
    static const QStringList charging{QStringLiteral("NORMAL"), QStringLiteral("WARM"),
                                      QStringLiteral("PRECHARGE"), QStringLiteral("CALCULATING")};
    return state && charging.contains(*state);
}

BayFill bayFill(const SBCBay& bay)
{
    if (bay.warning())
        return BayFill::warning;
    if (isCharging(bay.state))
        return BayFill::charging;
    switch (BatteryLevel::of(bay.charge ? std::optional<qint64>(*bay.charge) : std::nullopt)) {
    case BatteryLevel::good: return BayFill::good;
    case BatteryLevel::mid: return BayFill::mid;
    case BatteryLevel::low: return BayFill::low;
    case BatteryLevel::unknown: break;
    }
    return BayFill::unknown;
}

BaySymbol baySymbol(const SBCBay& bay)
{
    if (isCharging(bay.state))
        return BaySymbol::bolt;
    return bay.warning() ? BaySymbol::warning : BaySymbol::none;
}

QString chargeText(const SBCBay& bay)
{
    return bay.charge ? QString::number(*bay.charge) + u'%' : kDash;
}

double chargePoints(double side)
{
    return side >= 36 ? 12 : 9;
}

QString bayTip(const SBCBay& bay)
{
    const QString n = QString::number(bay.index);
    if (!bay.detected)
        return L("Pesa ", "Bay ") + n + L(": tühi", ": empty");
    QString tip = L("Pesa ", "Bay ") + n + QStringLiteral(": ") +
                  (bay.charge ? QString::number(*bay.charge) + QStringLiteral(" %") : kDash);
    if (const std::optional<QString> state = SBCProtocol::stateText(bay.state))
        tip += QStringLiteral(" · ") + *state;
    if (bay.minutesToFull && *bay.minutesToFull > 0) {
        const QString m = QString::number(*bay.minutesToFull);
        tip += L(" · sihini " + m + " min", " · " + m + " min to target");
    }
    if (const std::optional<QString> warning = bay.warning())
        tip += QStringLiteral("\n\u26A0\uFE0E ") + *warning;
    tip += L(" — klõps näitab kogu infot", " — click for all details");
    return tip;
}

QString detailTitle(const SBCBay& bay)
{
    return L("Pesa ", "Bay ") + QString::number(bay.index);
}

QList<DetailRow> detailRows(const SBCBay& bay)
{
    std::optional<QString> charge = withUnit(bay.charge, QStringLiteral(" %"));
    if (charge && bay.bars)
        *charge += QStringLiteral(" · ") + QString::number(*bay.bars) + QStringLiteral("/5");
    std::optional<QString> capacity;
    if (bay.capacityNow)
        capacity = QString::number(*bay.capacityNow) + QStringLiteral(" / ") +
                   (bay.capacityNowMax ? QString::number(*bay.capacityNowMax) : kDash) +
                   QStringLiteral(" mAh");
    return {
        {L("Laetus", "Charge"), charge},
        {L("Olek", "State"), SBCProtocol::stateText(bay.state)},
        {L("Sihini (täis / hoiustus)", "To target (full / storage)"), timeToTarget(bay.minutesToFull)},
        {L("Seisund", "Health"), withUnit(bay.health, QStringLiteral(" %"))},
        {L("Tsükleid", "Cycles"), withUnit(bay.cycles, QString())},
        {L("Temperatuur", "Temperature"), withUnit(bay.tempC, QStringLiteral(" °C"))},
        {L("Mahtuvus (praegu / max)", "Capacity (now / max)"), capacity},
        {L("Tehase mahtuvus", "Rated capacity"), withUnit(bay.capacityMax, QStringLiteral(" mAh"))},
    };
}

bool isLive(bool connected, const std::optional<QDateTime>& lastSeen, const QDateTime& now)
{
    return connected && lastSeen && lastSeen->msecsTo(now) < kLiveMs;
}

bool isLive(const SBCCharger& charger, const QDateTime& now)
{
    return isLive(charger.connected, charger.lastSeen, now);
}

QString addressText(const QString& id)
{
    return id.startsWith(QLatin1String("sim-sbc-")) ? L("simulaator", "simulator") : id;
}

int sizeStep(int size)
{
    return std::clamp(size, 0, 2);
}

int baySide(int size)
{
    static constexpr int kSides[] = {30, 38, 46};
    return kSides[sizeStep(size)];
}

int columnCount(qsizetype bays)
{
    return int((bays + 1) / 2);
}

std::optional<QString> moduleLabel(const QMap<int, int>& modules, int column)
{
    if (modules.isEmpty())
        return std::nullopt;
    const auto at = modules.constFind(column);
    const std::optional<QString> name =
        at == modules.cend() ? std::nullopt : SBCProtocol::moduleName(at.value());
    if (!name)
        return QStringLiteral("—");
    return name->section(u' ', 0, 0);
}

StorageItem storageItem(const std::optional<bool>& storageMode)
{
    if (storageMode.value_or(false))
        return {L("Hoiustusrežiim välja", "Storage mode off"), false};
    return {L("Hoiustusrežiim sisse", "Storage mode on"), true};
}

SystemAccess pageAccess(bool enabled, SystemAccess access)
{
    return enabled ? access : SystemAccess(SystemAccess::offline);
}

std::optional<Banner> banner(SystemAccess pageAccess)
{
    switch (pageAccess) {
    case SystemAccess::online: return std::nullopt;
    case SystemAccess::viewOnly:
        return Banner{QStringLiteral("eye"),
                      L("View only: olek uueneb, aga laadijatesse midagi ei saadeta (Identify töötab).",
                        "View only: status updates, but nothing is sent to the chargers (Identify works).")};
    case SystemAccess::offline: break;
    }
    return Banner{QStringLiteral("moon"),
                  L("Offline: laadijatega ei suhelda. Vali üleval View only või Online.",
                    "Offline: no communication with the chargers. Choose View only "
                    "or Online above.")};
}

} // namespace SBCViewRules
