/*
 * Asks the user for files without blocking the caller. A request goes either to a replacement
 * chooser, which answers at once, or to a window-modal dialog whose answer arrives later through
 * its finished signal. The dialog keeps the callback that makes its words and calls it again when
 * the language switches or the asker moves to another window. An asker that is gone gets no
 * answer.
 */
#include "ui/kit/controls/FilePanel.h"

#include "ui/kit/chrome/AskerLink.h"

#include <QEvent>
#include <QFileDialog>
#include <QPointer>

namespace {

QFileDialog::FileMode fileModeOf(FilePanel::Kind kind)
{
    switch (kind) {
    case FilePanel::Kind::open: return QFileDialog::ExistingFile;
    case FilePanel::Kind::openMany: return QFileDialog::ExistingFiles;
    case FilePanel::Kind::save: return QFileDialog::AnyFile;
    }
    return QFileDialog::ExistingFile;
}

/// The panel: it words itself again after a switch of the language, and
/// hands what was chosen to whoever the link leads to then.
class PanelDialog final : public QFileDialog
{
public:
    PanelDialog(QWidget* asker, std::function<bool(const QWidget*)> fits, std::function<FilePanel()> words,
                std::function<void(QWidget&, const QStringList&)> chosen)
        : QFileDialog(asker->window())
        , m_link(new AskerLink(asker, std::move(fits), this))
        , m_words(std::move(words))
        , m_chosen(std::move(chosen))
    {
        setObjectName(QStringLiteral("filePanel"));
        setAttribute(Qt::WA_DeleteOnClose);
        setWindowModality(Qt::WindowModal);
        const FilePanel panel = m_words();
        setAcceptMode(panel.kind == FilePanel::Kind::save ? QFileDialog::AcceptSave
                                                          : QFileDialog::AcceptOpen);
        setFileMode(fileModeOf(panel.kind));
        if (!panel.defaultSuffix.isEmpty())
            setDefaultSuffix(panel.defaultSuffix);
        word(panel);
        if (!panel.proposed.isEmpty())
            selectFile(panel.proposed);
        connect(m_link, &AskerLink::gone, this, [this] {
            // Set before reject(), so that the finished signal it sends passes through answer()
            // without a callback.
            m_over = true;
            reject();
        });
        // The asker made anew in another window (a sheet of its own renewed
        // in the new words): the panel goes over to that window before the old one goes.
        connect(m_link, &AskerLink::moved, this, [this] {
            QWidget* asker = m_link->asker();
            if (!asker || asker->window() == parentWidget())
                return;
            // setParent() hides the widget, so its state is read first and the panel opened again
            // only if it was up. Passing the window flags keeps it a dialog instead of an embedded
            // child.
            const bool shown = isVisible();
            setParent(asker->window(), windowFlags());
            // Made anew, the asker speaks the words of now.
            reword();
            if (shown)
                open();
        });
        connect(this, &QDialog::finished, this, [this](int result) { answer(result); });
    }

protected:
    void changeEvent(QEvent* event) override
    {
        QFileDialog::changeEvent(event);
        if (event->type() == QEvent::LanguageChange && m_link->asker())
            reword();
    }

private:
    // The pick is carried over by position: with the second filter picked, index 1 is looked up in
    // the new list. It must be read before word() replaces the filters; -1, or an index past the
    // end of a shorter list, selects nothing here.
    void reword()
    {
        // The filter the user picked stays picked, in its new words.
        const qsizetype picked = nameFilters().indexOf(selectedNameFilter());
        word(m_words());
        if (picked >= 0 && picked < nameFilters().size())
            selectNameFilter(nameFilters().at(picked));
    }

    void word(const FilePanel& panel)
    {
        setWindowTitle(panel.title);
        if (!panel.nameFilters.isEmpty())
            setNameFilters(panel.nameFilters);
    }

    void answer(int result)
    {
        if (std::exchange(m_over, true))
            return;
        QWidget* asker = m_link->asker();
        if (!asker)
            return;
        const QStringList files = result == QDialog::Accepted ? selectedFiles() : QStringList();
        // Moved into a local so that the function outlives the panel if the callback deletes the
        // asker's window, which is the panel's parent.
        const std::function<void(QWidget&, const QStringList&)> chosen = std::move(m_chosen);
        chosen(*asker, files);
    }

    AskerLink* m_link;
    std::function<FilePanel()> m_words;
    std::function<void(QWidget&, const QStringList&)> m_chosen;
    bool m_over = false;
};

// Returned by reference so that setChooser() can swap the stored function in place. It starts
// empty, which means the real panel is used.
FilePanel::Chooser& chooser()
{
    static FilePanel::Chooser current;
    return current;
}

} // namespace

void FilePanel::askAnchored(QWidget* asker, std::function<bool(const QWidget*)> fits,
                            std::function<FilePanel()> words,
                            std::function<void(QWidget&, const QStringList&)> chosen)
{
    if (!asker)
        return;
    if (chooser()) {
        // The chooser may run code that deletes the asker, so the asker is watched across the
        // call.
        const QPointer<QWidget> alive(asker);
        const QStringList files = chooser()(asker, words());
        if (alive)
            chosen(*alive, files);
        return;
    }
    auto* panel = new PanelDialog(asker, std::move(fits), std::move(words), std::move(chosen));
    panel->open();
}

FilePanel::Chooser FilePanel::setChooser(Chooser c)
{
    return std::exchange(chooser(), std::move(c));
}
