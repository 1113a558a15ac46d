#include "EXE/plan/plan_text_parts.h"

namespace plan_text {

LinesRead ReadSpreadsheet(const std::vector<TextLine>& lines) {
  LinesRead read;
  read.lines.reserve(lines.size());
  std::vector<std::string_view> above;
  std::vector<std::string_view> cells;
  std::vector<std::string_view> path;
  for (const TextLine& line : lines) {
    cells.clear();
    for (std::string_view rest = line.text;;) {
      const std::size_t tab = rest.find('\t');
      cells.push_back(rest.substr(0, tab));
      if (tab == std::string_view::npos) break;
      rest.remove_prefix(tab + 1);
    }
    // Spreadsheets pad rows with empty cells on the right.
    while (!cells.empty() && IsBlankLine(cells.back())) cells.pop_back();
    path.clear();
    // An empty cell takes the name above it while the row still follows the row above.
    bool followsAbove = true;
    for (std::string_view cell : cells) {
      const std::size_t column = path.size();
      if (IsBlankLine(cell)) {
        if (!followsAbove || column >= above.size()) return Unreadable(line.number, Problem::NoNameAbove);
        path.push_back(above[column]);
        continue;
      }
      path.push_back(cell);
      followsAbove = followsAbove && column < above.size() && above[column] == path.back();
    }
    read.AddLine(line.number, path);
    std::swap(above, path);
  }
  return read;
}

}  // namespace plan_text
