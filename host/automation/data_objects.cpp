// CreateObject: the engine's data object wrapped in its dispatch object.
#include "host/automation/data_objects.h"

#include "host/automation/catalog_dispatch.h"
#include "host/automation/document_dispatch.h"
#include "host/automation/periodic_dispatch.h"

namespace host::automation {

using namespace platform::com;

// Has the open base create the engine object for the kind, then moves whichever alternative came
// back into its matching dispatch wrapper. The wrapper becomes the sole owner of the engine
// object, and shares the open base.
Variant createDataObject(const OpenBasePtr &open, const QString &kindText)
{
    engine::DataObject object = open->base->createObject(kindText);
    ComPtr<IDispatch> result;
    if (auto *catalog = std::get_if<std::unique_ptr<engine::CatalogObject>>(&object))
        result = ComPtr<IDispatch>::adopt(new CatalogDispatch(open, std::move(*catalog)));
    else if (auto *document = std::get_if<std::unique_ptr<engine::DocumentObject>>(&object))
        result = ComPtr<IDispatch>::adopt(new DocumentDispatch(open, std::move(*document)));
    else if (auto *periodic = std::get_if<std::unique_ptr<engine::PeriodicObject>>(&object))
        result = ComPtr<IDispatch>::adopt(new PeriodicDispatch(open, std::move(*periodic)));
    // Result is still null when none of the three alternatives was held, and the caller then gets
    // an empty variant.
    return result ? Variant::fromObject(result) : Variant();
}

} // namespace host::automation
