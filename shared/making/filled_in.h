#pragma once

#include <cstddef>
#include <string>

// A creation run that fills in what is missing: a planned folder found
// existing as a folder (never through a link) is entered, and only what is
// missing below it is made. The counts tell the two apart.
namespace filled_in {

struct Counts {
  std::size_t made = 0;
  std::size_t found = 0;  // existing folders entered
};

// The one message that ends such a run in every program that makes folders.
std::string SucceededMessage(const Counts& counts);

}  // namespace filled_in
