// Finding, falling back and opening of the system fonts.
#include "engine/backend/sdl/FontLibrary.h"

#include <algorithm>
#include <system_error>

#include "engine/core/Log.h"

namespace fs = std::filesystem;

namespace {
std::string PackageFor(std::string_view family) {
  if (family.starts_with("Comfortaa")) return "fonts-comfortaa";
  if (family.starts_with("DejaVu")) return "fonts-dejavu-core";
  return "a package that has it";
}
}  // namespace

std::vector<fs::path> FontLibrary::DefaultFolders() { return {"/usr/share/fonts", "/usr/local/share/fonts"}; }

void FontLibrary::Load(const std::vector<fs::path>& folders) {
  Close();
  files_.clear();
  resolved_.clear();
  folders_.clear();
  reportedNone_ = false;
  for (const fs::path& folder : folders) {
    folders_ += (folders_.empty() ? "" : ", ") + folder.string();
    std::error_code ec;
    fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec), end;
    // An error ends the walk of this folder only: files found before it are kept, and a folder
    // that does not exist is passed over.
    for (; !ec && it != end; it.increment(ec)) {
      const fs::path& p = it->path();
      std::string ext = p.extension().string();
      std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
      if ((ext == ".ttf" || ext == ".otf") && it->is_regular_file(ec)) files_.emplace(p.stem().string(), p);
    }
  }
}

void FontLibrary::Close() {
  for (OpenFont& f : open_)
    if (f.font) TTF_CloseFont(f.font);
  open_.clear();
  // The cached values are indices into `open_`, so they go with it, as do indices that callers
  // still hold. `files_` stays, so names can be resolved again without a new Load.
  resolved_.clear();
}

// Tries the exact file stem, then the bold and regular styles, then any other style. "Comfortaa"
// picks Comfortaa-Bold over Comfortaa-Regular. The result points into `files_` and lasts until the
// next Load.
const fs::path* FontLibrary::Find(std::string_view name) const {
  if (auto it = files_.find(std::string(name)); it != files_.end()) return &it->second;
  for (const char* style : {"-Bold", "-Regular"})
    if (auto it = files_.find(std::string(name) + style); it != files_.end()) return &it->second;
  const fs::path* first = nullptr;
  std::string prefix = std::string(name) + "-";
  // Taking the smallest path makes the choice independent of the order in which `files_` is
  // walked.
  for (const auto& [stem, path] : files_)
    if (stem.starts_with(prefix) && (!first || path < *first)) first = &path;
  return first;
}

int FontLibrary::IndexOf(const fs::path& path) {
  for (size_t i = 0; i < open_.size(); ++i)
    if (open_[i].path == path) return static_cast<int>(i);
  // Names that lead to the same file share one entry. Entries are only appended until Close, so an
  // index stays good; the file itself is opened later, by At.
  open_.push_back({path});
  return static_cast<int>(open_.size() - 1);
}

int FontLibrary::Resolve(std::string_view name) {
  if (name.empty()) name = defaultFamily;
  if (auto it = resolved_.find(name); it != resolved_.end()) return it->second;
  // Stays -1 when there is no font at all. The result is cached either way, so a missing name is
  // logged once and not at each use.
  int index = -1;
  if (const fs::path* path = Find(name)) {
    index = IndexOf(*path);
  } else if (name != defaultFamily && Resolve(defaultFamily) >= 0) {
    // The default family never takes this branch itself, which ends the recursion after one level.
    index = Resolve(defaultFamily);
    Log::Write("Fonts: no font \"" + std::string(name) + "\" under " + folders_ + " (install " + PackageFor(name) +
               "); using " + PathOf(index).filename().string());
  } else if (!files_.empty()) {
    const fs::path* any = nullptr;
    for (const auto& [stem, path] : files_)
      if (!any || path < *any) any = &path;
    index = IndexOf(*any);
    Log::Write("Fonts: no font \"" + std::string(name) + "\" under " + folders_ + " (install " + PackageFor(name) +
               "); using " + any->filename().string());
  } else if (!reportedNone_) {
    reportedNone_ = true;
    Log::Write("Fonts: no font at all under " + folders_ + " (install fonts-dejavu-core); text is not drawn");
  }
  resolved_.emplace(std::string(name), index);
  return index;
}

// Each file has a single TTF_Font that is resized on demand, so a pointer from an earlier call
// changes size too: finish with one size before asking for another.
TTF_Font* FontLibrary::At(int font, int pixels) {
  if (font < 0 || static_cast<size_t>(font) >= open_.size() || pixels < 1) return nullptr;
  OpenFont& f = open_[static_cast<size_t>(font)];
  if (f.failed) return nullptr;
  if (!f.font) {
    f.font = TTF_OpenFont(f.path.c_str(), pixels);
    if (!f.font) {
      // Remembered until Close, so a broken file is not tried and logged again at every call.
      f.failed = true;
      Log::Write("Fonts: " + f.path.string() + " could not be opened (" + TTF_GetError() + "); its text is not drawn");
      return nullptr;
    }
    f.pixels = pixels;
  }
  // When resizing fails, the font is returned at its old size and `pixels` is left alone, so the
  // next call tries again.
  if (f.pixels != pixels && TTF_SetFontSize(f.font, pixels) == 0) f.pixels = pixels;
  return f.font;
}
