// The runs of a BIDS dataset: every events file sub-*/[ses-*/]func/*_events.tsv, and the
// confounds table that fMRIPrep wrote for the run in its derivatives.
#pragma once

#include <string>
#include <vector>

namespace folwyn_tools {

struct BidsRun {
  std::string folder;      // relative to the dataset: "sub-01/func" or "sub-01/ses-2/func"
  std::string stem;        // the events file's name without "_events.tsv"
  std::string eventsPath;  // the events file
  std::string subject, session, task, run;  // the labels of the stem's entities (may be empty)
};

// Every events file of dataset (a narrow path in the process code page), of task when it is not
// empty, ordered by folder and name in byte order. Folders and files whose names are not of the
// pattern are passed over. False with error set when dataset is no folder that can be read.
bool findBidsRuns(const std::string& dataset, const std::string& task, std::vector<BidsRun>& runs,
                  std::string& error);

// The confounds table of run in fMRIPrep's derivatives folder derivatives: in the run's folder
// there, "<stem>_desc-confounds_timeseries.tsv", or with "space-" or "desc-" entities between
// stem and "desc-confounds", or the older "..._desc-confounds_regressors.tsv"; a timeseries file
// before a regressors file, else the first by name. Empty when there is none.
std::string findConfounds(const std::string& derivatives, const BidsRun& run);

}  // namespace folwyn_tools
