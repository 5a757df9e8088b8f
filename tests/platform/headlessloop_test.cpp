// A headless loop acting as a display: its refreshes come between the ticks at the display's
// own times, each after the ticks due by then.
#include "platform/headless/headlessloop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kipkip {
namespace {

// Logs each tick and each refresh as text, in the order the loop calls them, and ends the run by
// returning false from AfterTick at the given last tick.
class EventLog : public LoopListener {
public:
    explicit EventLog(std::uint64_t lastTick) : lastTick_(lastTick) {}
    void Paint() override {}
    bool AfterTick(std::uint64_t tick) override
    {
        events.push_back("tick " + std::to_string(tick));
        return tick < lastTick_;
    }
    void SaveScreenshot() override {}
    void Refresh(const RefreshMoment& moment) override
    {
        // The fraction of the way to the next tick is truncated to a whole percent, so two thirds
        // reads as 66%.
        events.push_back("refresh " + std::to_string(moment.refresh) + " of tick " +
                         std::to_string(moment.tick) + " at " +
                         std::to_string(static_cast<int>(moment.between * 100)) + "%");
    }

    std::vector<std::string> events;

private:
    std::uint64_t lastTick_;
};

TEST(HeadlessLoop, RefreshesAsADisplayOfItsRateWould)
{
    HeadlessLoop loop;
    // With tick 1 at 0 ms, refresh 1 at 13.3 ms is 66% of the way to tick 2 at 20 ms, and refresh
    // 3 at 40 ms falls on tick 3 at 0%. Tick 5 at 80 ms ends the run before a refresh at that
    // time, so six refreshes are counted.
    loop.SetDisplayRate(75);  // a refresh every 13.3 ms, a tick every 20
    loop.CreatePeriodic(20, [] {});
    EventLog log(5);
    loop.Run(log);
    EXPECT_EQ(log.events,
              (std::vector<std::string>{
                  "tick 1", "refresh 0 of tick 1 at 0%", "refresh 1 of tick 1 at 66%", "tick 2",
                  "refresh 2 of tick 2 at 33%", "tick 3", "refresh 3 of tick 3 at 0%",
                  "refresh 4 of tick 3 at 66%", "tick 4", "refresh 5 of tick 4 at 33%", "tick 5"}));
    EXPECT_EQ(loop.RefreshStats().refreshes, 6u);
    EXPECT_EQ(loop.RefreshStats().repeats, 0u);
}

TEST(HeadlessLoop, WithoutADisplayRateThereAreNoRefreshes)
{
    HeadlessLoop loop;
    loop.CreatePeriodic(20, [] {});
    EventLog log(3);
    loop.Run(log);
    EXPECT_FALSE(loop.Refreshes());
    EXPECT_EQ(log.events, (std::vector<std::string>{"tick 1", "tick 2", "tick 3"}));
}

}  // namespace
}  // namespace kipkip
