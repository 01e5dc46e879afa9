#include "app/compose/views/AppSelfChecks.h"

#include "selfcheck/SelfCheckTable.h"
#include "selfcheck/SelfChecks.h"

namespace AppSelfChecks {

void registerAll(SelfCheckTable& table)
{
    SelfChecks::registerAll(table, {OtherSystemKind::d6000, OtherSystemKind::psm1000, OtherSystemKind::ewdx});
}

} // namespace AppSelfChecks
