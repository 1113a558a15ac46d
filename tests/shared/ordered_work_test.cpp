#include "shared/making/ordered_work.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <future>
#include <random>
#include <thread>

namespace {

using Engine = ordered_work::Engine<std::size_t, std::greater<>>;

// Outcomes of numbered requests, shared with the workers.
struct Board {
  explicit Board(std::size_t count) : results(count), done(count, false) {}
  std::vector<int> results;
  std::vector<bool> done;  // guarded by the engine's lock
  std::atomic<int> inFlight{0};
  std::atomic<int> mostInFlight{0};
  std::atomic<int> doneNotTaken{0};
  std::atomic<int> mostDoneNotTaken{0};
  std::atomic<int> started{0};
};

void Raise(std::atomic<int>& most, int value) {
  for (int seen = most.load(); value > seen && !most.compare_exchange_weak(seen, value);) {
  }
}

// A request that takes `wait` and gives the square of its number, or -1 for multiples of seven when `failing`.
Engine::Perform Squares(const std::shared_ptr<Board>& board, std::chrono::microseconds wait, bool failing = false) {
  return [board = board.get(), wait, failing](std::size_t item, Engine::Shared& results, bool) {
    ++board->started;
    Raise(board->mostInFlight, ++board->inFlight);
    std::this_thread::sleep_for(wait);
    --board->inFlight;
    const int result = failing && item % 7 == 0 ? -1 : static_cast<int>(item * item);
    Raise(board->mostDoneNotTaken, ++board->doneNotTaken);
    results.Record([&] {
      board->results[item] = result;
      board->done[item] = true;
    });
  };
}

// Takes every result in order, as the walk and the creation run do.
std::vector<int> TakeAll(Engine& engine, Board& board, std::size_t count) {
  std::vector<int> taken;
  for (std::size_t item = 0; item < count; ++item) {
    while (!engine.WaitFor(item, [&] { return board.done[item]; })) {
    }
    --board.doneNotTaken;
    taken.push_back(board.results[item]);
  }
  return taken;
}

std::vector<int> Expected(std::size_t count, bool failing) {
  std::vector<int> expected;
  for (std::size_t item = 0; item < count; ++item)
    expected.push_back(failing && item % 7 == 0 ? -1 : static_cast<int>(item * item));
  return expected;
}

TEST(OrderedWork, FastRequestsAreDoneOnTheCallingThreadAlone) {
  constexpr std::size_t kCount = 500;
  auto board = std::make_shared<Board>(kCount);
  Engine engine({8, 16}, Squares(board, std::chrono::microseconds(0)), board);
  for (std::size_t item = 0; item < kCount; ++item) engine.ReadyLocked(item);
  EXPECT_EQ(TakeAll(engine, *board, kCount), Expected(kCount, false));
  EXPECT_EQ(engine.Workers(), 0u);
}

// Workers started at once do fast requests too, before the calling thread
// asks for them, and still hand the results over in order.
TEST(OrderedWork, WorkersStartedAtOnceDoTheRequestsAheadOfTheCallingThread) {
  constexpr std::size_t kCount = 300;
  auto board = std::make_shared<Board>(kCount);
  auto onWorkers = std::make_shared<std::atomic<std::size_t>>(0);
  Engine::Perform square = Squares(board, std::chrono::microseconds(0));
  Engine engine(
      {1, kCount},
      [square, onWorkers](std::size_t item, Engine::Shared& results, bool ahead) {
        if (ahead) ++*onWorkers;
        square(item, results, ahead);
      },
      board);
  engine.StartWorkersNow();
  ASSERT_EQ(engine.Workers(), 1u);
  engine.Record([&] {
    for (std::size_t item = 0; item < kCount; ++item) engine.ReadyLocked(item);
  });
  EXPECT_EQ(TakeAll(engine, *board, kCount), Expected(kCount, false));
  EXPECT_EQ(onWorkers->load(), kCount);
  EXPECT_EQ(board->mostInFlight.load(), 1);
}

// The first request goes to a worker; once it tells where the work is, the
// calling thread does the rest itself on a local disk, and the workers do
// them all elsewhere.
TEST(OrderedWork, TheFirstRequestHandedOverGoesToAWorkerAndTheRestWhereTheWorkIs) {
  constexpr std::size_t kCount = 50;
  for (const bool onLocalDisk : {true, false}) {
    SCOPED_TRACE(onLocalDisk);
    auto board = std::make_shared<Board>(kCount);
    auto threads = std::make_shared<std::vector<std::thread::id>>(kCount);
    Engine::Perform square = Squares(board, std::chrono::microseconds(0));
    Engine engine(
        {4, kCount},
        [square, threads](std::size_t item, Engine::Shared& results, bool ahead) {
          (*threads)[item] = std::this_thread::get_id();
          square(item, results, ahead);
        },
        threads);
    for (std::size_t item = 0; item < kCount; ++item) engine.ReadyLocked(item);
    engine.HandOverTheFirst();
    ASSERT_EQ(engine.Workers(), 1u);
    while (!engine.WaitFor(0, [&] { return board->done[0]; })) {
    }
    engine.Placed(onLocalDisk);
    const std::vector<int> rest = TakeAll(engine, *board, kCount);
    EXPECT_EQ(rest, Expected(kCount, false));
    EXPECT_NE((*threads)[0], std::this_thread::get_id());
    EXPECT_EQ(engine.Workers(), onLocalDisk ? 1u : 4u);
    const auto onCaller = std::count(threads->begin() + 1, threads->end(), std::this_thread::get_id());
    EXPECT_EQ(onCaller, onLocalDisk ? static_cast<long>(kCount - 1) : 0L);
  }
}

TEST(OrderedWork, SlowRequestsRunSideBySideWithinTheBoundsAndComeInOrder) {
  for (const bool failing : {false, true}) {
    constexpr std::size_t kCount = 300;
    auto board = std::make_shared<Board>(kCount);
    Engine engine({8, 16}, Squares(board, std::chrono::microseconds(1000), failing), board);
    for (std::size_t item = 0; item < kCount; ++item) engine.ReadyLocked(item);
    EXPECT_EQ(TakeAll(engine, *board, kCount), Expected(kCount, failing));
    EXPECT_EQ(engine.Workers(), 8u);
    EXPECT_GT(board->mostInFlight.load(), 1);
    EXPECT_LE(board->mostInFlight.load(), 8);
    // The bound ahead, and the one the calling thread waits for beyond it.
    EXPECT_LE(board->mostDoneNotTaken.load(), 16 + 1);
  }
}

// Requests that make further requests ready, as listings hand out sub-folders.
TEST(OrderedWork, RequestsReadiedByRequestsComeInTheirOrder) {
  constexpr std::size_t kCount = 200;
  auto board = std::make_shared<Board>(kCount);
  Engine::Perform square = Squares(board, std::chrono::microseconds(800));
  Engine engine(
      {4, 8},
      [square](std::size_t item, Engine::Shared& results, bool ahead) {
        square(item, results, ahead);
        results.Record([&] {
          for (const std::size_t child : {2 * item + 1, 2 * item + 2}) {
            if (child < kCount) results.ReadyLocked(child);
          }
        });
      },
      board);
  engine.ReadyLocked(0);
  EXPECT_EQ(TakeAll(engine, *board, kCount), Expected(kCount, false));
}

// Requests of different sizes under the caller's own count ahead: within
// its bound, freed as the results are taken; the request the calling thread
// waits for goes out without it.
TEST(OrderedWork, AnOwnAdmissionBoundsTheLookAheadBySize) {
  constexpr std::size_t kCount = 200;
  constexpr std::size_t kRoom = 12;
  struct Ahead {  // guarded by the engine's lock
    std::vector<bool> admitted = std::vector<bool>(kCount, false);
    std::size_t units = 0;
    std::size_t most = 0;
  };
  auto board = std::make_shared<Board>(kCount);
  auto ahead = std::make_shared<Ahead>();
  const auto size = [](std::size_t item) { return item % 5 + 1; };
  Engine engine({6, 0}, Squares(board, std::chrono::microseconds(300)), board, [ahead, size](const std::size_t& item) {
    if (ahead->units + size(item) > kRoom) return false;
    ahead->units += size(item);
    ahead->most = std::max(ahead->most, ahead->units);
    ahead->admitted[item] = true;
    return true;
  });
  engine.StartWorkersNow();
  engine.Record([&] {
    for (std::size_t item = 0; item < kCount; ++item) engine.ReadyLocked(item);
  });
  std::vector<int> taken;
  for (std::size_t item = 0; item < kCount; ++item) {
    while (!engine.WaitFor(item, [&] { return board->done[item]; })) {
    }
    taken.push_back(board->results[item]);
    engine.MadeRoom([&] {
      if (ahead->admitted[item]) ahead->units -= size(item);
      return true;
    });
  }
  EXPECT_EQ(taken, Expected(kCount, false));
  EXPECT_GT(ahead->most, 0u);
  EXPECT_LE(ahead->most, kRoom);
  EXPECT_GT(board->mostInFlight.load(), 1);
}

TEST(OrderedWork, AStopStartsNoFurtherRequest) {
  constexpr std::size_t kCount = 400;
  auto board = std::make_shared<Board>(kCount);
  Engine engine({8, 16}, Squares(board, std::chrono::microseconds(1000)), board);
  for (std::size_t item = 0; item < kCount; ++item) engine.ReadyLocked(item);
  const std::vector<int> first = TakeAll(engine, *board, 50);
  EXPECT_EQ(first, Expected(50, false));
  engine.Leave();
  const int started = board->started.load();
  EXPECT_LE(started, 50 + 16 + 8 + 1);
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(board->started.load(), started);
}

// A request that does not answer: the calling thread's waits end slice by
// slice, the others go on, and leaving the engine does not wait for it;
// when it answers at last, what it touches is still there.
TEST(OrderedWork, AWorkerThatDoesNotAnswerHoldsNobodyUp) {
  constexpr std::size_t kCount = 100;
  constexpr std::size_t kStuck = 20;
  auto board = std::make_shared<Board>(kCount);
  auto answer = std::make_shared<std::promise<void>>();
  std::shared_future<void> answered = answer->get_future().share();
  Engine::Perform square = Squares(board, std::chrono::microseconds(1000));
  auto finishedLate = std::make_shared<std::atomic<bool>>(false);
  {
    Engine engine(
        {8, 16},
        [square, answered, finishedLate](std::size_t item, Engine::Shared& results, bool ahead) {
          if (item == kStuck) {
            answered.wait();
            finishedLate->store(true);
          }
          square(item, results, ahead);
        },
        board);
    for (std::size_t item = 0; item < kCount; ++item) engine.ReadyLocked(item);
    EXPECT_EQ(TakeAll(engine, *board, kStuck), Expected(kStuck, false));
    int slices = 0;
    while (slices < 3) {
      if (!engine.WaitFor(kStuck, [&] { return board->done[kStuck]; })) ++slices;
    }
    EXPECT_FALSE(board->done[kStuck]);
  }
  // The engine is gone; the stuck worker answers now and records into the board it keeps.
  answer->set_value();
  while (!finishedLate->load()) std::this_thread::yield();
  std::weak_ptr<Board> kept = board;
  board.reset();
  while (!kept.expired()) std::this_thread::yield();
}

}  // namespace
