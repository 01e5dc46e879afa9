#pragma once

#include <QAbstractButton>
#include <QLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

/// A window for a page or sheet that asks: with no answerer installed its
/// questions open over the window as real boxes, as the user sees them, and
/// the page can be taken away (left, or made anew) while one is up.
class PromptWindow final : public QWidget
{
public:
    PromptWindow()
    {
        resize(1000, 760);
        new QVBoxLayout(this);
    }

    /// Places the page in the window, which owns it from now on.
    template<class Page> Page* hold(Page* page)
    {
        page->setParent(this);
        layout()->addWidget(page);
        return page;
    }

    /// Shows the window; false when it never got on screen.
    [[nodiscard]] bool expose()
    {
        show();
        return QTest::qWaitForWindowExposed(this);
    }

    /// The question shown over the window; none while none is up.
    [[nodiscard]] QMessageBox* prompt() const
    {
        for (QMessageBox* box : findChildren<QMessageBox*>())
            if (box->isVisible())
                return box;
        return nullptr;
    }

    /// The box's answer that is not Cancel (whether or not Return presses it).
    [[nodiscard]] static QAbstractButton* confirmButton(const QMessageBox& box)
    {
        for (QAbstractButton* b : box.buttons())
            if (b != box.escapeButton())
                return b;
        return nullptr;
    }
};
