#include "selfcheck/SelfCheckSnapshot.h"

#include "platform/Clock.h"

#include <QBuffer>
#include <QList>
#include <QPixmap>
#include <QSaveFile>
#include <QVBoxLayout>
#include <QWidget>
#include <utility>

namespace {

struct PendingPictures
{
    int count = 0;
    QList<std::function<void()>> waiting;
};

PendingPictures& pendingPictures()
{
    static PendingPictures pending;
    return pending;
}

void pictureDone()
{
    PendingPictures& pending = pendingPictures();
    if (--pending.count > 0)
        return;
    // Taken first: a waiter may take another picture.
    const QList<std::function<void()>> ready = std::exchange(pending.waiting, {});
    for (const std::function<void()>& then : ready)
        then();
}

} // namespace

namespace SelfCheckSnapshot {

void snap(QWidget* view, int width, int height, const QString& path)
{
    auto* frame = new QWidget(nullptr, Qt::Window);
    frame->setAttribute(Qt::WA_ShowWithoutActivating);
    frame->setAttribute(Qt::WA_DeleteOnClose);
    frame->setAutoFillBackground(true);
    frame->setBackgroundRole(QPalette::Window);
    frame->setFixedSize(width, height);
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(0, 0, 0, 0);
    // A dialog or window becomes a plain child of the frame.
    view->setParent(frame, Qt::Widget);
    layout->addWidget(view, 0, Qt::AlignCenter);
    view->setFixedSize(width, height);
    view->show();
    frame->show();
    // Counted until the frame is gone, whether written, failed or deleted early.
    ++pendingPictures().count;
    QObject::connect(frame, &QObject::destroyed, [] { pictureDone(); });

    // Bound to the frame: a frame gone before its time takes its picture along.
    Clock::shared().singleShot(kDelayMs, frame, [frame, path] {
        // Encoded in memory first: a full disk then fails the write alone,
        // never the encoder half-way (which leaks inside the image library).
        QByteArray png;
        QBuffer buffer(&png);
        if (buffer.open(QIODevice::WriteOnly) && frame->grab().save(&buffer, "PNG")) {
            QSaveFile file(path);
            if (file.open(QIODevice::WriteOnly) && file.write(png) == png.size())
                file.commit();
        }
        frame->close();
    });
}

void afterPictures(std::function<void()> then)
{
    if (pendingPictures().count == 0)
        then();
    else
        pendingPictures().waiting.append(std::move(then));
}

} // namespace SelfCheckSnapshot
