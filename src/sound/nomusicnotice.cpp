#include "sound/nomusicnotice.h"

namespace kipkip {

void NoMusicNotice::BeforeTick(std::uint64_t)
{
    // Once told_ is set, noMusic_ is no longer asked and tell_ never runs again.
    if (!told_ && noMusic_()) {
        told_ = true;
        tell_();
    }
}

}  // namespace kipkip
