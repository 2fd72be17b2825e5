// The document kind "ВыплатыФизЛицам" as the editor reads it through the
// host's document object: finding by number, the header's date, city,
// comment and line count, and the six fields of a table line, each a host
// value taken as text and trimmed. The window and the command-line form
// share these reads.
#pragma once

#include "common/host/host_value.h"

#include <QString>
#include <QStringList>
#include <array>

namespace document_editor {

inline const QString kDocumentKind = QStringLiteral("ВыплатыФизЛицам");

inline const QString kCityAttribute = QStringLiteral("Город");
inline const QString kCommentAttribute = QStringLiteral("Комментарий");
inline const QString kCityCatalog = QStringLiteral("ГородаСтранМира");

// How a table-line attribute is shown and changed.
enum class FieldKind {
    Element,     // by the element's Наименование(), through the element picker
    Number,      // as text, through a text input box
    Enumeration, // by the value's Идентификатор(), through the enumeration picker
};

struct LineField {
    QString attribute;
    FieldKind kind;
    // The catalog kind of an element, the enumeration kind of an enumeration
    // value; empty for a number.
    QString valueKind;
};

// The table-line fields in the window's order.
inline const std::array<LineField, 6> kLineFields = {{
    {QStringLiteral("ФизЛицо"), FieldKind::Element, QStringLiteral("ФизЛица")},
    {QStringLiteral("СуммаНачислено"), FieldKind::Number, QString()},
    {QStringLiteral("СуммаУдержано"), FieldKind::Number, QString()},
    {QStringLiteral("СуммаВыплачено"), FieldKind::Number, QString()},
    {QStringLiteral("ВидВыплат"), FieldKind::Enumeration, QStringLiteral("ВидВыплатФизЛицам")},
    {QStringLiteral("СпособВыплаты"), FieldKind::Enumeration, QStringLiteral("СпособВыплатыФизЛицам")},
}};

// The document object of the kind: CreateObject("Документ." + kind).
common::HostValue OpenDocumentKind(const common::HostValue &connection, const QString &kind);

// НайтиПоНомеру(number, "", ""): true when the host answers yes; the object
// then stands on that document.
bool FindByNumber(const common::HostValue &document, int number);
// ТекущийДокумент().
common::HostValue CurrentDocument(const common::HostValue &document);

// The header as shown: ДатаДок(), КоличествоСтрок() (as text, and as a
// count), the comment's text and the city's Наименование().
QString DateText(const common::HostValue &document);
QString LineCountText(const common::HostValue &document);
int LineCount(const common::HostValue &document);
QString CommentText(const common::HostValue &document);
QString CityText(const common::HostValue &document);

// ПолучитьСтрокуПоНомеру(n): true when the host answers yes; the line is
// then the current line of the object.
bool SelectLine(const common::HostValue &document, int n);
// A field of the current line as shown.
QString FieldText(const common::HostValue &document, const LineField &field);

// The texts a field that has nothing to show holds.
inline const QString kNothingToShow = QStringLiteral("???");

} // namespace document_editor
