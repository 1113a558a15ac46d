#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <thread>

// An owner of the CLIPBOARD selection on a display connection of its own,
// served from a thread of this process: it offers a text and a second type,
// and answers for that type as the case asks (as any other program on the
// display would, so Qt here does not take it for its own). With UTF8_STRING
// as the second type, the text itself is given as the case asks.
class SelectionOwner {
 public:
  enum class Answer {
    Give,             // the bytes, in pieces when they are many, announced with their size
    GiveWithoutSize,  // the same, announced as of unknown size
    Refuse,           // "cannot give it"
    Silent,           // no answer at all
  };
  // `piece(offset, length)` gives bytes of the type's `size` bytes, so that
  // a large offer need not be held.
  using Piece = std::function<std::string(std::size_t offset, std::size_t length)>;

  SelectionOwner(std::string text, std::string type, Answer answer, std::size_t size = 0, Piece piece = {});
  SelectionOwner(const SelectionOwner&) = delete;
  SelectionOwner& operator=(const SelectionOwner&) = delete;
  ~SelectionOwner();

  bool Owns() const { return owns_; }

 private:
  void Serve();

  const std::string text_;
  const std::string type_;
  const Answer answer_;
  const std::size_t size_;
  const Piece piece_;
  bool owns_ = false;
  std::atomic<bool> leaving_{false};
  struct Display;
  std::unique_ptr<Display> display_;
  std::thread server_;
};
