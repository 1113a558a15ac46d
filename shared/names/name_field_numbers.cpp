#include "shared/names/name_fields.h"

#include <algorithm>
#include <array>
#include <limits>
#include <string>

// The numbers fields stand for: the serial of a folder and the Japanese calendar.
namespace name_fields {
namespace {

using std::chrono::day;
using std::chrono::month;
using std::chrono::year;

struct Era {
  const char* name;
  Date start;
};

// Each era from its first day (明治 counted from the start of its first year).
const std::array<Era, 5> kEras = {{
    {"令和", year{2019} / month{5} / day{1}},
    {"平成", year{1989} / month{1} / day{8}},
    {"昭和", year{1926} / month{12} / day{25}},
    {"大正", year{1912} / month{7} / day{30}},
    {"明治", year{1868} / month{1} / day{25}},
}};

}  // namespace

std::uint64_t NextSerial(const Serial& serial, const std::vector<std::string>& namesInParent) {
  constexpr std::uint64_t kLast = std::numeric_limits<std::uint64_t>::max();
  std::uint64_t highest = 0;
  for (const std::string& name : namesInParent) {
    if (name.size() <= serial.before.size() + serial.after.size() || !name.starts_with(serial.before) ||
        !name.ends_with(serial.after))
      continue;
    const std::string_view digits =
        std::string_view(name).substr(serial.before.size(), name.size() - serial.before.size() - serial.after.size());
    std::uint64_t number = 0;
    bool counted = true;
    for (char c : digits) {
      if (c < '0' || c > '9') {
        counted = false;
        break;
      }
      const auto digit = static_cast<std::uint64_t>(c - '0');
      // A number too large to be followed by one is no number of ours.
      if (number > (kLast - 1 - digit) / 10) {
        counted = false;
        break;
      }
      number = number * 10 + digit;
    }
    if (counted) highest = std::max(highest, number);
  }
  return highest + 1;
}

std::string SerialName(const Serial& serial, std::uint64_t number) {
  std::string digits = std::to_string(number);
  std::string name = serial.before;
  if (digits.size() < static_cast<std::size_t>(serial.digits)) name.append(serial.digits - digits.size(), '0');
  return name.append(digits).append(serial.after);
}

int FiscalYear(Date date) {
  const int y = static_cast<int>(date.year());
  return date.month() < month{4} ? y - 1 : y;
}

std::optional<std::string> EraYear(Date date) {
  for (const Era& era : kEras) {
    if (date < era.start) continue;
    const int count = static_cast<int>(date.year()) - static_cast<int>(era.start.year()) + 1;
    return std::string(era.name) + (count == 1 ? std::string("元") : std::to_string(count));
  }
  return std::nullopt;
}

std::optional<std::string> FiscalEraYear(Date date) {
  const int fiscal = FiscalYear(date);
  // The state wrote 令和元年度 for April 2019 to March 2020, though 令和 began in May.
  if (fiscal == 2019) return std::string("令和元");
  return EraYear(year{fiscal} / month{4} / day{1});
}

}  // namespace name_fields
