// catalog_editor's attribute boxes.
#include "catalog_editor/attribute_boxes.h"

#include "dialogs/open_type_queries.h"

namespace catalog_editor {

// Walks a fixed table that pairs each box's name with its attribute and returns one text per row,
// in table order. The kind comes from the caller, but the attribute names are fixed, so the kind
// must have all four.
QList<dialogs::BoxText> AttributeBoxes(const common::HostValue &connection, const QString &catalogKind,
                                       const QString &codeText)
{
    const std::pair<const char *, QString> rows[] = {
        {"Edit_N", kAnyTypeAttribute},
        {"Edit_NR", kAnyCatalogAttribute},
        {"Edit_ND", kAnyDocumentAttribute},
        {"Edit_Prim", kNoteAttribute},
    };
    QList<dialogs::BoxText> boxes;
    for (const auto &[box, attribute] : rows)
        boxes.append({QString::fromLatin1(box),
                      dialogs::ShortValueText(connection, catalogKind, attribute, codeText, QString())});
    return boxes;
}

} // namespace catalog_editor
