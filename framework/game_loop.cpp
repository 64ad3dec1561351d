#include "framework/game_loop.h"
