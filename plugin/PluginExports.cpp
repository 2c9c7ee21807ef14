/*
 * Connects the editor's calls to one process-wide PluginState. installHost must come first; the
 * state is then built on the first call that needs it, together with its menu table, which
 * getFuncsArray hands out. A menu click arrives in the menuEntry instance of its row and goes on
 * to runMenuEntry. Work that may throw runs inside guarded, which turns an exception into a
 * message box.
 */
#include "plugin/PluginExports.h"

#include <array>
#include <exception>
#include <memory>
#include <string>
#include <utility>

#include "plugin/MenuCommands.h"

namespace chromasyn::plugin {
namespace {

// Spelled out by character because WideChar is a different type on each platform, so no single
// literal prefix fits; the last 0 ends the text.
constexpr WideChar kPluginName[] = {'C', 'h', 'r', 'o', 'm', 'a', 's', 'y', 'n',
                                    ' ', 'S', 'y', 'n', 't', 'a', 'x', 0};

// The host is borrowed and the state is owned. The state holds a reference to the host, so it must
// never outlive it.
struct ProcessSlot {
  Host* host = nullptr;
  std::unique_ptr<PluginState> state;
};

// Constant-initialised, so the module has no global constructor to run.
ProcessSlot& processSlot() {
  static ProcessSlot slot;
  return slot;
}

// Reads the slot directly and not through processState(), whose own failure may be the one being
// reported. The box has no owner window because the handles live in the state, which may not
// exist.
void reportFailure(const char* what) noexcept {
  try {
    if (Host* host = processSlot().host) {
      host->showMessageBox(nullptr, std::string("Unexpected error: ") + what, "Chromasyn ERROR",
                           kMbIconWarning);
    }
  } catch (...) {
    // Nothing is left to tell the user with; the editor must keep running.
  }
}

// Runs `action` at the boundary to the editor: whatever it throws ends in a message box.
template <class Action>
void guarded(Action&& action) noexcept {
  try {
    action();
  } catch (const std::exception& e) {
    reportFailure(e.what());
  } catch (...) {
    reportFailure("unknown exception");
  }
}

// The editor's callback takes no arguments, so the row number is compiled into the function: one
// instance for each row.
template <int Row>
void menuEntry() {
  guarded([] {
    if (PluginState* state = processState()) runMenuEntry(*state, Row);
  });
}

template <int... Rows>
constexpr std::array<MenuFunction, sizeof...(Rows)> menuFunctions(
    std::integer_sequence<int, Rows...>) {
  // Expands in row order, from &menuEntry<0> to &menuEntry<16>, so an index into the array is the
  // row number.
  return {&menuEntry<Rows>...};
}

void fillMenu(FuncItem* menu) {
  constexpr auto functions = menuFunctions(std::make_integer_sequence<int, kMenuEntryCount>());
  for (int row = 0; row < kMenuEntryCount; ++row) {
    FuncItem& item = menu[row];
    const char* name = menuEntryName(row);
    // Copies at most 63 characters; the entry's zero-filled name then supplies the NUL.
    for (int i = 0; name[i] != '\0' && i < kMenuNameLength - 1; ++i) {
      item.name[i] = static_cast<WideChar>(name[i]);
    }
    item.function = menuEntryIsSeparator(row) ? nullptr : functions[row];
    item.commandId = 0;
    item.checkedOnStart = false;
    item.shortcut = nullptr;
  }
}

}  // namespace

void installHost(Host* host) noexcept {
  ProcessSlot& slot = processSlot();
  // The old state refers to the old host, so it goes before the slot changes.
  slot.state.reset();
  slot.host = host;
}

PluginState* processState() noexcept {
  ProcessSlot& slot = processSlot();
  if (!slot.state && slot.host) {
    guarded([&slot] {
      // The state enters the slot only once its menu is filled. If anything throws, the slot stays
      // empty and the next call tries again. Moving the pointer leaves the object where it is, so
      // the menu's address does not change.
      auto state = std::make_unique<PluginState>(*slot.host);
      fillMenu(state->menu());
      slot.state = std::move(state);
    });
  }
  return slot.state.get();
}

void setInfo(const NppData& data) noexcept {
  if (PluginState* state = processState()) state->setWindows(data);
}

const WideChar* getName() noexcept { return kPluginName; }

FuncItem* getFuncsArray(int* count) noexcept {
  PluginState* state = processState();
  // Without a state the count is 0 and the table null, so the two answers agree.
  if (count) *count = state ? kMenuEntryCount : 0;
  return state ? state->menu() : nullptr;
}

void beNotified(EditorNotification*) noexcept {}

MessageResult messageProc(unsigned, MessageWParam, MessageLParam) noexcept { return 0; }

int isUnicode() noexcept { return 1; }

}  // namespace chromasyn::plugin
