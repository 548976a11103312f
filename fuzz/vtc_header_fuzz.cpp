// Fuzz target of the VTC header reader that the stand-in host and the user tools share. The input
// is the first bytes of a file. Whatever they hold, the reader either takes a header that passes
// its own check, whose data size is counted without overflow and which it writes back to exactly
// the bytes it read, or says that the bytes end too early or names what it refuses; it never
// allocates by a count the bytes hold.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "hostfiles/vtc_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  hostfiles::VtcHeader header;
  std::size_t headerSize = 0;
  std::string error;
  const hostfiles::VtcParse parsed = hostfiles::parseVtcHeader(bytes, header, headerSize, error);
  if (parsed == hostfiles::VtcParse::Refused) {
    fuzzCheck(!error.empty(), "a refusal says why");
    return 0;
  }
  if (parsed == hostfiles::VtcParse::TooShort) {
    fuzzCheck(bytes.size() < 31 + 2 * hostfiles::kMaxVtcTextLength + 2, "too short but long");
    return 0;
  }
  fuzzCheck(headerSize <= bytes.size(), "header within the bytes");
  fuzzCheck(header.headerSize() == headerSize, "header size from its fields");
  std::string recheck;
  fuzzCheck(hostfiles::checkVtcHeader(header, recheck), "a header read passes the check");
  (void)hostfiles::vtcDataSize(header);  // the undefined-behaviour sanitizer sees any overflow
  fuzzCheck(hostfiles::vtcHeaderBytes(header) == bytes.substr(0, headerSize),
            "written back to the bytes read");
  // The header alone reads the same; one byte less is too short.
  hostfiles::VtcHeader alone;
  std::size_t aloneSize = 0;
  fuzzCheck(hostfiles::parseVtcHeader(bytes.substr(0, headerSize), alone, aloneSize, error) ==
                    hostfiles::VtcParse::Read &&
                aloneSize == headerSize,
            "the header is self-contained");
  fuzzCheck(hostfiles::parseVtcHeader(bytes.substr(0, headerSize - 1), alone, aloneSize, error) ==
                hostfiles::VtcParse::TooShort,
            "one byte less is too short");
  return 0;
}
