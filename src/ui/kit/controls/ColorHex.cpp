#include "ui/kit/controls/ColorHex.h"

#include <cmath>

std::optional<QColor> ColorHex::color(const QString& hex)
{
    // Whitespace other than line breaks is trimmed.
    qsizetype from = 0;
    qsizetype to = hex.size();
    const auto blank = [](QChar c) {
        return c.isSpace() && c != u'\n' && c != u'\r' && c != QChar(0x2028) && c != QChar(0x2029) &&
               c != QChar(0x85) && c != QChar(0x0B) && c != QChar(0x0C);
    };
    while (from < to && blank(hex.at(from)))
        ++from;
    while (to > from && blank(hex.at(to - 1)))
        --to;
    QString t = hex.mid(from, to - from);
    if (t.startsWith(u'#'))
        t.remove(0, 1);
    if (t.size() != 6)
        return std::nullopt;
    qsizetype i = (t.front() == u'+') ? 1 : 0;
    quint32 value = 0;
    if (i == t.size())
        return std::nullopt;
    for (; i < t.size(); ++i) {
        const int d = QChar(t.at(i)).isDigit()               ? t.at(i).unicode() - '0'
                      : (t.at(i) >= u'a' && t.at(i) <= u'f') ? t.at(i).unicode() - 'a' + 10
                      : (t.at(i) >= u'A' && t.at(i) <= u'F') ? t.at(i).unicode() - 'A' + 10
                                                             : -1;
        if (d < 0 || t.at(i).unicode() > 127)
            return std::nullopt;
        value = value * 16 + quint32(d);
    }
    return QColor::fromRgbF(float(((value >> 16) & 0xFF) / 255.0), float(((value >> 8) & 0xFF) / 255.0),
                            float((value & 0xFF) / 255.0));
}

std::optional<QString> ColorHex::hexString(double red, double green, double blue)
{
    int parts[3];
    const double in[3] = {red, green, blue};
    for (int i = 0; i < 3; ++i) {
        if (std::isnan(in[i]))
            return std::nullopt;
        const double c = std::clamp(in[i], 0.0, 1.0);
        parts[i] = int(std::round(c * 255)); // within 0…255 after the clamp
    }
    return QString::asprintf("#%02X%02X%02X", parts[0], parts[1], parts[2]);
}

std::optional<QString> ColorHex::hexString(const QColor& color)
{
    if (!color.isValid())
        return std::nullopt;
    const QColor rgb = color.toRgb();
    // The components as floats: 0.5 must reach × 255 as 127.5 and round up.
    return hexString(rgb.redF(), rgb.greenF(), rgb.blueF());
}
