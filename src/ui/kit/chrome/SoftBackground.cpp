#include "ui/kit/chrome/SoftBackground.h"

#include "foundation/settings/Theme.h"
#include "platform/UserDefaults.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QPointer>
#include <QWidget>

namespace {

constexpr char kLightTone[] = "set.lightTone";
constexpr double kDefaultTone = 0.6;

double lightTone()
{
    const UserDefaults& d = UserDefaults::standard();
    const QString key = QString::fromLatin1(kLightTone);
    return d.contains(key) ? d.doubleValue(key) : kDefaultTone;
}

class Painter final : public QObject
{
public:
    explicit Painter(QWidget* page)
        : QObject(page)
        , m_page(page)
    {
        page->installEventFilter(this);
        connect(&UserDefaults::standard(), &UserDefaults::changed, this, [this](const QString& key) {
            if (key == QLatin1String(kLightTone))
                refresh();
        });
        refresh();
    }

    void refresh()
    {
        if (!m_page || m_busy)
            return;
        m_busy = true;
        const ColorScheme scheme = Theme::currentScheme();
        QPalette pal = m_page->palette();
        pal.setColor(QPalette::Window, Theme::background(scheme, lightTone()));
        m_page->setPalette(pal);
        m_page->setAutoFillBackground(true);
        const bool light = scheme == ColorScheme::light;
        for (QAbstractScrollArea* area : m_page->findChildren<QAbstractScrollArea*>()) {
            // Light look: the page colour shows through; dark: the system's own.
            area->viewport()->setAutoFillBackground(!light);
            area->setFrameShape(light ? QFrame::NoFrame : area->frameShape());
        }
        m_busy = false;
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // A switch of appearance reaches a page as PaletteChange from its window (only top-level
        // widgets hear ApplicationPaletteChange); the page's own colour settles it in one round.
        if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ApplicationPaletteChange ||
            event->type() == QEvent::StyleChange || event->type() == QEvent::ChildAdded)
            refresh();
        return false;
    }

private:
    QPointer<QWidget> m_page;
    bool m_busy = false;
};

} // namespace

namespace SoftBackground {

void apply(QWidget* page)
{
    if (page)
        new Painter(page);
}

} // namespace SoftBackground
