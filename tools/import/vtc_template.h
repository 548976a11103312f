// The name of a run's VTC in the file list, from a template relative to the output folder whose
// placeholders {sub}, {ses}, {task}, {run} stand for the labels of the run's entities and {stem}
// for its events file's name without "_events.tsv"; "sub-{sub}/func/{stem}_bold.vtc" gives
// "sub-01/func/sub-01_task-faces_run-1_bold.vtc". Without a template the VTC is
// "{stem}_bold.vtc" beside the run's protocol: the name to give it when it is made in the host.
#pragma once

#include <string>

#include "tools/import/bids_dataset.h"

namespace folwyn_tools {

// Whether templateText can be expanded to VTC entries: it ends in ".vtc" and every "{" opens
// one of the placeholders; false with error set to one clause otherwise. An empty template is
// the default.
bool checkVtcTemplate(const std::string& templateText, std::string& error);

// The VTC entry of run by templateText (checked by checkVtcTemplate), or by the default when it
// is empty.
std::string vtcEntryOf(const std::string& templateText, const BidsRun& run);

}  // namespace folwyn_tools
