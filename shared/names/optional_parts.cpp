#include "shared/names/optional_parts.h"

#include <algorithm>

#include "platform/path_syntax.h"

namespace optional_parts {

namespace {

std::size_t BackslashesBeforeMark(std::string_view name) {
  std::size_t run = 0;
  while (run + 1 < name.size() && name[name.size() - run - 2] == '\\') ++run;
  return run;
}

}  // namespace

// An odd run of backslashes before the "?" makes it literal, a name's own as it was found.
bool IsMarked(std::string_view name) {
  return name.size() >= 2 && name.back() == kMark && BackslashesBeforeMark(name) % 2 == 0;
}

bool IsOptional(std::string_view entry) {
  const std::size_t cut = entry.rfind(platform::kSeparator);
  return IsMarked(cut == std::string_view::npos ? entry : entry.substr(cut + 1));
}

bool HoldsMark(std::string_view entry) { return entry.find(kMark) != std::string_view::npos; }

std::string AsMade(std::string_view entry) {
  std::string made;
  made.reserve(entry.size());
  for (std::size_t start = 0; start <= entry.size();) {
    std::size_t end = entry.find(platform::kSeparator, start);
    if (end == std::string_view::npos) end = entry.size();
    std::string_view name = entry.substr(start, end - start);
    // The backslashes before the mark are doubled in the plan: half of them are real.
    const std::size_t backslashes = IsMarked(name) ? BackslashesBeforeMark(name) : 0;
    if (IsMarked(name)) name.remove_suffix(1 + backslashes / 2);
    if (start != 0) made += platform::kSeparator;
    made += name;
    start = end + 1;
  }
  return made;
}

platform::WordPrompt::Parts TreeOf(std::size_t count, const EntryAt& entryAt) {
  using Parts = platform::WordPrompt::Parts;
  Parts parts;
  parts.parent.assign(count, Parts::kTop);
  parts.checkable.assign(count, false);
  parts.ticked.assign(count, true);
  // The entries the walk stands in, outermost first.
  std::vector<std::size_t> within;
  for (std::size_t i = 0; i < count; ++i) {
    const std::string& entry = entryAt(i);
    while (!within.empty()) {
      const std::string& outer = entryAt(within.back());
      if (entry.size() > outer.size() && entry.starts_with(outer) && entry[outer.size()] == platform::kSeparator) break;
      within.pop_back();
    }
    if (!within.empty()) {
      parts.parent[i] = within.back();
      parts.checkable[within.back()] = true;
    }
    if (IsOptional(entry)) {
      parts.checkable[i] = true;
      parts.ticked[i] = false;
    }
    within.push_back(i);
  }
  return parts;
}

bool AnyOptional(std::size_t count, const EntryAt& entryAt) {
  for (std::size_t i = 0; i < count; ++i) {
    if (HoldsMark(entryAt(i)) && IsOptional(entryAt(i))) return true;
  }
  return false;
}

std::vector<bool> MadeEntries(const platform::WordPrompt::Parts& parts, const std::vector<bool>& ticked) {
  using Parts = platform::WordPrompt::Parts;
  std::vector<bool> made(parts.parent.size(), true);
  for (std::size_t i = 0; i < made.size(); ++i) {
    const bool own = !parts.checkable[i] || (i < ticked.size() ? ticked[i] : parts.ticked[i]);
    made[i] = own && (parts.parent[i] == Parts::kTop || made[parts.parent[i]]);
  }
  return made;
}

void KeepMade(std::vector<std::string>& entries, const std::vector<bool>& made) {
  std::size_t kept = 0;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (i < made.size() && !made[i]) continue;
    if (HoldsMark(entries[i])) entries[i] = AsMade(entries[i]);
    if (kept != i) entries[kept] = std::move(entries[i]);
    ++kept;
  }
  entries.resize(kept);
}

}  // namespace optional_parts
