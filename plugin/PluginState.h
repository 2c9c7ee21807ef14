#pragma once

#include <set>
#include <string>

#include "config/ExtensionMap.h"
#include "plugin/Host.h"
#include "plugin/PluginInterface.h"

namespace chromasyn::plugin {

constexpr int kMenuEntryCount = 17;

// What the plug-in keeps for the life of the module: the host it works over, the editor's
// window handles, its data folder, the extension map, the settings problems already reported
// and the menu table it hands to the editor.
// The process has one (see PluginExports.h); the tests make their own over a fake editor.
class PluginState {
 public:
  // Reads the host program's folder once; `host` must outlive the state.
  explicit PluginState(Host& host);
  PluginState(const PluginState&) = delete;
  PluginState& operator=(const PluginState&) = delete;

  Host& host() { return host_; }

  // Empty handles until the editor calls setInfo.
  const NppData& windows() const { return windows_; }
  void setWindows(const NppData& windows) { windows_ = windows; }

  // The data folder: the host program's folder followed by "plugins\NPPChromasyn\".
  const std::string& pluginDir() const { return pluginDir_; }

  // Filled from filetypes.conf by every conversion and never emptied, so a suffix keeps the
  // language it was first given until the editor restarts.
  ExtensionMap& extensionMap() { return extensionMap_; }

  // True the first time `problem` is passed: each problem of the settings file is shown once.
  bool markReported(const std::string& problem) { return reported_.insert(problem).second; }

  // Writable: the editor stores the command ids it assigns into the entries.
  FuncItem* menu() { return menu_; }

 private:
  Host& host_;
  NppData windows_;
  std::string pluginDir_;
  ExtensionMap extensionMap_;
  std::set<std::string> reported_;
  FuncItem menu_[kMenuEntryCount];
};

}  // namespace chromasyn::plugin
