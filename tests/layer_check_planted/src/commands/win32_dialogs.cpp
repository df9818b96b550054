// Planted for the layer check's test: the Win32 windows in a command.
#include <commdlg.h>
#include <windows.h>
