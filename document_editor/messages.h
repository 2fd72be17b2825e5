// The messages, confirmations and input-box texts of document_editor,
// letter for letter.
#pragma once

#include <QString>

namespace document_editor {

inline const QString kKindNotOpened = QStringLiteral("Неудачное открытие справочника");
inline const QString kListNotOpen = QStringLiteral("Список документов не открыт");
inline const QString kDocumentNotOpen = QStringLiteral("Документ не открыт");
inline const QString kNoSuchDocument = QStringLiteral("Такой документ не существует в базе данных");

inline const QString kNewValuePrompt = QStringLiteral("Введите новое значение");

inline const QString kConfirmDeleteLine = QStringLiteral("Удалить строку ?");
inline const QString kConfirmDeleteLines = QStringLiteral("Удалить ВСЕ строки из документа ?");
inline const QString kConfirmPost = QStringLiteral("Провести документ ?");
inline const QString kConfirmNewDocument = QStringLiteral("Создать новый документ ?");

// What Find says for a number the kind lacks, with the number's text as the
// spin box holds it.
inline QString NotFoundMessage(const QString &numberText)
{
    return QStringLiteral("Документ с номером=") + numberText + QStringLiteral(" не найден !");
}

} // namespace document_editor
