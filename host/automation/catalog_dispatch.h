// The catalog object as the host's automation face shows it.
#pragma once

#include "host/automation/host_object.h"
#include "host/automation/open_base.h"
#include "host/engine/catalog_object.h"
#include "platform/com/dispatch_object.h"

#include <memory>

namespace host::automation {

// Puts one engine catalog object, owned by the wrapper alone, behind an automation dispatch
// interface. The static table maps the fixed member names to the handlers below, and name, code
// and parent have a setter beside the getter. The attributes vary with the catalog's kind, so they
// can't be in that table: extraMemberId turns such a name into an identifier, and invokeExtra
// later reads or, given a putValue, writes by that identifier. createDataObject makes the wrapper
// and hands it the engine object.
class CatalogDispatch : public platform::com::DispatchObject<CatalogDispatch, IHostObject> {
public:
    CatalogDispatch(OpenBasePtr open, std::unique_ptr<engine::CatalogObject> object);

    // Null marks this as a data object and not a value, even while an element is current in it.
    // LanguageContext therefore gives it no presentation or text form.
    engine::ValueCellPtr valueCell() override { return {}; }
    QString typeName() override;

protected:
    std::optional<platform::com::DISPID> extraMemberId(const QString &name) override;
    platform::com::Variant invokeExtra(platform::com::DISPID id, platform::com::WORD flags,
                                       platform::com::DispatchArgs &args,
                                       const platform::com::Variant *putValue) override;

private:
    using Args = platform::com::DispatchArgs;
    using Variant = platform::com::Variant;
    static const platform::com::DispatchTable<CatalogDispatch> &table();

    Variant findByCode(Args &);
    Variant isGroup(Args &);
    Variant name(Args &);
    void setName(const Variant &);
    Variant code(Args &);
    void setCode(const Variant &);
    Variant getAttribute(Args &);
    Variant setAttribute(Args &);
    Variant write(Args &);
    Variant useDate(Args &);
    Variant assignType(Args &);
    Variant valueType(Args &);
    Variant kind(Args &);
    Variant currentElement(Args &);
    Variant choose(Args &);
    Variant useOwner(Args &);
    Variant codeOrder(Args &);
    Variant selectElements(Args &);
    Variant nextElement(Args &);
    Variant parent(Args &);
    void setParent(const Variant &);
    Variant owner(Args &);
    Variant newGroup(Args &);
    Variant newElement(Args &);
    Variant selected(Args &);

    OpenBasePtr m_open;
    std::unique_ptr<engine::CatalogObject> m_object;
    // The attributes' identifiers, which answer as members of their own names.
    QStringList m_attributeNames;
};

} // namespace host::automation
