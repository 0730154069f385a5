#pragma once
// For a command that reports what went wrong in its own words: the log's lines still reach its sinks, but
// are not also printed to stderr.

namespace zel {

/// Whether log lines are printed to stderr (on by default).
void setLogEcho(bool on);
bool logEcho();

}  // namespace zel
