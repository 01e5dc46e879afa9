/*
 * Reconciles the heard tabs with a new list: entries still listed move to a fresh table, new tabs
 * get a context and go to the callback, and contexts left in the old table are deleted.
 */
#include "zadezavu/store/TabHearings.h"

TabHearings::TabHearings(Hear hear, QObject* parent)
    : QObject(parent)
    , m_hear(std::move(hear))
{
}

TabHearings::~TabHearings() = default;

void TabHearings::follow(const QList<ReadTab>& tabs)
{
    QHash<const StationRead*, Heard> listed;
    listed.reserve(tabs.size());
    for (const ReadTab& tab : tabs) {
        StationRead* read = tab.read.get();
        if (!read || listed.contains(read))
            continue;
        // A tab that died leaves its weak pointer null, so a new one at the same address fails
        // this test and is heard afresh.
        if (const auto it = m_heard.constFind(read); it != m_heard.cend() && it->tab.data() == read) {
            listed.insert(read, *it);
            m_heard.erase(it);
            continue;
        }
        auto* context = new QObject(this);
        m_hear(*read, context);
        listed.insert(read, {read, context});
    }
    for (const Heard& gone : std::as_const(m_heard))
        delete gone.context;
    m_heard = std::move(listed);
}
