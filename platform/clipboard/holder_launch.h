#pragma once

#include <string>
#include <string_view>

// Starts the process that keeps a clipboard's contents alive after its
// program ends. No Qt here: the holder is a fresh program, never a forked Qt.
namespace platform {

// The hidden argument that turns the running program into the holder.
inline constexpr std::string_view kClipboardHolderArgument = "--branchwick-clipboard-holder";

// Runs `program` with the hidden argument and `name` as its own name (what a
// process list shows), with only its standard streams open; hands it the
// bytes of `payload` (PackHeldContents) on its standard input and waits until it reports that it owns the
// clipboard. False when it exits, or says nothing within the wait, without
// that report.
bool LaunchClipboardHolder(const std::string& program, const std::string& name, const std::string& payload);

// The one byte the holder writes on its standard output once it owns the clipboard.
inline constexpr char kHolderReadyReport = 'R';

}  // namespace platform
