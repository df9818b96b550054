// Planted for the layer check's test: the model reaching up to the commands.
#pragma once

#include "commands/session.h"
