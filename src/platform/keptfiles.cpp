#include "platform/keptfiles.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace kipkip {

#ifdef __EMSCRIPTEN__
namespace {

// The page's side (Module.keptFiles, kipkip-files.js) copies and locks; a page without it keeps
// nothing and holds nothing.
EM_JS(void, KeptFilesChanged, (), {
    if (Module["keptFiles"]) {
        Module["keptFiles"].changed();
    }
});

EM_JS(int, KeptFilesHeldElsewhere, (),
      { return Module["keptFiles"] && Module["keptFiles"].heldElsewhere() ? 1 : 0; });

}  // namespace

void KeptFiles::Changed()
{
    KeptFilesChanged();
}

bool KeptFiles::HeldElsewhere()
{
    return KeptFilesHeldElsewhere() != 0;
}
#else
void KeptFiles::Changed() {}

bool KeptFiles::HeldElsewhere()
{
    return false;
}
#endif

}  // namespace kipkip
