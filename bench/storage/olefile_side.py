# The olefile side of bench_storage: times the same two jobs on the same file
# and prints the best of N runs of each, in seconds, as JSON.
import json
import sys
import time

import olefile

path, stream, output, runs = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4])


def list_tree():
    ole = olefile.OleFileIO(path)
    names = ole.listdir(streams=True, storages=True)
    ole.close()
    return len(names)


def extract():
    ole = olefile.OleFileIO(path)
    data = ole.openstream(stream).read()
    ole.close()
    with open(output, "wb") as out:
        out.write(data)
    return len(data)


def best(job):
    times = []
    for _ in range(runs):
        start = time.perf_counter()
        job()
        times.append(time.perf_counter() - start)
    return min(times)


json.dump({"tree": best(list_tree), "extract": best(extract), "elements": list_tree(), "bytes": extract()},
          sys.stdout)
