// The four answers of the attribute check.
#include "doc_attr_checker/messages.h"

namespace doc_attr_checker {

// Builds the sentence for each place an identifier can belong to, from a shared opening and,
// except for common attributes, a closing that quotes the kind untrimmed.
QString CheckMessage(AttrClass place, const QString &identifier, const QString &kind)
{
    const QString subject = QStringLiteral("Реквизит <") + identifier + QStringLiteral("> ");
    const QString ofKind = QStringLiteral(" документа типа <") + kind + QStringLiteral(">");
    switch (place) {
    case AttrClass::Common:
        return subject + QStringLiteral("относится к общим реквизитам документов");
    case AttrClass::Header:
        return subject + QStringLiteral("принадлежит шапке") + ofKind;
    case AttrClass::TablePart:
        return subject + QStringLiteral("принадлежит табличной части") + ofKind;
    case AttrClass::None:
        break;
    }
    // None leaves the switch and ends here, so every path returns a sentence.
    return subject + QStringLiteral("не корректен для") + ofKind;
}

} // namespace doc_attr_checker
