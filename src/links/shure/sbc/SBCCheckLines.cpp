#include "links/shure/sbc/SBCCheckLines.h"

#include "foundation/settings/SelfCheckTexts.h"
#include "links/shure/sbc/SBCProtocol.h"
#include "links/shure/sbc/SBCViewRules.h"

namespace {

QString sbcCheckStorage(const std::optional<SBCCharger>& charger)
{
    return charger && charger->storageMode ? SelfCheckTexts::flag(*charger->storageMode)
                                           : QStringLiteral("-");
}

QString sbcCheckText(const std::optional<SBCCharger>& charger, QString SBCCharger::*field)
{
    return charger ? (*charger).*field : QStringLiteral("-");
}

} // namespace

namespace SBCCheckLines {

QString charger(const std::optional<SBCCharger>& charger, const QDateTime& now)
{
    const bool connected =
        charger && charger->connected && charger->lastSeen && charger->lastSeen->msecsTo(now) < 30'000;
    QStringList modules;
    for (auto it = charger ? charger->modules.cbegin() : QMap<int, int>::const_iterator();
         charger && it != charger->modules.cend(); ++it)
        modules.append(QString::number(it.key()) + QLatin1Char(':') +
                       SelfCheckTexts::text(SBCProtocol::moduleName(it.value())));
    return QStringLiteral("connected=") + SelfCheckTexts::flag(connected) + QStringLiteral(" model=") +
           sbcCheckText(charger, &SBCCharger::model) + QStringLiteral(" name=") +
           sbcCheckText(charger, &SBCCharger::name) + QStringLiteral(" fw=") +
           sbcCheckText(charger, &SBCCharger::firmware) + QStringLiteral(" storage=") +
           sbcCheckStorage(charger) + QStringLiteral(" modules=") + SelfCheckTexts::list(modules);
}

QString bays(const std::optional<SBCCharger>& charger)
{
    QStringList texts;
    for (const SBCBay& bay : charger ? charger->bays : QList<SBCBay>{}) {
        const QString index = QString::number(bay.index);
        if (!bay.detected) {
            texts.append(index + QStringLiteral(":-"));
            continue;
        }
        texts.append(index + QLatin1Char(':') + QString::number(bay.charge.value_or(-1)) +
                     QStringLiteral("%/") +
                     (bay.minutesToFull ? QString::number(*bay.minutesToFull) : QStringLiteral("-")) +
                     QLatin1Char('/') + SelfCheckTexts::text(bay.state));
    }
    return texts.join(QLatin1Char(' '));
}

QString warnings(const std::optional<SBCCharger>& charger)
{
    return QStringLiteral("warnings=") + SelfCheckTexts::list(charger ? charger->warnings() : QStringList{});
}

QString readBack(const std::optional<SBCCharger>& charger)
{
    return QStringLiteral("after name=") + sbcCheckText(charger, &SBCCharger::name) +
           QStringLiteral(" storage=") + sbcCheckStorage(charger);
}

} // namespace SBCCheckLines
