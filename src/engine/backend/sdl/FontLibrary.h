// The system fonts the game names ("Comfortaa" for titles and numbers, "DejaVuSans" for small
// text), found among the TrueType files under the font folders, with a fallback when one is missing.
#pragma once

#include <SDL_ttf.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// A missing family falls back to DejaVu Sans, or to any font there is, with one log line naming
// the package to install.
class FontLibrary {
 public:
  FontLibrary() = default;
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;
  ~FontLibrary() { Close(); }

  static std::vector<std::filesystem::path> DefaultFolders();

  // Lists the .ttf and .otf files under the folders (TTF_Init must have run).
  void Load(const std::vector<std::filesystem::path>& folders);
  void Close();

  // The font to draw family `name` with, or -1 when there is none at all. Empty names the default.
  int Resolve(std::string_view name);
  // The font at `pixels` per em, or null when it cannot be opened (logged once).
  TTF_Font* At(int font, int pixels);
  const std::filesystem::path& PathOf(int font) const { return open_[static_cast<size_t>(font)].path; }

  static constexpr std::string_view defaultFamily = "DejaVuSans";

 private:
  struct OpenFont {
    std::filesystem::path path;
    TTF_Font* font = nullptr;
    int pixels = 0;
    bool failed = false;
  };
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };

  // The file for a family: its exact name, else "<name>-Bold", "<name>-Regular", any "<name>-*".
  const std::filesystem::path* Find(std::string_view name) const;
  int IndexOf(const std::filesystem::path& path);

  std::string folders_;  // for log lines
  std::unordered_map<std::string, std::filesystem::path> files_;  // file stem to path
  std::unordered_map<std::string, int, NameHash, std::equal_to<>> resolved_;
  std::vector<OpenFont> open_;
  bool reportedNone_ = false;
};
