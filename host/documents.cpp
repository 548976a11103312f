// The stand-in host's documents: the current anatomical document, the VTC linked to it, the
// current protocol and the design matrix, and the host functions that reach them. Every call is
// recorded in the call journal with its arguments and its result.
#include "host/documents.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fileio/native_path.h"
#include "host/call_timing.h"
#include "host/design_matrix.h"
#include "host/document_functions.h"
#include "host/hrf.h"
#include "host/protocol_records.h"
#include "host/sdm_writer.h"
#include "host/standin_host.h"
#include "host/vtc_record.h"
#include "hostfiles/protocol_file.h"
#include "hostfiles/vtc_file.h"

namespace standin {
namespace {

namespace fs = std::filesystem;

// Only the path is held. nzGetCurrentVMR gives the plug-in this object's address as its handle.
struct AnatomicalDocument {
  std::string path;
};

// The largest data of a VTC the stand-in links: it holds the data to save the file again.
constexpr std::uint64_t kMaxLinkedVtcData = std::uint64_t{1} << 30;

// The repetition time a protocol in volumes is taken with when the VTC's header has none.
constexpr float kAssumedRepetitionTimeMs = 2000.0f;

// Replaced as a whole at each link. header is what nzSaveVTCOfCurrentVMR writes, so
// nzSetHeaderOfVTCOfCurrentVMR edits its protocol fields. record is the fixed-size copy exchanged
// with the plug-in.
struct LinkedVtc {
  std::string path;
  hostfiles::VtcHeader header;
  std::string data;  // every byte after the header, saved back unchanged
  VtcRecord record;  // what the plug-in was handed last
};

// fileName is what nzGetProtocol fills in and journals.
struct CurrentProtocol {
  std::string fileName;  // as named in the VTC header
  hostfiles::Protocol protocol;
};

// A predictor needs a linked VTC, and a VTC needs a current anatomical document. A predictor's
// condition values also need a current protocol.
struct Documents {
  std::optional<AnatomicalDocument> anatomical;
  std::optional<LinkedVtc> vtc;
  // Held by pointer so that the interval arrays handed out never move while it is current.
  std::unique_ptr<CurrentProtocol> protocol;
  DesignMatrix matrix;
};

// A function-local static, built at first use and shared by every host function here.
Documents& documents() {
  static Documents state;
  return state;
}

// Null pointers appear in the journal as (null), so no text is ever built from a null pointer.
std::string textOf(const char* text) {
  return text != nullptr ? text : "(null)";
}

// The result is appended as the last journal argument and also returned, so each host function
// ends with return journal(...). Example: journal("nzClearProtocol", {}, 1) records the single
// argument 1.
int journal(const char* function, std::vector<std::string> arguments, int result) {
  arguments.push_back(std::to_string(result));
  recordCall(function, arguments);
  return result;
}

// The protocol named name: in the VTC's folder, else in the anatomical document's folder. The
// first file found is the one; when it is damaged no protocol becomes current.
std::unique_ptr<CurrentProtocol> findProtocol(const std::string& name) {
  // The caller assigns the null result, so an empty name leaves no protocol current.
  if (name.empty()) {
    say("[host] the VTC header names no protocol");
    return nullptr;
  }
  std::vector<fs::path> folders;
  // Folder order sets precedence: a file beside the VTC wins over one beside the anatomical
  // document.
  if (documents().vtc) folders.push_back(fileio::nativePath(documents().vtc->path).parent_path());
  if (documents().anatomical) {
    folders.push_back(fileio::nativePath(documents().anatomical->path).parent_path());
  }
  for (const fs::path& folder : folders) {
    // When name is an absolute path, operator/ discards the folder, so the same file is tried for
    // each folder.
    fs::path candidate = folder / fileio::nativePath(name);
    std::error_code ignored;
    // A file system error counts as not found, and the next folder is tried.
    if (!fs::is_regular_file(candidate, ignored)) continue;
    auto current = std::make_unique<CurrentProtocol>();
    std::string error;
    if (!hostfiles::readProtocolFile(fileio::narrowPath(candidate), current->protocol, error)) {
      say("[host] protocol refused: " + fileio::narrowPath(candidate) + ": " + error);
      return nullptr;
    }
    current->fileName = name;
    say("[host] protocol " + name + " taken from " + fileio::narrowPath(candidate) + " (" +
        std::to_string(current->protocol.conditions.size()) + " conditions)");
    return current;
  }
  say("[host] protocol " + name + " not found beside the VTC or the anatomical document");
  return nullptr;
}

// Names must match exactly, and the first matching condition wins. Null when no protocol is
// current.
const hostfiles::Condition* findCondition(const std::string& name) {
  if (!documents().protocol) return nullptr;
  for (const hostfiles::Condition& condition : documents().protocol->protocol.conditions) {
    if (condition.name == name) return &condition;
  }
  return nullptr;
}

// Shared by both HRF entry points. The last predictor of that name has its values computed again
// from its boxcar. A predictor never filled from a condition has no boxcar, so the call returns 0
// and changes nothing.
int applyHrf(const char* function, const char* name, HrfShape shape) {
  Predictor* predictor = name != nullptr ? documents().matrix.findLast(name) : nullptr;
  if (predictor == nullptr || !predictor->boxcar) return journal(function, {textOf(name)}, 0);
  convolveBoxcar(*predictor->boxcar, shape, predictor->values);
  return journal(function, {textOf(name)}, 1);
}

}  // namespace

// An empty path clears the anatomical document and succeeds. Otherwise the path must be a regular
// file that also opens for reading. On failure the previous anatomical document stays current.
bool openAnatomicalDocument(const std::string& vmrPath, std::string& error) {
  if (vmrPath.empty()) {
    documents().anatomical.reset();
    return true;
  }
  std::error_code ignored;
  if (!fs::is_regular_file(fileio::nativePath(vmrPath), ignored) ||
      !std::ifstream(vmrPath, std::ios::binary)) {
    error = "no readable anatomical document at " + vmrPath;
    return false;
  }
  documents().anatomical = AnatomicalDocument{vmrPath};
  say("[host] anatomical document " + vmrPath + " is current");
  return true;
}

// Everything is dropped and the design matrix emptied. Nothing is saved.
void closeAllDocuments() {
  documents().anatomical.reset();
  documents().vtc.reset();
  documents().protocol.reset();
  documents().matrix.clear();
}

}  // namespace standin

using standin::documents;
using standin::journal;
using standin::textOf;

// The three dimensions are always set to 0 and never filled. The result is the held
// AnatomicalDocument's address, or null when none is current.
STANDIN_EXPORT void* nzGetCurrentVMR(int* dimX, int* dimY, int* dimZ) {
  const standin::HostCallTimer timer;
  for (int* dimension : {dimX, dimY, dimZ}) {
    if (dimension != nullptr) *dimension = 0;
  }
  auto& anatomical = documents().anatomical;
  standin::recordCall("nzGetCurrentVMR", {anatomical ? anatomical->path : "null"});
  return anatomical ? &*anatomical : nullptr;
}

// The previous VTC is dropped before reading, so a failed read leaves no VTC linked. The protocol
// and design matrix are left as they were. mode is only journaled.
STANDIN_EXPORT int nzLinkVTCToCurrentVMR(const char* path, int mode) {
  const standin::HostCallTimer timer;
  std::vector<std::string> arguments = {textOf(path), std::to_string(mode)};
  if (!documents().anatomical) {
    standin::say("[host] cannot link a VTC: no anatomical document is current");
    return journal("nzLinkVTCToCurrentVMR", arguments, 0);
  }
  documents().vtc.reset();
  standin::LinkedVtc linked;
  // Preset so that a null path, for which readVtcFile is not called, still reports a reason.
  std::string error = "no path given";
  if (path == nullptr || !hostfiles::readVtcFile(path, standin::kMaxLinkedVtcData, linked.header,
                                                 linked.data, error)) {
    standin::say("[host] cannot link VTC " + textOf(path) + ": " + error);
    return journal("nzLinkVTCToCurrentVMR", arguments, 0);
  }
  linked.path = path;
  linked.record = standin::makeVtcRecord(linked.header);
  // A VTC without a repetition time is still linked. nzSetPredictorValuesFromConditionName then
  // refuses protocols in milliseconds and assumes kAssumedRepetitionTimeMs for protocols in
  // volumes.
  const bool timed = linked.header.repetitionTimeKnown();
  standin::say("[host] linked VTC " + linked.path + " (" + std::to_string(linked.header.volumes) +
               " volumes, TR " +
               (timed ? standin::numberText(linked.header.repetitionTimeMs) + " ms)"
                      : std::string("unknown)")));
  if (!timed) {
    standin::say("[host] the VTC has no repetition time: a protocol in volumes is taken with " +
                 standin::numberText(standin::kAssumedRepetitionTimeMs) +
                 " ms, one in msec cannot be used");
  }
  documents().vtc = std::move(linked);
  return journal("nzLinkVTCToCurrentVMR", arguments, 1);
}

// Copies kVtcRecordSize bytes, so the caller's buffer must hold at least that many.
STANDIN_EXPORT int nzGetHeaderOfVTCOfCurrentVMR(void* header) {
  const standin::HostCallTimer timer;
  if (header == nullptr || !documents().vtc) return journal("nzGetHeaderOfVTCOfCurrentVMR", {}, 0);
  std::memcpy(header, documents().vtc->record.data(), standin::kVtcRecordSize);
  return journal("nzGetHeaderOfVTCOfCurrentVMR", {}, 1);
}

// Takes the record back: the protocol it names becomes the VTC's linked protocol (written into
// the file when the VTC is saved) and the current protocol. A record whose volumes differ from
// the VTC's or whose protocol name is not terminated is refused.
STANDIN_EXPORT int nzSetHeaderOfVTCOfCurrentVMR(void* header) {
  const standin::HostCallTimer timer;
  if (header == nullptr || !documents().vtc) return journal("nzSetHeaderOfVTCOfCurrentVMR", {}, 0);
  standin::LinkedVtc& vtc = *documents().vtc;
  standin::VtcRecord record;
  // The caller's bytes go into a local record first, so a refused record leaves the held one
  // unchanged.
  std::memcpy(record.data(), header, standin::kVtcRecordSize);
  const std::optional<std::string> name = standin::recordProtocolName(record);
  const std::int32_t volumes = standin::recordVolumes(record);
  std::string refusal;
  if (!name) refusal = "protocol file name not terminated";
  // When both checks fail, only the volumes message is reported.
  if (volumes != vtc.header.volumes) {
    refusal = std::to_string(volumes) + " volumes where the VTC holds " +
              std::to_string(vtc.header.volumes);
  }
  if (!refusal.empty()) {
    standin::say("[host] VTC header refused: " + refusal);
    return journal("nzSetHeaderOfVTCOfCurrentVMR", {}, 0);
  }
  vtc.record = record;
  // An empty name means no linked protocol. Any other name means exactly one, which is also made
  // current.
  vtc.header.linkedProtocols = name->empty() ? 0 : 1;
  vtc.header.protocolName = *name;
  vtc.header.currentProtocol = 0;
  // The file is looked up and read again even when the name is unchanged. A name that is not found
  // leaves no current protocol, yet the call still returns 1.
  documents().protocol = standin::findProtocol(*name);
  return journal("nzSetHeaderOfVTCOfCurrentVMR", {std::to_string(volumes), *name}, 1);
}

// Writes the held header with the data bytes read at link time. path may differ from the linked
// file, and the linked path stays as it was.
STANDIN_EXPORT int nzSaveVTCOfCurrentVMR(const char* path) {
  const standin::HostCallTimer timer;
  if (path == nullptr || !documents().vtc) {
    return journal("nzSaveVTCOfCurrentVMR", {textOf(path)}, 0);
  }
  std::string error;
  const standin::LinkedVtc& vtc = *documents().vtc;
  if (!hostfiles::writeVtcFile(path, vtc.header, vtc.data, error)) {
    standin::say("[host] cannot save VTC: " + error);
    return journal("nzSaveVTCOfCurrentVMR", {path}, 0);
  }
  standin::say(std::string("[host] saved VTC ") + path);
  return journal("nzSaveVTCOfCurrentVMR", {path}, 1);
}

// Only the current protocol goes. The VTC header still names it, so a later save writes that name.
STANDIN_EXPORT int nzClearProtocol() {
  const standin::HostCallTimer timer;
  documents().protocol.reset();
  return journal("nzClearProtocol", {}, 1);
}

// The filled structure may refer into the held protocol, which nzClearProtocol,
// nzSetHeaderOfVTCOfCurrentVMR and closeAllDocuments free or replace.
STANDIN_EXPORT int nzGetProtocol(void* info) {
  const standin::HostCallTimer timer;
  const auto& current = documents().protocol;
  if (info == nullptr || !current) return journal("nzGetProtocol", {}, 0);
  standin::fillProtocolInfo(current->protocol, current->fileName,
                            *static_cast<standin::ProtocolInfo*>(info));
  return journal("nzGetProtocol", {current->fileName}, 1);
}

// index counts from zero. Example: with 3 conditions, indexes 0 to 2 return 1, and 3 or -1 return
// 0.
STANDIN_EXPORT int nzGetProtocolCondition(int index, void* condition) {
  const standin::HostCallTimer timer;
  const auto& current = documents().protocol;
  std::vector<std::string> arguments = {std::to_string(index)};
  if (condition == nullptr || !current || index < 0 ||
      static_cast<std::size_t>(index) >= current->protocol.conditions.size()) {
    return journal("nzGetProtocolCondition", arguments, 0);
  }
  standin::fillProtocolCondition(current->protocol.conditions[static_cast<std::size_t>(index)],
                                 *static_cast<standin::ProtocolCondition*>(condition));
  return journal("nzGetProtocolCondition", arguments, 1);
}

STANDIN_EXPORT int nzClearDesignMatrix() {
  const standin::HostCallTimer timer;
  documents().matrix.clear();
  return journal("nzClearDesignMatrix", {}, 1);
}

// The predictor's length is the volume count of the VTC linked at this call. Linking another VTC
// later does not resize it.
STANDIN_EXPORT int nzAddPredictor(const char* name) {
  const standin::HostCallTimer timer;
  if (name == nullptr || !documents().vtc) return journal("nzAddPredictor", {textOf(name)}, 0);
  documents().matrix.add(name, static_cast<std::size_t>(documents().vtc->header.volumes));
  return journal("nzAddPredictor", {name}, 1);
}

// The condition's intervals become a boxcar of height value at the VTC's repetition time. The
// boxcar is sampled into the predictor's values and kept for a later HRF call.
STANDIN_EXPORT int nzSetPredictorValuesFromConditionName(const char* predictorName,
                                                         const char* conditionName, float value) {
  const standin::HostCallTimer timer;
  std::vector<std::string> arguments = {textOf(predictorName), textOf(conditionName),
                                        standin::numberText(value)};
  if (predictorName == nullptr || conditionName == nullptr || !documents().vtc) {
    return journal("nzSetPredictorValuesFromConditionName", arguments, 0);
  }
  standin::Predictor* predictor = documents().matrix.findLast(predictorName);
  const hostfiles::Condition* condition = standin::findCondition(conditionName);
  if (predictor == nullptr || condition == nullptr) {
    return journal("nzSetPredictorValuesFromConditionName", arguments, 0);
  }
  // A protocol is current here, because findCondition found the condition in it.
  const hostfiles::TimeUnit unit = documents().protocol->protocol.timeUnit;
  const hostfiles::VtcHeader& vtc = documents().vtc->header;
  if (unit == hostfiles::TimeUnit::Milliseconds && !vtc.repetitionTimeKnown()) {
    standin::say("[host] a protocol in msec needs the VTC's repetition time, which it lacks");
    return journal("nzSetPredictorValuesFromConditionName", arguments, 0);
  }
  // Example: a protocol in volumes, with a VTC lacking a repetition time, is timed at 2000 ms a
  // volume.
  const float repetitionTime =
      vtc.repetitionTimeKnown() ? vtc.repetitionTimeMs : standin::kAssumedRepetitionTimeMs;
  predictor->boxcar = standin::makeBoxcar(*condition, unit, repetitionTime, value);
  standin::sampleBoxcar(*predictor->boxcar, predictor->values);
  predictor->color = condition->color;
  return journal("nzSetPredictorValuesFromConditionName", arguments, 1);
}

STANDIN_EXPORT int nzApplyTwoGammaHRFToPredictorWithName(const char* name) {
  const standin::HostCallTimer timer;
  return standin::applyHrf("nzApplyTwoGammaHRFToPredictorWithName", name,
                           standin::HrfShape::TwoGamma);
}

STANDIN_EXPORT int nzApplyBoyntonHRFToPredictorWithName(const char* name) {
  const standin::HostCallTimer timer;
  return standin::applyHrf("nzApplyBoyntonHRFToPredictorWithName", name,
                           standin::HrfShape::Boynton);
}

// The pointer goes into the matrix's own storage, so nzClearDesignMatrix or closeAllDocuments may
// leave it dangling. The journal shows null when at finds no predictor.
STANDIN_EXPORT float* nzGetPredictor(int index) {
  const standin::HostCallTimer timer;
  standin::Predictor* predictor = documents().matrix.at(index);
  standin::recordCall("nzGetPredictor", {std::to_string(index), predictor ? "values" : "null"});
  return predictor != nullptr ? predictor->values.data() : nullptr;
}

// The error is preset for a null path, for which writeSdmFile is not called. The summary takes the
// row count from the first predictor's length.
STANDIN_EXPORT int nzSaveSingleStudyGLMDesignMatrix(const char* path) {
  const standin::HostCallTimer timer;
  std::string error = "no file name given";
  if (path == nullptr || !standin::writeSdmFile(path, documents().matrix, error)) {
    standin::say("[host] cannot save the design matrix " + textOf(path) + ": " + error);
    return journal("nzSaveSingleStudyGLMDesignMatrix", {textOf(path)}, 0);
  }
  const auto& predictors = documents().matrix.predictors();
  standin::say(std::string("[host] saved design matrix ") + path + " (" +
               std::to_string(predictors.size()) + " predictors, " +
               std::to_string(predictors.front().values.size()) + " data points)");
  return journal("nzSaveSingleStudyGLMDesignMatrix", {path}, 1);
}
