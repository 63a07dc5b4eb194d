/*
 * Builds the menu tables at compile time and hands them out as read-only views. Small constexpr
 * helpers make each row: one fills in the texts and keys, and the others take a finished row, flip
 * one flag and return it, so they can be nested. A row belongs to a menu through the id in its
 * first field, which has to match an id in the menu table. Two row tables are joined into one,
 * which callers get as a single sequence.
 */
#include "menu_items.h"

namespace spiegel {

namespace {

constexpr std::array<Menu, 5> kMenus{{
    {"Datei1", "&Datei"},
    {"Bearbeiten1", "&Bearbeiten"},
    {"Optionen1", "E&xtras"},
    {"Fenster1", "&Fenster"},
    {"Hilfe1", "&Hilfe"},
}};

// Leaves the flags at their defaults: not checkable, not offered while a task runs, present on the
// page. A missing second key stays an empty text.
constexpr MenuItem Item(std::string_view menu, std::string_view id, std::string_view label,
                        std::array<std::string_view, 2> keys = {}) {
  return {menu, id, label, keys};
}
// The label stays empty, so a reader has to test the separator flag before using the texts.
constexpr MenuItem Separator(std::string_view menu, std::string_view id = {}) {
  MenuItem item{menu, id, {}};
  item.separator = true;
  return item;
}
constexpr MenuItem InTask(MenuItem item) {
  item.inTask = true;
  return item;
}
constexpr MenuItem Checkable(MenuItem item) {
  item.checkable = true;
  return item;
}
// Also wraps the separator before "Beenden1": without it the page's "Datei1" menu would end in a
// separator with nothing below.
constexpr MenuItem DesktopOnly(MenuItem item) {
  item.page = false;
  return item;
}

// Ctrl+C stays with the text fields, which copy their selection with it; so does Ctrl+Z, which
// a field takes while it has the focus.
constexpr std::array<MenuItem, 30> kItems{{
    Item("Datei1", "Zeichnen1", "&Zeichnen"),
    Item("Datei1", "BildLschen1", "Bild &Löschen"),
    Separator("Datei1", "N1"),
    Item("Datei1", "SzeneOeffnen1", "Szene ö&ffnen…", {"Ctrl+O"}),
    Item("Datei1", "SzeneSpeichern1", "Szene &speichern unter…", {"Ctrl+Shift+S"}),
    Item("Datei1", "BildSpeichern1", "B&ild speichern unter…"),
    Item("Datei1", "BildKopieren1", "Bild &kopieren", {"Ctrl+Shift+C"}),
    Item("Datei1", "LinkKopieren1", "Li&nk kopieren"),
    DesktopOnly(Item("Datei1", "LinkOeffnen1", "Link öffn&en…")),
    Separator("Datei1"),
    Item("Datei1", "ArbeitsblattDrucken1", "Arbeitsblatt &drucken…"),
    Item("Datei1", "ArbeitsblattPdf1", "Arbeitsblatt als &PDF…"),
    DesktopOnly(Separator("Datei1")),
    DesktopOnly(Item("Datei1", "Beenden1", "&Beenden", {"Ctrl+Q"})),
    InTask(Item("Bearbeiten1", "Rueckgaengig1", "&Rückgängig", {"Ctrl+Z"})),
    InTask(Item("Bearbeiten1", "Wiederholen1", "&Wiederholen", {"Ctrl+Shift+Z", "Ctrl+Y"})),
    Item("Optionen1", "Optionen2", "Optionen"),
    Item("Optionen1", "Farbwahl1", "&Farbwahl"),
    Separator("Optionen1"),
    Item("Optionen1", "FigurEinpassen1", "Figur &einpassen", {"Ctrl+0"}),
    Checkable(Item("Optionen1", "DickeLinien1", "&Dicke Linien")),
    Checkable(Item("Optionen1", "AlleBilder1", "Alle &Bilder (beide Spiegelfolgen)")),
    Separator("Optionen1"),
    InTask(Item("Optionen1", "Aufgabe1", "&Aufgabe")),
    Item("Fenster1", "Log1", "&Log ansehen"),
    Item("Fenster1", "Logdrucken1", "Log drucken"),
    Item("Fenster1", "Loglschen1", "Log löschen"),
    DesktopOnly(Item("Fenster1", "LogSpeichern1", "Log speichern unter…")),
    Separator("Fenster1"),
    Item("Fenster1", "Schritte1", "&Schritt für Schritt"),
}};

constexpr std::array<MenuItem, 2> kHelpItems{{
    InTask(Item("Hilfe1", "Kurzanleitung1", "&Kurzanleitung", {"F1"})),
    InTask(Item("Hilfe1", "Ueber1", "Ü&ber Spiegelung")),
}};

// Joined in order, so the 30 rows of kItems take indices 0 to 29 and the help rows 30 and 31. The
// size follows from both arrays.
constexpr auto kAll = [] {
  std::array<MenuItem, kItems.size() + kHelpItems.size()> all{};
  std::size_t i = 0;
  for (const MenuItem& item : kItems) all[i++] = item;
  for (const MenuItem& item : kHelpItems) all[i++] = item;
  return all;
}();

}  // namespace

std::span<const Menu> Menus() {
  return kMenus;
}

std::span<const MenuItem> MenuItems() {
  return kAll;
}

// Takes the single byte after the first '&': "E&xtras" gives 'x', "Optionen" and a label ending in
// '&' give '\0'. A mnemonic must therefore be an ASCII letter, as a UTF-8 umlaut would be cut to
// its first byte.
std::string_view::value_type Mnemonic(std::string_view label) {
  const auto amp = label.find('&');
  return amp == std::string_view::npos || amp + 1 >= label.size() ? '\0' : label[amp + 1];
}

}  // namespace spiegel
