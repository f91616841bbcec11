#include "cli/backend_module.hpp"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>

#include "platform/services/places.hpp"

namespace antariksa {

namespace fs = std::filesystem;

namespace {

struct LoadedBackend {
  Backend faces;
  std::string problem;  // empty when the module was loaded
};

LoadedBackend unloaded(std::string problem) { return {.faces = {}, .problem = std::move(problem)}; }

LoadedBackend load_backend() {
  const fs::path program = program_folder();
  const fs::path places[] = {
      program / ANTARIKSA_BACKEND_MODULE,
      (program / ANTARIKSA_BACKEND_MODULE_FOLDER / ANTARIKSA_BACKEND_MODULE).lexically_normal()};
  for (const fs::path& place : places) {
    std::error_code ec;
    if (!fs::is_regular_file(place, ec)) continue;
    // Every symbol bound now, so that a module built for another program fails here, in one
    // line, and not in the middle of a frame.
    void* module = dlopen(place.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) return unloaded("cannot load the window module: " + std::string(dlerror()));
    auto* entry = reinterpret_cast<BackendEntry*>(dlsym(module, kBackendEntry));
    if (!entry) return unloaded(place.string() + " is not this program's window module");
    LoadedBackend loaded;
    entry(loaded.faces);
    return loaded;
  }
  return unloaded("the window module is missing: neither " + places[0].string() + " nor " +
                  places[1].string() + " exists");
}

// Loaded once and never unloaded: the faces it handed out, and SDL's own state, live in it.
LoadedBackend& loaded_backend() {
  static LoadedBackend backend = load_backend();
  return backend;
}

}  // namespace

Backend backend_module() {
  return {
      .open_display = [](const DisplayOptions& options, std::ostream& err,
                         std::string& why) -> std::unique_ptr<Display> {
        LoadedBackend& backend = loaded_backend();
        if (!backend.problem.empty()) {
          why = backend.problem;
          return nullptr;
        }
        return backend.faces.open_display(options, err, why);
      },
      .write_picture =
          [](const DrawList& list, const std::string& path) {
            LoadedBackend& backend = loaded_backend();
            return backend.problem.empty() ? backend.faces.write_picture(list, path)
                                           : backend.problem;
          },
      .draw_frame =
          [](const DrawList& list) {
            LoadedBackend& backend = loaded_backend();
            return backend.problem.empty() ? backend.faces.draw_frame(list) : backend.problem;
          },
  };
}

}  // namespace antariksa
