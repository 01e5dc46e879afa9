#pragma once

#include "foundation/families/OtherSystemKind.h"

#include <QObject>
#include <QSet>
#include <QString>
#include <functional>

class AppSettings;
class Clock;
class OtherSystems;
class UserDefaults;

/// The first-run welcome: three steps (0 the name, 1 the systems, 2 the
/// start). Its answers go straight into the settings and the family
/// switches; it keeps nothing itself. GUI thread.
class WelcomeModel : public QObject
{
    Q_OBJECT
public:
    using Action = std::function<void()>;
    static constexpr int kLastStep = 2;
    /// A start card's follow-up waits this long after the sheet closed.
    static constexpr qint64 kFollowUpDelayMs = 300;
    static inline const QString kHideZadezavuKey = QStringLiteral("set.hideZadezavu");

    /// Takes the name from the settings and the ticked families from the
    /// switches; systemUserName stands in for an empty name.
    WelcomeModel(AppSettings& settings, OtherSystems& others, UserDefaults& defaults, Clock& clock,
                 QString systemUserName, Action onDone, QObject* parent = nullptr);

    [[nodiscard]] int step() const { return m_step; }
    [[nodiscard]] QString name() const { return m_name; }
    void setName(const QString& name) { m_name = name; }
    [[nodiscard]] QString systemUserName() const { return m_systemUserName; }
    [[nodiscard]] bool useZadezavu() const { return m_useZadezavu; }
    void setUseZadezavu(bool on) { m_useZadezavu = on; }
    [[nodiscard]] bool isChosen(OtherSystemKind kind) const { return m_chosen.contains(kind); }
    void setChosen(OtherSystemKind kind, bool on);

    /// Leaving the name step saves the trimmed name (or the system user
    /// name); never past the last step.
    void next();
    void back();
    /// Writes the family switches and "set.hideZadezavu", calls onDone, and
    /// runs the follow-up kFollowUpDelayMs later.
    void finish(Action followUp = {});

Q_SIGNALS:
    void stepChanged(int step);

private:
    AppSettings& m_settings;
    OtherSystems& m_others;
    UserDefaults& m_defaults;
    Clock& m_clock;
    QString m_systemUserName;
    Action m_onDone;
    int m_step = 0;
    QString m_name;
    bool m_useZadezavu = true;
    QSet<OtherSystemKind> m_chosen;
};
