// The document object as the host's automation face shows it.
#pragma once

#include "host/automation/host_object.h"
#include "host/automation/open_base.h"
#include "host/engine/document_object.h"
#include "platform/com/dispatch_object.h"

#include <memory>

namespace host::automation {

// Dispatch face of one engine document object, made by createDataObject. Fixed members are served
// by the handlers listed in table(), while the attributes of the document's kind are served by
// extraMemberId and invokeExtra, both working from attributeNames(). The wrapper keeps no document
// state of its own: the current document and line are held by the engine object.
class DocumentDispatch : public platform::com::DispatchObject<DocumentDispatch, IHostObject> {
public:
    DocumentDispatch(OpenBasePtr open, std::unique_ptr<engine::DocumentObject> object);

    // Null because the wrapper is a data object, not a document value. The document itself is
    // obtained through currentDocument.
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
    static const platform::com::DispatchTable<DocumentDispatch> &table();
    // Extra identifiers are positions in this list, so both extra-member methods must take it from
    // here.
    QStringList attributeNames() const;

    Variant choose(Args &);
    Variant selected(Args &);
    Variant currentDocument(Args &);
    Variant findByNumber(Args &);
    Variant date(Args &);
    void setDate(const Variant &);
    Variant number(Args &);
    void setNumber(const Variant &);
    Variant lineCount(Args &);
    Variant lineNumber(Args &);
    Variant getAttribute(Args &);
    Variant setAttribute(Args &);
    Variant write(Args &);
    Variant selectLine(Args &);
    Variant newLine(Args &);
    Variant deleteLine(Args &);
    Variant deleteLines(Args &);
    Variant post(Args &);
    Variant posted(Args &);
    Variant newDocument(Args &);
    Variant kind(Args &);

    OpenBasePtr m_open;
    std::unique_ptr<engine::DocumentObject> m_object;
};

} // namespace host::automation
