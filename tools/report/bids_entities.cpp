/*
 * Finds subject, session and run labels in a path. It splits the path into components at either
 * slash, splits each component into pieces at underscores, and tests each piece against the three
 * keys. Components are read from the file name outward, and each entity keeps the first label
 * found, so the file name wins over its folders. The two-path form fills only the gaps of the
 * first path from the second.
 */
#include "tools/report/bids_entities.h"

#include <vector>

namespace folwyn_tools {
namespace {

bool isLabelCharacter(char c) {
  // Only ASCII letters and digits count, so a label ends at the first other character;
  // "run-2a.nii" gives "2a".
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// The label after key at the start of piece, when one follows.
bool labelOf(const std::string& piece, const std::string& key, std::string& label) {
  if (piece.compare(0, key.size(), key) != 0) return false;
  std::size_t end = key.size();
  while (end < piece.size() && isLabelCharacter(piece[end])) ++end;
  // A key with nothing usable after it, as in "sub-" or "sub-.x", gives no label.
  if (end == key.size()) return false;
  label = piece.substr(key.size(), end - key.size());
  return true;
}

}  // namespace

BidsEntities bidsEntitiesOf(const std::string& path) {
  // The pieces of the path, its file name's first, then each folder's from the innermost.
  std::vector<std::string> components;
  std::string component;
  // The appended slash closes the last component. Empty components from leading or doubled slashes
  // are dropped.
  for (char c : path + "/") {
    if (c == '/' || c == '\\') {
      if (!component.empty()) components.push_back(component);
      component.clear();
    } else {
      component += c;
    }
  }
  BidsEntities entities;
  // Reading in reverse puts the file name first, then the folders from the innermost outward.
  for (auto it = components.rbegin(); it != components.rend(); ++it) {
    std::string piece;
    for (char c : *it + "_") {
      if (c != '_') {
        piece += c;
        continue;
      }
      std::string label;
      // An entity already found is never overwritten, so in "sub-01/sub-02_bold.nii" the file
      // name's "02" is kept.
      if (entities.subject.empty() && labelOf(piece, "sub-", label)) entities.subject = label;
      if (entities.session.empty() && labelOf(piece, "ses-", label)) entities.session = label;
      if (entities.run.empty() && labelOf(piece, "run-", label)) entities.run = label;
      piece.clear();
    }
  }
  return entities;
}

BidsEntities bidsEntitiesOf(const std::string& first, const std::string& second) {
  BidsEntities entities = bidsEntitiesOf(first);
  const BidsEntities others = bidsEntitiesOf(second);
  if (entities.subject.empty()) entities.subject = others.subject;
  if (entities.session.empty()) entities.session = others.session;
  if (entities.run.empty()) entities.run = others.run;
  return entities;
}

}  // namespace folwyn_tools
