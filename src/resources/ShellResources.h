// Registers the application shell's menus, accelerator tables and string table. The
// application calls it once before the first window is made.
#pragma once

void RegisterShellResources();
