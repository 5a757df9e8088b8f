#include "options/windowscale.h"

#include <algorithm>

#include "menu/menusettings.h"
#include "run/mainform.h"

namespace kipkip {
namespace {

constexpr int kFrameWidth = TMainForm::kClientWidth;
constexpr int kFrameHeight = TMainForm::kClientHeight;
// Room for a window manager's frame: a title bar and the bottom edge (about 64 pixels under the
// common desktops), and a border on each side.
constexpr int kDecorationWidth = 16;
constexpr int kDecorationHeight = 64;
constexpr int kMaxAutomatic = 4;
constexpr double kAutomaticShare = 0.85;

}  // namespace

int WindowScale::LargestFitting(int usableWidth, int usableHeight)
{
    int scale = kSmallest;
    while (scale < MenuSettings::kMaxScale &&
           kFrameWidth * (scale + 1) + kDecorationWidth <= usableWidth &&
           kFrameHeight * (scale + 1) + kDecorationHeight <= usableHeight) {
        ++scale;
    }
    return scale;
}

int WindowScale::Automatic(int usableWidth, int usableHeight)
{
    int scale = kSmallest;
    while (scale < kMaxAutomatic && kFrameWidth * (scale + 1) <= usableWidth * kAutomaticShare &&
           kFrameHeight * (scale + 1) <= usableHeight * kAutomaticShare) {
        ++scale;
    }
    return scale;
}

int WindowScale::Opening(int asked, bool onCommandLine, int usableWidth, int usableHeight)
{
    if (asked <= 0) {
        return Automatic(usableWidth, usableHeight);
    }
    const int most =
        onCommandLine ? MenuSettings::kMaxScale : LargestFitting(usableWidth, usableHeight);
    return std::clamp(asked, kSmallest, most);
}

}  // namespace kipkip
