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

} // namespace

namespace SecretRedactor {

void registerSecret(const QString& secret)
{
    if (secret.size() <= 2)
        return;
    Registry& r = registry();
    QMutexLocker lock(&r.mutex);
    if (!r.secrets.contains(secret))
        r.secrets.append(secret);
    // A peer may repeat the token of a "Basic …" value without its scheme
    // word; the bare token is as secret as the whole value.
    static const QRegularExpression scheme(QStringLiteral(R"(^\s*(?i:basic)\s+(\S{3,})\s*$)"));
    const QRegularExpressionMatch m = scheme.match(secret);
    if (m.hasMatch() && !r.secrets.contains(m.captured(1)))
        r.secrets.append(m.captured(1));
}

QString redact(const QString& text)
{
    QStringList secrets;
    {
        Registry& r = registry();
        QMutexLocker lock(&r.mutex);
        secrets = r.secrets;
    }
    // Longest first: a secret that contains a shorter one is masked whole,
    // so no fragment of it stays visible.
    std::stable_sort(secrets.begin(), secrets.end(),
                     [](const QString& a, const QString& b) { return a.size() > b.size(); });

    const QString mask = QString::fromUtf16(kMask);
    QString out = text;
    for (const QString& secret : std::as_const(secrets))
        out.replace(secret, mask, Qt::CaseSensitive);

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
}

} // namespace SecretRedactor
