#include "foundation/settings/AppLanguage.h"

#include "platform/UserDefaults.h"

#include <QLocale>
#include <QMutex>
#include <atomic>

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

std::atomic<AppLanguage::PairObserver> pairObserver{nullptr};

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

void AppLanguage::setPairObserverForTesting(PairObserver observer)
{
    pairObserver.store(observer, std::memory_order_relaxed);
}

QString L(const QString& et, const QString& en)
{
    if (const AppLanguage::PairObserver observer = pairObserver.load(std::memory_order_relaxed))
        observer(et, en);
    return AppLanguage::current() == AppLanguage::en ? en : et;
}

QString L(const char* et, const char* en)
{
    if (const AppLanguage::PairObserver observer = pairObserver.load(std::memory_order_relaxed))
        observer(QString::fromUtf8(et), QString::fromUtf8(en));
    return QString::fromUtf8(AppLanguage::current() == AppLanguage::en ? en : et);
}
