#include "shared/making/parallel_creation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <limits>
#include <mutex>
#include <new>
#include <string>
#include <thread>

namespace {

using parallel_creation::Needs;
using parallel_creation::Spread;
using platform::CreationResult;
namespace creation_code = platform::creation_code;

constexpr int kDiskFull = 28;

// 150 folders at the top, the first 30 with 40 sub-folders each; each
// sub-folder comes only after its namesake under the previous top folder,
// as twins but for case do.
std::vector<Needs> Plan() {
  std::vector<Needs> needs;
  std::vector<std::size_t> previousChildren;
  for (std::size_t top = 0; top < 150; ++top) {
    const std::size_t parent = needs.size();
    needs.push_back({});
    std::vector<std::size_t> children;
    for (std::size_t child = 0; top < 30 && child < 40; ++child) {
      children.push_back(needs.size());
      needs.push_back({parent, previousChildren.empty() ? std::nullopt : std::optional(previousChildren[child])});
    }
    previousChildren = std::move(children);
  }
  return needs;
}

// A stand-in for the file system that holds at most `capacity` folders, and
// notes what each creation found done before it began.
struct Disk {
  explicit Disk(const std::vector<Needs>& plan, std::size_t capacity)
      : plan(plan), capacity(capacity), exists(plan.size(), false), finished(plan.size(), false) {}
  const std::vector<Needs> plan;
  const std::size_t capacity;
  std::mutex mutex;
  std::vector<bool> exists;
  std::vector<bool> finished;
  std::vector<std::size_t> earlyStarts;  // began before what it needs had finished
  int inFlight = 0;
  int mostInFlight = 0;
  std::optional<std::size_t> memoryShortAt;  // its make runs short of memory

  CreationResult Make(std::size_t index, const parallel_creation::Parent& parent) {
    if (parent.result.code != creation_code::kCreated) return parent.result;
    if (index == memoryShortAt) throw std::bad_alloc();
    CreationResult result;
    {
      std::lock_guard lock(mutex);
      for (const auto need : {plan[index].parent, plan[index].after}) {
        if (need && !finished[*need]) earlyStarts.push_back(index);
      }
      mostInFlight = std::max(mostInFlight, ++inFlight);
      if (static_cast<std::size_t>(std::count(exists.begin(), exists.end(), true)) >= capacity) {
        result = {creation_code::kOther, kDiskFull};
      } else {
        exists[index] = true;
      }
    }
    std::this_thread::sleep_for(std::chrono::microseconds(20));
    std::lock_guard lock(mutex);
    --inFlight;
    finished[index] = true;
    return result;
  }

  std::vector<std::size_t> Existing() {
    std::lock_guard lock(mutex);
    std::vector<std::size_t> indexes;
    for (std::size_t i = 0; i < exists.size(); ++i) {
      if (exists[i]) indexes.push_back(i);
    }
    return indexes;
  }
};

struct Ran {
  std::vector<std::size_t> takenOrder;
  std::vector<CreationResult> results;
  bool outOfMemory = false;
};

Ran RunOn(const std::shared_ptr<Disk>& disk, Spread spread) {
  const auto make = std::make_shared<const parallel_creation::MakeEntry>(
      [disk](std::size_t index, parallel_creation::Parent parent, bool, bool, std::optional<platform::HeldFolder>&) {
        return disk->Make(index, parent);
      });
  Ran ran;
  const auto take = [&](std::size_t index, const CreationResult& result) {
    ran.takenOrder.push_back(index);
    ran.results.push_back(result);
    return result.code == creation_code::kCreated;
  };
  const auto takeBack = [&](std::size_t index, parallel_creation::Parent) {
    std::lock_guard lock(disk->mutex);
    disk->exists[index] = false;
  };
  const parallel_creation::Outcome outcome = parallel_creation::Run(disk->plan, make, take, takeBack, nullptr, spread);
  EXPECT_EQ(outcome.taken, ran.takenOrder.size());
  ran.outOfMemory = outcome.outOfMemory;
  return ran;
}

std::vector<std::size_t> FirstIndexes(std::size_t count) {
  std::vector<std::size_t> indexes(count);
  for (std::size_t i = 0; i < count; ++i) indexes[i] = i;
  return indexes;
}

const Spread kSpreads[] = {Spread::WhenSlow, Spread::OnShare, Spread::SideBySide};

TEST(ParallelCreation, EveryEntryStartsAfterWhatItNeedsAndIsTakenInOrder) {
  for (const Spread spread : kSpreads) {
    SCOPED_TRACE(static_cast<int>(spread));
    const std::vector<Needs> plan = Plan();
    const auto disk = std::make_shared<Disk>(plan, std::numeric_limits<std::size_t>::max());
    const Ran ran = RunOn(disk, spread);
    EXPECT_EQ(ran.takenOrder, FirstIndexes(plan.size()));
    EXPECT_TRUE(disk->earlyStarts.empty());
    EXPECT_EQ(disk->Existing(), FirstIndexes(plan.size()));
    if (spread == Spread::SideBySide && std::thread::hardware_concurrency() > 1) {
      EXPECT_GT(disk->mostInFlight, 1);
    }
  }
}

// Made side by side, the entries after the one a full disk refuses took
// places the run one at a time would have left to it: that run's result all
// the same, the same refusal at the same entry, and nothing after it. (Where
// a request may hang, on a share, no entry is made again on the calling
// thread.)
TEST(ParallelCreation, ADiskThatFillsUpLeavesWhatTheRunOneAtATimeLeaves) {
  for (const std::size_t capacity : {std::size_t{0}, std::size_t{100}, std::size_t{1000}}) {
    SCOPED_TRACE(capacity);
    const auto disk = std::make_shared<Disk>(Plan(), capacity);
    const Ran ran = RunOn(disk, Spread::SideBySide);
    EXPECT_EQ(ran.takenOrder, FirstIndexes(capacity + 1));
    EXPECT_EQ(ran.results.back(), (CreationResult{creation_code::kOther, kDiskFull}));
    EXPECT_EQ(disk->Existing(), FirstIndexes(capacity));
    EXPECT_TRUE(disk->earlyStarts.empty());
  }
}

// A make that runs short of memory, on a worker or on the calling thread,
// ends the run at its entry as a refusal there would: nothing after it stays.
TEST(ParallelCreation, AMakeShortOfMemoryEndsTheRunAtItsEntry) {
  for (const Spread spread : kSpreads) {
    for (const std::size_t at : {std::size_t{0}, std::size_t{100}, std::size_t{1000}}) {
      SCOPED_TRACE(testing::Message() << static_cast<int>(spread) << " " << at);
      const auto disk = std::make_shared<Disk>(Plan(), std::numeric_limits<std::size_t>::max());
      disk->memoryShortAt = at;
      const Ran ran = RunOn(disk, spread);
      EXPECT_TRUE(ran.outOfMemory);
      EXPECT_EQ(ran.takenOrder, FirstIndexes(at));
      EXPECT_EQ(disk->Existing(), FirstIndexes(at));
    }
  }
}

// A share as the kernel serves it: a folder's entries are made one at a
// time, each holding its parent's lock. Notes whether entries made in
// `wanted` different folders were ever under way at once; waits for that a
// few seconds at most, then lets every creation through.
struct SiblingsOneAtATime {
  explicit SiblingsOneAtATime(std::size_t folders, std::size_t wanted) : locks(folders), wanted(wanted) {}
  std::vector<std::mutex> locks;
  const std::size_t wanted;
  std::mutex mutex;
  std::condition_variable changed;
  std::size_t busyFolders = 0;
  bool reached = false;
  bool gaveUp = false;

  CreationResult Make(std::size_t folder) {
    std::lock_guard parentLock(locks[folder]);
    std::unique_lock lock(mutex);
    if (++busyFolders >= wanted) reached = true;
    changed.notify_all();
    if (!changed.wait_for(lock, std::chrono::seconds(5), [&] { return reached || gaveUp; })) gaveUp = true;
    --busyFolders;
    return {};
  }
};

// Ten sub-folders in each of eight folders: the workers make them in
// different folders at once, rather than wait on the same folder's lock.
TEST(ParallelCreation, OnAShareTheEntriesUnderWayAreInDifferentFolders) {
  constexpr std::size_t kFolders = 8;
  std::vector<Needs> plan;
  std::vector<std::size_t> folderOf;
  for (std::size_t folder = 0; folder < kFolders; ++folder) {
    const std::size_t parent = plan.size();
    plan.push_back({});
    folderOf.push_back(kFolders);
    for (int child = 0; child < 10; ++child) {
      plan.push_back({parent});
      folderOf.push_back(folder);
    }
  }
  const auto share = std::make_shared<SiblingsOneAtATime>(kFolders, 4);
  const auto make = std::make_shared<const parallel_creation::MakeEntry>(
      [share, folderOf](std::size_t index, parallel_creation::Parent, bool, bool,
                        std::optional<platform::HeldFolder>&) {
        return folderOf[index] == kFolders ? CreationResult{} : share->Make(folderOf[index]);
      });
  std::vector<std::size_t> taken;
  const auto take = [&](std::size_t index, const CreationResult&) {
    taken.push_back(index);
    return true;
  };
  parallel_creation::Run(
      plan, make, take, [](std::size_t, parallel_creation::Parent) {}, nullptr, Spread::OnShare);
  EXPECT_EQ(taken, FirstIndexes(plan.size()));
  std::lock_guard lock(share->mutex);
  EXPECT_TRUE(share->reached);
}

}  // namespace
