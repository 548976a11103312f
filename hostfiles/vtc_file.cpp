/*
 * Reads and writes VTC files, which hold a little-endian header with two NUL-ended texts followed
 * by raw data. parseVtcHeader walks the header with FieldReader and then validates it with
 * checkVtcHeader. openAndReadHeader feeds that parser growing prefixes of a file until the header
 * is complete, so finding the header never means reading the data. vtcHeaderBytes writes the
 * fields in the order parseVtcHeader reads them, and writeVtcFile appends the data and writes
 * atomically. VtcHeaderRead sets the file's size against the header's size and the data size it
 * promises.
 */
#include "hostfiles/vtc_file.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>

#include "fileio/native_path.h"
#include "fileio/whole_file.h"

namespace hostfiles {
namespace {

// The bytes of a header with both texts empty.
constexpr std::uint64_t kFixedHeaderSize = 31;

// Reads little-endian fields one after the other from the first bytes of a file.
class FieldReader {
 public:
  // bytes_ is a view, so the caller's buffer must outlive the reader. The position moves only on a
  // successful read, which leaves it in place on a failed one.
  explicit FieldReader(std::string_view bytes) : bytes_(bytes) {}

  bool int16(std::int16_t& value) {
    // pos_ never exceeds the size, so the subtraction cannot wrap, and a field is never read in
    // part.
    if (bytes_.size() - pos_ < 2) return false;
    // Low byte first: 0x03 0x00 gives 3, and 0xFF 0xFF gives 65535, which becomes -1 as int16.
    value = static_cast<std::int16_t>(byte(0) | byte(1) << 8);
    pos_ += 2;
    return true;
  }

  bool uint8(std::uint8_t& value) {
    if (pos_ >= bytes_.size()) return false;
    value = static_cast<std::uint8_t>(byte(0));
    pos_ += 1;
    return true;
  }

  bool float32(float& value) {
    if (bytes_.size() - pos_ < 4) return false;
    const std::uint32_t bits =
        static_cast<std::uint32_t>(byte(0)) | static_cast<std::uint32_t>(byte(1)) << 8 |
        static_cast<std::uint32_t>(byte(2)) << 16 | static_cast<std::uint32_t>(byte(3)) << 24;
    // The four bytes are taken as a bit pattern, so NaN and infinities arrive as stored;
    // repetitionTimeKnown tells them apart.
    value = std::bit_cast<float>(bits);
    pos_ += 4;
    return true;
  }

  // A text ending in a NUL byte. False when the bytes end first; tooLong when no NUL comes
  // within kMaxVtcTextLength bytes.
  bool text(std::string& value, bool& tooLong) {
    // The reader looks at no more than kMaxVtcTextLength + 1 bytes, so a NUL at the last of them
    // still yields a 65535-byte text. tooLong is set only when that whole window held no NUL. When
    // the bytes simply ran out, the result is TooShort, because more of the file may complete the
    // text.
    const std::string_view rest = bytes_.substr(pos_, kMaxVtcTextLength + 1);
    const std::size_t nul = rest.find('\0');
    if (nul == std::string_view::npos) {
      tooLong = rest.size() > kMaxVtcTextLength;
      return false;
    }
    value.assign(rest.substr(0, nul));
    // Moves past the NUL as well as the text.
    pos_ += nul + 1;
    return true;
  }

  std::size_t position() const { return pos_; }

 private:
  // Every caller checks the bounds before calling this.
  unsigned byte(std::size_t at) const { return static_cast<unsigned char>(bytes_[pos_ + at]); }

  std::string_view bytes_;
  std::size_t pos_ = 0;
};

// Low byte first, matching FieldReader::int16: -1 becomes 0xFF 0xFF.
void putInt16(std::string& out, std::int16_t value) {
  const auto bits = static_cast<std::uint16_t>(value);
  out += static_cast<char>(bits & 0xFF);
  out += static_cast<char>(bits >> 8);
}

void putText(std::string& out, const std::string& text) {
  out += text;
  out += '\0';
}

// Takes the difference in 32 bits, because xStart -32768 and xEnd 32767 differ by 65535, which no
// int16 holds. Callers rule out End below Start first.
std::uint64_t extent(std::int16_t start, std::int16_t end) {
  return static_cast<std::uint64_t>(static_cast<std::int32_t>(end) - start);
}

// An axis of the box: its End not below its Start, not empty, a whole number of voxels.
bool checkAxis(char axis, std::int16_t start, std::int16_t end, std::int16_t resolution,
               std::string& error) {
  // Checks in order for a reversed axis, an empty one, then a partial voxel. 0..100 is refused at
  // resolution 3 (100 % 3 = 1) and gives 50 voxels at resolution 2.
  const std::string name(1, axis);
  if (end < start) {
    error =
        name + "End " + std::to_string(end) + " below " + name + "Start " + std::to_string(start);
    return false;
  }
  const std::uint64_t length = extent(start, end);
  if (length == 0) {
    error =
        "an empty box (" + name + "Start and " + name + "End both " + std::to_string(start) + ")";
    return false;
  }
  // checkVtcHeader has already held resolution to 1..3, so the modulo never divides by zero.
  if (length % static_cast<std::uint64_t>(resolution) != 0) {
    error = name + " extent " + std::to_string(start) + ".." + std::to_string(end) +
            " not a whole number of voxels at resolution " + std::to_string(resolution);
    return false;
  }
  return true;
}

// Any type other than 16-bit counts as 4 bytes; callers pass only a type that checkVtcHeader
// accepts.
std::uint64_t bytesPerValue(std::int16_t dataType) {
  return dataType == kVtcUnsigned16 ? 2 : 4;
}

// Seeks to byte 0 every time, so each round of openAndReadHeader rereads the prefix from the
// start; a short read fails.
bool readFirstBytes(std::ifstream& in, std::size_t count, std::string& bytes) {
  bytes.resize(count);
  in.seekg(0, std::ios::beg);
  in.read(bytes.data(), static_cast<std::streamsize>(count));
  if (in.gcount() != static_cast<std::streamsize>(count)) return false;
  return true;
}

// Opens path and reads its header into read; in, when given, is left open after the header.
bool openAndReadHeader(const std::string& path, std::ifstream& in, VtcHeaderRead& read,
                       std::string& error) {
  in.open(fileio::nativePath(path), std::ios::binary);
  if (!in) {
    error = "cannot be opened";
    return false;
  }
  // tellg gives -1 when the size cannot be found.
  in.seekg(0, std::ios::end);
  const std::streamoff end = in.tellg();
  if (end < 0) {
    error = "cannot be read";
    return false;
  }
  read.fileSize = static_cast<std::uint64_t>(end);
  // Most headers end within the first few hundred bytes; read more only while the header goes
  // on, up to the longest header this reader takes.
  constexpr std::uint64_t kLongestHeader = kFixedHeaderSize + 2 * kMaxVtcTextLength + 2;
  // The reads grow through 4096, 16384 and 65536 bytes, then stop at kLongestHeader or at the file
  // size, which makes at most four reads.
  std::uint64_t want = 4096;
  std::string bytes;
  while (true) {
    const std::uint64_t count = std::min({want, read.fileSize, kLongestHeader});
    if (!readFirstBytes(in, static_cast<std::size_t>(count), bytes)) {
      error = "cannot be read";
      return false;
    }
    std::size_t size = 0;
    // read.header changes only on Read; on Refused, error already holds the clause.
    const VtcParse parsed = parseVtcHeader(bytes, read.header, size, error);
    if (parsed == VtcParse::Read) {
      read.headerSize = size;
      // Clears the stream's flags, then leaves the stream just past the header so readVtcFile can
      // read the data next.
      in.clear();
      in.seekg(static_cast<std::streamoff>(size), std::ios::beg);
      return true;
    }
    if (parsed == VtcParse::Refused) return false;
    // TooShort after the whole file or the longest header has been read means more bytes cannot
    // help.
    if (count == read.fileSize || count == kLongestHeader) {
      error = "shorter than a VTC header";
      return false;
    }
    want *= 4;
  }
}

}  // namespace

// NaN and infinities fail isfinite; zero and negative times count as unknown too.
bool VtcHeader::repetitionTimeKnown() const {
  return std::isfinite(repetitionTimeMs) && repetitionTimeMs > 0.0f;
}

std::uint64_t VtcHeader::dimX() const {
  // The guard returns 0 instead of dividing by zero for an unchecked header. xStart 57, xEnd 231
  // at resolution 3 gives 174 / 3 = 58.
  return resolution > 0 ? extent(xStart, xEnd) / static_cast<std::uint64_t>(resolution) : 0;
}

std::uint64_t VtcHeader::dimY() const {
  return resolution > 0 ? extent(yStart, yEnd) / static_cast<std::uint64_t>(resolution) : 0;
}

std::uint64_t VtcHeader::dimZ() const {
  return resolution > 0 ? extent(zStart, zEnd) / static_cast<std::uint64_t>(resolution) : 0;
}

std::uint64_t VtcHeader::headerSize() const {
  // The 31 bytes are 2 for the version, 1 for the source name's NUL, 2 for the protocol count, 20
  // for the ten int16s, 2 for the uint8s and 4 for the float. A source name "run1.fmr" with no
  // protocol makes 39 bytes.
  return kFixedHeaderSize + sourceName.size() + (linkedProtocols > 0 ? protocolName.size() + 1 : 0);
}

bool checkVtcHeader(const VtcHeader& header, std::string& error) {
  // Version is tested first and only one clause is reported, so a wrong version masks every other
  // fault.
  if (header.fileVersion != kVtcFileVersion) {
    error = "file version " + std::to_string(header.fileVersion) + ", where " +
            std::to_string(kVtcFileVersion) + " is expected";
    return false;
  }
  if (header.linkedProtocols < 0) {
    error =
        "a negative number of linked protocols (" + std::to_string(header.linkedProtocols) + ")";
    return false;
  }
  if (header.dataType != kVtcUnsigned16 && header.dataType != kVtcFloat32) {
    error = "data type " + std::to_string(header.dataType) +
            ", where 1 (16-bit integers) or 2 (32-bit floats) is expected";
    return false;
  }
  if (header.resolution < 1 || header.resolution > 3) {
    error = "resolution " + std::to_string(header.resolution) + ", where 1, 2 or 3 is expected";
    return false;
  }
  if (!checkAxis('X', header.xStart, header.xEnd, header.resolution, error) ||
      !checkAxis('Y', header.yStart, header.yEnd, header.resolution, error) ||
      !checkAxis('Z', header.zStart, header.zEnd, header.resolution, error)) {
    return false;
  }
  if (header.volumes < 1) {
    error = std::to_string(header.volumes) + " volumes, where at least 1 is expected";
    return false;
  }
  // Each axis holds at most 65535 voxels and there are at most 32767 volumes: the product of
  // voxels and volumes fits, the bytes need not.
  const std::uint64_t values =
      header.dimX() * header.dimY() * header.dimZ() * static_cast<std::uint64_t>(header.volumes);
  // Dividing the limit, instead of multiplying the count, keeps the test itself from overflowing.
  if (values > std::numeric_limits<std::uint64_t>::max() / bytesPerValue(header.dataType)) {
    error = "more data than a file can hold";
    return false;
  }
  return true;
}

// For example, 58 x 40 x 46 voxels over 100 volumes of floats gives 106720 x 100 x 4 = 42688000
// bytes.
std::uint64_t vtcDataSize(const VtcHeader& header) {
  return header.dimX() * header.dimY() * header.dimZ() *
         static_cast<std::uint64_t>(header.volumes) * bytesPerValue(header.dataType);
}

VtcParse parseVtcHeader(std::string_view bytes, VtcHeader& header, std::size_t& size,
                        std::string& error) {
  // Fields go into a local copy, so header and size change only on Read.
  VtcHeader read;
  FieldReader fields(bytes);
  bool tooLong = false;
  const auto textTooLong = [&error](const char* which) {
    error =
        std::string("a ") + which + " longer than " + std::to_string(kMaxVtcTextLength) + " bytes";
    return VtcParse::Refused;
  };
  if (!fields.int16(read.fileVersion)) return VtcParse::TooShort;
  // Testing the version as soon as it is read refuses a non-VTC file on its first two bytes.
  // checkVtcHeader is called only to word that clause, since the version is its first test.
  if (read.fileVersion != kVtcFileVersion) {
    checkVtcHeader(read, error);
    return VtcParse::Refused;
  }
  if (!fields.text(read.sourceName, tooLong)) {
    return tooLong ? textTooLong("source document name") : VtcParse::TooShort;
  }
  if (!fields.int16(read.linkedProtocols)) return VtcParse::TooShort;
  // A negative count skips the text here, and checkVtcHeader refuses that count below.
  if (read.linkedProtocols > 0 && !fields.text(read.protocolName, tooLong)) {
    return tooLong ? textTooLong("protocol file name") : VtcParse::TooShort;
  }
  // These pointers follow the file's field order, which vtcHeaderBytes must repeat.
  std::int16_t* const numbers[] = {
      &read.currentProtocol, &read.dataType, &read.volumes, &read.resolution,
      &read.xStart,          &read.xEnd,     &read.yStart,  &read.yEnd,
      &read.zStart,          &read.zEnd};
  for (std::int16_t* number : numbers) {
    if (!fields.int16(*number)) return VtcParse::TooShort;
  }
  if (!fields.uint8(read.leftRightConvention) || !fields.uint8(read.referenceSpace) ||
      !fields.float32(read.repetitionTimeMs)) {
    return VtcParse::TooShort;
  }
  // Validation runs only once every field is present, so a header cut short returns TooShort
  // without any check.
  if (!checkVtcHeader(read, error)) return VtcParse::Refused;
  header = std::move(read);
  size = fields.position();
  return VtcParse::Read;
}

// Does no validation. protocolName is left out when linkedProtocols is 0 or below, so a name set
// then is lost.
std::string vtcHeaderBytes(const VtcHeader& header) {
  std::string out;
  putInt16(out, header.fileVersion);
  putText(out, header.sourceName);
  putInt16(out, header.linkedProtocols);
  if (header.linkedProtocols > 0) putText(out, header.protocolName);
  for (std::int16_t number :
       {header.currentProtocol, header.dataType, header.volumes, header.resolution, header.xStart,
        header.xEnd, header.yStart, header.yEnd, header.zStart, header.zEnd}) {
    putInt16(out, number);
  }
  out += static_cast<char>(header.leftRightConvention);
  out += static_cast<char>(header.referenceSpace);
  const auto bits = std::bit_cast<std::uint32_t>(header.repetitionTimeMs);
  // The float's bit pattern is written low byte first, as float32 reads it.
  for (int shift = 0; shift < 32; shift += 8) out += static_cast<char>(bits >> shift & 0xFF);
  return out;
}

std::string VtcHeaderRead::sizeClause() const {
  // headerSize came from the file's own bytes, so this cannot wrap. Holding 1000 bytes against
  // 1200 promised gives the "cut short" clause.
  const std::uint64_t held = fileSize - headerSize;
  if (held < dataSize()) {
    return "holds " + std::to_string(held) + " bytes of data where its header promises " +
           std::to_string(dataSize()) + " (" + std::to_string(header.volumes) +
           " volumes): the file is cut short";
  }
  if (held > dataSize()) {
    return "holds " + std::to_string(held - dataSize()) + " bytes more than its header and data";
  }
  return "";
}

bool readVtcHeader(const std::string& path, VtcHeaderRead& read, std::string& error) {
  std::ifstream in;
  // The result is read into a local first, so read stays unchanged on failure.
  VtcHeaderRead result;
  if (!openAndReadHeader(path, in, result, error)) return false;
  read = std::move(result);
  return true;
}

bool readVtcFile(const std::string& path, std::uint64_t maxDataBytes, VtcHeader& header,
                 std::string& data, std::string& error) {
  std::ifstream in;
  VtcHeaderRead read;
  if (!openAndReadHeader(path, in, read, error)) return false;
  // A file longer than its data passes here; only a short one is refused.
  if (!read.complete()) {
    error = read.sizeClause();
    return false;
  }
  const std::uint64_t count = read.fileSize - read.headerSize;
  // The limit covers every byte after the header, extra bytes included, and is checked before
  // allocating.
  if (count > maxDataBytes) {
    error = "more data (" + std::to_string(count) + " bytes) than this program takes";
    return false;
  }
  std::string bytes(static_cast<std::size_t>(count), '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(count));
  if (in.gcount() != static_cast<std::streamsize>(count)) {
    error = "cannot be read";
    return false;
  }
  // Outputs are set only after the full read succeeds.
  header = std::move(read.header);
  data = std::move(bytes);
  return true;
}

bool writeVtcFile(const std::string& path, const VtcHeader& header, std::string_view data,
                  std::string& error) {
  // Writes header as given, with no checkVtcHeader, and data verbatim after it.
  std::string bytes = vtcHeaderBytes(header);
  bytes += data;
  return fileio::writeFileAtomically(path, bytes, error);
}

}  // namespace hostfiles
