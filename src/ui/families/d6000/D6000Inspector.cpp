#include "ui/families/d6000/D6000Inspector.h"

D6000Inspector::D6000Inspector(const QSet<QString>& channelIds, QWidget* parent)
    : QWidget(parent)
    , m_channelIds(channelIds)
{
    setObjectName(QStringLiteral("d6000Inspector"));
}
