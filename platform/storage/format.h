// The compound file's on-disk layout: every offset, size and magic value the
// reader and the writer use, named once. All integers are little-endian.
#pragma once

#include <QtGlobal>

namespace platform::storage::format {

// Header, at file offset 0. Its sector is 512 bytes in version 3 and 4096 in
// version 4 (the bytes after the first 512 are zero).
//
//   OFFSET  SIZE  DESCRIPTION
//   0x00      8   signature D0 CF 11 E0 A1 B1 1A E1
//   0x08     16   class id, zero
//   0x18      2   minor version, 0x003E
//   0x1A      2   major version, 3 or 4
//   0x1C      2   byte order mark FFFE (little-endian)
//   0x1E      2   sector shift: 9 in version 3, 12 in version 4
//   0x20      2   mini sector shift, 6
//   0x22      6   reserved, zero
//   0x28      4   number of directory sectors (zero in version 3)
//   0x2C      4   number of FAT sectors
//   0x30      4   first directory sector
//   0x34      4   transaction signature, zero
//   0x38      4   mini stream cutoff, 4096
//   0x3C      4   first mini FAT sector
//   0x40      4   number of mini FAT sectors
//   0x44      4   first DIFAT sector
//   0x48      4   number of DIFAT sectors
//   0x4C    436   the first 109 DIFAT entries (FAT sector numbers)
inline constexpr unsigned char kSignature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
inline constexpr int kHeaderMinorVersion = 0x18;
inline constexpr int kHeaderMajorVersion = 0x1A;
inline constexpr int kHeaderByteOrder = 0x1C;
inline constexpr int kHeaderSectorShift = 0x1E;
inline constexpr int kHeaderMiniSectorShift = 0x20;
inline constexpr int kHeaderDirectorySectorCount = 0x28;
inline constexpr int kHeaderFatSectorCount = 0x2C;
inline constexpr int kHeaderFirstDirectorySector = 0x30;
inline constexpr int kHeaderMiniStreamCutoff = 0x38;
inline constexpr int kHeaderFirstMiniFatSector = 0x3C;
inline constexpr int kHeaderMiniFatSectorCount = 0x40;
inline constexpr int kHeaderFirstDifatSector = 0x44;
inline constexpr int kHeaderDifatSectorCount = 0x48;
inline constexpr int kHeaderDifat = 0x4C;
inline constexpr int kHeaderDifatEntries = 109;
inline constexpr int kHeaderFieldsSize = 512;

inline constexpr quint16 kMinorVersion = 0x003E;
inline constexpr quint16 kByteOrderMark = 0xFFFE;
inline constexpr quint16 kVersion3 = 3;
inline constexpr quint16 kVersion4 = 4;
inline constexpr quint16 kVersion3SectorShift = 9;
inline constexpr quint16 kVersion4SectorShift = 12;
inline constexpr quint16 kMiniSectorShift = 6;
inline constexpr quint32 kMiniSectorSize = 1u << kMiniSectorShift;
inline constexpr quint32 kMiniStreamCutoff = 4096;

// Sector numbers up to kMaxRegularSector name sectors; the rest are markers
// in FAT, DIFAT and mini FAT entries.
inline constexpr quint32 kMaxRegularSector = 0xFFFFFFFA;
inline constexpr quint32 kDifatSector = 0xFFFFFFFC;
inline constexpr quint32 kFatSector = 0xFFFFFFFD;
inline constexpr quint32 kEndOfChain = 0xFFFFFFFE;
inline constexpr quint32 kFreeSector = 0xFFFFFFFF;

// A DIFAT sector holds (sector size / 4 - 1) FAT sector numbers followed by
// the number of the next DIFAT sector.

// Directory entry, 128 bytes, packed into the directory sectors in order;
// entry 0 is the root storage.
//
//   OFFSET  SIZE  DESCRIPTION
//   0x00     64   name, UTF-16LE, zero-terminated, at most 31 code units
//   0x40      2   name length in bytes, terminator included
//   0x42      1   object type (kObject* below)
//   0x43      1   colour in the red-black sibling tree: 0 red, 1 black
//   0x44      4   left sibling id
//   0x48      4   right sibling id
//   0x4C      4   child id (root of the children's sibling tree)
//   0x50     16   class id
//   0x60      4   state bits
//   0x64      8   creation time
//   0x6C      8   modification time
//   0x74      4   first sector of the stream (root: of the mini stream)
//   0x78      8   stream size; version 3 readers use only the low 32 bits
inline constexpr int kEntrySize = 128;
inline constexpr int kEntryName = 0x00;
inline constexpr int kEntryNameCapacity = 64;
inline constexpr int kEntryMaxNameUnits = 31;
inline constexpr int kEntryNameLength = 0x40;
inline constexpr int kEntryObjectType = 0x42;
inline constexpr int kEntryColour = 0x43;
inline constexpr int kEntryLeftSibling = 0x44;
inline constexpr int kEntryRightSibling = 0x48;
inline constexpr int kEntryChild = 0x4C;
inline constexpr int kEntryStartSector = 0x74;
inline constexpr int kEntryStreamSize = 0x78;

inline constexpr quint8 kObjectUnallocated = 0;
inline constexpr quint8 kObjectStorage = 1;
inline constexpr quint8 kObjectStream = 2;
inline constexpr quint8 kObjectRoot = 5;

inline constexpr quint8 kColourRed = 0;
inline constexpr quint8 kColourBlack = 1;

inline constexpr quint32 kNoEntry = 0xFFFFFFFF;

} // namespace platform::storage::format
