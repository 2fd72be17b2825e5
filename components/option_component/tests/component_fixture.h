// The option component for a test: the host fixture's bases and class
// registry, the library registered in it, and a temporary profile folder.
#pragma once

#include "testing/host_fixture.h"

#include <QString>

namespace option_test {

// Prepares the host, registers option_component and points the host's
// profile storage at a temporary folder, the first time.
void prepareComponent();

inline const QString kLibrary = QStringLiteral(OPTION_COMPONENT_LIBRARY);

class ComponentTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { prepareComponent(); }
};

} // namespace option_test
