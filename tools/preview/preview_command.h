// The command of folwyn-preview: draws a design matrix or a confound file, as the plug-in's own
// readers read it, into an SVG picture.
//   folwyn-preview [--motion] [--form sdm|rtc] IN OUT.svg
#pragma once

#include "tools/common/tool_help.h"

namespace folwyn_tools {

extern const ToolHelp kPreviewHelp;

// argv holds the argc words after the program name. IN is read in the form its name gives (RTC when
// it holds
// ".rtc", as the plug-in decides) unless --form says otherwise, with the plug-in's reader of
// heart-rate and respiration files, or with its motion reader under --motion. OUT must end in
// ".svg" and must not be IN; it is written whole or not at all. Returns the exit status: 0 the
// preview was written, 1 a usage error, 2 IN cannot be read or drawn (it does not open, the
// reader found it damaged, or it has more predictors than a preview draws), 3 OUT cannot be
// written. Every failure prints one line (a usage error also the usage) to the standard error and
// writes no file; success prints one line to the standard output. IN that the readers refuse and
// that is a protocol or a VTC is named as such.
int previewCommand(int argc, char** argv);

}  // namespace folwyn_tools
