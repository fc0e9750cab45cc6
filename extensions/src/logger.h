// The one shared logger. Every line passes the redaction step first.
#pragma once

#include <exception>
#include <string>
#include <string_view>

namespace korvella::log {

enum class Level { debug, info, warning, error };

void setLevel(Level level);
Level level();

// Where lines go besides stderr: a file that rotates at 5 MiB (empty path stops it).
void setFile(const std::string& path);

void write(Level level, std::string_view line);

inline void debug(std::string_view line) { write(Level::debug, line); }
inline void info(std::string_view line) { write(Level::info, line); }
inline void warning(std::string_view line) { write(Level::warning, line); }
inline void error(std::string_view line) { write(Level::error, line); }

// Lets tests (and the debug log view) see every line after redaction.
// The message of a caught failure, for a log line; "unknown error" for one that is no std::exception.
std::string errorText(std::exception_ptr error);

using Sink = void (*)(Level, std::string_view, void* context);
void addSink(Sink sink, void* context);
void removeSink(Sink sink, void* context);

}  // namespace korvella::log
