#include "foundation/kit/GroupPalette.h"

#include "foundation/settings/AppLanguage.h"

namespace GroupPalette {

const QStringList& names()
{
    static const QStringList list{
        QStringLiteral("blue"),   QStringLiteral("green"), QStringLiteral("orange"), QStringLiteral("pink"),
        QStringLiteral("purple"), QStringLiteral("red"),   QStringLiteral("yellow"), QStringLiteral("teal")};
    return list;
}

QColor color(const QString& name)
{
    switch (names().indexOf(name)) {
    case 1: return QColor::fromRgbF(0.2f, 0.78f, 0.35f);
    case 2: return QColor::fromRgbF(1.0f, 0.58f, 0.0f);
    case 3: return QColor::fromRgbF(1.0f, 0.35f, 0.7f);
    case 4: return QColor::fromRgbF(0.62f, 0.4f, 0.95f);
    case 5: return QColor::fromRgbF(0.95f, 0.23f, 0.23f);
    case 6: return QColor::fromRgbF(1.0f, 0.84f, 0.0f);
    case 7: return QColor::fromRgbF(0.15f, 0.75f, 0.8f);
    default: return QColor::fromRgbF(0.2f, 0.5f, 1.0f);
    }
}

QString label(const QString& name)
{
    switch (names().indexOf(name)) {
    case 1: return L("Roheline", "Green");
    case 2: return L("Oranž", "Orange");
    case 3: return L("Roosa", "Pink");
    case 4: return L("Lilla", "Purple");
    case 5: return L("Punane", "Red");
    case 6: return L("Kollane", "Yellow");
    case 7: return L("Türkiis", "Teal");
    default: return L("Sinine", "Blue");
    }
}

} // namespace GroupPalette
