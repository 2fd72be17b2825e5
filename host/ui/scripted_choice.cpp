// Scripted answers taken one by one from the environment.
#include "host/ui/scripted_choice.h"

#include <QByteArray>
#include <QtGlobal>

namespace host::ui {

// Treats the environment variable itself as the queue: each take removes the front entry, so the
// next call sees a shorter script.
bool scriptInForce()
{
    return qEnvironmentVariableIsSet(kChoicesVariable);
}

std::optional<QString> takeScriptedChoice()
{
    if (!scriptInForce())
        return std::nullopt;
    const QString script = qEnvironmentVariable(kChoicesVariable);
    const qsizetype separator = script.indexOf(u';');
    const QString entry = separator < 0 ? script : script.left(separator);
    const QString rest = separator < 0 ? QString() : script.mid(separator + 1);
    // A used-up script stays set but empty: "5" gives "5", then an empty entry.
    qputenv(kChoicesVariable, rest.toUtf8());
    return entry.trimmed();
}

} // namespace host::ui
