# Lists a compound file with the independent reader python3-olefile, strict
# about format errors: one JSON object per element (path from the root as a
# list of names, kind, size, MD5 of a stream's bytes), sorted by path, and
# the sector size.
import hashlib
import json
import sys

import olefile

ole = olefile.OleFileIO(sys.argv[1], raise_defects=olefile.DEFECT_INCORRECT)
elements = []
for path in ole.listdir(streams=True, storages=True):
    kind = ole.get_type(path)
    element = {"path": path, "kind": kind, "size": 0, "md5": ""}
    if kind == olefile.STGTY_STREAM:
        data = ole.openstream(path).read()
        element["size"] = len(data)
        element["md5"] = hashlib.md5(data).hexdigest()
    elements.append(element)
elements.sort(key=lambda e: e["path"])
json.dump({"sectorSize": ole.sector_size, "elements": elements}, sys.stdout)
