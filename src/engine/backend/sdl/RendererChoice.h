// Which of SDL's renderers suits the machine.
#pragma once

#include <filesystem>

// A graphics device this process may open: on Linux a DRM node under `devices`/dri or an NVIDIA
// device. Elsewhere there is no cheap way to tell, and the answer is yes.
bool HasGraphicsDevice(const std::filesystem::path& devices = "/dev");

// Asks SDL for its software renderer drawing straight into the window. Call before the renderer
// is made; the hints have default priority, so SDL_RENDER_DRIVER or SDL_FRAMEBUFFER_ACCELERATION
// set by the player still win.
void PreferSoftwareDrawing();

// Without a device, Mesa would draw GL on the CPU through LLVM. SDL's own software renderer starts
// faster and takes a quarter of the memory and half the CPU for the same frames, so it is
// preferred then. True when it was.
bool PreferSoftwareDrawingWithoutDevice();
