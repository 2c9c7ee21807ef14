/*
 * Binds a state to its host and derives the data folder.
 */
#include "plugin/PluginState.h"

namespace chromasyn::plugin {

PluginState::PluginState(Host& host)
    : host_(host), pluginDir_(host.programFolder() + "plugins\\NPPChromasyn\\") {}

}  // namespace chromasyn::plugin
