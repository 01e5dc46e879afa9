#pragma once

#include "foundation/families/AppSection.h"

#include <QObject>
#include <QString>
#include <optional>

class AppModel;

/// Opens the built-in manual at a section from anywhere in the window and
/// remembers the page to return to. The manual page itself reads
/// requestedSection(). GUI thread.
class ManualNavigator : public QObject
{
    Q_OBJECT
public:
    /// The application's navigator (tests reset it through SharedInstance).
    static ManualNavigator& shared();

    /// Remembers the current page (unless the manual is shown already),
    /// requests the section and switches the window to the manual.
    void openManual(AppModel& app, const QString& sectionId);
    /// The page shown before the manual was opened; nothing when none.
    [[nodiscard]] std::optional<AppSection> returnSection() const { return m_return; }
    /// The section the manual should show; empty when none was asked for.
    [[nodiscard]] QString requestedSection() const { return m_requested; }

Q_SIGNALS:
    void sectionRequested(const QString& sectionId);

private:
    std::optional<AppSection> m_return;
    QString m_requested;
};
