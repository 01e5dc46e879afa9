#include "selfcheck/SelfCheckSnapshot.h"

#include "platform/Clock.h"

#include <QPixmap>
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
        frame->grab().save(path, "PNG");
        frame->close();
    });
}

} // namespace SelfCheckSnapshot
