// What catalog_editor shows of an element of "СправочникСНеопределеннымиРеквизитами":
// its four attributes, each through the global module's short value text of
// the present value (no date), the note too. The window and the command-line
// form fill their boxes from here.
#pragma once

#include "dialogs/element_search.h"

namespace catalog_editor {

inline const QString kCatalogKind = QStringLiteral("СправочникСНеопределеннымиРеквизитами");
inline const QString kAnyTypeAttribute = QStringLiteral("Реквизит_Неопределенный");
inline const QString kAnyCatalogAttribute = QStringLiteral("Реквизит_СправочникНеопределенный");
inline const QString kAnyDocumentAttribute = QStringLiteral("Реквизит_ДокументНеопределенный");
inline const QString kNoteAttribute = QStringLiteral("Примечание");

// Edit_N, Edit_NR, Edit_ND and Edit_Prim for the element with that code.
QList<dialogs::BoxText> AttributeBoxes(const common::HostValue &connection, const QString &catalogKind,
                                       const QString &codeText);

} // namespace catalog_editor
