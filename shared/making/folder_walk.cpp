#include "shared/making/folder_walk.h"

#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <queue>
#include <thread>
#include <vector>

#include "platform/path_syntax.h"
#include "shared/making/folder_listing.h"
#include "shared/making/ordered_work.h"
#include "shared/making/parallel_requests.h"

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
// that no listing walks the whole path again; beyond the descriptor budget
// (a deep tree) the rest are opened by their paths.

struct Node {
  Node(std::string path, Node* parent, std::size_t index)
      : path(std::move(path)), parent(parent), depth(parent == nullptr ? 0 : parent->depth + 1), index(index) {}
  std::string path;  // ends with the separator
  Node* parent;
  std::size_t depth;  // levels below the top
  std::size_t index;  // among its parent's sub-folders: walk order compares these
  // Set by a worker, then read-only.
  std::optional<platform::FolderListing> listing;
  // Open while some sub-folder is not yet opened; guarded by the engine's lock.
  std::optional<platform::HeldFolder> held;
  std::size_t unopenedChildren = 0;
  bool onPath = false;                          // the folder is one of its own ancestors: not entered
  bool done = false;                            // listed or failed; guarded by the engine's lock
  bool onLocalDisk = false;                     // for the top: where the walk is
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

// The walk's folders and what the listings share; kept alive by any
// worker still inside a listing.
class Listings {
 public:
  Listings(const std::string& top, bool deep, std::size_t heldAtMost)
      : root(top, nullptr, 0), deep_(deep), heldAtMost_(heldAtMost) {}

  // Lists the folder and hands its sub-folders out.
  void List(Node& node, ordered_work::Engine<Node*, LaterInWalk>::Shared& results) {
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
    // Asked outside the lock: on a share it is one more request.
    const bool onLocalDisk = node.parent == nullptr && folder && folder->OnLocalDisk();
    // Closed once the lock is given up.
    std::optional<platform::HeldFolder> parentDone;
    results.Record([&] {
      results.HeldByRecord();
      if (node.parent != nullptr && node.parent->held && --node.parent->unopenedChildren == 0) {
        parentDone = std::move(node.parent->held);
        node.parent->held.reset();
        --heldOpen_;
      }
      if (folder && !children.empty() && heldOpen_ < heldAtMost_) {
        node.held = std::move(folder);
        node.unopenedChildren = children.size();
        ++heldOpen_;
      }
      node.onPath = onPath;
      node.onLocalDisk = onLocalDisk;
      node.children = std::move(children);
      node.listing = std::move(listing);
      node.done = true;
      for (const auto& child : node.children) results.ReadyLocked(child.get());
    });
  }

  Node root;

 private:
  // Lists the folder below its parent when the parent is still open, else
  // opened by its path; the top as the caller named it. `opened` holds it
  // when it was opened. Out of descriptors (other programs' too), the
  // listing waits for some to come free rather than calling the folder
  // unreadable.
  static std::optional<platform::FolderListing> ListOne(const Node& node, std::optional<platform::HeldFolder>& opened) {
    for (int attempt = 0;; ++attempt) {
      std::optional<platform::FolderListing> listing = ListOnce(node, opened);
      if (listing || !opened || !opened->OutOfDescriptors() || attempt == kDescriptorAttempts) return listing;
      opened.reset();
      std::this_thread::sleep_for(kDescriptorPause);
    }
  }

  static std::optional<platform::FolderListing> ListOnce(const Node& node,
                                                         std::optional<platform::HeldFolder>& opened) {
    if (node.parent != nullptr && node.parent->held) {
      const std::size_t start = node.parent->path.size();
      return folders::ListFolderBelow(*node.parent->held, node.path.substr(start, node.path.size() - start - 1),
                                      opened);
    }
    opened = node.parent == nullptr ? platform::HeldFolder::Named(node.path) : platform::HeldFolder::Reached(node.path);
    return folders::ListFolder(*opened);
  }

  static constexpr int kDescriptorAttempts = 200;
  static constexpr std::chrono::milliseconds kDescriptorPause{10};

  const bool deep_;
  const std::size_t heldAtMost_;
  std::size_t heldOpen_ = 0;  // folders held for their sub-folders; under the engine's lock
};

using ListingEngine = ordered_work::Engine<Node*, LaterInWalk>;

struct Walk {
  ListingEngine& listings;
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
  while (!walk.listings.WaitFor(&node, [&] { return node.done; })) {
    if (walk.progress != nullptr) walk.progress->FoldersSoFar(walk.found);
    if (StopAsked(walk)) return true;
  }
  if (node.parent == nullptr) walk.listings.Placed(node.onLocalDisk);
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
  const parallel_requests::Budget budget = parallel_requests::DescriptorBudget();
  // The folders belong to the listings: a worker that is still inside a
  // listing when the walk ends keeps them.
  const auto listings = std::make_shared<Listings>(top, deep, budget.walkHeld);
  Node& root = listings->root;
  bool listed = false;
  bool stopped = false;
  {
    ListingEngine engine(
        {std::min(kListingsInFlight, budget.workers), kListedAhead},
        [listings = listings.get()](Node* node, ListingEngine::Shared& results, bool) {
          listings->List(*node, results);
        },
        listings);
    engine.ReadyLocked(&root);
    // Where the top is, the walk learns only by opening it, which on a share
    // may not answer: a worker opens it.
    engine.HandOverTheFirst();
    Walk walk{engine, visitor, progress};
    listed = WalkNode(root, walk);
    stopped = walk.stopped;
  }
  if (!listed) return WalkEnd::TopUnreadable;
  return stopped ? WalkEnd::Stopped : WalkEnd::Complete;
}

}  // namespace folders
