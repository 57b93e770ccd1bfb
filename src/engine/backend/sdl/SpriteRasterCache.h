// Rasterised sprites kept on disk between launches, so a start whose pictures were drawn before at
// the same sizes parses no SVG and rasterises nothing: the first frame waits only for a file read.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

// Entries are named by a fingerprint of the sprite's name and file contents (never by the name
// itself) and by the size; a changed picture gets a new fingerprint, and the folder is trimmed to
// its limit, least recently used first, when an entry is added. A damaged or foreign file is not used.
class SpriteRasterCache {
 public:
  // Bump when rasterising changes what pixels a file gives, so no older entry is taken.
  static constexpr uint32_t formatVersion = 1;
  static constexpr uintmax_t defaultLimit = 64u << 20;

  // The cache under $XDG_CACHE_HOME (or ~/.cache), or empty when neither is set.
  static std::filesystem::path DefaultFolder();
  // An empty folder turns the cache off. The folder is made when the first entry is saved.
  void Open(const std::filesystem::path& folder, uintmax_t limitBytes = defaultLimit) {
    folder_ = folder;
    limit_ = limitBytes;
    reported_ = false;
  }
  bool on() const { return !folder_.empty(); }

  static uint64_t Fingerprint(std::string_view name, std::string_view contents);

  bool LoadSize(uint64_t fingerprint, double& width, double& height) const;
  void SaveSize(uint64_t fingerprint, double width, double height) const;
  // Straight-alpha ARGB words, `width` x `height`, as the texture takes them.
  bool LoadPixels(uint64_t fingerprint, int width, int height, std::vector<uint32_t>& pixels) const;
  void SavePixels(uint64_t fingerprint, int width, int height, const std::vector<uint32_t>& pixels) const;

 private:
  std::filesystem::path Entry(uint64_t fingerprint, int width, int height) const;
  // Writes beside the entry and renames it into place, so a reader never sees half a file.
  void Write(const std::filesystem::path& path, const std::vector<char>& bytes) const;
  void Trim() const;

  std::filesystem::path folder_;
  uintmax_t limit_ = defaultLimit;
  mutable bool reported_ = false;  // a failed write is logged once
};
