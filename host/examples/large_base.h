// A generated base of a chosen size, for benchmarks: many catalog and
// document kinds with attributes, and one catalog with many elements.
#pragma once

#include <QString>

namespace host::examples {

struct LargeBaseSize {
    int catalogs = 1000;      // catalog kinds besides the large catalog
    int attributes = 10;      // attributes of each catalog and header attributes of each document kind
    int documents = 1000;     // document kinds
    int elements = 100000;    // elements of the catalog "БольшойСправочник"
};

// The configuration text of such a base.
QString largeConfigurationText(const LargeBaseSize &size);

// Builds the base into `folder` (replaced whole when it exists). Throws
// host::engine::Refusal.
void buildLargeBase(const QString &folder, const LargeBaseSize &size);

} // namespace host::examples
