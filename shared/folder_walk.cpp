#include "shared/folder_walk.h"

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <queue>
#include <thread>
#include <vector>

#include "platform/path_syntax.h"
#include "shared/folder_listing.h"
#include "shared/parallel_requests.h"

namespace folders {

namespace {

// Listings run on a few worker threads at once, so a file system that
// answers each request late (a network share) keeps several in flight. The
// calling thread takes them in walk order and makes every call to the visitor
// and to the progress.
constexpr std::size_t kListingsInFlight = 32;
// How far the listings may run ahead of the walk, in folders: a folder that
// changes meanwhile is seen much as a walk one listing at a time sees it.
constexpr std::size_t kListedAhead = 4 * kListingsInFlight;
// A listed folder stays open until its sub-folders are opened below it, so
// that no listing walks the whole path again; beyond this many at once (a
// deep tree) the rest are opened by their paths, within the descriptor limit.
constexpr std::size_t kHeldOpen = 256;

struct Node {
  Node(std::string path, Node* parent, std::size_t index)
      : path(std::move(path)), parent(parent), depth(parent == nullptr ? 0 : parent->depth + 1), index(index) {}
  std::string path;  // ends with the separator
  Node* parent;
  std::size_t depth;  // levels below the top
  std::size_t index;  // among its parent's sub-folders: walk order compares these
  // Set by a worker, then read-only.
  std::optional<platform::FolderListing> listing;
  // Open while some sub-folder is not yet opened; guarded by the pool's mutex.
  std::optional<platform::HeldFolder> held;
  std::size_t unopenedChildren = 0;
  bool onPath = false;                          // the folder is one of its own ancestors: not entered
  bool done = false;                            // listed or failed; guarded by the pool's mutex
  std::vector<std::unique_ptr<Node>> children;  // one per sub-folder of a deep walk
};

// Orders the pending folders so that the one the walk meets first comes out on top.
struct LaterInWalk {
  bool operator()(const Node* a, const Node* b) const {
    // A folder comes after those above it; else its branch decides, where
    // the two branches part.
    const bool deeper = a->depth > b->depth;
    while (a->depth > b->depth) a = a->parent;
    while (b->depth > a->depth) b = b->parent;
    if (a == b) return deeper;
    while (a->parent != b->parent) {
      a = a->parent;
      b = b->parent;
    }
    return a->index > b->index;
  }
};

class ListingPool {
 public:
  ListingPool(bool deep, Node& top) : deep_(deep) { pending_.push(&top); }
  ListingPool(const ListingPool&) = delete;
  ListingPool& operator=(const ListingPool&) = delete;
  ~ListingPool() {
    {
      std::lock_guard lock(mutex_);
      closing_ = true;
    }
    workAvailable_.notify_all();
    for (std::thread& worker : workers_) worker.join();
  }

  // True once `node` is listed, which the walk then takes over; false when
  // the wait slice ran out first. A folder no worker has taken yet is listed
  // right here: on a fast disk the walk then needs no worker at all.
  bool WaitFor(Node& node) {
    std::unique_lock lock(mutex_);
    if (!workersTried_ && slow_.WorkersWanted()) {
      workersTried_ = true;
      parallel_requests::StartWorkers(workers_, kListingsInFlight, [this] { Work(); });
    }
    if (!node.done && !pending_.empty() && pending_.top() == &node) {
      pending_.pop();
      lock.unlock();
      slow_.Time([&] { List(node); });
      return true;
    }
    if (!node.done && wanted_ != &node) {
      // The folder the walk needs goes out even when the others ran far ahead.
      wanted_ = &node;
      workAvailable_.notify_all();
    }
    if (!listed_.wait_for(lock, parallel_requests::kWaitSlice, [&] { return node.done; })) return false;
    wanted_ = nullptr;
    --ahead_;
    workAvailable_.notify_all();
    return true;
  }

 private:
  void Work() {
    for (;;) {
      Node* node = nullptr;
      {
        std::unique_lock lock(mutex_);
        workAvailable_.wait(lock, [&] {
          return closing_ || (!pending_.empty() && (ahead_ < kListedAhead || pending_.top() == wanted_));
        });
        if (closing_) return;
        node = pending_.top();
        pending_.pop();
        ++ahead_;
      }
      List(*node);
    }
  }

  // Lists the folder below its parent when the parent is still open, else
  // opened by its path; the top as the caller named it. `opened` holds it
  // when it was opened.
  static std::optional<platform::FolderListing> ListOne(const Node& node, std::optional<platform::HeldFolder>& opened) {
    if (node.parent != nullptr && node.parent->held) {
      const std::size_t start = node.parent->path.size();
      return folders::ListFolderBelow(*node.parent->held, node.path.substr(start, node.path.size() - start - 1),
                                      opened);
    }
    opened = node.parent == nullptr ? platform::HeldFolder::Named(node.path) : platform::HeldFolder::Reached(node.path);
    return folders::ListFolder(*opened);
  }

  // Lists the folder and hands its sub-folders out.
  void List(Node& node) {
    std::optional<platform::HeldFolder> folder;
    std::optional<platform::FolderListing> listing = ListOne(node, folder);
    bool onPath = false;
    std::vector<std::unique_ptr<Node>> children;
    if (listing) {
      for (const Node* above = node.parent; above != nullptr && !onPath; above = above->parent)
        onPath = above->listing->identity == listing->identity;
      if (deep_ && !onPath) {
        children.reserve(listing->subfolders.size());
        for (const std::string& name : listing->subfolders) {
          std::string path;
          path.reserve(node.path.size() + name.size() + 1);
          path.append(node.path).append(name).push_back(platform::kSeparator);
          children.push_back(std::make_unique<Node>(std::move(path), &node, children.size()));
        }
      }
    }
    // Closed once the lock is given up.
    std::optional<platform::HeldFolder> parentDone;
    {
      std::lock_guard lock(mutex_);
      if (node.parent != nullptr && node.parent->held && --node.parent->unopenedChildren == 0) {
        parentDone = std::move(node.parent->held);
        node.parent->held.reset();
        --heldOpen_;
      }
      if (folder && !children.empty() && heldOpen_ < kHeldOpen) {
        node.held = std::move(folder);
        node.unopenedChildren = children.size();
        ++heldOpen_;
      }
      node.onPath = onPath;
      node.children = std::move(children);
      node.listing = std::move(listing);
      node.done = true;
      for (const auto& child : node.children) pending_.push(child.get());
    }
    listed_.notify_all();
    workAvailable_.notify_all();
  }

  const bool deep_;
  parallel_requests::SlowRequests slow_;  // the calling thread's own listings
  std::mutex mutex_;
  std::condition_variable workAvailable_;
  std::condition_variable listed_;
  std::priority_queue<Node*, std::vector<Node*>, LaterInWalk> pending_;
  std::size_t ahead_ = 0;         // taken by a worker, not yet by the walk
  std::size_t heldOpen_ = 0;      // folders held for their sub-folders
  const Node* wanted_ = nullptr;  // the folder the walk waits for
  bool closing_ = false;
  bool workersTried_ = false;
  std::vector<std::thread> workers_;
};

struct Walk {
  ListingPool& pool;
  WalkVisitor& visitor;
  platform::WorkProgress* progress;
  std::size_t found = 0;
  bool stopped = false;
};

bool StopAsked(Walk& walk) {
  if (walk.progress != nullptr && walk.progress->StopRequested()) walk.stopped = true;
  return walk.stopped;
}

// False when the folder could not be listed.
bool WalkNode(Node& node, Walk& walk) {
  if (StopAsked(walk)) return true;
  // The window answers while a slow listing is on its way.
  while (!walk.pool.WaitFor(node)) {
    if (walk.progress != nullptr) walk.progress->FoldersSoFar(walk.found);
    if (StopAsked(walk)) return true;
  }
  if (!node.listing) {
    walk.visitor.Unreadable(node.path, node.parent == nullptr);
    return false;
  }
  if (node.onPath) return true;
  walk.visitor.Listed(node.path, node.listing->identity);
  const std::vector<std::string>& names = node.listing->subfolders;
  for (std::size_t i = 0; i < names.size() && !walk.stopped; ++i) {
    walk.visitor.Found(node.path, names[i]);
    ++walk.found;
    if (i < node.children.size()) {
      WalkNode(*node.children[i], walk);
      // Every folder below was listed and handed out: no worker holds it any more.
      if (!walk.stopped) node.children[i].reset();
    }
  }
  return true;
}

}  // namespace

WalkEnd WalkFolders(const std::string& top, bool deep, WalkVisitor& visitor, platform::WorkProgress* progress) {
  Node root(top, nullptr, 0);
  bool listed = false;
  bool stopped = false;
  {
    ListingPool pool(deep, root);
    Walk walk{pool, visitor, progress};
    listed = WalkNode(root, walk);
    stopped = walk.stopped;
  }
  if (!listed) return WalkEnd::TopUnreadable;
  return stopped ? WalkEnd::Stopped : WalkEnd::Complete;
}

}  // namespace folders
