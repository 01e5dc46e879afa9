#pragma once

#include "foundation/families/OtherSystemKind.h"
#include "ui/families/shure/ShureReceiverView.h"

#include <QString>

/// A Shure receiver family's own words; its page, sheets and tiles say
/// everything else with them and the family's name and symbol.
struct ShureFamilyWords
{
    /// The family's name where an Estonian sentence needs its genitive ("Axient Digitali").
    QString genitiveEt;
    /// The models the receivers' search finds ("AD4D / AD4Q").
    QString models;
    /// The model the simulator answers as ("AD4Q").
    QString simulatorModel;
    /// The rubber band's area on the page ("axGrid").
    QString gridName;
};

/// What a Shure receiver family's page (its kind and words), sheets and
/// tiles say, in the current language; the page's keys are the view's.
struct ShureFamilyTexts : ShureReceiverView::Spec
{
    /// The add sheet's title and its words beside "Add simulator".
    QString addTitle;
    QString addSimulator;
    QString logTitle;
    /// Every tile's hover text on the hub's all-devices page.
    QString tilesTip;

    /// The texts of the family of `kind` with its words: the page's title
    /// is the family's name, its empty state shows the family's symbol.
    [[nodiscard]] static ShureFamilyTexts of(OtherSystemKind kind, const ShureFamilyWords& words);
};
