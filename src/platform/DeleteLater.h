#pragma once

#include <QObject>

/// A unique_ptr deleter that deletes its QObject from the event loop: for an
/// object whose end may come inside one of its own signals (a reply's
/// finished, a socket's readyRead), where deleting it at once would free
/// what the emitting code still uses.
struct DeleteLater
{
    void operator()(QObject* object) const { object->deleteLater(); }
};
