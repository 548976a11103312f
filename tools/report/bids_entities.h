// The subject, session and run of a file, from BIDS-style entities in its path ("sub-01",
// "ses-pre", "run-2"), as studies laid out after that convention name their files and folders.
#pragma once

#include <string>

namespace folwyn_tools {

struct BidsEntities {
  std::string subject;  // the labels as written ("01", "pre", "2"); empty when not found
  std::string session;
  std::string run;
};

// The entities of path: each taken from the file name first, then from the folders, innermost
// first; a piece of a name between "_" (or "/", "\") that starts with "sub-", "ses-" or "run-"
// gives the letters and digits after the dash.
BidsEntities bidsEntitiesOf(const std::string& path);

// The entities of first, with those it lacks taken from second.
BidsEntities bidsEntitiesOf(const std::string& first, const std::string& second);

}  // namespace folwyn_tools
