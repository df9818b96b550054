// Planted: the text room is the platform's lowest; it may not reach into the disk's room, nor
// name a platform header that stands outside the rooms.
#include "platform/files/file_system.h"
#include "platform/loose.h"
