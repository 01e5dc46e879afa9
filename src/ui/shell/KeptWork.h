#pragma once

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QVariantMap>
#include <functional>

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
void offer(QWidget* page, const QString& key, QObject* work, std::function<QVariantMap()> state = {});

/// While a Rebuild lives: the work offered under `key` by a page that still
/// lives, once; nothing otherwise. The taker offers it again.
[[nodiscard]] Handed take(const QString& key);

/// Puts the new page where the old one stood: each tab widget on the old
/// one's tab, each of its scroll areas at
/// the old one's place once its content is that long again (unless the user
/// scrolls first), a text the user typed and nothing took yet back in its
/// field (QLineEdit::isModified, a text edit's modified document), and the
/// keys back to the same field with its cursor (unless the user gave them
/// to another since).
void restoreView(QWidget* page, const Handed& handed);

/// The common case of a page whose work is its selection of ids: offers the
/// selection `selected` reads under `key`, puts the new page where the old
/// one stood and gives back the old page's selection (none outside a
/// rebuild), which the page then selects.
[[nodiscard]] QSet<QString> keepSelection(QWidget* page, const QString& key,
                                          std::function<QSet<QString>()> selected);

/// A Rebuild lives.
[[nodiscard]] bool rebuilding();

} // namespace KeptWork
