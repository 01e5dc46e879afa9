/*
 * Reads the typed frequency bounds and words the country choice for the spectrum page. Typed text
 * passes through readMHz(), which accepts or refuses it whole, and window() then replaces refused
 * text with the stored bound and checks the pair. The country texts depend only on the region
 * passed in and the current language.
 */
#include "coordination/hub/HubRangeText.h"

#include "foundation/settings/AppLanguage.h"

#include <charconv>

std::optional<double> HubRangeText::readMHz(const QString& text)
{
    // The whole text in the standard syntax: no blanks, no unit, nothing left over.
    QByteArray plain = text.toUtf8();
    // Either decimal sign works: "470,5" reads as 470.5. A thousands separator does not, since
    // "1,234.5" becomes "1.234.5" and leaves ".5" unread.
    plain.replace(',', '.');
    const char* first = plain.constData();
    const char* last = first + plain.size();
    // One sign at most; the reader itself takes only the minus.
    if (first != last && *first == '+') {
        // The plus is skipped by hand, so a second sign has to be refused here; otherwise "+-5"
        // would be read as −5.
        ++first;
        if (first != last && (*first == '+' || *first == '-'))
            return std::nullopt;
    }
    double value = 0.0;
    const auto [end, error] = std::from_chars(first, last, value);
    // Empty text ends here with an error. Words such as "inf" or "nan" are valid to from_chars and
    // get through, so the limits in window() have to stop them.
    if (error != std::errc() || end != last)
        return std::nullopt;
    return value;
}

std::optional<MHzRange> HubRangeText::window(const QString& minText, const QString& maxText, double storedMin,
                                             double storedMax)
{
    // Each bound falls back separately, so one typed value can be paired with a stored one, and
    // the pair is what gets tested.
    const double lower = readMHz(minText).value_or(storedMin);
    const double upper = readMHz(maxText).value_or(storedMax);
    // Written so that a value that is not a number fails every test.
    if (!(upper <= kHighestMHz && lower >= kLowestMHz && upper - lower >= kNarrowestMHz))
        return std::nullopt;
    return MHzRange{lower, upper};
}

QString HubRangeText::noCountryTitle()
{
    return L("Ei kasuta riigi reegleid", "Don't use country rules");
}

QString HubRangeText::countryTitle(const RFRegion& region)
{
    QString title = L(region.nameET, region.nameEN);
    // Any confidence other than exactly "high", an empty one included, adds the mark.
    if (region.confidence != QLatin1String("high"))
        title += L(" (kontrolli)", " (verify)");
    return title;
}

QString HubRangeText::countryLabel(const std::optional<RFRegion>& region)
{
    return L("Riik: ", "Country: ") + (region ? L(region->nameET, region->nameEN) : QStringLiteral("–"));
}

QString HubRangeText::countryHelp(const std::optional<RFRegion>& region)
{
    if (!region)
        return L("Vali riik: keelatud ja loaga alad graafikul, koordineerimine väldib keelatud alasid, "
                 "TV-kanalite jaotus riigi järgi",
                 "Choose a country: forbidden and licence areas on the chart, coordination avoids forbidden "
                 "areas, TV channel raster per country");
    // Integer division gives whole megahertz: 8000 kHz reads as 8, and a fraction would be cut
    // off.
    const QString width = QString::number(region->tv.widthKHz / 1000);
    const QString sources = region->sources.join(QLatin1Char('\n'));
    return L(QStringLiteral("Riigi reeglid (") + region->nameET + QStringLiteral(", kontrollitud ") +
                 region->checked +
                 QStringLiteral("): hall viirutus = keelatud, kollane ülaserv = vajab luba. Koordineerimine "
                                "väldib keelatud alasid. TV-kanalid ") +
                 width + QStringLiteral(" MHz.\nAllikad: ") + sources,
             QStringLiteral("Country rules (") + region->nameEN + QStringLiteral(", checked ") +
                 region->checked +
                 QStringLiteral("): grey hatching = forbidden, yellow top = needs a licence. Coordination "
                                "avoids forbidden areas. TV channels ") +
                 width + QStringLiteral(" MHz.\nSources: ") + sources);
}
