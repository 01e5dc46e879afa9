/*
 * Supplies the ULX-D wording and object names to the add and log sheets, whose behaviour comes
 * from the shared Shure sheets.
 */
#include "ui/families/ulxd/ULXDSheets.h"

#include "foundation/settings/AppLanguage.h"
#include "links/shure/ulxd/ULXDManager.h"

namespace {

// Built anew for each sheet, so the words follow the language in use when it opens. The
// simulator's model name also stands in ULXDPageParts::words(); keep the two alike.
ShureAddSheet::Texts ulxdAddTexts()
{
    return {
        .title = L("ULX-D vastuvõtjad", "ULX-D receivers"),
        .note = L("Otsing (SLP) käib, kuni aken on lahti. Vastuvõtja juhtimisport on TCP 2202.",
                  "Discovery (SLP) runs while this window is open. The receiver control port is TCP 2202."),
        .simulator =
            L("ULXD4Q simulaator selles arvutis: vastab samade käskudega nagu päris vastuvõtja (proovimiseks "
              "ilma seadmeta).",
              "ULXD4Q simulator on this computer: answers the same commands as a real receiver (for trying "
              "without a device)."),
    };
}

} // namespace

ULXDAddSheet::ULXDAddSheet(ULXDManager& manager, QWidget* parent)
    : ShureAddSheet(manager, ulxdAddTexts(), parent)
{
    setObjectName(QStringLiteral("ulxdAddSheet"));
}

ULXDLogSheet::ULXDLogSheet(ULXDManager& manager, QWidget* parent)
    : ShureLogSheet(manager, L("ULX-D – käskude logi", "ULX-D – command log"), parent)
{
    setObjectName(QStringLiteral("ulxdLogSheet"));
}
