#include "shared/templates/template_folders.h"

#include <stdlib.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>

#include "platform/file_system.h"
#include "platform/folder_entry_names.h"
#include "platform/path_syntax.h"
#include "platform/settings_file.h"
#include "platform/shortcuts/user_folders.h"
#include "platform/text_files.h"
#include "shared/making/thread_annotations.h"
#include "shared/names/text_order.h"

namespace template_folders {
namespace {

constexpr std::string_view kTemplatesBelowData = "branchwick/templates";
constexpr std::string_view kPlanSuffix = ".bwplan";
constexpr const char* kDefaultDataDirs = "/usr/local/share:/usr/share";
constexpr const char* kSettingsProgram = "branchwick";
// One setting per team folder, numbered so the map keeps the user's order.
constexpr std::string_view kTeamFolderSetting = "team-template-folder-";
constexpr int kTeamFolderDigits = 4;
constexpr std::size_t kMostTeamFolders = 10000;

std::atomic<int> listingsRunning{0};

std::string Trimmed(std::string_view path) { return std::string(platform::WithoutTrailingSeparators(path)); }

// The folders to list, not yet looked at: a system folder may still be missing.
std::vector<TemplateFolder> CandidateFolders() {
  std::vector<TemplateFolder> folders;
  const auto add = [&folders](std::string_view path, FolderKind kind) {
    std::string trimmed = Trimmed(path);
    const bool known =
        std::any_of(folders.begin(), folders.end(), [&](const TemplateFolder& f) { return f.path == trimmed; });
    if (!known) folders.push_back({std::move(trimmed), kind});
  };
  if (const auto dataHome = platform::DataHome()) {
    add(platform::JoinPath(*dataHome, kTemplatesBelowData), FolderKind::Personal);
  }
  const char* dataDirs = ::getenv("XDG_DATA_DIRS");
  std::string_view dirs = dataDirs != nullptr && *dataDirs != '\0' ? dataDirs : kDefaultDataDirs;
  while (!dirs.empty()) {
    const std::size_t colon = dirs.find(':');
    const std::string_view dir = dirs.substr(0, colon);
    dirs.remove_prefix(colon == std::string_view::npos ? dirs.size() : colon + 1);
    // XDG folders are absolute; a relative entry names no folder of the system.
    if (!dir.empty() && dir.front() == platform::kSeparator) {
      add(platform::JoinPath(dir, kTemplatesBelowData), FolderKind::System);
    }
  }
  for (const std::string& team : TeamFolders()) add(team, FolderKind::Team);
  return folders;
}

bool IsTemplateName(std::string_view name) { return name.size() > kPlanSuffix.size() && name.ends_with(kPlanSuffix); }

bool NameLess(const TemplateNode& a, const TemplateNode& b) { return text_order::ComparePlanOrder(a.name, b.name) < 0; }

// The categories (down to kCategoryDepth levels below the folder, each with a
// template somewhere inside) and the templates of one level; nothing when the
// level cannot be read.
std::optional<std::vector<TemplateNode>> ListLevel(const std::string& folder, int depth) {
  // Links are never sub-folders here, so a link to a folder makes no loop.
  const auto subfolders = depth < kCategoryDepth ? platform::ReadSubfolderNames(folder)
                                                 : std::optional<std::vector<std::string>>(std::in_place);
  if (!subfolders) return std::nullopt;
  // A link to a plan file counts without being followed: it may be on a
  // share that does not answer, and is looked at when it is opened.
  const auto files = platform::ReadFileAndLinkNames(folder);
  if (!files) return std::nullopt;
  std::vector<TemplateNode> categories;
  for (const std::string& name : *subfolders) {
    const std::string path = platform::JoinPath(folder, name);
    auto children = ListLevel(path, depth + 1);
    if (children && !children->empty()) categories.push_back({name, path, false, std::move(*children)});
  }
  std::vector<TemplateNode> templates;
  for (const std::string& name : *files) {
    if (IsTemplateName(name)) {
      templates.push_back(
          {name.substr(0, name.size() - kPlanSuffix.size()), platform::JoinPath(folder, name), true, {}});
    }
  }
  std::stable_sort(categories.begin(), categories.end(), NameLess);
  std::stable_sort(templates.begin(), templates.end(), NameLess);
  std::vector<TemplateNode> nodes = std::move(categories);
  nodes.insert(nodes.end(), std::make_move_iterator(templates.begin()), std::make_move_iterator(templates.end()));
  return nodes;
}

// One listing of a folder underway, which every call asking for that folder
// meanwhile waits for: a folder that does not answer holds one thread, however
// often the menu is opened.
struct Flight {
  thread_safety::Mutex mutex;
  std::condition_variable answered;
  std::optional<ListedFolder> listed GUARDED_BY(mutex);
};

struct Flights {
  thread_safety::Mutex mutex;
  std::map<std::string, std::shared_ptr<Flight>> underway GUARDED_BY(mutex);
};

// Never freed: a listing left behind may end after main has returned.
Flights& AllFlights() {
  static Flights* flights = new Flights;
  return *flights;
}

void Land(Flight& flight, ListedFolder listed) {
  {
    thread_safety::MutexLock lock(flight.mutex);
    flight.listed = std::move(listed);
  }
  flight.answered.notify_all();
}

// The listing of the folder underway, started when there is none.
std::shared_ptr<Flight> Board(const TemplateFolder& folder) {
  Flights& flights = AllFlights();
  std::shared_ptr<Flight> flight;
  {
    thread_safety::MutexLock lock(flights.mutex);
    if (const auto found = flights.underway.find(folder.path); found != flights.underway.end()) return found->second;
    flight = std::make_shared<Flight>();
    flights.underway.emplace(folder.path, flight);
    try {
      ++listingsRunning;
      std::thread([flight, folder] {
        ListedFolder listed = ListTemplateFolder(folder);
        {
          thread_safety::MutexLock underway(AllFlights().mutex);
          AllFlights().underway.erase(folder.path);
        }
        --listingsRunning;
        Land(*flight, std::move(listed));
      }).detach();
      return flight;
    } catch (const std::system_error&) {
      --listingsRunning;
      flights.underway.erase(folder.path);
    }
  }
  // No thread to be had: this caller, already off the window thread, waits instead.
  Land(*flight, ListTemplateFolder(folder));
  return flight;
}

std::string TeamFolderSetting(std::size_t index) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%0*zu", kTeamFolderDigits, index + 1);
  return std::string(kTeamFolderSetting) + digits;
}

}  // namespace

std::vector<TemplateFolder> TemplateFolders() {
  std::vector<TemplateFolder> folders = CandidateFolders();
  std::erase_if(folders, [](const TemplateFolder& folder) {
    return folder.kind == FolderKind::System && platform::KindOfFile(folder.path) != platform::FileKind::Folder;
  });
  return folders;
}

ListedFolder ListTemplateFolder(const TemplateFolder& folder) {
  auto nodes = ListLevel(folder.path, 0);
  if (!nodes) return {folder, FolderState::Missing, {}};
  return {folder, FolderState::Listed, std::move(*nodes)};
}

std::vector<ListedFolder> ListTemplateFolders(std::chrono::milliseconds patience) {
  const auto deadline = std::chrono::steady_clock::now() + patience;
  const std::vector<TemplateFolder> folders = CandidateFolders();
  std::vector<std::shared_ptr<Flight>> flights;
  for (const TemplateFolder& folder : folders) flights.push_back(Board(folder));
  std::vector<ListedFolder> listed;
  for (std::size_t i = 0; i < folders.size(); ++i) {
    Flight& flight = *flights[i];
    thread_safety::MutexLock lock(flight.mutex);
    flight.answered.wait_until(lock.Native(), deadline,
                               [&]() REQUIRES(flight.mutex) { return flight.listed.has_value(); });
    if (!flight.listed) {
      listed.push_back({folders[i], FolderState::NotConnected, {}});
    } else if (folders[i].kind != FolderKind::System || flight.listed->state != FolderState::Missing) {
      // A system folder that is not there is no folder of ours.
      listed.push_back({folders[i], flight.listed->state, flight.listed->nodes});
    }
  }
  return listed;
}

int ListingsStillRunning() { return listingsRunning; }

std::vector<std::string> TeamFolders() {
  const platform::Settings settings = platform::ReadSettings(kSettingsProgram);
  std::vector<std::string> folders;
  for (auto at = settings.lower_bound(std::string(kTeamFolderSetting));
       at != settings.end() && at->first.starts_with(kTeamFolderSetting); ++at) {
    // Only ever written as absolute paths: anything else is damage.
    if (at->second.empty() || at->second.front() != platform::kSeparator) return {};
    folders.push_back(at->second);
  }
  return folders;
}

bool SaveTeamFolders(const std::vector<std::string>& folders) {
  // What TeamFolders would read back as damage is never written.
  if (folders.size() >= kMostTeamFolders) return false;
  for (const std::string& folder : folders) {
    if (folder.empty() || folder.front() != platform::kSeparator) return false;
  }
  platform::Settings settings = platform::ReadSettings(kSettingsProgram);
  std::erase_if(settings, [](const auto& setting) { return setting.first.starts_with(kTeamFolderSetting); });
  for (std::size_t i = 0; i < folders.size(); ++i) settings[TeamFolderSetting(i)] = folders[i];
  return platform::WriteSettings(kSettingsProgram, settings);
}

}  // namespace template_folders
