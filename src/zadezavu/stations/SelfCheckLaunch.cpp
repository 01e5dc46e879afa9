#include "zadezavu/stations/SelfCheckLaunch.h"

QStringList SelfCheckLaunch::switches()
{
    // The families' own checks, as they registered them: those against a
    // simulator early, from the last kind back, the others after the zoom
    // checks (the order that decides which runs when several are set).
    QStringList simulators;
    QStringList others;
    for (const OtherSystemKind kind : OtherSystemKind::allCases()) {
        QStringList own;
        for (const FamilySelfCheckSwitch& check : kind.facts().selfChecks) {
            if (check.simulator)
                own.append(check.name);
            else
                others.append(check.name);
        }
        simulators = own + simulators;
    }
    QStringList switches{QStringLiteral("TELLARION_FEEDBACK_TEST")};
    switches += simulators;
    switches += {
        QStringLiteral("TELLARION_PLAN_TEST"),        QStringLiteral("TELLARION_SESSION_TEST"),
        QStringLiteral("TELLARION_SETTINGS_TEST"),    QStringLiteral("TELLARION_TINYSA_TEST"),
        QStringLiteral("TELLARION_COORD_TEST"),       QStringLiteral("TELLARION_TAB_TEST"),
        QStringLiteral("TELLARION_ZOOM_SCROLL_TEST"), QStringLiteral("TELLARION_ZOOM_ANCHOR_TEST"),
        QStringLiteral("TELLARION_ZOOM_TEST"),
    };
    switches += others;
    switches += {
        QStringLiteral("SPECTRUM_ANALYSIS_TEST"), QStringLiteral("TELLARION_STRIP_SNAPSHOT"),
        QStringLiteral("TELLARION_RUBBER_TEST"),  QStringLiteral("TELLARION_RUBBER_REAL_TEST"),
        QStringLiteral("TELLARION_CLICK_TEST"),   QStringLiteral("TELLARION_PAGE_SCROLL_TEST"),
        QStringLiteral("TELLARION_LAYOUT_CHECK"), QStringLiteral("TELLARION_STALL_CHECK"),
    };
    return switches;
}
