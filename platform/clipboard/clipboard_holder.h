#pragma once

// The holder's side: a program started by LaunchClipboardHolder takes the
// text and any data of other types from its standard input, owns the
// clipboard with them and serves paste
// requests until another program takes the clipboard.
namespace platform {

// True only for the call LaunchClipboardHolder makes: the hidden argument
// alone, with pipes on standard input and output.
bool IsClipboardHolderCall(int argc, const char* const* argv);

// The holder's whole run; its exit value.
int RunClipboardHolder(int& argc, char** argv);

}  // namespace platform
