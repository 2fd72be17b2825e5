// The structure text made straight from the host's configuration model, in
// process and without late binding: the same lines the walk writes for a
// generated base, as the baseline that shows what late binding costs.
#pragma once

#include "host/config/configuration.h"

#include <QStringList>

namespace bench {

QStringList DirectStructureLines(const host::config::Configuration &configuration);

} // namespace bench
