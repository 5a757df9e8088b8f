#include "platform/headless/headlessloop.h"

#include <algorithm>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "platform/fatalerror.h"

namespace kipkip {
namespace {

#ifdef __EMSCRIPTEN__
// In a browser the page lives on the thread the ticks run on: a run of ticks back to back would
// hold it (no drawing, no events, and after a while the browser's "page unresponsive") until the
// run ends. So the loop gives the page its turn (a sleep of no time, with ASYNCIFY) once every
// this many ticks: a few milliseconds of work between turns, and few enough turns that a replay
// still goes at nearly the machine's pace.
constexpr std::uint64_t kTicksBetweenTurns = 200;

void GivePageItsTurn(std::uint64_t tick)
{
    if (tick % kTicksBetweenTurns == 0) {
        emscripten_sleep(0);
    }
}
#else
void GivePageItsTurn(std::uint64_t) {}
#endif

}  // namespace

void HeadlessLoop::Run(LoopListener& listener)
{
    // Counted in 1/(1000 x rate) s: a tick and a refresh are whole numbers of counts apart.
    const std::uint64_t hz = static_cast<std::uint64_t>(std::max(displayHz_, 1));
    RefreshPacer pacer(1000 * hz);
    pacer.SetRefreshPeriod(1000);
    pacer.SetBlending(blending_);
    std::uint64_t refreshAt = 0;
    for (std::uint64_t tick = 1; timerId_ != 0 && !ShutdownRequested(); ++tick) {
        const std::uint64_t tickPeriod = std::max<std::uint64_t>(intervalMs_ * hz, 1);
        listener.BeforeTick(tick);
        now_ += intervalMs_;
        onExpiry_();
        pacer.SetTickPeriod(tickPeriod);
        pacer.TickRan(tick, (tick - 1) * tickPeriod);
        const bool goOn = listener.AfterTick(tick);
        refreshStats_ = pacer.RefreshStats();
        if (!goOn) {
            return;
        }
        for (; displayHz_ > 0 && refreshAt < tick * tickPeriod; refreshAt += 1000) {
            listener.Refresh(pacer.Refresh(refreshAt));
        }
        refreshStats_ = pacer.RefreshStats();
        GivePageItsTurn(tick);
    }
}

bool HeadlessLoop::Present(const FrameView&)
{
    ++presents_;
    return true;
}

std::uint32_t HeadlessLoop::CreatePeriodic(std::uint32_t intervalMs, std::function<void()> onExpiry)
{
    timerId_ = nextTimerId_++;
    intervalMs_ = intervalMs;
    onExpiry_ = std::move(onExpiry);
    return timerId_;
}

void HeadlessLoop::Kill(std::uint32_t id)
{
    if (id == timerId_) {
        timerId_ = 0;
        onExpiry_ = nullptr;
    }
}

}  // namespace kipkip
