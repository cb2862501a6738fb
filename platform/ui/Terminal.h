#pragma once

namespace ui {

// Whether the process's standard error is a terminal a person watches (not a
// file or a pipe): long batch work tells its progress there only then.
bool standardErrorIsATerminal();

}  // namespace ui
