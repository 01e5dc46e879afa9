#include "manual/ManualSourceName.h"

#include "foundation/settings/AppLanguage.h"
#include "manual/ManualContent.h"

#include <QUrl>

namespace {

struct FixedLabel
{
    const char* et;
    const char* en;
};

// Links 1 to 7 of the link table, in its order.
constexpr FixedLabel kFixed[] = {
    {"Zadezavu tooteleht", "Zadezavu product page"},
    {"Zadezavu kasutusjuhend (PDF, 07/2026)", "Zadezavu instruction manual (PDF, 07/2026)"},
    {"Zadezavu General & Licensing FAQ", "Zadezavu General & Licensing FAQ"},
    {"Audinate Dante Controller", "Audinate Dante Controller"},
    {"Sennheiseri allalaadimised", "Sennheiser downloads"},
    {"Sennheiseri tugikeskus", "Sennheiser help center"},
    {"Zadezavu dokumentatsioon", "Zadezavu documentation"},
};

} // namespace

QString ManualSourceName::label(const QString& entry)
{
    for (int number = 1; number <= int(std::size(kFixed)); ++number) {
        if (entry == ManualContent::linkAddress(number))
            return L(kFixed[number - 1].et, kFixed[number - 1].en);
    }
    const QUrl url(entry, QUrl::StrictMode);
    if (url.isValid() && !url.host().isEmpty())
        return url.host() + url.path();
    return entry;
}
