// The ULX-D manager's engine: what the Shure line engine asks a ready line
// and a refresh, and the replies read into the records.

#include "links/shure/ulxd/ULXDManager.h"

#include "foundation/kit/ToastCenter.h"
#include "foundation/settings/AppLanguage.h"
#include "links/shure/common/PSMCommand.h"
#include "links/shure/ulxd/ULXParse.h"
#include "links/shure/ulxd/ULXReceiver.h"

// ---- the line engine's view ----------------------------------------------------------------

QStringList ULXDManager::readyRequests(const ShureLineUnit& unit) const
{
    Q_UNUSED(unit);
    QStringList requests{PSMCommand::get(0, QStringLiteral("ALL"))};
    for (const QString& key : deviceKeys())
        requests.append(PSMCommand::get(key));
    for (const QString& key : txKeys())
        requests.append(PSMCommand::get(0, key));
    return requests;
}

QStringList ULXDManager::refreshRequests() const
{
    // The device keys stay as they were read at link-up.
    QStringList requests{PSMCommand::get(0, QStringLiteral("ALL"))};
    for (const QString& key : txKeys())
        requests.append(PSMCommand::get(0, key));
    return requests;
}

// ---- replies and the log -------------------------------------------------------------------

ShureLearnt ULXDManager::readReplies(ULXReceiver& rx, const QStringList& lines, const QDateTime& now)
{
    const ULXBatch batch = ULXParse::read(lines, rx.record(), now);
    if (batch.keyRenewed)
        ToastCenter::shared().show(L("Uus krüpteerimisvõti on loodud – sünkroniseeri saatjad IR-ga",
                                     "A new encryption key was created – IR sync the transmitters"));
    return learnt(rx, batch, now);
}
