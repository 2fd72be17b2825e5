// The four edits of an attribute whose type the configuration leaves open
// (any type, any catalog, any document), shared by the catalog editors: the
// value changed through the picker its present type calls for, a type
// assigned, an any-catalog attribute given a kind and an element, an
// any-document attribute given a kind and a document. Each operation does
// nothing, silently, while the context's catalog object is empty; each
// writes the catalog object (`Записать`) after a change and then runs the
// context's refresh. A failed host call throws common::Error.
//
// A caller builds the context from its window and runs an operation from its
// button's handler:
//
//   void TForm1::SpeedButton10Click()
//   {
//       dialogs::EditOpenTypeValue(openTypeContext(), QStringLiteral("Тип_Неопределенный"));
//   }
//   dialogs::OpenTypeContext TForm1::openTypeContext()
//   {
//       return {.connection = Connection, .catalog = Catalog,
//               .catalogKind = Edit_RefName->text(), .codeText = SE_Code->text(),
//               .dated = true, .refresh = [this] { SpeedButton9Click(); },
//               .valuePicker = m_valuePicker, .elementPicker = m_elementPicker};
//   }
#pragma once

#include "common/host/connection.h"

#include <QString>
#include <functional>

namespace dialogs {

class TDlg_Select_ElemFromRef;
class TDlg_Select_ValueOfEnum;

struct OpenTypeContext {
    const common::HostConnection &connection;
    // The catalog object, standing on the element to edit.
    const common::HostValue &catalog;
    // The catalog kind and the element's code as the caller shows them.
    QString catalogKind;
    QString codeText;
    // Whether the operations first date the catalog to today
    // (`ИспользоватьДату`(today, 1)): periodic attributes.
    bool dated = false;
    // The caller's re-reading and display of the element.
    std::function<void()> refresh;
    TDlg_Select_ValueOfEnum &valuePicker;
    TDlg_Select_ElemFromRef &elementPicker;
    // Whether ChooseAnyDocumentValue passes the chosen document to
    // `УстановитьАтрибут` by reference rather than by value.
    bool documentByReference = false;
};

// By the present value's type code: "Сначала нужно реквизиту назначить тип"
// below 1; for a number, string or date an input box; for an enumeration,
// catalog or document value the picker or selection window of its kind.
void EditOpenTypeValue(const OpenTypeContext &context, const QString &attrName);
// Asks for a type text (starting from the present type), for "Число" its
// digits and decimals, for "Строка" its length, and assigns it
// (`НазначитьТип`). Never dates the catalog.
void AssignAttributeType(const OpenTypeContext &context, const QString &attrName);
// Asks for the catalog kind, assigns it to the present value (`НазначитьВид`)
// and lets the user pick an element of that kind.
void ChooseAnyCatalogValue(const OpenTypeContext &context, const QString &attrName);
// Asks for the document kind, assigns it to the present value and lets the
// user pick a document of that kind in the host's selection window.
void ChooseAnyDocumentValue(const OpenTypeContext &context, const QString &attrName);

} // namespace dialogs
