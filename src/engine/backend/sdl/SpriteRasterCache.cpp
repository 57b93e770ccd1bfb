// Reading, writing and trimming the sprites' raster cache.
#include "engine/backend/sdl/SpriteRasterCache.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <system_error>

#include "engine/core/Log.h"

namespace fs = std::filesystem;

namespace {
// The first four bytes tell a pixel entry from a size entry, and each loader refuses a file with
// the other mark.
constexpr char pixelsMagic[4] = {'C', 'F', 'P', 'X'};
constexpr char sizeMagic[4] = {'C', 'F', 'S', 'Z'};
// LoadPixels refuses a longer side before it opens the file or sizes the buffer; a full 16384 x
// 16384 picture would already take 1 GiB.
constexpr int maxSide = 16384;

// Written to disk exactly as it lies in memory, followed by width x height pixel words, so a
// change of layout needs a new formatVersion.
struct Header {
  char magic[4];
  uint32_t version;
  uint32_t width, height;
};

struct SizeRecord {
  char magic[4];
  uint32_t version;
  double width, height;
};

// The extra fgetc makes a file that is too long fail like one that is too short. On failure `into`
// may be partly filled.
bool ReadExactly(const fs::path& path, void* into, size_t bytes) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  bool ok = std::fread(into, 1, bytes, f) == bytes && std::fgetc(f) == EOF;
  std::fclose(f);
  return ok;
}

// Sixteen digits padded with zeros, plus the terminator: 0x2a gives 000000000000002a.
std::string Hex(uint64_t v) {
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(v));
  return text;
}
}  // namespace

// Only absolute paths count: a relative or empty XDG_CACHE_HOME falls through to HOME, and an
// empty result given to Open leaves the cache off.
fs::path SpriteRasterCache::DefaultFolder() {
  if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg == '/') return fs::path(xdg) / "chipfall" / "sprites";
  if (const char* home = std::getenv("HOME"); home && *home == '/')
    return fs::path(home) / ".cache" / "chipfall" / "sprites";
  return {};
}

uint64_t SpriteRasterCache::Fingerprint(std::string_view name, std::string_view contents) {
  // FNV-1a over the version, the name and the contents: stable across builds and compilers.
  uint64_t h = 0xcbf29ce484222325ull;
  auto mix = [&h](std::string_view bytes) {
    // The bytes must be unsigned: a negative char would be sign-extended and flip the upper bits
    // of the hash.
    for (unsigned char c : bytes) h = (h ^ c) * 0x100000001b3ull;
  };
  const char version[4] = {static_cast<char>(formatVersion), static_cast<char>(formatVersion >> 8),
                           static_cast<char>(formatVersion >> 16), static_cast<char>(formatVersion >> 24)};
  mix({version, sizeof version});
  mix(name);
  // The zero byte marks where the name ends; without it "ab" with "c" would hash the same as "a"
  // with "bc".
  mix(std::string_view("\0", 1));
  mix(contents);
  return h;
}

// A width of 0 asks for the size entry. Fingerprint 0x2a at 64 x 32 gives
// 000000000000002a-64x32.px. Trim picks files by these two extensions.
fs::path SpriteRasterCache::Entry(uint64_t fingerprint, int width, int height) const {
  if (width <= 0) return folder_ / (Hex(fingerprint) + ".size");
  return folder_ / (Hex(fingerprint) + "-" + std::to_string(width) + "x" + std::to_string(height) + ".px");
}

bool SpriteRasterCache::LoadSize(uint64_t fingerprint, double& width, double& height) const {
  if (!on()) return false;
  SizeRecord r{};
  if (!ReadExactly(Entry(fingerprint, 0, 0), &r, sizeof r)) return false;
  // The negated comparisons also refuse NaN, and the upper bound refuses infinity. The caller's
  // values are untouched unless everything passes.
  if (std::memcmp(r.magic, sizeMagic, 4) != 0 || r.version != formatVersion || !(r.width > 0) || !(r.height > 0) ||
      !(r.width < 1e7) || !(r.height < 1e7))
    return false;
  width = r.width;
  height = r.height;
  return true;
}

void SpriteRasterCache::SaveSize(uint64_t fingerprint, double width, double height) const {
  if (!on()) return;
  SizeRecord r{};
  std::memcpy(r.magic, sizeMagic, 4);
  r.version = formatVersion;
  r.width = width;
  r.height = height;
  const char* bytes = reinterpret_cast<const char*>(&r);
  Write(Entry(fingerprint, 0, 0), std::vector<char>(bytes, bytes + sizeof r));
}

bool SpriteRasterCache::LoadPixels(uint64_t fingerprint, int width, int height, std::vector<uint32_t>& pixels) const {
  if (!on() || width <= 0 || height <= 0 || width > maxSide || height > maxSide) return false;
  const fs::path path = Entry(fingerprint, width, height);
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  Header h{};
  const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
  // The header is checked before the buffer is resized, so a foreign file costs no large
  // allocation.
  bool ok = std::fread(&h, 1, sizeof h, f) == sizeof h && std::memcmp(h.magic, pixelsMagic, 4) == 0 &&
            h.version == formatVersion && h.width == static_cast<uint32_t>(width) &&
            h.height == static_cast<uint32_t>(height);
  if (ok) {
    pixels.resize(count);
    ok = std::fread(pixels.data(), sizeof(uint32_t), count, f) == count && std::fgetc(f) == EOF;
  }
  std::fclose(f);
  if (!ok) {
    // A short or overlong file may have filled the buffer already; emptying it keeps the caller
    // from using those words.
    pixels.clear();
    return false;
  }
  // Trimming goes by age, so what is drawn at every start stays.
  std::error_code ec;
  fs::last_write_time(path, fs::file_time_type::clock::now(), ec);
  return true;
}

void SpriteRasterCache::SavePixels(uint64_t fingerprint, int width, int height,
                                   const std::vector<uint32_t>& pixels) const {
  const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
  // The copy below reads `count` words, so a buffer of any other size must be turned away here.
  if (!on() || width <= 0 || height <= 0 || pixels.size() != count) return;
  Header h{};
  std::memcpy(h.magic, pixelsMagic, 4);
  h.version = formatVersion;
  h.width = static_cast<uint32_t>(width);
  h.height = static_cast<uint32_t>(height);
  std::vector<char> bytes(sizeof h + count * sizeof(uint32_t));
  std::memcpy(bytes.data(), &h, sizeof h);
  std::memcpy(bytes.data() + sizeof h, pixels.data(), count * sizeof(uint32_t));
  Write(Entry(fingerprint, width, height), bytes);
  // The new entry counts towards the limit too. A 2048 x 2048 entry is 16 MiB plus its header, so
  // at the default 64 MiB a fourth one pushes the oldest out.
  Trim();
}

void SpriteRasterCache::Write(const fs::path& path, const std::vector<char>& bytes) const {
  std::error_code ec;
  fs::create_directories(folder_, ec);
  // The process id keeps two running games from writing the same temporary file, and the ending
  // keeps Trim from counting it.
  const fs::path part = path.string() + ".part" + std::to_string(::getpid());
  {
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so a full disk shows in the stream's state before the rename.
    out.close();
    if (!out) {
      fs::remove(part, ec);
      // The game draws on without it; the next start rasterises again.
      if (!reported_) Log::Write("Sprites: the raster cache at " + folder_.string() + " could not be written");
      reported_ = true;
      return;
    }
  }
  // On POSIX the rename replaces an existing entry in one step.
  fs::rename(part, path, ec);
  if (ec) fs::remove(part, ec);
}

void SpriteRasterCache::Trim() const {
  struct Found {
    fs::file_time_type written;
    uintmax_t bytes;
    fs::path path;
  };
  std::vector<Found> found;
  uintmax_t total = 0;
  std::error_code ec;
  // The error_code forms keep a folder that cannot be listed from throwing; the walk just ends.
  for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path& p = it->path();
    if (p.extension() != ".px" && p.extension() != ".size") continue;
    // A separate code, so trouble with one file does not end the walk, which stops on `ec`.
    std::error_code e;
    Found f{it->last_write_time(e), it->file_size(e), p};
    if (e) continue;
    total += f.bytes;
    found.push_back(std::move(f));
  }
  if (total <= limit_) return;
  std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
    // The path settles equal times, so the order of removal is definite.
    return a.written != b.written ? a.written < b.written : a.path < b.path;
  });
  for (const Found& f : found) {
    if (total <= limit_) break;
    if (fs::remove(f.path, ec)) total -= f.bytes;
  }
}
