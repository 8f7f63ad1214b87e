/*
 * Pads each cell to the widest cell in its column plus two blanks, except the last cell of a row,
 * so the columns line up. Rows may differ in length; a column's width comes from every row that
 * reaches it, e.g. widths 3 and 5 turn "ab" into "ab" plus three blanks.
 */
#include "app/ctl/Columns.h"

#include <algorithm>

namespace pager::ctl {

std::string Columns(const std::vector<std::vector<std::string>>& rows)
{
    std::vector<std::size_t> width;
    for (const auto& row : rows) {
        width.resize(std::max(width.size(), row.size()));
        for (std::size_t c = 0; c < row.size(); ++c)
            width[c] = std::max(width[c], row[c].size());
    }
    std::string text;
    for (const auto& row : rows) {
        for (std::size_t c = 0; c < row.size(); ++c) {
            text += row[c];
            // The last column needs no padding after it.
            if (c + 1 < row.size())
                text += std::string(width[c] - row[c].size() + 2, ' ');
        }
        text += "\n";
    }
    return text;
}

} // namespace pager::ctl
