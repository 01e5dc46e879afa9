#pragma once

#include "platform/UserDefaults.h"

#include <QString>

/// Switches the interface language the texts under test read ("et", "en").
inline void setTestLanguage(const char* language)
{
    UserDefaults::standard().set(QStringLiteral("language"), QString::fromLatin1(language));
}
