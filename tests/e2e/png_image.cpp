/*
 * Decodes a PNG file into 0xRRGGBB pixels with zlib alone. It walks the chunks after the
 * signature, takes the size and format from IHDR, joins all IDAT data and inflates it in one call.
 * It then undoes each row's filter against the row above it. Only 8-bit RGB or RGBA without
 * interlace passes, and alpha is read past and dropped.
 */
#include "tests/e2e/png_image.h"

#include <zlib.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace {

// Reads four bytes from at as one unsigned big-endian number, e.g. 00 00 01 02 gives 258; the
// caller keeps at + 4 within bytes.
std::uint32_t bigEndian(const std::string& bytes, std::size_t at) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at])) << 24 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 16 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 2])) << 8 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 3]));
}

// Returns whichever of left a, above b and upper-left c lies nearest to a + b - c, ties going to
// a, then b. For a = 10, b = 20, c = 15, p is 15 and c wins with distance 0.
int paeth(int a, int b, int c) {
  const int p = a + b - c;
  const int pa = std::abs(p - a);
  const int pb = std::abs(p - b);
  const int pc = std::abs(p - c);
  if (pa <= pb && pa <= pc) return a;
  return pb <= pc ? b : c;
}

}  // namespace

bool readPng(const std::string& path, PngImage& image, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // 33 bytes is the signature plus one whole IHDR chunk, the least such a file holds.
  if (file.size() < 33 || file.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) {
    error = "not a PNG file";
    return false;
  }
  std::string compressed;
  int channels = 0;
  // Each chunk takes 12 bytes of length, type and CRC beside its data. CRCs go unchecked, and a
  // chunk running past the file ends the walk.
  for (std::size_t at = 8; at + 12 <= file.size();) {
    const std::uint32_t length = bigEndian(file, at);
    const std::string type = file.substr(at + 4, 4);
    if (at + 12 + length > file.size()) break;
    if (type == "IHDR") {
      image.width = bigEndian(file, at + 8);
      image.height = bigEndian(file, at + 12);
      const int depth = static_cast<unsigned char>(file[at + 16]);
      const int colour = static_cast<unsigned char>(file[at + 17]);
      const int interlace = static_cast<unsigned char>(file[at + 20]);
      channels = colour == 2 ? 3 : colour == 6 ? 4 : 0;
      if (depth != 8 || channels == 0 || interlace != 0) {
        error = "not an 8-bit RGB or RGBA image without interlace";
        return false;
      }
    } else if (type == "IDAT") {
      compressed += file.substr(at + 8, length);
    }
    at += 12 + length;
  }
  const std::size_t stride = static_cast<std::size_t>(image.width) * channels;
  std::vector<unsigned char> raw((stride + 1) * image.height);
  uLongf rawSize = static_cast<uLongf>(raw.size());
  // channels stays 0 when no IHDR was seen. The inflated size must equal the height times (stride
  // + 1) exactly, since a filter byte starts each row.
  if (channels == 0 ||
      uncompress(raw.data(), &rawSize, reinterpret_cast<const Bytef*>(compressed.data()),
                 static_cast<uLong>(compressed.size())) != Z_OK ||
      rawSize != raw.size()) {
    error = "the image data does not inflate to its size";
    return false;
  }
  // The row above the first one counts as all zeros.
  std::vector<unsigned char> previous(stride, 0);
  std::vector<unsigned char> row(stride);
  image.pixels.assign(static_cast<std::size_t>(image.width) * image.height, 0);
  for (std::uint32_t y = 0; y < image.height; ++y) {
    const unsigned char* line = raw.data() + y * (stride + 1);
    const int filter = line[0];
    for (std::size_t i = 0; i < stride; ++i) {
      const int a = i >= static_cast<std::size_t>(channels) ? row[i - channels] : 0;
      const int b = previous[i];
      const int c = i >= static_cast<std::size_t>(channels) ? previous[i - channels] : 0;
      int predicted = 0;
      switch (filter) {
        case 1:
          predicted = a;
          break;
        case 2:
          predicted = b;
          break;
        case 3:
          predicted = (a + b) / 2;
          break;
        case 4:
          predicted = paeth(a, b, c);
          break;
        default:
          break;
      }
      // The cast wraps the sum modulo 256; filter 0 and unknown filter values add nothing.
      row[i] = static_cast<unsigned char>(line[1 + i] + predicted);
    }
    for (std::uint32_t x = 0; x < image.width; ++x) {
      const unsigned char* p = row.data() + static_cast<std::size_t>(x) * channels;
      image.pixels[static_cast<std::size_t>(y) * image.width + x] =
          static_cast<std::uint32_t>(p[0]) << 16 | static_cast<std::uint32_t>(p[1]) << 8 | p[2];
    }
    previous = row;
  }
  return true;
}
