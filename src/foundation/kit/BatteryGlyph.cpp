#include "foundation/kit/BatteryGlyph.h"

#include "foundation/settings/AppLanguage.h"

#include <algorithm>

BatteryGlyph BatteryGlyph::layout(std::optional<qint64> percent, BatteryLevel level, double height)
{
    const double s = height;
    const double bodyWidth = 2.1 * s;
    BatteryGlyph g;
    g.frameWidth = bodyWidth + 3;
    g.outline = QRectF(0, 0, bodyWidth, s);
    g.terminal = QRectF(bodyWidth + 0.5, (s - 0.45 * s) / 2, 1.5, 0.45 * s);
    if (level == BatteryLevel::unknown || !percent) {
        g.outlineOpacity = 0.5;
        g.unknownBar = QRectF(0.55 * s, s / 2 - 0.5, s, 1);
    } else {
        const double p = double(std::clamp<qint64>(*percent, 0, 100));
        const double w = std::max(p * (bodyWidth - 3) / 100.0, 1.5);
        g.fill = QRectF(1.5, 1.5, w, s - 3);
    }
    return g;
}

QString BatteryGlyph::percentText(std::optional<qint64> percent)
{
    if (!percent || *percent < 0 || *percent > 100)
        return QStringLiteral("–");
    return QString::number(*percent) + QStringLiteral(" %");
}

QString BatteryGlyph::tooltip(std::optional<qint64> percent, const std::optional<QString>& runtime)
{
    if (!percent)
        return L("Aku olek pole teada", "Battery state unknown");
    QString text = L("Aku ", "Battery ") + QString::number(*percent) + QStringLiteral(" %");
    if (runtime)
        text += QStringLiteral(" · ") + *runtime;
    return text;
}
