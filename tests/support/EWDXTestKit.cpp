#include "support/EWDXTestKit.h"

#include "foundation/families/OtherSystems.h"
#include "links/sennheiser/ewdx/EWDXManager.h"
#include "session/SessionManager.h"
#include "session/records/PlanWrites.h"

EWDXTestKit::EWDXTestKit()
{
    PlanWrites::setWriter(PlanWrites::Writer{
        [](OtherSystemKind kind, const QString& deviceId, const QString& host, const QString& product,
           const QString& channelKey, qint64 index, const std::optional<QString>& name,
           const std::optional<qint64>& frequencyKHz) {
            SessionManager::shared().setPlanned(kind, deviceId, host, product, channelKey, index, name,
                                                frequencyKHz, std::nullopt);
        },
        [](OtherSystemKind kind, const QString& deviceId, const QString& channelKey,
           const std::optional<QString>& name, const std::optional<qint64>& frequencyKHz) {
            SessionManager::shared().noteDeviceWrite(kind, deviceId, channelKey, name, frequencyKHz);
        }});
}

EWDXTestKit::~EWDXTestKit()
{
    PlanWrites::setWriter({});
    EWDXManager::setTestPassword(std::nullopt);
}

EWDXManager& EWDXTestKit::manager()
{
    return EWDXManager::shared();
}

void EWDXTestKit::setAccess(SystemAccess access, bool enabled)
{
    OtherSystems::shared().setAccess(access, OtherSystemKind::ewdx);
    OtherSystems::shared().setEnabled(enabled, OtherSystemKind::ewdx);
}

QStringList EWDXTestKit::logTexts(const QString& host)
{
    QStringList texts;
    for (const EWDXLogEntry& entry : EWDXManager::shared().log()) {
        if (entry.host == host)
            texts.append(entry.text);
    }
    return texts;
}
