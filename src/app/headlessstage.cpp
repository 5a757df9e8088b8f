/*
 * Gives a run without a window a stage: its notices go to the complaint stream, and its sound is
 * either captured (when --audio-out names a file) or left to run unheard. OpenAudio must come
 * before AddListeners, which adds whichever of the two was made. Open sets up the loop, and Finish
 * is called after the loop ends.
 */
#include "app/headlessstage.h"

#include <cstdio>

#include "outputs/statsreport.h"
#include "run/complain.h"
#include "run/exitstatus.h"
#include "run/loopfanout.h"

namespace kipkip {

void HeadlessStage::ReportSetUpError(const std::string& message)
{
    Complain(message);
}

void HeadlessStage::Tell(const std::string& message)
{
    Complain(message);
}

bool HeadlessStage::OpenAudio(AudioPath& path)
{
    // An empty --audio-out makes the unheard piece and returns false; only a capture returns true.
    if (options_.audioOutFile.empty()) {
        unheard_.emplace(path);
        return false;
    }
    capture_.emplace(path);
    return true;
}

bool HeadlessStage::Open(std::vector<std::string>&)
{
    loop_.SetDisplayRate(options_.displayHz);
    loop_.SetBlending(options_.interpolate);
    return true;
}

void HeadlessStage::AddListeners(LoopFanOut& fanOut)
{
    if (capture_) {
        fanOut.Add(*capture_);
    }
    if (unheard_) {
        fanOut.Add(*unheard_);
    }
}

int HeadlessStage::Finish()
{
    if (options_.stats && loop_.Refreshes()) {
        std::fputs((RefreshReport(loop_.RefreshStats()) + "\n").c_str(), stdout);
    }
    // The refresh report is printed first, so a failed save still leaves it on stdout.
    if (capture_ && !capture_->Save(options_.audioOutFile)) {
        Complain("cannot write the sound " + options_.audioOutFile);
        return exitstatus::kUnwritableOutput;
    }
    return exitstatus::kDone;
}

}  // namespace kipkip
