#pragma once

#include "shell/AppModel.h"
#include "shell/Navigation.h"

#include <QMetaType>
#include <QtGlobal>
#include <variant>

// Declared once for every test that puts navigation values in its data rows
// or compares them: the tests of a folder compile together.
Q_DECLARE_METATYPE(Navigation)

/// QCOMPARE's text for a navigation value ("rf + hub.home").
inline char* toString(const Navigation& navigation)
{
    return qstrdup(qPrintable(navigation.text()));
}

/// Puts the model at `to` through its setters (the section first, then the page over it).
inline void navigateTo(AppModel& app, const Navigation& to)
{
    app.setSection(to.section);
    if (!to.page)
        return;
    std::visit(
        [&app](auto page) {
            using Page = decltype(page);
            if constexpr (std::is_same_v<Page, OtherSystemKind>)
                app.setOtherSystem(page);
            else if constexpr (std::is_same_v<Page, HubPage>)
                app.setHubPage(page);
            else
                app.setFreqPage(page);
        },
        *to.page);
}

/// A place: the section and, over it, a family's, hub or frequency page.
inline Navigation navigationAt(AppSection section, std::optional<Navigation::Page> page = std::nullopt)
{
    return Navigation{section, page};
}
