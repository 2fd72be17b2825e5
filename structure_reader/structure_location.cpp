// The structure file's place, chosen anew at each use.
#include "structure_reader/structure_location.h"

#include "common/text/files.h"
#include "platform/shell/dos_path.h"

namespace structure_reader {

QString StructureFilePath(const QString &programFolder)
{
    const QString fileName = QStringLiteral("ListStr.txt");
    if (common::IsDriveWritable(programFolder))
        return programFolder + fileName;
    return platform::shell::mapDosPath(QStringLiteral("C:\\") + fileName);
}

} // namespace structure_reader
