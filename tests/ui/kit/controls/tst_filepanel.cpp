/*
 * Opens a file dialog on behalf of an asker widget and checks where the list of chosen files ends
 * up: with the asker, with its successor after AskerLink::succeed, or nowhere once the asker is
 * deleted. Each test starts from a fresh window, page and asker, opens the panel and finds the
 * dialog among the application's top-level widgets. The wording comes from a function that reads
 * the current language at each call, so an open panel can be worded again. One test installs a
 * chooser instead, which answers without a dialog.
 */
#include "ui/kit/chrome/AskerLink.h"
#include "ui/kit/controls/FilePanel.h"

#include <QFileDialog>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

namespace {

class PanelAsker final : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;
    // One entry per answer. A cancelled panel adds an empty list, which keeps it apart from a
    // panel that has not answered, where there is no entry.
    QList<QStringList> chosen;
};

// The first visible file dialog of the application, or null. Hidden ones are passed over, as a
// closed dialog may still be waiting for its deletion.
QFileDialog* shownFilePanel()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<QFileDialog*>(w); dialog && dialog->isVisible())
            return dialog;
    return nullptr;
}

} // namespace

/// The file panel over the asker's window: it blocks the window without
/// the asker waiting in it, hands the files to the asker (or the one made in
/// its place) and closes, choosing nothing, with an asker that goes.
class TestFilePanel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        m_window = std::make_unique<QWidget>();
        m_window->resize(600, 400);
        new QVBoxLayout(m_window.get());
        m_page = new QWidget(m_window.get());
        m_window->layout()->addWidget(m_page);
        m_asker = new PanelAsker(m_page);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        m_language = QStringLiteral("en");
    }
    // Deletes the page and the asker along with the window, so m_page and m_asker must not be used
    // again until init() sets them.
    void cleanup() { m_window.reset(); }

    void aChosenFileReachesTheAsker()
    {
        // A new directory holds no scan.csv yet, so accepting raises no question about
        // overwriting.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("scan.csv"));
        FilePanel::open(m_asker, words(), [](PanelAsker& a, const QStringList& files) { a.chosen << files; });
        QFileDialog* panel = shownFilePanel();
        QVERIFY(panel);
        QCOMPARE(panel->windowModality(), Qt::WindowModal);
        QCOMPARE(panel->acceptMode(), QFileDialog::AcceptSave);
        QCOMPARE(m_asker->chosen.size(), 0);
        panel->selectFile(path);
        // QFileDialog makes accept() protected, so it is called by name through the meta-object.
        QVERIFY(QMetaObject::invokeMethod(panel, "accept"));
        QCOMPARE(m_asker->chosen, QList<QStringList>{QStringList{path}});
    }

    void cancellingChoosesNothing()
    {
        FilePanel::open(m_asker, words(), [](PanelAsker& a, const QStringList& files) { a.chosen << files; });
        shownFilePanel()->reject();
        QCOMPARE(m_asker->chosen, QList<QStringList>{QStringList{}});
    }

    // The words follow a switch of the language, the filter picked stays picked.
    void aSwitchOfTheLanguageWordsThePanelAgain()
    {
        FilePanel::open(m_asker, words(), [](PanelAsker&, const QStringList&) {});
        QFileDialog* panel = shownFilePanel();
        // Picks the second filter, "All files (*)". After the switch the second filter of the new
        // wording is selected, so the choice is kept by position and not by text.
        panel->selectNameFilter(panel->nameFilters().at(1));
        m_language = QStringLiteral("et");
        QEvent languageChange(QEvent::LanguageChange);
        QCoreApplication::sendEvent(panel, &languageChange);
        QCOMPARE(panel->windowTitle(), QStringLiteral("Salvesta skaneering"));
        QCOMPARE(panel->selectedNameFilter(), QStringLiteral("Kõik failid (*)"));
        panel->reject();
    }

    void anAskerThatGoesClosesThePanel()
    {
        bool answered = false;
        FilePanel::open(m_asker, words(), [&answered](PanelAsker&, const QStringList&) { answered = true; });
        const QPointer<QFileDialog> panel = shownFilePanel();
        QVERIFY(panel);
        // Takes the asker along as its child. The panel may close only once events run, and may be
        // deleted by then, hence the QPointer and the retrying check.
        delete m_page;
        QTRY_VERIFY(!panel || !panel->isVisible());
        QVERIFY(!answered);
    }

    void aRebuiltAskerTakesTheFiles()
    {
        FilePanel::open(m_asker, words(), [](PanelAsker& a, const QStringList& files) { a.chosen << files; });
        QFileDialog* panel = shownFilePanel();
        auto* newPage = new QWidget(m_window.get());
        auto* newAsker = new PanelAsker(newPage);
        // Has to come before the old page is deleted: with no successor named, the panel would
        // close with its asker, as in the test above.
        AskerLink::succeed(m_page, newPage);
        delete m_page;
        panel->reject();
        QCOMPARE(newAsker->chosen.size(), 1);
    }

    void anInstalledChooserChoosesAtOnce()
    {
        FilePanel asked;
        const auto previous = FilePanel::setChooser([&asked](QWidget*, const FilePanel& panel) {
            asked = panel;
            return QStringList{QStringLiteral("/tmp/x.csv")};
        });
        FilePanel::open(m_asker, words(), [](PanelAsker& a, const QStringList& files) { a.chosen << files; });
        // Put back before the checks, because a failing check leaves the test at once and the
        // chooser refers to the local variable asked.
        FilePanel::setChooser(previous);
        QCOMPARE(asked.title, QStringLiteral("Save scan"));
        QCOMPARE(m_asker->chosen, QList<QStringList>{QStringList{QStringLiteral("/tmp/x.csv")}});
    }

private:
    // The returned function reads m_language when called, not when made, which is what lets an
    // open panel change its language. It holds this, so it may not outlive the test object.
    std::function<FilePanel()> words()
    {
        return [this] {
            const bool et = m_language == u"et";
            return FilePanel{FilePanel::Kind::save,
                             et ? QStringLiteral("Salvesta skaneering") : QStringLiteral("Save scan"),
                             {QStringLiteral("CSV (*.csv)"),
                              et ? QStringLiteral("Kõik failid (*)") : QStringLiteral("All files (*)")},
                             QStringLiteral("csv"),
                             QStringLiteral("scan.csv")};
        };
    }

    // Owns the page and the asker through Qt's parent chain; the two pointers below only refer to
    // them.
    std::unique_ptr<QWidget> m_window;
    QWidget* m_page = nullptr;
    PanelAsker* m_asker = nullptr;
    QString m_language;
};

QTEST_MAIN(TestFilePanel)
#include "tst_filepanel.moc"
