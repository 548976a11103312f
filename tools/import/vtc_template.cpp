/*
 * Checks and expands VTC name templates. expand walks the text once, copies plain characters,
 * swaps each placeholder for the matching BidsRun field, and stops at the first "{" that opens no
 * placeholder. checkVtcTemplate first requires the ".vtc" ending, then runs that expansion on an
 * empty BidsRun just to catch unknown placeholders. vtcEntryOf expands with the real run and
 * relies on its template having passed that check.
 */
#include "tools/import/vtc_template.h"

#include <array>
#include <string_view>
#include <utility>

namespace folwyn_tools {
namespace {

// The placeholders and the run's text each stands for.
std::array<std::pair<std::string_view, const std::string*>, 5> placeholdersOf(const BidsRun& run) {
  // Matching tries these in order, but none is a prefix of another, so at most one can match at a
  // given "{".
  return {{{"{sub}", &run.subject},
           {"{ses}", &run.session},
           {"{task}", &run.task},
           {"{run}", &run.run},
           {"{stem}", &run.stem}}};
}

// Expands text by run; false (with the unknown placeholder in bad) when a "{" opens none.
bool expand(const std::string& text, const BidsRun& run, std::string& expanded, std::string& bad) {
  const auto placeholders = placeholdersOf(run);
  std::string result;
  for (std::size_t pos = 0; pos < text.size();) {
    if (text[pos] != '{') {
      result += text[pos++];
      continue;
    }
    bool known = false;
    for (const auto& [name, value] : placeholders) {
      // compare against a position near the end only sees the characters that are left there, so a
      // cut-off "{ru" at the end matches nothing and is reported as unknown.
      if (text.compare(pos, name.size(), name) == 0) {
        result += *value;
        pos += name.size();
        known = true;
        break;
      }
    }
    if (!known) {
      const std::size_t close = text.find('}', pos);
      // For "{subject}", "{sub}" fails to match at "{subj", so bad becomes "{subject}". With no
      // later "}", bad holds the rest of the text.
      bad = text.substr(pos, close == std::string::npos ? std::string::npos : close - pos + 1);
      return false;
    }
  }
  expanded = std::move(result);
  return true;
}

}  // namespace

bool checkVtcTemplate(const std::string& templateText, std::string& error) {
  constexpr std::string_view kEnding = ".vtc";
  if (!templateText.empty() &&
      (templateText.size() < kEnding.size() ||
       templateText.compare(templateText.size() - kEnding.size(), kEnding.size(), kEnding) != 0)) {
    error = "the VTC template must end in .vtc (the plug-in knows VTCs by it)";
    return false;
  }
  std::string expanded, bad;
  if (!expand(templateText, BidsRun{}, expanded, bad)) {
    error = "the VTC template holds " + bad +
            ", where only {sub}, {ses}, {task}, {run} and {stem} stand for a run's names";
    return false;
  }
  return true;
}

std::string vtcEntryOf(const std::string& templateText, const BidsRun& run) {
  if (templateText.empty()) return run.folder + "/" + run.stem + "_bold.vtc";
  std::string expanded, bad;
  expand(templateText, run, expanded, bad);
  return expanded;
}

}  // namespace folwyn_tools
