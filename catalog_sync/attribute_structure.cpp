// Reading the attribute structures and checking them against each other.
#include "catalog_sync/attribute_structure.h"

#include "catalog_sync/element_lines.h"
#include "catalog_sync/messages.h"

#include "common/host/connection.h"
#include "common/host/host_call.h"

namespace catalog_sync {

using common::CallMember;

namespace {

// Walks from the connection through Метаданные to the description of the catalog kCatalogName and
// keeps nothing between calls, so ReadAttributeLines pays for this walk once for the count and
// again for every attribute.
common::HostValue catalogDescription(const common::HostValue &connection)
{
    const common::HostValue metadata = CallMember(connection, QStringLiteral("Метаданные"));
    return CallMember(metadata, QStringLiteral("Справочник"), kCatalogName);
}

// One pass over `walked`: each line is looked up in `other`; a missing one
// is removed (with a message when `report`), a different one reported when
// `report`.
void controlPass(AttributeList &walked, AttributeList &other, bool report, SyncFeedback &feedback)
{
    int index = 0;
    // The count is asked again on each round because the loop itself removes lines, and a pause
    // may let other code change the list.
    while (index < walked.count()) {
        walked.select(index);
        feedback.pause();
        // The line at this index is read only after the check, since line() of a plain list needs
        // a valid index.
        if (index >= walked.count())
            break;
        const QString key = SelectedKey(walked.line(index));
        const int match = FindLineByKey(other.lines(), key);
        // A match of -1 clears the selection in the other list, which shows that the key was not
        // found there.
        other.select(match);
        feedback.pause();
        if (index >= walked.count())
            break;
        if (match < 0) {
            if (report)
                feedback.message(AttributeMissingMessage(key));
            walked.remove(index);
            continue;
        }
        // The match was found before the second pause, so its bound is checked again. Whole lines
        // are compared with letter case, so keys that differ only in case match but are reported
        // as different.
        if (report && match < other.count() && walked.line(index) != other.line(match))
            feedback.message(AttributeDiffersMessage(key));
        ++index;
    }
}

} // namespace

QStringList AttributeList::lines() const
{
    QStringList all;
    for (int i = 0; i < count(); ++i)
        all.append(line(i));
    return all;
}

// Type "Строка" with an empty kind and periodic 0 gives "Адрес=Строка. | 0" for "Адрес". The dot
// and the bar are written even then, because AttributeTypeOf splits the line at them.
QString AttributeLine(const QString &identifier, const QString &type, const QString &kind, int periodic)
{
    return identifier + QLatin1Char('=') + type + QLatin1Char('.') + kind + QStringLiteral(" | ")
           + QString::number(periodic);
}

void ReadAttributeLines(const common::HostValue &connection, const std::function<void(const QString &)> &add)
{
    const int count = common::CountValue(CallMember(catalogDescription(connection), QStringLiteral("Реквизит")));
    // The host counts attributes from 1, so the last one is number count itself.
    for (int i = 1; i <= count; ++i) {
        const common::HostValue attribute = CallMember(catalogDescription(connection), QStringLiteral("Реквизит"), i);
        const QString identifier = common::TrimmedText(CallMember(attribute, QStringLiteral("Идентификатор")));
        const QString type = common::TrimmedText(CallMember(attribute, QStringLiteral("Тип")));
        const QString kind = common::TrimmedText(CallMember(attribute, QStringLiteral("Вид")));
        const int periodic = common::CountValue(CallMember(attribute, QStringLiteral("Периодический")));
        add(AttributeLine(identifier, type, kind, periodic));
    }
}

void RunControl(AttributeList &reference, AttributeList &target, SyncFeedback &feedback)
{
    controlPass(reference, target, true, feedback);
    // The lines removed by the first pass had no match in the target, so walking the target
    // against the shortened reference list still removes just the keys that the reference lacked
    // from the start.
    controlPass(target, reference, false, feedback);
}

} // namespace catalog_sync
