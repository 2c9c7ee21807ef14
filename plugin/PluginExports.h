#pragma once

// The logic behind the module's six exports. The exported C functions of the DLL forward here
// unchanged; none of these functions lets an exception out (the editor's frames cannot unwind
// one): a failure shows a message box instead.
//
// All calls come from the editor's user-interface thread.

#include "plugin/Host.h"
#include "plugin/PluginInterface.h"
#include "plugin/PluginState.h"

namespace chromasyn::plugin {

// Selects the host that the process-wide state is created over. The module's entry point calls
// it on process attach; null (on detach) releases the state with its extension map. Installing
// a host drops any state made over the previous one.
void installHost(Host* host) noexcept;

// The process-wide state, created on first use over the installed host; null when no host is
// installed or the state could not be created.
PluginState* processState() noexcept;

void setInfo(const NppData& data) noexcept;
const WideChar* getName() noexcept;            // "Chromasyn Syntax"
FuncItem* getFuncsArray(int* count) noexcept;  // kMenuEntryCount entries, in menu order
void beNotified(EditorNotification* notification) noexcept;
MessageResult messageProc(unsigned message, MessageWParam wParam, MessageLParam lParam) noexcept;
int isUnicode() noexcept;  // always true (1)

}  // namespace chromasyn::plugin
