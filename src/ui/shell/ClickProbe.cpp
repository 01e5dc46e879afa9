/*
 * While dir() names a folder, probe() puts an event filter on a row, and the filter writes the
 * row's frame into the one hash that frames() hands out.
 */
#include "ui/shell/ClickProbe.h"

#include "platform/Environment.h"

#include <QEvent>
#include <QWidget>

namespace {

/// Records its row's frame; painting covers a row whose list scrolled.
class ClickProbeFilter final : public QObject
{
public:
    ClickProbeFilter(QWidget* row, std::function<QString()> name)
        : QObject(row)
        , m_row(row)
        , m_name(std::move(name))
    {
        row->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Paint:
            // The name is asked for at each record, so a renamed row adds an entry and its old one
            // stays.
            if (watched == m_row && m_row->isVisible())
                ClickTest::frames().insert(
                    m_name(), QRectF(m_row->mapTo(m_row->window(), QPoint(0, 0)), m_row->size()));
            break;
        default: break;
        }
        // The filter only watches: false lets the row handle the event as usual.
        return false;
    }

private:
    QWidget* m_row;
    std::function<QString()> m_name;
};

} // namespace

namespace ClickTest {

std::optional<QString> dir()
{
    const std::optional<QString> folder = Environment::value(QStringLiteral("TELLARION_CLICK_TEST"));
    if (!folder || folder->isEmpty())
        return std::nullopt;
    return folder;
}

QHash<QString, QRectF>& frames()
{
    static QHash<QString, QRectF> recorded;
    return recorded;
}

void probe(QWidget* row, std::function<QString()> name)
{
    // The row is the filter's parent and deletes it.
    if (row && dir())
        new ClickProbeFilter(row, std::move(name));
}

} // namespace ClickTest
