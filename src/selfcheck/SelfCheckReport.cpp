#include "selfcheck/SelfCheckReport.h"

#include "foundation/settings/DevTest.h"
#include "platform/UserDefaults.h"

QString SelfCheckLines::text() const
{
    return m_lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

void SelfCheckLines::finish(const QString& path, const std::function<void()>& quit) const
{
    DevTest::finishReport(path, text(), quit);
}

SelfCheckKeptKeys::SelfCheckKeptKeys(QStringList keys)
    : m_keys(std::move(keys))
{
    const UserDefaults& defaults = UserDefaults::standard();
    for (const QString& key : std::as_const(m_keys)) {
        if (defaults.contains(key))
            m_kept.insert(key, defaults.object(key));
    }
}

void SelfCheckKeptKeys::restore() const
{
    QVariantMap values;
    for (const QString& key : m_keys)
        values.insert(key, m_kept.value(key)); // an absent entry is an invalid value: removed
    UserDefaults::standard().setValues(values);
}
