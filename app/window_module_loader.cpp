/*
 * Finds the window module on disk, loads it once and calls it through entries looked up by name.
 * Both public functions go through loadModule first, then entry, and then call the function they
 * got. A failure travels back as a null result with the reason in the caller's string; the key
 * help drops that reason and returns an empty list.
 */
#include "app/window_module_loader.h"

#include <filesystem>
#include <system_error>

#include <dlfcn.h>

#include "backends/sdl/window_module.h"

namespace vx {

namespace {

namespace fs = std::filesystem;

// The module stays loaded for the rest of the run: the backend's code is in it.
void* loadModule(std::string& problem) {
  // Set only by a successful load, so later calls reuse it and a failed call searches again.
  static void* handle = nullptr;
  if (handle != nullptr) return handle;
  std::vector<fs::path> candidates;
  std::error_code error;
  const fs::path program = fs::read_symlink("/proc/self/exe", error);
  if (!error) candidates.push_back(program.parent_path() / VORANEX_WINDOW_MODULE_FROM_PROGRAM / kWindowModuleFile);
  candidates.push_back(fs::path(VORANEX_WINDOW_MODULE_INSTALLED_DIR) / kWindowModuleFile);
  for (const fs::path& candidate : candidates) {
    // A missing candidate is passed over, but one that exists and fails to load ends the search,
    // so its own error is reported and not hidden by the fallback.
    if (!fs::exists(candidate, error)) continue;
    handle = dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle != nullptr) return handle;
    const char* why = dlerror();
    problem = "the window module " + candidate.string() + " cannot be loaded: " + (why != nullptr ? why : "?");
    return nullptr;
  }
  problem = "this installation has no window module (" + candidates.back().string() +
            "); run it with --headless --script FILE";
  return nullptr;
}

template <typename Entry>
Entry entry(void* module, const char* name, std::string& problem) {
  void* address = dlsym(module, name);
  if (address == nullptr) {
    problem = std::string("the window module has no entry ") + name;
    return nullptr;
  }
  return reinterpret_cast<Entry>(address);
}

}  // namespace

std::unique_ptr<Backend> openWindowFromModule(const WindowOptions& options, std::string& problem) {
  void* module = loadModule(problem);
  if (module == nullptr) return nullptr;
  const auto open = entry<OpenWindowEntry>(module, kOpenWindowEntry, problem);
  if (open == nullptr) return nullptr;
  return std::unique_ptr<Backend>(open(options, problem));
}

std::vector<KeyHelp> windowKeyHelpFromModule() {
  std::string problem;
  std::vector<KeyHelp> help;
  void* module = loadModule(problem);
  if (module == nullptr) return help;
  if (const auto keyHelp = entry<WindowKeyHelpEntry>(module, kWindowKeyHelpEntry, problem)) keyHelp(help);
  return help;
}

}  // namespace vx
