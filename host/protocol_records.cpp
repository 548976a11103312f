/*
 * Copies a parsed protocol and its conditions into the fixed-layout records handed to a plug-in,
 * zeroing each record first so that padding and the tails of text fields are 0.
 */
#include "host/protocol_records.h"

#include <algorithm>
#include <cstring>

namespace standin {
namespace {

// Copies text into a field of capacity bytes, cut so that the NUL always fits.
void copyText(const std::string& text, char* field, std::size_t capacity) {
  // Keeps room for the NUL: with capacity 8, "abcdefghij" becomes the seven bytes "abcdefg"
  // followed by a NUL.
  std::size_t length = std::min(text.size(), capacity - 1);
  std::memcpy(field, text.data(), length);
  field[length] = '\0';
}

}  // namespace

void fillProtocolInfo(const hostfiles::Protocol& protocol, const std::string& fileName,
                      ProtocolInfo& record) {
  std::memset(&record, 0, sizeof record);
  record.nrOfConditions = static_cast<std::int32_t>(protocol.conditions.size());
  copyText(fileName, record.fileName, sizeof record.fileName);
  copyText(protocol.experimentName, record.experimentName, sizeof record.experimentName);
  // 1 for a protocol timed in volumes, 0 for one timed in milliseconds.
  record.timeResolution = protocol.timeUnit == hostfiles::TimeUnit::Volumes ? 1 : 0;
  record.backgroundColor = protocol.backgroundColor;
  record.textColor = protocol.textColor;
  record.timeCourseColor = protocol.timeCourseColor;
  record.timeCourseThickness = protocol.timeCourseThickness;
  record.referenceTimeCourseColor = protocol.referenceColor;
  record.referenceTimeCourseThickness = protocol.referenceThickness;
}

void fillProtocolCondition(const hostfiles::Condition& condition, ProtocolCondition& record) {
  std::memset(&record, 0, sizeof record);
  copyText(condition.name, record.name, sizeof record.name);
  record.nrOfIntervals = static_cast<std::int32_t>(condition.starts.size());
  // Null rather than a pointer into an empty vector; the parser fills starts and ends together, so
  // both hold nrOfIntervals values.
  record.intervalStarts = condition.starts.empty() ? nullptr : condition.starts.data();
  record.intervalEnds = condition.ends.empty() ? nullptr : condition.ends.data();
  record.color = condition.color;
}

}  // namespace standin
