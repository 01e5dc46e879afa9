#include "foundation/params/NumberEntryLogic.h"

#include "foundation/settings/AppLanguage.h"

#include "foundation/kit/KeyNames.h"

#include <QSet>
#include <charconv>
#include <cmath>

namespace {

double roundHalfAway(double v)
{
    return std::round(v); // std::round rounds halves away from zero
}

QString trimmed(const QString& text)
{
    return text.trimmed();
}

bool startsWithRelativeMark(const QString& t)
{
    if (t.isEmpty())
        return false;
    const QChar c = t.front();
    return c == QChar(0x0394) || c == QChar(0x2206) || c == QChar(0x00B1);
}

// A plain decimal literal: optional sign, digits, point, exponent. Nothing
// else, so no locale, grouping or hex form can slip in.
std::optional<double> parseLiteral(const QString& t)
{
    QByteArray bytes = t.toLatin1();
    if (bytes.isEmpty() || t.size() != bytes.size())
        return std::nullopt;
    for (char c : bytes) {
        if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '+' || c == '-' || c == 'e' ||
              c == 'E'))
            return std::nullopt;
    }
    const char* first = bytes.constData();
    const char* last = first + bytes.size();
    bool negative = false;
    if (*first == '+' || *first == '-') {
        negative = *first == '-';
        ++first;
    }
    if (first == last || *first == '+' || *first == '-')
        return std::nullopt;
    double value = 0;
    const auto res = std::from_chars(first, last, value, std::chars_format::general);
    if (res.ec != std::errc() || res.ptr != last || !std::isfinite(value))
        return std::nullopt;
    return negative ? -value : value;
}

std::optional<double> signedRest(const QString& rest, bool left)
{
    if (rest.isEmpty())
        return std::nullopt;
    const auto n = NumberEntryParse::number(rest);
    if (!n)
        return std::nullopt;
    return left ? -std::fabs(*n) : std::fabs(*n);
}

} // namespace

// MARK: - NumberEntryParse

QString NumberEntryParse::normalize(const QString& text)
{
    QString t = text;
    t.replace(QChar(0x2212), u'-');
    t.replace(QChar(0x2013), u'-');
    t.replace(QChar(0x00A0), u' ');
    t.replace(QChar(0x202F), u' ');
    t.replace(u',', u'.');
    return trimmed(t);
}

std::optional<double> NumberEntryParse::number(const QString& text)
{
    QString t = normalize(text);
    while (!t.isEmpty() && !t.back().isNumber())
        t.chop(1);
    while (!t.isEmpty() && t.front().isLetter())
        t.remove(0, 1);
    t.remove(u' ');
    if (t.isEmpty())
        return std::nullopt;
    return parseLiteral(t);
}

std::optional<double> NumberEntryParse::balance(const QString& text)
{
    QString t = normalize(text).toUpper();
    t.remove(u' ');
    static const QSet<QString> centre = {QStringLiteral("C"), QStringLiteral("CENTER"),
                                         QStringLiteral("CENTRE"), QStringLiteral("K"),
                                         QStringLiteral("KESKEL")};
    if (centre.contains(t))
        return 0.0;
    if (t.startsWith(u'L') || t.startsWith(u'R'))
        return signedRest(t.mid(1), t.front() == u'L');
    if (t.endsWith(u'L') || t.endsWith(u'R'))
        return signedRest(t.left(t.size() - 1), t.back() == u'L');
    return std::nullopt;
}

std::optional<NumberEntryParse::Input> NumberEntryParse::interpret(const QString& text, const Reader& custom)
{
    QString t = trimmed(text);
    bool relative = false;
    if (startsWithRelativeMark(t)) {
        relative = true;
        t = trimmed(t.mid(1));
    }
    if (t.isEmpty())
        return std::nullopt;
    if (custom) {
        if (const auto v = custom(t); v && std::isfinite(*v))
            return Input{*v, relative};
    }
    if (const auto v = number(t))
        return Input{*v, relative};
    return std::nullopt;
}

std::optional<double> NumberEntryParse::dbOrMute(const QString& text, double muteValue)
{
    QString t = normalize(text).toLower();
    t.remove(u' ');
    static const QSet<QString> muteWords = {
        QStringLiteral("mute"),     QStringLiteral("muted"),       QStringLiteral("off"),
        QStringLiteral("-inf"),     QStringLiteral("inf"),         QStringLiteral("-\u221E"),
        QStringLiteral("\u221E"),   QStringLiteral("-infdb"),      QStringLiteral("-\u221Edb"),
        QStringLiteral("vaigista"), QStringLiteral("vaigistatud"), QStringLiteral("v\u00E4ljas")};
    if (muteWords.contains(t))
        return muteValue;
    return number(text);
}

// MARK: - NumberEntryMath

int NumberEntryMath::decimals(double step)
{
    if (!std::isfinite(step))
        return 6;
    double scaled = step;
    for (int k = 0; k <= 5; ++k) {
        if (std::fabs(scaled - roundHalfAway(scaled)) < 1e-7)
            return k;
        scaled *= 10;
    }
    return 6;
}

double NumberEntryMath::round(double value, double step)
{
    if (!std::isfinite(step) || step <= 0 || !std::isfinite(value))
        return value;
    const double q = roundHalfAway(value / step) * step;
    const double p = std::pow(10.0, decimals(step));
    const double r = roundHalfAway(q * p) / p;
    return std::isfinite(r) ? r : q;
}

QString NumberEntryMath::string(double value, double step, bool sign)
{
    const int k = (!std::isfinite(step) || step <= 0) ? 2 : decimals(step);
    QString s = QString::number(value, 'f', k);
    if (s.toDouble() == 0)
        s = QString::number(0.0, 'f', k);
    if (sign && s.toDouble() > 0)
        s.prepend(u'+');
    return s;
}

QString NumberEntryMath::unitSuffix(const QString& text)
{
    for (qsizetype i = text.size() - 1; i >= 0; --i) {
        if (text.at(i).isNumber()) {
            const QString rest = text.mid(i + 1).trimmed();
            return rest.isEmpty() ? QString() : u' ' + rest;
        }
    }
    return {};
}

double NumberEntryMath::effectiveStep(double step)
{
    return (std::isfinite(step) && step > 0) ? step : 1.0;
}

double NumberEntryMath::clamp(double value, double lo, double hi)
{
    if (std::isnan(value))
        return lo;
    if (value < lo)
        return lo;
    if (value > hi)
        return hi;
    return value;
}

// MARK: - NumberEntryLogic

QString NumberEntryLogic::stepped(const QString& text, int count) const
{
    using namespace NumberEntryMath;
    const double s = effectiveStep(step);
    const QString t = text.trimmed();
    if (const auto input = NumberEntryParse::interpret(t, parse)) {
        if (input->relative)
            return QChar(0x0394) + string(round(input->value + count * s, s), s, true);
        const double r = clamp(round(input->value + count * s, s), lower, upper);
        return string(r, s, t.startsWith(u'+'));
    }
    double base = 0;
    if (value) {
        base = *value;
    } else {
        if (t.isEmpty() && allowsRelative)
            return QChar(0x0394) + string(round(count * s, s), s, true);
        base = (lower <= 0 && 0 <= upper) ? 0 : lower;
    }
    return string(clamp(round(base + count * s, s), lower, upper), s, false);
}

NumberEntryLogic::Outcome NumberEntryLogic::apply(const QString& text, bool option,
                                                  const QString& shownText) const
{
    using namespace NumberEntryMath;
    const double s = effectiveStep(step);
    const QString t = text.trimmed();
    if (t.isEmpty())
        return {};
    const auto input = NumberEntryParse::interpret(t, parse);
    if (!input) {
        Outcome out;
        out.beep = true;
        out.toast = L("Arvu ei tuntud ära: ", "Not a number: ") + t;
        return out;
    }
    const bool relative = input->relative || (option && allowsRelative);
    if (!relative)
        return commitAbsolute(input->value, shownText);
    const double d = round(input->value, s);
    if (allowsRelative) {
        Outcome out;
        if (d != 0) {
            out.commit = d;
            out.relative = true;
        }
        return out;
    }
    if (!value) {
        Outcome out;
        out.beep = true;
        return out;
    }
    return commitAbsolute(*value + d, shownText);
}

NumberEntryLogic::Outcome NumberEntryLogic::commitAbsolute(double v, const QString& shownText) const
{
    using namespace NumberEntryMath;
    const double s = effectiveStep(step);
    double r = round(v, s);
    Outcome out;
    if (!(r >= lower && r <= upper)) {
        r = (std::isnan(r) || r < lower) ? lower : upper;
        out.toast =
            L("Väärtus piirati: ", "Value limited: ") + string(r, s, lower < 0) + unitSuffix(shownText);
    }
    if (!value || !(std::fabs(*value - r) < 1e-9))
        out.commit = r;
    return out;
}

QString NumberEntryLogic::initialText() const
{
    return value ? NumberEntryMath::string(*value, NumberEntryMath::effectiveStep(step), false) : QString();
}

double NumberEntryLogic::editorWidth(const QString& initialText, const QString& shownText)
{
    const double chars = double(std::max(initialText.size(), shownText.size())) + 3;
    return std::clamp(chars * 8, 52.0, 130.0);
}

QString NumberEntryLogic::tipText(bool disabled, const std::optional<QString>& disabledReason,
                                  bool allowsRelative, bool valueAbsent)
{
    if (disabled)
        return disabledReason.value_or(
            L("Väärtust ei saa praegu muuta", "This value can’t be changed right now"));
    const QString shift = KeyNames::shift();
    QString tip = L("Topeltklõps: sisesta väärtus (Enter kinnitab, Esc tühistab, ↑↓ = samm, ",
                    "Double-click: enter a value (Return applies, Esc cancels, ↑↓ = one step, ") +
                  shift + L("+↑↓ = 10 sammu)", "+↑↓ = 10 steps)");
    if (allowsRelative) {
        const QString alt = KeyNames::alt();
        tip += L(" · ", " · ") + alt +
               L(" + Enter või „Δ“ ees = suhteline muutus (nt +3)",
                 " + Return or a leading “Δ” = relative change (e.g. +3)");
    }
    if (valueAbsent)
        tip = L("Väärtused erinevad. ", "Values differ. ") + tip +
              L(" – sisestatud väärtus rakendub kõigile", " – the entered value applies to all");
    return tip;
}
