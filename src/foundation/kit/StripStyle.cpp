/*
 * Holds the fixed dimensions, colours and header texts of channel strips. Sizes are looked up per
 * StripSize, and colours per dark or light appearance. The header functions build on each other:
 * alertForeground takes the fill from alertColor, lays it over the palette's body colour and picks
 * a text colour by contrast. Nothing is cached, so a change of language or appearance shows at the
 * next call.
 */
#include "foundation/kit/StripStyle.h"

#include "foundation/settings/AppLanguage.h"

#include <cmath>

std::optional<StripSize> StripSize::fromRaw(qint64 raw)
{
    // Rejects unknown numbers here, so a stored or foreign value cannot become a StripSize outside
    // the three cases.
    switch (raw) {
    case 0: return compact;
    case 1: return normal;
    case 2: return large;
    default: return std::nullopt;
    }
}

QString StripSize::caseName() const
{
    switch (m_value) {
    case compact: return QStringLiteral("compact");
    case normal: return QStringLiteral("normal");
    case large: return QStringLiteral("large");
    }
    return {};
}

QString StripSize::label() const
{
    switch (m_value) {
    case compact: return L("Väike", "Small");
    case normal: return L("Keskmine", "Medium");
    case large: return L("Suur", "Large");
    }
    return {};
}

namespace {
// Arguments run compact, normal, large and must share one type, so write 9.0 rather than 9 beside
// other doubles.
template<class T> T bySize(StripSize s, T c, T n, T l)
{
    return s == StripSize::compact ? c : s == StripSize::normal ? n : l;
}
} // namespace

double StripSize::bodyFontPt() const
{
    return bySize(*this, 9.0, 10.0, 12.0);
}
double StripSize::titleFontPt() const
{
    return bySize(*this, 11.0, 13.0, 15.0);
}
double StripSize::stripWidthPt() const
{
    return bySize(*this, 100.0, 128.0, 160.0);
}
double StripSize::meterWidthPt() const
{
    return bySize(*this, 20.0, 24.0, 28.0);
}
double StripSize::columnWidthPt() const
{
    return bySize(*this, 8.0, 11.0, 14.0);
}
double StripSize::columnHeightPt() const
{
    return bySize(*this, 64.0, 104.0, 150.0);
}
double StripSize::ledWidthPt() const
{
    return bySize(*this, 6.0, 9.0, 12.0);
}

namespace StripPalette {
namespace {
QColor grey(double v, double alpha = 1.0)
{
    return QColor::fromRgbF(float(v), float(v), float(v), float(alpha));
}
} // namespace
QColor body(bool dark)
{
    return dark ? grey(0.14) : grey(1.0);
}
QColor header(bool dark)
{
    return dark ? grey(0.22) : grey(0.90);
}
QColor well(bool dark)
{
    return dark ? grey(0.07) : grey(0.86);
}
QColor background(bool dark)
{
    return dark ? grey(0.09) : grey(0.86);
}
QColor border(bool dark)
{
    // Translucent white or black, so the line tints whatever lies beneath it; dim works the same
    // way.
    return dark ? grey(1.0, 0.08) : grey(0.0, 0.22);
}
QColor dim(bool dark)
{
    return dark ? grey(1.0, 0.10) : grey(0.0, 0.10);
}
} // namespace StripPalette

namespace StripHeader {

std::optional<QColor> alertColor(const std::optional<StripAlert>& alert)
{
    if (!alert)
        return std::nullopt;
    // Level 1 gives orange and level 2 red; levels below 0 count as warnings too.
    QColor c = alert->level < 2 ? QColor(255, 149, 0) : QColor(255, 59, 48);
    c.setAlphaF(0.85f);
    return c;
}

namespace {
// Relative luminance of an sRGB colour, from 0 for black to 1 for white: channels are linearised,
// then weighted. Alpha is ignored, so translucent colours must be blended first.
double luminance(const QColor& c)
{
    const auto channel = [](double v) {
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}
} // namespace

std::optional<QColor> alertForeground(const std::optional<StripAlert>& alert, bool dark)
{
    const std::optional<QColor> fill = alertColor(alert);
    if (!fill)
        return std::nullopt;
    const QColor under = StripPalette::body(dark);
    const double a = fill->alphaF();
    // The fill is translucent, so contrast is measured on the blended colour the reader sees.
    const QColor shown = QColor::fromRgbF(float(fill->redF() * a + under.redF() * (1 - a)),
                                          float(fill->greenF() * a + under.greenF() * (1 - a)),
                                          float(fill->blueF() * a + under.blueF() * (1 - a)));
    // 1.05 is white's luminance of 1 plus the 0.05 that the contrast formula adds to both sides.
    // On a light body orange gives about 2.0 and takes the dark text, while red gives about 3.1
    // and takes white.
    const double whiteContrast = 1.05 / (luminance(shown) + 0.05);
    return whiteContrast >= 3.0 ? QColor(Qt::white) : QColor(28, 28, 30);
}

QString tip(const QString& title, const std::optional<StripAlert>& alert,
            const std::optional<QString>& statusTip, const std::optional<QString>& note, bool tooltipsOn)
{
    if (!tooltipsOn)
        return {};
    // An alert's text replaces the title rather than joining it.
    QStringList lines{alert ? alert->text : title};
    if (statusTip)
        lines << *statusTip;
    if (note)
        lines << *note;
    return lines.join(QLatin1Char('\n'));
}

} // namespace StripHeader

QString stripSummaryText(const QStringList& items)
{
    return items.join(QStringLiteral(" \u00B7 "));
}
