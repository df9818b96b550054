// Planted: a platform file outside the rooms.
#include "platform/text/text_codecs.h"
