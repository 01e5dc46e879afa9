#include "links/shure/psm1000/screen/PSMFrequencyRules.h"

#include "foundation/data/TextBlanks.h"
#include "foundation/settings/AppLanguage.h"
#include "links/shure/common/PSMParse.h"
#include "links/shure/psm1000/PSMFormat.h"

#include <QLocale>

namespace PSMFrequencyRules {

std::optional<double> readMHz(const QString& text)
{
    QString typed = text;
    typed.replace(u',', u'.');
    typed = TextBlanks::blanksTrimmed(typed);
    bool ok = false;
    const double mhz = QLocale::c().toDouble(typed, &ok);
    if (!ok || !std::isfinite(mhz))
        return std::nullopt;
    return mhz;
}

std::optional<int> parsedKHz(const QString& text, const Problem& problem)
{
    const std::optional<double> mhz = readMHz(text);
    const std::optional<int> kHz = mhz ? PSMFormat::kHz(*mhz) : std::nullopt;
    if (!kHz || *kHz < 470000 || *kHz > 960000 || *kHz % 25 != 0)
        return std::nullopt;
    if (problem && problem(*kHz))
        return std::nullopt;
    return kHz;
}

QString previewText(const QString& text, const Problem& problem, const PSMTVRaster& raster)
{
    if (const std::optional<int> kHz = parsedKHz(text, problem)) {
        const int tv = raster ? raster(*kHz / 1000.0).number : 0;
        return PSMFormat::mhz(*kHz) + QStringLiteral(" MHz · TV ") + QString::number(tv);
    }
    const std::optional<double> mhz = readMHz(text);
    const std::optional<int> kHz = mhz ? PSMFormat::kHz(*mhz) : std::nullopt;
    if (kHz && problem)
        if (const std::optional<QString> reason = problem(*kHz))
            return *reason;
    return hint();
}

QString hint()
{
    return L("Sisesta sagedus MHz (470–960, samm 0,025)", "Enter a frequency in MHz (470–960, step 0.025)");
}

QString fieldText(int kHz)
{
    return QString::asprintf("%.3f", kHz / 1000.0);
}

} // namespace PSMFrequencyRules
