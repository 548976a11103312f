// The make-vtc subcommand: writes a VTC file in the host's layout. Its data are a run of a small
// box: a baseline that differs from voxel to voxel, noise, and, when a protocol and one of its
// conditions are given, a weak response (2 % of the baseline) to that condition, convolved with
// the two-gamma response, in every other voxel. The noise comes from a fixed seed, so the same
// options always give the same bytes.
#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "host/boxcar.h"
#include "host/documents.h"
#include "host/hrf.h"
#include "host/standin_host.h"
#include "hostfiles/protocol_file.h"
#include "hostfiles/vtc_file.h"

namespace standin {
namespace {

constexpr char kMakeVtcUsage[] =
    "usage: TarnwickNZ.exe make-vtc --volumes N --tr MS [--resolution R]\n"
    "         [--box XS,XE,YS,YE,ZS,ZE] [--data-type uint16|float] [--source NAME]\n"
    "         [--protocol PRT --condition NAME] OUT.vtc\n"
    "  defaults: resolution 3, box 0,9,0,9,0,6 (3 x 3 x 2 voxels), data type uint16\n";

constexpr double kBaseline = 1000.0;
constexpr double kNoise = 10.0;             // standard deviation
constexpr double kResponseFraction = 0.02;  // of the baseline, at a block's plateau
// The largest data make-vtc writes: it is for small example and test runs.
constexpr std::uint64_t kMaxDataBytes = std::uint64_t{256} << 20;

int makeVtcError(const std::string& message) {
  std::cerr << "TarnwickNZ.exe make-vtc: " << message << "\n" << kMakeVtcUsage;
  return 1;
}

// True only when the whole text is a number of that type. Trailing text or overflow fails, so
// "12x" is refused, and so is "40000" for an int16.
template <typename Number>
bool readWhole(std::string_view text, Number& value) {
  const char* end = text.data() + text.size();
  auto result = std::from_chars(text.data(), end, value);
  return result.ec == std::errc() && result.ptr == end;
}

// "XS,XE,YS,YE,ZS,ZE" into the header's box.
bool readBox(std::string_view text, hostfiles::VtcHeader& header) {
  // A failure can leave earlier fields already changed.
  std::int16_t* const fields[] = {&header.xStart, &header.xEnd,   &header.yStart,
                                  &header.yEnd,   &header.zStart, &header.zEnd};
  for (std::size_t i = 0; i < 6; ++i) {
    const std::size_t comma = text.find(',');
    const bool last = i == 5;
    // A comma must follow each of the first five fields, and none the last. Five or seven fields
    // fail.
    if (last != (comma == std::string_view::npos)) return false;
    if (!readWhole(text.substr(0, comma), *fields[i])) return false;
    if (!last) text.remove_prefix(comma + 1);
  }
  return true;
}

// A small generator of its own, so that the bytes do not depend on a library's.
class Noise {
 public:
  // About normal, of standard deviation 1: the sum of twelve uniform numbers, less 6.
  double next() {
    double sum = 0.0;
    for (int i = 0; i < 12; ++i) {
      // Unsigned arithmetic wraps modulo 2^64. Each makeData starts a new Noise from the same
      // seed.
      state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
      sum += static_cast<double>(state_ >> 11) / 9007199254740992.0;
    }
    return sum - 6.0;
  }

 private:
  std::uint64_t state_ = 20261213;
};

// The response to condition at every volume, between 0 and about 1.
bool responseOf(const std::string& protocolPath, const std::string& conditionName, int volumes,
                float repetitionTimeMs, std::vector<float>& response, std::string& error) {
  // Only the first condition with that name is used. Its boxcar has height 1, so value scaling
  // happens in makeData.
  hostfiles::Protocol protocol;
  if (!hostfiles::readProtocolFile(protocolPath, protocol, error)) {
    error = protocolPath + ": " + error;
    return false;
  }
  for (const hostfiles::Condition& condition : protocol.conditions) {
    if (condition.name != conditionName) continue;
    const FineBoxcar boxcar = makeBoxcar(condition, protocol.timeUnit, repetitionTimeMs, 1.0);
    // Sized and zeroed to one value per volume before the convolution.
    response.assign(static_cast<std::size_t>(volumes), 0.0f);
    convolveBoxcar(boxcar, HrfShape::TwoGamma, response);
    return true;
  }
  error = protocolPath + " has no condition \"" + conditionName + "\"";
  return false;
}

// uint16 values are clamped to 0..65535 and rounded, and float values are narrowed to float. Both
// are written lowest byte first on any machine. Example: 1050.4 becomes 1050, bytes 0x1A then
// 0x04.
void appendValue(std::string& data, std::int16_t dataType, double value) {
  if (dataType == hostfiles::kVtcUnsigned16) {
    const auto bits = static_cast<std::uint16_t>(std::lround(std::clamp(value, 0.0, 65535.0)));
    data += static_cast<char>(bits & 0xFF);
    data += static_cast<char>(bits >> 8);
    return;
  }
  const auto bits = std::bit_cast<std::uint32_t>(static_cast<float>(value));
  for (int shift = 0; shift < 32; shift += 8) data += static_cast<char>(bits >> shift & 0xFF);
}

// Volume after volume, each voxel by voxel.
std::string makeData(const hostfiles::VtcHeader& header, const std::vector<float>& response) {
  // Data are volume-major: voxel v of volume t is value number t * voxels + v.
  const std::uint64_t voxels = header.dimX() * header.dimY() * header.dimZ();
  std::string data;
  data.reserve(static_cast<std::size_t>(hostfiles::vtcDataSize(header)));
  Noise noise;
  for (std::int16_t volume = 0; volume < header.volumes; ++volume) {
    for (std::uint64_t voxel = 0; voxel < voxels; ++voxel) {
      // Example: voxel 8 has baseline 1000 + 25 * (8 mod 7) = 1025. Its response adds 2 % of that,
      // 20.5 at a full response.
      const double baseline = kBaseline + 25.0 * static_cast<double>(voxel % 7);
      double value = baseline + kNoise * noise.next();
      // Only even-numbered voxels get the response. Odd ones hold baseline and noise alone.
      if (!response.empty() && voxel % 2 == 0) {
        value += kResponseFraction * baseline * response[static_cast<std::size_t>(volume)];
      }
      appendValue(data, header.dataType, value);
    }
  }
  return data;
}

}  // namespace

int makeVtcCommand(int argc, char** argv) {
  hostfiles::VtcHeader header;
  // Defaults come before the options so that any option overrides them. readBox always succeeds on
  // this fixed text.
  header.dataType = hostfiles::kVtcUnsigned16;
  header.resolution = 3;
  readBox("0,9,0,9,0,6", header);
  int volumes = -1;
  float repetitionTime = 0.0f;
  std::string outPath, protocolPath, conditionName;
  for (int i = 0; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    // The next word is taken as the value even when it looks like an option, so --source --tr
    // makes --tr the source name.
    const std::string_view value = hasValue ? argv[i + 1] : "";
    if (arg == "--help") {
      std::cout << kMakeVtcUsage;
      return 0;
    }
    if (arg == "--volumes") {
      if (!hasValue || !readWhole(value, volumes)) return makeVtcError("bad --volumes");
    } else if (arg == "--tr") {
      if (!hasValue || !readWhole(value, repetitionTime)) return makeVtcError("bad --tr");
    } else if (arg == "--resolution") {
      if (!hasValue || !readWhole(value, header.resolution))
        return makeVtcError("bad --resolution");
    } else if (arg == "--box") {
      if (!hasValue || !readBox(value, header)) return makeVtcError("bad --box");
    } else if (arg == "--data-type") {
      // Without a value the empty text is compared, so the option is refused.
      if (value == "uint16") {
        header.dataType = hostfiles::kVtcUnsigned16;
      } else if (value == "float") {
        header.dataType = hostfiles::kVtcFloat32;
      } else {
        return makeVtcError("--data-type is uint16 or float");
      }
    } else if (arg == "--source") {
      if (!hasValue) return makeVtcError("--source needs a name");
      header.sourceName = std::string(value);
    } else if (arg == "--protocol") {
      if (!hasValue) return makeVtcError("--protocol needs a file");
      protocolPath = std::string(value);
    } else if (arg == "--condition") {
      if (!hasValue) return makeVtcError("--condition needs a name");
      conditionName = std::string(value);
    } else if (!arg.empty() && arg[0] == '-') {
      return makeVtcError("unknown option " + arg);
    } else if (outPath.empty()) {
      outPath = arg;
      // The output path has no value to step over, so the ++i below is skipped.
      continue;
    } else {
      return makeVtcError("more than one output file given");
    }
    ++i;  // the option's value
  }
  // The range is what the header's int16 volume count can hold.
  if (volumes < 1 || volumes > 32767) return makeVtcError("--volumes N (1 to 32767) is needed");
  // The negated test also refuses NaN, for which every comparison is false.
  if (!(repetitionTime > 0.0f) || !std::isfinite(repetitionTime)) {
    return makeVtcError("--tr MS (above 0) is needed");
  }
  if (outPath.empty()) return makeVtcError("no output file given");
  // A protocol without a condition, or a condition without a protocol, is refused.
  if (protocolPath.empty() != conditionName.empty()) {
    return makeVtcError("--protocol and --condition go together");
  }
  header.volumes = static_cast<std::int16_t>(volumes);
  header.repetitionTimeMs = repetitionTime;
  std::string error;
  if (!hostfiles::checkVtcHeader(header, error)) return makeVtcError(error);
  // The size is checked before any data is built, so an over-large box or run fails with status 1.
  if (hostfiles::vtcDataSize(header) > kMaxDataBytes) {
    return makeVtcError("more than " + std::to_string(kMaxDataBytes >> 20) + " MiB of data");
  }

  std::vector<float> response;
  // Protocol, condition and write errors give status 2, while usage errors give 1.
  if (!protocolPath.empty() &&
      !responseOf(protocolPath, conditionName, volumes, repetitionTime, response, error)) {
    std::cerr << "TarnwickNZ.exe make-vtc: " << error << "\n";
    return 2;
  }
  // The whole data is built in memory, at most kMaxDataBytes, then written with the header.
  if (!hostfiles::writeVtcFile(outPath, header, makeData(header, response), error)) {
    std::cerr << "TarnwickNZ.exe make-vtc: " << error << "\n";
    return 2;
  }
  say("[host] wrote " + outPath + " (" + std::to_string(volumes) + " volumes, TR " +
      numberText(repetitionTime) + " ms, " + std::to_string(header.dimX()) + " x " +
      std::to_string(header.dimY()) + " x " + std::to_string(header.dimZ()) + " voxels)");
  return 0;
}

}  // namespace standin
