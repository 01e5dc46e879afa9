#include "foundation/kit/LevelBarText.h"

#include "foundation/settings/AppLanguage.h"

QString LevelBarText::tip(const std::optional<MeterLevel>& level)
{
    if (!level)
        return L("Taset pole – seadmel pole linki või heli ei tule; kontrolli marsruutimist",
                 "No level – the device has no link or no audio arrives; check the routing");
    QString text =
        QStringLiteral("Peak %1 dBFS · RMS %2 dBFS").arg(level->peak, 0, 'f', 1).arg(level->rms, 0, 'f', 1);
    if (level->peak > -3)
        text += u'\n' + L("Tase on lõikumise lähedal – vähenda Gain-i",
                          "Level is close to clipping – lower the gain");
    else if (level->peak < -60)
        text += u'\n' + L("Väga vaikne või signaal puudub – kontrolli allikat ja Mute-i",
                          "Very quiet or no signal – check the source and mute");
    return text;
}
