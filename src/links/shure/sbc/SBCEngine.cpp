// The charger manager's engine: what the Shure line engine asks a ready
// line and the keep-alive, the one command path, and the replies read into
// the records.

#include "links/shure/sbc/SBCManager.h"

#include "foundation/families/OtherSystems.h"
#include "foundation/settings/AppLanguage.h"
#include "links/shure/common/PSMCommand.h"
#include "links/shure/sbc/SBCChargerUnit.h"
#include "links/shure/sbc/SBCParse.h"
#include "links/shure/sbc/SBCProtocol.h"

namespace {

PSMCommandKind sbcCommandKind(SBCManager::Kind kind)
{
    switch (kind) {
    case SBCManager::Kind::poll: return PSMCommandKind::read;
    case SBCManager::Kind::action: return PSMCommandKind::identify;
    case SBCManager::Kind::write: return PSMCommandKind::write;
    }
    return PSMCommandKind::write;
}

} // namespace

bool SBCManager::send(Kind kind, const QString& host, const QString& command)
{
    return m_engine.send(sbcCommandKind(kind), host, command);
}

std::optional<QString> SBCManager::writeBlockReason()
{
    return ShureLineEngine::writeBlockReason(OtherSystems::shared(), OtherSystemKind::sbc);
}

// ---- the line engine's view ----------------------------------------------------------------

QStringList SBCManager::readyRequests(const ShureLineUnit& unit) const
{
    Q_UNUSED(unit);
    return SBCProtocol::readyRequests();
}

QStringList SBCManager::pollRequests(const ShureLineUnit& unit) const
{
    Q_UNUSED(unit);
    return {SBCProtocol::keepAlive()};
}

QStringList SBCManager::meterRequests(const ShureLineUnit& unit, int rateMs) const
{
    Q_UNUSED(unit);
    Q_UNUSED(rateMs);
    return {};
}

// ---- replies and the log -------------------------------------------------------------------

ShureLearnt SBCManager::readReplies(SBCChargerUnit& unit, const QStringList& lines, const QDateTime& now)
{
    const SBCBatch batch = SBCParse::read(lines, unit.record(), now);
    return {batch.logged, batch.refused, batch.name, batch.model};
}
