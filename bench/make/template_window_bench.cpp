// 「テンプレートから作成」 opening on 1,000 templates in 50 categories: from
// the window's making until its tree shows them all, beside the listing of
// the folders alone (the floor), and the first template chosen until its
// words are up. Prints the median of a few rounds of each. Offscreen, in a
// temp dir of its own (BRANCHWICK_BENCH_DIR picks the file system).
#include <stdlib.h>

#include <QApplication>
#include <QTreeWidget>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Make/template_window.h"
#include "bench/bench_clock.h"
#include "platform/qt/qt_look.h"
#include "platform/recording/recording_dialogs.h"
#include "platform/recording/recording_file_dialogs.h"

namespace template_window_bench {
namespace {

namespace stdfs = std::filesystem;
constexpr int kRounds = 7;
constexpr int kCategories = 50;
constexpr int kPerCategory = 20;

void MakeTemplates(const stdfs::path& folder) {
  for (int c = 0; c < kCategories; ++c) {
    const stdfs::path category = folder / ("分類" + std::to_string(c));
    stdfs::create_directories(category);
    for (int t = 0; t < kPerCategory; ++t) {
      std::ofstream(category / ("案件テンプレート" + std::to_string(t) + ".bwplan"))
          << "/案件\n/案件/{=顧客}\n/案件/{=顧客}/資料\n/案件/{=顧客}/見積\n";
    }
  }
}

void WaitUntil(const std::function<bool()>& done) {
  while (!done()) QApplication::processEvents(QEventLoop::AllEvents, 5);
}

int Run(int argc, char** argv) {
  const char* base = std::getenv("BRANCHWICK_BENCH_DIR");
  const stdfs::path top = stdfs::path(base != nullptr ? base : stdfs::temp_directory_path().c_str()) /
                          ("branchwick-template-bench-" + std::to_string(::getpid()));
  MakeTemplates(top / "data/branchwick/templates");
  stdfs::create_directories(top / "t");
  ::setenv("XDG_DATA_HOME", (top / "data").c_str(), 1);
  ::setenv("XDG_DATA_DIRS", (top / "none").c_str(), 1);
  ::setenv("XDG_CONFIG_HOME", (top / "config").c_str(), 1);
  ::setenv("XDG_STATE_HOME", (top / "state").c_str(), 1);
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  platform::PrepareApplication(app, QString());

  platform::RecordingDialogs dialogs("Branchwick_Create");
  platform::RecordingFileDialogs files;
  const auto fields = [](platform::WordPrompt& prompt) {
    return filled_names::FieldInputs{std::chrono::year{2026} / 4 / 1, prompt};
  };
  std::vector<double> listing;
  std::vector<double> opened;
  std::vector<double> chosen;
  int rows = 0;
  for (int round = 0; round < kRounds; ++round) {
    listing.push_back(bench::SecondsOf([] { template_folders::ListTemplateFolders(std::chrono::seconds(10)); }));
    std::unique_ptr<template_window::TemplateWindow> window;
    opened.push_back(bench::SecondsOf([&] {
      window = std::make_unique<template_window::TemplateWindow>(std::vector<std::string>{(top / "t").string()}, fields,
                                                                 dialogs, files);
      window->show();
      WaitUntil([&] { return window->Listed(); });
      QApplication::processEvents();
    }));
    QTreeWidgetItem* first = window->trvTemplates->topLevelItem(0)->child(0)->child(0);
    rows = window->trvTemplates->topLevelItem(0)->childCount();
    chosen.push_back(bench::SecondsOf([&] {
      window->trvTemplates->setCurrentItem(first);
      WaitUntil([&] { return window->Ready(); });
      QApplication::processEvents();
    }));
    window->close();
  }
  std::printf("| %d templates in %d categories (%d rounds, median) | seconds |\n|---|---|\n",
              kCategories * kPerCategory, rows, kRounds);
  std::printf("| the folders listed alone (the floor) | %.4f |\n", bench::Median(listing));
  std::printf("| window made until its tree shows every template | %.4f |\n", bench::Median(opened));
  std::printf("| first template chosen until its words are up | %.4f |\n", bench::Median(chosen));
  stdfs::remove_all(top);
  return 0;
}

}  // namespace
}  // namespace template_window_bench

int main(int argc, char** argv) { return template_window_bench::Run(argc, argv); }
