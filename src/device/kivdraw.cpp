/*
 * Implements the drawing device. Init builds work and spare surfaces of one size and pixel format,
 * and sprites are decoded into that format so their cells can be blitted byte for byte. Each
 * sprite cell, text, clear or fade is first handed to the draw record, then applied to the work
 * surface; Recorded runs before the pixels change, so a frame's first call captures the surface it
 * started from. Lines and rectangles are drawn but not kept as calls, and they mark the frame
 * unrepeatable. Update records the frame as shown and presents it; while unseen, checks and
 * answers run unchanged, but no pixel is written, no call is recorded and nothing is presented.
 */
#include "device/kivdraw.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/resourceorfile.h"
#include "platform/vectorbuilds.h"

namespace kipkip {
namespace {

// The three channel steps of a fade, each already shifted into its channel's bit position.
struct ChannelSteps {
    std::uint32_t red = 0;
    std::uint32_t green = 0;
    std::uint32_t blue = 0;
};

// The step placed into each channel's bit position: an 8-bit intensity loses its low bits in a
// 5- or 6-bit channel. Palette pixels have no channels and take no steps.
ChannelSteps StepsFor(const PixelFormat& format, int step)
{
    const PixelFormat& f = format;
    auto masked = [](std::int32_t value, std::uint32_t mask) {
        return static_cast<std::uint32_t>(value) & mask;
    };
    std::int32_t s = step;
    if (f == pixelformats::kRgb555) {
        return {masked(s << 7, f.redMask), masked(s << 2, f.greenMask), masked(s >> 3, f.blueMask)};
    }
    if (f == pixelformats::kRgb565) {
        return {masked(s << 8, f.redMask), masked(s << 3, f.greenMask), masked(s >> 3, f.blueMask)};
    }
    // On a 24- or 32-bit surface, step 16 gives 16 << 16 for red, 16 << 8 for green and 16 for
    // blue, each then cut to its mask.
    if (f.bitsPerPixel == 24 || f.bitsPerPixel == 32) {
        return {masked(s << 16, f.redMask), masked(s << 8, f.greenMask), masked(s, f.blueMask)};
    }
    // Zero steps make both fades leave every channel as it is.
    return {};
}

// A fade works on each channel in place, as the masked step of that channel: to black,
// max(x - step, 0); to white, min(x + step, mask). Both stay in the pixel's own width, so a
// 16-bit surface is faded in 16-bit lanes.
template <typename Pixel>
struct FadePlan {
    // Red, green, blue, in the same order as steps.
    Pixel masks[3];
    Pixel steps[3];
    Pixel keep;  // the bits outside the three channels, which stay as they are
};

template <typename Pixel>
FadePlan<Pixel> PlanFade(const PixelFormat& f, int step)
{
    ChannelSteps steps = StepsFor(f, step);
    return {{static_cast<Pixel>(f.redMask), static_cast<Pixel>(f.greenMask),
             static_cast<Pixel>(f.blueMask)},
            {static_cast<Pixel>(steps.red), static_cast<Pixel>(steps.green),
             static_cast<Pixel>(steps.blue)},
            static_cast<Pixel>(~(f.redMask | f.greenMask | f.blueMask))};
}

template <typename Pixel, bool kWhite>
Pixel FadePixel(Pixel p, const FadePlan<Pixel>& plan)
{
    // Starts from the bits outside the channels; each channel is worked on alone and ORed back in,
    // so a result never carries into a neighbouring channel.
    Pixel result = static_cast<Pixel>(p & plan.keep);
    for (int c = 0; c < 3; ++c) {
        Pixel mask = plan.masks[c];
        Pixel step = plan.steps[c];
        Pixel x = static_cast<Pixel>(p & mask);
        if constexpr (kWhite) {
            // Saturates at the mask when the room left above x is less than the step. For a
            // channel masked 0xFF00 with step 0x2000, x = 0xF000 has 0x0F00 of room and becomes
            // 0xFF00; x = 0x1000 becomes 0x3000.
            x = static_cast<Pixel>(mask - x) < step ? mask : static_cast<Pixel>(x + step);
        } else {
            // With the same mask and step, x = 0x1000 (not above the step) becomes 0, and x =
            // 0x3000 becomes 0x1000.
            x = x > step ? static_cast<Pixel>(x - step) : Pixel{0};
        }
        result = static_cast<Pixel>(result | x);
    }
    return result;
}

// The whole surface in memory order (its rows follow each other without a gap), each pixel a
// machine word of its own width: a loop the compiler vectorises.
template <typename Pixel, bool kWhite>
[[gnu::always_inline]] inline void FadeWords(Surface& surface, const FadePlan<Pixel> plan)
{
    // The pixels are taken as one run of Width * Height words starting at row 0.
    std::uint8_t* bytes = surface.Row(0);
    std::size_t count = static_cast<std::size_t>(surface.Width()) * surface.Height();
    for (std::size_t i = 0; i < count; ++i) {
        Pixel p;
        // Read and written through memcpy, so the byte buffer need not be aligned for Pixel and no
        // pointer is cast to another type.
        std::memcpy(&p, bytes + i * sizeof(Pixel), sizeof(Pixel));
        p = FadePixel<Pixel, kWhite>(p, plan);
        std::memcpy(bytes + i * sizeof(Pixel), &p, sizeof(Pixel));
    }
}

// The loops of the game's two surface formats, built for wider vectors too where the processor
// has them.
KIPKIP_AVX2_CLONES void Darken16(Surface& surface, const FadePlan<std::uint16_t> plan)
{
    FadeWords<std::uint16_t, false>(surface, plan);
}

KIPKIP_AVX2_CLONES void Lighten16(Surface& surface, const FadePlan<std::uint16_t> plan)
{
    FadeWords<std::uint16_t, true>(surface, plan);
}

KIPKIP_AVX2_CLONES void Darken32(Surface& surface, const FadePlan<std::uint32_t> plan)
{
    FadeWords<std::uint32_t, false>(surface, plan);
}

KIPKIP_AVX2_CLONES void Lighten32(Surface& surface, const FadePlan<std::uint32_t> plan)
{
    FadeWords<std::uint32_t, true>(surface, plan);
}

template <bool kWhite>
void FadeSurface(Surface& surface, int step)
{
    // An empty surface has nothing to fade.
    if (surface.Empty()) {
        return;
    }
    const PixelFormat& f = surface.Format();
    // 2- and 4-byte pixels take the whole-surface loops; any other width, 3-byte pixels included,
    // goes pixel by pixel through Pixel and SetPixel with a 32-bit plan.
    switch (f.BytesPerPixel()) {
        case 2:
            (kWhite ? Lighten16 : Darken16)(surface, PlanFade<std::uint16_t>(f, step));
            return;
        case 4:
            (kWhite ? Lighten32 : Darken32)(surface, PlanFade<std::uint32_t>(f, step));
            return;
        default: {
            const FadePlan<std::uint32_t> plan = PlanFade<std::uint32_t>(f, step);
            for (int y = 0; y < surface.Height(); ++y) {
                for (int x = 0; x < surface.Width(); ++x) {
                    surface.SetPixel(x, y,
                                     FadePixel<std::uint32_t, kWhite>(surface.Pixel(x, y), plan));
                }
            }
        }
    }
}

PixelFormat FormatForBits(int bitsPerPixel)
{
    // 24 and 32 both reach the default, a 32-bit surface; Init has already refused every value not
    // listed here.
    switch (bitsPerPixel) {
        case 8:
            return pixelformats::kIndexed8;
        case 15:
            return pixelformats::kRgb555;
        case 16:
            return pixelformats::kRgb565;
        default:
            return pixelformats::kXrgb32;
    }
}

// A channel of 8 bits reduced to its mask's width, in place.
std::uint32_t Channel(std::uint32_t value8, std::uint32_t mask)
{
    // A zero mask, a channel the format lacks, gives 0.
    if (mask == 0) {
        return 0;
    }
    // shift is the mask's lowest set bit and bits the length of the run of ones from there. Mask
    // 0xF800 gives shift 11 and 5 bits, so value8 0xFF becomes (0xFF >> 3) << 11 = 0xF800, and
    // 0x07 becomes 0.
    int shift = 0;
    while (((mask >> shift) & 1u) == 0) {
        ++shift;
    }
    int bits = 0;
    while (((mask >> (shift + bits)) & 1u) != 0) {
        ++bits;
    }
    return ((value8 >> (8 - bits)) << shift) & mask;
}

}  // namespace

TKivDraw::TKivDraw(VideoPort& video, BitmapPort& bitmaps, FontPort& fonts)
    : video(video), bitmaps(bitmaps), fonts(fonts)
{}

void TKivDraw::SetWidth(int value)
{
    // Zero and negative values are stored as they are.
    if (value <= kScreenWidth) {
        width = value;
    }
}

void TKivDraw::SetHeight(int value)
{
    if (value <= kScreenHeight) {
        height = value;
    }
}

bool TKivDraw::Init()
{
    return Init(width, height, fullScreen, colorDepth == TColorDepth::cd16bpp ? 16 : 24);
}

bool TKivDraw::Init(int width, int height, bool fullScreen, int bitsPerPixel)
{
    // Everything is released first, so a refused depth leaves the device uninitialised with no
    // sprites and no surfaces.
    ReleaseAll();
    if (bitsPerPixel != 8 && bitsPerPixel != 15 && bitsPerPixel != 16 && bitsPerPixel != 24 &&
        bitsPerPixel != 32) {
        return false;
    }
    surfaceWidth = (width < 1 || width > kScreenWidth) ? kScreenWidth : width;
    surfaceHeight = (height < 1 || height > kScreenHeight) ? kScreenHeight : height;
    // Half the spare room on each axis: a 320x240 surface sits at (160, 120) on the canvas.
    fullScreenX = (kScreenWidth - surfaceWidth) >> 1;
    fullScreenY = (kScreenHeight - surfaceHeight) >> 1;
    fullScreenMode = fullScreen;
    // Reset only once the surface size is known, because SetClip reads surfaceWidth and
    // surfaceHeight for -1.
    SetClip(-1, -1, -1, -1);
    PixelFormat format = FormatForBits(bitsPerPixel);
    work = Surface(surfaceWidth, surfaceHeight, format);
    spare = Surface(surfaceWidth, surfaceHeight, format);
    video.SetFullScreen(fullScreen);
    penX = penY = 0;
    initialised = true;
    return true;
}

void TKivDraw::ReleaseAll()
{
    sprites.clear();
    // The table number changes with the sprites gone, so no recorded frame that drew them can be
    // drawn again.
    ++spriteTable;
    work = Surface();
    spare = Surface();
    initialised = false;
}

int TKivDraw::PixelKind() const
{
    const PixelFormat& f = work.Format();
    if (f == pixelformats::kRgb555) {
        return 1;
    }
    if (f == pixelformats::kRgb565) {
        return 2;
    }
    if (f.bitsPerPixel == 24) {
        return 3;
    }
    // Any other format, the palette one included, gives 0.
    return f.bitsPerPixel == 32 ? 4 : 0;
}

std::vector<std::unique_ptr<TSpriteSurf>>::iterator TKivDraw::Find(std::string_view name)
{
    // A linear search that stops at the first match; CreateSprite reuses a name it already holds,
    // so each name appears once.
    return std::find_if(sprites.begin(), sprites.end(),
                        [name](const auto& sprite) { return sprite->Name == name; });
}

TSpriteSurf* TKivDraw::GetSpriteSurf(std::string_view name)
{
    auto it = Find(name);
    // The pointer holds until the sprite is deleted, fails to reload, or ReleaseAll runs; a
    // successful reload keeps the same record.
    return it == sprites.end() ? nullptr : it->get();
}

bool TKivDraw::CreateSprite(std::string_view name, std::string_view fileName, int cellWidth,
                            int cellHeight)
{
    auto it = Find(name);
    if (it != sprites.end() && (*it)->FileName == fileName) {
        return true;
    }
    if (it == sprites.end()) {
        // A new name is appended, so the table stays in creation order.
        auto sprite = std::make_unique<TSpriteSurf>();
        sprite->Name = name;
        sprites.push_back(std::move(sprite));
        it = sprites.end() - 1;
    }
    TSpriteSurf& sprite = **it;
    // The table number changes before any reload, because recorded calls point at this record and
    // its pixels are about to be replaced.
    ++spriteTable;
    // The old pixels are dropped first, so a failed load keeps nothing of the old bitmap.
    sprite.Surface = Surface();
    sprite.FileName = fileName;
    if (CreateSprite(sprite, cellWidth, cellHeight)) {
        return true;
    }
    // The table number already changed above, so erasing needs no second change.
    sprites.erase(Find(name));
    return false;
}

bool TKivDraw::CreateSprite(TSpriteSurf& sprite, int cellWidth, int cellHeight)
{
    // The decoder is asked for the work surface's format, which exists only after Init.
    if (!initialised) {
        return false;
    }
    auto file = ReadResourceOrFile("BITMAP", sprite.FileName);
    if (!file) {
        return false;
    }
    std::string error;
    std::optional<Picture> picture = bitmaps.Decode(file->Bytes(), work.Format(), error);
    // A picture in any other format is refused, so the rows below can be copied byte for byte.
    if (!picture || picture->format != work.Format()) {
        return false;
    }
    int w = picture->width;
    int h = picture->height;
    cellWidth = cellWidth == 0 ? w : cellWidth;
    cellHeight = cellHeight == 0 ? h : cellHeight;
    // A negative cell size is outside anything the data can mean: no cells.
    bool usable = cellWidth > 0 && cellHeight > 0;
    sprite.CellWidth = cellWidth;
    sprite.CellHeight = cellHeight;
    // Partial cells are dropped: a 100x64 bitmap cut into 32x32 cells has 3 per row and 3 * 2 = 6
    // cells, and its right 4 columns are never drawn.
    sprite.CellsPerRow = usable ? w / cellWidth : 0;
    sprite.CellCount = usable ? sprite.CellsPerRow * (h / cellHeight) : 0;
    sprite.SurfWidth = w;
    sprite.SurfHeight = h;
    sprite.Surface = Surface(w, h, work.Format());
    // Rows are stepped through at the picture's pitch and written at the sprite surface's, Pitch()
    // bytes each.
    for (int y = 0; y < h; ++y) {
        std::copy_n(picture->pixels.data() + static_cast<std::size_t>(y) * picture->pitch,
                    sprite.Surface.Pitch(), sprite.Surface.Row(y));
    }
    return true;
}

bool TKivDraw::DeleteSprite(std::string_view name)
{
    auto it = Find(name);
    if (it == sprites.end()) {
        return false;
    }
    // Erasing frees the record, so pointers to it from GetSpriteSurf and from recorded calls no
    // longer hold; the table number changes to mark the latter.
    sprites.erase(it);
    ++spriteTable;
    return true;
}

// The named sprite's pair of numbers; out-arguments stay untouched for an unknown name.
bool TKivDraw::ReadSprite(std::string_view name, int& first, int& second,
                          std::int32_t TSpriteSurf::*firstField,
                          std::int32_t TSpriteSurf::*secondField)
{
    const TSpriteSurf* sprite = GetSpriteSurf(name);
    if (sprite == nullptr) {
        return false;
    }
    // The member pointers choose which two fields are read, so the three Get functions share one
    // lookup.
    first = sprite->*firstField;
    second = sprite->*secondField;
    return true;
}

bool TKivDraw::GetSpriteSize(std::string_view name, int& width, int& height)
{
    return ReadSprite(name, width, height, &TSpriteSurf::CellWidth, &TSpriteSurf::CellHeight);
}

bool TKivDraw::GetSpriteInfo(std::string_view name, int& cellsPerRow, int& cellCount)
{
    return ReadSprite(name, cellsPerRow, cellCount, &TSpriteSurf::CellsPerRow,
                      &TSpriteSurf::CellCount);
}

bool TKivDraw::GetSpriteSurfSize(std::string_view name, int& width, int& height)
{
    return ReadSprite(name, width, height, &TSpriteSurf::SurfWidth, &TSpriteSurf::SurfHeight);
}

// The two trailing arguments are accepted and not used.
bool TKivDraw::Draw(int x, int y, std::string_view name, int cell, int, int)
{
    const TSpriteSurf* sprite = GetSpriteSurf(name);
    return sprite != nullptr && Draw(x, y, *sprite, cell);
}

bool TKivDraw::Draw(int x, int y, const TSpriteSurf& sprite, int cell)
{
    // The checks come before the unseen test, so an unseen device gives the same answer for a bad
    // cell.
    if (!initialised || cell < 0 || cell >= sprite.CellCount || sprite.Surface.Empty()) {
        return false;
    }
    if (unseen) {
        return true;
    }
    DrawCall call;
    call.x = x;
    call.y = y;
    call.sprite = &sprite;
    call.cell = cell;
    // The clip is stored as it stands now, so a replay clips the cell the same way even after
    // SetClip has changed it.
    call.clip = clip;
    // Recorded before the pixels change, so a frame's first call captures the work surface as it
    // was.
    Recorded(std::move(call));
    return DrawCell(work, x, y, sprite, cell, clip);
}

bool TKivDraw::DrawCell(Surface& target, int x, int y, const TSpriteSurf& sprite, int cell,
                        const TRect& clip)
{
    if (cell < 0 || cell >= sprite.CellCount || sprite.Surface.Empty()) {
        return false;
    }
    // Cells are numbered row by row: with 3 cells of 32x32 per row, cell 7 starts at (32, 64).
    int sx = (cell % sprite.CellsPerRow) * sprite.CellWidth;
    int sy = (cell / sprite.CellsPerRow) * sprite.CellHeight;
    // The clip rectangle is taken as given, but never reaches outside the surface.
    int left = std::max(clip.left, 0);
    int top = std::max(clip.top, 0);
    int right = std::min(clip.right, target.Width());
    int bottom = std::min(clip.bottom, target.Height());
    // No overlap with the clipped area: nothing is drawn, and it still counts as success.
    if (x + sprite.CellWidth <= left || x >= right || y + sprite.CellHeight <= top || y >= bottom) {
        return true;
    }
    // The cell is trimmed by however far the clip cuts into it on each side: x = -10 with left 0
    // skips the cell's first 10 columns and lands at column 0.
    int sourceLeft = sx + std::max(left - x, 0);
    int sourceTop = sy + std::max(top - y, 0);
    int sourceRight = sx + std::min(sprite.CellWidth, right - x);
    int sourceBottom = sy + std::min(sprite.CellHeight, bottom - y);
    target.BlitKeyed(sprite.Surface, sourceLeft, sourceTop, sourceRight, sourceBottom,
                     std::max(x, left), std::max(y, top));
    return true;
}

void TKivDraw::Recorded(DrawCall call)
{
    // Starting acts only on a frame's first call, so it can run before every call.
    record.Starting(work, spriteTable);
    record.Add(std::move(call));
}

void TKivDraw::SetClip(int left, int top, int right, int bottom)
{
    // Only -1 stands for the edge; other values, even ones outside the surface, are stored and
    // clamped later by DrawCell.
    clip.left = left == -1 ? 0 : left;
    clip.top = top == -1 ? 0 : top;
    clip.right = right == -1 ? surfaceWidth : right;
    clip.bottom = bottom == -1 ? surfaceHeight : bottom;
}

std::uint32_t TKivDraw::MapColor(std::uint32_t rgb) const
{
    // Each 8-bit component of 0xRRGGBB is narrowed and placed by its mask: 0xFF0000 on a surface
    // whose red mask is 0xF800 gives 0xF800.
    const PixelFormat& f = work.Format();
    return Channel((rgb >> 16) & 0xFF, f.redMask) | Channel((rgb >> 8) & 0xFF, f.greenMask) |
           Channel(rgb & 0xFF, f.blueMask);
}

void TKivDraw::PutPixel(Surface& surface, int x, int y, std::uint32_t value) const
{
    // Every pixel of text, lines and rectangles passes through here, and this is where writes on
    // an unseen device and off-surface points are dropped.
    if (!unseen && x >= 0 && y >= 0 && x < surface.Width() && y < surface.Height()) {
        surface.SetPixel(x, y, value);
    }
}

bool TKivDraw::TextOutA(int x, int y, std::string_view text)
{
    if (!initialised) {
        return false;
    }
    // Unseen, the text is still rendered so the answer matches, but PutPixel writes nothing.
    if (!unseen) {
        DrawCall call;
        call.kind = DrawCall::Kind::kText;
        call.x = x;
        call.y = y;
        call.text = text;
        // The colour is stored with the call, so a replay keeps it after the font changes.
        call.color = font.Color;
        Recorded(std::move(call));
    }
    return TextOn(work, x, y, text, font.Color);
}

bool TKivDraw::TextOn(Surface& target, int x, int y, std::string_view text, std::uint32_t rgb)
{
    TextMask mask;
    // A failed render draws nothing and reports false.
    if (!fonts.Render(text, mask)) {
        return false;
    }
    std::uint32_t value = MapColor(rgb);
    for (int row = 0; row < mask.height; ++row) {
        for (int column = 0; column < mask.width; ++column) {
            // Any non-zero coverage writes the full colour; partial coverage is not blended.
            if (mask.coverage[static_cast<std::size_t>(row) * mask.width + column] != 0) {
                PutPixel(target, x + column, y + row, value);
            }
        }
    }
    return true;
}

void TKivDraw::MoveTo(int x, int y)
{
    penX = x;
    penY = y;
}

void TKivDraw::DrawLine(Surface& surface, int x0, int y0, int x1, int y1, std::uint32_t value) const
{
    // An integer line walk that steps x, y or both for each pixel. The loop ends on reaching the
    // end point before plotting it, and a line of no length plots nothing. From (0,0) to (3,1) it
    // plots (0,0), (1,0) and (2,1).
    int dx = std::abs(x1 - x0);
    int dy = -std::abs(y1 - y0);
    int stepX = x0 < x1 ? 1 : -1;
    int stepY = y0 < y1 ? 1 : -1;
    int error = dx + dy;
    while (x0 != x1 || y0 != y1) {
        PutPixel(surface, x0, y0, value);
        int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x0 += stepX;
        }
        if (twice <= dx) {
            error += dx;
            y0 += stepY;
        }
    }
}

bool TKivDraw::LineTo(int x, int y)
{
    if (!initialised) {
        return false;
    }
    // A line is not kept as a call, so the frame can no longer be drawn again; this happens even
    // while unseen.
    record.Unrepeatable();
    DrawLine(work, penX, penY, x, y, MapColor(pen.Color));
    // The pen moves to the end point even while unseen.
    MoveTo(x, y);
    return true;
}

bool TKivDraw::Rectangle(const TRect& rect)
{
    if (!initialised) {
        return false;
    }
    // Like a line, a rectangle makes the frame unrepeatable.
    record.Unrepeatable();
    std::uint32_t fill = MapColor(brush.Color);
    std::uint32_t outline = MapColor(pen.Color);
    for (int y = rect.top; y < rect.bottom; ++y) {
        for (int x = rect.left; x < rect.right; ++x) {
            // A rectangle one pixel wide or high is all outline; an empty or inverted one draws
            // nothing.
            bool edge =
                y == rect.top || y == rect.bottom - 1 || x == rect.left || x == rect.right - 1;
            PutPixel(work, x, y, edge ? outline : fill);
        }
    }
    return true;
}

bool TKivDraw::DrawGrid(int offset, bool horizontal)
{
    if (!initialised || fullScreenMode) {
        return false;
    }
    if (unseen) {
        return true;
    }
    // The line goes on a copy, so it reaches neither the work surface nor the record, and the next
    // Update shows the frame without it.
    Surface shown = work;
    if (horizontal) {
        DrawLine(shown, 0, offset, surfaceWidth, offset, MapColor(pen.Color));
    } else {
        DrawLine(shown, offset, 0, offset, surfaceHeight, MapColor(pen.Color));
    }
    return Present(shown);
}

template <typename Write>
bool TKivDraw::WriteWork(Write write)
{
    if (!initialised) {
        return false;
    }
    if (!unseen) {
        write();
    }
    return true;
}

bool TKivDraw::Clear()
{
    return WriteWork([this] {
        // Recorded before the fill, so a frame whose first call is the clear keeps the surface
        // from before it.
        RecordEffect(DrawCall::Kind::kClear, 0);
        work.Fill(0);
    });
}

void TKivDraw::Fade_Pixel(Surface& surface, int step)
{
    FadeSurface<false>(surface, step);
}

void TKivDraw::White_Pixel(Surface& surface, int step)
{
    FadeSurface<true>(surface, step);
}

bool TKivDraw::Fade(int step)
{
    return WriteWork([this, step] {
        RecordEffect(DrawCall::Kind::kFade, step);
        Fade_Pixel(work, step);
    });
}

bool TKivDraw::WhiteFade(int step)
{
    return WriteWork([this, step] {
        RecordEffect(DrawCall::Kind::kWhiteFade, step);
        White_Pixel(work, step);
    });
}

bool TKivDraw::UpdateTmp()
{
    // The spare copy is not recorded.
    return WriteWork([this] { spare = work; });
}

bool TKivDraw::Update()
{
    if (!initialised) {
        return false;
    }
    if (!unseen) {
        // The frame goes into the record before it is presented; unseen frames are never recorded
        // as shown.
        record.Shown(work, spriteTable);
    }
    return Present(work);
}

void TKivDraw::SetUnseen(bool flag)
{
    // Only going from seen to unseen forgets the kept frames; setting the same value again keeps
    // the count.
    if (flag && !unseen) {
        record.Forget();
    }
    unseen = flag;
}

void TKivDraw::RecordEffect(DrawCall::Kind kind, int step)
{
    DrawCall call;
    call.kind = kind;
    call.step = step;
    Recorded(std::move(call));
}

// Windowed, the picture as it is; full screen, unscaled in the middle of a 640x480 canvas.
bool TKivDraw::Present(const Surface& picture)
{
    if (unseen) {
        return true;
    }
    if (!fullScreenMode) {
        return video.Present(picture.View());
    }
    // The canvas is remade only when its width or format no longer matches; otherwise it is kept,
    // and only the surface's rows are rewritten, so the margin keeps what it had.
    if (canvas.Width() != kScreenWidth || !(canvas.Format() == picture.Format())) {
        canvas = Surface(kScreenWidth, kScreenHeight, picture.Format());
    }
    for (int y = 0; y < picture.Height(); ++y) {
        // Each row goes at the centring offset: fullScreenY rows down and fullScreenX pixels in,
        // counted in bytes.
        std::memcpy(canvas.Row(fullScreenY + y) + fullScreenX * picture.Format().BytesPerPixel(),
                    picture.Row(y), static_cast<std::size_t>(picture.Pitch()));
    }
    return video.Present(canvas.View());
}

}  // namespace kipkip
