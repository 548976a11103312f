/*
 * Builds the whole study page as one HTML string: a header with counts, threshold and version, a
 * summary table with one row per group, a fixed explanation of the figures, then one section per
 * group. Every text taken from the list or the files passes through escaped, which also caps its
 * length. Figures come from the report_format helpers, so the page and the TSV agree. Summary rows
 * link to group sections by the id "group" plus the group number. Each embedded picture gets its
 * own id prefix so that ids from several SVGs on one page stay apart.
 */
#include "tools/report/report_html.h"

#include <cmath>

#include "tools/preview/preview_svg.h"
#include "tools/preview/preview_xml.h"
#include "tools/report/fd_trace_svg.h"
#include "tools/report/report_format.h"

namespace folwyn_tools {
namespace {

// Points that the time courses of one embedded preview share: a sixth of a stand-alone
// picture's, so that a page of dozens of runs stays a few megabytes at most.
constexpr std::size_t kEmbeddedPointBudget = 6000;
// This is the cap passed to appendXmlText for each piece of list or file text.
constexpr std::size_t kLongestText = 2000;

constexpr char kStyle[] =
    "body{font-family:'DejaVu Sans',Verdana,sans-serif;color:#202124;margin:24px;"
    "max-width:1100px}\n"
    "h1{font-size:24px}h2{font-size:18px;margin-top:36px;border-top:1px solid #dadce0;"
    "padding-top:16px}h3{font-size:14px}\n"
    "table{border-collapse:collapse;font-size:13px;margin:8px 0}\n"
    "th,td{border:1px solid #dadce0;padding:4px 8px;text-align:left;vertical-align:top}\n"
    "th{background:#f1f3f4}td.n{text-align:right;font-variant-numeric:tabular-nums}\n"
    ".marked{background:#fce8e6;color:#a50e0e;font-weight:bold}\n"
    ".problem{color:#a50e0e}.note{color:#5f6368}\n"
    ".picture svg{max-width:100%;height:auto;display:block;border:1px solid #dadce0}\n"
    "p.how{font-size:13px;max-width:900px}\n";

// Text from the files or the list, as well-formed HTML text.
std::string escaped(const std::string& text) {
  std::string out;
  appendXmlText(out, text, kLongestText);
  return out;
}

bool isMarked(const StrongestConfound& row) {
  // Marked by the magnitude of the signed r, so -0.6 is marked just as 0.6 is.
  return row.r && std::fabs(*row.r) >= kMarkedCorrelation;
}

// A cell of |r|, marked when at or above the mark.
std::string rCell(const StrongestConfound* row, bool absolute) {
  // A missing row or one without r gives an en dash cell rather than an empty one.
  if (row == nullptr || !row->r) return "<td class=\"n\">&#8211;</td>";
  // absolute picks |r| for the summary's max |r| column and the signed r for a group's own table.
  // For example, r = -0.62 shows 0.62 in the summary and -0.62 below, marked in both or neither.
  const double r = absolute ? std::fabs(*row->r) : *row->r;
  std::string cell = isMarked(*row) ? "<td class=\"n marked\">" : "<td class=\"n\">";
  cell += fixedText(r, 2);
  if (isMarked(*row)) cell += " &#9888;";
  return cell + "</td>";
}

void writeHow(std::string& page, const StudyReport& study) {
  // Three decimals, as in the page header and the group sections, so the threshold reads the same
  // everywhere.
  const std::string threshold = fixedText(study.thresholdMm, 3);
  page += "<h2>How the figures are made</h2>\n<p class=\"how\">";
  page +=
      "<b>Framewise displacement</b> (FD, Power et al. 2012) of volume t: FD(1) = 0; for "
      "t &gt; 1 the sum of the absolute changes from volume t&#8722;1 of the three "
      "translations (mm) and of the three rotations, converted from degrees to millimetres "
      "of arc on a sphere of 50 mm radius (mm = degrees &#215; &#960; / 180 &#215; 50). "
      "The motion estimates are the raw values as the plug-in's motion reader reads them, "
      "never z-transformed, over the run's N volumes (a longer motion file gives its first N "
      "rows, as the merge takes them). <b>Mean FD</b> is taken over volumes 2 to N. <b>Volumes "
      "above</b> counts the volumes whose FD is strictly greater than the threshold, "
      "here ";
  page += threshold + " mm.</p>\n<p class=\"how\">";
  page +=
      "<b>Correlation</b>: for every task predictor (each predictor of the saved design "
      "matrix but the constant), the confound predictor it correlates with most, by Pearson "
      "r over the run's volumes (the VTC's; the design matrix's rows when the VTC cannot be "
      "read). The confound predictors are those of the group's "
      "confound files (the six motion estimates, every heart-rate and respiration "
      "predictor), read raw by the plug-in's readers; r does not change under the "
      "z-transform, so it is the r of the merged design matrix's confound columns. Values "
      "of |r| at or above 0.5 are <span class=\"marked\">marked &#9888;</span>: the task "
      "moves with the confound, a classic source of false activations.</p>\n"
      "<p class=\"how\">Files are found by the plug-in's own naming rules. Whether the run "
      "z-transformed its confounds is not known here: when both merged design matrices "
      "(with and without <code>_z</code>) exist, the one written last is shown and the "
      "group says so. The picture of each group is its merged design matrix, or its saved "
      "one when there is no merged one.</p>\n";
}

bool anyEntities(const StudyReport& study) {
  for (const GroupReport& group : study.groups) {
    if (!entitiesText(group).empty()) return true;
  }
  return false;
}

void writeSummary(std::string& page, const StudyReport& study) {
  // Subject, session and run, when the study's paths name them.
  const bool entities = anyEntities(study);
  page += "<h2>Summary</h2>\n<table>\n<tr><th>#</th>";
  // The column appears for all rows or none, so the table stays rectangular even when only some
  // groups name entities.
  if (entities) page += "<th>subject, session, run</th>";
  page +=
      "<th>protocol</th><th>VTC</th>"
      "<th>design matrices</th><th>volumes</th><th>TR (ms)</th>"
      "<th>predictors<br>(saved / merged)</th>"
      "<th>mean FD (mm)</th><th>max FD (mm)</th><th>volumes above</th>"
      "<th>max |r|</th><th>pair</th><th>problems</th></tr>\n";
  for (const GroupReport& group : study.groups) {
    page += "<tr><td class=\"n\"><a href=\"#group" + std::to_string(group.number) + "\">" +
            std::to_string(group.number) + "</a></td>";
    if (entities) page += "<td>" + escaped(entitiesText(group)) + "</td>";
    page += "<td>" + escaped(group.protocol) + "</td><td>" + escaped(group.vtc) + "</td>";
    page += "<td>" + escaped(designMatricesText(group)) + "</td>";
    page += "<td class=\"n\">" + volumesText(group) + "</td>";
    page += "<td class=\"n\">" + repetitionTimeText(group) + "</td>";
    page += "<td class=\"n\">" + escaped(predictorsText(group)) + "</td>";
    // Motion figures need a motion file the reader took. A listed but unread one gets three empty
    // cells to keep the columns aligned.
    if (group.motion && group.motion->read) {
      const FdFigures& f = group.motion->figures;
      page += "<td class=\"n\">" + fixedText(f.mean, 3) + "</td><td class=\"n\">" +
              fixedText(f.max, 3) + "</td><td class=\"n\">" + std::to_string(f.above) + "</td>";
    } else {
      page += "<td></td><td></td><td></td>";
    }
    // strongest() points into group.correlations and is used only within this row.
    const StrongestConfound* best = group.strongest();
    page += rCell(best, true);
    // pairText is empty without r, but strongest() returns only rows that have one, or null.
    page += "<td>" + (best != nullptr ? escaped(pairText(*best)) : std::string()) + "</td>";
    page += "<td class=\"problem\">";
    // Problems share one cell, separated by line breaks.
    for (std::size_t i = 0; i < group.problems.size(); ++i) {
      if (i > 0) page += "<br>";
      page += escaped(group.problems[i]);
    }
    page += "</td></tr>\n";
  }
  page += "</table>\n";
}

void writeGroup(std::string& page, const GroupReport& group, double thresholdMm) {
  const std::string number = std::to_string(group.number);
  const std::string entities = entitiesText(group);
  page += "<h2 id=\"group" + number + "\">Group " + number + ": " + escaped(group.protocol) +
          (entities.empty() ? "" : " (" + escaped(entities) + ")") + "</h2>\n";
  if (!group.vtc.empty()) {
    page += "<p>VTC: " + escaped(group.vtc);
    if (group.run) {
      const std::string tr = repetitionTimeText(group);
      page +=
          " (" + volumesText(group) + " volumes, TR " + (tr.empty() ? "unknown" : tr + " ms") + ")";
    }
    page += "</p>\n";
  }
  for (const std::string& problem : group.problems) {
    page += "<p class=\"problem\">&#9888; " + escaped(problem) + "</p>\n";
  }
  for (const std::string& note : group.notes) {
    page += "<p class=\"note\">" + escaped(note) + "</p>\n";
  }

  // The merged matrix is preferred; the saved one is drawn only when no merged one was read.
  const PreviewMatrix* shown = group.merged         ? &*group.merged
                               : group.designMatrix ? &*group.designMatrix
                                                    : nullptr;
  // Matrices with more than kMaxPreviewPredictors predictors get a note instead of a picture.
  if (shown != nullptr && shown->predictors.size() <= kMaxPreviewPredictors) {
    PreviewStyle style;
    // An XML declaration has no place inside HTML. The prefix, e.g. "g3-", keeps this SVG's ids
    // apart from other groups' on the same page.
    style.xmlDeclaration = false;
    style.idPrefix = "g" + number + "-";
    style.pointBudget = kEmbeddedPointBudget;
    page += "<h3>";
    page += group.merged ? "Merged design matrix" : "Design matrix";
    page += "</h3>\n<div class=\"picture\">" + drawPreviewSvg(*shown, style) + "</div>\n";
  } else if (shown != nullptr) {
    page += "<p class=\"note\">The design matrix has more predictors than a preview draws.</p>\n";
  }

  // As in the summary, FD is shown only for a motion file the reader took whole.
  if (group.motion && group.motion->read) {
    const MotionReport& motion = *group.motion;
    const FdFigures& f = motion.figures;
    page += "<h3>Framewise displacement of " + escaped(motion.written) + "</h3>\n";
    page += "<div class=\"picture\">" +
            drawFdTraceSvg(motion.fd, thresholdMm, "FD (mm) of " + motion.written) + "</div>\n";
    page += "<p>Mean FD " + fixedText(f.mean, 3) + " mm, largest " + fixedText(f.max, 3) + " mm, " +
            std::to_string(f.above) + " of " + std::to_string(f.volumes) + " volumes above " +
            fixedText(thresholdMm, 3) + " mm.</p>\n";
  }

  // The table is shown whenever correlation ran, even when correlations holds no rows.
  if (group.correlated) {
    page +=
        "<h3>Task predictors and the confound each moves with most</h3>\n<table>\n"
        "<tr><th>task predictor</th><th>confound predictor</th><th>r</th></tr>\n";
    for (const StrongestConfound& row : group.correlations) {
      // A row without r names no confound and says why instead; its r cell then holds an en dash.
      page += "<tr><td>" + escaped(row.task) + "</td><td>" +
              (row.r ? escaped(row.confound) : std::string("no r (a series without spread)")) +
              "</td>" + rCell(&row, false) + "</tr>\n";
    }
    page += "</table>\n";
  }
}

}  // namespace

std::string reportHtml(const StudyReport& study) {
  std::string page = "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n";
  page += "<title>Study report: " + escaped(study.listPath) + "</title>\n";
  page += "<style>\n" + std::string(kStyle) + "</style>\n</head>\n<body>\n";
  page += "<h1>Study report</h1>\n<p>File list: <code>" + escaped(study.listPath) + "</code><br>" +
          std::to_string(study.groups.size()) +
          " protocol group(s); the list "
          "declares " +
          std::to_string(study.declaredCount) + ".";
  // A mismatch adds a warning, but the page is still written in full.
  if (study.groups.size() != static_cast<std::size_t>(study.declaredCount)) {
    page +=
        " <span class=\"problem\">The counts differ: the plug-in warns that not all files "
        "have been properly read or classified.</span>";
  }
  page += "<br>FD threshold " + fixedText(study.thresholdMm, 3) + " mm.<br>Made by folwyn-report " +
          escaped(study.version) + (study.date.empty() ? "" : " on " + escaped(study.date)) +
          ".</p>\n";
  // The summary comes first, then the explanation, then the group sections the summary links down
  // to.
  writeSummary(page, study);
  writeHow(page, study);
  for (const GroupReport& group : study.groups) writeGroup(page, group, study.thresholdMm);
  page += "</body>\n</html>\n";
  return page;
}

}  // namespace folwyn_tools
