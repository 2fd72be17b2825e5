// libFuzzer entry of the compound-file reader: opens the input as a file,
// walks every storage and reads every stream. A damaged file may only end
// in StorageError; anything else (a crash, a hang, a sanitizer report, an
// allocation beyond the input's size) is a finding.
#include "platform/storage/compound_file.h"

#include <cstddef>
#include <cstdint>

namespace {

using namespace platform::storage;

void readEverything(const Storage &storage)
{
    for (const Element &element : storage.elements()) {
        if (const auto child = storage.storage(element.name))
            readEverything(*child);
        if (const auto stream = storage.stream(element.name)) {
            if (stream->readAll().size() != stream->size())
                __builtin_trap();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    try {
        readEverything(CompoundFile::fromBytes(bytes, QStringLiteral("fuzz input")).root());
    } catch (const StorageError &) {
    }
    return 0;
}
