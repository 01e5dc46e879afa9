#pragma once

#include "ui/kit/scale/UIScale.h"

#include <QEvent>
#include <QSize>
#include <QWidget>
#include <optional>

/// A painted widget's size hint, measured once for its content and scale.
/// Layouts ask for a hint many times per pass, and measuring text costs far
/// more than the asking (a table of many rows pays it for every cell). The
/// owner forgets it wherever the content the hint measures changes; a new
/// font or style, and a scale that is not the one it was measured at, make
/// it measure again by themselves.
class SizeHintMemo
{
public:
    template<class Measure> [[nodiscard]] QSize get(const QWidget* owner, Measure measure) const
    {
        const double factor = UIScale::factorFor(owner);
        if (!m_hint || m_factor != factor) {
            m_hint = measure();
            m_factor = factor;
        }
        return *m_hint;
    }
    void forget() { m_hint.reset(); }
    /// Forgets on the events that change what the hint is measured with; for
    /// the owner's event() or changeEvent().
    void hear(const QEvent* event)
    {
        switch (event->type()) {
        case QEvent::FontChange:
        case QEvent::StyleChange:
        case QEvent::LanguageChange:
        case QEvent::ParentChange:
        case QEvent::Polish: forget(); break;
        default: break;
        }
    }

private:
    mutable std::optional<QSize> m_hint;
    mutable double m_factor = 0;
};
