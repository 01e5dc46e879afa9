#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class QWidget;

/// Whom an open question answers to. A question (a confirmation, a file
/// panel) lies over the window while its asker goes on living under it, and
/// the asker may go before the user answers: its page left, its tab closed,
/// the window closing, or the page made anew by a switch of the language.
/// The link follows the asker through such a rebuild: whoever makes a tree
/// anew in the place of another says so (succeed()), and the question from
/// then on answers to the widget of the asker's kind standing where the asker
/// stood in the old tree. An asker that goes and leaves no such widget ends
/// the question: `gone` tells it to close unanswered, writing nothing.
///
///     auto* link = new AskerLink(picker, fits, box); // the box holds the link
///     connect(link, &AskerLink::gone, box, &QDialog::reject);
///     // on the answer: if (QWidget* now = link->asker()) answered(*now, yes);
///
/// A question's callbacks are handed the asker, and reach the page only
/// through it, never through a pointer of their own taken when they were
/// asked. GUI thread.
class AskerLink final : public QObject
{
    Q_OBJECT
public:
    /// Whether a widget in the asker's place is of the asker's kind.
    using Fits = std::function<bool(const QWidget*)>;

    AskerLink(QWidget* asker, Fits fits, QObject* parent);
    ~AskerLink() override;
    AskerLink(const AskerLink&) = delete;
    AskerLink& operator=(const AskerLink&) = delete;

    /// The asker, or the widget that took its place; null once it is gone.
    [[nodiscard]] QWidget* asker() const { return m_asker; }

    /// `next` is made in `old`'s place, whole now, while `old` still lives:
    /// each open question whose asker is `old` or lies below it answers from
    /// now on to the widget of its kind at the same place below `next`; where
    /// none stands there yet, it is looked for again as the old asker goes.
    static void succeed(QWidget* old, QWidget* next);

Q_SIGNALS:
    /// Another widget took the asker's place (it may stand in another window).
    void moved();
    /// The asker went and nothing took its place.
    void gone();

private:
    void follow(QWidget* asker);
    void askerGoes();

    QPointer<QWidget> m_asker;
    Fits m_fits;
    QMetaObject::Connection m_watch;
    QPointer<QWidget> m_successor; ///< a tree made in place of one holding the asker
    QString m_place;               ///< where the asker stood below it
};
