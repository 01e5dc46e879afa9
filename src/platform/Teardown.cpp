#include "platform/Teardown.h"

#include <QList>
#include <QMetaMethod>
#include <QObject>
#include <QPointer>

namespace {

struct Announcer
{
    QPointer<QObject> object;
    bool wasBlocked = false;
};

struct TeardownState
{
    QList<Announcer> announcers;
    int depth = 0;
};

TeardownState& teardownState()
{
    static TeardownState state;
    return state;
}

bool statesItself(const QMetaMethod& method)
{
    if (method.methodType() != QMetaMethod::Signal || method.parameterCount() != 0)
        return false;
    const QByteArray name = method.name();
    return name == "changed" || name.endsWith("Changed");
}

/// The announcer says its state again, on a later turn.
void restate(QObject* announcer)
{
    const QMetaObject* meta = announcer->metaObject();
    for (int i = QObject::staticMetaObject.methodCount(); i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        if (statesItself(method))
            method.invoke(announcer, Qt::QueuedConnection);
    }
}

void pruneAnnouncers(TeardownState& state)
{
    state.announcers.removeIf([](const Announcer& a) { return !a.object; });
}

/// A Quiet for as long as the object lives.
class QuietChild final : public QObject
{
public:
    using QObject::QObject;

private:
    Teardown::Quiet m_quiet;
};

} // namespace

namespace Teardown {

Quiet::Quiet()
{
    TeardownState& state = teardownState();
    if (state.depth++ > 0)
        return;
    pruneAnnouncers(state);
    for (Announcer& announcer : state.announcers)
        announcer.wasBlocked = announcer.object->blockSignals(true);
}

Quiet::~Quiet()
{
    TeardownState& state = teardownState();
    if (--state.depth > 0)
        return;
    pruneAnnouncers(state);
    for (const Announcer& announcer : std::as_const(state.announcers)) {
        announcer.object->blockSignals(announcer.wasBlocked);
        if (!announcer.wasBlocked)
            restate(announcer.object);
    }
}

bool quiet()
{
    return teardownState().depth > 0;
}

void enlist(QObject* announcer)
{
    if (!announcer)
        return;
    TeardownState& state = teardownState();
    pruneAnnouncers(state);
    const bool blocked = state.depth > 0 ? announcer->blockSignals(true) : announcer->signalsBlocked();
    state.announcers.append(Announcer{announcer, blocked});
}

void watch(QObject* tree)
{
    if (!tree)
        return;
    QObject::connect(tree, &QObject::destroyed, [](QObject* going) {
        // Told before its children go, which they do in the order they came:
        // a child made now goes last, and the quiet with it.
        new QuietChild(going);
    });
}

} // namespace Teardown
