// Functional data files (*.vtc) in the host's own layout, file version 3. Every number is
// little-endian and the fields follow each other without padding:
//
//   int16    file version (3)
//   text     name of the source functional document, ending in a NUL byte (may be empty)
//   int16    number of linked protocols
//   text     the linked protocol's file name, ending in a NUL byte; only when that number is
//            above 0 (the host writes one)
//   int16    index of the current protocol
//   int16    data type: 1 = 16-bit unsigned integers, 2 = 32-bit floats
//   int16    number of volumes
//   int16    resolution relative to the anatomical document (1, 2 or 3)
//   int16    XStart, XEnd, YStart, YEnd, ZStart, ZEnd
//   uint8    left-right convention (0 unknown, 1 radiological, 2 neurological)
//   uint8    reference space (0 unknown, 1 native, 2 ACPC, 3 Talairach, 4 MNI)
//   float32  repetition time in ms
//
// Then the data: dimX x dimY x dimZ x volumes values of the data type, with dimX = (XEnd -
// XStart) / resolution and likewise for Y and Z. A header with both texts empty is 31 bytes.
//
// The stand-in host reads and writes these files; the user tools read their headers. Nothing
// here is part of the plug-in, which never reads a VTC.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace hostfiles {

inline constexpr std::int16_t kVtcFileVersion = 3;
inline constexpr std::int16_t kVtcUnsigned16 = 1;  // data type: 16-bit unsigned integers
inline constexpr std::int16_t kVtcFloat32 = 2;     // data type: 32-bit floats
// The longest text field read, NUL excluded; the host writes paths, far shorter.
inline constexpr std::size_t kMaxVtcTextLength = 65535;

struct VtcHeader {
  std::int16_t fileVersion = kVtcFileVersion;
  std::string sourceName;            // may be empty
  std::int16_t linkedProtocols = 0;  // protocolName is in the file only when above 0
  std::string protocolName;          // the linked protocol's file name
  std::int16_t currentProtocol = 0;
  std::int16_t dataType = kVtcFloat32;
  std::int16_t volumes = 0;
  std::int16_t resolution = 1;
  std::int16_t xStart = 0, xEnd = 0, yStart = 0, yEnd = 0, zStart = 0, zEnd = 0;
  std::uint8_t leftRightConvention = 0;
  std::uint8_t referenceSpace = 0;
  float repetitionTimeMs = 0.0f;  // as stored; see repetitionTimeKnown

  // Whether the repetition time is one: finite and above 0. The host's protocols in msec need
  // it; a header without one is read all the same.
  bool repetitionTimeKnown() const;
  // Voxels along each axis at the resolution; meaningful for a header that checkVtcHeader takes.
  std::uint64_t dimX() const;
  std::uint64_t dimY() const;
  std::uint64_t dimZ() const;
  // Bytes of the header as written: 31 plus the lengths of the texts it holds.
  std::uint64_t headerSize() const;
};

// Whether header describes data the host can hold; false with error set to one clause (such as
// "resolution 4, where 1, 2 or 3 is expected") for an unknown file version or data type, a
// resolution not 1-3, an End below its Start, a box that is empty or not a whole number of voxels
// at the resolution, fewer than 1 volume, a negative number of linked protocols, or data too large
// to count in bytes. A repetition time that is not known is no error.
bool checkVtcHeader(const VtcHeader& header, std::string& error);

// Bytes of data header promises: voxels x volumes x the size of its data type. Only for a header
// that checkVtcHeader takes (then it never overflows).
std::uint64_t vtcDataSize(const VtcHeader& header);

// Outcome of parsing a header from the first bytes of a file.
enum class VtcParse {
  Read,      // header filled, size set
  TooShort,  // the bytes end before the header does
  Refused,   // the bytes are no VTC header this reader takes; error says why
};

// Parses the header at the start of bytes (the first bytes of a file, or all of it). Read fills
// header and sets size to the bytes the header takes; the header then passes checkVtcHeader.
// TooShort when bytes end inside the header (more bytes of the file may complete it); Refused
// with error set to one clause otherwise. Never allocates by a count the bytes hold: texts are
// bounded by kMaxVtcTextLength and by bytes.
VtcParse parseVtcHeader(std::string_view bytes, VtcHeader& header, std::size_t& size,
                        std::string& error);

// The header as the host writes it; header.protocolName is written when linkedProtocols > 0.
std::string vtcHeaderBytes(const VtcHeader& header);

// What reading the header of a VTC file found.
struct VtcHeaderRead {
  VtcHeader header;
  std::uint64_t headerSize = 0;
  std::uint64_t fileSize = 0;

  std::uint64_t dataSize() const { return vtcDataSize(header); }
  // The file holds all the data the header promises (it may hold more).
  bool complete() const { return fileSize - headerSize >= dataSize(); }
  // The file holds more bytes than header and data.
  bool longer() const { return fileSize - headerSize > dataSize(); }
  // One clause on the file's size against its header: "holds N bytes of data where its header
  // promises M (...)" when it is shorter, "holds N bytes more than its header and data" when
  // longer; empty when it holds exactly its header and data.
  std::string sizeClause() const;
};

// Reads the header of the VTC file at path (a narrow path in the process code page), never its
// data. False with error set to one clause when the file cannot be opened or read ("cannot be
// opened"), is shorter than its header ("shorter than a VTC header") or its header is refused
// (parseVtcHeader's clause). A file shorter than its data is read: see complete().
bool readVtcHeader(const std::string& path, VtcHeaderRead& read, std::string& error);

// Reads header and everything after it from the VTC file at path, for a program that saves the
// file again. Refuses as readVtcHeader, and also a file shorter than its header promises
// (sizeClause) and one whose data exceed maxDataBytes. data receives every byte after the header,
// any bytes beyond the promised data included, so that saving loses nothing.
bool readVtcFile(const std::string& path, std::uint64_t maxDataBytes, VtcHeader& header,
                 std::string& data, std::string& error);

// Writes header and data to path, complete or not at all; false with error set on failure (the
// file at path is then as it was).
bool writeVtcFile(const std::string& path, const VtcHeader& header, std::string_view data,
                  std::string& error);

}  // namespace hostfiles
