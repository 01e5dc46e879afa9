#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

class QWidget;

/// Watches every mouse press of the application while an in-place editor is
/// open and tells where it landed relative to the editor. GUI thread.
class OutsideClickFilter : public QObject
{
    Q_OBJECT
public:
    enum class Where : quint8 { inside, sameWindow, otherWindow };
    /// handler returns true to swallow the press.
    OutsideClickFilter(QWidget* editor, std::function<bool(Where)> handler);
    ~OutsideClickFilter() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> m_editor;
    std::function<bool(Where)> m_handler;
};
