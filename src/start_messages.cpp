/*
 * Queues Qt's messages during startup and either replays or condenses them. The constructor
 * installs hold, which copies each message under a mutex. A fatal one goes to cannot_start, which
 * prints the collected reasons and exits; otherwise release restores the earlier handler and
 * replays the queue in order.
 */
#include "start_messages.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <vector>

namespace pomrick {
namespace {

// Owns copies of the texts, because the context's pointers need not outlive the handler call.
struct HeldMessage {
    QtMsgType type;
    QByteArray file, function, category;
    int line;
    QString text;
};

// Qt's threads (its X11 event reader among them) may write messages while
// the application object is being made.
std::mutex held_mutex;
std::vector<HeldMessage> held;
QtMessageHandler previous_handler = nullptr;

// Keeps a missing context field null on replay, rather than an empty string.
const char *or_null(const QByteArray &text)
{
    return text.isNull() ? nullptr : text.constData();
}

// Reads held without locking, since hold already has the mutex.
[[noreturn]] void cannot_start(const QString &fatal)
{
    QStringList reasons;
    for (const HeldMessage &message : held)
        if (message.type == QtWarningMsg || message.type == QtCriticalMsg)
            reasons << message.text.simplified();
    // Without earlier warnings, the fatal text's first line serves as the reason.
    if (reasons.isEmpty())
        reasons << fatal.section(QLatin1Char('\n'), 0, 0).simplified();
    const QByteArray line = QStringLiteral("pomrick: cannot open a window: %1\n").arg(reasons.join(QLatin1String("; "))).toLocal8Bit();
    std::fwrite(line.constData(), 1, std::size_t(line.size()), stderr);
    std::fflush(stderr);
    // Nothing has been opened that would need closing; Qt, half made, is
    // not taken down.
    std::_Exit(1);
}

void hold(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    const std::lock_guard lock(held_mutex);
    if (type == QtFatalMsg)
        cannot_start(text);
    held.push_back({type, QByteArray(context.file), QByteArray(context.function), QByteArray(context.category),
                    context.line, text});
}

} // namespace

StartMessages::StartMessages()
{
    previous_handler = qInstallMessageHandler(hold);
}

StartMessages::~StartMessages()
{
    release();
}

void StartMessages::release()
{
    // Makes the destructor harmless after an explicit release.
    if (!holding)
        return;
    holding = false;
    // Restored before locking, so messages written during replay bypass hold and its mutex.
    qInstallMessageHandler(previous_handler);
    const std::lock_guard lock(held_mutex);
    for (const HeldMessage &message : held) {
        const QMessageLogContext context(or_null(message.file), message.line, or_null(message.function),
                                         or_null(message.category));
        previous_handler(message.type, context, message.text);
    }
    held.clear();
}

} // namespace pomrick
