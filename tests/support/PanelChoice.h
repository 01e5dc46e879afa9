#pragma once

#include "ui/kit/controls/FilePanel.h"

#include <QApplication>
#include <QFileDialog>
#include <QList>
#include <QStringList>

/// While it lives, every file panel is answered at once with the files it
/// holds (none: the user cancelled), and what each panel showed is kept, as
/// it was when it was asked. The panel that was installed before comes back
/// when it ends.
class PanelChoice
{
public:
    explicit PanelChoice(QStringList files = {})
        : m_files(std::move(files))
        , m_previous(FilePanel::setChooser([this](QWidget*, const FilePanel& panel) {
            asked << panel;
            return m_files;
        }))
    {
    }
    ~PanelChoice() { FilePanel::setChooser(m_previous); }
    PanelChoice(const PanelChoice&) = delete;
    PanelChoice& operator=(const PanelChoice&) = delete;

    /// The files the next panels choose.
    void choose(QStringList files) { m_files = std::move(files); }

    QList<FilePanel> asked;

private:
    QStringList m_files;
    FilePanel::Chooser m_previous;
};

/// The real panel on the screen, if one is up.
inline QFileDialog* shownFilePanel()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<QFileDialog*>(w); dialog && dialog->isVisible())
            return dialog;
    return nullptr;
}
