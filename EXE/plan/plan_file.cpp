#include "EXE/plan/plan_file.h"

#include <algorithm>
#include <array>
#include <limits>
#include <string_view>

#include "platform/path_syntax.h"
#include "shared/names/folder_list_text.h"

namespace plan_file {
namespace {

// The bytes for which a name may be written otherwise than it reads: an
// escape, a field, a mark. An entry of valid UTF-8 without any of them is
// its own line, so a big plan is mostly copied, not written name by name.
constexpr std::string_view kMaybeWrittenOtherwise = "%\\.{}:;*?<>|\"";

bool WrittenAsItIs(std::string_view entry) {
  static const std::array<bool, 256> otherwise = [] {
    std::array<bool, 256> bytes{};
    for (int byte = 0; byte < 0x20; ++byte) bytes[byte] = true;
    bytes[0x7F] = true;
    for (const char c : kMaybeWrittenOtherwise) bytes[static_cast<unsigned char>(c)] = true;
    return bytes;
  }();
  return std::none_of(entry.begin(), entry.end(), [](char c) { return otherwise[static_cast<unsigned char>(c)]; }) &&
         folder_list_text::IsUtf8(entry);
}

}  // namespace

std::string PlanText(const PlanList& plan) { return *PlanTextWithin(plan, std::numeric_limits<std::size_t>::max()); }

std::optional<std::string> PlanTextWithin(const PlanList& plan, std::size_t maxBytes) {
  // Room for the text as it mostly is, escapes aside, so that a big plan's
  // text is not copied over and over as it grows.
  std::size_t estimate = 0;
  for (std::size_t i = 0; i < plan.Count(); ++i) estimate += plan.TextAt(i).size() + 1;
  std::string text;
  text.reserve(std::min(estimate, maxBytes));
  for (std::size_t i = 0; i < plan.Count(); ++i) {
    std::string_view entry = plan.TextAt(i);
    if (WrittenAsItIs(entry)) {
      text += entry;
      entry = {};
    }
    while (!entry.empty()) {
      entry.remove_prefix(1);
      const std::size_t end = entry.find(platform::kSeparator);
      text += platform::kSeparator;
      AppendName(text, entry.substr(0, end));
      entry = end == std::string_view::npos ? std::string_view() : entry.substr(end);
    }
    text += '\n';
    if (text.size() > maxBytes) return std::nullopt;
  }
  return text;
}

}  // namespace plan_file
