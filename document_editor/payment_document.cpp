// The reads of a payment document through its document object.
#include "document_editor/payment_document.h"

#include "common/host/connection.h"
#include "common/host/host_call.h"

namespace document_editor {

using common::CallMember;
using common::HostValue;

namespace {

// Reads a payment document through calls made by member name on the host's document object, and
// turns each answer into a bool, a count or trimmed text. Nothing is kept between calls: an
// attribute is read from whatever document and line the object stands on at that moment.
// FindByNumber therefore has to succeed before the header reads mean anything, and SelectLine
// before FieldText.
HostValue Attribute(const HostValue &document, const QString &attribute)
{
    return CallMember(document, QStringLiteral("ПолучитьАтрибут"), attribute);
}

} // namespace

HostValue OpenDocumentKind(const HostValue &connection, const QString &kind)
{
    return CallMember(connection, QStringLiteral("CreateObject"), QStringLiteral("Документ.") + kind);
}

bool FindByNumber(const HostValue &document, int number)
{
    return common::AnswersYes(CallMember(document, QStringLiteral("НайтиПоНомеру"), number, QString(), QString()));
}

HostValue CurrentDocument(const HostValue &document)
{
    return CallMember(document, QStringLiteral("ТекущийДокумент"));
}

QString DateText(const HostValue &document)
{
    return common::TrimmedText(CallMember(document, QStringLiteral("ДатаДок")));
}

QString LineCountText(const HostValue &document)
{
    return common::TrimmedText(CallMember(document, QStringLiteral("КоличествоСтрок")));
}

int LineCount(const HostValue &document)
{
    return common::CountValue(CallMember(document, QStringLiteral("КоличествоСтрок")));
}

QString CommentText(const HostValue &document)
{
    return common::TrimmedText(Attribute(document, kCommentAttribute));
}

// The city attribute holds a catalog element rather than a text, so a second call asks that
// element for its name.
QString CityText(const HostValue &document)
{
    return common::TrimmedText(CallMember(Attribute(document, kCityAttribute), QStringLiteral("Наименование")));
}

bool SelectLine(const HostValue &document, int n)
{
    return common::AnswersYes(CallMember(document, QStringLiteral("ПолучитьСтрокуПоНомеру"), n));
}

QString FieldText(const HostValue &document, const LineField &field)
{
    const HostValue value = Attribute(document, field.attribute);
    switch (field.kind) {
    case FieldKind::Element:
        return common::TrimmedText(CallMember(value, QStringLiteral("Наименование")));
    case FieldKind::Enumeration:
        return common::TrimmedText(CallMember(value, QStringLiteral("Идентификатор")));
    // A number needs no further call: it leaves the switch and the attribute's own value becomes
    // the text, while the other two kinds return a member of that value.
    case FieldKind::Number:
        break;
    }
    return common::TrimmedText(value);
}

} // namespace document_editor
