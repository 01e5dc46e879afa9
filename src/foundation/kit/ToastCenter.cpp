#include "foundation/kit/ToastCenter.h"

#include "platform/Clock.h"
#include "platform/SharedInstance.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QPointer>
#include <QThread>

ToastCenter::ToastCenter(QObject* parent)
    : QObject(parent)
{
}

ToastCenter& ToastCenter::shared()
{
    return SharedInstance<ToastCenter>::get();
}

void ToastCenter::show(const QString& text)
{
    if (QThread::currentThread() == thread()) {
        showOnOwnThread(text);
        return;
    }
    QMetaObject::invokeMethod(
        this, [this, text] { showOnOwnThread(text); }, Qt::QueuedConnection);
}

void ToastCenter::post(const QString& text)
{
    auto* app = QCoreApplication::instance();
    if (!app)
        return;
    // The shared instance is created (or found) on the GUI thread, never on
    // the caller's.
    QMetaObject::invokeMethod(
        app, [text] { shared().show(text); }, Qt::QueuedConnection);
}

void ToastCenter::showOnOwnThread(const QString& text)
{
    const qint64 token = ++m_token;
    m_message = text;
    Q_EMIT changed();
    // Every toast schedules its own removal; only the newest one's still
    // matches the token when it fires, so a replaced toast leaves the
    // newer text alone.
    Clock::shared().singleShot(kVisibleMs, this, [this, token] {
        if (m_token != token || !m_message)
            return;
        m_message.reset();
        Q_EMIT changed();
    });
}
