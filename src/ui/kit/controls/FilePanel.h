#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>
#include <concepts>
#include <functional>
#include <type_traits>

/// An open or save panel for the asker's window. It blocks the window while
/// it is up, as a modal panel does, but the asker never waits in it: the
/// chosen files come later to a callback handed the asker, or the widget a
/// rebuild put in its place (AskerLink), as ConfirmPrompt's answer does; an
/// asker that goes for good closes the panel, choosing nothing. The words
/// (title, filters) are asked again after each switch of the language.
/// Goes through one replaceable chooser so tests choose without a panel ever
/// opening; such a choice comes at once, inside open().
///
///     FilePanel::open(this, [] { return FilePanel{FilePanel::Kind::save, L("Salvesta", "Save"),
///                                                 {QStringLiteral("CSV (*.csv)")}, QStringLiteral("csv"),
///                                                 name}; },
///                    [](ScanView& view, const QStringList& files) { if (!files.isEmpty())
///                    view.save(files[0]); });
struct FilePanel
{
    enum class Kind : quint8 {
        open,     ///< one existing file
        openMany, ///< one or more existing files
        save,     ///< a file to write (the panel asks before it replaces one)
    };

    Kind kind = Kind::open;
    QString title;
    QStringList nameFilters;
    QString defaultSuffix; ///< added to a saved name without one
    QString proposed;      ///< the file (a path or a name) the panel starts on

    /// The chooser: the files chosen, none when the user cancelled.
    using Chooser = std::function<QStringList(QWidget* parent, const FilePanel& panel)>;

    /// Asks on behalf of `asker`; `chosen` runs once with the files (none when the user cancelled),
    /// unless the asker goes first.
    template<std::derived_from<QWidget> Asker>
    static void open(Asker* asker, std::function<FilePanel()> words,
                     std::type_identity_t<std::function<void(Asker&, const QStringList& files)>> chosen)
    {
        askAnchored(
            asker, [](const QWidget* w) { return dynamic_cast<const Asker*>(w) != nullptr; },
            std::move(words),
            [chosen = std::move(chosen)](QWidget& w, const QStringList& files) {
                chosen(static_cast<Asker&>(w), files);
            });
    }

    /// Replaces the chooser; an empty one restores the panel. Returns the previous one.
    static Chooser setChooser(Chooser chooser);

private:
    static void askAnchored(QWidget* asker, std::function<bool(const QWidget*)> fits,
                            std::function<FilePanel()> words,
                            std::function<void(QWidget&, const QStringList&)> chosen);
};
