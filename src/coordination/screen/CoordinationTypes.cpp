/*
 * Converts raw numbers to wizard steps, refusing those out of range, and supplies each step's
 * Estonian and English title.
 */
#include "coordination/screen/CoordinationTypes.h"

#include "foundation/settings/AppLanguage.h"

std::optional<CoordStep> CoordStep::fromRaw(int raw)
{
    // previous() relies on this lower bound: from scan it passes 0 and gets nothing.
    if (raw < 1 || raw > 4)
        return std::nullopt;
    return CoordStep(Value(raw));
}

QString CoordStep::title() const
{
    switch (m_value) {
    case scan: return L("Skaneeri", "Scan");
    case review: return L("Vaata üle", "Review");
    case assign: return L("Arvuta ja määra", "Calculate and assign");
    case deploy: return L("Saada", "Deploy");
    }
    return {};
}
