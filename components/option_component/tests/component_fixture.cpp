// Registering the option component for the tests.
#include "components/option_component/tests/component_fixture.h"

#include "platform/com/errorinfo.h"
#include "platform/com/loader.h"

#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

namespace option_test {

// Registers the component once per process, however many test suites ask for it, because the work
// sits in the initializer of a static. The profile folder is set before the library is loaded and
// is itself static, so it lasts until the process ends.
void prepareComponent()
{
    static QTemporaryDir profiles;
    static const bool done = [] {
        testing_host::prepareHost();
        qputenv("OSTREL_PROFILE_FOLDER", profiles.path().toUtf8());
        QString failure;
        void *library = platform::com::loadComponentLibrary(kLibrary, &failure);
        auto registerServer = library ? reinterpret_cast<platform::com::DllRegisterServerFunction>(
                                            platform::com::componentExport(library, kLibrary, "DllRegisterServer", &failure))
                                      : nullptr;
        // Without a registered class no test could create the object, so the whole run stops here.
        if (!registerServer || platform::com::failed(registerServer())) {
            std::fprintf(stderr, "cannot register %s: %s\n", qPrintable(kLibrary),
                         qPrintable(failure + platform::com::takeErrorDescription()));
            std::exit(1);
        }
        return true;
    }();
    Q_UNUSED(done);
}

} // namespace option_test
