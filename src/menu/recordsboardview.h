// menu/recordsboardview.h
// The records screen drawn over the dimmed title: a panel nearly as large as the frame with the
// heading "RECORDS", a row of column headings and one row a record: its place, initials,
// height at the end (the score), best height, level (as the game shows it), coins, date, and the
// game speed when some record on the board was played below full speed. The row under the cursor
// is drawn in yellow on a bar; an empty table says so, without the column headings. A notice line
// (when the board has one) and a line of help close the panel.
//
// Each column is as wide as its heading and the widest of its values on the board, so the largest
// heights get their room and small ones leave more between the columns. The columns stand apart
// and clear of the panel's edges by as much as the room allows: two letters between columns on a
// board of everyday records, and still a clear pixel column between them when every record holds
// the widest values the file allows.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "device/kivdraw.h"
#include "device/surface.h"
#include "menu/menufont.h"
#include "menu/menupainter.h"
#include "menu/recordsboard.h"
#include "records/record.h"

namespace kipkip {

class RecordsBoardView {
public:
    // The columns, left to right.
    enum class Column : std::size_t { Place, Name, Height, Best, Level, Coins, Date, Speed };
    static constexpr std::size_t kColumns = 8;
    static constexpr std::string_view kHelp = "JUMP WATCH  B/ESC BACK";
    static constexpr std::string_view kEmptyHelp = "B/ESC BACK";
    static constexpr std::string_view kEmpty = "NO RECORDS YET";

    // The font must outlive the view.
    explicit RecordsBoardView(const MenuFont& font) : font_(font), painter_(font) {}

    // Where a column stands across the frame (right exclusive).
    struct Span {
        Column column = Column::Place;
        int left = 0;
        int right = 0;
    };

    // Where the panel stands on the 320x240 frame (right and bottom exclusive).
    static TRect PanelBox();
    static std::string_view Heading(Column column);
    // The columns a board of `records` (best first) shows, left to right, and where.
    static std::vector<Span> Layout(std::span<const Record> records);
    // A record's row as the board writes it, column by column (a column the board does not show
    // included); `place` is 0 for the best.
    static std::array<std::string, kColumns> Cells(std::size_t place, const Record& record);

    void Draw(Surface& frame, const RecordsBoard& board) const;

private:
    void DrawRecords(Surface& frame, int top, const RecordsBoard& board) const;
    void DrawRow(Surface& frame, int y, const std::vector<Span>& spans,
                 const std::array<std::string, kColumns>& cells, std::uint32_t colour) const;

    const MenuFont& font_;
    MenuPainter painter_;
};

}  // namespace kipkip
