#include "ui/kit/chrome/PopupPanel.h"

#include "ui/kit/chrome/PopoverPlacement.h"
#include "ui/kit/scale/UIScale.h"

#include <QFrame>
#include <QPointer>
#include <QVBoxLayout>

namespace PopupPanel {

QFrame* show(QWidget* anchor, const QString& name,
             const std::function<QWidget*(std::function<void()> close, QWidget* frame)>& make, bool centred)
{
    auto* frame = new QFrame(anchor, Qt::Popup);
    frame->setObjectName(name);
    frame->setAttribute(Qt::WA_DeleteOnClose);
    frame->setFrameShape(QFrame::StyledPanel);
    // Scaled before its sizes are taken, which read the interface scale.
    UIScaleController::shared().addRoot(frame, true);
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(0, 0, 0, 0);
    QPointer<QFrame> weak(frame);
    layout->addWidget(make(
        [weak] {
            if (weak)
                weak->close();
        },
        frame));
    PopoverPlacement::show(frame, anchor, centred);
    return frame;
}

} // namespace PopupPanel
