// folwyn-preview: draws a design matrix or a confound file as one SVG picture.
#include "tools/common/tool_help.h"
#include "tools/preview/preview_command.h"

int main(int argc, char** argv) {
  return folwyn_tools::runTool(folwyn_tools::kPreviewHelp, argc, argv,
                               folwyn_tools::previewCommand);
}
