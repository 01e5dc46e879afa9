/*
 * Holds Qt's messages in a list between install() and release(), then replays them in order. Fatal
 * ones are never held: they end the program here or go straight to the earlier handler.
 */
#include "app/StartMessages.h"

#include <QList>
#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace StartMessages {

namespace {

QList<std::pair<QtMsgType, QString>>& kept()
{
    static QList<std::pair<QtMsgType, QString>> messages;
    return messages;
}

QtMessageHandler previous = nullptr;

void handle(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type != QtFatalMsg) {
        kept().append({type, text});
        return;
    }
    if (QByteArrayView(context.category).startsWith("qt.qpa") || text.contains(u"platform plugin")) {
        std::fputs("corvaneth-air: cannot open a window: no display could be reached "
                   "(is DISPLAY or WAYLAND_DISPLAY set?)\n",
                   stderr);
        // Runs no destructors or exit handlers, since the application object may be only half
        // made.
        std::_Exit(1);
    }
    previous(type, context, text);
}

} // namespace

void install()
{
    previous = qInstallMessageHandler(&handle);
}

void release()
{
    // Restored first: replayed through handle(), the messages would be appended to the very list
    // being walked.
    qInstallMessageHandler(previous);
    for (const auto& [type, text] : std::as_const(kept()))
        qt_message_output(type, QMessageLogContext(), text);
    kept().clear();
}

} // namespace StartMessages
