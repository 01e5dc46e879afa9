#include "ui/families/axient/AxientView.h"

template<> ShureFamilyWords AxientPageParts::words()
{
    return {QStringLiteral("Axient Digitali"), QStringLiteral("AD4D / AD4Q"), QStringLiteral("AD4Q"),
            QStringLiteral("axGrid")};
}
