/*
 * Keeps a process-wide list of links and re-aims them when a widget tree is rebuilt. succeed()
 * looks up each matching asker's place under the new tree and moves the link there, or stores tree
 * and place for askerGoes(), which tries once more when the asker is destroyed and otherwise ends
 * with gone(). Call succeed() while the old tree is whole.
 */
#include "ui/kit/chrome/AskerLink.h"

#include "ui/kit/chrome/WidgetPath.h"

#include <QList>
#include <QWidget>

namespace {

QList<AskerLink*>& openLinks()
{
    static QList<AskerLink*> links;
    return links;
}

} // namespace

AskerLink::AskerLink(QWidget* asker, Fits fits, QObject* parent)
    : QObject(parent)
    , m_fits(std::move(fits))
{
    openLinks().append(this);
    follow(asker);
}

AskerLink::~AskerLink()
{
    openLinks().removeOne(this);
    disconnect(m_watch);
}

void AskerLink::follow(QWidget* asker)
{
    // Dropped first, so that the death of a former asker can't reach askerGoes() once the link has
    // moved on.
    disconnect(m_watch);
    m_asker = asker;
    m_successor = nullptr;
    m_place.clear();
    if (asker)
        m_watch = connect(asker, &QObject::destroyed, this, &AskerLink::askerGoes);
}

void AskerLink::askerGoes()
{
    // The asker's tree is being taken apart: its place was read while it was whole.
    if (m_successor) {
        QWidget* found = WidgetPath::find(m_successor, m_place);
        if (found && m_fits(found)) {
            follow(found);
            Q_EMIT moved();
            return;
        }
    }
    follow(nullptr);
    Q_EMIT gone();
}

void AskerLink::succeed(QWidget* old, QWidget* next)
{
    if (!old || !next || old == next)
        return;
    // A copy: following may end a question, and with it its link.
    const QList<AskerLink*> links = openLinks();
    for (AskerLink* link : links) {
        QWidget* asker = link->m_asker;
        if (!openLinks().contains(link) || !asker || (asker != old && !old->isAncestorOf(asker)))
            continue;
        const QString place = WidgetPath::of(asker, old);
        if (QWidget* found = WidgetPath::find(next, place); found && link->m_fits(found)) {
            link->follow(found);
            Q_EMIT link->moved();
            continue;
        }
        // A later succeed() for the same asker overwrites this pair.
        link->m_successor = next;
        link->m_place = place;
    }
}
