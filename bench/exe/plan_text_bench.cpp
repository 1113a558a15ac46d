// Times reading a million-line text into plan entries, in each format, and
// writing a million-entry plan as text, against sort and awk over the same
// text in the same run; and filling the fields of a million-entry plan.
// Usage: bench_plan_text [rounds]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "EXE/plan/plan_text.h"
#include "bench/bench_clock.h"
#include "platform/recording/recording_dialogs.h"
#include "platform/recording/recording_word_prompt.h"
#include "shared/names/filled_names.h"

namespace bench {
namespace {

double MedianOf(int rounds, const std::function<void()>& body) {
  std::vector<double> times;
  for (int i = 0; i < rounds; ++i) times.push_back(SecondsOf(body));
  return Median(times);
}

// 100 x 100 x 100 leaves below their parents: 1,010,100 entries.
PlanList MillionPlan() {
  std::vector<std::string> entries;
  for (int a = 0; a < 100; ++a) {
    const std::string top = "/2026年度_" + std::to_string(a);
    entries.push_back(top);
    for (int b = 0; b < 100; ++b) {
      const std::string mid = top + "/案件" + std::to_string(b);
      entries.push_back(mid);
      for (int c = 0; c < 100; ++c) entries.push_back(mid + "/見積" + std::to_string(c));
    }
  }
  PlanList plan;
  plan.AddSortedBatch(std::move(entries));
  return plan;
}

std::string PathsOf(const PlanList& plan) {
  std::string text;
  for (std::size_t i = 0; i < plan.Count(); ++i) text += "C:\\データ" + plan.TextAt(i) + "\r\n";
  for (char& c : text) {
    if (c == '/') c = '\\';
  }
  return text;
}

void Compare(const char* format, const std::string& text, const std::string& folder, int rounds) {
  const std::string file = folder + "/text.txt";
  std::ofstream(file, std::ios::binary) << text;
  std::size_t entries = 0;
  const double ours = MedianOf(rounds, [&] { entries = plan_text::ReadPlanText(text).entries.size(); });
  const double sort = MedianOf(rounds, [&] {
    if (std::system(("LC_ALL=C sort '" + file + "' > /dev/null").c_str()) != 0) std::fprintf(stderr, "sort failed\n");
  });
  const double awk = MedianOf(rounds, [&] {
    if (std::system(("awk -F'\\t' '{n += NF} END {print n}' '" + file + "' > /dev/null").c_str()) != 0)
      std::fprintf(stderr, "awk failed\n");
  });
  std::printf("| read %-22s | %9zu | %7.3f s | %7.3f s | %7.3f s |\n", format, entries, ours, sort, awk);
}

void ReadAndWrite(const std::string& folder, int rounds) {
  const PlanList plan = MillionPlan();
  std::string outline;
  const double write = MedianOf(rounds, [&] { outline = plan_text::WritePlanText(plan); });
  std::printf("| format                      |   entries |  ours     |  sort     |  awk      |\n");
  std::printf("|-----------------------------|-----------|-----------|-----------|-----------|\n");
  std::printf("| write outline               | %9zu | %7.3f s |           |           |\n", plan.Count(), write);
  Compare("outline (tabs)", outline, folder, rounds);
  Compare("Windows paths", PathsOf(plan), folder, rounds);
  std::string indented;
  for (char c : outline) c == '\t' ? indented += "  " : indented += c;
  Compare("outline (spaces)", indented, folder, rounds);
}

void FillFields(int rounds) {
  std::vector<std::string> entries;
  for (int a = 0; a < 100; ++a) {
    for (int b = 0; b < 10000; ++b)
      entries.push_back("/{年度}年度_" + std::to_string(a) + "/{=案件名}" + std::to_string(b));
  }
  platform::RecordingDialogs dialogs("Branchwick");
  platform::RecordingWordPrompt prompt(dialogs);
  const filled_names::FieldInputs inputs{std::chrono::year{2026} / 4 / 1, prompt};
  std::size_t filled = 0;
  const double seconds = MedianOf(rounds, [&] {
    prompt.presses = {std::vector<std::string>{"青葉ビル"}};
    filled = filled_names::FillEntries(
                 entries.size(), [&](std::size_t i) -> const std::string& { return entries[i]; }, inputs,
                 "すでにリストに存在しています。")
                 ->size();
  });
  std::printf("| fill fields and check names | %9zu | %7.3f s |           |           |\n", filled, seconds);
}

}  // namespace
}  // namespace bench

int main(int argc, char** argv) {
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
  std::string folder = (std::filesystem::temp_directory_path() / "bench_plan_text.XXXXXX").string();
  if (::mkdtemp(folder.data()) == nullptr) return 1;
  bench::ReadAndWrite(folder, rounds);
  bench::FillFields(rounds);
  std::filesystem::remove_all(folder);
  return 0;
}
