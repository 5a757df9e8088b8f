/*
 * Runs the game in an SDL window. Messages go both to Complain and to the message boxes: set-up
 * errors as errors, later troubles as warnings. Open configures the window from the options,
 * copies back what it actually became, starts controller input, and wires the pause and music keys
 * to the audio. ApplyWindow compares the menu's settings with windowSettings_, the copy last
 * applied, and changes the window only where they differ. ReadWindow copies the window's live
 * state back into the settings.
 */
#include "app/windowstage.h"

#include <cstdio>

#include "device/audiopath.h"
#include "options/menusettingsfile.h"
#include "options/windowscale.h"
#include "outputs/statsreport.h"
#include "run/complain.h"
#include "run/exitstatus.h"

namespace kipkip {

void WindowStage::ReportSetUpError(const std::string& message)
{
    Complain(message);
    boxes_.ShowError(message);
}

void WindowStage::Tell(const std::string& message)
{
    Complain(message);
    boxes_.Warn(message);
}

bool WindowStage::OpenAudio(AudioPath& path)
{
    path_ = &path;
    // audio_ is created even when muted or when the device fails; the result only says whether it
    // opened. When muted, Open is never tried.
    audio_ = std::make_unique<SdlAudio>(path);
    std::string error;
    if (!options_.mute && !audio_->Open(error)) {
        Complain(error + "; the game runs without sound");
    }
    return audio_->IsOpen();
}

bool WindowStage::Open(std::vector<std::string>& warnings)
{
    SdlWindow::Settings settings;
    // The opening scale is chosen from the usable desktop size the window passes in.
    settings.scaleFor = [this](SdlWindow::Desktop usable) {
        return WindowScale::Opening(options_.scale, options_.scaleAsked, usable.width,
                                    usable.height);
    };
    settings.fullScreen = options_.fullScreen;
    settings.autopause = options_.autopause;
    settings.vsync = options_.vsync;
    settings.interpolate = options_.interpolate;
    settings.displayHz = options_.displayHz;
    settings.speed = options_.speed;
    settings.started = started_;
    // windowSettings_ starts from the options, so later ApplyWindow calls change only what the
    // menu sets differently.
    windowSettings_ = MenuSettingsFile::SettingsOf(options_, {});
    std::string error;
    if (!window_.Open(settings, error)) {
        ReportSetUpError(error);
        return false;
    }
    // The window's real full-screen state and scale, which may differ from what was asked, replace
    // the starting copy.
    ReadWindow(windowSettings_);
    // From here on, fatal errors are reported through messageBox_ for as long as reporter_ lives.
    reporter_.emplace(messageBox_);
    // Controller support starts now, so that a bad mappings file is reported at once.
    input_.SetMappingsFile(options_.controllerMappings);
    input_.Open();
    // A bad mappings file is only a warning; Open still succeeds.
    if (!input_.MappingsError().empty()) {
        warnings.push_back("controller mappings: " + input_.MappingsError());
        Complain(warnings.back());
    }
    window_.OnPause([this](bool paused) {
        // Both callbacks allow for audio that is not set up yet.
        if (audio_) {
            audio_->SetPaused(paused);
        }
    });
    window_.OnMusicKey([this] {
        if (path_ != nullptr) {
            path_->SetMusicOn(!path_->MusicOn());
        }
    });
    return true;
}

void WindowStage::ReadWindow(MenuSettings& settings) const
{
    settings.fullScreen = window_.FullScreen();
    // A scale of 0 means automatic and stays 0; only a fixed scale is replaced by the window's
    // current one.
    if (settings.scale != 0) {
        settings.scale = window_.Scale();
    }
}

void WindowStage::ApplyWindow(const MenuSettings& settings)
{
    MenuSettings& applied = windowSettings_;
    if (settings.scale != applied.scale) {
        const SdlWindow::Desktop usable = window_.UsableDesktop();
        // A change to 0 sets the automatic scale for the usable desktop.
        window_.SetScale(settings.scale != 0 ? settings.scale
                                             : WindowScale::Automatic(usable.width, usable.height));
    }
    // Full screen is compared with the window's own state, not with the applied copy, because it
    // can change on the window.
    if (settings.fullScreen != window_.FullScreen()) {
        window_.SetFullScreen(settings.fullScreen);
    }
    // A refused vsync change is only complained of, and applied still records the value asked for.
    if (settings.vsync != applied.vsync && !window_.SetVsync(settings.vsync)) {
        Complain("the display does not let the game change vsync now");
    }
    if (settings.interpolate != applied.interpolate) {
        window_.SetInterpolate(settings.interpolate);
    }
    if (settings.autopause != applied.autopause) {
        window_.SetAutopause(settings.autopause);
    }
    if (settings.speed != applied.speed) {
        window_.SetSpeed(settings.speed);
    }
    applied = settings;
}

int WindowStage::LargestScale() const
{
    const SdlWindow::Desktop usable = window_.UsableDesktop();
    return WindowScale::LargestFitting(usable.width, usable.height);
}

int WindowStage::Finish()
{
    if (options_.stats) {
        // The stats are printed only when asked for; the status returned is always kDone.
        std::fputs(StatsReport(window_.RunStats(), window_.Scale()).c_str(), stdout);
    }
    return exitstatus::kDone;
}

}  // namespace kipkip
