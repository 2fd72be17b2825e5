// The process's table of component libraries. Handles are kept, never
// closed: a library stays loaded while anything from it may be alive, which
// in this model is until the process ends.
#include "platform/com/loader.h"

#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <dlfcn.h>

namespace platform::com {

namespace {

QMutex g_lock;
QHash<QString, void *> g_libraries; // by canonical path

} // namespace

void *loadComponentLibrary(const QString &path, QString *failure)
{
    const QFileInfo info(path);
    if (!info.exists()) {
        *failure = QStringLiteral("библиотека компоненты <%1> не найдена").arg(path);
        return nullptr;
    }
    const QString canonical = info.canonicalFilePath();
    QMutexLocker locker(&g_lock);
    if (void *handle = g_libraries.value(canonical))
        return handle;
    void *handle = dlopen(QFile::encodeName(canonical).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char *reason = dlerror();
        *failure = QStringLiteral("не удалось загрузить библиотеку компоненты <%1>: %2")
                       .arg(path, QString::fromLocal8Bit(reason ? reason : "причина неизвестна"));
        return nullptr;
    }
    g_libraries.insert(canonical, handle);
    return handle;
}

void *componentExport(void *library, const QString &path, const char *name, QString *failure)
{
    dlerror();
    void *address = dlsym(library, name);
    if (!address)
        *failure = QStringLiteral("в библиотеке компоненты <%1> нет функции \"%2\"").arg(path, QLatin1String(name));
    return address;
}

} // namespace platform::com
