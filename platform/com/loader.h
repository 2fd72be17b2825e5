// Loading component libraries. A library is opened once per process with
// RTLD_NOW | RTLD_LOCAL and is never closed: objects, widgets and class
// factories from it may live until the process ends.
#pragma once

#include <QString>

namespace platform::com {

// The library's handle, or null and `failure` (not null) naming the library and the
// loader's reason.
void *loadComponentLibrary(const QString &path, QString *failure);
// The address of an export, or null and `failure` naming the export and the
// library: в библиотеке компоненты <path> нет функции "DllGetClassObject".
void *componentExport(void *library, const QString &path, const char *name, QString *failure);

} // namespace platform::com
