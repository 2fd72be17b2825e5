// The nine periodic attributes of the catalog the editor works on, in the
// order of the window's rows.
#pragma once

#include <QString>
#include <QStringList>

namespace periodic_editor {

inline const QString kPeriodicCatalog = QStringLiteral("СправПериодРекв");

inline const QStringList kPeriodicAttributes = {
    QStringLiteral("Тип_Строка"),          QStringLiteral("Тип_Число"),
    QStringLiteral("Тип_Дата"),            QStringLiteral("Тип_Переч_СемейноеПоложение"),
    QStringLiteral("Тип_Справ_ФизЛица"),   QStringLiteral("Тип_Док_ИзмСостФизЛица"),
    QStringLiteral("Тип_Неопределенный"),  QStringLiteral("Тип_Справочник"),
    QStringLiteral("Тип_Документ"),
};

// The message of a search that found no element with that code.
inline QString ElementNotFoundText(const QString &code)
{
    return QStringLiteral("Элемент справочника с кодом=") + code + QStringLiteral(" не найден !");
}

} // namespace periodic_editor
