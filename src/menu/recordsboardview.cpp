#include "menu/recordsboardview.h"

#include <algorithm>
#include <span>

#include "records/recordstable.h"

namespace kipkip {
namespace {

constexpr int kFrameWidth = 320;
constexpr int kFrameHeight = 240;
constexpr int kPanelWidth = 318;  // the frame but a pixel either side
constexpr int kMargin = 6;        // inside the panel's bevel, above and below
constexpr int kSideMargin = 3;    // inside the bevel, left and right, beside the notice
constexpr int kBevel = 2;
constexpr int kHeadingGap = 5;
constexpr int kRowHeight = 13;
constexpr int kColumnsGap = 3;  // between the column headings and the first row
constexpr int kLineGap = 2;
constexpr int kPanelHeight = kMargin + MenuFont::kHeight + kHeadingGap + MenuFont::kHeight +
                             kColumnsGap +
                             static_cast<int>(RecordsTable::kMaxRecords) * kRowHeight + kLineGap +
                             MenuFont::kHeight + kLineGap + MenuFont::kHeight + kMargin;

// Between two columns: at least a clear pixel column between the rings of their letters (only
// a board of the widest records the file allows comes down to it), at most two letters' room.
constexpr int kMinGap = 3;
constexpr int kMaxGap = 2 * MenuFont::kAdvance;
// Wished between the panel's face and the outer columns, before the gaps widen.
constexpr int kSideRoom = 8;

using Column = RecordsBoardView::Column;

struct ColumnStyle {
    std::string_view heading;
    bool right;  // numbers line up on the right, words on the left
};

constexpr std::array<ColumnStyle, RecordsBoardView::kColumns> kStyles = {{
    {"#", true},
    {"NAME", false},
    {"HEIGHT", true},
    {"BEST", true},
    {"LV", true},
    {"COINS", true},
    {"DATE", false},
    {"SPEED", true},
}};

std::size_t IndexOf(Column column)
{
    return static_cast<std::size_t>(column);
}

// Full speed goes without saying: the speed column is there only for a slowed game.
bool Shown(Column column, std::span<const Record> records)
{
    return column != Column::Speed ||
           std::any_of(records.begin(), records.end(),
                       [](const Record& record) { return record.speed < Record::kFullSpeed; });
}

// The panel's face, inside its bevel.
TRect FaceOf(const TRect& box)
{
    return {box.left + kBevel, box.top + kBevel, box.right - kBevel, box.bottom - kBevel};
}

}  // namespace

TRect RecordsBoardView::PanelBox()
{
    const int left = (kFrameWidth - kPanelWidth) / 2;
    const int top = (kFrameHeight - kPanelHeight) / 2;
    return {left, top, left + kPanelWidth, top + kPanelHeight};
}

std::string_view RecordsBoardView::Heading(Column column)
{
    return kStyles[IndexOf(column)].heading;
}

// The columns' widths first; what the face has left is shared between the gaps and the sides,
// and the row of columns is centred on the face.
std::vector<RecordsBoardView::Span> RecordsBoardView::Layout(std::span<const Record> records)
{
    records = records.first(std::min(records.size(), RecordsTable::kMaxRecords));
    std::vector<Span> spans;
    int total = 0;
    for (std::size_t i = 0; i < kColumns; ++i) {
        const Column column = static_cast<Column>(i);
        if (!Shown(column, records)) {
            continue;
        }
        int width = MenuFont::Width(Heading(column));
        for (std::size_t place = 0; place < records.size(); ++place) {
            width = std::max(width, MenuFont::Width(Cells(place, records[place])[i]));
        }
        spans.push_back({column, 0, width});
        total += width;
    }
    const TRect face = FaceOf(PanelBox());
    const int room = face.right - face.left;
    const int gaps = static_cast<int>(spans.size()) - 1;
    const int gap = std::clamp((room - total - 2 * kSideRoom) / gaps, kMinGap, kMaxGap);
    int x = face.left + (room - total - gap * gaps) / 2;
    for (Span& span : spans) {
        const int width = span.right;
        span.left = x;
        span.right = x + width;
        x = span.right + gap;
    }
    return spans;
}

std::array<std::string, RecordsBoardView::kColumns> RecordsBoardView::Cells(std::size_t place,
                                                                            const Record& record)
{
    return {std::to_string(place + 1),
            record.initials,
            std::to_string(record.score),
            std::to_string(record.best),
            std::to_string(record.ShownLevel()),
            std::to_string(record.coins),
            record.date,
            std::to_string(record.speed) + "%"};
}

void RecordsBoardView::DrawRow(Surface& frame, int y, const std::vector<Span>& spans,
                               const std::array<std::string, kColumns>& cells,
                               std::uint32_t colour) const
{
    for (const Span& span : spans) {
        const std::string& text = cells[IndexOf(span.column)];
        const int x =
            kStyles[IndexOf(span.column)].right ? span.right - MenuFont::Width(text) : span.left;
        font_.Draw(frame, x, y, text, colour);
    }
}

// The column headings at `top` and a row a record under them, or the word that there are none.
void RecordsBoardView::DrawRecords(Surface& frame, int top, const RecordsBoard& board) const
{
    // Only the rows a table can hold: a longer one would run out of the panel.
    const std::span<const Record> all = board.Table().Records();
    const std::span<const Record> records =
        all.first(std::min(all.size(), RecordsTable::kMaxRecords));
    const int rowsTop = top + MenuFont::kHeight + kColumnsGap;
    if (records.empty()) {
        const int middle = (static_cast<int>(RecordsTable::kMaxRecords) * kRowHeight) / 2;
        painter_.CentredText(frame, PanelBox(), rowsTop + middle - MenuFont::kHeight / 2, kEmpty,
                             MenuPainter::kText);
        return;
    }
    const std::vector<Span> spans = Layout(records);
    std::array<std::string, kColumns> headings;
    std::transform(kStyles.begin(), kStyles.end(), headings.begin(),
                   [](const ColumnStyle& style) { return std::string(style.heading); });
    DrawRow(frame, top, spans, headings, MenuPainter::kHeading);
    const TRect box = PanelBox();
    int y = rowsTop;
    for (std::size_t i = 0; i < records.size(); ++i, y += kRowHeight) {
        const bool chosen = i == board.Cursor();
        if (chosen) {
            MenuPainter::Fill(frame,
                              {box.left + kBevel, y - 2, box.right - kBevel, y - 2 + kRowHeight},
                              MenuPainter::kBevelShade);
        }
        DrawRow(frame, y, spans, Cells(i, records[i]),
                chosen ? MenuPainter::kChosen : MenuPainter::kText);
    }
}

void RecordsBoardView::Draw(Surface& frame, const RecordsBoard& board) const
{
    MenuPainter::Dim(frame);
    const TRect box = PanelBox();
    MenuPainter::Panel(frame, box);
    int y = box.top + kMargin;
    painter_.CentredText(frame, box, y, "RECORDS", MenuPainter::kHeading);
    y += MenuFont::kHeight + kHeadingGap;
    DrawRecords(frame, y, board);
    y += MenuFont::kHeight + kColumnsGap +
         static_cast<int>(RecordsTable::kMaxRecords) * kRowHeight + kLineGap;
    // A notice longer than the panel is cut rather than run over its edges.
    std::string notice = board.Notice();
    const int room = box.right - box.left - 2 * (kBevel + kSideMargin);
    while (MenuFont::Width(notice) > room) {
        notice.pop_back();
    }
    painter_.CentredText(frame, box, y, notice, MenuPainter::kChosen);
    y += MenuFont::kHeight + kLineGap;
    painter_.CentredText(frame, box, y, board.Table().Empty() ? kEmptyHelp : kHelp,
                         MenuPainter::kBevelLight);
}

}  // namespace kipkip
