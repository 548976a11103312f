/*
 * Gathers what the report shows of one protocol group. readGroup resolves the group's files, then
 * reads the VTC header, the saved and merged design matrices and each confound file into one
 * GroupReport. Every read goes through readWithReader, which turns a missing or refused file into
 * a problem line and a FileState instead of stopping. Later steps therefore test the optionals it
 * leaves. seriesLength() needs run and designMatrix set first. Confound and task series are cut to
 * that length by firstValues and correlated only when a design matrix and at least one confound
 * file were read.
 */
#include "tools/report/group_report.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "tools/common/group_files.h"
#include "tools/report/merged_pick.h"

namespace folwyn_tools {
namespace {

// Reads path with the plug-in's reader; on failure adds "what missing: path" or "what path:
// reason" to the problems. state, when given, receives what became of the file.
std::optional<PreviewMatrix> readWithReader(const std::string& what, const std::string& path,
                                            PreviewForm form, PreviewReader reader,
                                            std::vector<std::string>& problems,
                                            FileState* state = nullptr) {
  // ignored takes the state when the caller passes none, so the three assignments below need no
  // null check.
  FileState ignored;
  FileState& result = state != nullptr ? *state : ignored;
  // Existence is checked before reading, so a missing file is told apart from a damaged one in
  // both the problem text and the state.
  if (!isRegularFile(path)) {
    problems.push_back(what + " missing: " + path);
    result = FileState::Missing;
    return std::nullopt;
  }
  PreviewMatrix matrix;
  std::string error;
  if (!readPreviewMatrix(path, form, reader, matrix, error)) {
    problems.push_back(what + " " + path + ": " + error);
    result = FileState::Damaged;
    return std::nullopt;
  }
  result = FileState::Read;
  return matrix;
}

// A predictor's name without the double quotes it stood in.
std::string unquoted(const std::string& name) {
  // Both ends must be quotes and the size at least 2: "\"Rot X\"" gives Rot X, while a name of one
  // quote character is returned unchanged.
  if (name.size() >= 2 && name.front() == '"' && name.back() == '"') {
    return name.substr(1, name.size() - 2);
  }
  return name;
}

// The first length values of values (all of them when fewer).
std::vector<double> firstValues(const std::vector<double>& values, int length) {
  // A negative length is clamped to 0, giving an empty series. For example, 300 values with length
  // 240 give the first 240, and with length 400 all 300.
  const auto count = std::min(values.size(), static_cast<std::size_t>(std::max(length, 0)));
  return std::vector<double>(values.begin(), values.begin() + static_cast<long>(count));
}

// The confound predictors of a confound file, named "kind: predictor", over the first length
// volumes, when the file holds at least that many; otherwise a problem.
void addConfounds(const std::string& kind, const PreviewMatrix& matrix, int length,
                  const std::string& against, std::vector<NamedSeries>& confounds,
                  std::vector<std::string>& problems) {
  // A shorter file cannot be cut to length, so none of its predictors join the confounds. For
  // example, 200 data points against 240 volumes adds one problem and nothing else.
  if (matrix.header.nrOfDataPoints < length) {
    problems.push_back(kind + " file " + matrix.path + " holds " +
                       std::to_string(matrix.header.nrOfDataPoints) + " data points for " +
                       against + ": not correlated");
    return;
  }
  for (const PreviewPredictor& predictor : matrix.predictors) {
    // Constant predictors are left out here, as they are among the task predictors.
    if (predictor.constant) continue;
    confounds.push_back(
        {kind + ": " + unquoted(predictor.name), firstValues(predictor.values, length)});
  }
}

// Framewise displacement over the first length volumes (all of them when length is 0).
// The header of the group's VTC: the run's volumes and repetition time. A header the reader
// refuses, or a file cut short of its data (the host cannot link it), is a problem.
void readRun(const ListEntry& vtc, GroupReport& report) {
  hostfiles::VtcHeaderRead read;
  std::string error;
  if (!hostfiles::readVtcHeader(vtc.path, read, error)) {
    report.problems.push_back("VTC " + vtc.written + " cannot be read as a VTC: " + error);
    return;
  }
  // The header is kept even when the file is cut short, so volumes and TR still reach the report
  // alongside the problem.
  report.run = read.header;
  if (!read.complete()) {
    report.problems.push_back("VTC " + vtc.written + " " + read.sizeClause() +
                              ": the host cannot link it");
  }
}

MotionReport motionReport(const PreviewMatrix& matrix, int length, double thresholdMm) {
  MotionReport report;
  // read is set before any column is filled. Columns beyond the matrix's predictor count keep
  // their default value.
  report.read = true;
  MotionColumns columns;
  for (std::size_t c = 0; c < columns.size() && c < matrix.predictors.size(); ++c) {
    const std::vector<double>& values = matrix.predictors[c].values;
    // A length of 0 (neither VTC header nor design matrix known) keeps every value instead of
    // cutting to nothing.
    columns[c] = length > 0 ? firstValues(values, length) : values;
  }
  report.fd = framewiseDisplacement(columns);
  report.figures = fdFigures(report.fd, thresholdMm);
  return report;
}

}  // namespace

int GroupReport::volumes() const {
  return run ? run->volumes : 0;
}

int GroupReport::seriesLength() const {
  // Unlike volumes(), this falls back to the design matrix's rows when the VTC header was not
  // read. For example, no header and a 240-row matrix give 240.
  if (run) return run->volumes;
  return designMatrix ? designMatrix->header.nrOfDataPoints : 0;
}

const StrongestConfound* GroupReport::strongest() const {
  const StrongestConfound* best = nullptr;
  for (const StrongestConfound& row : correlations) {
    // Rows without r are skipped, and on equal |r| the earlier row stays, since only a strictly
    // larger one replaces it. The pointer points into correlations and holds only while that
    // vector is unchanged.
    if (row.r && (best == nullptr || std::fabs(*row.r) > std::fabs(*best->r))) best = &row;
  }
  return best;
}

GroupReport readGroup(const std::vector<ListEntry>& entries, const ProtocolGroup& group,
                      std::size_t number, double thresholdMm) {
  GroupReport report;
  report.number = number;
  const GroupFiles files = groupFiles(entries, group);
  report.protocol = files.protocol->written;
  // Without a VTC the report stops here, so designMatrixState and mergedState keep NotLooked and
  // nothing is correlated.
  if (files.vtc == nullptr) {
    report.problems.push_back("no VTC entry follows the protocol: the plug-in converts nothing");
    return report;
  }
  report.vtc = files.vtc->written;
  report.entities = bidsEntitiesOf(files.protocol->path, files.vtc->path);
  // readRun must come before the row check below and before seriesLength(), which both read
  // report.run.
  readRun(*files.vtc, report);
  report.designMatrixPath = files.designMatrix;
  report.designMatrix =
      readWithReader("design matrix", files.designMatrix, PreviewForm::Sdm,
                     PreviewReader::Predictors, report.problems, &report.designMatrixState);
  // Checked only when both the header and the matrix were read. Neither is dropped on a mismatch,
  // so correlation still goes on over seriesLength().
  if (report.run && report.designMatrix &&
      report.designMatrix->header.nrOfDataPoints != report.volumes()) {
    report.problems.push_back("design matrix " + files.designMatrix + " holds " +
                              std::to_string(report.designMatrix->header.nrOfDataPoints) +
                              " rows for a run of " + std::to_string(report.volumes()) +
                              " volumes: it does not describe this run");
  }

  report.hasConfounds = !files.mergedZ.empty();
  if (report.hasConfounds) {
    const MergedPick pick = pickMergedFile(files);
    // An empty path means neither merged file exists; mergedPath then stays empty.
    if (pick.path.empty()) {
      report.problems.push_back("merged design matrix missing: neither " + files.mergedZ + " nor " +
                                files.mergedPlain);
      report.mergedState = FileState::Missing;
    } else {
      report.mergedPath = pick.path;
      if (!pick.note.empty()) report.notes.push_back(pick.note);
      report.merged =
          readWithReader("merged design matrix", pick.path, PreviewForm::Sdm,
                         PreviewReader::Predictors, report.problems, &report.mergedState);
    }
  }

  // Taken after readRun and the design matrix read, since seriesLength() depends on both. against
  // only words the problem texts.
  const int length = report.seriesLength();
  const std::string against = report.run ? "a run of " + std::to_string(length) + " volumes"
                                         : "a design matrix of " + std::to_string(length) + " rows";
  std::vector<NamedSeries> confounds;
  bool confoundRead = false;
  if (files.motion != nullptr) {
    const ListEntry& entry = *files.motion;
    std::optional<PreviewMatrix> motion =
        readWithReader("motion file", entry.path, previewFormOfPath(entry.written),
                       PreviewReader::Motion, report.problems);
    if (motion) {
      report.motion = motionReport(*motion, length, thresholdMm);
      // A longer motion file is still used, cut to length, but flagged. For example, 300 data
      // points for a 240-volume run give FD over 240 volumes plus a problem. A shorter one is
      // flagged by addConfounds, and only when a design matrix was read.
      if (length > 0 && motion->header.nrOfDataPoints > length) {
        report.problems.push_back(
            "motion file " + entry.written + " holds " +
            std::to_string(motion->header.nrOfDataPoints) + " data points for " + against +
            ": FD and r are taken over the first " + std::to_string(length) +
            " only, as the merge takes them; the file most likely belongs to another run");
      }
      // Set whether or not a design matrix exists; correlation below needs both.
      confoundRead = true;
      if (report.designMatrix) {
        addConfounds("motion", *motion, length, against, confounds, report.problems);
      }
    } else {
      // A missing or damaged motion file still yields a MotionReport with read false, so the entry
      // can be named without FD figures.
      report.motion = MotionReport{};
    }
    report.motion->written = entry.written;
  }
  // Heart rate and respiration go through the predictor reader rather than the motion reader, and
  // keep no FileState of their own.
  const std::pair<const ListEntry*, const char*> others[] = {{files.heartRate, "heart rate"},
                                                             {files.respiration, "respiration"}};
  for (const auto& [entry, kind] : others) {
    if (entry == nullptr) continue;
    std::optional<PreviewMatrix> matrix =
        readWithReader(std::string(kind) + " file", entry->path, previewFormOfPath(entry->written),
                       PreviewReader::Predictors, report.problems);
    if (!matrix) continue;
    confoundRead = true;
    if (report.designMatrix) {
      addConfounds(kind, *matrix, length, against, confounds, report.problems);
    }
  }

  // correlated is set once a design matrix and any confound file were read, even if every confound
  // file was too short to add a series.
  if (report.designMatrix && confoundRead) {
    report.correlated = true;
    std::vector<NamedSeries> tasks;
    for (const PreviewPredictor& predictor : report.designMatrix->predictors) {
      if (predictor.constant) continue;
      // Task series are cut to the same length as the confounds, so both sides of each r cover the
      // same volumes.
      tasks.push_back({unquoted(predictor.name), firstValues(predictor.values, length)});
    }
    report.correlations = strongestConfounds(tasks, confounds);
  }
  return report;
}

}  // namespace folwyn_tools
