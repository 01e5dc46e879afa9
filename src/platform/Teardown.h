#pragma once

class QObject;

/// While a tree of views is taken apart, its parts stop what they hold as
/// they go: a search given back, a viewer leaving, a scan or a wait ended.
/// What the model they stop announces then would reach the views of that
/// same tree, whose parts are half gone (a page's strips rebuilt into a page
/// whose holders are being destroyed). So the announcers enlisted here (the
/// family managers) keep still while a Teardown::Quiet lives, and once the
/// last one ends, each says its state again on a later turn of the event
/// loop: the views that live on catch up, and none that went hears a word.
///
///     Teardown::enlist(this);                  // an announcer, in its constructor
///     Teardown::watch(page);                   // whatever takes the page apart does it quietly
///     { const Teardown::Quiet quiet; delete sheet; } // or explicitly
///
/// Saying its state again is emitting, queued, each of the announcer's
/// signals without arguments named "changed" or "…Changed". GUI thread.
namespace Teardown {

class Quiet
{
public:
    Quiet();
    ~Quiet();
    Quiet(const Quiet&) = delete;
    Quiet& operator=(const Quiet&) = delete;
};

/// A Quiet lives.
[[nodiscard]] bool quiet();

/// `announcer` keeps still while a Quiet lives (until it is destroyed).
void enlist(QObject* announcer);

/// The tree's end is quiet: from the moment `tree` is destroyed (it says so
/// before its children go) until its last child went, a Quiet lives.
void watch(QObject* tree);

} // namespace Teardown
