// folwyn-preview: draws a design matrix or a confound file as one SVG picture.
#include "tools/preview/preview_command.h"

int main(int argc, char** argv) {
  return folwyn_tools::previewCommand(argc > 0 ? argc - 1 : 0, argc > 0 ? argv + 1 : argv);
}
