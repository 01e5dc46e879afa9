#include "foundation/params/MHzEntry.h"

#include "foundation/data/TextBlanks.h"

#include <QLocale>
#include <cmath>

namespace MHzEntry {

bool isEmpty(const QString& text)
{
    return TextBlanks::blanksTrimmed(text).isEmpty();
}

std::optional<qint64> kHz(const QString& text)
{
    QString number = TextBlanks::blanksTrimmed(text);
    if (number.isEmpty())
        return std::nullopt;
    number.replace(u',', u'.');
    // The C locale, not the process's: an Estonian locale would read the
    // point as a group separator.
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double mhz = c.toDouble(number, &ok);
    if (!ok || !(mhz > 50.0 && mhz < 3000.0))
        return std::nullopt;
    return static_cast<qint64>(std::llround(mhz * 1000.0));
}

QString mhzText(qint64 kHz)
{
    return QString::asprintf("%.3f", static_cast<double>(kHz) / 1000.0);
}

} // namespace MHzEntry
