// The program's icon for its windows (the taskbar, Alt+Tab): the same drawings the desktop
// menu shows, built into the program so that it needs no installed icon theme.
#pragma once

#include <QIcon>

namespace spiegel {

QIcon ProgramIcon();

}  // namespace spiegel
