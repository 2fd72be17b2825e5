// The handler boundary of the host's windows.
#include "host/ui/window_handler.h"

#include "host/engine/refusal.h"
#include "platform/shell/caption_width.h"

#include <QMessageBox>
#include <QWidget>
#include <exception>
#include <new>

namespace host::ui {
namespace {

// Turns an exception thrown by a window's handler into a modal warning and a false result, so that
// the window's event loop goes on.
QString errorText(const std::exception &error)
{
    if (const auto *refusal = dynamic_cast<const engine::Refusal *>(&error))
        return refusal->text();
    if (dynamic_cast<const std::bad_alloc *>(&error))
        return QStringLiteral("Недостаточно памяти");
    return QString::fromUtf8(error.what());
}

} // namespace

bool runWindowHandler(QWidget *window, const std::function<void()> &handler)
{
    // Catches only what derives from std::exception; changes the handler made before it threw are
    // not rolled back.
    try {
        handler();
        return true;
    } catch (const std::exception &error) {
        QMessageBox box(QMessageBox::Warning, QStringLiteral("Velmora"), errorText(error), QMessageBox::Ok, window);
        box.setObjectName(QString::fromLatin1(kHandlerErrorBox));
        platform::shell::widenToCaption(box);
        // Blocks until the box is closed, so the caller gets false only afterwards.
        box.exec();
        return false;
    }
}

} // namespace host::ui
