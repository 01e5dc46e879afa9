#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>

class QWidget;

/// The user's work on a page across the window's rebuild. A switch of the
/// language, the tooltips or the technical pages makes every page of the
/// window anew (RootView), so that all of it speaks the new words; what the
/// user was doing there (a wizard's step and result, texts being typed, a
/// selection) lives in one object the page offers here, and the page made in
/// its place takes that object over instead of starting from nothing. Where
/// the old page was scrolled and which of its fields had the keys go over
/// with it:
///
///     // where the page is made
///     const KeptWork::Handed handed = KeptWork::take(key);
///     auto* model = qobject_cast<CoordinationModel*>(handed.work);
///     if (!model)
///         model = new CoordinationModel(…);
///     QWidget* page = new CoordinationView(model, parent); // adopts the model
///     KeptWork::offer(page, key, model);
///     KeptWork::restoreView(page, handed);
///
/// Only a rebuild hands work on: a page the user opens anew starts from
/// nothing, and what no new page takes stays with its old page and goes with
/// it. GUI thread.
namespace KeptWork {

/// What a page hands to the one made in its place: its work (without a
/// parent now: the taker adopts it) and where its widgets stood as the
/// rebuild began (scroll positions, the field with the keys).
struct Handed
{
    QObject* work = nullptr;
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

/// Offers `work` (the page's model or state, usually a child of `page`)
/// under `key` for as long as `page` and the work live; a later offer under
/// the same key replaces it.
void offer(QWidget* page, const QString& key, QObject* work);

/// While a Rebuild lives: the work offered under `key` by a page that still
/// lives, taken out of its parent, once; nothing otherwise.
[[nodiscard]] Handed take(const QString& key);

/// Puts the new page where the old one stood: each of its scroll areas at
/// the old one's place once its content is that long again (unless the user
/// scrolls first), and the keys back to the same field with its cursor
/// (unless the user gave them to another since).
void restoreView(QWidget* page, const Handed& handed);

/// A Rebuild lives.
[[nodiscard]] bool rebuilding();

} // namespace KeptWork
