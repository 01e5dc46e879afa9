#pragma once

#include <QList>
#include <QString>
#include <QStringList>

/// A text in both interface languages; shown() gives the current one.
struct FamilyText
{
    QString et;
    QString en;

    /// One text for both languages (a product name).
    [[nodiscard]] static FamilyText same(const QString& text) { return {text, text}; }
    [[nodiscard]] QString shown() const;
    [[nodiscard]] bool isEmpty() const { return et.isEmpty() && en.isEmpty(); }
};

/// The maker group the sidebar shows a family under; `none` puts its row
/// below the groups.
enum class FamilyGroup : quint8 { none, sennheiser, shure };

/// One unattended self-check a family's registration brings: the
/// environment switch that starts it, and whether it drives the family
/// against its simulator (FamilySimulatorCheckRole), whose report goes into
/// the folder the switch names (made before the check starts).
struct FamilySelfCheckSwitch
{
    QString name;
    bool simulator = false;
};

/// The part a family plays in the application's own self-checks, which
/// take one family of each part.
enum class FamilyCheckPart : quint8 {
    none,
    receivers,        ///< a two-channel receiver family
    transmitters,     ///< a two-channel transmitter family
    networkReceivers, ///< a four-channel network receiver family answering its link's checks
};

/// A chapter of the built-in manual that the manual's system filter offers
/// for the family.
struct FamilyManualSystem
{
    /// The chapter's id ("d6k").
    QString chapter;
    /// The filter's segment ("Digital 6000").
    QString title;
};

/// What the application says of a device family wherever it names it:
/// its words and symbol, where the manual explains it, the settings the
/// work session carries for it and its self-checks. The family's
/// descriptor gives them when it registers (FamilyDescriptor); code below
/// the family contract reads them through OtherSystemKind.
struct FamilyFacts
{
    /// The stored word of the kind ("d6000"): settings keys, files, object names.
    QString raw;
    /// The family's name ("Shure PSM 1000").
    FamilyText title;
    /// Its row's title inside its maker's group ("PSM 1000"); the title when empty.
    FamilyText sidebarTitle;
    /// Maker and product ("Sennheiser Digital 6000"), for the turn-on menu and cards.
    FamilyText fullTitle;
    /// One line on the devices the family covers.
    FamilyText welcomeHint;
    /// The symbol of its rows, cards and headers.
    QString icon;
    FamilyGroup group = FamilyGroup::none;
    /// The tile page of a planned (offline) base station leaves the family out.
    bool hiddenOnOfflineStation = true;
    /// The family only reads (no online mode, no online start).
    bool readOnly = false;
    /// Switched on for a user who has been through the welcome and never chose.
    bool onByDefault = false;
    /// The manual section of the family's pages; empty: the page's section's own.
    QString manualAnchor;
    /// The manual's system filter offers the family's chapter; empty chapter: none.
    FamilyManualSystem manualSystem;
    /// The prefixes of the family's settings keys that the work session carries.
    QStringList sessionKeyPrefixes;
    /// Keys under those prefixes that stay with the machine.
    QStringList sessionKeysKept;
    /// The family's self-check switches.
    QList<FamilySelfCheckSwitch> selfChecks;
    FamilyCheckPart selfCheckPart = FamilyCheckPart::none;
    /// The object name of the page's channel grid that the rubber-band check drags over.
    QString selfCheckGrid;
};
