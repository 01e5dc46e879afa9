/*
 * Supplies the ULX-D names used by the shared Shure page templates.
 */
#include "ui/families/ulxd/ULXDView.h"

// The header declares this specialization, so no user instantiates a generic version first.
template<> ShureFamilyWords ULXDPageParts::words()
{
    return {QStringLiteral("ULX-D"), QStringLiteral("ULXD4 / 4D / 4Q"), QStringLiteral("ULXD4Q"),
            QStringLiteral("ulxGrid")};
}
