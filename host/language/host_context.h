// What the language needs from the host it runs in: the host's global names,
// the objects only the host can create, its message window, and a few facts
// about its objects. The host's automation layer implements it; the language
// knows nothing else of the host.
#pragma once

#include "host/language/script_error.h"
#include "host/language/values.h"

#include <QString>
#include <optional>

namespace host::language {

class HostContext {
public:
    virtual ~HostContext() = default;

    // A global name of the host (`Метаданные`, `Перечисление`, the name of an
    // attached component): its value, asked anew each time the name is
    // evaluated; nullopt when the host has no such name.
    virtual std::optional<Value> globalValue(const QString &name) = 0;

    // `СоздатьОбъект` of a kind the language does not make itself
    // ("Справочник.X", "Документ.X", "Периодический"): the new object, or an
    // empty value when the host knows no such kind.
    virtual Value createObject(const QString &kind) = 0;

    // `ЗагрузитьВнешнююКомпоненту`: loads a registered component library
    // (named by a ProgID of its classes, its path or its file name), after
    // which `СоздатьОбъект("AddIn." + name)` creates its objects. Raises
    // ScriptError when it cannot.
    virtual void loadComponent(const QString &library)
    {
        throw ScriptError(QStringLiteral("Внешние компоненты здесь не загружаются (%1)").arg(library));
    }

    // `Сообщить`: a line in the message window (standard output in the
    // command-line form); `marker` is the optional second argument as given.
    virtual void message(const QString &text, const QString &marker) = 0;
    // `ОчиститьОкноСообщений`.
    virtual void clearMessages() = 0;
    // `Предупреждение`: the host's warning box; `timeoutSeconds` 0 waits for the user.
    virtual void warning(const QString &text, int timeoutSeconds) = 0;

    // An error that ended a batch, shown in the message window.
    virtual void showError(const QString &text) { message(text, QStringLiteral("!")); }

    // Facts about an object of the host, each with the answer for an object
    // the host does not know:
    // the type name `ТипЗначенияСтр` gives ("Справочник", "Документ",
    // "Перечисление", ...); empty for an object that is not the host's;
    virtual QString typeName(platform::com::IDispatch *) { return {}; }
    // the text `Строка` gives for the object;
    virtual QString presentation(platform::com::IDispatch *) { return {}; }
    // whether it is an empty value of its type (`ПустоеЗначение`);
    virtual bool isEmptyObject(platform::com::IDispatch *) { return false; }
    // whether two objects stand for the same value (two element values of
    // one catalog element); called only for two different objects;
    virtual bool sameValue(platform::com::IDispatch *, platform::com::IDispatch *) { return false; }
    // the text `ЗначениеВСтроку` keeps for the object, empty when it cannot
    // be kept, and the object such a text stands for (an empty value when
    // the text names nothing the host has).
    virtual QString objectToText(platform::com::IDispatch *) { return {}; }
    virtual Value objectFromText(const QString &) { return {}; }
};

} // namespace host::language
