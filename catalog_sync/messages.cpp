// The composed messages of catalog_sync.
#include "catalog_sync/messages.h"

namespace catalog_sync {

// The key goes in as given, with no trimming or quoting. The tests compare the whole sentence, so
// wording, spaces and punctuation count here.
QString AttributeMissingMessage(const QString &key)
{
    return QStringLiteral("Реквизит <") + key + QStringLiteral("> в синхронизируемом справочнике отсутствует. Удаляем из списка.");
}

QString AttributeDiffersMessage(const QString &key)
{
    return QStringLiteral("К сведению. Реквизиты <") + key + QStringLiteral("> отличаются !");
}

// A key that carries the group mark keeps it: *100 gives "кодом=*100", followed by two spaces and
// the dash.
QString ElementIsGroupMessage(const QString &key)
{
    return QStringLiteral("Элемент справочника с кодом=") + key + QStringLiteral("  - это группа");
}

QString ElementNotFoundMessage(const QString &key)
{
    return QStringLiteral("Элемент справочника с кодом=") + key + QStringLiteral("  не найден");
}

QString ParentMissingMessage()
{
    // The second and third pieces begin with the space that separates them from the text before.
    return QStringLiteral("Внимание! Этот элемент имеет в Родителя в эталонной Базе,")
           + QStringLiteral(" но этот Родитель не обнаружен в синхронизируемой Базе !")
           + QStringLiteral(" Т.е., сначала синхронизируйте Родителя !");
}

} // namespace catalog_sync
