// Planted for the layer check's test: Qt in the shared desktop code, and a toolkit folder
// included from it.
#include <QWidget>

#include "ui/win32/win32_forms.h"
