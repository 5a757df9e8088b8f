/*
 * After each loop tick, traces a watched record's game, with that record's game tick, when it has
 * a kernel; otherwise traces the run's own form once its kernel exists.
 */
#include "outputs/tracelistener.h"

#include "keeping/recordwatch.h"
#include "outputs/tracewriter.h"
#include "run/mainform.h"
#include "run/runclock.h"

namespace kipkip {

bool TraceListener::AfterTick(std::uint64_t tick)
{
    if (RecordWatch* watch = watched_(); watch != nullptr && watch->Form().Kernel() != nullptr) {
        TMainForm& form = watch->Form();
        trace_.Write(tick, watch->GameTick(), *form.Kernel(), form.MainMode(), menu_());
        return true;
    }
    if (form_.Kernel() != nullptr) {
        trace_.Write(tick, clock_.GameTick(), *form_.Kernel(), form_.MainMode(), menu_());
    }
    return true;
}

}  // namespace kipkip
