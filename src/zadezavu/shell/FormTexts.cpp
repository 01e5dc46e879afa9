/*
 * Pairs the shared Cancel label, in the app language, with the caller's tip.
 */
#include "zadezavu/shell/FormTexts.h"

#include "foundation/settings/AppLanguage.h"

FormButtonTexts FormTexts::cancel(const QString& tip)
{
    return {L("Loobu", "Cancel"), tip};
}
