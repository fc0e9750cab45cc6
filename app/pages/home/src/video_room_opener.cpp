// The opener is built with the call side; the home page only names it.
#include "app/pages/home/src/video_room_opener.h"
