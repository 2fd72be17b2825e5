// Value objects: catalog elements, documents and enumeration values as the
// host hands them out. Each stands over a live cell and reads it at every
// call, so an empty value (no element, no document, no parent, no owner) is
// still an object that answers: `Выбран()` 0, its texts "", its kind when
// known. The default value of each is its presentation (an element's name,
// a document's "kind number от date", an enumeration value's presentation,
// or its identifier when it has none; "" for an empty value), so the
// platform's conversion of the object to text gives that.
#pragma once

#include "host/automation/host_object.h"
#include "host/automation/open_base.h"
#include "platform/com/dispatch_object.h"

namespace host::automation {

// The value object for a reference value held in `cell` (an enumeration
// value, a catalog element or a document; Q_ASSERTed).
platform::com::ComPtr<platform::com::IDispatch> makeValueObject(const OpenBasePtr &open,
                                                                 const engine::ValueCellPtr &cell);

// A catalog element: Наименование, Код, Вид, Выбран, Владелец, Родитель,
// ЭтоГруппа, and the catalog's attributes as members of their own names.
class ElementValue : public platform::com::DispatchObject<ElementValue, IHostObject> {
public:
    ElementValue(OpenBasePtr open, engine::ValueCellPtr cell);

    engine::ValueCellPtr valueCell() override { return m_cell; }
    QString typeName() override;

protected:
    std::optional<platform::com::DISPID> extraMemberId(const QString &name) override;
    platform::com::Variant invokeExtra(platform::com::DISPID id, platform::com::WORD flags,
                                       platform::com::DispatchArgs &args,
                                       const platform::com::Variant *putValue) override;

private:
    static const platform::com::DispatchTable<ElementValue> &table();
    std::optional<engine::ElementRecord> record() const;
    const config::CatalogDef *catalog() const;

    platform::com::Variant name(platform::com::DispatchArgs &);
    platform::com::Variant code(platform::com::DispatchArgs &);
    platform::com::Variant kind(platform::com::DispatchArgs &);
    platform::com::Variant selected(platform::com::DispatchArgs &);
    platform::com::Variant owner(platform::com::DispatchArgs &);
    platform::com::Variant parent(platform::com::DispatchArgs &);
    platform::com::Variant isGroup(platform::com::DispatchArgs &);

    OpenBasePtr m_open;
    engine::ValueCellPtr m_cell;
};

// A document: НомерДок, ДатаДок, Вид, Комментарий, Выбран, Проведен, and the
// header and common attributes as members of their own names.
class DocumentValue : public platform::com::DispatchObject<DocumentValue, IHostObject> {
public:
    DocumentValue(OpenBasePtr open, engine::ValueCellPtr cell);

    engine::ValueCellPtr valueCell() override { return m_cell; }
    QString typeName() override;

protected:
    std::optional<platform::com::DISPID> extraMemberId(const QString &name) override;
    platform::com::Variant invokeExtra(platform::com::DISPID id, platform::com::WORD flags,
                                       platform::com::DispatchArgs &args,
                                       const platform::com::Variant *putValue) override;

private:
    static const platform::com::DispatchTable<DocumentValue> &table();
    std::optional<engine::DocumentRecord> record() const;
    QStringList attributeNames() const;

    platform::com::Variant number(platform::com::DispatchArgs &);
    platform::com::Variant date(platform::com::DispatchArgs &);
    platform::com::Variant kind(platform::com::DispatchArgs &);
    platform::com::Variant comment(platform::com::DispatchArgs &);
    platform::com::Variant selected(platform::com::DispatchArgs &);
    platform::com::Variant posted(platform::com::DispatchArgs &);

    OpenBasePtr m_open;
    engine::ValueCellPtr m_cell;
};

// An enumeration value: Идентификатор, Вид, Выбран, Представление,
// СистемныйИдентификатор.
class EnumValue : public platform::com::DispatchObject<EnumValue, IHostObject> {
public:
    EnumValue(OpenBasePtr open, engine::ValueCellPtr cell);

    engine::ValueCellPtr valueCell() override { return m_cell; }
    QString typeName() override;

protected:
    platform::com::Variant invokeExtra(platform::com::DISPID id, platform::com::WORD flags,
                                       platform::com::DispatchArgs &args,
                                       const platform::com::Variant *putValue) override;

private:
    static const platform::com::DispatchTable<EnumValue> &table();
    const config::EnumValueDef *definition() const;

    platform::com::Variant identifier(platform::com::DispatchArgs &);
    platform::com::Variant kind(platform::com::DispatchArgs &);
    platform::com::Variant selected(platform::com::DispatchArgs &);
    platform::com::Variant presentation(platform::com::DispatchArgs &);
    platform::com::Variant systemId(platform::com::DispatchArgs &);

    OpenBasePtr m_open;
    engine::ValueCellPtr m_cell;
};

} // namespace host::automation
