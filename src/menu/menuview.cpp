/*
 * Draws the open menu on the dimmed frame: a centred panel whose height follows from the page's
 * item count and the number of help lines, with a heading, one row per item and the help or notice
 * at the bottom. Each row has its label on the left and its value, taken from the menu's copy of
 * the settings, against the right margin. Key names come through keyName_ and fall back to the
 * key's code when the font cannot draw them. Items set on the command line carry a mark in their
 * label, explained in the help line while the cursor is on one.
 */
#include "menu/menuview.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <string_view>

namespace kipkip {
namespace {

constexpr int kFrameWidth = 320;
constexpr int kFrameHeight = 240;
constexpr int kPanelWidth = 232;
constexpr int kLineHeight = 12;
constexpr int kMargin = 10;  // inside the panel, on every side
constexpr int kHeadingGap = 16;
constexpr int kHelpGap = 6;  // between the items and the help line
// A notice of the settings file may need two lines: the panel grows by one while it shows.
constexpr std::size_t kHelpLines = 2;
// 232 - 2 * 10 = 212 pixels, the width each help line must fit in.
constexpr int kHelpRoom = kPanelWidth - 2 * kMargin;
constexpr char kCommandLineMark = '*';

std::string OnOff(bool on)
{
    return on ? "ON" : "OFF";
}

std::string PadButtonName(PadButton button)
{
    static constexpr std::array<std::string_view, kPadButtonCount> kNames = {
        "A", "B", "X", "Y", "LB", "RB", "START"};
    return std::string(kNames[static_cast<std::size_t>(button)]);
}

bool ChangesSideways(MenuItem item)
{
    return item >= MenuItem::MusicVolume && item <= MenuItem::PaceMarker;
}

// The text as it fits between the panel's margins, cut short with "..." when it does not.
std::string FittedLine(std::string text)
{
    // Otherwise characters go from the end until the text with "..." fits; if none fit, only "..."
    // is left.
    if (MenuFont::Width(text) <= kHelpRoom) {
        return text;
    }
    while (!text.empty() && MenuFont::Width(text + "...") > kHelpRoom) {
        text.pop_back();
    }
    return text + "...";
}

// Where a text too wide for a line breaks: at its last space with what comes before it still
// fitting; npos when the text fits whole, or has no such space.
std::size_t LineBreak(std::string_view text)
{
    std::size_t cut = std::string_view::npos;
    if (MenuFont::Width(text) <= kHelpRoom) {
        return cut;
    }
    // Walks the spaces from the left and stops at the first whose prefix no longer fits, so cut
    // ends on the last space that still fits.
    for (std::size_t at = text.find(' ');
         at != std::string_view::npos && MenuFont::Width(text.substr(0, at)) <= kHelpRoom;
         at = text.find(' ', at + 1)) {
        cut = at;
    }
    return cut;
}

// The text broken into lines between the panel's margins, the last cut short when it runs on.
std::vector<std::string> LaidOut(std::string_view text)
{
    std::vector<std::string> lines;
    while (!text.empty()) {
        // Only the first line may break, since lines.size() + 1 < 2 holds just while lines is
        // empty; the second line takes the rest, shortened by FittedLine. Empty text gives no
        // lines.
        const std::size_t cut =
            lines.size() + 1 < kHelpLines ? LineBreak(text) : std::string_view::npos;
        if (cut == std::string_view::npos) {
            lines.push_back(FittedLine(std::string(text)));
            break;
        }
        lines.emplace_back(text.substr(0, cut));
        // Drops the space at the cut as well.
        text.remove_prefix(cut + 1);
    }
    return lines;
}

}  // namespace

std::string MenuView::KeyValue(std::uint8_t code) const
{
    // An unset keyName_ gives an empty name, which falls through to the code below.
    std::string name = keyName_ ? keyName_(code) : std::string();
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    const bool drawable = !name.empty() && std::all_of(name.begin(), name.end(), MenuFont::CanDraw);
    if (drawable) {
        return name;
    }
    char byCode[16];
    // A name the font cannot draw whole gives way to the code in hex: code 0x4A shows as "KEY 4A".
    std::snprintf(byCode, sizeof byCode, "KEY %02X", code);
    return byCode;
}

std::string MenuView::Value(const Menu& menu, MenuItem item) const
{
    const MenuSettings& settings = menu.Settings();
    switch (item) {
        case MenuItem::MusicVolume:
            return std::to_string(settings.musicVolume);
        case MenuItem::EffectsVolume:
            return std::to_string(settings.effectsVolume);
        case MenuItem::Scale:
            // 0 shows as "AUTO"; a scale of 3 shows as "3X".
            return settings.scale == 0 ? "AUTO" : std::to_string(settings.scale) + "X";
        case MenuItem::FullScreen:
            return OnOff(settings.fullScreen);
        case MenuItem::Vsync:
            return OnOff(settings.vsync);
        case MenuItem::Autopause:
            return OnOff(settings.autopause);
        case MenuItem::Speed:
            return std::to_string(settings.speed) + "%";
        case MenuItem::PaceMarker:
            return OnOff(settings.paceMarker);
        case MenuItem::Interpolate:
            return OnOff(settings.interpolate);
        default:
            break;
    }
    // Key items index the signals from KeyUp, as the menu's SignalOf does.
    if (Menu::IsKeyItem(item)) {
        const std::size_t signal =
            static_cast<std::size_t>(item) - static_cast<std::size_t>(MenuItem::KeyUp);
        return KeyValue(settings.bindings.keys.*kInputSignals[signal]);
    }
    if (Menu::IsPadItem(item)) {
        const std::size_t button =
            static_cast<std::size_t>(item) - static_cast<std::size_t>(MenuItem::PadButton1);
        return PadButtonName(settings.bindings.padButtons[button]);
    }
    // Items with no value, such as Resume or Back, get an empty string, and DrawItem then draws
    // only their label.
    return {};
}

std::string_view MenuView::Heading(const Menu& menu)
{
    switch (menu.Page()) {
        case MenuPage::Options:
            return "OPTIONS";
        case MenuPage::Controls:
            return "CONTROLS";
        case MenuPage::ConfirmQuit:
            return "QUIT THE GAME?";
        case MenuPage::Main:
        case MenuPage::Closed:
            break;
    }
    // The main page's heading tells whether the menu paused a game in play.
    return menu.GameRunning() ? "PAUSED" : "MENU";
}

std::vector<std::string> MenuView::HelpLines(const Menu& menu) const
{
    return LaidOut(HelpText(menu));
}

std::string MenuView::HelpText(const Menu& menu) const
{
    // A key refused while a control waits is told over the help of the wait.
    if (!menu.Notice().empty()) {
        return menu.Notice();
    }
    // Only one text shows, in this order: a notice, the wait's help, the command-line explanation
    // for the item under the cursor, or nothing.
    if (menu.AwaitsKey()) {
        return "PRESS A KEY   ESC: CANCEL";
    }
    if (menu.AwaitsPadButton()) {
        return "PRESS A BUTTON   START: CANCEL";
    }
    if (fromCommandLine_.contains(menu.Current())) {
        return std::string(1, kCommandLineMark) + " SET ON THE COMMAND LINE";
    }
    return {};
}

void MenuView::DrawItem(Surface& frame, const TRect& box, int y, const Menu& menu, MenuItem item,
                        bool chosen) const
{
    const std::uint32_t colour = chosen ? MenuPainter::kChosen : MenuPainter::kText;
    // Labels start two advances in from the margin, leaving room for the cursor drawn at the
    // margin.
    const int left = box.left + kMargin + 2 * MenuFont::kAdvance;
    if (chosen) {
        painter_.Cursor(frame, box.left + kMargin, y);
    }
    std::string label(MenuItemName(item));
    if (fromCommandLine_.contains(item)) {
        label += kCommandLineMark;
    }
    font_.Draw(frame, left, y, label, colour);
    std::string value = Value(menu, item);
    if (value.empty()) {
        return;
    }
    // While a control waits, it shows "?" in place of its binding; a sideways item under the
    // cursor gets arrows round its value.
    if (chosen && (menu.AwaitsKey() || menu.AwaitsPadButton())) {
        value = "?";
    } else if (chosen && ChangesSideways(item)) {
        value = MenuFont::kArrowLeft + value + MenuFont::kArrowRight;
    }
    // A long key name gives way to the label rather than run out of the panel.
    const int room = box.right - kMargin - (left + MenuFont::Width(label) + MenuFont::kAdvance);
    // Cut from the end one character at a time but never below one; room is what lies between the
    // label plus one advance and the right margin.
    while (value.size() > 1 && MenuFont::Width(value) > room) {
        value.pop_back();
    }
    font_.Draw(frame, box.right - kMargin - MenuFont::Width(value), y, value, colour);
}

void MenuView::Draw(Surface& frame, const Menu& menu) const
{
    if (!menu.IsOpen()) {
        return;
    }
    MenuPainter::Dim(frame);
    const std::vector<MenuItem>& items = menu.Items();
    const std::vector<std::string> help = HelpLines(menu);
    // One help line is always reserved, even with no help; only a second line makes the panel
    // taller.
    const int helpLines = std::max(1, static_cast<int>(help.size()));
    // With 4 items and one help line: 10 + 16 + 4 * 12 + 6 + 0 + kHeight + 10, that is 90 plus the
    // font's height.
    const int height = kMargin + kHeadingGap + static_cast<int>(items.size()) * kLineHeight +
                       kHelpGap + (helpLines - 1) * kLineHeight + MenuFont::kHeight + kMargin;
    // (320 - 232) / 2 = 44, so the panel spans x 44 to 276; top centres the height worked out
    // above.
    const int left = (kFrameWidth - kPanelWidth) / 2;
    const int top = (kFrameHeight - height) / 2;
    const TRect box{left, top, left + kPanelWidth, top + height};
    MenuPainter::Panel(frame, box);
    painter_.CentredText(frame, box, top + kMargin, Heading(menu), MenuPainter::kHeading);
    int y = top + kMargin + kHeadingGap;
    for (std::size_t i = 0; i < items.size(); ++i, y += kLineHeight) {
        DrawItem(frame, box, y, menu, items[i], i == menu.Cursor());
    }
    y += kHelpGap;
    for (const std::string& line : help) {
        painter_.CentredText(frame, box, y, line, MenuPainter::kBevelLight);
        y += kLineHeight;
    }
}

}  // namespace kipkip
