#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QVariantMap>
#include <functional>

class QDialog;
class QWidget;

/// The user's work on a page across the window's rebuild. A switch of the
/// language, the tooltips or the technical pages makes every page of the
/// window anew (RootView), so that all of it speaks the new words; what the
/// user was doing there (a wizard's step and result, texts being typed, a
/// selection) lives in one object the page offers here, and the page made in
/// its place takes that object over instead of starting from nothing. Which
/// tab the old page showed, where it was scrolled, what was typed into its
/// fields and not yet taken, and which field had the keys go over with it:
///
///     // where the page is made
///     const KeptWork::Key key{KeptWork::Page::coordination, hubId};
///     const KeptWork::Handed handed = KeptWork::take(key);
///     auto* model = qobject_cast<CoordinationModel*>(handed.work);
///     if (!model)
///         model = new CoordinationModel(…);
///     QWidget* page = new CoordinationView(model, parent);
///     KeptWork::offer(page, key, model); // the page holds the model
///     KeptWork::restoreView(page, handed);
///
/// Only a rebuild hands work on: a page the user opens anew starts from
/// nothing, and what no new page takes stays with its old page and goes with
/// it. GUI thread.
namespace KeptWork {

/// Which page's work: every page that keeps work across a rebuild has its
/// value here, so no two pages can choose one key and the page made anew
/// asks by the value its old self offered under.
enum class Page : quint8 {
    stationDevices,  ///< a station's device table
    stationOverview, ///< the open rows of a station's overview table
    stationScan,     ///< a station's Frequency Scan page
    connectForm,     ///< a tab's connect form
    coordination,    ///< the coordination screen
    spectrum,        ///< the frequency hub's spectrum page
    familyPage,      ///< a family's own page
    hubPage,         ///< a hub page of several families
};

/// A page's work: the page, and which of its kind (the tab's id for a page
/// made per station, the family's or hub page's raw word for a page made per
/// family; empty where there is one).
struct Key
{
    Page page;
    QString of;

    friend bool operator==(const Key&, const Key&) = default;
};

/// What a page hands to the one made in its place: its work or its state,
/// and where its widgets stood as the rebuild began (tabs, scroll positions,
/// typed texts, the field with the keys).
struct Handed
{
    QObject* work = nullptr;
    QVariantMap state; ///< what the old page's `state` said
    QVariantMap view;
    QPointer<QWidget> from; ///< the old page, until its deferred delete
};

/// The rebuild of the window's pages, for as long as it lives. As it begins,
/// where each offering page stands is read.
class Rebuild
{
public:
    Rebuild();
    ~Rebuild();
    Rebuild(const Rebuild&) = delete;
    Rebuild& operator=(const Rebuild&) = delete;
};

/// Offers `work` (the page's model or state) under `key` for as long as
/// `page` lives; a later offer under the same key replaces it. From then on
/// the work has no parent: every page it was offered by holds it, and it
/// goes with the last of them (the old page lives on until its deferred
/// delete and may still read it). A page whose work is a few values of its own
/// (a selection) offers no object but `state`, which is asked as a rebuild
/// begins and handed over as Handed::state.
void offer(QWidget* page, const Key& key, QObject* work, std::function<QVariantMap()> state = {});

/// While a Rebuild lives: the work offered under `key` by a page that still
/// lives, once; nothing otherwise. The taker offers it again.
[[nodiscard]] Handed take(const Key& key);

/// Puts the new page where the old one stood: each tab widget on the old
/// one's tab, each of its scroll areas at
/// the old one's place once its content is that long again (unless the user
/// scrolls first), a text the user typed and nothing took yet back in its
/// field (QLineEdit::isModified, a text edit's modified document), and the
/// keys back to the same field with its cursor (unless the user gave them
/// to another since; within a rebuild, the field is looked for as it ends).
void restoreView(QWidget* page, const Handed& handed);

/// Where the fields of a widget outside the page's own tree stand (a sheet
/// it shows over the window): what was typed and not taken, the field with
/// the keys. The page hands it over in its `state`; the sheet the new page
/// opens in its place gets it back through restoreView().
[[nodiscard]] QVariantMap viewOf(QWidget* widget);
void restoreView(QWidget* widget, const QVariantMap& view);

/// The common case of a page whose work is its selection of ids: offers the
/// selection `selected` reads under `key`, puts the new page where the old
/// one stood and gives back the old page's selection (none outside a
/// rebuild), which the page then selects.
[[nodiscard]] QSet<QString> keepSelection(QWidget* page, const Key& key,
                                          std::function<QSet<QString>()> selected);

/// A sheet a page shows, kept across a rebuild: `shown` is the page's sheet
/// while it is open (null otherwise), `openedWith` what it was opened with
/// (none where it needs nothing), `reopen` opens it on the page made anew
/// with that and gives it back.
struct Sheet
{
    QString name;
    std::function<QDialog*()> shown;
    std::function<QVariant()> openedWith;
    std::function<QDialog*(const QVariant& openedWith)> reopen;
};

/// A page's work that is its selection of ids (`selected` reads it,
/// `select` sets it; neither where the page selects nothing) and the
/// sheets it shows.
struct PageWork
{
    std::function<QSet<QString>()> selected;
    std::function<void(const QSet<QString>&)> select;
    QList<Sheet> sheets;
};

/// The common case of a page whose work is its selection and its sheets:
/// offers them under `key`, puts the new page where the old one stood,
/// selects what the old one selected and ends the old page's sheets, which
/// would outlive it (ended first, an old sheet stops no search its
/// successor runs). Each sheet then opens again with what was typed into
/// it: one lying in the page at once, one over the window on the next turn,
/// once the page is in its window.
void keepPage(QWidget* page, const Key& key, PageWork work);

/// A Rebuild lives.
[[nodiscard]] bool rebuilding();

/// Runs `then` as the rebuild ends, once every page made in it stands in
/// the window (in the order asked, and not once `context` is gone); at once
/// outside a rebuild. A page moves what its old self handed it (a table of
/// thousands of widgets) into its tree then: moved in earlier, it would be
/// walked again by every step that places the page (its scale, background
/// and window set anew).
void afterRebuild(QObject* context, std::function<void()> then);

/// The work offered before the last rebuild began that no page took during
/// it (its page still lived), or that a page made then offered over
/// without taking: work the user loses, as a page that offers under one key
/// and takes under another would. Empty before any rebuild.
[[nodiscard]] QList<Key> untaken();

} // namespace KeptWork
