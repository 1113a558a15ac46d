#include "platform/state_file.h"
#include "shared/names/remembered_answers.h"

namespace remembered_answers {
namespace {
constexpr const char* kFileName = "answers";
}  // namespace

Store StateFileMemory::Recall() {
  const auto text = platform::ReadStateFile(kFileName, kMaxFileBytes);
  return text ? Read(*text) : Store();
}

void StateFileMemory::Keep(const Store& store) { platform::WriteStateFile(kFileName, Written(store)); }

}  // namespace remembered_answers
