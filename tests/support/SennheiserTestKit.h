#pragma once

#include "fakes/FakeServiceBrowser.h"
#include "links/sennheiser/screen/SennheiserPageModel.h"
#include "support/D6000TestKit.h"

#include <QString>
#include <QStringList>

class EWDXManager;

/// What a test of the combined Sennheiser page needs: the Digital 6000 kit
/// (fresh profile, stub links, family online) with EW-DX switched on and
/// online beside it, its search on a fake browser, and the families' strip
/// views the test main of the widget tests registers. Made in init(),
/// dropped in cleanup().
class SennheiserTestKit
{
public:
    SennheiserTestKit();
    ~SennheiserTestKit();
    SennheiserTestKit(const SennheiserTestKit&) = delete;
    SennheiserTestKit& operator=(const SennheiserTestKit&) = delete;

    [[nodiscard]] D6000TestKit& d6k() { return m_d6k; }
    [[nodiscard]] static EWDXManager& ew();

    /// Digital 6000 receivers A "Stage" and B "Side" (channels "A/rx1" … "B/rx2").
    void stageAndSide() { m_d6k.stageAndSide(); }
    /// An EW-DX receiver as the manager holds it (no network asked), with
    /// channels "<host>/0" … and a name when given.
    static void ewdxReceiver(const QString& host, int channels, const QString& name = {});
    /// Planned devices of a family in the work session (ids as given).
    static void plan(OtherSystemKind kind, const QStringList& ids);
    /// Which families are switched on (the others off), each online.
    static void switchOn(const QList<OtherSystemKind>& kinds);
    /// What the combined page's model reads, as the page hands it in: the
    /// two strip families' channels over the shared managers and the work
    /// session's removal.
    [[nodiscard]] static SennheiserPageSources pageSources();

private:
    /// Declared before the Digital 6000 kit: it outlives the search the base drops.
    FakeServiceBrowser m_ewdxBrowser;
    D6000TestKit m_d6k;
};
