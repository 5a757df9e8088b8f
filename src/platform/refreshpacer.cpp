/*
 * Turns tick and refresh times into what each refresh shows. TickRan records the newest tick's due
 * time; Refresh places the refresh between ticks from it and updates the stats; NextRefreshAt
 * paces refreshes from the last one's due time.
 */
#include "platform/refreshpacer.h"

#include <algorithm>

namespace kipkip {

void RefreshPacer::SetRefreshPeriod(std::uint64_t counts)
{
    refreshPeriod_ = counts;
}

bool RefreshPacer::Blends() const
{
    return blending_ && (refreshPeriod_ == 0 || refreshPeriod_ < tickPeriod_);
}

void RefreshPacer::TickRan(std::uint64_t tick, std::uint64_t dueAt)
{
    // Only the first tick anchors seconds, since tick_ is 0 until then.
    if (tick_ == 0) {
        firstTickDue_ = dueAt;
    }
    tick_ = tick;
    tickDue_ = dueAt;
}

RefreshMoment RefreshPacer::Refresh(std::uint64_t now)
{
    RefreshMoment moment;
    moment.refresh = stats_.refreshes;
    moment.tick = tick_;
    if (tick_ > 0) {
        moment.seconds = double(std::max(now, firstTickDue_) - firstTickDue_) / double(frequency_);
        if (Blends()) {
            // Clamped to one period so a late tick holds at 1: with period 100 and 250 counts past
            // due, passed is 100.
            const std::uint64_t passed = std::min(std::max(now, tickDue_) - tickDue_, tickPeriod_);
            moment.between = float(double(passed) / double(tickPeriod_));
        }
    }
    // A refresh after a pause, or a repaint of the window, shows the moment again on purpose.
    if (stats_.refreshes > 0 && !resumed_) {
        if (moment.SameAs(last_)) {
            ++stats_.repeats;
        }
        const double gapMs = double(now - lastRefresh_) * 1000.0 / double(frequency_);
        stats_.longestGapMs = std::max(stats_.longestGapMs, gapMs);
    }
    resumed_ = false;
    lastRefreshDue_ = NextRefreshAt(now);
    lastRefresh_ = now;
    last_ = moment;
    ++stats_.refreshes;
    return moment;
}

std::uint64_t RefreshPacer::NextRefreshAt(std::uint64_t now) const
{
    if (stats_.refreshes == 0) {
        return now;
    }
    const std::uint64_t next = lastRefreshDue_ + refreshPeriod_;
    // With period 10 and last due 100, next is 110. At now 115 it stays 110; from now 120 on it is
    // now, so missed refreshes are not chased.
    return now >= next + refreshPeriod_ ? now : next;
}

}  // namespace kipkip
