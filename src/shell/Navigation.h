#pragma once

#include "foundation/families/AppSection.h"
#include "foundation/families/OtherSystemKind.h"

#include <QString>
#include <optional>
#include <variant>

/// Where the main window is, as one value: the page of the active base
/// station (`section`) and, shown in its place, at most one page of another
/// device family, of the hub or of the frequency tools (`page`). The section
/// stays while such a page is shown and is on screen again once it closes.
///
///     Navigation at{AppSection::rf};                 // the station's RF page
///     at.page = Navigation::Page(HubPage::home);     // the hub's home over it
///     at.hubPage();                                  // HubPage::home
///
/// A plain value: copy and compare it freely.
struct Navigation
{
    /// A page that takes the base station's place: a family's, the hub's or the frequency tools'.
    using Page = std::variant<OtherSystemKind, HubPage, FreqPage>;

    AppSection section = AppSection::overview;
    std::optional<Page> page;

    [[nodiscard]] std::optional<OtherSystemKind> otherSystem() const { return pageAs<OtherSystemKind>(); }
    [[nodiscard]] std::optional<HubPage> hubPage() const { return pageAs<HubPage>(); }
    [[nodiscard]] std::optional<FreqPage> freqPage() const { return pageAs<FreqPage>(); }

    /// "rf", "rf + hub.home", "overview + other.ewdx": for logs and test messages.
    [[nodiscard]] QString text() const;

    friend bool operator==(const Navigation& a, const Navigation& b)
    {
        return a.section == b.section && a.page == b.page;
    }

private:
    template<typename T> [[nodiscard]] std::optional<T> pageAs() const
    {
        if (page) {
            if (const T* value = std::get_if<T>(&*page))
                return *value;
        }
        return std::nullopt;
    }
};
