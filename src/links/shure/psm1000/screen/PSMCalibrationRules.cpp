#include "links/shure/psm1000/screen/PSMCalibrationRules.h"

#include "foundation/data/TextBlanks.h"
#include "foundation/settings/AppLanguage.h"
#include "links/shure/common/PSMParse.h"
#include "links/shure/psm1000/PSMFormat.h"

#include <QLocale>
#include <cmath>

namespace PSMCalibrationRules {

std::optional<double> readLevel(const QString& text)
{
    QString typed = text;
    typed.replace(u',', u'.');
    typed.replace(QChar(0x2212), u'-');
    typed = TextBlanks::blanksTrimmed(typed);
    bool ok = false;
    const double level = QLocale::c().toDouble(typed, &ok);
    // NaN would pass a range check that only refuses what lies outside it.
    if (!ok || !std::isfinite(level))
        return std::nullopt;
    return level;
}

std::optional<PSMMeterCalibration> candidate(std::optional<double> silence, std::optional<double> reference,
                                             const QString& levelText, bool linear)
{
    const std::optional<double> level = readLevel(levelText);
    if (!silence || !reference || !level)
        return std::nullopt;
    const PSMMeterCalibration calibration{*silence, *reference, *level, !linear && *silence > *reference,
                                          linear};
    if (!calibration.isValid())
        return std::nullopt;
    return calibration;
}

ResultLine result(std::optional<double> silence, std::optional<double> reference, const QString& levelText,
                  bool linear)
{
    if (!silence || !reference)
        return {};
    const std::optional<PSMMeterCalibration> made = candidate(silence, reference, levelText, linear);
    if (!made) {
        return {
            ResultLine::Kind::warning,
            linear ? L("Lineaarse skaala jaoks peab viide olema suurem kui vaikus ja dB väärtus üle −60 dB",
                       "For a linear scale the reference must be above silence and the dB value above −60 dB")
                   : L("Punktid on liiga lähedal või dB väärtus vigane (peab olema üle −60 dB)",
                       "The points are too close or the dB value is invalid (must be above −60 dB)")};
    }
    QString scale;
    if (made->linear.value_or(false))
        scale = L("lineaarne amplituud (20·log10)", "linear amplitude (20·log10)");
    else if (made->invert)
        scale = L("suurem toorväärtus = vaiksem (tagurpidi skaala)",
                  "higher raw value = quieter (inverted scale)");
    else
        scale = L("suurem toorväärtus = valjem", "higher raw value = louder");
    return {ResultLine::Kind::ok, L("Skaala: ", "Scale: ") + scale};
}

QString currentText(const PSMMeterCalibration& calibration)
{
    const QString scale =
        calibration.linear.value_or(false) ? L("lineaarne", "linear") : QStringLiteral("dB");
    return L("Praegune kalibreering (", "Current calibration (") + scale + L("): vaikus ", "): silence ") +
           PSMFormat::raw(calibration.rawAtSilence) + QStringLiteral(", ") +
           QString::asprintf("%.0f", calibration.refDb) + QStringLiteral(" dB = ") +
           PSMFormat::raw(calibration.rawAtRef);
}

QString averageText(std::optional<double> average)
{
    if (!average)
        return PSMFormat::raw(std::nullopt);
    return PSMFormat::raw(std::round(*average * 10) / 10);
}

} // namespace PSMCalibrationRules
