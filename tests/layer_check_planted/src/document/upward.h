// Planted for the layer check's test: the model reaching up to the commands and the conversions,
// in quotes, in angle brackets and through "..".
#pragma once

#include "commands/session.h"
#include <convert/menu_keys.h>
#include "../commands/command_flows.h"
