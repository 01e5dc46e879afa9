#include "platform/Environment.h"

#include <QProcessEnvironment>

namespace {
std::optional<QHash<QString, QString>>& overrideSlot()
{
    static std::optional<QHash<QString, QString>> slot;
    return slot;
}
} // namespace

namespace Environment {

std::optional<QString> value(const QString& name)
{
    if (const auto& o = overrideSlot()) {
        const auto it = o->constFind(name);
        return it == o->cend() ? std::nullopt : std::optional<QString>(*it);
    }
    const QByteArray key = name.toLocal8Bit();
    if (!qEnvironmentVariableIsSet(key.constData()))
        return std::nullopt;
    return qEnvironmentVariable(key.constData());
}

void setOverride(std::optional<QHash<QString, QString>> variables)
{
    overrideSlot() = std::move(variables);
}

} // namespace Environment
