#pragma once

#include <QLocale>
#include <clocale>
#include <string>

/// Puts the process (C library and Qt default) under the Estonian locale,
/// whose decimal separator is a comma, for the scope; nothing when off.
class ScopedEstonianLocale
{
public:
    explicit ScopedEstonianLocale(bool on)
        : m_on(on)
        , m_previousQt(QLocale())
    {
        if (!m_on)
            return;
        if (const char* current = std::setlocale(LC_ALL, nullptr))
            m_previousC = current;
        std::setlocale(LC_ALL, "et_EE.UTF-8");
        QLocale::setDefault(QLocale(QLocale::Estonian, QLocale::Estonia));
    }
    ~ScopedEstonianLocale()
    {
        if (!m_on)
            return;
        std::setlocale(LC_ALL, m_previousC.c_str());
        QLocale::setDefault(m_previousQt);
    }
    ScopedEstonianLocale(const ScopedEstonianLocale&) = delete;
    ScopedEstonianLocale& operator=(const ScopedEstonianLocale&) = delete;

private:
    bool m_on;
    QLocale m_previousQt;
    std::string m_previousC = "C";
};
