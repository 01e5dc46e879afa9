#include "ui/families/axient/AxientSheets.h"

#include "foundation/settings/AppLanguage.h"
#include "links/shure/axient/AxientManager.h"

namespace {

ShureAddSheet::Texts addTexts()
{
    return {
        .title = L("Axient Digitali vastuvõtjad", "Axient Digital receivers"),
        .note = L("Otsing (SLP) käib, kuni aken on lahti. Vastuvõtja juhtimisport on TCP 2202.",
                  "Discovery (SLP) runs while this window is open. The receiver control port is TCP 2202."),
        .simulator =
            L("AD4Q simulaator selles arvutis: vastab samade käskudega nagu päris vastuvõtja (proovimiseks "
              "ilma seadmeta).",
              "AD4Q simulator on this computer: answers the same commands as a real receiver (for trying "
              "without a device)."),
    };
}

} // namespace

AxientAddSheet::AxientAddSheet(AxientManager& manager, QWidget* parent)
    : ShureAddSheet(manager, addTexts(), parent)
{
    setObjectName(QStringLiteral("axientAddSheet"));
}

AxientLogSheet::AxientLogSheet(AxientManager& manager, QWidget* parent)
    : ShureLogSheet(manager, L("Axient Digital – käskude logi", "Axient Digital – command log"), parent)
{
    setObjectName(QStringLiteral("axientLogSheet"));
}
