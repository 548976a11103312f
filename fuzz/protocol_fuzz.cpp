// Fuzz target of the protocol reader that the stand-in host and the user tools share. Whatever
// the text, the reader either takes a protocol that the host's records can hold (names within
// their room, intervals ordered and not negative, one set of weights per interval, colours of
// three components) or refuses it with a reason and leaves the protocol it was given unchanged.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "hostfiles/protocol_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  hostfiles::Protocol protocol;
  protocol.experimentName = "untouched";
  std::string error;
  if (!hostfiles::parseProtocol(text, protocol, error)) {
    fuzzCheck(!error.empty(), "a refusal says why");
    fuzzCheck(protocol.experimentName == "untouched" && protocol.conditions.empty(),
              "a refused protocol changes nothing");
    return 0;
  }
  fuzzCheck(protocol.experimentName.size() <= hostfiles::kMaxExperimentNameLength,
            "experiment name fits");
  fuzzCheck(protocol.weightsPerInterval >= 0, "weights per interval");
  for (const hostfiles::Condition& condition : protocol.conditions) {
    fuzzCheck(
        !condition.name.empty() && condition.name.size() <= hostfiles::kMaxConditionNameLength,
        "condition name fits");
    fuzzCheck(condition.starts.size() == condition.ends.size(), "one end per start");
    fuzzCheck(condition.weights.size() ==
                  condition.starts.size() * static_cast<std::size_t>(protocol.weightsPerInterval),
              "one set of weights per interval");
    for (std::size_t i = 0; i < condition.starts.size(); ++i) {
      fuzzCheck(condition.starts[i] >= 0 && condition.starts[i] <= condition.ends[i],
                "interval ordered");
    }
    fuzzCheck(condition.color >= 0 && condition.color <= 0xFFFFFF, "colour of three components");
  }
  return 0;
}
