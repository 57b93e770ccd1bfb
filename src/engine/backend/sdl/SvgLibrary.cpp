// Loading librsvg at run time and calling it through the few entry points the sprites use.
#include "engine/backend/sdl/SvgLibrary.h"

#include <dlfcn.h>
#include <librsvg/rsvg.h>

#include "engine/core/Log.h"

namespace {
// The runtime library's soname; its headers are only used for the types.
constexpr const char* libraryName = "librsvg-2.so.2";

// The field types come from the librsvg and GLib headers through decltype, so the compiler checks
// each call against the real signature although the functions are found at run time. Load hands
// the table out only when all six are found.
struct Entry {
  decltype(&rsvg_handle_new_from_file) newFromFile = nullptr;
  decltype(&rsvg_handle_get_intrinsic_size_in_pixels) sizeInPixels = nullptr;
  decltype(&rsvg_handle_get_intrinsic_dimensions) dimensions = nullptr;
  decltype(&rsvg_handle_render_document) renderDocument = nullptr;
  decltype(&g_object_unref) unref = nullptr;
  decltype(&g_error_free) errorFree = nullptr;
};

struct Library {
  bool tried = false;
  void* handle = nullptr;
  std::string why;  // why it is not there
  Entry call;
};

Library& The() {
  static Library library;
  return library;
}

// F is deduced from the field passed in, so the cast gives the symbol that field's own type. A
// name the library lacks leaves null there and returns false, which ends the chain in Load.
template <class F>
bool Resolve(void* handle, const char* name, F& out) {
  out = reinterpret_cast<F>(dlsym(handle, name));
  return out != nullptr;
}

// Loaded once; a failure is logged once and remembered.
const Entry* Load() {
  Library& lib = The();
  // After a failed attempt the handle stays null, so later calls return null here with no second
  // dlopen and no second log line.
  if (lib.tried) return lib.handle ? &lib.call : nullptr;
  lib.tried = true;
  // RTLD_NOW makes a missing dependency symbol fail here, where it can be reported, rather than at
  // some later call; RTLD_LOCAL keeps these symbols out of other libraries' lookups.
  void* handle = dlopen(libraryName, RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* e = dlerror();
    lib.why = std::string(libraryName) + " could not be loaded (" + (e ? e : "unknown error") + ")";
  } else {
    Entry& c = lib.call;
    // g_object_unref and g_error_free come from librsvg's own dependencies, found through its handle.
    if (Resolve(handle, "rsvg_handle_new_from_file", c.newFromFile) &&
        Resolve(handle, "rsvg_handle_get_intrinsic_size_in_pixels", c.sizeInPixels) &&
        Resolve(handle, "rsvg_handle_get_intrinsic_dimensions", c.dimensions) &&
        Resolve(handle, "rsvg_handle_render_document", c.renderDocument) && Resolve(handle, "g_object_unref", c.unref) &&
        Resolve(handle, "g_error_free", c.errorFree)) {
      // Set only after every entry resolved, because loaded() and the early return above take a
      // non-null handle to mean a usable table.
      lib.handle = handle;
      return &lib.call;
    }
    lib.why = std::string(libraryName) + " is too old (librsvg 2.52 or later is needed)";
    dlclose(handle);
  }
  Log::Write("Sprites: " + lib.why + "; pictures draw as placeholders (scripts/install-deps installs librsvg)");
  return nullptr;
}

// Takes over the error: the message belongs to it, so the text is copied before the error is
// freed. Null gives "unknown error".
std::string Message(const Entry& c, GError* error) {
  std::string text = error && error->message ? error->message : "unknown error";
  if (error) c.errorFree(error);
  return text;
}
}  // namespace

bool SvgLibrary::loaded() { return The().handle != nullptr; }

RsvgHandle* SvgLibrary::Open(const std::string& file, std::string& error) {
  const Entry* c = Load();
  if (!c) {
    error = The().why;
    return nullptr;
  }
  GError* failure = nullptr;
  RsvgHandle* svg = c->newFromFile(file.c_str(), &failure);
  if (!svg) error = Message(*c, failure);
  return svg;
}

void SvgLibrary::IntrinsicSize(RsvgHandle* svg, double& width, double& height) {
  // No Load here: a handle can only have come from Open, which returns one only when the table is
  // filled.
  const Entry& c = The().call;
  // Sizes given as percentages have no pixel value, so the call returns false and the viewBox
  // decides: "0 0 200 100" gives 200 by 100.
  if (c.sizeInPixels(svg, &width, &height) && width > 0 && height > 0) return;
  gboolean hasWidth = FALSE, hasHeight = FALSE, hasViewBox = FALSE;
  RsvgLength w{}, h{};
  RsvgRectangle box{};
  c.dimensions(svg, &hasWidth, &w, &hasHeight, &h, &hasViewBox, &box);
  if (hasViewBox && box.width > 0 && box.height > 0) {
    width = box.width;
    height = box.height;
  } else {
    width = height = 1;
  }
}

bool SvgLibrary::Render(RsvgHandle* svg, cairo_t* cr, double width, double height, std::string& error) {
  const Entry& c = The().call;
  RsvgRectangle viewport{0, 0, width, height};
  GError* failure = nullptr;
  if (c.renderDocument(svg, cr, &viewport, &failure)) return true;
  error = Message(c, failure);
  return false;
}

void SvgLibrary::Close(RsvgHandle* svg) {
  // The null test also keeps the empty unref entry from being called when the library never
  // loaded.
  if (svg) The().call.unref(svg);
}
