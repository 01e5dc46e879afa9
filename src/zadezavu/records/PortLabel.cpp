#include "zadezavu/records/PortLabel.h"

#include "foundation/settings/AppLanguage.h"

QString outputLabel(qint64 outputId)
{
    return L("Väljund ", "Output ") + QString::number(outputId + 1);
}
