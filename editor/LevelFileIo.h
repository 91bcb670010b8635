#pragma once
// The editor's side of the file system: level files are read and replaced as regular files only,
// through symbolic links to the file they name, and never in a way that blocks on a named pipe or
// a device. A save replaces the file atomically (a temporary file beside it, flushed to the disk
// and renamed over it), keeping its permissions.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace sg::editor {

/// The file a path names once its symbolic links are followed (the path itself when it is none).
/// A link to a file that does not exist yet answers where that file would be.
std::filesystem::path FileNamedBy(const std::filesystem::path& path);

/// What stands at a path: enough to tell, at a save, whether it is still the file that was read.
struct FileStamp {
  bool exists = false;
  std::uintmax_t device = 0, inode = 0, size = 0;
  std::int64_t modifiedNs = 0;
  bool operator==(const FileStamp&) const = default;
};
FileStamp StampOf(const std::filesystem::path& path);

/// The bytes of a regular file of at most `maxBytes`; nothing with a one-line reason otherwise
/// ("F is a named pipe, not a level file", "F is a folder", ...). Opens without blocking.
std::optional<std::string> ReadRegularFile(const std::filesystem::path& path, std::size_t maxBytes, std::string& error);

/// Replaces the regular file `path` names (or creates it) with `text`. False with a one-line
/// reason, and nothing changed, when it names something else or cannot be written.
bool ReplaceRegularFile(const std::filesystem::path& path, const std::string& text, std::string& error);

/// The first of "NAME-1.EXT", "NAME-2.EXT", ... beside `path` at which nothing stands.
std::filesystem::path FreeNameBeside(const std::filesystem::path& path);

}  // namespace sg::editor
