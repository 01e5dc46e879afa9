#include "foundation/settings/WelcomeModel.h"

#include "foundation/families/OtherSystems.h"
#include "foundation/settings/AppSettings.h"
#include "platform/Clock.h"
#include "platform/UserDefaults.h"

#include <algorithm>

WelcomeModel::WelcomeModel(AppSettings& settings, OtherSystems& others, UserDefaults& defaults, Clock& clock,
                           QString systemUserName, Action onDone, QObject* parent)
    : QObject(parent)
    , m_settings(settings)
    , m_others(others)
    , m_defaults(defaults)
    , m_clock(clock)
    , m_systemUserName(std::move(systemUserName))
    , m_onDone(std::move(onDone))
    , m_name(settings.userName())
{
    for (const OtherSystemKind kind : OtherSystemKind::allCases())
        if (others.isEnabled(kind))
            m_chosen.insert(kind);
}

void WelcomeModel::setChosen(OtherSystemKind kind, bool on)
{
    if (on)
        m_chosen.insert(kind);
    else
        m_chosen.remove(kind);
}

void WelcomeModel::next()
{
    if (m_step == 0) {
        const QString trimmed = m_name.trimmed();
        m_settings.setUserName(trimmed.isEmpty() ? m_systemUserName : trimmed);
    }
    const int step = std::min(m_step + 1, kLastStep);
    if (step == m_step)
        return;
    m_step = step;
    Q_EMIT stepChanged(m_step);
}

void WelcomeModel::back()
{
    if (m_step == 0)
        return;
    --m_step;
    Q_EMIT stepChanged(m_step);
}

void WelcomeModel::finish(Action followUp)
{
    for (const OtherSystemKind kind : OtherSystemKind::allCases())
        m_others.setEnabled(m_chosen.contains(kind), kind);
    m_defaults.set(kHideZadezavuKey, !m_useZadezavu);
    // The follow-up outlives the sheet that onDone closes, so it is not tied
    // to this model.
    if (followUp)
        m_clock.singleShot(kFollowUpDelayMs, &m_others, std::move(followUp));
    if (m_onDone)
        m_onDone();
}
