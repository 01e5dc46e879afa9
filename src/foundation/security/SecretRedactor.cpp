#include "foundation/security/SecretRedactor.h"

#include <QMutex>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>

namespace {

struct Registry
{
    QMutex mutex;
    QStringList secrets; // insertion order, no duplicates
    // Every secret in the forms a peer may echo it in, longest secret first;
    // built again on the first redact() that needs it after a registration.
    QRegularExpression encoded;
    bool encodedStale = false;
};

Registry& registry()
{
    static Registry r;
    return r;
}

// An HTTP Basic credential with an optional "authorization" key in front,
// as a header line ("Authorization: Basic …") or a JSON member
// ("authorization": "Basic …"). Group 1 keeps the key as it was written.
const QString kBasicPattern =
    QStringLiteral(R"((?i)(authorization"?\s*[:=]\s*"?\s*)?basic\s+[A-Za-z0-9+/=]{8,})");

// A hex digit as an upper- or lower-case encoder may write it.
QString hexDigitPattern(int digit)
{
    const QChar lower = QChar(u"0123456789abcdef"[digit]);
    if (digit < 10)
        return lower;
    return QStringLiteral("[%1%2]").arg(lower, lower.toUpper());
}

QString hexPattern(uint value, int digits)
{
    QString out;
    for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4)
        out += hexDigitPattern(int((value >> shift) & 0xF));
    return out;
}

// One code point of a secret as written plainly, JSON-escaped (its short
// escape or \uXXXX per UTF-16 unit, either case) or percent-encoded (each
// UTF-8 byte, either case; a blank also as "+"). A peer that echoes a secret
// in an error body or a URL writes it in one of these forms.
QString codePointPattern(QStringView unit)
{
    QStringList forms{QRegularExpression::escape(unit.toString())};
    QString json;
    for (const QChar c : unit)
        json += QStringLiteral(R"(\\u)") + hexPattern(c.unicode(), 4);
    forms.append(json);
    if (unit.size() == 1) {
        switch (unit.front().unicode()) {
        case u'"': forms.append(QStringLiteral(R"(\\")")); break;
        case u'\\': forms.append(QStringLiteral(R"(\\\\)")); break;
        case u'/': forms.append(QStringLiteral(R"(\\/)")); break;
        case u'\n': forms.append(QStringLiteral(R"(\\n)")); break;
        case u'\r': forms.append(QStringLiteral(R"(\\r)")); break;
        case u'\t': forms.append(QStringLiteral(R"(\\t)")); break;
        case u' ': forms.append(QStringLiteral(R"(\+)")); break;
        default: break;
        }
    }
    QString percent;
    for (const char byte : unit.toUtf8())
        percent += u'%' + hexPattern(uchar(byte), 2);
    forms.append(percent);
    return QStringLiteral("(?:") + forms.join(u'|') + u')';
}

QString secretPattern(const QString& secret)
{
    QString out;
    for (qsizetype i = 0; i < secret.size(); ++i) {
        const qsizetype length = secret.at(i).isHighSurrogate() && i + 1 < secret.size() ? 2 : 1;
        out += codePointPattern(QStringView(secret).mid(i, length));
        i += length - 1;
    }
    return out;
}

// Longest first, as the plain replacement: alternation takes the first form
// that matches, so a secret containing a shorter one is masked whole.
QRegularExpression encodedForms(QStringList secrets)
{
    std::stable_sort(secrets.begin(), secrets.end(),
                     [](const QString& a, const QString& b) { return a.size() > b.size(); });
    QStringList patterns;
    for (const QString& secret : std::as_const(secrets))
        patterns.append(secretPattern(secret));
    return QRegularExpression(patterns.join(u'|'));
}

// Only a text with an escape, a percent sign or a plus can hold an encoded
// form; most log lines have none, and skip the search.
bool mayHoldEncodedForm(const QString& text)
{
    return text.contains(u'\\') || text.contains(u'%') || text.contains(u'+');
}

} // namespace

namespace SecretRedactor {

void registerSecret(const QString& secret)
{
    if (secret.size() <= 2)
        return;
    Registry& r = registry();
    QMutexLocker lock(&r.mutex);
    if (!r.secrets.contains(secret)) {
        r.secrets.append(secret);
        r.encodedStale = true;
    }
    // A peer may repeat the token of a "Basic …" value without its scheme
    // word; the bare token is as secret as the whole value.
    static const QRegularExpression scheme(QStringLiteral(R"(^\s*(?i:basic)\s+(\S{3,})\s*$)"));
    const QRegularExpressionMatch m = scheme.match(secret);
    if (m.hasMatch() && !r.secrets.contains(m.captured(1))) {
        r.secrets.append(m.captured(1));
        r.encodedStale = true;
    }
}

QString redact(const QString& text)
{
    QStringList secrets;
    QRegularExpression encoded;
    const bool encodedNeeded = mayHoldEncodedForm(text);
    {
        Registry& r = registry();
        QMutexLocker lock(&r.mutex);
        secrets = r.secrets;
        if (encodedNeeded && r.encodedStale) {
            r.encoded = encodedForms(r.secrets);
            r.encoded.optimize();
            r.encodedStale = false;
        }
        encoded = r.encoded;
    }
    // Longest first: a secret that contains a shorter one is masked whole,
    // so no fragment of it stays visible.
    std::stable_sort(secrets.begin(), secrets.end(),
                     [](const QString& a, const QString& b) { return a.size() > b.size(); });

    const QString mask = QString::fromUtf16(kMask);
    QString out = text;
    for (const QString& secret : std::as_const(secrets))
        out.replace(secret, mask, Qt::CaseSensitive);
    if (encodedNeeded && !secrets.isEmpty() && encoded.isValid())
        out.replace(encoded, mask);

    // Built per call: redaction runs per log entry or written file, not per frame.
    const QRegularExpression basic(kBasicPattern);
    if (!basic.isValid())
        return out;
    QString result;
    result.reserve(out.size());
    qsizetype from = 0;
    auto it = basic.globalMatch(out);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        result += QStringView(out).mid(from, m.capturedStart() - from);
        result += m.captured(1);
        result += QStringLiteral("Basic ");
        result += mask;
        from = m.capturedEnd();
    }
    result += QStringView(out).mid(from);
    return result;
}

void resetForTesting()
{
    Registry& r = registry();
    QMutexLocker lock(&r.mutex);
    r.secrets.clear();
    r.encoded = QRegularExpression();
    r.encodedStale = false;
}

} // namespace SecretRedactor
