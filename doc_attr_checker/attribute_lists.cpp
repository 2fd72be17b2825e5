// Document attributes through the host's metadata object.
#include "doc_attr_checker/attribute_lists.h"

#include "common/host/connection.h"
#include "common/host/host_call.h"
#include "common/text/text.h"

namespace doc_attr_checker {
namespace {

using common::CallMember;
using common::HostValue;

// Reads which attributes a document kind has by asking the host's metadata object through
// CallMember, and places an identifier in one of the sections. The member names here select a
// section; the header and table-part functions differ in nothing but the name they pass to the
// shared ListKindAttrs and IsKindAttr. Called without an argument such a member answers a count,
// with a number the attribute at that index, and with an identifier a description whose "Выбран"
// tells whether it exists. Listing clears the caller's list, reads the count, then sets a line for
// each index.
const QString kCommonMember = QStringLiteral("ОбщийРеквизитДокумента");
const QString kHeaderMember = QStringLiteral("РеквизитШапки");
const QString kTableMember = QStringLiteral("РеквизитТабличнойЧасти");

HostValue Metadata(const HostValue &connection)
{
    return CallMember(connection, QStringLiteral("Метаданные"));
}

HostValue DocumentKind(const HostValue &connection, const QString &kind)
{
    return CallMember(Metadata(connection), QStringLiteral("Документ"), kind);
}

bool IsChosen(const HostValue &description)
{
    return common::AnswersYes(CallMember(description, QStringLiteral("Выбран")));
}

// The count a member answers when it is greater than 0 as a number; 0
// otherwise.
int PositiveCount(const HostValue &answer)
{
    return common::NumberSign(answer) > 0 ? common::CountValue(answer) : 0;
}

QString TextOf(const HostValue &description, const QString &member)
{
    return common::TrimmedText(CallMember(description, member));
}

// Reads the attributes 1 to `count` that `describe` gives and sets a line
// for each.
template <class Describe>
int FillSection(int count, QStringList &list, Describe describe)
{
    // Host indices begin at 1, so the loop includes `count`.
    for (int i = 1; i <= count; ++i) {
        const HostValue description = describe(i);
        const QString identifier = TextOf(description, QStringLiteral("Идентификатор"));
        const QString kind = TextOf(description, QStringLiteral("Вид"));
        const QString type = TextOf(description, QStringLiteral("Тип"));
        // Merging instead of appending keeps one line per identifier: a repeat takes over the
        // earlier line's place, so the last description read wins.
        SetAttributeLine(list, identifier, AttributeLine(identifier, kind, type));
    }
    // The lines are counted, not the indices read: three indices with one repeated identifier give
    // 2. Callers must pass an emptied list.
    return int(list.size());
}

int ListKindAttrs(const HostValue &connection, const QString &kind, const QString &member,
                  QStringList &list)
{
    // Cleared before any check, so an early return leaves no lines from a previous section or
    // kind.
    list.clear();
    const QString name = common::Trim(kind);
    if (common::IsEmptyValue(connection) || name.isEmpty())
        return 0;
    // An unknown kind stops here, before its attributes are counted.
    if (!IsChosen(DocumentKind(connection, name)))
        return 0;
    const int count = PositiveCount(CallMember(DocumentKind(connection, name), member));
    if (count <= 0)
        return 0;
    return FillSection(count, list, [&](int i) { return CallMember(DocumentKind(connection, name), member, i); });
}

bool IsKindAttr(const HostValue &connection, const QString &kind, const QString &member,
                const QString &identifier)
{
    const QString name = common::Trim(kind);
    const QString attribute = common::Trim(identifier);
    if (common::IsEmptyValue(connection) || name.isEmpty() || attribute.isEmpty())
        return false;
    return IsChosen(CallMember(DocumentKind(connection, name), member, attribute));
}

} // namespace

QString AttributeLine(const QString &identifier, const QString &kind, const QString &type)
{
    return identifier + QStringLiteral("=Вид:") + kind + QStringLiteral(";  Тип:") + type;
}

void SetAttributeLine(QStringList &lines, const QString &identifier, const QString &line)
{
    for (QString &existing : lines) {
        // Whole identifiers are compared: "СУММА=Вид:;  Тип:Строка" yields "СУММА" and matches
        // "Сумма", while a line for "Суммы" doesn't.
        if (existing.section(QLatin1Char('='), 0, 0).compare(identifier, Qt::CaseInsensitive) == 0) {
            existing = line;
            return;
        }
    }
    lines.append(line);
}

int ListCommonAttrs(const HostValue &connection, QStringList &list)
{
    list.clear();
    if (common::IsEmptyValue(connection))
        return 0;
    const int count = PositiveCount(CallMember(Metadata(connection), kCommonMember));
    if (count <= 0)
        return 0;
    return FillSection(count, list, [&](int i) { return CallMember(Metadata(connection), kCommonMember, i); });
}

int ListHeaderAttrs(const HostValue &connection, const QString &kind, QStringList &list)
{
    return ListKindAttrs(connection, kind, kHeaderMember, list);
}

int ListTableAttrs(const HostValue &connection, const QString &kind, QStringList &list)
{
    return ListKindAttrs(connection, kind, kTableMember, list);
}

bool IsCommonAttr(const HostValue &connection, const QString &identifier)
{
    const QString attribute = common::Trim(identifier);
    if (common::IsEmptyValue(connection) || attribute.isEmpty())
        return false;
    return IsChosen(CallMember(Metadata(connection), kCommonMember, attribute));
}

bool IsHeaderAttr(const HostValue &connection, const QString &kind, const QString &identifier)
{
    return IsKindAttr(connection, kind, kHeaderMember, identifier);
}

bool IsTableAttr(const HostValue &connection, const QString &kind, const QString &identifier)
{
    return IsKindAttr(connection, kind, kTableMember, identifier);
}

// The checks run in order and stop at the first hit, so a common attribute is settled without
// asking about the kind. Without a connection or with a blank identifier all three answer false
// and the result is None.
AttrClass ClassifyAttr(const HostValue &connection, const QString &kind, const QString &identifier)
{
    if (IsCommonAttr(connection, identifier))
        return AttrClass::Common;
    if (IsHeaderAttr(connection, kind, identifier))
        return AttrClass::Header;
    if (IsTableAttr(connection, kind, identifier))
        return AttrClass::TablePart;
    return AttrClass::None;
}

void ReadAttributeSections(const HostValue &connection, const QString &kind,
                           const std::function<void(const QStringList &)> &add)
{
    if (common::IsEmptyValue(connection))
        return;
    const QString name = common::Trim(kind);
    // One list serves all three sections because each listing function empties it first.
    QStringList work;
    // Each title goes out before its section is read, so if a host call throws, the title and the
    // earlier sections have already been delivered.
    add({QStringLiteral("Общие реквзиты :")});
    ListCommonAttrs(connection, work);
    add(work);
    add({QStringLiteral("-------"), QStringLiteral("Реквизиты шапки :")});
    ListHeaderAttrs(connection, name, work);
    add(work);
    add({QStringLiteral("-------"), QStringLiteral("Реквизиты табличной части :")});
    ListTableAttrs(connection, name, work);
    add(work);
}

} // namespace doc_attr_checker
