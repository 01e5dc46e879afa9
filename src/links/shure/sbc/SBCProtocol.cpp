#include "links/shure/sbc/SBCProtocol.h"

#include "foundation/settings/AppLanguage.h"
#include "links/shure/common/AXProtocol.h"
#include "links/shure/common/PSMCommand.h"

namespace SBCProtocol {

const QStringList& bayKeys()
{
    static const QStringList keys{QStringLiteral("BATT_DETECTED"),
                                  QStringLiteral("BATT_CHARGE"),
                                  QStringLiteral("BATT_BARS"),
                                  QStringLiteral("BATT_TIME_TO_FULL"),
                                  QStringLiteral("BATT_STATE"),
                                  QStringLiteral("BATT_HEALTH"),
                                  QStringLiteral("BATT_CYCLE"),
                                  QStringLiteral("BATT_TEMP_C"),
                                  QStringLiteral("BATT_CAPACITY_MAX"),
                                  QStringLiteral("BATT_CURRENT_CAPACITY"),
                                  QStringLiteral("BATT_CURRENT_CAPACITY_MAX"),
                                  QStringLiteral("BATT_ERROR")};
    return keys;
}

const QStringList& chargerKeys()
{
    static const QStringList keys{QStringLiteral("DEVICE_ID"), QStringLiteral("MODEL"),
                                  QStringLiteral("FW_VER"), QStringLiteral("STORAGE_MODE")};
    return keys;
}

QStringList readyRequests()
{
    QStringList requests{PSMCommand::get(0, QStringLiteral("ALL"))};
    for (const char* key : {"MODEL", "DEVICE_ID", "FW_VER", "STORAGE_MODE"})
        requests.append(PSMCommand::get(QString::fromLatin1(key)));
    requests.append(PSMCommand::get(0, QStringLiteral("BATT_MODULE_TYPE")));
    return requests;
}

QString keepAlive()
{
    return PSMCommand::get(QStringLiteral("MODEL"));
}

QString identify()
{
    return PSMCommand::set(QStringLiteral("FLASH"), QStringLiteral("ON"));
}

QString storageMode(bool on)
{
    return PSMCommand::set(QStringLiteral("STORAGE_MODE"), on ? QStringLiteral("ON") : QStringLiteral("OFF"));
}

std::optional<QString> rename(const QString& name)
{
    const QString cleaned = AXProtocol::cleanName(name);
    if (cleaned.isEmpty())
        return std::nullopt;
    return PSMCommand::set(QStringLiteral("DEVICE_ID"),
                           PSMCommand::name(cleaned, PSMCommand::NameStyle::braced));
}

int bayCount(const QString& model)
{
    const QString upper = model.toUpper();
    return upper.contains(QLatin1String("SBC220")) || upper.contains(QLatin1String("SBC240")) ? 2 : 8;
}

std::optional<QString> moduleName(std::optional<int> code)
{
    switch (code.value_or(0)) {
    case 1: return QStringLiteral("AXT902");
    case 2: return QStringLiteral("AXT901");
    case 3: return QStringLiteral("SBC-AX (SB900)");
    case 4: return QStringLiteral("SBM920");
    case 5: return QStringLiteral("SBM910");
    case 6: return QStringLiteral("SBM910M");
    case 255: return L("tundmatu moodul", "unknown module");
    default: return std::nullopt;
    }
}

std::optional<QString> errorText(std::optional<int> code)
{
    switch (code.value_or(0)) {
    case 1: return L("Tundmatu moodul", "Unknown module");
    case 2: return L("Tundmatu aku", "Unrecognized battery");
    case 3: return L("Sügavtühjenemise taastamine ebaõnnestus", "Deep discharge recovery failed");
    case 4: return L("Laadimine ebaõnnestus", "Charge failed");
    case 5: return L("Kontrolli akut", "Check battery");
    case 6: return L("Kontrolli laadijat", "Check charger");
    case 7: return L("Side viga", "Communication failure");
    default: return std::nullopt;
    }
}

std::optional<QString> stateText(const std::optional<QString>& code)
{
    if (!code || *code == QLatin1String("NO_BATT"))
        return std::nullopt;
    static const struct
    {
        const char* code;
        const char* et;
        const char* en;
    } states[] = {
        {"FULL", "täis", "full"},
        {"CALCULATING", "arvutab", "calculating"},
        {"NORMAL", "laeb", "charging"},
        {"WARM", "laeb (soe)", "charging (warm)"},
        {"WARM_FULL", "täis (soe)", "full (warm)"},
        {"HOT", "liiga kuum", "too hot"},
        {"COLD", "liiga külm", "too cold"},
        {"PRECHARGE", "eellaadimine", "pre-charge"},
        {"READY_TO_STORE", "hoiustamiseks valmis", "ready to store"},
        {"DISCHARGE_CALC", "tühjenemise arvutus", "discharge calculation"},
        {"DISCHARGING", "tühjendab (hoiustus)", "discharging (storage)"},
        {"DISCHARGING_WARM", "tühjendab (soe)", "discharging (warm)"},
        {"DISCHARGING_COLD", "tühjendab (külm)", "discharging (cold)"},
        {"ERROR", "viga", "error"},
    };
    for (const auto& state : states) {
        if (*code == QLatin1String(state.code))
            return L(state.et, state.en);
    }
    return code;
}

} // namespace SBCProtocol
