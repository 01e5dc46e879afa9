#include "platform/AppEnd.h"

#include <QCoreApplication>
#include <QList>
#include <utility>

namespace {

struct Held
{
    const void* owner = nullptr;
    std::function<void()> end;
};

QList<Held>& held()
{
    static QList<Held> list;
    return list;
}

bool g_arranged = false;

void endHeld()
{
    // Arranged again by the next hold: a later application ends its own.
    g_arranged = false;
    // An end may release or hold others; each runs once.
    while (!held().isEmpty())
        held().takeFirst().end();
}

} // namespace

namespace AppEnd {

void hold(const void* owner, std::function<void()> end)
{
    if (!QCoreApplication::instance())
        return;
    release(owner);
    held().append({owner, std::move(end)});
    if (!g_arranged) {
        g_arranged = true;
        qAddPostRoutine(endHeld);
    }
}

void release(const void* owner)
{
    held().removeIf([owner](const Held& h) { return h.owner == owner; });
}

} // namespace AppEnd
