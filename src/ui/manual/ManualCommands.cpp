/*
 * Fills the Help menu with actions that open the manual, call the two feedback callbacks or send
 * the browser to a documentation page. Every action is created on the menu, so the next fill
 * removes it together with its connection. The handlers hold what they need by value, because they
 * run long after fill has returned.
 */
#include "ui/manual/ManualCommands.h"

#include "foundation/settings/AppLanguage.h"
#include "manual/ManualContent.h"
#include "platform/UrlOpener.h"
#include "shell/AppModel.h"
#include "ui/manual/ManualOpen.h"

#include <QMenu>
#include <QPointer>
#include <QUrl>

namespace {

/// The documentation pages of the menu: the Zadezavu documentation and the help centre.
constexpr int kDocumentationLink = 7;
// Both numbers are arguments for ManualContent::linkAddress and must follow its numbering.
constexpr int kHelpCentreLink = 6;

// The address is looked up when the entry is chosen, not when the menu is filled. One that is not
// a valid http or https address opens nothing.
void openLink(int number)
{
    const QUrl url(ManualContent::linkAddress(number), QUrl::StrictMode);
    if (url.isValid() && (url.scheme() == u"https" || url.scheme() == u"http"))
        UrlOpener::shared().open(url);
}

} // namespace

void ManualCommands::fill(QMenu& help, AppModel& app, std::function<void()> sendFeedback,
                          std::function<void()> myFeedback)
{
    // Deletes the actions of an earlier fill, so filling again neither doubles entries nor leaves
    // two actions with the same shortcut.
    help.clear();
    help.setTitle(L("&Abi", "&Help"));
    // The menu may outlive the model; the pointer then turns null and the two manual entries do
    // nothing.
    const QPointer<AppModel> model(&app);
    QAction* manual = help.addAction(L("Zadezavu juhend", "Zadezavu Manual"), &help, [model] {
        if (model)
            ManualOpen::manual(*model);
    });
    manual->setObjectName(QStringLiteral("actionManual"));
    manual->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Question));
    // Makes the shortcut work from any window of the application, not just the one that holds the
    // menu.
    manual->setShortcutContext(Qt::ApplicationShortcut);
    QAction* context = help.addAction(L("Abi selle vaate kohta", "Help for this view"), &help, [model] {
        if (model)
            ManualOpen::contextHelp(*model);
    });
    context->setObjectName(QStringLiteral("actionContextHelp"));
    help.addSeparator();
    QAction* send = help.addAction(L("Saada tagasisidet…", "Send Feedback…"), &help, [sendFeedback] {
        // Calling an empty std::function throws, so an entry whose callback was not given does
        // nothing instead.
        if (sendFeedback)
            sendFeedback();
    });
    send->setObjectName(QStringLiteral("actionSendFeedback"));
    QAction* mine = help.addAction(L("Minu tagasiside…", "My Feedback…"), &help, [myFeedback] {
        if (myFeedback)
            myFeedback();
    });
    mine->setObjectName(QStringLiteral("actionMyFeedback"));
    help.addSeparator();
    QAction* docs =
        help.addAction(L("Sennheiseri Zadezavu dokumentatsioon", "Sennheiser Zadezavu documentation"), &help,
                       [] { openLink(kDocumentationLink); });
    docs->setObjectName(QStringLiteral("actionZadezavuDocumentation"));
    QAction* centre = help.addAction(L("Sennheiseri tugikeskus", "Sennheiser help center"), &help,
                                     [] { openLink(kHelpCentreLink); });
    centre->setObjectName(QStringLiteral("actionHelpCenter"));
}
