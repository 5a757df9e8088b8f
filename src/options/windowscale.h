// options/windowscale.h
// Which whole-number scales of the 320x240 frame suit a desktop of a given usable size (the
// desktop less its panels, as the platform reports it for the window's display). A scale fits
// when the window, with the frame a window manager draws around it, lies wholly on that desktop:
// the menu offers only those, and a scale saved on a larger desktop opens at the largest that
// fits here. The command line's --scale is taken as given: the player asked for it this run.
#pragma once

namespace kipkip {

class WindowScale {
public:
    // Whatever the desktop, a window is never smaller than the frame itself.
    static constexpr int kSmallest = 1;

    // The largest scale that fits, from kSmallest up to MenuSettings::kMaxScale.
    static int LargestFitting(int usableWidth, int usableHeight);
    // "auto": the largest scale up to 4 whose window takes at most 85% of the desktop each way,
    // so that it sits comfortably beside whatever else is open.
    static int Automatic(int usableWidth, int usableHeight);
    // The scale a window opens at for the setting `asked` (0: auto); `onCommandLine` when the
    // player gave it with --scale for this run.
    static int Opening(int asked, bool onCommandLine, int usableWidth, int usableHeight);
};

}  // namespace kipkip
