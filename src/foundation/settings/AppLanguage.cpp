#include "foundation/settings/AppLanguage.h"

#include "platform/UserDefaults.h"

#include <QLocale>
#include <QMutex>

namespace {

struct SystemLanguageState
{
    QMutex mutex;
    std::optional<QStringList> override;
    std::optional<AppLanguage> cached;
};

SystemLanguageState& systemState()
{
    static SystemLanguageState state;
    return state;
}

} // namespace

QString AppLanguage::rawValue() const
{
    return m_value == en ? QStringLiteral("en") : QStringLiteral("et");
}

std::optional<AppLanguage> AppLanguage::fromRaw(QStringView raw)
{
    if (raw == u"et")
        return AppLanguage(et);
    if (raw == u"en")
        return AppLanguage(en);
    return std::nullopt;
}

AppLanguage AppLanguage::systemDefault()
{
    auto& s = systemState();
    QMutexLocker lock(&s.mutex);
    if (!s.cached) {
        const QStringList languages = s.override ? *s.override : QLocale::system().uiLanguages();
        const QString first = languages.isEmpty() ? QString() : languages.first().toLower();
        s.cached = first.startsWith(u"et") ? AppLanguage(et) : AppLanguage(en);
    }
    return *s.cached;
}

void AppLanguage::setSystemLanguagesForTesting(std::optional<QStringList> languages)
{
    auto& s = systemState();
    QMutexLocker lock(&s.mutex);
    s.override = std::move(languages);
    s.cached.reset();
}

AppLanguage AppLanguage::current()
{
    const auto stored = UserDefaults::standard().string(QStringLiteral("language"));
    if (stored) {
        if (const auto lang = fromRaw(*stored))
            return *lang;
    }
    return systemDefault();
}

QString L(const QString& et, const QString& en)
{
    return AppLanguage::current() == AppLanguage::en ? en : et;
}

QString L(const char* et, const char* en)
{
    return QString::fromUtf8(AppLanguage::current() == AppLanguage::en ? en : et);
}
