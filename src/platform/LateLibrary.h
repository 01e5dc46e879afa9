#pragma once

#include <QByteArrayList>
#include <QString>

#include <bit>

#include <dlfcn.h>

/// A system library opened at its first use rather than linked: every
/// library the program links costs each start its relocations before the
/// first window, and these serve work a start rarely reaches. It is never
/// closed (a library that registered types or started threads cannot be
/// unloaded safely). Build one inside a function-local static, so a first
/// use from two threads opens it once.
class LateLibrary
{
public:
    explicit LateLibrary(const char* soname)
        : m_soname(soname)
        , m_handle(missingForTests().contains(soname) ? nullptr : dlopen(soname, RTLD_NOW | RTLD_LOCAL))
    {
        if (m_handle)
            return;
        if (missingForTests().contains(soname))
            m_failure = QStringLiteral("%1: cannot open shared object file: No such file or directory")
                            .arg(QLatin1StringView(soname));
        else
            m_failure = QString::fromLocal8Bit(dlerror());
    }

    /// Points `function` at the library's `name`; null when the library or
    /// the name is missing, which failure() then says.
    template<class Function> void bind(Function*& function, const char* name)
    {
        function = m_handle ? std::bit_cast<Function*>(dlsym(m_handle, name)) : nullptr;
        if (!function && m_failure.isEmpty())
            m_failure =
                QStringLiteral("%1 has no %2").arg(QLatin1StringView(m_soname), QLatin1StringView(name));
    }

    /// Empty when the library and every function bound so far were found.
    [[nodiscard]] const QString& failure() const { return m_failure; }

    /// Tests: the libraries named here are taken as not installed when
    /// opened from now on (each user opens its library once, so this comes
    /// before their first use).
    static void pretendMissing(const QByteArrayList& sonames) { missingForTests() = sonames; }

private:
    static QByteArrayList& missingForTests()
    {
        static QByteArrayList sonames;
        return sonames;
    }

    const char* m_soname;
    void* m_handle;
    QString m_failure;
};
