// Building the content of a compound file, and the format's name rules.
#include "platform/storage/storage_content.h"

#include "platform/storage/error.h"
#include "platform/storage/format.h"

namespace platform::storage {
namespace {

// Builds the in-memory tree that the writer turns into a file, refusing bad names as they are
// added. Both add methods go through checkNewName(), which tests length and characters and then
// looks for the folded name among this storage's children, before anything is changed. Nested
// storages keep their own name sets, so one name may recur at different levels.
bool isAllowedName(const QString &name)
{
    if (name.isEmpty() || name.size() > format::kEntryMaxNameUnits)
        return false;
    for (QChar ch : name) {
        if (ch == u'/' || ch == u'\\' || ch == u':' || ch == u'!' || ch.unicode() == 0)
            return false;
    }
    return true;
}

// Upper-casing one code unit at a time, as the format compares names.
char16_t upperUnit(QChar ch)
{
    return ch.toUpper().unicode();
}

QString foldedName(const QString &name)
{
    // Folding unit by unit keeps the length, whereas QString::toUpper() may turn one letter into
    // two, so two keys are equal exactly when the names tie in sibling order.
    QString folded(name.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < name.size(); ++i)
        folded[i] = QChar(upperUnit(name.at(i)));
    return folded;
}

int compareInSiblingOrder(const QString &a, const QString &b)
{
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    for (qsizetype i = 0; i < a.size(); ++i) {
        const char16_t ua = upperUnit(a.at(i));
        const char16_t ub = upperUnit(b.at(i));
        if (ua != ub)
            return ua < ub ? -1 : 1;
    }
    return 0;
}

} // namespace

bool precedesInSiblingOrder(const QString &a, const QString &b)
{
    return compareInSiblingOrder(a, b) < 0;
}

void StorageContent::checkNewName(const QString &name) const
{
    if (!isAllowedName(name))
        throw StorageError(QStringLiteral("Недопустимое имя элемента составного файла: \"%1\"").arg(name));
    if (m_foldedNames.contains(foldedName(name)))
        throw StorageError(QStringLiteral("Элемент \"%1\" уже есть в хранилище").arg(name));
}

StorageContent &StorageContent::addStorage(const QString &name)
{
    checkNewName(name);
    m_foldedNames.insert(foldedName(name));
    m_children.push_back(Child{name, {}, std::make_unique<StorageContent>()});
    // The child is owned through a pointer, so this reference stays valid when later additions
    // make the vector grow.
    return *m_children.back().storage;
}

void StorageContent::addStream(const QString &name, const QByteArray &data)
{
    checkNewName(name);
    m_foldedNames.insert(foldedName(name));
    m_children.push_back(Child{name, data, nullptr});
}

} // namespace platform::storage
