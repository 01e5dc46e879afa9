// The Axient manager's replies read into the records.

#include "links/shure/axient/AxientManager.h"

#include "links/shure/axient/AXParse.h"
#include "links/shure/axient/AXReceiver.h"

// ---- replies and the log -------------------------------------------------------------------

ShureLearnt AxientManager::readReplies(AXReceiver& rx, const QStringList& lines, const QDateTime& now)
{
    return learnt(rx, AXParse::read(lines, rx.record(), now), now);
}
