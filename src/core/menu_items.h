// The menus of both editions as one table: every menu and item with its object name, its
// German label (the letter after '&' is its mnemonic), its keys and whether it stays offered
// while a task runs. Both editions build their menus from it.
#pragma once

#include <array>
#include <span>
#include <string_view>

namespace spiegel {

struct Menu {
  std::string_view id;     // "Datei1"
  std::string_view label;  // "&Datei"
};

struct MenuItem {
  std::string_view menu;   // the menu's id
  std::string_view id;     // "Zeichnen1"; a separator's may be empty
  std::string_view label;  // "&Zeichnen"
  // In the portable form both editions read ("Ctrl+Shift+Z", "F1"); empty ones unused.
  std::array<std::string_view, 2> keys{};
  bool checkable = false;
  bool separator = false;
  bool inTask = false;  // offered while a task runs; every other item is not
  bool page = true;     // the page has it too (it cannot end the browser or print the log)
};

std::span<const Menu> Menus();
std::span<const MenuItem> MenuItems();

// The label without its '&', and the mnemonic letter ('\0' for none).
std::string_view::value_type Mnemonic(std::string_view label);

}  // namespace spiegel
