/*
 * Supplies the charger family's texts and object names to the shared Shure add and log sheets,
 * whose base classes do all the work.
 */
#include "ui/families/sbc/SBCSheets.h"

#include "foundation/settings/AppLanguage.h"
#include "links/shure/sbc/SBCManager.h"

namespace {

// Called for each sheet made, so the words are picked when it opens rather than once at program
// start.
ShureAddSheet::Texts sbcAddTexts()
{
    return {
        .title = L("Shure laadijad", "Shure chargers"),
        .note = L("Otsing (SLP) käib, kuni aken on lahti. Juhtimisport on TCP 2202.",
                  "Discovery (SLP) runs while this window is open. The control port is TCP 2202."),
        .simulator =
            L("SBRC simulaator selles arvutis: moodulid SBM920, SBM910, SBC-AX, akud laevad ajas.",
              "SBRC simulator on this computer: SBM920, SBM910, SBC-AX modules, batteries charge over "
              "time."),
        .addressPlaceholder = QStringLiteral("192.168.1.60"),
    };
}

} // namespace

SBCAddSheet::SBCAddSheet(SBCManager& manager, QWidget* parent)
    : ShureAddSheet(manager, sbcAddTexts(), parent)
{
    setObjectName(QStringLiteral("sbcAddSheet"));
}

// Only the title is specific to chargers; the entries come through the manager passed on.
SBCLogSheet::SBCLogSheet(SBCManager& manager, QWidget* parent)
    : ShureLogSheet(manager, L("Shure laadijad – käskude logi", "Shure chargers – command log"), parent)
{
    setObjectName(QStringLiteral("sbcLogSheet"));
}
