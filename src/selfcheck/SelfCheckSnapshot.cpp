#include "selfcheck/SelfCheckSnapshot.h"

#include "platform/Clock.h"

#include <QBuffer>
#include <QPixmap>
#include <QSaveFile>
#include <QVBoxLayout>
#include <QWidget>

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

} // namespace SelfCheckSnapshot
